#include "tests/vatexport/VatExportFixture.h"

#include "resources/vatexport/resource.h"
#include "vatexport/VatExportDlg.h"

#include <QFile>

namespace {

const QString kTaxInvoices = QStringLiteral("TblInvoice");

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(VATEXPORT_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

// Two sales documents (one without a deal type, one an export without VAT), a credit document, two paid
// expenses (one of them a fixed asset, one with an invoice number holding letters), and rows that stay
// out: a document of another month, an unpaid expense and an expense of another month.
TEST_F(VatExportTest, MonthFileMatchesTheExpectedBytes)
{
    Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
    const qint64 dealer = AddCustomer(QStringLiteral("513456789"));
    const qint64 exporter = AddCustomer(QStringLiteral("87654321"));
    AddDocument(kTaxInvoices, dealer, QStringLiteral("2026-11-05 10:00:00"), 1000, 180);
    AddDocument(kTaxInvoices, exporter, QStringLiteral("2026-11-12 09:15:00"), 250.5, 0, 4);
    AddDocument(kTaxInvoices, dealer, QStringLiteral("2026-11-20 12:00:00"), -100.4, -18.07);
    AddDocument(kTaxInvoices, dealer, QStringLiteral("2026-10-30 23:59:59"), 500, 90);

    const qint64 phone = AddExpenseType(50, 0);
    const qint64 computers = AddExpenseType(100, -1);
    const qint64 phoneCompany = AddVendor(QStringLiteral("514444444"));
    const qint64 shop = AddVendor(QStringLiteral("30000001"));
    AddExpense(QStringLiteral("2026-11-10 08:00:00"), phone, phoneCompany, 1180, 180, QStringLiteral("4567"));
    AddExpense(QStringLiteral("2026-11-25 14:00:00"), computers, shop, 5900, 900, QStringLiteral("INV-889"), 0, 8);
    AddExpense(QStringLiteral("2026-11-26 14:00:00"), computers, shop, 1180, 180, QStringLiteral("77"), 1);
    AddExpense(QStringLiteral("2026-12-01 00:00:00"), phone, phoneCompany, 118, 18, QStringLiteral("78"));

    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ מוכן"));
    EXPECT_EQ(ResultBytes(), golden("month-two-sales-one-credit-two-expenses.pcn874.txt"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.tmp"))));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// A table without documents offers no month: the run is for month 0 of year 0, which nothing matches.
TEST_F(VatExportTest, EmptyMonthGivesOpeningAndClosingOnly)
{
    AddExpense(QStringLiteral("2026-11-03 00:00:00"), 1, 0, 118, 18, QString());
    EXPECT_EQ(Run(2, QString()), QStringLiteral("הקובץ מוכן"));
    const QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
        QStringLiteral("O012345678000000120261216+00000000000+000000000+00000000000+000000000000000000+00000000000"
                       "+000000000+000000000000000000+00000000000"));
    EXPECT_EQ(lines[1], QStringLiteral("X012345678"));
}

// Totals add the rounded line values, so they equal the sums of the lines.
TEST_F(VatExportTest, TotalsAreSumsOfRoundedLines)
{
    const qint64 customer = AddCustomer(QStringLiteral("513456789"));
    AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-01 08:00:00"), 10.6, 10.6);
    AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-30 23:59:59"), 10.6, 10.6);
    Run(0, QStringLiteral("11/2026"));
    const QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].mid(25, 22), QStringLiteral("+00000000022+000000022"));
    EXPECT_EQ(lines[1].mid(31, 29), QStringLiteral("000000011+0000000011000000000"));
}

// A cancelled document was issued: it stays in its month. Its reversal is a credit line in the month of
// the cancellation, under the cancelled document's number, and lowers that month's totals.
TEST_F(VatExportTest, CancelledDocumentIsCreditedInTheMonthOfItsReversal)
{
    const qint64 customer = AddCustomer(QStringLiteral("513456789"));
    const qint64 code
        = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, QStringLiteral("2026-10-20 10:00:00"), 200, 36, 0);
    AddReversal(QStringLiteral("TblInvoiceDeal"), code, QStringLiteral("2026-11-02 09:00:00"));

    Run(1, QStringLiteral("10/2026"));
    QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("S513456789202610200000000000001000000036+0000000200000000000"));

    Run(1, QStringLiteral("11/2026"));
    lines = ResultLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("S513456789202611020000000000001000000036-0000000200000000000"));
    EXPECT_EQ(lines[0].mid(25, 22), QStringLiteral("-00000000200-000000036"));
}

TEST_F(VatExportTest, EntryTypeFallsBackToTheDefaultTypeOrZero)
{
    const qint64 customer = AddCustomer(QStringLiteral("513456789"));
    AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-05 10:00:00"), 100, 18, 99);
    AddExpense(QStringLiteral("2026-11-06 10:00:00"), 1, 0, 118, 18, QString());
    Run(0, QStringLiteral("11/2026"));
    QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].left(1), QStringLiteral("S"));
    // No vendor: nine zeros; no invoice number: a zero reference.
    EXPECT_EQ(lines[2], QStringLiteral("T000000000202611060000000000000000000018+0000000100000000000"));

    Exec(QStringLiteral("UPDATE TblDealType SET DealType_IsDefault = 0"));
    Run(0, QStringLiteral("11/2026"));
    lines = ResultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].left(1), QStringLiteral("0"));
    EXPECT_EQ(lines[2].left(1), QStringLiteral("0"));
}

// A database that fails during the run leaves no file, and an earlier result as it was.
TEST_F(VatExportTest, FailedRunWritesNoFileAndSaysSo)
{
    AddDocument(kTaxInvoices, AddCustomer(QStringLiteral("1")), QStringLiteral("2026-11-05 10:00:00"), 100, 18);
    struct Case {
        const char* breakIt;
        const char* repair;
    } cases[] = {
        { "ALTER TABLE TblExpenseType RENAME TO TblExpenseTypeAway",
            "ALTER TABLE TblExpenseTypeAway RENAME TO TblExpenseType" },
        { "ALTER TABLE TblSetup RENAME TO TblSetupAway", "ALTER TABLE TblSetupAway RENAME TO TblSetup" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breakIt);
        QFile::remove(Path(QStringLiteral("pcn874.txt")));
        Exec(QString::fromUtf8(c.breakIt));
        AnswerMessage(QStringLiteral("שגיאה בפתיחת רשומה בבסיס הנתונים"));
        EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הייצוא נכשל, הקובץ לא נכתב"));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.txt"))));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.tmp"))));
        Exec(QString::fromUtf8(c.repair));
    }
}

TEST_F(VatExportTest, UnreachableDatabaseKeepsTheEarlierResult)
{
    AddDocument(kTaxInvoices, AddCustomer(QStringLiteral("1")), QStringLiteral("2026-11-05 10:00:00"), 100, 18);
    Run(0, QStringLiteral("11/2026"));
    const QByteArray earlier = ResultBytes();
    ASSERT_FALSE(earlier.isEmpty());

    QString status;
    driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
        QFile::rename(DatabasePath(), DatabasePath() + QStringLiteral(".away"));
        AnswerMessage(QStringLiteral("קובץ בסיס הנתונים לא נמצא"));
        d.Click(IDOK);
        status = d.Text(IDC_VAT_STATUS);
        return d.Click(IDCANCEL);
    });
    CVatExportDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(status, QStringLiteral("הייצוא נכשל, הקובץ לא נכתב"));
    EXPECT_EQ(ResultBytes(), earlier);
    EXPECT_EQ(Messages().size(), 1);
}

TEST_F(VatExportTest, FieldsOfTheFile)
{
    struct NumericCase {
        double value;
        bool isSigned;
        int width;
        const char* field;
    } numeric[] = {
        { 0, true, 11, "+0000000000" }, // zero takes "+"
        { -0.4, true, 11, "+0000000000" }, // rounds to zero
        { -0.5, true, 11, "-0000000001" }, // half away from zero
        { 1234.5, true, 11, "+0000001235" }, { -18.07, false, 9, "000000018" }, // VAT without sign
        { 1005, false, 9, "000001005" }, { 987, false, 2, "98" }, // keeps the leftmost digits
    };
    for (const NumericCase& c : numeric)
        EXPECT_EQ(CVatExportDlg::FormatNumeric(c.value, 0, c.isSigned, c.width), QLatin1String(c.field)) << c.value;

    struct TextCase {
        const char* text;
        const char* vatNumber;
        const char* reference;
    } texts[] = {
        { "12345678", "012345678", "012345678" },
        { "513456789", "513456789", "513456789" },
        { "5134567890", "513456789", "134567890" },
        { "", "000000000", "000000000" },
        { "51-345678-9", "513456789", "513456789" },
        { "INV-889", "000000889", "000000889" },
    };
    for (const TextCase& c : texts) {
        EXPECT_EQ(CVatExportDlg::FormatVatNumber(QString::fromUtf8(c.text)), QLatin1String(c.vatNumber)) << c.text;
        EXPECT_EQ(CVatExportDlg::FormatReference(QString::fromUtf8(c.text)), QLatin1String(c.reference)) << c.text;
    }
    EXPECT_EQ(CVatExportDlg::FormatAlpha(QString(), 0, 9), QStringLiteral("000000000"));
    EXPECT_EQ(CVatExportDlg::FormatAlpha(QStringLiteral("S"), 0, 1), QStringLiteral("S"));
}
