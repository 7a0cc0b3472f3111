#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"

namespace {

class WorksOfDocumentTest : public DetailsTest {
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        SetVat(17);
        customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    long customer = 0;
};

TEST_F(WorksOfDocumentTest, EachWorkShowsItsCostUnitsAndDate)
{
    const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), QDate(2026, 12, 10), 1, customer);
    const long work = AddWork(1234.5, true, QStringLiteral("חוזה שכירות"), QDate(2026, 11, 3));
    Exec("UPDATE TblWork SET Work_WordsCount = 1000, Work_CostPerWord = 0.4, Work_WordsCount_Edit = 500, "
         "Work_CostPerWord_Edit = 0.2, Work_MiscCount = 2, Work_CostPerMisc = 10, Work_ExtraSum_Cost = 5, "
         "Work_MinPayment = 150, Work_HoursCount = NULL WHERE Work_Code = "
        + QString::number(work));
    const long undated = AddWork(10, false, QStringLiteral("ישן"), QDate(1970, 1, 1));
    LinkWork(QStringLiteral("TblInvoiceDealWork"), code, work);
    LinkWork(QStringLiteral("TblInvoiceDealWork"), code, undated);
    driver.Answer<CInvoiceDealDlg>([&](CInvoiceDealDlg& d) {
        const QList<QStringList> rows = Rows(d, IDC_DOC_WORKS);
        EXPECT_EQ(rows.size(), 2);
        // By issue date: the undated work first.
        EXPECT_EQ(rows.value(0).value(11), QString());
        EXPECT_EQ(rows.value(1),
            (QStringList { QString::number(work), "1234.50", "150", "25", "0", "0", "0", "500", "0", "0",
                QStringLiteral("חוזה שכירות"), "03/11/26", "-1" }));
        EXPECT_TRUE(d.IsEnabled(IDC_DOC_REMOVE_WORK));
        return d.Click(IDCANCEL);
    });
    CInvoiceDealDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.DoModal();
}

TEST_F(WorksOfDocumentTest, RemovingAWorkAsksAndRecomputes)
{
    SetIni(QStringLiteral("SecondDoc"), 0);
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    const long kept = AddWork(1000);
    LinkWork(QStringLiteral("TblInvoiceRecWork"), code, AddWork(500));
    LinkWork(QStringLiteral("TblInvoiceRecWork"), code, kept);
    const QString question = QStringLiteral("האם למחוק את העבודה מהחשבונית?");
    AnswerMessage(question, IDCANCEL);
    AnswerMessage(question, IDOK);
    AnswerMessage(question, IDOK);
    CInvoiceRecDlg dlg;
    driver.Answer<CInvoiceRecDlg>([&](CInvoiceRecDlg& d) {
        EXPECT_EQ(d.Text(IDC_REC_NUMBER_LABEL), QStringLiteral("מספר חשבונית:"));
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 1);
        d.SelectRow(IDC_DOC_WORKS, 0);
        d.Click(IDC_DOC_REMOVE_WORK); // answered No
        EXPECT_EQ(Rows(d, IDC_DOC_WORKS).size(), 2);
        d.Click(IDC_DOC_REMOVE_WORK);
        EXPECT_EQ(Column(d, IDC_DOC_WORKS, 0), QStringList { QString::number(kept) });
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("1170.00"));
        d.SelectRow(IDC_DOC_WORKS, 0);
        d.Click(IDC_DOC_REMOVE_WORK);
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("0.00"));
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_REMOVE_WORK));
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_SHOW_WORK));
        return d.Click(IDCANCEL);
    });
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_fVatRate = 17;
    dlg.DoModal();
}

TEST_F(WorksOfDocumentTest, NewDocumentStartsWithoutWorks)
{
    LinkWork(
        QStringLiteral("TblInvoiceWork"), AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 1)), AddWork(1000));
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        EXPECT_TRUE(Rows(d, IDC_DOC_WORKS).isEmpty());
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_REMOVE_WORK));
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_SHOW_WORK));
        return d.Click(IDCANCEL);
    });
    CInvoiceDlg dlg;
    PrepareNew(dlg, 2, customer);
    dlg.DoModal();
}

TEST_F(WorksOfDocumentTest, HelpOpensTheKindsTopic)
{
    ShellRecorder shell;
    const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), QDate(2026, 12, 10), 1, customer);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        d.Click(IDC_DEAL_HELP);
        return d.Click(IDCANCEL);
    });
    CInvoiceDealDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.DoModal();
    ASSERT_EQ(shell.RequestsOf(ShellRequest::Help).size(), 1);
    EXPECT_TRUE(shell.RequestsOf(ShellRequest::Help)[0].target.endsWith(QStringLiteral(".chm::/invoicesd.htm")));
}

}
