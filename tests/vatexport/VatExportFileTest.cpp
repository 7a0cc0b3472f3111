#include "tests/vatexport/VatExportFixture.h"

#include "resources/vatexport/resource.h"
#include "tests/support/FixedWidthFile.h"
#include "tests/support/ListRows.h"
#include "vatexport/VatExportDlg.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

const QString kTaxInvoices = QStringLiteral("TblInvoice");
const QString kDealer = QStringLiteral("513456780"); // its check digit holds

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
    const qint64 dealer = AddCustomer(kDealer);
    const qint64 exporter = AddCustomer(QStringLiteral("87654323"));
    AddDocument(kTaxInvoices, dealer, QStringLiteral("2026-11-05 10:00:00"), 1000, 180);
    AddDocument(kTaxInvoices, exporter, QStringLiteral("2026-11-12 09:15:00"), 250.5, 0, 4);
    AddDocument(kTaxInvoices, dealer, QStringLiteral("2026-11-20 12:00:00"), -100.4, -18.07);
    AddDocument(kTaxInvoices, dealer, QStringLiteral("2026-10-30 23:59:59"), 500, 90);

    const qint64 phone = AddExpenseType(50, 0);
    const qint64 computers = AddExpenseType(100, -1);
    const qint64 phoneCompany = AddVendor(QStringLiteral("514444447"));
    const qint64 shop = AddVendor(QStringLiteral("30000004"));
    AddExpense(QStringLiteral("2026-11-10 08:00:00"), phone, phoneCompany, 1180, 180, QStringLiteral("4567"));
    AddExpense(QStringLiteral("2026-11-25 14:00:00"), computers, shop, 5900, 900, QStringLiteral("INV-889"), 0, 8);
    AddExpense(QStringLiteral("2026-11-26 14:00:00"), computers, shop, 1180, 180, QStringLiteral("77"), 1);
    AddExpense(QStringLiteral("2026-12-01 00:00:00"), phone, phoneCompany, 118, 18, QStringLiteral("78"));

    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ מוכן"));
    EXPECT_EQ(ResultBytes(), golden("month-two-sales-one-credit-two-expenses.pcn874.txt"));
    EXPECT_EQ(QDir(Path(QString())).entryList({ QStringLiteral("pcn874*") }, QDir::Files),
        QStringList { "pcn874.txt" }); // no temporary file left beside it
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// A kind without documents offers no month, and there is nothing to run: "בצע" is disabled until a kind
// with documents is chosen, and no file of period 000000 is written.
TEST_F(VatExportTest, AKindWithoutDocumentsHasNothingToRun)
{
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-11-05 10:00:00"), 100, 18);
    AddExpense(QStringLiteral("2026-11-03 00:00:00"), 1, 0, 118, 18, QStringLiteral("12"));
    QString status;
    driver.Answer<CVatExportDlg>([&](CVatExportDlg& d) {
        d.SelectComboItem(IDC_VAT_KIND, 2);
        EXPECT_EQ(d.Text(IDC_VAT_MONTH), QString());
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Click(IDOK);
        status = d.Text(IDC_VAT_STATUS);
        d.SelectComboItem(IDC_VAT_KIND, 0);
        EXPECT_TRUE(d.IsEnabled(IDOK));
        return d.Click(IDCANCEL);
    });
    CVatExportDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(status, QString());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.txt"))));
}

// Without the business's number the file would name dealer 000000000: the run is refused as the
// open-format program refuses it, and nothing is written.
TEST_F(VatExportTest, ARunWithoutTheBusinessNumberIsRefused)
{
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-11-05 10:00:00"), 100, 18);
    const struct {
        const char* number;
        const char* message;
    } cases[] = {
        { "", "לא נמצא מספר עסק" },
        { " ", "לא נמצא מספר עסק" },
        { "1234567", "מספר העסק קצר מדי" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Exec(QStringLiteral("UPDATE TblSetup SET Setup_BusinessNumber = ?"), { QString::fromLatin1(c.number) });
        AnswerMessage(QString::fromUtf8(c.message));
        EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ לא נכתב"));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.txt"))));
    }
    Exec(QStringLiteral("DELETE FROM TblSetup"));
    AnswerMessage(QStringLiteral("לא נמצא מספר עסק"));
    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ לא נכתב"));
    EXPECT_EQ(Messages().size(), 4);
}

// The number goes into the records' nine-digit fields as it stands: one stored before the business details refused
// anything but the authority's digits stops the run, which says where to mend it, and nothing is written.
TEST_F(VatExportTest, ABusinessNumberNotOfDigitsIsRefused)
{
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-11-05 10:00:00"), 100, 18);
    const QString numbers[] = {
        QStringLiteral("../../x1"),
        QStringLiteral("12/34/56"),
        Path(QStringLiteral("a/b")), // never a path here: the file's name is fixed
        QStringLiteral("5123\n45678"),
        QStringLiteral("51-2345678"),
        QStringLiteral("5123456789"),
    };
    for (const QString& number : numbers) {
        SCOPED_TRACE(number.toStdString());
        Exec(QStringLiteral("UPDATE TblSetup SET Setup_BusinessNumber = ?"), { number });
        AnswerMessage(QStringLiteral("יש לתקן אותו בפרטי העסק"));
        EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ לא נכתב"));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.txt"))));
    }
    EXPECT_EQ(Messages().size(), qsizetype(std::size(numbers)));
}

// A number stored with blanks, a line break or a direction mark around it (pasted before the business details dropped
// them) is read as the open-format export reads it: its digits, in the opening and the closing record.
TEST_F(VatExportTest, ANumberStoredWithBlanksAroundItIsReadAsItsDigits)
{
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-11-05 10:00:00"), 100, 18);
    for (const QString& stored : { QStringLiteral(" 512345678\n"), QStringLiteral("\u200F512345678\t") }) {
        SCOPED_TRACE(stored.toStdString());
        Exec(QStringLiteral("UPDATE TblSetup SET Setup_BusinessNumber = ?"), { stored });
        EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ מוכן"));
        const QStringList lines = ResultLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("O512345678"))) << lines.first().toStdString();
        EXPECT_EQ(lines.last(), QStringLiteral("X512345678"));
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// A deal type stored with a control character as its letter is written as a space: the line keeps its width, the
// file its lines, and the line is listed as one the authority would reject.
TEST_F(VatExportTest, AControlCharacterInAFieldIsWrittenAsASpace)
{
    Exec(
        QStringLiteral("INSERT INTO TblDealType (DealType_Desc, DealType_ID, DealType_IsIncome) VALUES ('שבור', ?, 1)"),
        { QStringLiteral("\r\n") });
    const int broken = int(LastCode(QStringLiteral("TblDealType"), QStringLiteral("DealType_Code")));
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-11-05 10:00:00"), 100, 18, broken);
    driver.Answer<CVatProblemsDlg>([](CVatProblemsDlg& d) { return d.Click(IDOK); });
    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ מוכן"));
    const QList<QByteArray> records = CrLfRecords(ResultBytes());
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].size(), 131);
    EXPECT_EQ(records[1].size(), 60);
    EXPECT_EQ(records[1].left(22), QByteArray(" 513456780202611050000"));
    EXPECT_EQ(records[2].size(), 10);
}

// A deal type's ID as pasted from a PDF or another program: a letter with its point in one character (which the
// file writes as the letter and the point), a letter and an accent apart (one character once composed), a character
// beyond the code page, and one made of two UTF-16 units. The entry type is normalised first and then cut to its
// width in the bytes written, so every line keeps its width.
TEST_F(VatExportTest, EveryLineKeepsItsWidthWhateverTheDealTypeHolds)
{
    driver.AnswerAlways<CVatProblemsDlg>([](CVatProblemsDlg& d) { return d.Click(IDOK); });
    const qint64 customer = AddCustomer(kDealer);
    const struct {
        const char16_t* id;
        char written;
    } types[] = {
        { u"\uFB2A", '\xF9' }, // shin with its dot: the letter, its dot cut off
        { u"e\u0301", '#' }, // e and its accent: one character, not in the code page
        { u"\u20BD", '#' },
        { u"\U0001F600", '#' },
    };
    QList<int> codes;
    for (const auto& t : types) {
        Exec(QStringLiteral("INSERT INTO TblDealType (DealType_Desc, DealType_ID, DealType_IsIncome) VALUES ('מודבק', "
                            "?, 1)"),
            { QString::fromUtf16(t.id) });
        codes << int(LastCode(QStringLiteral("TblDealType"), QStringLiteral("DealType_Code")));
        AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-05 10:00:00"), 100, 18, codes.last());
    }
    AddExpense(QStringLiteral("2026-11-06 10:00:00"), AddExpenseType(100, 0), AddVendor(QStringLiteral("514444447")),
        118, 18, QStringLiteral("4567"), 0, codes.first());
    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ מוכן"));
    const QList<QByteArray> records = CrLfRecords(ResultBytes());
    ASSERT_EQ(records.size(), 7);
    EXPECT_EQ(records[0].size(), 131);
    QList<char> written;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(records[i].size(), 60) << i;
        written << records[i].at(0);
    }
    std::sort(written.begin(), written.end());
    QList<char> expected { '\xF9' }; // the expense's
    for (const auto& t : types)
        expected << t.written;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    EXPECT_EQ(records[6].size(), 10);
}

// Lines the tax authority rejects are listed before anything is written, each with its date, name and
// amount: an expense without an invoice number, and a document or expense whose VAT number fails the check
// digit; an expense without the supplier's VAT number, written as petty cash, is listed apart as passing.
// Stopping writes nothing; going on writes them as they are.
TEST_F(VatExportTest, LinesTheAuthorityRejectsAreListedBeforeWriting)
{
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_BusinessID) VALUES ('פרטי', '')"));
    const qint64 privateCustomer = Scalar(QStringLiteral("SELECT max(Customer_Code) FROM TblCustomer")).toLongLong();
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_BusinessID) VALUES ('טעות', '513456789')"));
    const qint64 wrong = Scalar(QStringLiteral("SELECT max(Customer_Code) FROM TblCustomer")).toLongLong();
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-11-02 10:00:00"), 100, 18);
    AddDocument(kTaxInvoices, privateCustomer, QStringLiteral("2026-11-03 10:00:00"), 50, 9);
    AddDocument(kTaxInvoices, wrong, QStringLiteral("2026-11-04 10:00:00"), 200, 36);
    Exec(QStringLiteral("INSERT INTO TblVendor (Vendor_Name, Vendor_BusinessID) VALUES ('דפוס', ''), "
                        "('משרדים', '514444444'), ('חשמל', '514444447')"));
    AddExpense(QStringLiteral("2026-11-05 10:00:00"), 1, 1, 118, 18, QStringLiteral("100"));
    AddExpense(QStringLiteral("2026-11-06 10:00:00"), 1, 2, 236, 36, QStringLiteral("101"));
    AddExpense(QStringLiteral("2026-11-07 10:00:00"), 1, 3, 59, 9, QString());
    AddExpense(QStringLiteral("2026-11-08 10:00:00"), 1, 3, 59, 9, QStringLiteral("102"));
    AddExpense(QStringLiteral("2026-11-09 10:00:00"), 1, 0, 11.8, 1.8, QStringLiteral("אין"));

    const QString pettyCash = QStringLiteral("קופה קטנה: המע\"מ נדרש ללא מספר עוסק של הספק");
    const QList<QStringList> expected = {
        { "מספר עוסק שגוי (ספרת ביקורת)", "200.00", "טעות", "04/11/2026" },
        { "מספר עוסק שגוי (ספרת ביקורת)", "200.00", "משרדים", "06/11/2026" },
        { "חסר מספר חשבונית", "50.00", "חשמל", "07/11/2026" },
        { "חסר מספר חשבונית, " + pettyCash, "10.00", "הוצאה", "09/11/2026" },
    };
    for (const int answer : { IDCANCEL, IDOK }) {
        QFile::remove(Path(QStringLiteral("pcn874.txt")));
        driver.Answer<CVatProblemsDlg>([&](CVatProblemsDlg& d) {
            EXPECT_EQ(ListRows(d, IDC_VAT_PROBLEMS_LIST), expected);
            EXPECT_EQ(ListHeadings(d, IDC_VAT_PROBLEMS_LIST), (QStringList { "בעיה", "סכום", "שם", "תאריך" }));
            EXPECT_EQ(d.Text(IDC_VAT_PROBLEMS_TITLE), QStringLiteral("4 שורות שרשות המסים תדחה:"));
            // Petty cash passes: it is listed apart, under its own heading.
            EXPECT_EQ(ListRows(d, IDC_VAT_NOTICES_LIST),
                (QList<QStringList> { { pettyCash, "100.00", "דפוס", "05/11/2026" } }));
            EXPECT_EQ(ListHeadings(d, IDC_VAT_NOTICES_LIST), (QStringList { "לבדיקה", "סכום", "שם", "תאריך" }));
            EXPECT_EQ(d.Text(IDC_VAT_NOTICES_TITLE), QStringLiteral("שורה אחת שרשות המסים תקבל, אך כדאי לבדוק אותה:"));
            return d.Click(answer);
        });
        const QString status = Run(0, QStringLiteral("11/2026"));
        if (answer == IDCANCEL) {
            EXPECT_EQ(status, QStringLiteral("הייצוא הופסק, הקובץ לא נכתב"));
            EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pcn874.txt"))));
        } else {
            EXPECT_EQ(status, QStringLiteral("הקובץ מוכן"));
            EXPECT_EQ(ResultLines().size(), 10);
        }
    }
}

// Totals add the rounded line values, so they equal the sums of the lines.
TEST_F(VatExportTest, TotalsAreSumsOfRoundedLines)
{
    const qint64 customer = AddCustomer(kDealer);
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
    const qint64 customer = AddCustomer(kDealer);
    const qint64 code
        = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, QStringLiteral("2026-10-20 10:00:00"), 200, 36, 0);
    AddReversal(QStringLiteral("TblInvoiceDeal"), code, QStringLiteral("2026-11-02 09:00:00"));

    Run(1, QStringLiteral("10/2026"));
    QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("S513456780202610200000000000001000000036+0000000200000000000"));

    Run(1, QStringLiteral("11/2026"));
    lines = ResultLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("S513456780202611020000000000001000000036-0000000200000000000"));
    EXPECT_EQ(lines[0].mid(25, 22), QStringLiteral("-00000000200-000000036"));
}

// A dollar invoice that charged VAT is a taxable sale with its VAT in shekels, whichever rule stored it:
// one saved before the one rule for a document's amounts held 0 shekels of VAT and its total as its net.
TEST_F(VatExportTest, ADollarInvoiceWithVatIsATaxableSaleInShekels)
{
    const qint64 customer = AddCustomer(kDealer);
    AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-05 10:00:00"), 400, 68);
    AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-06 10:00:00"), 468, 0);
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Curr2_Code = 2, Invoice_CurrencyValue = 4, "
                        "Invoice_FinalCost_Curr2 = 100, Invoice_Vat_Curr2 = 17, Invoice_WithVat_Curr2 = 117, "
                        "Invoice_WithVat = 468"));
    Run(0, QStringLiteral("11/2026"));
    const QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 4);
    for (int line : { 1, 2 })
        EXPECT_EQ(lines[line].mid(31, 20), QStringLiteral("000000068+0000000400")) << line;
    EXPECT_EQ(lines[0].mid(25, 22), QStringLiteral("+00000000800+000000136")) << "taxable sales and their VAT";
}

// A document without a deal type takes the default income type; without one it is "0", which the list of
// problems names. An expense without a supplier, of the regular type or of none, is a purchase without an
// identified supplier ("K").
TEST_F(VatExportTest, EntryTypeFallsBackToTheDefaultTypeOrZero)
{
    // The expense below has neither vendor nor invoice number: the run goes on past the list of such lines.
    driver.AnswerAlways<CVatProblemsDlg>([](CVatProblemsDlg& d) { return d.Click(IDOK); });
    const qint64 customer = AddCustomer(kDealer);
    AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-05 10:00:00"), 100, 18, 99);
    AddExpense(QStringLiteral("2026-11-06 10:00:00"), 1, 0, 118, 18, QString());
    Run(0, QStringLiteral("11/2026"));
    QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].left(1), QStringLiteral("S"));
    // No vendor: nine zeros; no invoice number: a zero reference.
    EXPECT_EQ(lines[2], QStringLiteral("K000000000202611060000000000000000000018+0000000100000000000"));

    Exec(QStringLiteral("UPDATE TblDealType SET DealType_IsDefault = 0"));
    Run(0, QStringLiteral("11/2026"));
    lines = ResultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].left(1), QStringLiteral("0"));
    EXPECT_EQ(lines[2].left(1), QStringLiteral("K"));
}

// A database that fails during the run leaves no file, and an earlier result as it was.
TEST_F(VatExportTest, FailedRunWritesNoFileAndSaysSo)
{
    AddDocument(kTaxInvoices, AddCustomer(QStringLiteral("18")), QStringLiteral("2026-11-05 10:00:00"), 100, 18);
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
        EXPECT_EQ(QDir(Path(QString())).entryList({ QStringLiteral("pcn874*") }, QDir::Files), QStringList());
        Exec(QString::fromUtf8(c.repair));
    }
}

TEST_F(VatExportTest, UnreachableDatabaseKeepsTheEarlierResult)
{
    AddDocument(kTaxInvoices, AddCustomer(QStringLiteral("18")), QStringLiteral("2026-11-05 10:00:00"), 100, 18);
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

    struct CheckCase {
        const char* number;
        bool valid;
    } checks[] = {
        { "513456780", true }, { "513456789", false }, { "87654323", true }, // eight digits: a zero in front
        { "51-345678-0", true }, // as typed, with hyphens
        { "18", true }, { "1", false }, { "5134567800", false }, // ten digits
    };
    for (const CheckCase& c : checks)
        EXPECT_EQ(VatLineCheck::HasValidCheckDigit(QString::fromLatin1(c.number)), c.valid) << c.number;
    EXPECT_EQ(CVatExportDlg::FormatAlpha(QStringLiteral("S"), 0, 1), QStringLiteral("S"));
}
