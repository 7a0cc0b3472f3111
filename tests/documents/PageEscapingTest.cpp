/*
 * Fills a customer, a work, three kinds of invoice and a payment with text that looks like HTML,
 * then builds the documents and searches their pages for its escaped and raw forms. The builds are
 * first gathered as functions and run later, once with the abroad argument 0 and once with 1.
 * Pages are read right after their build, because the documents share the same three page paths.
 * The second test calls PageText directly.
 */
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "documents/PageText.h"
#include "documents/QuoteDocument.h"
#include "documents/WorkOrderDocument.h"
#include "tests/documents/DocumentsFixture.h"

#include <functional>

// Text from the database never changes a page's mark-up: a customer, a description or a remark that
// looks like HTML shows as the text it is, on every page of every document.
TEST_F(DocumentsTest, DatabaseTextIsEscapedOnEveryPageOfEveryDocument)
{
    const QString name = QStringLiteral("A&B <i>");
    const QString shown = QStringLiteral("A&amp;B &lt;i&gt;");
    const QString remark = QStringLiteral("<script>x</script> \"quoted\"\r\nline");
    // Each line is escaped and wrapped in a bdi of its own, and the \r\n between the two lines
    // becomes a single br.
    const QString remarkShown
        = QStringLiteral("<bdi>&lt;script&gt;x&lt;/script&gt; &quot;quoted&quot;</bdi><br><bdi>line</bdi>");
    Exec(QStringLiteral("UPDATE TblSetup SET Setup_Name = ?"), { QStringLiteral("<b>שם</b>") });
    const long customer = AddCustomer(name, { { QStringLiteral("Customer_Address"), QStringLiteral("<u>כתובת</u>") } });
    const long work = AddWork(customer, QStringLiteral("2026-12-01"),
        { { QStringLiteral("Work_Desc"), QStringLiteral("<td>desc") }, { QStringLiteral("Work_Comment"), remark },
            { QStringLiteral("Work_PagesCount"), 1 }, { QStringLiteral("Work_CostPerPage"), 10.0 },
            { QStringLiteral("Work_MiscTitle"), QStringLiteral("<hr>") }, { QStringLiteral("Work_FinalCost"), 10.0 } });
    struct Document {
        QString table;
        QString linkTable;
        DocumentKind kind;
    };
    QList<std::function<bool(int abroad)>> builds;
    for (const Document& d :
        { Document { QStringLiteral("TblInvoice"), QStringLiteral("TblInvoiceWork"), DocumentKind::Tax },
            Document { QStringLiteral("TblInvoiceRec"), QStringLiteral("TblInvoiceRecWork"), DocumentKind::Receipt },
            Document { QStringLiteral("TblInvoiceDeal"), QStringLiteral("TblInvoiceDealWork"), DocumentKind::Deal } }) {
        const long code = AddDocument(d.table, customer,
            { { QStringLiteral("Invoice_Desc"), QStringLiteral("<td>subject") },
                { QStringLiteral("Invoice_Comment"), remark } });
        Link(d.linkTable, code, work);
        // Both code and kind are captured by value, since the loop variables are gone by the time
        // the function runs.
        builds << [code, kind = d.kind](int abroad) { return CInvoiceDocuments(kind).BuildDocument(code, abroad, 1); };
    }
    // The payment belongs to document code 1, so this relies on the receipt added above, the first
    // in its table, having that code.
    Insert(QStringLiteral("TblPay"),
        { { QStringLiteral("Pay_InvoiceCode"), 1 }, { QStringLiteral("Pay_PayType"), QStringLiteral("המחאה") },
            { QStringLiteral("Pay_CheckNo"), QStringLiteral("<b>12") } });
    builds << [work](int abroad) { return CQuoteDocument().BuildDocument(work, abroad); };
    builds << [work](int abroad) { return CWorkOrderDocument().BuildDocument(work, abroad); };
    for (const int abroad : { 0, 1 })
        for (const auto& build : builds) {
            ASSERT_TRUE(build(abroad));
            for (const QString& path :
                { DocumentPages::OriginalPath(), DocumentPages::CopyPath(), DocumentPages::MailPath() }) {
                const QString page = Page(path);
                EXPECT_TRUE(page.contains(shown)) << path.toStdString();
                EXPECT_TRUE(page.contains(remarkShown)) << path.toStdString();
                // The Hebrew setup name is required only in the run with abroad 0; with abroad 1
                // the check passes whatever the page holds.
                EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;שם&lt;/b&gt;")) || abroad) << path.toStdString();
                // The pages use td and b themselves, so those tags are searched for together with
                // the text behind them. A bare hr or i must not occur at all, not even in a page's
                // own mark-up.
                for (const QString& raw :
                    { name, QStringLiteral("<i>"), QStringLiteral("<td>desc"), QStringLiteral("<td>subject"),
                        QStringLiteral("<hr>"), QStringLiteral("<b>12"), QStringLiteral("<u>כתובת") })
                    EXPECT_FALSE(page.contains(raw)) << path.toStdString() << ": " << raw.toStdString();
            }
        }
}

// Each line of a text from the database reads in its own direction on the page: a Latin address keeps its
// number after the street, an English remark its full stop at its end, inside a Hebrew page.
TEST(PageTextTest, EachLineIsIsolatedInItsOwnDirection)
{
    // Both \r\n and \n end a line. The empty third line gets no bdi, which leaves two br in a row.
    EXPECT_EQ(PageText(QStringLiteral("Park Avenue 200\r\nPlease send it by mail.\n\nתודה")),
        QStringLiteral("<bdi>Park Avenue 200</bdi><br><bdi>Please send it by mail.</bdi><br><br><bdi>תודה</bdi>"));
    EXPECT_EQ(PageText(QString()), QString());
}
