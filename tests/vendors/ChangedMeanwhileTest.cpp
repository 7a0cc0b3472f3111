#include "tests/vendors/VendorsFixture.h"

#include "common/RecordVersion.h"
#include "resources/main/resource.h"
#include "vendors/ExpenseDlg.h"
#include "vendors/ExpenseListDlg.h"
#include "vendors/SubcontractorDlg.h"
#include "vendors/SubcontractorListDlg.h"
#include "vendors/SubcontractorWorkDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"

// An expense, a subcontractor work or a subcontractor changed by another program while its form is open:
// the form's save is refused with the one message and the other program's change stays.
TEST_F(VendorsTest, ARecordChangedMeanwhileIsNotSavedOver)
{
    const long customer = AddCustomer(QStringLiteral("אורן"));
    const long source = AddSourceWork(customer, 41, 0.4, 0.1, 0, 300);
    AddSubWork(source, AddVendor(QStringLiteral("יעל")), 100, 0, 30);
    const long expense = AddExpense(QStringLiteral("2026-12-10"), QStringLiteral("ציוד"), 100, 17);
    // The form's script: the other program's change while the form is open, then the user's edit and save.
    auto edit = [this](const QString& change, int field, const QString& text, int save) {
        return [=, this](CDialog& d) {
            Exec(change);
            d.Type(field, text);
            // Refused: the form stays open with what was typed.
            EXPECT_EQ(d.Click(save), 0);
            EXPECT_EQ(d.Text(field), text);
            return d.Click(IDCANCEL);
        };
    };
    auto editFromList = [](CDialog& d) {
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    };
    const struct {
        const char* kind;
        std::function<void()> open;
        QString stored; // read after the refused save
        QString expected; // the other program's change, and the field as it was
    } cases[] = {
        { "expense",
            [&] {
                driver.Answer<CExpenseDlg>(edit(QStringLiteral("UPDATE TblExpense SET Expense_InvoiceNo = '4711'"),
                    IDC_EXP_DESC, QStringLiteral("ציוד משרדי"), IDOK));
                CExpenseListDlg list;
                list.m_nOpenCode = expense;
                list.DoModal();
            },
            QStringLiteral("SELECT Expense_InvoiceNo || '/' || Expense_Desc FROM TblExpense"),
            QStringLiteral("4711/ציוד") },
        { "subcontractor work",
            [&] {
                driver.Answer<CSubcontractorWorkDlg>(edit(QStringLiteral("UPDATE TblWorkCont SET Work_StatusCode = 2"),
                    IDC_SW_DESC, QStringLiteral("פרק ב"), IDC_SW_SAVE));
                driver.Answer<CSubcontractorWorkListDlg>(editFromList);
                CSubcontractorWorkListDlg list;
                list.m_nSourceWorkCode = source;
                list.m_nCustomerFilter = customer;
                list.DoModal();
            },
            QStringLiteral("SELECT Work_StatusCode || '/' || Work_Desc FROM TblWorkCont"), QStringLiteral("2/תרגום") },
        { "subcontractor",
            [&] {
                driver.Answer<CSubcontractorDlg>(
                    edit(QStringLiteral("UPDATE TblVendor SET Vendor_Phone = '03-5551234'"), IDC_VND_NAME,
                        QStringLiteral("יעל כהן"), IDC_VND_SAVE));
                driver.Answer<CSubcontractorListDlg>(editFromList);
                CSubcontractorListDlg list;
                list.DoModal();
            },
            QStringLiteral("SELECT Vendor_Phone || '/' || Vendor_Name FROM TblVendor"),
            QStringLiteral("03-5551234/יעל") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        driver.ClearLog();
        AnswerMessage(RecordVersion::ChangedText());
        c.open();
        EXPECT_EQ(Messages(), QStringList { RecordVersion::ChangedText() });
        EXPECT_EQ(Scalar(c.stored).toString(), c.expected);
    }
}
