/*
 * Checks the list of works inside the three document dialogs: how rows are shown, how works are
 * added, removed and edited, and how the net, VAT and total follow. The works and their links to
 * documents are stored first, then scripts are queued for the document dialog and for the picker
 * or work form it opens, and DoModal starts the chain. Nested dialogs take their own queued
 * scripts while the outer script is waiting in Click. Most scripts end with Cancel, so the checks
 * on rows and amounts are made inside the script, while the dialog is still open.
 */
#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

namespace {

class WorksOfDocumentTest : public DetailsTest {
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        SetVat(17);
        customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // Code of the customer stored in SetUp. The test framework builds a new fixture object for
    // each test, so no customer is carried over between tests.
    long customer = 0;
};

TEST_F(WorksOfDocumentTest, EachWorkShowsItsCostUnitsAndDate)
{
    const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), QDate(2026, 12, 10), 1, customer);
    const long work = AddWork(1234.5, true, QStringLiteral("חוזה שכירות"), QDate(2026, 11, 3));
    // Chosen so that the row shows derived amounts: 1000 × 0.4 + 500 × 0.2 = 500 for the words,
    // and 2 × 10 + 5 = 25 for the miscellaneous part with the extra sum. The minimum of 150 is
    // shown as it is, and the NULL hours must not leave a blank cell.
    Exec("UPDATE TblWork SET Work_WordsCount = 1000, Work_CostPerWord = 0.4, Work_WordsCount_Edit = 500, "
         "Work_CostPerWord_Edit = 0.2, Work_MiscCount = 2, Work_CostPerMisc = 10, Work_ExtraSum_Cost = 5, "
         "Work_MinPayment = 150, Work_HoursCount = NULL WHERE Work_Code = "
        + QString::number(work));
    // 1 January 1970 counts as no date: the date cell stays empty, yet the work sorts by that day
    // and comes first although it is linked second.
    const long undated = AddWork(10, false, QStringLiteral("ישן"), QDate(1970, 1, 1));
    LinkWork(QStringLiteral("TblInvoiceDealWork"), code, work);
    LinkWork(QStringLiteral("TblInvoiceDealWork"), code, undated);
    driver.Answer<CInvoiceDealDlg>([&](CInvoiceDealDlg& d) {
        const QList<QStringList> rows = Rows(d, IDC_DOC_WORKS);
        EXPECT_EQ(rows.size(), 2);
        // By issue date: the undated work first.
        EXPECT_EQ(rows.value(0).value(11), QString());
        // The cost appears with two decimals and the date with a two-digit year, and the cells
        // without an amount hold 0 instead of being empty.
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
    SetDocumentKind(QStringLiteral("SecondDoc"), 0);
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    const long kept = AddWork(1000);
    LinkWork(QStringLiteral("TblInvoiceRecWork"), code, AddWork(500));
    LinkWork(QStringLiteral("TblInvoiceRecWork"), code, kept);
    const QString question = QStringLiteral("האם למחוק את העבודה מהחשבונית?");
    // Three clicks on Remove take these answers in order: No, Yes, Yes.
    AnswerMessage(question, IDCANCEL);
    AnswerMessage(question, IDOK);
    AnswerMessage(question, IDOK);
    CInvoiceRecDlg dlg;
    driver.Answer<CInvoiceRecDlg>([&](CInvoiceRecDlg& d) {
        EXPECT_EQ(d.Text(IDC_REC_NUMBER_LABEL), QStringLiteral("מספר חשבונית:"));
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 1);
        // Row 0 is the work of 500, which was linked first.
        d.SelectRow(IDC_DOC_WORKS, 0);
        d.Click(IDC_DOC_REMOVE_WORK); // answered No
        EXPECT_EQ(Rows(d, IDC_DOC_WORKS).size(), 2);
        // No row is selected again here, so the selection has to survive the refused removal.
        d.Click(IDC_DOC_REMOVE_WORK);
        EXPECT_EQ(Column(d, IDC_DOC_WORKS, 0), QStringList { QString::number(kept) });
        // Only the work of 1000 is left: 1000 plus 17 percent VAT is 1170.
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("1170.00"));
        d.SelectRow(IDC_DOC_WORKS, 0);
        d.Click(IDC_DOC_REMOVE_WORK);
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("0.00"));
        // With the last work gone there is nothing to act on, so both buttons that need a row are
        // disabled and the total falls to zero.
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
    // A work linked to another invoice is stored on purpose: a new document that loaded works
    // without regard to its own code would show it.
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

// Add work picks from the works list: the document's customer's works without a saved document of the
// kind. A work already in the list is not added again, and the totals follow the works.
TEST_F(WorksOfDocumentTest, PickedWorksJoinTheDocumentOnceAndMakeItsTotals)
{
    // The first two works should be offered. The two after them must be left out, one because it
    // belongs to another customer and one because it is already on a saved tax invoice.
    const long plain = AddWork(1000, false, QStringLiteral("תרגום"), QDate(2026, 12, 1), customer);
    const long withVat = AddWork(117, true, QStringLiteral("עריכה"), QDate(2026, 12, 2), customer);
    AddWork(500, false, QStringLiteral("של אחר"), QDate(2026, 12, 3), AddCustomer(QStringLiteral("לקוח אחר")));
    const long invoiced = AddWork(300, false, QStringLiteral("בחשבונית"), QDate(2026, 12, 4), customer);
    LinkWork(QStringLiteral("TblInvoiceWork"),
        AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 5), 1, customer), invoiced);

    // The works list shows newest first: the work with VAT in its price, then the plain one.
    driver.Answer<CWorkListDlg>([&](CWorkListDlg& d) {
        EXPECT_TRUE(d.m_bSelectMode);
        EXPECT_EQ(d.m_nDocType, 0);
        EXPECT_EQ(d.m_nCustomerCode, customer);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 5), (QStringList { QStringLiteral("עריכה"), QStringLiteral("תרגום") }));
        d.SelectRow(IDC_LIST_ROWS, 0);
        // The third argument adds the row to the selection, so both works are picked at once.
        d.SelectRow(IDC_LIST_ROWS, 1, true);
        return d.Click(IDC_WORKS_SELECT);
    });
    // The second picker still offers both works, because the document has not been saved and no
    // link to it is stored yet. Row 1 is the plain work, which makes this a duplicate pick.
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 1);
        return d.Click(IDC_WORKS_SELECT);
    });
    CInvoiceDlg dlg;
    PrepareNew(dlg, 2, customer);
    driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_DOC_ADD_WORK));
        d.Click(IDC_DOC_ADD_WORK);
        EXPECT_EQ(Column(d, IDC_DOC_WORKS, 0).size(), 2);
        // The price of 117 includes VAT and counts as 117 / 1.17 = 100 net. Net is therefore 1000
        // + 100 = 1100, VAT 187 and the total 1287.
        EXPECT_EQ(d.Text(IDC_DOC_NET), QStringLiteral("1100.00"));
        EXPECT_EQ(d.Text(IDC_DOC_VAT), QStringLiteral("187.00"));
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("1287.00"));
        EXPECT_TRUE(d.IsEnabled(IDC_DOC_SHOW_WORK));
        d.Click(IDC_DOC_ADD_WORK); // the plain work once more
        // The duplicate is dropped silently: the row count and the total stay as they were.
        EXPECT_EQ(Column(d, IDC_DOC_WORKS, 0).size(), 2);
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("1287.00"));
        return d.Click(IDC_DOC_SAVE);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    QStringList codes = dlg.m_strWorkCodes.split(u',');
    // Sorting starts after the first element to keep the leading 0 in place. The order of the
    // picked works is not part of what is checked.
    std::sort(codes.begin() + 1, codes.end());
    EXPECT_EQ(codes, (QStringList { "0", QString::number(plain), QString::number(withVat) }));
    EXPECT_DOUBLE_EQ(dlg.m_fTotal, 1287);
}

// Enter in the picker does what "בחר עבודה" does: with no work to highlight it picks nothing and the picker
// stays; with one highlighted (the first row is, as the list opens) it adds that work. The document's works
// are never emptied.
TEST_F(WorksOfDocumentTest, EnterInThePickerAddsTheHighlightedWorksOnly)
{
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), code,
        AddWork(1000, false, QStringLiteral("תרגום"), QDate(2026, 12, 1), customer));
    LinkWork(QStringLiteral("TblInvoiceWork"), code,
        AddWork(500, false, QStringLiteral("עריכה"), QDate(2026, 12, 2), customer));
    // The two picker scripts are used in the order they are queued: this one for the first Add
    // work, the next for the second.
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        // Both works of the customer are already on the saved invoice, so nothing can be offered.
        // The placeholder row has code 0, and Enter must not pick it as a work.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 0), QStringList { "0" }) << "only the no-results row";
        d.PressEnter();
        EXPECT_FALSE(d.HasEnded()) << "nothing highlighted: nothing picked";
        return d.Click(IDCANCEL);
    });
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) { return d.PressEnter(); });
    // Filled inside the script and read after DoModal, so it is declared outside the lambda.
    long free = 0;
    driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
        d.Click(IDC_DOC_ADD_WORK);
        EXPECT_EQ(Rows(d, IDC_DOC_WORKS).size(), 2);
        // The amounts are those the dialog was opened with: an empty pick must not clear the works
        // or trigger a total of zero.
        EXPECT_EQ(d.Text(IDC_DOC_NET), QStringLiteral("1500.00"));
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("1755.00"));
        // Stored while the invoice is open, so that the second picker has exactly one work to
        // offer and to highlight.
        free = AddWork(200, false, QStringLiteral("הגהה"), QDate(2026, 12, 3), customer);
        d.Click(IDC_DOC_ADD_WORK);
        EXPECT_EQ(Column(d, IDC_DOC_WORKS, 0).value(2), QString::number(free));
        // Net becomes 1500 + 200 = 1700, and with 17 percent VAT the total is 1989.
        EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("1989.00"));
        return d.Click(IDCANCEL);
    });
    CInvoiceDlg dlg;
    PrepareStored(dlg, code, customer, 17, 1500, 255, 1755);
    dlg.DoModal();
    // Still 0 would mean that the script never got as far as adding the work.
    EXPECT_NE(free, 0);
}

// Each kind hands the picker its own document type; a cancelled pick changes nothing.
TEST_F(WorksOfDocumentTest, EachKindPicksWorksWithoutADocumentOfItsOwnKind)
{
    AddWork(1000, false, QStringLiteral("תרגום"), QDate(2026, 12, 1), customer);
    QList<int> docTypes;
    // Generic so that one body serves the three dialog classes. The picker is cancelled, so the
    // list must still be empty after the click.
    auto pickAndCancel = [&](auto& d) {
        d.Click(IDC_DOC_ADD_WORK);
        EXPECT_TRUE(Rows(d, IDC_DOC_WORKS).isEmpty());
        return d.Click(IDCANCEL);
    };
    // Answers the picker in all three dialogs and records the type it was given, in the order they
    // are opened.
    driver.AnswerAlways<CWorkListDlg>([&](CWorkListDlg& d) {
        docTypes << d.m_nDocType;
        EXPECT_TRUE(d.m_bWithoutDoc);
        return d.Click(IDCANCEL);
    });
    driver.Answer<CInvoiceDealDlg>([&](CInvoiceDealDlg& d) { return pickAndCancel(d); });
    driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) { return pickAndCancel(d); });
    driver.Answer<CInvoiceRecDlg>([&](CInvoiceRecDlg& d) { return pickAndCancel(d); });
    CInvoiceDealDlg deal;
    PrepareNew(deal, 1, customer);
    deal.DoModal();
    CInvoiceDlg tax;
    PrepareNew(tax, 1, customer);
    tax.DoModal();
    CInvoiceRecDlg receipt;
    PrepareNew(receipt, 1, customer);
    receipt.DoModal();
    // Opened as deal invoice, tax invoice, receipt, which gives 2, 0, 1. Mixing up two types would
    // make the picker leave out works by the wrong kind of document.
    EXPECT_EQ(docTypes, (QList<int> { 2, 0, 1 }));
}

// Show work opens the work in its form through the works list; a saved change shows in its row and in the
// totals of the unprinted document, while the work of a printed one keeps its amount.
TEST_F(WorksOfDocumentTest, AWorkChangedThroughShowWorkRefreshesItsRow)
{
    for (const int printed : { 0, 1 }) {
        SCOPED_TRACE(printed);
        const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
        const long work = AddWork(1000, false, QStringLiteral("תרגום"), QDate(2026, 12, 1), customer);
        LinkWork(QStringLiteral("TblInvoiceWork"), code, work);
        // The table stores the printed mark as -1, while the dialog field below takes 1. Both are
        // set so that the stored row and the open dialog agree.
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Printed = %1 WHERE Invoice_Code = %2")
                 .arg(-printed)
                 .arg(code));
        // The work of a printed invoice keeps the amount it was billed at: the save is refused and says why.
        if (printed)
            AnswerMessage(QStringLiteral("כבר הודפס"));
        driver.Answer<CWorkDlg>([printed](CWorkDlg& d) {
            d.Type(IDC_WORK_REQUESTED, QStringLiteral("2000"));
            const int saved = d.Click(IDC_DETAILS_SAVE);
            // The refused save leaves the work form open, so it has to be cancelled. In the
            // unprinted case the save has already closed it, and its result is returned.
            return printed ? d.Click(IDCANCEL) : saved;
        });
        const QString amount = printed ? QStringLiteral("1000.00") : QStringLiteral("2000.00");
        CInvoiceDlg dlg;
        driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
            EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QStringLiteral("1170.00"));
            d.SelectRow(IDC_DOC_WORKS, 0);
            d.Click(IDC_DOC_SHOW_WORK);
            EXPECT_EQ(Rows(d, IDC_DOC_WORKS).value(0).value(1), amount);
            // Unprinted, the changed work gives 2000 plus 340 VAT, 2340. Printed, the total stays
            // at the 1170 it was opened with.
            EXPECT_EQ(d.Text(IDC_DOC_TOTAL), printed ? QStringLiteral("1170.00") : QStringLiteral("2340.00"));
            return d.Click(IDCANCEL);
        });
        dlg.m_nCode = int(code);
        dlg.m_nCustomerCode = int(customer);
        dlg.m_nPrinted = printed;
        dlg.m_fVatRate = 17;
        dlg.m_fNet = 1000;
        dlg.m_fVat = 170;
        dlg.m_fTotal = 1170;
        dlg.DoModal();
        // Without this check the printed case could pass even if Show work opened nothing, since
        // its amounts are expected not to change.
        EXPECT_TRUE(driver.Log().contains(QStringLiteral("CWorkDlg")));
        // The work form stores its change by itself: the 2000 is in the database although the
        // invoice dialog was cancelled.
        EXPECT_DOUBLE_EQ(
            Scalar(QStringLiteral("SELECT Work_FinalCost FROM TblWork WHERE Work_Code = %1").arg(work)).toDouble(),
            printed ? 1000 : 2000);
    }
}

TEST_F(WorksOfDocumentTest, HelpOpensTheKindsTopic)
{
    // Has to exist before the Help click, so that the request is recorded.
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
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(shell.RequestsOf(ShellRequest::Help).size(), 1);
    // Only the end of the target is compared, so the folder that holds the help file does not
    // matter.
    EXPECT_TRUE(shell.RequestsOf(ShellRequest::Help)[0].target.endsWith(QStringLiteral(".chm::/invoicesd.htm")));
}

}
