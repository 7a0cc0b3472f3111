/*
 * Runs the tax invoice and deal invoice dialogs through Save, Delete and Print and checks what is
 * refused, what is asked and which values the dialog hands back. A test first puts rows in the
 * database, then queues the message answers and a script for the dialog, and then calls DoModal,
 * which plays the script. The queueing has to come first because the script runs inside DoModal.
 * Afterwards the test reads the dialog's public fields and the list of messages shown. The tests
 * that print also share a static switch on CInvoiceDetailsDlg, which they turn on and must turn
 * off again.
 */
#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "resources/main/resource.h"

namespace {

// These texts are compared whole with Messages(), so a change of wording in the dialogs has to be
// made here too.
const QString kChooseCustomer = QStringLiteral("יש לבחור לקוח.");
const QString kWorkElsewhere = QStringLiteral("עבודה אחת או יותר נמצאות כבר בחשבונית אחרת, לא ניתן לשמור את החשבונית.");
const QString kZeroTotal = QStringLiteral("סכום החשבונית הוא אפס. האם לשמור?");
const QString kCancelQuestion = QStringLiteral("החשבונית תסומן כמבוטלת. האם להמשיך?");

class SaveChecksTest : public DetailsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the VAT rate is stored. The 17 percent is also the
        // rate behind the expected amounts, such as 198.90 VAT on a net of 1170.
        DetailsTest::SetUp();
        SetVat(17);
    }

    // Opens a stored tax invoice as the list does, with the given script.
    int OpenInvoice(long code, long customer, std::function<int(CInvoiceDlg&)> script, CInvoiceDlg* out = nullptr)
    {
        // Queued before DoModal, which blocks until the script has closed the dialog.
        driver.Answer<CInvoiceDlg>(std::move(script));
        CInvoiceDlg local;
        // Callers that need the resulting fields pass their own dialog. They can also preset
        // fields that are not assigned below, such as m_nPrinted, and those keep their value.
        CInvoiceDlg& dlg = out ? *out : local;
        dlg.m_nCode = int(code);
        dlg.m_nCustomerCode = int(customer);
        // Status 1 is the unpaid one, whose text is "לא שולם". A test that needs another stored
        // status has to fill the dialog itself, since this assignment overwrites it.
        dlg.m_nStatusCode = 1;
        dlg.m_fVatRate = 17;
        dlg.m_fTotal = 1170;
        dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
        return dlg.DoModal();
    }
};

TEST_F(SaveChecksTest, WithoutACustomerOnlyTheCustomerNoticeShows)
{
    // No customer to choose, and a total of zero: the customer comes first and alone.
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        d.Click(IDC_DOC_SAVE);
        // The refused save must leave the dialog open, so the script has to close it with Cancel
        // for DoModal to return.
        EXPECT_FALSE(d.HasEnded());
        return d.Click(IDCANCEL);
    });
    AnswerMessage(kChooseCustomer);
    CInvoiceDlg dlg;
    PrepareNew(dlg, 1);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Comparing the whole list also proves that the zero-total question was not asked after the
    // customer notice.
    EXPECT_EQ(Messages(), QStringList { kChooseCustomer });
}

TEST_F(SaveChecksTest, SavedDocumentHandsBackWhatTheListStores)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    // The two works add up to 1170 before VAT. OpenInvoice passes 1170 as the total including VAT,
    // so the amounts expected below can only come from a recalculation over the works.
    const long first = AddWork(1000), second = AddWork(170);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, first);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, second);
    CInvoiceDlg dlg;
    const int result = OpenInvoice(
        code, customer,
        [](CInvoiceDlg& d) {
            d.Type(IDC_DOC_SUBJECT, QStringLiteral("תרגום חוזה"));
            d.SelectComboText(IDC_DOC_STATUS, QStringLiteral("שולם"));
            d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 1);
            d.Click(IDC_DOC_ARCHIVED);
            EXPECT_EQ(d.Text(IDC_DOC_DEAL_TYPE), QString()) << "no deal type stored: the empty item";
            d.SelectComboText(IDC_DOC_DEAL_TYPE, QStringLiteral("עסקה רגילה"));
            return d.Click(IDC_DOC_SAVE);
        },
        &dlg);
    ASSERT_EQ(result, IDOK);
    // The list of codes begins with a literal 0 and continues with the works: codes 4 and 5 give
    // "0,4,5".
    EXPECT_EQ(dlg.m_strWorkCodes, QStringLiteral("0,%1,%2").arg(first).arg(second));
    EXPECT_EQ(dlg.m_nCustomerCode, customer);
    EXPECT_EQ(dlg.m_strCustomerName, QStringLiteral("אורן תרגומים"));
    // Code 2 belongs to the status text chosen in the script; the dialog was opened with code 1.
    EXPECT_EQ(dlg.m_nStatusCode, 2);
    EXPECT_EQ(dlg.m_strStatusName, QStringLiteral("שולם"));
    EXPECT_EQ(dlg.m_strSubject, QStringLiteral("תרגום חוזה"));
    EXPECT_EQ(dlg.m_nExtraType, 1);
    // Net is 1000 + 170 = 1170, VAT is 17 percent of that, 198.90, and the total is 1368.90.
    EXPECT_DOUBLE_EQ(dlg.m_fNet, 1170);
    EXPECT_DOUBLE_EQ(dlg.m_fVat, 198.9);
    EXPECT_DOUBLE_EQ(dlg.m_fTotal, 1368.9);
    EXPECT_EQ(dlg.m_bArchived, 1);
    EXPECT_EQ(dlg.m_bArchiveChanged, 1);
    EXPECT_EQ(dlg.m_bCancelled, 0);
    EXPECT_EQ(dlg.m_nPrintMode, 0);
    // OpenInvoice does not set m_nNumber, so the dialog has to supply it. For documents added by
    // the fixture it equals the code.
    EXPECT_EQ(dlg.m_nNumber, code);
    EXPECT_EQ(dlg.m_nDealTypeCode, 1);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SaveChecksTest, AWorkInAnotherDocumentOfTheKindIsRefused)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long work = AddWork(1000);
    const long other = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 1), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), other, work);
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    // The work now belongs to two tax invoices, and opening the second one is enough to set up the
    // conflict. The save is refused even though neither link is new.
    LinkWork(QStringLiteral("TblInvoiceWork"), code, work);
    AnswerMessage(kWorkElsewhere);
    EXPECT_EQ(OpenInvoice(code, customer,
                  [](CInvoiceDlg& d) {
                      d.Click(IDC_DOC_SAVE);
                      return d.Click(IDCANCEL);
                  }),
        IDCANCEL);
    EXPECT_EQ(Messages(), QStringList { kWorkElsewhere });

    // The same work in a deal invoice and a receipt is no conflict for the tax invoice.
    Exec("DELETE FROM TblInvoiceWork WHERE InvoiceWork_InvoiceCode = " + QString::number(other));
    // The link to the other tax invoice is gone, and the same work is tied to that document code
    // in the two other link tables. A check that looked beyond TblInvoiceWork would refuse this
    // save.
    LinkWork(QStringLiteral("TblInvoiceDealWork"), other, work);
    LinkWork(QStringLiteral("TblInvoiceRecWork"), other, work);
    EXPECT_EQ(OpenInvoice(code, customer, [](CInvoiceDlg& d) { return d.Click(IDC_DOC_SAVE); }), IDOK);
}

TEST_F(SaveChecksTest, DateOutOfOrderNamesTheNeighbouringDate)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // The text is null for the accepted days and is read only when the case is refused.
    struct Case {
        QDate day;
        bool refused;
        const char* named;
    };
    // Invoice 2 of three, between 1 (5 Dec) and 3 (20 Dec); the cancelled invoice 4 counts for nothing.
    // Only the earlier numbers count: a later number with an earlier day is that document's concern.
    AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 5), 1, customer);
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 20), 1, customer);
    AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 7), 3, customer);
    // Equal days are allowed: 4 December is refused because invoice 1 is dated the 5th, while the
    // 5th itself saves. 21 December also saves, although invoice 3 is dated the 20th. Had the
    // cancelled invoice 4 counted, as a later number it would still not matter here.
    const Case cases[] = {
        { QDate(2026, 12, 4), true, "קיימת חשבונית שהמספר שלה קטן יותר, אבל התאריך שלה מאוחר יותר (05/12/2026)." },
        { QDate(2026, 12, 5), false, nullptr },
        { QDate(2026, 12, 20), false, nullptr },
        { QDate(2026, 12, 21), false, nullptr },
    };
    for (const Case& c : cases) {
        // Clears the messages of the previous case, so that value(0) below is the message of this
        // one.
        driver.ClearLog();
        if (c.refused)
            AnswerMessage(QString::fromUtf8(c.named));
        const int result = OpenInvoice(code, customer, [&c](CInvoiceDlg& d) {
            d.SetDate(IDC_DOC_ISSUE_DATE, c.day);
            d.Click(IDC_DOC_SAVE);
            // One script serves both outcomes. An accepted save has already ended the dialog and
            // its result is passed on; a refused one leaves it open, and Cancel must close it.
            return d.HasEnded() ? d.Result() : d.Click(IDCANCEL);
        });
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK) << c.day.toString().toStdString();
        if (c.refused) {
            // With no message at all, value(0) gives an empty string, so a missing refusal fails
            // the comparison instead of reading past the end of the list.
            EXPECT_EQ(Messages().value(0).left(40), QString::fromUtf8(c.named).left(40));
        }
    }
}

TEST_F(SaveChecksTest, FirstNewDocumentOfAKindPassesTheDateCheck)
{
    // A customer has to exist, or the save would stop at the customer notice and never reach the
    // zero-total question.
    AddCustomer(QStringLiteral("אורן תרגומים"));
    AnswerMessage(kZeroTotal, IDOK);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) { return d.Click(IDC_DOC_SAVE); });
    CInvoiceDealDlg dlg;
    PrepareNew(dlg, 1);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // No deal invoice is stored yet, so there is no earlier date to compare with. The zero-total
    // question is the only message, and OK lets the save through.
    EXPECT_EQ(Messages(), QStringList { kZeroTotal });
}

TEST_F(SaveChecksTest, ZeroTotalAnsweredNoKeepsTheDialogOpen)
{
    AddCustomer(QStringLiteral("אורן תרגומים"));
    AnswerMessage(kZeroTotal, IDCANCEL);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        d.Click(IDC_DOC_SAVE);
        // The refused question must return to the open dialog with nothing saved; the IDCANCEL
        // result then comes from the script's own Cancel.
        EXPECT_FALSE(d.HasEnded());
        return d.Click(IDCANCEL);
    });
    CInvoiceDealDlg dlg;
    PrepareNew(dlg, 1);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SaveChecksTest, DecliningTheCancelQuestionRestoresTheStatus)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(1000));
    // One answer for two saves: the second save must go through without the question, because the
    // status is no longer the cancelled one.
    AnswerMessage(kCancelQuestion, IDCANCEL);
    CInvoiceDlg dlg;
    const int result = OpenInvoice(
        code, customer,
        [](CInvoiceDlg& d) {
            d.SelectComboText(IDC_DOC_STATUS, QStringLiteral("מבוטל"));
            d.Click(IDC_DOC_SAVE);
            EXPECT_FALSE(d.HasEnded());
            // The refusal puts back the status the document was opened with, code 1. If the
            // cancelled status stayed selected, the next save would ask again.
            EXPECT_EQ(d.Text(IDC_DOC_STATUS), QStringLiteral("לא שולם"));
            return d.Click(IDC_DOC_SAVE);
        },
        &dlg);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nStatusCode, 1);
    EXPECT_EQ(dlg.m_bCancelled, 0);
    EXPECT_EQ(dlg.m_strWorkCodes, QStringLiteral("0,%1").arg(LastCode("TblWork", "Work_Code")));
}

// A cancelled document keeps its works, so that its copy still shows them.
TEST_F(SaveChecksTest, ConfirmedCancelKeepsTheWorks)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    const long work = AddWork(1000);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, work);
    AnswerMessage(kCancelQuestion, IDOK);
    CInvoiceDlg dlg;
    // Delete alone closes the dialog with IDOK; no separate Save follows. The cancellation is
    // handed back through m_bCancelled.
    ASSERT_EQ(OpenInvoice(
                  code, customer, [](CInvoiceDlg& d) { return d.Click(IDC_DOC_DELETE); }, &dlg),
        IDOK);
    EXPECT_EQ(dlg.m_bCancelled, 1);
    EXPECT_EQ(dlg.m_strWorkCodes, QStringLiteral("0,%1").arg(work));
}

TEST_F(SaveChecksTest, RefusedCancelKeepsTheWorksAndAsksNothingLater)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // Invoice 1 is dated 12 December and invoice 2, the one opened, 10 December, so the date check
    // refuses whatever would close the dialog with OK.
    AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 12), 1, customer);
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    const long work = AddWork(1000);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, work);
    // The cancel question is answered Yes first, and only then does the date refusal stop the
    // cancellation.
    AnswerMessage(kCancelQuestion, IDOK);
    AnswerMessage(QStringLiteral("(12/12/2026)"));
    CInvoiceDlg dlg;
    const int result = OpenInvoice(
        code, customer,
        [](CInvoiceDlg& d) {
            d.Click(IDC_DOC_DELETE); // refused: an earlier invoice has a later date
            EXPECT_FALSE(d.HasEnded());
            // The same day as invoice 1 is accepted, so this removes the only obstacle.
            d.SetDate(IDC_DOC_ISSUE_DATE, QDate(2026, 12, 12));
            return d.Click(IDC_DOC_SAVE);
        },
        &dlg);
    ASSERT_EQ(result, IDOK);
    // The cancel request must be dropped when it is refused. If it were remembered, this ordinary
    // save would hand back a cancelled invoice.
    EXPECT_EQ(dlg.m_bCancelled, 0);
    EXPECT_EQ(dlg.m_strWorkCodes, QStringLiteral("0,%1").arg(work));
}

TEST_F(SaveChecksTest, RefusedSaveForgetsThePrintAndFollowUpRequests)
{
    // The switch is static, so it holds for dialogs opened later as well, until it is set back.
    CInvoiceDetailsDlg::SetPrintingAvailable(true);
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    AddDocument(QStringLiteral("TblInvoiceDeal"), QDate(2026, 12, 12), 1, customer);
    const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceDealWork"), code, AddWork(1000));
    // One date refusal for each of Print, Show draft and Follow up. The final Save comes after the
    // date is corrected and gets none.
    for (int i = 0; i < 3; ++i)
        AnswerMessage(QStringLiteral("(12/12/2026)"));
    AnswerMessage(QStringLiteral("הדפסת החשבונית תסגור אותה"), IDOK);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        d.Click(IDC_DOC_PRINT);
        d.Click(IDC_DOC_SHOW_DRAFT);
        d.Click(IDC_DEAL_FOLLOW_UP);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_TRUE(d.IsEnabled(IDC_DOC_EXTRA_SUM)) << "a refused print does not lock the document";
        d.SetDate(IDC_DOC_ISSUE_DATE, QDate(2026, 12, 12));
        return d.Click(IDC_DOC_SAVE);
    });
    // Filled by hand because OpenInvoice takes only a CInvoiceDlg.
    CInvoiceDealDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_fVatRate = 17;
    dlg.m_fTotal = 1170;
    dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    const int result = dlg.DoModal();
    // Turned off before the ASSERT, since a failing ASSERT leaves the test body at once.
    CInvoiceDetailsDlg::SetPrintingAvailable(false);
    ASSERT_EQ(result, IDOK);
    // Each refused click asked for something beyond saving. The plain save must carry none of it:
    // no print mode, no printed mark, and -1 for no follow-up.
    EXPECT_EQ(dlg.m_nPrintMode, 0);
    EXPECT_EQ(dlg.m_nPrinted, 0);
    EXPECT_EQ(dlg.m_nFollowUp, -1);
    EXPECT_EQ(dlg.m_bCancelled, 0);
}

TEST_F(SaveChecksTest, PrintingLocksTheDocumentAndPrintsTheOriginal)
{
    CInvoiceDetailsDlg::SetPrintingAvailable(true);
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(1000));
    AnswerMessage(QStringLiteral("הדפסת החשבונית תסגור אותה"), IDOK);
    CInvoiceDlg dlg;
    const int result = OpenInvoice(
        code, customer, [](CInvoiceDlg& d) { return d.Click(IDC_DOC_PRINT); }, &dlg);
    ASSERT_EQ(result, IDOK);
    // Print mode 1 is the original, 2 a copy and 0 no printing. The first print also marks the
    // document as printed.
    EXPECT_EQ(dlg.m_nPrintMode, 1);
    EXPECT_EQ(dlg.m_nPrinted, 1);

    // Opened again, printed: everything that makes the document is locked, and Print makes a copy
    // without asking.
    driver.ClearLog();
    // The same dialog object is opened again. Its m_nPrinted stays 1 from the first run, which is
    // what locks it, while the print mode must be reset so that the 2 below is a new result.
    dlg.m_nPrintMode = 0;
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        for (int id : { IDC_DOC_EXTRA_SUM, IDC_DOC_VAT, IDC_DOC_CUSTOMER, IDC_DOC_ISSUE_DATE, IDC_DOC_REMOVE_WORK,
                 IDC_DOC_SHOW_DRAFT, IDC_DOC_EXTRA_TYPE, IDC_DOC_DISCOUNT, IDC_DOC_CALC })
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        return d.Click(IDC_DOC_PRINT);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    CInvoiceDetailsDlg::SetPrintingAvailable(false);
    EXPECT_EQ(dlg.m_nPrintMode, 2);
    EXPECT_TRUE(Messages().isEmpty());
}

// A printed invoice's date can no longer change: whatever its neighbours' dates (an earlier number
// dated later, a later number dated earlier), it prints a copy and it can be cancelled.
TEST_F(SaveChecksTest, APrintedDocumentPrintsACopyAndCancelsWhateverItsNeighboursDates)
{
    CInvoiceDetailsDlg::SetPrintingAvailable(true);
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    // The invoices are numbered 1, 2 and 3 and dated 12, 10 and 5 December. Unprinted, number 2
    // would be refused because of number 1.
    AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 12), 1, customer);
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 5), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(1000));
    CInvoiceDlg copy;
    // OpenInvoice leaves m_nPrinted alone, so it can be set beforehand.
    copy.m_nPrinted = 1;
    ASSERT_EQ(OpenInvoice(
                  code, customer, [](CInvoiceDlg& d) { return d.Click(IDC_DOC_PRINT); }, &copy),
        IDOK);
    EXPECT_EQ(copy.m_nPrintMode, 2);

    AnswerMessage(kCancelQuestion, IDOK);
    CInvoiceDlg cancel;
    cancel.m_nPrinted = 1;
    ASSERT_EQ(OpenInvoice(
                  code, customer, [](CInvoiceDlg& d) { return d.Click(IDC_DOC_DELETE); }, &cancel),
        IDOK);
    EXPECT_EQ(cancel.m_bCancelled, 1);
    // The log was not cleared between the two openings, so this also shows that printing the copy
    // raised no message.
    EXPECT_EQ(Messages(), QStringList { kCancelQuestion });
    CInvoiceDetailsDlg::SetPrintingAvailable(false);
}

TEST_F(SaveChecksTest, PrintAndDraftStayDisabledWithoutPrintableDocuments)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    // The printing switch is not turned on here; the test needs it to be off, as the printing
    // tests leave it.
    OpenInvoice(code, customer, [](CInvoiceDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_PRINT));
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_SHOW_DRAFT));
        EXPECT_TRUE(d.IsEnabled(IDC_DOC_ADD_WORK)) << "works are picked from the works list";
        return d.Click(IDCANCEL);
    });
}

TEST_F(SaveChecksTest, CancelledTaxInvoiceOpensLocked)
{
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 3, customer);
    // OpenInvoice cannot be used, because it would set the status to 1 instead of 3.
    CInvoiceDlg dlg;
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_STATUS));
        EXPECT_FALSE(d.IsEnabled(IDC_DOC_EXTRA_SUM));
        return d.Click(IDCANCEL);
    });
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_nStatusCode = 3;
    dlg.DoModal();
    // The test never sets m_nPrinted. The dialog raises it itself on opening a cancelled tax
    // invoice, and so gives it the lock of a printed one.
    EXPECT_EQ(dlg.m_nPrinted, 1);
}

TEST_F(SaveChecksTest, DealAccountPrintsWithoutQuestionAndStaysOpenToChange)
{
    CInvoiceDetailsDlg::SetPrintingAvailable(true);
    // With this setting at 0 the deal document is not treated as an invoice, so printing neither
    // asks nor locks.
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceDealWork"), code, AddWork(1000));
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) { return d.Click(IDC_DOC_PRINT); });
    CInvoiceDealDlg dlg;
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_fTotal = 1170;
    dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nPrintMode, 1);
    // Print mode 1 still asks for the original, but the document is not marked as printed and can
    // be edited again.
    EXPECT_EQ(dlg.m_nPrinted, 0);
    EXPECT_TRUE(Messages().isEmpty());
}

}
