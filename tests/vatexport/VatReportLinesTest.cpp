#include "tests/vatexport/VatExportFixture.h"

#include "platform/afx/Paths.h"
#include "resources/vatexport/resource.h"
#include "tests/support/ListRows.h"
#include "tests/support/SmallFileSystem.h"
#include "vatexport/VatExportDlg.h"

#include <QDir>
#include <QFile>

namespace {

const QString kTaxInvoices = QStringLiteral("TblInvoice");
const QString kDealer = QStringLiteral("513456780"); // its check digit holds
const QString kPettyCash = QStringLiteral("קופה קטנה: המע\"מ נדרש ללא מספר עוסק של הספק");

// The opening record's totals as numbers: taxable sales, their VAT, sales count, exempt sales, other input VAT,
// fixed-asset input VAT, input count, VAT due.
QList<qint64> headerTotals(const QString& opening)
{
    const auto field = [&](int from, int width) { return opening.mid(from, width).toLongLong(); };
    return { field(25, 12), field(37, 10), field(69, 9), field(78, 12), field(90, 10), field(100, 10), field(110, 9),
        field(119, 12) };
}

// The same totals summed from the detail lines: a sales line's type is one of S L M Y I.
QList<qint64> lineTotals(const QStringList& lines)
{
    QList<qint64> totals(8, 0);
    for (const QString& line : lines.mid(1, lines.size() - 2)) {
        const qint64 vat = line.mid(31, 9).toLongLong();
        const qint64 amount = line.mid(40, 11).toLongLong();
        if (QStringLiteral("SLMYI").contains(line.at(0))) {
            (vat != 0 ? totals[0] : totals[3]) += amount;
            totals[1] += amount < 0 ? -vat : vat;
            ++totals[2];
        } else {
            totals[4] += vat; // the fixture's expense types are not fixed assets
            ++totals[6];
        }
    }
    totals[7] = totals[1] - totals[4] - totals[5];
    return totals;
}

} // namespace

// A private customer has no dealer number: the regular sale is a line for a customer without one ("L", nine
// zeros), and is not a problem. A regular expense without a supplier is written as petty cash ("K"), which the
// authority accepts; it is named before writing, apart from the lines it would reject, as its VAT is claimed
// without a supplier. The header's totals still add up to the lines and to the tables.
TEST_F(VatExportTest, SalesWithoutADealerNumberAndExpensesWithoutASupplierTakeTheirOwnForms)
{
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_BusinessID) VALUES ('פרטי', ' ')"));
    const qint64 privateCustomer = Scalar(QStringLiteral("SELECT max(Customer_Code) FROM TblCustomer")).toLongLong();
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-11-02 10:00:00"), 1000, 170);
    AddDocument(kTaxInvoices, privateCustomer, QStringLiteral("2026-11-03 10:00:00"), 200.4, 34.07);
    AddDocument(kTaxInvoices, privateCustomer, QStringLiteral("2026-11-04 10:00:00"), 300, 51, 1); // names "S"
    AddExpense(QStringLiteral("2026-11-05 10:00:00"), 1, AddVendor(QStringLiteral("514444447")), 117, 17,
        QStringLiteral("100"));
    AddExpense(QStringLiteral("2026-11-06 10:00:00"), 1, 0, 234, 34, QStringLiteral("101"));

    driver.Answer<CVatProblemsDlg>([](CVatProblemsDlg& d) {
        EXPECT_TRUE(ListRows(d, IDC_VAT_PROBLEMS_LIST).isEmpty());
        EXPECT_EQ(d.Text(IDC_VAT_PROBLEMS_TITLE), QStringLiteral("אין שורות שרשות המסים תדחה."));
        EXPECT_EQ(d.Text(IDC_VAT_NOTICES_TITLE), QStringLiteral("שורה אחת שרשות המסים תקבל, אך כדאי לבדוק אותה:"));
        EXPECT_EQ(ListRows(d, IDC_VAT_NOTICES_LIST),
            (QList<QStringList> { { kPettyCash, "200.00", "הוצאה", "06/11/2026" } }));
        return d.Click(IDOK);
    });
    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ מוכן"));
    const QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("S513456780202611020000000000001000000170+0000001000000000000"));
    EXPECT_EQ(lines[2], QStringLiteral("L000000000202611030000000000002000000034+0000000200000000000"));
    EXPECT_EQ(lines[3], QStringLiteral("L000000000202611040000000000003000000051+0000000300000000000"));
    EXPECT_EQ(lines[4], QStringLiteral("T514444447202611050000000000100000000017+0000000100000000000"));
    EXPECT_EQ(lines[5], QStringLiteral("K000000000202611060000000000101000000034+0000000200000000000"));
    EXPECT_EQ(headerTotals(lines[0]), lineTotals(lines));
    EXPECT_EQ(headerTotals(lines[0]), (QList<qint64> { 1500, 255, 3, 0, 51, 0, 2, 204 }));
}

// Only a regular sale or input without the other side's number is written as L or K: every other entry type
// keeps its own. An export's customer and an import's supplier are abroad, so Y and R pass with zeros in the
// number field; the types that need a number are written as they are and named as rejected.
TEST_F(VatExportTest, EntryTypesOtherThanRegularKeepTheirOwnWithoutANumber)
{
    const QString abroad = QStringLiteral(" "); // no number, as a customer or supplier abroad is stored
    // The schema's deal types: 1 S, 2 L, 3 M, 4 Y; 6 T, 7 K, 8 R, 10 H.
    const auto date = [](int day) { return QStringLiteral("2026-11-%1 10:00:00").arg(day, 2, 10, QChar(u'0')); };
    int day = 0;
    for (const int dealType : { 1, 2, 3, 4 })
        AddDocument(kTaxInvoices, AddCustomer(abroad), date(++day), 100, 0, dealType);
    for (const int dealType : { 6, 7, 8, 10 }) {
        ++day;
        AddExpense(date(day), 1, AddVendor(abroad), 117, 17, QString::number(day), 0, dealType);
    }
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-11-20 10:00:00"), 100, 0, 4);

    driver.Answer<CVatProblemsDlg>([](CVatProblemsDlg& d) {
        EXPECT_EQ(ListRows(d, IDC_VAT_PROBLEMS_LIST),
            (QList<QStringList> {
                { "חסר מספר עוסק של הלקוח", "100.00", "לקוח", "03/11/2026" },
                { "חסר מספר עוסק של הספק", "100.00", "הוצאה", "08/11/2026" },
            }));
        EXPECT_EQ(d.Text(IDC_VAT_PROBLEMS_TITLE), QStringLiteral("2 שורות שרשות המסים תדחה:"));
        EXPECT_EQ(ListRows(d, IDC_VAT_NOTICES_LIST),
            (QList<QStringList> {
                { kPettyCash, "100.00", "הוצאה", "05/11/2026" },
                { kPettyCash, "100.00", "הוצאה", "06/11/2026" },
            }));
        return d.Click(IDOK);
    });
    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ מוכן"));
    const QStringList lines = ResultLines();
    ASSERT_EQ(lines.size(), 11);
    QStringList written;
    for (const QString& line : lines.mid(1, 9))
        written << line.left(10);
    EXPECT_EQ(written,
        (QStringList { "L000000000", "L000000000", "M000000000", "Y000000000", "Y513456780", "K000000000", "K000000000",
            "R000000000", "H000000000" }));
    EXPECT_EQ(headerTotals(lines[0]), lineTotals(lines));
}

// The list names every line the layout would reject and why, apart from the petty cash it accepts; a month
// whose lines all pass writes at once, without it (the driver fails any dialog no script answers).
TEST_F(VatExportTest, TheProblemListNamesEveryRejectedLineAndOnlyThose)
{
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_BusinessID) VALUES ('טעות', '513456789')"));
    const qint64 wrong = Scalar(QStringLiteral("SELECT max(Customer_Code) FROM TblCustomer")).toLongLong();
    AddDocument(kTaxInvoices, AddCustomer(kDealer), QStringLiteral("2026-10-02 10:00:00"), 100, 17);
    AddDocument(kTaxInvoices, wrong, QStringLiteral("2026-11-02 10:00:00"), 100, 17);
    AddDocument(kTaxInvoices, AddCustomer(QString()), QStringLiteral("2026-11-03 10:00:00"), 100, 17);
    Exec(QStringLiteral("INSERT INTO TblVendor (Vendor_Name, Vendor_BusinessID) VALUES ('חשמל', '514444447')"));
    const qint64 vendor = Scalar(QStringLiteral("SELECT max(Vendor_Code) FROM TblVendor")).toLongLong();
    AddExpense(QStringLiteral("2026-11-04 10:00:00"), 1, 0, 117, 17, QStringLiteral("7"));
    AddExpense(QStringLiteral("2026-11-05 10:00:00"), 1, vendor, 234, 34, QString());
    AddExpense(QStringLiteral("2026-11-06 10:00:00"), 1, vendor, 351, 51, QStringLiteral("8"), 0, 1); // a sales type

    driver.Answer<CVatProblemsDlg>([](CVatProblemsDlg& d) {
        EXPECT_EQ(ListRows(d, IDC_VAT_PROBLEMS_LIST),
            (QList<QStringList> {
                { "מספר עוסק שגוי (ספרת ביקורת)", "100.00", "טעות", "02/11/2026" },
                { "חסר מספר חשבונית", "200.00", "חשמל", "05/11/2026" },
                { "סוג עסקה שאינו סוג של תשומות", "300.00", "חשמל", "06/11/2026" },
            }));
        EXPECT_EQ(ListRows(d, IDC_VAT_NOTICES_LIST),
            (QList<QStringList> { { kPettyCash, "100.00", "הוצאה", "04/11/2026" } }));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הייצוא הופסק, הקובץ לא נכתב"));
    EXPECT_EQ(Run(0, QStringLiteral("10/2026")), QStringLiteral("הקובץ מוכן"));
}

// The disk fills while the file is written: one message that says so, no "ready", the earlier file byte for
// byte as it was and no temporary file left beside it.
TEST_F(VatExportTest, AFullDiskKeepsTheEarlierFile)
{
    SmallFileSystem disk(1);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.Reason().toStdString();
    AfxSetProgramFolder(disk.Path(QString()));
    const qint64 customer = AddCustomer(kDealer);
    AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-02 10:00:00"), 100, 17);
    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הקובץ מוכן"));
    QFile result(disk.Path(QStringLiteral("pcn874.txt")));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QByteArray earlier = result.readAll();
    result.close();

    AddDocument(kTaxInvoices, customer, QStringLiteral("2026-11-03 10:00:00"), 200, 34);
    ASSERT_TRUE(disk.Fill());
    AnswerMessage(QStringLiteral("אין מקום פנוי בדיסק"));
    EXPECT_EQ(Run(0, QStringLiteral("11/2026")), QStringLiteral("הייצוא נכשל, הקובץ לא נכתב"));
    disk.Free();
    EXPECT_EQ(Messages().size(), 1);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), earlier);
    EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files), QStringList { "pcn874.txt" });
}
