/*
 * Prints the order of a work that is still being entered: Print saves the new work, the print
 * dialog opens under its number, and Back shows the saved work in its form again. The builder only
 * records its calls, so the test checks which work was built rather than the page's text.
 */
#include "printing/DocumentPrinting.h"
#include "printing/InvoicePrintDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PrintingFixture.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

TEST_F(PrintingTest, SavedWorkPrintsItsOrderUnderItsNumberAndGoesBackToTheWork)
{
    InstallWorkOrderPrinting(RecordingBuilder());
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    AddContact(customer, QStringLiteral("אבי"), QStringLiteral("avi@example.com"));
    AnswerMessage(QStringLiteral("האם לשמור את התעריפים לתעריפון הנוכחי?"), IDCANCEL);
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        d.Type(IDC_WORK_DESC, QStringLiteral("חוזה שכירות"));
        d.Type(IDC_WORK_WORDS_COUNT, QStringLiteral("1000"));
        d.Type(IDC_WORK_WORDS_RATE, QStringLiteral("0.5"));
        d.Click(IDC_WORK_COPY_COMPUTED);
        EXPECT_TRUE(d.IsEnabled(IDC_WORK_PRINT));
        return d.Click(IDC_WORK_PRINT);
    });
    long number = 0;
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        // The row can be read here only because Print saved the work before opening the dialog.
        number = Scalar(QStringLiteral("SELECT Work_Num FROM TblWork")).toLongLong();
        EXPECT_EQ(d.m_strTitle, QStringLiteral("הזמנת עבודה"));
        EXPECT_EQ(d.m_nPrintMode, 1);
        EXPECT_EQ(d.m_nDocNumber, number);
        EXPECT_EQ(d.m_arrContactEmails, QStringList({ QStringLiteral("avi@example.com") }));
        EXPECT_TRUE(WaitShown());
        EXPECT_EQ(m_printDialogs, 1);
        return d.Click(IDC_PRINT_BACK);
    });
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_WORK_DESC), QStringLiteral("חוזה שכירות"));
        return d.Click(IDCANCEL);
    });
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        d.Click(IDC_LIST_ADD);
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.m_nCustomerCode = customer;
    list.DoModal();
    // The printer is static, so it must not stay installed for later tests.
    CWorkListDlg::SetOrderPrinter(nullptr);
    const long code = LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
    // Exactly one build, for the saved work's code, although the form was shown twice.
    EXPECT_EQ(m_builds, QList<BuildCall>({ { code, 0, 1, 0 } }));
    EXPECT_NE(number, 0);
}
