/*
 * Checks how billing documents and the works they contain affect each other, by running the real
 * dialogs with scripted answers and then reading the database. Each test fills tables through the
 * fixture, queues a script per dialog type on the shared driver and opens the outermost dialog.
 * Nested dialogs take their scripts from the same driver, so scripts must be queued before the
 * call that opens them. The fixture class adds a known VAT percent, a clean-up of static openers
 * and a one-line summary of the works' VAT and rate.
 */
#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDetailsDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/lists/DocumentLists.h"
#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "resources/main/resource.h"
#include "works/DocumentOpener.h"
#include "works/WorkListDlg.h"

// The documents and their works: the works' VAT after a printed document's save, and the documents
// the works screens open through the lists.
namespace {
class DocumentWorksTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        // The totals expected below rest on this percent: 150 dollars of works must show as
        // 175.50. It is set after the base setup, which prepares the database.
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'"));
    }
    void TearDown() override
    {
        // Both openers are set through static calls, so they would outlive the test object.
        // Resetting them to empty keeps the links one test installs from acting in the next.
        CInvoiceDetailsDlg::SetListOpener({});
        CDocumentOpener::Install({});
        BillingTest::TearDown();
    }
    // The VAT percent and rate of each work, "code:vat/rate", by code.
    QString WorksVat()
    {
        // The inner query orders the rows before group_concat joins them. The columns come out as
        // real numbers, so a work with code 1 reads "1:17.0/3.5", and expected strings need the
        // ".0".
        return Scalar(QStringLiteral("SELECT group_concat(Work_Code || ':' || Work_VATValue || '/' || "
                                     "Work_CurrencyValue, ' ') FROM (SELECT * FROM TblWork ORDER BY Work_Code)"))
            .toString();
    }
};
}

// Printing a tax invoice or a receipt gives its works the document's VAT percent and rate first; the
// works of other documents, and of the other kinds' documents with the same code, keep theirs. A
// deal invoice, or a document saved without printing, changes no work.
TEST_F(DocumentWorksTest, APrintedDocumentGivesItsWorksItsVatAndRate)
{
    const long dollar = AddCurrency(QStringLiteral("דולר"), 3.4);
    const long customer = AddCustomer(QStringLiteral("Acme Ltd"), int(dollar));
    // The deal row prints with the same mode as the first tax row, so its unchanged works are due
    // to the kind alone. The last row repeats the tax invoice with mode 0, so there the print mode
    // alone makes the difference.
    const struct {
        DocumentKind kind;
        const char* table;
        int printMode;
        bool changes;
    } cases[] = {
        { DocumentKind::Tax, "TblInvoice", 1, true },
        { DocumentKind::Receipt, "TblInvoiceRec", 3, true },
        { DocumentKind::Deal, "TblInvoiceDeal", 1, false },
        { DocumentKind::Tax, "TblInvoice", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        for (const char* table : { "TblInvoice", "TblInvoiceRec", "TblInvoiceDeal", "TblWork" })
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const QString table = QLatin1String(c.table);
        // A link table is named after its document table with "Work" added, as in
        // TblInvoiceRecWork.
        const QString links = table + QStringLiteral("Work");
        // Four works with separate roles: two on the printed document, one on another document of
        // the same kind, and one linked to the same code in another kind's link table. The last
        // two catch an update that selects works too widely.
        const long first = AddWork(customer);
        const long second = AddWork(customer);
        const long elsewhere = AddWork(customer);
        const long otherKind = AddWork(customer);
        // The document's rate is 3.5 while the currency table holds 3.4, so finding 3.5 in a work
        // proves that it came from the document.
        const long code = AddDocument(table, customer, 100, 17, 117,
            QStringLiteral("Invoice_Curr2_Code = %1, Invoice_CurrencyValue = 3.5, Invoice_FinalCost_Curr2 = 100, "
                           "Invoice_WithVat_Curr2 = 117, Invoice_Vat_Curr2 = 17")
                .arg(dollar));
        Link(links, code, first);
        Link(links, code, second);
        Link(links, AddDocument(table, customer, 10, 1.7, 11.7), elsewhere);
        // The same code number goes into a different kind's link table: the tax one when a receipt
        // is tested, otherwise the receipt one.
        Link(table == QLatin1String("TblInvoiceRec") ? QStringLiteral("TblInvoiceWork")
                                                     : QStringLiteral("TblInvoiceRecWork"),
            code, otherKind);
        // Starting values that differ from the document's 17 and 3.5 make both a change and its
        // absence visible.
        Exec(QStringLiteral("UPDATE TblWork SET Work_VATValue = 16, Work_CurrencyValue = 1"));

        // Taking the base dialog class lets one lambda serve all three document dialogs. The print
        // mode must be set before EndDialog, and it is captured by reference from the current
        // case, which outlives the Run call below.
        auto save = [&c](CInvoiceDetailsDlg& d) {
            d.m_nPrintMode = c.printMode;
            d.EndDialog(IDOK);
            return IDOK;
        };
        // A script is queued for each kind, though a case opens one kind of document. ClearScripts
        // drops the leftovers so that they can't answer a dialog in the next case.
        driver.Answer<CInvoiceDealDlg>(save);
        driver.Answer<CInvoiceDlg>(save);
        driver.Answer<CInvoiceRecDlg>(save);
        CDocumentLists::Mode mode;
        mode.code = code;
        CDocumentLists::Run(c.kind, mode);
        driver.ClearScripts();

        const QString changed = c.changes ? QStringLiteral("17.0/3.5") : QStringLiteral("16.0/1.0");
        // Each arg call fills the lowest remaining placeholder, in all its places, so the changed
        // value goes last and lands in both %5 spots. The works were added in the order of their
        // codes, which matches the ordering in WorksVat.
        EXPECT_EQ(WorksVat(),
            QStringLiteral("%1:%5 %2:%5 %3:16.0/1.0 %4:16.0/1.0")
                .arg(first)
                .arg(second)
                .arg(elsewhere)
                .arg(otherKind)
                .arg(changed));
    }
}

// The works list's issuing opens what it issued in the real lists: several documents listed alone,
// one document's details at once.
TEST_F(DocumentWorksTest, IssuedDocumentsOpenInTheirList)
{
    CDocumentLists::InstallLinks();
    const long first = AddCustomer(QStringLiteral("אורן"));
    const long second = AddCustomer(QStringLiteral("כהן"));
    AddDocument(QStringLiteral("TblInvoice"), first, 1, 0.17, 1.17); // an earlier invoice, not listed
    AddWork(first);
    AddWork(second);
    // One answer for each of the two issuing runs below.
    AnswerMessage(QStringLiteral("מהעבודות המסומנות?"));
    AnswerMessage(QStringLiteral("מהעבודות המסומנות?"));
    driver.Answer<CInvoiceListDlg>([](CInvoiceListDlg& d) {
        // The earlier invoice took code 1, so the two issued ones are 2 and 3, and the list shows
        // the newest first.
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 0), (QStringList { "3", "2" }));
        return d.Click(IDCANCEL);
    });
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        // The receipt table was empty, so the issued receipt has code 1. It is already stored when
        // the dialog opens, hence not new.
        EXPECT_EQ(d.m_nCode, 1);
        EXPECT_FALSE(d.m_bNew);
        return d.Click(IDCANCEL);
    });
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        // Both rows are marked, one work for each customer, so issuing makes two invoices and the
        // list opens instead of a single document.
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.SelectRow(IDC_LIST_ROWS, 1, true);
        d.Click(IDC_WORKS_ISSUE);
        return d.Click(IDCANCEL);
    });
    SetIni(QStringLiteral("WorkInvoice"), 1);
    CWorkListDlg works;
    works.DoModal();

    // With 1 the issuing made tax invoices; with 2 it makes receipts. One marked work gives one
    // document, which goes straight to its details.
    SetIni(QStringLiteral("WorkInvoice"), 2);
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 1);
        d.Click(IDC_WORKS_ISSUE);
        return d.Click(IDCANCEL);
    });
    CWorkListDlg again;
    again.DoModal();
    // Exactly one entry shows that the first run, with two documents, opened no receipt details.
    EXPECT_EQ(driver.Log().filter(QStringLiteral("CInvoiceRecDlg")).size(), 1);
}

// A document holds works in its own currency only: a dollar work picked into a shekel tax invoice is
// refused (the list, the totals and the stored document stay as they were), into a dollar one it is
// taken and its dollars make the totals.
TEST_F(DocumentWorksTest, AWorkJoinsADocumentOnlyInTheDocumentsOwnCurrency)
{
    const long dollar = AddCurrency(QStringLiteral("דולר"), 3.5);
    // In the refused case the shekel document stays at 100 plus 17. In the taken case 100 and 50
    // dollars make 150, or 175.50 with VAT, and the rate of 3.5 turns these into 525 and 614.25
    // shekels.
    const struct {
        const char* document; // the stored document's currency: its Invoice_Curr2_Code and rate
        long currency;
        bool taken;
        const char* total; // the total shown after the pick
        const char* stored; // Invoice_FinalCost_Curr1/Invoice_WithVat/Invoice_WithVat_Curr2 after the save
    } cases[] = {
        { "shekel", 1, false, "117.00", "100.0/117.0/0.0" },
        { "dollar", dollar, true, "175.50", "525.0/614.25/175.5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        for (const char* table : { "TblInvoice", "TblInvoiceWork", "TblWork", "TblCustomer" })
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const long customer = AddCustomer(QStringLiteral("Acme Ltd"), int(c.currency));
        const long own = AddWork(customer);
        const long picked = AddWork(customer);
        // This work is in the document's own currency, while the picked one below is in dollars in
        // both cases.
        Exec(QStringLiteral("UPDATE TblWork SET Work_FinalCost = 100, Work_CurrencyCode = ? WHERE Work_Code = ?"),
            { qlonglong(c.currency), qlonglong(own) });
        Exec(QStringLiteral("UPDATE TblWork SET Work_FinalCost = 50, Work_CurrencyCode = ? WHERE Work_Code = ?"),
            { qlonglong(dollar), qlonglong(picked) });
        // Both documents hold 100 in their own currency; the dollar one also stores the shekel
        // amounts at 3.5, so 350, 59.5 and 409.5.
        const long code = c.currency == 1
            ? AddDocument(QStringLiteral("TblInvoice"), customer, 100, 17, 117)
            : AddDocument(QStringLiteral("TblInvoice"), customer, 350, 59.5, 409.5,
                QStringLiteral("Invoice_Curr2_Code = %1, Invoice_CurrencyValue = 3.5, Invoice_FinalCost_Curr2 = "
                               "100, Invoice_Vat_Curr2 = 17, Invoice_WithVat_Curr2 = 117, "
                               "Invoice_LastRateUpdate = 261216")
                    .arg(dollar));
        Link(QStringLiteral("TblInvoiceWork"), code, own);

        // The message log keeps growing across the cases, so refusals are counted as a difference
        // from this point.
        const qsizetype refusals = Messages().filter(QStringLiteral("במטבע אחר")).size();
        driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
            d.SelectRow(IDC_LIST_ROWS, 0);
            return d.Click(IDC_WORKS_SELECT);
        });
        // The refusal must name both currencies, the work's and the invoice's. No answer is queued
        // when the work is taken.
        if (!c.taken)
            AnswerMessage(QStringLiteral("במטבע אחר (דולר) מזה של החשבונית (ש\"ח)"));
        driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
            d.Click(IDC_DOC_ADD_WORK);
            // Rows and total are checked before saving, so a refused work must already be absent
            // from the open dialog and not just from the stored document.
            EXPECT_EQ(Column(d, IDC_DOC_WORKS, 0).size(), c.taken ? 2 : 1);
            EXPECT_EQ(d.Text(IDC_DOC_TOTAL), QLatin1String(c.total));
            return d.Click(IDC_DOC_SAVE);
        });
        CDocumentLists::Mode mode;
        mode.code = code;
        CDocumentLists::Run(DocumentKind::Tax, mode);
        driver.ClearScripts();

        EXPECT_EQ(Messages().filter(QStringLiteral("במטבע אחר")).size() - refusals, c.taken ? 0 : 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(InvoiceWork_WorkCode) FROM (SELECT InvoiceWork_WorkCode "
                                        "FROM TblInvoiceWork ORDER BY 1)"))
                      .toString(),
            c.taken ? QStringLiteral("%1,%2").arg(own).arg(picked) : QString::number(own));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_FinalCost_Curr1 || '/' || Invoice_WithVat || '/' || "
                                        "Invoice_WithVat_Curr2 FROM TblInvoice"))
                      .toString(),
            QLatin1String(c.stored));
    }
}
