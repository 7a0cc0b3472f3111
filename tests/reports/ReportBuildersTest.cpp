/*
 * Stores documents, payments, expenses, works and contacts, builds reports from them, and checks
 * the result in two ways: through the sums a builder hands back, and through the cells of the page
 * it wrote. Builders in this fixture write through the shared writer, and RowsWith, Rows,
 * LastTotalsRow and Page read the page back, so checks belong right after the build they are
 * about. Most amounts are chosen so that a row lost or counted twice changes a total.
 */
#include "tests/reports/ReportFixture.h"

#include "common/ExpenseTypeCodes.h"
#include "reports/DocTypesReport.h"
#include "reports/ExpensesReport.h"
#include "reports/InvoicesReport.h"
#include "reports/ListReports.h"
#include "reports/WorksReport.h"

namespace {
const QDateTime kFrom(QDate(2026, 1, 1), QTime(0, 0));
// This is midnight at the start of the last day, yet a document from later that day must count;
// the document types test checks it with one at 18:00.
const QDateTime kTo(QDate(2026, 12, 31), QTime(0, 0));
const QString kDetailed = QStringLiteral("מפורט");
const QString kMonthly = QStringLiteral("מסוכם חודשי");

class ReportBuildersTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }
    long m_customer = 0;
};
}

// A receipt that settles several tax invoices is one row, with their numbers in its tax invoice cell.
TEST_F(ReportBuildersTest, AReceiptIsListedOnceWhateverItSettles)
{
    // Its 300 and 51 are the sums of the three invoices below, 100 and 17 each.
    const long receipt
        = AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, QStringLiteral("2026-06-01 10:00:00"), 300, 51);
    for (int i = 0; i < 3; ++i) {
        const long invoice
            = AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-01 10:00:00"), 100, 17);
        // The link is stored on the invoice, so a plain join from receipts to invoices gives three
        // rows for this one receipt.
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_RecCode = ? WHERE Invoice_Code = ?"),
            { qlonglong(receipt), qlonglong(invoice) });
    }
    double net = 0, vat = 0, withVat = 0;
    ASSERT_TRUE(CInvoicesReport(writer).BuildInvoicesReport(QString(), QStringLiteral("קבלות"), 0, QString(), kFrom,
        kTo, QString(), kDetailed, true, true, &net, &vat, &withVat, false, false));
    // The closing quote mark ends the number, so receipt=1 does not also find receipt=10.
    const QList<QStringList> rows = RowsWith(QStringLiteral("open:receipt=1'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][9], QStringLiteral("1, 2, 3"));
    // Counted once per settled invoice, the net would be 900.
    EXPECT_DOUBLE_EQ(net, 300);
}

// A receipt without a second currency is in the home currency; its payments are received money all the same.
TEST_F(ReportBuildersTest, ActualReceiptsKeepReceiptsWithoutSecondCurrency)
{
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name) VALUES (2, 'דולר')"));
    // No second currency here (0), while the next receipt has currency 2. Its 100 + 17 = 117 is
    // what its two payments add up to.
    const long local = AddDocument(
        QStringLiteral("TblInvoiceRec"), m_customer, QStringLiteral("2026-06-01 10:00:00"), 100, 17, 0, 2);
    const long foreign
        = AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, QStringLiteral("2026-06-02 10:00:00"), 50, 0, 2, 2);
    // The June receipt is paid 60 in June and 57 in July, so the monthly page shows whether a
    // payment is placed by its own date or by the receipt's.
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Date, Pay_Sum, Pay_PayType) VALUES "
                        "(?, '2026-06-01 00:00:00', 60, 'מזומן'), (?, '2026-07-01 00:00:00', 57, 'המחאה'), "
                        "(?, '2026-06-03 00:00:00', 50, 'העברה בנקאית')"),
        { qlonglong(local), qlonglong(local), qlonglong(foreign) });
    // A payment still being entered under a receipt's number is money of no receipt.
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Provisional, Pay_Date, Pay_Sum, Pay_PayType) "
                        "VALUES (?, -1, '2026-06-05 00:00:00', 777.77, 'המחאה')"),
        { qlonglong(local) });
    ASSERT_TRUE(CListReports(writer).BuildActualReceiptsReport(
        QString(), 0, QString(), kFrom, kTo, QStringLiteral("1,2"), kDetailed));
    // Two payments give two rows; a third would be the provisional 777.77.
    EXPECT_EQ(RowsWith(QStringLiteral("open:receipt=1'")).size(), 2);
    EXPECT_EQ(RowsWith(QStringLiteral("open:receipt=2'")).size(), 1);
    // The shekel sign's quote mark is escaped for HTML. The last totals row belongs to the shekels
    // alone: 60 + 57 = 117, without the foreign 50.
    EXPECT_EQ(RowsWith(QStringLiteral("open:receipt=1'"))[0][0], QStringLiteral("ש&quot;ח"));
    // The receipt's total repeats on its payments and never totals.
    EXPECT_EQ(LastTotalsRow()[1], QStringLiteral("<b>117.00</b>"));
    // Adding up this column would count the receipt's 117 twice, once for each payment.
    EXPECT_EQ(LastTotalsRow()[5], QStringLiteral("&nbsp;"));

    // By month the payments of both receipts stand together: June is 60 + 50 = 110 and July is 57.
    ASSERT_TRUE(CListReports(writer).BuildActualReceiptsReport(
        QStringLiteral("DESC"), 0, QString(), kFrom, kTo, QString(), kMonthly));
    // value(0) gives an empty row or cell when nothing matches, so a missing month fails the check
    // and does not crash the run.
    EXPECT_EQ(RowsWith(QStringLiteral("7/2026")).value(0).value(0), QStringLiteral("57.00"));
    EXPECT_EQ(RowsWith(QStringLiteral("6/2026")).value(0).value(0), QStringLiteral("110.00"));
}

// Expenses made from subcontractor works (type 0) and expenses of a type that is gone are listed and count.
TEST_F(ReportBuildersTest, ExpensesOfEveryTypeAreListed)
{
    const QString day = QStringLiteral("2026-06-01 10:00:00");
    // The amounts are the VAT and the sum with VAT, so the nets of the three expenses are 100, 200
    // and 100.
    AddExpense(day, 0, 17, 117);
    AddExpense(day, 77, 34, 234);
    AddExpense(day, 1, 10, 110, 1);
    double noVat = 0, vat = 0, withVat = 0, confirmed = 0, property = 0;
    // Leaves out the unpaid expense: VAT is 17 + 34 = 51 and the net is 100 + 200 = 300.
    ASSERT_TRUE(CExpensesReport(writer).BuildExpensesReport(QString(), ExpenseTypeCodes::kAll, kFrom, kTo, kDetailed, 0,
        false, true, &noVat, &vat, &withVat, &confirmed, &property));
    EXPECT_EQ(RowsWith(QStringLiteral("117.00")).size(), 1);
    EXPECT_EQ(RowsWith(QStringLiteral("234.00")).size(), 1);
    EXPECT_DOUBLE_EQ(vat, 51);
    EXPECT_DOUBLE_EQ(confirmed, 51);
    EXPECT_DOUBLE_EQ(noVat, 300);
    EXPECT_DOUBLE_EQ(property, 0);

    // The flag after the 0 is now true and lets the unpaid expense in: 51 + 10 = 61. The variables
    // still hold the first run's sums, so a builder that added to them without resetting would
    // give 112.
    ASSERT_TRUE(CExpensesReport(writer).BuildExpensesReport(QString(), ExpenseTypeCodes::kAll, kFrom, kTo, kDetailed, 0,
        true, true, &noVat, &vat, &withVat, &confirmed, &property));
    EXPECT_DOUBLE_EQ(vat, 61); // with the unpaid one
}

// "פתוחה" and "סגורה" compare the status's open flag as the status tables store it: 1 open, 0 closed.
TEST_F(ReportBuildersTest, OpenAndClosedFollowTheStatusFlag)
{
    // The last argument is the status: code 1 is an open status and code 2 a closed one, for these
    // invoices and for the works below.
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-01 10:00:00"), 100, 17, 0, 1);
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-02 10:00:00"), 200, 34, 0, 2);
    Exec(QStringLiteral(
             "INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_StatusCode, Work_CurrencyCode, "
             "Work_IssueDate, Work_FinalCost, Work_Desc) VALUES (11, ?, 1, 1, '2026-05-01 09:00:00', 10, 'א'), "
             "(12, ?, 2, 1, '2026-05-01 09:00:00', 20, 'ב')"),
        { qlonglong(m_customer), qlonglong(m_customer) });
    // The invoices' net comes back as a number, while the works' total is read from the page, so
    // it is given as formatted text.
    const struct {
        const char* state;
        double invoices;
        const char* works;
    } cases[] = {
        { "פתוחה", 100, "<b>10.00</b>" },
        { "סגורה", 200, "<b>20.00</b>" },
        { "הכל", 300, "<b>30.00</b>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const QString state = QString::fromUtf8(c.state);
        // The detailed and the monthly page have to filter alike, so both must give the same net.
        for (const QString& format : { kDetailed, kMonthly }) {
            double net = 0, vat = 0, withVat = 0;
            ASSERT_TRUE(CInvoicesReport(writer).BuildInvoicesReport(QString(), QStringLiteral("חשבוניות מס"), 0, state,
                kFrom, kTo, QString(), format, true, true, &net, &vat, &withVat, false, false));
            EXPECT_DOUBLE_EQ(net, c.invoices);
        }
        ASSERT_TRUE(CWorksReport(writer).BuildWorksReport(QString(), 0, kFrom, kTo, kDetailed, QString(), state));
        EXPECT_EQ(LastTotalsRow()[1], QString::fromUtf8(c.works));
    }
}

// A work stored without a currency (code 0) is in shekels: it stands in the works report with the others.
TEST_F(ReportBuildersTest, AWorkWithoutACurrencyStandsWithTheShekelWorks)
{
    // 500 is stored under currency code 1 and 100 under 0. Grouped apart, they would give two
    // totals and no 600.
    Exec(QStringLiteral(
             "INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_StatusCode, Work_CurrencyCode, "
             "Work_IssueDate, Work_FinalCost, Work_Desc) VALUES (11, ?, 1, 1, '2026-05-01 09:00:00', 500, 'א'), "
             "(12, ?, 1, 0, '2026-05-02 09:00:00', 100, 'עבודה בלי מטבע')"),
        { qlonglong(m_customer), qlonglong(m_customer) });
    for (const QString& format : { kDetailed, kMonthly }) {
        SCOPED_TRACE(format.toStdString());
        ASSERT_TRUE(CWorksReport(writer).BuildWorksReport(QString(), 0, kFrom, kTo, format, QString(), QString()));
        // Looks through the whole row, so the check does not depend on the column in which a
        // format puts its total.
        EXPECT_TRUE(LastTotalsRow().contains(QStringLiteral("<b>600.00</b>")))
            << LastTotalsRow().join(u'|').toStdString();
    }
    // The loop ended on the monthly page; finding the work by its description takes the detailed
    // one again.
    ASSERT_TRUE(CWorksReport(writer).BuildWorksReport(QString(), 0, kFrom, kTo, kDetailed, QString(), QString()));
    EXPECT_EQ(RowsWith(QStringLiteral("עבודה בלי מטבע")).value(0).value(0), QStringLiteral("ש&quot;ח"));
}

// The document types, in code order, with the receipts' type following "SecondDoc".
TEST_F(ReportBuildersTest, DocumentTypesShowEveryCode)
{
    // The first two invoices fall in the range and give 100 + 50 = 150. The third is dated at the
    // first moment after 31 December and must stay out.
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-01 10:00:00"), 100, 17);
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-12-31 18:00:00"), 50, 0);
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2027-01-01 00:00:00"), 70, 0);
    for (int secondDoc : { 1, 0 }) {
        SCOPED_TRACE(secondDoc);
        // The setting decides the code and the name of the receipts' type: 1 gives 400, 0 gives
        // 320.
        SetDocumentKind(QStringLiteral("SecondDoc"), secondDoc);
        ASSERT_TRUE(CDocTypesReport(writer).BuildDocTypesReport(kFrom, kTo));
        QStringList codes;
        // On the second pass this must hold that pass's page alone, or the codes would appear
        // twice.
        QList<QStringList> rows = Rows();
        rows.removeFirst(); // the letterhead
        rows.removeFirst(); // the header
        rows.removeLast(); // the totals
        for (const QStringList& row : rows)
            codes << row.value(3);
        const QString receipts = secondDoc ? QStringLiteral("400") : QStringLiteral("320");
        QStringList expected = { "100", "200", "210", "300", "305", "310", "330", "340", "405", "410", "420", "500",
            "600", "610", "700", "710", "800", "810", "820", "840", "900" };
        // Keeps the code order: at index 8, 400 lands between 340 and 405; at index 6, 320 lands
        // between 310 and 330.
        expected.insert(secondDoc ? 8 : 6, receipts);
        EXPECT_EQ(codes, expected);
        // The hyphen matters: with secondDoc 0 the receipts' type is called "חשבונית מס / קבלה",
        // with a space, and is not matched.
        const QStringList taxRow = RowsWith(QStringLiteral("חשבונית-מס")).value(0);
        EXPECT_EQ(taxRow.value(0), QStringLiteral("150.00")); // the whole last day counts
        EXPECT_EQ(taxRow.value(1), QStringLiteral("2"));
        EXPECT_EQ(RowsWith(receipts).value(0).value(2),
            secondDoc ? QStringLiteral("קבלה") : QStringLiteral("חשבונית מס / קבלה"));
    }
}

// Customers are listed whatever their status, but a contact needs an existing customer: the one
// stored under customer 99 is left out.
TEST_F(ReportBuildersTest, ListsShowEveryCustomerAndContact)
{
    AddCustomer(QStringLiteral("בני לוי"), 1);
    AddCustomer(QStringLiteral("גל כהן"), 2);
    Exec(QStringLiteral("INSERT INTO TblContact (Contact_Name, Contact_Email, Contact_CustomerCode) VALUES "
                        "('דנה', 'dana@example.org', ?), ('יתום', 'x@example.org', 99)"),
        { qlonglong(m_customer) });
    ASSERT_TRUE(CListReports(writer).BuildCustomersReport());
    QStringList statuses;
    // Skips the letterhead and the header. Status and name are joined, so one comparison covers
    // both as well as the order of the rows.
    for (const QStringList& row : Rows().mid(2))
        statuses << row.value(4) + u'/' + row.value(5);
    EXPECT_EQ(statuses,
        QStringList({ QStringLiteral("פעיל/אורן תרגומים"), QStringLiteral("לא פעיל/בני לוי"),
            QStringLiteral("פוטנציאלי/גל כהן") }));
    // Totals are written in bold in the reports above, so a page without bold has no totals row.
    EXPECT_FALSE(Page().contains(QStringLiteral("<b>")));

    ASSERT_TRUE(CListReports(writer).BuildContactsReport());
    EXPECT_EQ(RowsWith(QStringLiteral("dana@example.org")).size(), 1);
    EXPECT_TRUE(RowsWith(QStringLiteral("x@example.org")).isEmpty());
}

// An invoice without an issue date belongs to no month, yet it must keep a row in the monthly
// report and its share of the sum.
TEST_F(ReportBuildersTest, MonthsOfRowsWithoutDateAreNotLost)
{
    AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-01 10:00:00"), 100, 17);
    const long undated
        = AddDocument(QStringLiteral("TblInvoice"), m_customer, QStringLiteral("2026-05-01 10:00:00"), 40, 0);
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_IssueDate = NULL WHERE Invoice_Code = ?"),
        { qlonglong(undated) });
    double net = 0, vat = 0, withVat = 0;
    // Null bounds set no date limits. In SQL a comparison with NULL is not true, so a date range
    // could drop the undated invoice.
    ASSERT_TRUE(CInvoicesReport(writer).BuildInvoicesReport(QString(), QStringLiteral("חשבוניות מס"), 0, QString(),
        QDateTime(), QDateTime(), QString(), kMonthly, true, true, &net, &vat, &withVat, false, false));
    EXPECT_EQ(RowsWith(QStringLiteral("5/2026")).size(), 1);
    // The cell holds month, slash and year; without a date both sides are empty and the slash is
    // left.
    EXPECT_EQ(RowsWith(QStringLiteral("40.00")).value(0).value(4), QStringLiteral("/"));
    EXPECT_DOUBLE_EQ(net, 140);
}
