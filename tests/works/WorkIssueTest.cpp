/*
 * Marks works in the works list, issues billing documents from them and reads the stored result
 * back with SQL. The shared setup fixes VAT at 17, so the expected amounts can be written out as
 * text. Part of the tests call Issue with a document kind and row numbers; the others queue
 * message answers and a script for the list dialog, and must do so before DoModal. The newest work
 * stands at the top, so row 0 is the work added last.
 */
#include "tests/works/WorksFixture.h"

#include "resources/main/resource.h"
#include "works/DocumentIssuer.h"
#include "works/WorkListDlg.h"

// Issuing billing documents from the marked works of the works list.
class WorkIssueTest : public WorksTest {
protected:
    void SetUp() override
    {
        // An UPDATE changes nothing when its row is missing, so the base setup has to run before
        // the VAT is set.
        WorksTest::SetUp();
        Exec("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'");
    }
    // The seven amounts and the rate of a document, as stored.
    QString Amounts(const QString& table, long code)
    {
        // Two fixed decimals let the amounts be compared as text, free of floating-point noise.
        // The order is net, VAT rate, VAT and total, then net, VAT and total in the second
        // currency.
        return Scalar(QStringLiteral("SELECT printf('%.2f/%.2f/%.2f/%.2f/%.2f/%.2f/%.2f', Invoice_FinalCost_Curr1, "
                                     "Invoice_VatValue, Invoice_Vat, Invoice_WithVat, Invoice_FinalCost_Curr2, "
                                     "Invoice_Vat_Curr2, Invoice_WithVat_Curr2) FROM %1 WHERE Invoice_Code = %2")
                          .arg(table)
                          .arg(code))
            .toString();
    }
};

// Work 1 costs 117 with VAT inside, which is 117 / 1.17 = 100 net, and work 2 costs 100 before
// VAT. That makes 200 net, 34 VAT and 234 in total; adding up the raw prices would give 217.
TEST_F(WorkIssueTest, TaxInvoiceFromTwoWorksWithAndWithoutVatInThePrice)
{
    const long customer = AddCustomer(QStringLiteral("לקוח בארץ"));
    AddWork(customer, 1, 2, 117, QString(), true);
    AddWork(customer, 2, 2, 100, QString(), false);
    Issue(1, { 0, 1 });
    ASSERT_EQ(Scalar("SELECT count(*) FROM TblInvoice").toInt(), 1);
    const long doc = LastCode("TblInvoice", "Invoice_Code");
    EXPECT_EQ(Amounts("TblInvoice", doc), QStringLiteral("200.00/17.00/34.00/234.00/0.00/0.00/0.00"));
    EXPECT_EQ(
        Scalar("SELECT Invoice_Desc || '/' || Invoice_StatusCode || '/' || Invoice_Curr1_Code || '/' || "
               "Invoice_Curr2_Code || '/' || Invoice_IssueDate || '/' || Invoice_DueDate || '/' || Invoice_Printed "
               "FROM TblInvoice")
            .toString(),
        QStringLiteral("עבודות תרגום ועריכה/1/1/1/2026-12-16 00:00:00/2026-12-16 00:00:00/0"));
    // Row 0 is the newer work, code 2, so its link is written first: links follow the order of the
    // rows, not of the codes.
    EXPECT_EQ(Scalar("SELECT group_concat(InvoiceWork_WorkCode || ':' || InvoiceWork_InvoiceCode) FROM TblInvoiceWork")
                  .toString(),
        QStringLiteral("2:1,1:1"));
    EXPECT_EQ(Scalar("SELECT Customer_DueInvoices FROM TblCustomer").toInt(), 1);
    EXPECT_EQ(IniInt(QStringLiteral("WorkInvoice")), 1);
}

// Each case issues one work of 100 before VAT. The rate 3.8765 is rounded to 3.88 before it is
// used: 100 * 3.88 = 388.00, VAT 65.96, total 453.96, where the full rate would give 387.65. A
// customer abroad has a VAT rate of 0, so 100 at 3.5 stays 350.00.
TEST_F(WorkIssueTest, AmountsByCustomerAndCurrency)
{
    struct Case {
        const char* name;
        double rate; // 1: the home currency
        bool abroad;
        const char* amounts;
        double storedRate;
    };
    // A document in another currency, whatever its rate, keeps its own amounts and each of them at the
    // rate it stores (two decimals) in shekels; one in shekels has nothing in the second currency.
    const Case cases[] = {
        { "בארץ בשקלים", 1, false, "100.00/17.00/17.00/117.00/0.00/0.00/0.00", 1 },
        { "בארץ במטבע", 3.8765, false, "388.00/17.00/65.96/453.96/100.00/17.00/117.00", 3.88 },
        { "בארץ בשער 4", 4, false, "400.00/17.00/68.00/468.00/100.00/17.00/117.00", 4 },
        { "בארץ בשער חצי", 0.5, false, "50.00/17.00/8.50/58.50/100.00/17.00/117.00", 0.5 },
        { "בחו\"ל", 3.5, true, "350.00/0.00/0.00/350.00/100.00/0.00/100.00", 3.5 },
        { "בחו\"ל בשקלים", 1, true, "100.00/0.00/0.00/100.00/0.00/0.00/0.00", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the works of the case before gone, the new work is the one row and Issue can name
        // it as row 0. The documents stay, so the checks go by the newest document code.
        Exec("DELETE FROM TblWork");
        const long customer = AddCustomer(QString::fromUtf8(c.name));
        const long currency = c.rate == 1 ? 1 : AddCurrency(QStringLiteral("מטבע"), c.rate);
        // A true flag is stored as -1 in these tables, not as 1.
        Exec("UPDATE TblCustomer SET Customer_CurrencyCode = ?, Customer_IsAbroad = ? WHERE Customer_Code = ?",
            { qint64(currency), c.abroad ? -1 : 0, qint64(customer) });
        const long work = AddWork(customer, 1, 2, 100);
        Exec("UPDATE TblWork SET Work_CurrencyCode = ? WHERE Work_Code = ?", { qint64(currency), qint64(work) });
        Issue(1, { 0 });
        const long doc = LastCode("TblInvoice", "Invoice_Code");
        EXPECT_EQ(Amounts("TblInvoice", doc), QString::fromLatin1(c.amounts));
        EXPECT_DOUBLE_EQ(
            Scalar("SELECT Invoice_CurrencyValue FROM TblInvoice WHERE Invoice_Code = ?", { qint64(doc) }).toDouble(),
            c.storedRate);
        EXPECT_EQ(Scalar("SELECT Invoice_Desc FROM TblInvoice WHERE Invoice_Code = ?", { qint64(doc) }).toString(),
            QStringLiteral("תרגום"));
    }
}

// A currency without a rate cannot carry a document: the message names it and nothing is issued.
TEST_F(WorkIssueTest, ACurrencyWithoutARateIssuesNothing)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    // A rate of 0 counts as no rate; used as a number it would give a document of 0 shekels.
    const long yen = AddCurrency(QStringLiteral("ין"), 0);
    Exec("UPDATE TblCustomer SET Customer_CurrencyCode = ?", { qint64(yen) });
    const long work = AddWork(customer, 1, 1, 100);
    Exec("UPDATE TblWork SET Work_CurrencyCode = ?", { qint64(yen) });
    const QString message = QStringLiteral("לא הוגדר שער המרה למטבע ין. יש להזין את שער ההמרה שלו ולנסות שוב.");
    AnswerMessageWithDatabaseFree(message);
    Issue(1, { 0 });
    // The filter drops the other messages of the run, and comparing with a one-item list checks
    // both the full text and that it appeared once.
    EXPECT_EQ(Messages().filter(QStringLiteral("שער")), QStringList { message });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoice").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceWork").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT Work_StatusCode FROM TblWork WHERE Work_Code = ?", { qint64(work) }).toInt(), 1);
}

// A document is in the currency its works were made in, at that currency's rate, whatever currency its
// customer is billed in by the time it is issued; a work without a currency (0) is in shekels.
TEST_F(WorkIssueTest, TheDocumentIsInTheCurrencyOfItsWorksNotTheCustomersOfToday)
{
    const long dollar = AddCurrency(QStringLiteral("דולר"), 4);
    struct Case {
        const char* name;
        long work; // the work's currency
        long customerNow; // the customer's currency when the work is issued
        const char* amounts;
        long documentCurrency;
        double rate;
    };
    const Case cases[] = {
        { "a dollar work of a customer now in shekels", dollar, 1, "400.00/17.00/68.00/468.00/100.00/17.00/117.00",
            dollar, 4 },
        { "a shekel work of a customer now in dollars", 1, dollar, "100.00/17.00/17.00/117.00/0.00/0.00/0.00", 1, 1 },
        { "a work without a currency", 0, dollar, "100.00/17.00/17.00/117.00/0.00/0.00/0.00", 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM TblWork");
        const long customer = AddCustomer(QStringLiteral("Smith Ltd"));
        const long work = AddWork(customer, 1, 2, 100);
        Exec("UPDATE TblWork SET Work_CurrencyCode = ? WHERE Work_Code = ?", { qint64(c.work), qint64(work) });
        // The customer's currency is set apart from the work's, as when a customer moves to
        // another currency between the work and its billing.
        Exec("UPDATE TblCustomer SET Customer_CurrencyCode = ? WHERE Customer_Code = ?",
            { qint64(c.customerNow), qint64(customer) });
        Issue(1, { 0 });
        const long doc = LastCode("TblInvoice", "Invoice_Code");
        EXPECT_EQ(Amounts("TblInvoice", doc), QString::fromLatin1(c.amounts));
        // For the work with currency 0 the document stores code 1, so it names a real currency
        // although its work does not.
        EXPECT_EQ(
            Scalar("SELECT Invoice_Curr2_Code FROM TblInvoice WHERE Invoice_Code = ?", { qint64(doc) }).toLongLong(),
            c.documentCurrency);
        EXPECT_DOUBLE_EQ(
            Scalar("SELECT Invoice_CurrencyValue FROM TblInvoice WHERE Invoice_Code = ?", { qint64(doc) }).toDouble(),
            c.rate);
    }
}

// Works of two currencies make no one document: the user is told which, and nothing of the issue is
// written (no document, no link, the works' status and the customer's count as they were).
TEST_F(WorkIssueTest, WorksOfTwoCurrenciesMarkedTogetherAreRefusedAndNothingIsWritten)
{
    const long dollar = AddCurrency(QStringLiteral("דולר"), 4);
    const long customer = AddCustomer(QStringLiteral("Smith Ltd"));
    const long inDollars = AddWork(customer, 1, 1, 100);
    Exec("UPDATE TblWork SET Work_CurrencyCode = ? WHERE Work_Code = ?", { qint64(dollar), qint64(inDollars) });
    // This work keeps the currency AddWork gives it, which is shekels by the message below. Being
    // newer it is row 0, and the message names shekels first.
    AddWork(customer, 2, 1, 100);
    const QString message = QStringLiteral("העבודות המסומנות של לקוח זה הן במטבעות שונים (ש\"ח, דולר)");
    AnswerMessageWithDatabaseFree(message);
    Issue(1, { 0, 1 });
    EXPECT_EQ(Messages().filter(message).size(), 1);
    for (const char* table : { "TblInvoice", "TblInvoiceWork" })
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0) << table;
    EXPECT_EQ(Scalar("SELECT group_concat(Work_StatusCode) FROM TblWork").toString(), QStringLiteral("1,1"));
    EXPECT_EQ(Scalar("SELECT Customer_DueInvoices FROM TblCustomer").toInt(), 0);
}

// Rows are grouped by customer code. The top row belongs to a, so a gets document 1 with 30 + 10 =
// 40 and b gets document 2 with 20; grouping by name would give a single document of 60.
TEST_F(WorkIssueTest, OneDocumentPerCustomerCodeInTheOrderCustomersFirstAppear)
{
    // Two customers of one name are two customers.
    const long a = AddCustomer(QStringLiteral("כהן"));
    const long b = AddCustomer(QStringLiteral("כהן"));
    const long a1 = AddWork(a, 1, 2, 10);
    const long b1 = AddWork(b, 2, 2, 20);
    const long a2 = AddWork(a, 3, 2, 30);
    Issue(0, { 0, 1, 2 }); // rows top to bottom: a2, b1, a1
    EXPECT_EQ(Scalar("SELECT group_concat(Invoice_CustomerCode || ':' || Invoice_FinalCost_Curr1) FROM (SELECT * FROM "
                     "TblInvoiceDeal ORDER BY Invoice_Code)")
                  .toString(),
        QStringLiteral("%1:40.0,%2:20.0").arg(a).arg(b));
    // Within a document the links keep the row order too: a2 comes before a1, although the row of
    // b1 stands between them.
    EXPECT_EQ(
        Scalar("SELECT group_concat(InvoiceWork_WorkCode) FROM TblInvoiceDealWork WHERE InvoiceWork_InvoiceCode = 1")
            .toString(),
        QStringLiteral("%1,%2").arg(a2).arg(a1));
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWork WHERE Work_StatusCode = 2").toInt(), 3);
    (void)b1;
}

// The question is asked before the marked works are checked, so each of the two clicks brings one,
// and the refusal comes after the second. That is why three answers are queued.
TEST_F(WorkIssueTest, TheListsRowsShowTheMarkAndTheWorksCannotBeIssuedTwiceAsTheSameKind)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    AddWork(customer, 1, 1, 50);
    // The document kind comes from this stored setting: 1 gives a tax invoice, as the wording of
    // the question shows, and 2 a receipt.
    SetIni(QStringLiteral("WorkInvoice"), 1);
    AnswerMessage(QStringLiteral("האם ליצור חשבונית מס מהעבודות המסומנות?"));
    AnswerMessage(QStringLiteral("האם ליצור חשבונית מס מהעבודות המסומנות?"));
    AnswerMessage(QStringLiteral("אין לבחור עבודות שכבר הופקו להן חשבוניות מסוג זה"));
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_WORKS_ISSUE);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).value(0).value(3), QStringLiteral(" מס"));
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).value(0).value(4), QStringLiteral("הסתיימה"));
        d.Click(IDC_WORKS_ISSUE);
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.DoModal();
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoice").toInt(), 1);
}

TEST_F(WorkIssueTest, NothingMarkedOrACancelledWorkIssuesNothing)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    AddWork(customer, 1, 3, 50); // cancelled
    SetIni(QStringLiteral("WorkInvoice"), 2);
    AnswerMessage(QStringLiteral("האם ליצור קבלה מהעבודות המסומנות?"));
    AnswerMessage(QStringLiteral("אין לבחור עבודות מבוטלות"));
    driver.Answer<CWorkListDlg>([](CWorkListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_WORKS_ISSUE);
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.DoModal();
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceRec").toInt(), 0);

    // From the dashboard's issue-all mode, an empty list of marked works issues nothing at all.
    AddWork(customer, 2, 2, 50);
    // The new work is closed and on no document, so it could be billed, but no script is queued
    // here that would mark its row.
    CWorkListDlg issueAll;
    issueAll.m_bIssueAll = true;
    issueAll.m_bWithoutDoc = 1;
    issueAll.m_strState = QStringLiteral("סגורה");
    issueAll.DoModal();
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceRec").toInt(), 0);
}

// Each customer's group is issued on its own, so a failure in one leaves the other's document
// standing. The failing work is the newer one and comes first, which shows that the run goes on
// after a failure.
TEST_F(WorkIssueTest, AFailedGroupChangesNothingAndTheOthersAreIssued)
{
    const long kept = AddCustomer(QStringLiteral("א"));
    const long gone = AddCustomer(QStringLiteral("ב"));
    const long keptWork = AddWork(kept, 1, 1, 10);
    const long goneWork = AddWork(gone, 2, 1, 20);
    SetIni(QStringLiteral("WorkInvoice"), 1);
    AnswerMessage(QStringLiteral("מהעבודות המסומנות?"));
    AnswerMessage(QStringLiteral("חלה שגיאה"));
    driver.Answer<CWorkListDlg>([this, gone](CWorkListDlg& d) {
        // The customer goes after the list was filled and before the issue, so its work can still
        // be marked but its document cannot be made.
        Exec("DELETE FROM TblCustomer WHERE Customer_Code = ?", { qint64(gone) }); // another program removed it
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.SelectRow(IDC_LIST_ROWS, 1, true);
        d.Click(IDC_WORKS_ISSUE);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { QString(), QStringLiteral(" מס") }));
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.DoModal();
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoice").toInt(), 1);
    // Two linked works would give a text such as 2,1, which does not convert to a number, so this
    // also shows that there is a single link.
    EXPECT_EQ(Scalar("SELECT group_concat(InvoiceWork_WorkCode) FROM TblInvoiceWork").toLongLong(), keptWork);
    EXPECT_EQ(Scalar("SELECT Work_StatusCode FROM TblWork WHERE Work_Code = ?", { qint64(goneWork) }).toInt(), 1);
}

// The works' invoiced status cannot be read: its message shows once and nothing is issued, rather than
// documents whose works stay in progress.
TEST_F(WorkIssueTest, AFailedReadOfTheInvoicedStatusIssuesNothing)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    AddWork(customer, 1, 1, 50);
    AddWork(customer, 2, 1, 60);
    SetIni(QStringLiteral("WorkInvoice"), 1);
    AnswerMessage(QStringLiteral("מהעבודות המסומנות?"));
    AnswerMessage(QString()); // the database's message, whatever it says
    driver.Answer<CWorkListDlg>([this](CWorkListDlg& d) {
        // Renaming the table from inside the script makes the read at issue time fail, not the
        // opening of the list. It gets its name back before the list is closed.
        Exec("ALTER TABLE TblWorkStatus RENAME TO TblWorkStatusAway");
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.SelectRow(IDC_LIST_ROWS, 1, true);
        d.Click(IDC_WORKS_ISSUE);
        Exec("ALTER TABLE TblWorkStatusAway RENAME TO TblWorkStatus");
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.DoModal();
    EXPECT_EQ(Messages().size(), 2) << "the question and one failure";
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoice").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWork WHERE Work_StatusCode = 1").toInt(), 2);
}

// A mark goes to its fixed place in the cell whatever order the documents were made in, and one
// already there is not added twice. The tax and receipt marks bring a leading space even into an
// empty cell, and the deal mark does not. So an empty cell with "מס" becomes " מס", and adding
// "עס" to that gives "עס מס".
TEST(DocumentMarksTest, MergingAKindKeepsTheOrderDealTaxReceipt)
{
    const struct {
        const char* cell;
        const char* mark;
        const char* merged;
    } cases[] = {
        { "", "מס", " מס" },
        { "עס", "קב", "עס קב" },
        { " מס", "עס", "עס מס" },
        { " מס", "מס", " מס" },
        { "עס מס", "קב", "עס מס קב" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDocumentIssuer::MergeDocumentMark(QString::fromUtf8(c.cell), QString::fromUtf8(c.mark)),
            QString::fromUtf8(c.merged))
            << c.cell << " + " << c.mark;
}
