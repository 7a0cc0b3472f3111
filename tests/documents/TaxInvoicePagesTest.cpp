/*
 * Builds tax invoices and checks the pages in Hebrew and English, as drafts, when cancelled, and
 * with different totals rows. Most of the tests start from one sample invoice for two works and
 * two deal invoices, overriding single columns of the customer or the invoice. Whole pages are
 * compared with golden files, smaller differences with fragments of HTML. Each build writes to the
 * same page paths, so a page needed later is read before the next build. The last test enters its
 * invoice through the real dialogs, so that the stored row is the one the program writes.
 */
#include "billing/details/InvoiceDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "resources/main/resource.h"
#include "tests/documents/DocumentsFixture.h"

#include <QDir>
#include <QFile>

namespace {
const QString kTax = QStringLiteral("TblInvoice");
const QString kTaxWorks = QStringLiteral("TblInvoiceWork");

// A name given twice keeps its last value, as insert replaces. The map is ordered by column name,
// not by the order of the list.
QVariantMap cols(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QVariantMap map;
    for (const auto& [key, value] : values)
        map.insert(key, value);
    return map;
}
}

class TaxInvoicePagesTest : public DocumentsTest {
protected:
    // Tax invoice 5 (shown as 1005) for two works, issued from deal invoices 3 and 4.
    long AddSampleInvoice(const QVariantMap& customer = {}, const QVariantMap& invoice = {})
    {
        // The shown number is this value plus the code less one: 1001 + 5 - 1 = 1005.
        Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
        const long customerCode = AddCustomer(QStringLiteral("משרד כהן ושות'"), customer);
        // 1000 words at 0.25 make 250.00.
        const long words = AddWork(customerCode, QStringLiteral("2026-12-01"),
            cols({ { QStringLiteral("Work_Desc"), QStringLiteral("תרגום חוזה") },
                { QStringLiteral("Work_WordsCount"), 1000 }, { QStringLiteral("Work_CostPerWord"), 0.25 },
                { QStringLiteral("Work_FinalCost"), 250.0 } }));
        // Two hours at 150.00 and the extra 50.00 make 350.00. The totals test looks for this
        // amount to find the last work row, so it must stay unique among the rows before the
        // totals.
        const long hours = AddWork(customerCode, QStringLiteral("2026-12-03"),
            cols({ { QStringLiteral("Work_Desc"), QStringLiteral("עריכת מכתב") },
                { QStringLiteral("Work_HoursCount_Edit"), 2 }, { QStringLiteral("Work_CostPerHour_Edit"), 150.0 },
                { QStringLiteral("Work_ExtraSum_Desc"), QStringLiteral("דחוף") },
                { QStringLiteral("Work_ExtraSum_Cost"), 50.0 }, { QStringLiteral("Work_FinalCost"), 350.0 } }));
        // The two works add up to 600.00, VAT at 18% is 108.00 and the total 708.00. These amounts
        // are stored as given and are not worked out from the works here.
        QVariantMap values = cols({ { QStringLiteral("Invoice_Code"), 5 },
            { QStringLiteral("Invoice_Desc"), QStringLiteral("תרגום מסמכים משפטיים") },
            { QStringLiteral("Invoice_FinalCost_Curr1"), 600.0 }, { QStringLiteral("Invoice_Vat"), 108.0 },
            { QStringLiteral("Invoice_WithVat"), 708.0 },
            { QStringLiteral("Invoice_Comment"), QStringLiteral("תודה רבה\r\nלתשלום בהעברה") } });
        // The caller's columns win over the defaults, but the amounts are not adjusted to them: a
        // test that changes the currency or the VAT has to pass matching totals as well.
        values.insert(invoice);
        const long code = AddDocument(kTax, customerCode, values);
        Link(kTaxWorks, code, words);
        Link(kTaxWorks, code, hours);
        // A deal invoice refers to the tax invoice issued from it, so these rows come after the
        // code is known.
        for (const int deal : { 3, 4 })
            Insert(QStringLiteral("TblInvoiceDeal"),
                cols({ { QStringLiteral("Invoice_Code"), deal },
                    { QStringLiteral("Invoice_CustomerCode"), qlonglong(customerCode) },
                    { QStringLiteral("Invoice_TaxInvoiceCode"), qlonglong(code) } }));
        return code;
    }
};

TEST_F(TaxInvoicePagesTest, AHebrewInvoiceWritesItsOriginalCopyAndMailPages)
{
    const long code = AddSampleInvoice();
    CInvoiceDocuments documents(DocumentKind::Tax);
    ASSERT_TRUE(documents.BuildDocument(code, 0, 1));
    ExpectGoldenPages(QStringLiteral("tax-hebrew-original.htm"), QStringLiteral("tax-hebrew-copy.htm"),
        QStringLiteral("tax-hebrew-mail.htm"));
    // The build must not have shown any message; those it did show are joined into the failure
    // text.
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

TEST_F(TaxInvoicePagesTest, ACustomerAbroadGetsTheHebrewOriginalAndTheEnglishCopyAndMailPage)
{
    const long code = AddSampleInvoice(cols({ { QStringLiteral("Customer_IsAbroad"), -1 },
        { QStringLiteral("Customer_Template"), QStringLiteral("eng template 1") } }));
    CInvoiceDocuments documents(DocumentKind::Tax);
    ASSERT_TRUE(documents.BuildDocument(code, 1, 1));
    ExpectGoldenPages(QStringLiteral("tax-abroad-hebrew-original.htm"), QStringLiteral("tax-abroad-english-copy.htm"),
        QStringLiteral("tax-abroad-english-mail.htm"));
}

TEST_F(TaxInvoicePagesTest, ADraftCarriesTheBackgroundAndTheDraftMarkOnEveryPage)
{
    const long code = AddSampleInvoice();
    CInvoiceDocuments documents(DocumentKind::Tax);
    // Print mode 3 makes the draft.
    ASSERT_TRUE(documents.BuildDocument(code, 0, 3));
    ExpectGolden(DocumentPages::OriginalPath(), QStringLiteral("tax-hebrew-draft-original.htm"));
    // Only the original is compared whole; for the copy and the mail page the background and the
    // draft mark under the number are enough.
    for (const QString& path : { DocumentPages::CopyPath(), DocumentPages::MailPath() }) {
        const QString page = Page(path);
        EXPECT_TRUE(
            page.contains(QStringLiteral("background-image: url(d_bg.gif); background-position: center 50px;")));
        EXPECT_TRUE(page.contains(QStringLiteral("1005<br><br>טיוטה</span></center>")));
    }
    // Print modes 1 and 2 make the same pages.
    const QStringList draftPages { Page(DocumentPages::OriginalPath()), Page(DocumentPages::CopyPath()) };
    ASSERT_TRUE(documents.BuildDocument(code, 0, 1));
    const QStringList originalPages { Page(DocumentPages::OriginalPath()), Page(DocumentPages::CopyPath()) };
    ASSERT_TRUE(documents.BuildDocument(code, 0, 2));
    EXPECT_EQ((QStringList { Page(DocumentPages::OriginalPath()), Page(DocumentPages::CopyPath()) }), originalPages);
    // Without this, the equality above would also hold if the print mode had no effect on the
    // pages.
    EXPECT_NE(draftPages, originalPages);
}

TEST_F(TaxInvoicePagesTest, ACancelledInvoiceSaysSoUnderItsNumberInBothLanguages)
{
    // Status 3 is the cancelled one. The customer is abroad so that a single build gives a Hebrew
    // original and an English copy.
    const long code = AddSampleInvoice(
        cols({ { QStringLiteral("Customer_IsAbroad"), -1 } }), cols({ { QStringLiteral("Invoice_StatusCode"), 3 } }));
    CInvoiceDocuments documents(DocumentKind::Tax);
    ASSERT_TRUE(documents.BuildDocument(code, 1, 3));
    ExpectGolden(DocumentPages::OriginalPath(), QStringLiteral("tax-hebrew-cancelled-draft-original.htm"));
    const QString english = Page(DocumentPages::CopyPath());
    // The cancelled line stands between the number and the draft mark, so both show when a
    // cancelled invoice is printed as a draft.
    EXPECT_TRUE(english.contains(QStringLiteral("Invoice Number 1005<br><b>Cancelled</b><br><br>DRAFT</span>")));
    // The English draft places its background at the top, the Hebrew one 50 pixels down.
    EXPECT_TRUE(english.contains(QStringLiteral("background-position: center top;")));
    // A cancelled invoice is not open: no due date.
    EXPECT_FALSE(english.contains(QStringLiteral("Payment Due Date")));
}

// The totals of an extra sum before and after VAT, a second currency and a converted total.
TEST_F(TaxInvoicePagesTest, TheTotalsRowsFollowTheExtraSumAndTheCurrency)
{
    // Used by the last two cases. In the first of them 160.00 dollars at a rate of 3.75 make the
    // 600.00 of the home-currency line, and the VAT row keeps its 18.00% although the amount is
    // 0.00.
    const long usd = Insert(QStringLiteral("TblCurrency"),
        cols({ { QStringLiteral("Currency_Name"), QStringLiteral("דולר") },
            { QStringLiteral("Currency_EngName"), QStringLiteral("USD") } }));
    struct Case {
        QVariantMap invoice;
        QString rows;
    };
    // L opens a totals row whose left-aligned label spans nine columns, and A closes the label and
    // opens the cell of the amount. The row of the extra sum has no alignment and therefore does
    // not start with L.
    const QString L = QStringLiteral("<tr><td style='text-align: left;' colspan=9>");
    const QString A = QStringLiteral("</td><td style='direction: ltr;'>");
    // An extra sum of type 0 stands above the totals, one of type 2 below the VAT with a further
    // total before it; both are shown as negative. The final total is the stored one and is not
    // worked out again: in the second case it stays 708.00 after the row of -8.00.
    const QList<Case> cases {
        { cols({ { QStringLiteral("Invoice_ExtraSum_Type"), 0 }, { QStringLiteral("Invoice_ExtraSum_Cost"), 100.0 },
              { QStringLiteral("Invoice_ExtraSum_Desc"), QStringLiteral("הנחה") },
              { QStringLiteral("Invoice_DiscountPercent"), 10.0 } }),
            QStringLiteral("<tr><td colspan=9><bdi>הנחה</bdi> (אחוז: 10.00%)") + A + QStringLiteral("-100.00</td></tr>")
                + L + QStringLiteral("סה''כ (<bdi>ש&quot;ח</bdi>):") + A + QStringLiteral("600.00</td></tr>") + L
                + QStringLiteral("מע''מ (18.00%):") + A + QStringLiteral("108.00</td></tr>") + L
                + QStringLiteral("סה''כ כולל מע''מ:") + A + QStringLiteral("708.00</td></tr></table>") },
        { cols({ { QStringLiteral("Invoice_ExtraSum_Type"), 2 }, { QStringLiteral("Invoice_ExtraSum_Cost"), 8.0 },
              { QStringLiteral("Invoice_ExtraSum_Desc"), QStringLiteral("עיגול") } }),
            L + QStringLiteral("סה''כ (<bdi>ש&quot;ח</bdi>):") + A + QStringLiteral("600.00</td></tr>") + L
                + QStringLiteral("מע''מ (18.00%):") + A + QStringLiteral("108.00</td></tr>") + L
                + QStringLiteral("סה''כ:") + A + QStringLiteral("708.00</td></tr><tr><td colspan=9><bdi>עיגול</bdi>")
                + A + QStringLiteral("-8.00</td></tr>") + L + QStringLiteral("סה''כ כולל מע''מ:") + A
                + QStringLiteral("708.00</td></tr></table>") },
        { cols({ { QStringLiteral("Invoice_Curr2_Code"), qlonglong(usd) },
              { QStringLiteral("Invoice_FinalCost_Curr2"), 160.0 }, { QStringLiteral("Invoice_Vat_Curr2"), 0.0 },
              { QStringLiteral("Invoice_WithVat_Curr2"), 160.0 }, { QStringLiteral("Invoice_UseCurr"), 1 },
              { QStringLiteral("Invoice_CurrencyValue"), 3.75 }, { QStringLiteral("Invoice_Vat"), 0.0 },
              { QStringLiteral("Invoice_WithVat"), 600.0 } }),
            L + QStringLiteral("סה''כ (<bdi>דולר</bdi>):") + A + QStringLiteral("160.00</td></tr>") + L
                + QStringLiteral("מע''מ (18.00%):") + A + QStringLiteral("0.00</td></tr>") + L
                + QStringLiteral("סה''כ כולל מע''מ:") + A + QStringLiteral("160.00</td></tr>") + L
                + QStringLiteral("סה''כ (<bdi>ש&quot;ח</bdi>, לפי שער המרה 3.75):") + A
                + QStringLiteral("600.00</td></tr></table>") },
        // Issued in dollars before the one rule at a rate of 1, with its amounts in shekels only.
        { cols({ { QStringLiteral("Invoice_Curr2_Code"), qlonglong(usd) },
              { QStringLiteral("Invoice_CurrencyValue"), 1 } }),
            L + QStringLiteral("סה''כ (<bdi>ש&quot;ח</bdi>):") + A + QStringLiteral("600.00</td></tr>") + L
                + QStringLiteral("מע''מ (18.00%):") + A + QStringLiteral("108.00</td></tr>") + L
                + QStringLiteral("סה''כ כולל מע''מ:") + A + QStringLiteral("708.00</td></tr></table>") },
    };
    for (const Case& c : cases) {
        // The sample uses the fixed codes 5, 3 and 4, so the rows of the case before must go
        // first. Those that refer to the invoice are deleted ahead of it. Customers and works
        // stay, since each case adds its own.
        Exec(QStringLiteral("DELETE FROM TblInvoiceDeal"));
        Exec(QStringLiteral("DELETE FROM TblInvoiceWork"));
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        const long code = AddSampleInvoice({}, c.invoice);
        CInvoiceDocuments documents(DocumentKind::Tax);
        ASSERT_TRUE(documents.BuildDocument(code, 0, 1));
        const QString page = Page(DocumentPages::OriginalPath());
        // The text searched for is 16 characters long, so start is the first character after the
        // row of the second work.
        const qsizetype start = page.indexOf(QStringLiteral("350.00</td></tr>")) + 16;
        // Takes everything up to and including the closing tag, 8 characters long. As the whole
        // stretch is compared, a missing row, an additional one or a different order fails.
        EXPECT_EQ(page.mid(start, page.indexOf(QStringLiteral("</table>"), start) + 8 - start), c.rows);
    }
}

// A dollar invoice added from the customer's list and shown in the home currency too: the home-currency
// line names the home currency, in Hebrew and in English, whether the row holds 1 as its first currency
// (as every new document stores), the customer's dollar (as rows stored before do) or 0.
TEST_F(TaxInvoicePagesTest, TheHomeCurrencyLineNamesTheHomeCurrency)
{
    const long usd = Insert(QStringLiteral("TblCurrency"),
        cols({ { QStringLiteral("Currency_Name"), QStringLiteral("דולר") },
            { QStringLiteral("Currency_EngName"), QStringLiteral("USD") },
            { QStringLiteral("Currency_ToShekel"), 4.0 } }));
    // The customer's currency is what makes the new invoice a dollar invoice; the test does not
    // pick a currency in the dialog.
    const long customer = AddCustomer(
        QStringLiteral("לקוח בדולרים"), cols({ { QStringLiteral("Customer_CurrencyCode"), qlonglong(usd) } }));
    // The answers are registered before DoModal, which returns only when the list has been closed.
    // The first fills in and saves the new invoice, the second closes the list.
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        d.Type(IDC_DOC_RATE, QStringLiteral("4"));
        d.SelectComboText(IDC_DOC_EXTRA_TYPE, QStringLiteral("חיוב ללא מע'מ"));
        d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("100"));
        // A click toggles the box, so it is clicked only when it is not yet ticked.
        if (!d.IsChecked(IDC_DOC_USE_CURR))
            d.Click(IDC_DOC_USE_CURR);
        return d.Click(IDC_DOC_SAVE);
    });
    driver.Answer<CInvoiceListDlg>([](CInvoiceListDlg& d) { return d.Click(IDCANCEL); });
    CInvoiceListDlg list;
    // Makes the list open the dialog for a new invoice, for the customer set on the next line.
    list.m_bAddNew = true;
    list.m_nCustomerCode = int(customer);
    list.DoModal();
    const qlonglong code = Scalar(QStringLiteral("SELECT max(Invoice_Code) FROM TblInvoice")).toLongLong();
    // The charge of 100 dollars plus 18% VAT is 118, and at a rate of 4 that makes 472.00 in the
    // home currency. The query has no condition and relies on this being the only invoice in the
    // table.
    ASSERT_EQ(Scalar(QStringLiteral("SELECT Invoice_Curr1_Code || '/' || Invoice_Curr2_Code || '/' || Invoice_UseCurr "
                                    "|| '/' || printf('%.2f', Invoice_WithVat) FROM TblInvoice"))
                  .toString(),
        QStringLiteral("1/%1/1/472.00").arg(usd));

    // The three values stand for the ways a row can hold its first currency; the trace names the
    // one that failed.
    for (const qlonglong first : { qlonglong(1), qlonglong(usd), qlonglong(0) }) {
        SCOPED_TRACE(first);
        // Changes only the first currency and leaves the amounts alone, so the expected texts are
        // the same in each round.
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Curr1_Code = ?"), { first });
        CInvoiceDocuments documents(DocumentKind::Tax);
        ASSERT_TRUE(documents.BuildDocument(long(code), 0, 1));
        const QString hebrew = Page(DocumentPages::OriginalPath());
        EXPECT_TRUE(hebrew.contains(QStringLiteral("סה''כ (<bdi>ש&quot;ח</bdi>, לפי שער המרה 4.00):</td><td "
                                                   "style='direction: ltr;'>472.00</td>")))
            << hebrew.toStdString();
        EXPECT_TRUE(hebrew.contains(QStringLiteral("סה''כ (<bdi>דולר</bdi>):"))) << hebrew.toStdString();
        // The customer is not marked as abroad and the build above ran with abroad 0, so the
        // English page has to be asked for separately. It is then read from the path of the copy.
        ASSERT_TRUE(documents.BuildEnglishDocument(long(code), 1, 2));
        const QString english = Page(DocumentPages::CopyPath());
        EXPECT_TRUE(english.contains(QStringLiteral("Total (<bdi>ILS</bdi>, Exchange Rate 4.00):")))
            << english.toStdString();
    }
}
