#include "tests/reports/ReportFixture.h"

#include "reports/InvoicesReport.h"

#include <QFile>

namespace {
const QString kDetailed = QStringLiteral("מפורט");
const QString kTax = QStringLiteral("חשבוניות מס");
const QString kDeal = QStringLiteral("חשבוניות עסקה");
const QString kReceipts = QStringLiteral("קבלות");

class ReportWriterTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // The invoices report of a kind over the whole of 2026, in one section.
    bool Invoices(const QString& kind, double* net = nullptr, bool newFile = true, const QString& format = kDetailed)
    {
        double n = 0, v = 0, w = 0;
        return CInvoicesReport(writer).BuildInvoicesReport(QString(), kind, 0, QString(),
            QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), QTime(0, 0)), QString(), format,
            newFile, true, net ? net : &n, &v, &w, false, false);
    }

    long m_customer = 0;
};
}

// A column's total is the sum of the values its cells show, each rounded half away from zero to the agora:
// the listing foots, and the caller's figure is the total printed.
TEST_F(ReportWriterTest, ColumnTotalsAreTheSumsOfTheValuesShown)
{
    const struct {
        QList<double> amounts;
        const char* total;
    } cases[] = {
        { QList<double>(10, 20000.01), "200000.10" },
        { { 11.3339, 11.3339 }, "22.66" }, // 11.33 shown twice
        { { 1.234, 1.234 }, "2.46" },
        { { 0.005, -0.015 }, "-0.01" }, // 0.01 and -0.02: a half agora as its decimal text reads, as Money rounds
        { { 0.125, 0.125, 0.125 }, "0.39" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        Exec(QStringLiteral("DELETE FROM TblInvoice"));
        for (double amount : c.amounts)
            AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-10 10:00:00"), amount, 0);
        double net = -1;
        ASSERT_TRUE(Invoices(kTax, &net));
        const QStringList totals = LastTotalsRow();
        ASSERT_EQ(totals.size(), 12);
        EXPECT_EQ(totals[0], QStringLiteral("<b>ש&quot;ח</b>")); // the currency group it closes
        EXPECT_EQ(totals[3], QStringLiteral("<b>") + QString::fromUtf8(c.total) + QStringLiteral("</b>"));
        EXPECT_EQ(totals[1], totals[3]); // with VAT: no VAT here
        EXPECT_EQ(totals[11], QStringLiteral("<b>סה''כ</b>")); // the last column has no total
        EXPECT_DOUBLE_EQ(net, QString::fromUtf8(c.total).toDouble());
    }
}

// Document numbers show code + offset and link to the code, as the view reads the link.
TEST_F(ReportWriterTest, DocumentNumbersLinkToTheirDocuments)
{
    const struct {
        const char* table;
        const char* kind;
        const char* link;
    } cases[] = {
        { "TblInvoice", "חשבוניות מס", "<a href='open:taxinvoice=5'>1004</a>" },
        { "TblInvoiceDeal", "חשבוניות עסקה", "<a href='open:proforma=5'>1004</a>" },
        { "TblInvoiceRec", "קבלות", "<a href='open:receipt=5'>1004</a>" },
    };
    Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1000 WHERE Value_Desc LIKE 'MinInvoice%'"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        const long code = AddDocument(table, m_customer, QStringLiteral("2026-05-10 10:00:00"), 100, 17);
        Exec(QStringLiteral("UPDATE %1 SET Invoice_Code = 5 WHERE Invoice_Code = ?").arg(table), { qlonglong(code) });
        ASSERT_TRUE(Invoices(QString::fromUtf8(c.kind)));
        EXPECT_EQ(RowsWith(QString::fromUtf8(c.link)).size(), 1);
    }
}

// Text from the database cannot change the page: it is escaped, and its line breaks show as breaks.
TEST_F(ReportWriterTest, DatabaseTextIsEscaped)
{
    const long customer = AddCustomer(QStringLiteral("<b>כהן & בניו</b>"));
    const long code
        = AddDocument(QStringLiteral("TblInvoice"), customer, QStringLiteral("2026-05-10 10:00:00"), 100, 17);
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Desc = ? WHERE Invoice_Code = ?"),
        { QStringLiteral("שורה 1\r\nשורה 2 <script>alert('x')</script>"), qlonglong(code) });
    Exec(QStringLiteral("UPDATE TblSetup SET Setup_Name = ?"), { QStringLiteral("משרד <i>") });
    ASSERT_TRUE(Invoices(kTax));
    const QString page = Page();
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;כהן &amp; בניו&lt;/b&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("שורה 1<br>שורה 2 &lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("משרד &lt;i&gt;")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>כהן")));
}

TEST_F(ReportWriterTest, ANewReportWithoutRowsShowsTheNoResultsPage)
{
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-10 10:00:00"), 100, 17);
    ASSERT_TRUE(Invoices(kTax));
    EXPECT_TRUE(writer.m_bReportShown);
    EXPECT_EQ(shown.last(), CReportWriter::ReportPath());

    double net = 42;
    EXPECT_FALSE(Invoices(kDeal, &net));
    EXPECT_EQ(shown.last(), CReportWriter::NoResultsPath());
    EXPECT_FALSE(QFile::exists(CReportWriter::ReportPath()));
    EXPECT_FALSE(writer.m_bReportShown);
    EXPECT_EQ(net, 42); // the outputs keep what the caller put there
}

// An appended section repeats the page head and has no letterhead line; the file keeps one byte-order mark;
// an appended section without rows adds nothing and shows what was written.
TEST_F(ReportWriterTest, AppendedSectionsFollowInOneFile)
{
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-10 10:00:00"), 100, 17);
    AddDocument(QStringLiteral("TblInvoiceDeal"), m_customer, QStringLiteral("2026-05-10 10:00:00"), 200, 34);
    ASSERT_TRUE(Invoices(kTax));
    ASSERT_TRUE(Invoices(kDeal, nullptr, false));
    const QByteArray before = PageBytes();
    EXPECT_TRUE(before.startsWith("\xFF\xFE"));
    const QString page = Page();
    EXPECT_EQ(page.count(QStringLiteral("<html>")), 2);
    EXPECT_EQ(page.count(QStringLiteral("</html>")), 2);
    EXPECT_EQ(page.count(QChar(0xFEFF)), 0);
    EXPECT_EQ(page.count(QStringLiteral("<table width='95%'><tr><td style='text-align: left;'>16/12/2026</td>")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("</center>\r\n<br><br><font size='+1'>דו''ח חשבוניות עסקה</font>"))
        || page.contains(QStringLiteral("<center>\r\n<br><br><font size='+1'>דו''ח חשבוניות עסקה</font>")));

    EXPECT_FALSE(Invoices(kReceipts, nullptr, false));
    EXPECT_EQ(PageBytes(), before);
    EXPECT_EQ(shown.last(), CReportWriter::ReportPath());
    EXPECT_TRUE(writer.m_bReportShown);
}

// A change of currency closes the group with a subtotal and repeats the header; the totals start again.
TEST_F(ReportWriterTest, EachCurrencyHasItsOwnTotals)
{
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name) VALUES (2, 'דולר')"));
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-10 10:00:00"), 100, 17);
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-11 10:00:00"), 30, 0, 2);
    // Grouped by each document's own currency.
    double net = 0, d0 = 0, d1 = 0, d2 = 0, d4 = 0, d5 = 0;
    ASSERT_TRUE(writer.WriteReport(QStringLiteral("TblInvoice"), QString(),
        QStringLiteral("SELECT TblCurrency.Currency_Name, Invoice_WithVat, Invoice_Vat, Invoice_FinalCost_Curr1, "
                       "Invoice_Code FROM TblInvoice INNER JOIN TblCurrency ON IIf(Invoice_Curr2_Code > 1, "
                       "Invoice_Curr2_Code, 1) = TblCurrency.Currency_Code ORDER BY TblCurrency.Currency_Name, "
                       "Invoice_Code"),
        QStringLiteral("דו''ח"), 0, 5, true, true, &net, &d2, &d1, &d0, &d4, &d5, true));
    const QList<QStringList> rows = Rows();
    QStringList firsts;
    for (const QStringList& row : rows)
        firsts << row.value(0);
    // letterhead, header, the dollar row, its subtotal, header again, the shekel row, the totals
    EXPECT_EQ(firsts.mid(1),
        QStringList({ QStringLiteral("מטבע"), QStringLiteral("דולר"), QStringLiteral("<b>דולר</b>"),
            QStringLiteral("מטבע"), QStringLiteral("ש&quot;ח"), QStringLiteral("<b>ש&quot;ח</b>") }));
    EXPECT_EQ(rows[3][3], QStringLiteral("<b>30.00</b>"));
    EXPECT_EQ(rows[6][3], QStringLiteral("<b>100.00</b>"));
    EXPECT_DOUBLE_EQ(net, 100); // the last group's
}

TEST(ReportCellTest, CellsFollowTheirText)
{
    const struct {
        const char* text;
        bool textFormat;
        const char* html;
    } cases[] = {
        { "12.50", false, "<td dir='auto' align='right' colspan='1' nowrap>12.50</td>" },
        { "", false, "<td dir='auto' align='right' colspan='1' nowrap>&nbsp;</td>" },
        { "Global Lingo Inc.", false, "<td dir='auto' align='right' colspan='1' nowrap>Global Lingo Inc.</td>" },
        { "-3.00", false, "<td style='direction: ltr;' align='right' colspan='1' nowrap>-3.00</td>" },
        { "שם", true,
            "<td dir='auto' align='right' colspan='1' nowrap style=\"mso-number-format:General; "
            "mso-number-format:'\\@';\">שם</td>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CReportWriter::ReportCell(QString::fromUtf8(c.text), QStringLiteral("right"), 1, c.textFormat),
            QString::fromUtf8(c.html));
    EXPECT_EQ(CReportWriter::ReportCaption(QStringLiteral("Invoice_Code1")), QStringLiteral("מספר"));
    EXPECT_EQ(CReportWriter::ReportCaption(QStringLiteral("TaxInvoice_Code")), QStringLiteral("חש' מס"));
    EXPECT_EQ(CReportWriter::ReportCaption(QStringLiteral("invoice_code")), QStringLiteral("invoice_code"));
}
