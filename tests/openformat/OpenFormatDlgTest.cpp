#include "openformat/OpenFormatDlg.h"

#include "common/BusinessNumber.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/MessageDlg.h"
#include "common/UnicodeTextFile.h"
#include "common/WholeFileSet.h"
#include "openformat/FixedWidthRecord.h"
#include "openformat/OpenFormatExport.h"
#include "openformat/VrxOpenFormatApp.h"
#include "platform/afx/IsolatedText.h"
#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"
#include "resources/openformat/OpenFormatResources.h"
#include "resources/openformat/resource.h"
#include "tests/support/CompanionAbout.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/FixedWidthFile.h"
#include "tests/support/FolderContents.h"
#include "tests/support/ForeignDatabaseFile.h"
#include "tests/support/LinkedDatabase.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/VaroxFixture.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QTextLayout>
#include <QTimer>
#include <cerrno>

namespace {

class OpenFormatDlgTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        RegisterOpenFormatResources();
    }

    void TearDown() override
    {
        WholeFileSet::SetRenameHook({});
        WholeFileSet::SetStepHook({});
        VaroxTest::TearDown();
    }

    void SetBusinessNumber(const QString& number)
    {
        Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber, Setup_Address) VALUES (?, ?, ?)"),
            { QStringLiteral("תרגומים <ומה> בע\"מ"), number, QStringLiteral("הרצל 1, חולון, 58000") });
    }

    // A receipt of 1 May 2026 for a customer of its own.
    void AddReceipt(qlonglong amount)
    {
        Exec(QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                            "Invoice_FinalCost_Curr1, Invoice_WithVat) VALUES (?, '2026-05-01 00:00:00', 2, ?, ?)"),
            { qlonglong(AddCustomer(QStringLiteral("לקוח"))), amount, amount });
    }

    struct RunResult {
        bool ok = false;
        QString folder;
    };

    // Runs the dialog with a period and one press of the run button.
    RunResult RunDialog(QString* status = nullptr)
    {
        driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
            d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 1, 1));
            d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 12, 31));
            d.Click(IDC_OPENFORMAT_RUN);
            if (status)
                *status = d.Text(IDC_OPENFORMAT_STATUS);
            return d.Click(IDCANCEL);
        });
        COpenFormatDlg dialog;
        dialog.DoModal();
        return { dialog.m_bLastRunOk, dialog.m_strLastFolder };
    }

    // A good run of one receipt, its four files in earlier; then a second receipt, so that the next run's set
    // counts two documents.
    RunResult GoodRunThenOneMoreReceipt(QMap<QString, QByteArray>& earlier)
    {
        SetBusinessNumber(QStringLiteral("512345678"));
        const QString receipt = QStringLiteral(
            "INSERT INTO TblInvoiceRec (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
            "Invoice_FinalCost_Curr1, Invoice_WithVat) VALUES (?, '2026-05-01 00:00:00', 2, 300, 300)");
        const long customer = AddCustomer(QStringLiteral("לקוח"));
        Exec(receipt, { qlonglong(customer) });
        const RunResult first = RunDialog();
        earlier = FolderContents(first.folder);
        Exec(receipt, { qlonglong(customer) });
        return first;
    }

    // A piece of every D120 record of the run's data file.
    static QList<QByteArray> PaymentFields(const RunResult& result, int from, int width)
    {
        QFile data(result.folder + QStringLiteral("/bkmvdata.txt"));
        EXPECT_TRUE(data.open(QIODevice::ReadOnly));
        QList<QByteArray> fields;
        for (const QByteArray& line : data.readAll().split('\n'))
            if (line.startsWith("D120"))
                fields << line.mid(from, width);
        return fields;
    }

    ShellRecorder shell;
};

TEST_F(OpenFormatDlgTest, RunWritesTheFilesIntoANewRunFolderAndOpensTheSummary)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    SetIni(QStringLiteral("Version"), QStringLiteral("1.10"));
    QString status;
    int progress = 0;
    driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
        d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 1, 1));
        d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 12, 31));
        d.Click(IDC_OPENFORMAT_RUN);
        status = d.Text(IDC_OPENFORMAT_STATUS);
        auto* bar = qobject_cast<QProgressBar*>(d.ControlWidget(IDC_OPENFORMAT_PROGRESS));
        progress = bar && bar->value() == bar->maximum() && bar->maximum() > 0 ? 100 : 0;
        EXPECT_TRUE(d.m_bLastRunOk);
        return d.Click(IDCANCEL);
    });
    COpenFormatDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(status, QStringLiteral("התהליך הסתיים"));
    EXPECT_EQ(progress, 100);

    // The run folder: the first eight digits of the number, the year, and month, day, hour and minute.
    const QString folder = Path(QStringLiteral("openfrmt/51234567.26/12161030"));
    EXPECT_EQ(dialog.m_strLastFolder, folder);
    for (const char* name : { "bkmvdata.txt", "bkmvdata.zip", "ini.txt", "report.htm" })
        EXPECT_TRUE(QFile::exists(folder + u'/' + QLatin1String(name))) << name;
    const QList<ShellRequest> opened = shell.RequestsOf(ShellRequest::Open);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].target, folder + QStringLiteral("/report.htm"));

    QFile ini(folder + QStringLiteral("/ini.txt"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray a000 = ini.readLine();
    EXPECT_EQ(a000.mid(33, 15), QByteArray("202612161030003")); // Wednesday is 3
    EXPECT_EQ(a000.mid(84, 4), QByteArray("1.10"));
    EXPECT_EQ(a000.mid(366, 28), QByteArray("2026010120261231202612161030"));

    // The page says what was written; the business name is shown as text, not as markup.
    QFile page(folder + QStringLiteral("/report.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("&lt;"));
    EXPECT_TRUE(html.contains("<td>C100</td>"));
    EXPECT_TRUE(html.contains("16/12/2026"));
}

TEST_F(OpenFormatDlgTest, BusinessNumberChecksStopTheRun)
{
    struct Case {
        const char* number;
        const char16_t* message;
    };
    // An empty number, or blanks alone, is none, as the PCN874 export says.
    for (const Case c : { Case { "", u"לא נמצא מספר עסק" }, Case { " \r\n", u"לא נמצא מספר עסק" },
             Case { "1234567", u"מספר העסק קצר מדי" } }) {
        Exec(QStringLiteral("DELETE FROM TblSetup"));
        SetBusinessNumber(QString::fromLatin1(c.number));
        AnswerMessage(QString::fromUtf16(c.message));
        EXPECT_FALSE(RunDialog().ok);
        EXPECT_FALSE(QDir(Path(QStringLiteral("openfrmt"))).exists()) << c.number;
    }
    // Eight characters pass.
    Exec(QStringLiteral("DELETE FROM TblSetup"));
    SetBusinessNumber(QStringLiteral("12345678"));
    EXPECT_TRUE(RunDialog().ok);
    EXPECT_TRUE(QDir(Path(QStringLiteral("openfrmt/12345678.26/12161030"))).exists());
}

// Every entry under the folder (folders too, hidden ones included) but the database's and the profile's own files.
QStringList EntriesUnder(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = QDir(folder).relativeFilePath(it.next());
        if (!entry.startsWith(QStringLiteral("vc_db.sqlite")) && !entry.startsWith(QStringLiteral("varox.ini")))
            entries << entry;
    }
    entries.sort();
    return entries;
}

// A business number that is not the authority's digits would name a year folder outside "openfrmt" ("../../x1"
// beside the program folder, "../../.." a hidden "...26" there): stored before the business details refused such
// numbers, it stops the run before anything is made, and the message says where to mend it. The program folder
// stands deep inside the test's own folder, so that nothing a fault wrote could leave it; an absolute path would
// lead out of any folder of the test, so the rule's own test shows that one refused.
TEST_F(OpenFormatDlgTest, ABusinessNumberNotOfDigitsStopsTheRunBeforeAnythingIsWritten)
{
    const QString office = Path(QStringLiteral("a/b/c/d/office"));
    ASSERT_TRUE(QDir().mkpath(office));
    AfxSetProgramFolder(office);
    AddReceipt(300);
    const QStringList before = EntriesUnder(Path(QString()));
    const QString numbers[] = {
        QStringLiteral("../../x1"), QStringLiteral("../../.."), QStringLiteral("12/34/56"),
        QStringLiteral("5123\n45678"), QStringLiteral("51-2345678"),
        QStringLiteral("5123456789"), // ten digits: the field takes nine
    };
    for (const QString& number : numbers) {
        SCOPED_TRACE(number.toStdString());
        Exec(QStringLiteral("DELETE FROM TblSetup"));
        SetBusinessNumber(number);
        AnswerMessage(QStringLiteral("יש לתקן אותו בפרטי העסק"));
        QString status;
        EXPECT_FALSE(RunDialog(&status).ok);
        EXPECT_NE(status, QStringLiteral("התהליך הסתיים"));
        EXPECT_EQ(EntriesUnder(Path(QString())), before);
    }
    EXPECT_EQ(Messages().size(), qsizetype(std::size(numbers)));
    EXPECT_TRUE(Messages().first().contains(BusinessNumber::RefusalText()));
    EXPECT_TRUE(shell.RequestsOf(ShellRequest::Open).isEmpty());

    // An ordinary number, of nine digits or of eight, runs as before, into its folder under "openfrmt"; so does one
    // stored with blanks or a line break around it, read as the PCN874 export reads it.
    const struct {
        QString stored;
        const char* folder;
    } ordinary[] = {
        { QStringLiteral("512345678"), "51234567" },
        { QStringLiteral("12345678"), "12345678" },
        { QStringLiteral(" 512345678\n"), "51234567" },
        { QStringLiteral("\u200F12345678\t"), "12345678" },
    };
    for (const auto& number : ordinary) {
        Exec(QStringLiteral("DELETE FROM TblSetup"));
        SetBusinessNumber(number.stored);
        const RunResult result = RunDialog();
        EXPECT_TRUE(result.ok) << number.stored.toStdString();
        EXPECT_EQ(result.folder,
            office + QStringLiteral("/openfrmt/") + QLatin1String(number.folder) + QStringLiteral(".26/12161030"));
    }
    QStringList made = EntriesUnder(Path(QString()));
    for (const QString& entry : before)
        made.removeOne(entry);
    for (const QString& entry : std::as_const(made))
        EXPECT_TRUE(entry.startsWith(QStringLiteral("a/b/c/d/office/openfrmt"))) << entry.toStdString();
}

// A text stored with line breaks or other control characters (typed before the one-line edits kept to one line,
// or imported before the import stored them as spaces) goes into its field with each of them a space: every record of
// both files stays one line of its width, and each field stands where the record's layout puts it.
TEST_F(OpenFormatDlgTest, LineBreaksInStoredTextsLeaveEveryRecordOneLineOfItsWidth)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    Exec(QStringLiteral("UPDATE TblSetup SET Setup_Name = ?, Setup_Address = ?"),
        { QStringLiteral("תרגומים\r\nבע\"מ"), QStringLiteral("הרצל\n1, חו\rלון, 58000") });
    // A customer typed with line breaks, and one imported with a CR, a tab, a vertical tab and a form feed inside
    // its fields: each text as stored and as its field reads.
    struct Customer {
        QStringList stored; // name, street, city, phone
        QStringList written;
    };
    const Customer customers[] = {
        { { "משרד\rכהן", "הרצל\n5", "תל\r\nאביב", "03-5551234\r\n" },
            { "משרד כהן", "הרצל 5", "תל אביב", "03-5551234 " } },
        { { "Cohen\rLtd", "Herzl\t5", "Hai\vfa\f", "04\t8123456" },
            { "Cohen Ltd", "Herzl 5", "Hai fa ", "04 8123456" } },
    };
    for (const Customer& c : customers) {
        Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Address, Customer_Address2, "
                            "Customer_Phone) VALUES (?, ?, ?, ?)"),
            { c.stored[0], c.stored[1], c.stored[2], c.stored[3] });
        Exec(QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                            "Invoice_FinalCost_Curr1, Invoice_WithVat) VALUES (?, '2026-05-01 00:00:00', 2, 300, 300)"),
            { qlonglong(LastCode(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"))) });
    }
    const qlonglong customer = Scalar(QStringLiteral("SELECT min(Customer_Code) FROM TblCustomer")).toLongLong();
    Exec(QStringLiteral("INSERT INTO TblWork (Work_Num, Work_IsOffer, Work_Desc, Work_CustomerCode, Work_IssueDate, "
                        "Work_StatusCode, Work_CurrencyCode, Work_VATValue, Work_WordsCount, Work_CostPerWord, "
                        "Work_CalculatedCost, Work_FinalCost) VALUES (7, 0, ?, ?, '2026-05-01 00:00:00', 2, 1, 17, "
                        "1000, 0.3, 300, 300)"),
        { QStringLiteral("תרגום\r\nחוזה"), customer });
    const qlonglong work = LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                        "Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue) VALUES (?, "
                        "'2026-05-02 00:00:00', 2, 300, 51, 351, 17)"),
        { customer });
    Exec(QStringLiteral("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (?, ?)"),
        { qlonglong(LastCode(QStringLiteral("TblInvoice"), QStringLiteral("Invoice_Code"))), work });
    const RunResult result = RunDialog();
    ASSERT_TRUE(result.ok);

    QFile data(result.folder + QStringLiteral("/bkmvdata.txt"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = CrLfRecords(data.readAll());
    const QMap<QByteArray, int> counts = ExpectRecordLengths(records,
        { { "A100", OpenFormatRecords::kA100Length }, { "C100", OpenFormatRecords::kC100Length },
            { "D110", OpenFormatRecords::kD110Length }, { "Z900", OpenFormatRecords::kZ900Length } });
    EXPECT_EQ(counts.value("C100"), 4); // the work order, the invoice and the two receipts
    QList<int> found(std::size(customers), 0);
    for (const QByteArray& record : records) {
        if (record.startsWith("C100")) {
            const auto c = std::find_if(std::begin(customers), std::end(customers), [&](const Customer& c) {
                return record.mid(57, 50) == FixedWidthRecord::FormatAlpha(c.written[0], 50);
            });
            ASSERT_NE(c, std::end(customers)) << record.toStdString();
            ++found[int(c - std::begin(customers))];
            EXPECT_EQ(record.mid(107, 50), FixedWidthRecord::FormatAlpha(c->written[1], 50));
            EXPECT_EQ(record.mid(167, 30), FixedWidthRecord::FormatAlpha(c->written[2], 30));
            EXPECT_EQ(record.mid(237, 15), FixedWidthRecord::FormatAlpha(c->written[3], 15));
            EXPECT_EQ(record.mid(252, 9), QByteArray("000000000"));
        } else if (record.startsWith("D110") && record.mid(22, 3) == "100") { // a line of the work
            EXPECT_EQ(record.mid(93, 30), FixedWidthRecord::FormatAlpha(QStringLiteral("תרגום חוזה"), 30));
            EXPECT_EQ(record.mid(123, 80), QByteArray(80, ' '));
        }
    }

    EXPECT_EQ(found, (QList<int> { 3, 1 }));

    QFile ini(result.folder + QStringLiteral("/ini.txt"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QList<QByteArray> summary = CrLfRecords(ini.readAll());
    ASSERT_EQ(summary.size(), 6);
    EXPECT_EQ(summary[0].size(), OpenFormatRecords::kA000Length);
    EXPECT_EQ(summary[0].mid(214, 50), FixedWidthRecord::FormatAlpha(QStringLiteral("תרגומים בע\"מ"), 50));
    EXPECT_EQ(summary[0].mid(264, 50), FixedWidthRecord::FormatAlpha(QStringLiteral("הרצל 1"), 50));
    EXPECT_EQ(summary[0].mid(324, 30), FixedWidthRecord::FormatAlpha(QStringLiteral("חו לון"), 30));
    for (int i = 1; i < summary.size(); ++i)
        EXPECT_EQ(summary[i].size(), 19) << summary[i].toStdString();
}

// A period that ends before it starts is refused with a message: no folder, no file, no "success".
TEST_F(OpenFormatDlgTest, APeriodEndingBeforeItStartsIsRefused)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    AnswerMessage(QStringLiteral("תאריך הסיום מוקדם מתאריך ההתחלה"));
    QString status;
    driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
        d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 12, 31));
        d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 1, 1));
        d.Click(IDC_OPENFORMAT_RUN);
        status = d.Text(IDC_OPENFORMAT_STATUS);
        return d.Click(IDCANCEL);
    });
    COpenFormatDlg dialog;
    dialog.DoModal();
    EXPECT_FALSE(dialog.m_bLastRunOk);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(status, QString());
    EXPECT_FALSE(QDir(Path(QStringLiteral("openfrmt"))).exists());
    EXPECT_TRUE(shell.RequestsOf(ShellRequest::Open).isEmpty());

    // A period of one day runs.
    driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
        d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 6, 1));
        d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 6, 1));
        d.Click(IDC_OPENFORMAT_RUN);
        return d.Click(IDCANCEL);
    });
    COpenFormatDlg oneDay;
    oneDay.DoModal();
    EXPECT_TRUE(oneDay.m_bLastRunOk);
}

// A cheque number written with letters ("A123") is a mandatory number of the payment line: its digits.
TEST_F(OpenFormatDlgTest, AChequeNumberWithLettersIsWrittenAsItsDigits)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    Exec(QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                        "Invoice_FinalCost_Curr1, Invoice_WithVat) VALUES (?, '2026-05-01 00:00:00', 2, 300, 300)"),
        { qlonglong(customer) });
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_PayType, Pay_Sum, Pay_CheckNo, Pay_Date) VALUES "
                        "(1, 'המחאה', 100, 'A123', '2026-05-01 00:00:00'), "
                        "(1, 'המחאה', 100, '00456', '2026-05-02 00:00:00'), "
                        "(1, 'מזומן', 100, '', '2026-05-03 00:00:00')"));
    const RunResult result = RunDialog();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(PaymentFields(result, 85, 10), (QList<QByteArray> { "0000000123", "0000000456", "0000000000" }));
}

// A first run that fails says why, once, and leaves nothing of itself: no file, no page, no run folder.
TEST_F(OpenFormatDlgTest, AFailedFirstRunSaysSoOnceAndLeavesNothing)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    Exec(QStringLiteral("DROP TABLE TblPay"));
    AnswerMessage(QStringLiteral("שגיאה בפתיחת רשומה בבסיס הנתונים"));
    QString status;
    const RunResult result = RunDialog(&status);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(status, QStringLiteral("התהליך נכשל"));
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_TRUE(shell.RequestsOf(ShellRequest::Open).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(COpenFormatDlg::OutputRoot()));
}

// After a good run, a run into the same folder that fails at any step (a statement, the data file, the archive,
// the summary file or the page taking its name) says so once and leaves the four files of the good run byte for
// byte, with nothing beside them.
TEST_F(OpenFormatDlgTest, AFailedRunAfterAGoodOneLeavesTheFourFilesByteForByte)
{
    QMap<QString, QByteArray> earlier;
    const RunResult first = GoodRunThenOneMoreReceipt(earlier);
    ASSERT_TRUE(first.ok);
    ASSERT_EQ(earlier.keys(), (QStringList { "bkmvdata.txt", "bkmvdata.zip", "ini.txt", "report.htm" }));

    struct Case {
        const char* name; // the file whose move fails; none: a statement fails
        bool aside; // its earlier file moved aside, else the new one moved in
        const char16_t* message;
    };
    const Case cases[] = {
        { "bkmvdata.txt", false, u"לא נכתב" },
        { "bkmvdata.zip", false, u"לא נכתב" },
        { "ini.txt", false, u"לא נכתב" },
        { "report.htm", false, u"לא נכתב" },
        { "bkmvdata.txt", true, u"לא נכתב" },
        { "ini.txt", true, u"לא נכתב" },
        { nullptr, false, u"שגיאה בפתיחת רשומה בבסיס הנתונים" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "statement");
        SCOPED_TRACE(c.aside ? "moved aside" : "moved in");
        const qsizetype shown = Messages().size();
        if (c.name) {
            const QString name = QString::fromLatin1(c.name);
            const QString from = c.aside ? first.folder + u'/' + name : QStringLiteral("/new/") + name;
            const QString to = c.aside ? QStringLiteral("/earlier/") + name : first.folder + u'/' + name;
            WholeFileSet::SetRenameHook([from, to](const QString& f, const QString& t) {
                return f.endsWith(from) && t.endsWith(to) ? EIO : 0;
            });
        } else {
            WholeFileSet::SetRenameHook({});
            Exec(QStringLiteral("DROP TABLE TblPay"));
        }
        AnswerMessage(QString::fromUtf16(c.message));
        QString status;
        const RunResult second = RunDialog(&status);
        EXPECT_FALSE(second.ok);
        EXPECT_EQ(second.folder, first.folder);
        EXPECT_EQ(status, QStringLiteral("התהליך נכשל"));
        ASSERT_EQ(Messages().size(), shown + 1);
        if (c.name) { // the file that failed is named, as it stands in the run folder
            const QString message = IsolatedText::Stripped(Messages().last());
            EXPECT_TRUE(
                message.contains(first.folder + u'/' + QString::fromLatin1(c.name) + QStringLiteral(" לא נכתב")))
                << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral(".set-")));
        }
        EXPECT_EQ(FolderContents(first.folder), earlier);
    }
    EXPECT_EQ(shell.RequestsOf(ShellRequest::Open).size(), 1); // the good run's page only
}

// A run cut short between any two steps of putting its four files in place (stopped dead as by a crash, its staging
// folder left as it stood), then the program's next start or its next run: the run folder holds one whole set, the
// earlier one up to the point of no return and the new one after it, every file byte for byte (so the counts of
// ini.txt, the data file, the archive and the page agree), and nothing hidden beside it.
TEST_F(OpenFormatDlgTest, ARunCutShortIsSettledByTheNextStartOrRun)
{
    QMap<QString, QByteArray> earlier;
    const RunResult first = GoodRunThenOneMoreReceipt(earlier);
    ASSERT_TRUE(first.ok);
    int steps = 0;
    int stopAt = -1;
    WholeFileSet::SetStepHook([&](int step) {
        steps = std::max(steps, step + 1);
        return step == stopAt;
    });
    ASSERT_TRUE(RunDialog().ok);
    const QMap<QString, QByteArray> newer = FolderContents(first.folder);
    ASSERT_NE(newer.value(QStringLiteral("ini.txt")), earlier.value(QStringLiteral("ini.txt"))); // two receipts
    ASSERT_GE(steps, 13); // four files in, a journal, eight renames
    const QStringList names { "bkmvdata.txt", "bkmvdata.zip", "ini.txt", "report.htm" };
    const auto putEarlierBack = [&] {
        QDir(first.folder).removeRecursively();
        QDir().mkpath(first.folder);
        for (auto file = earlier.cbegin(); file != earlier.cend(); ++file) {
            QFile out(first.folder + u'/' + file.key());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.value());
        }
    };

    for (int step = 0; step < steps; ++step)
        for (const bool run : { false, true }) {
            SCOPED_TRACE(QStringLiteral("cut short before step %1, then %2")
                             .arg(step)
                             .arg(run ? QStringLiteral("a run") : QStringLiteral("a start"))
                             .toStdString());
            putEarlierBack();
            stopAt = step;
            AnswerMessage(QStringLiteral("לא נכתב"));
            EXPECT_FALSE(RunDialog().ok);
            stopAt = -1;
            ASSERT_FALSE(QDir(first.folder).entryList({ ".set-*" }, QDir::Dirs | QDir::Hidden).isEmpty());
            if (run) {
                EXPECT_TRUE(RunDialog().ok);
            } else {
                driver.Answer<COpenFormatDlg>([](COpenFormatDlg& d) { return d.Click(IDCANCEL); });
                COpenFormatDlg start;
                start.DoModal();
            }
            // Only the last step, the staging folder's removal, comes after the point of no return.
            EXPECT_EQ(FolderContents(first.folder), run || step == steps - 1 ? newer : earlier);
            EXPECT_EQ(QDir(first.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), names);
        }

    // A first run cut short: the start leaves no run folder, as a failed first run leaves none.
    QDir(COpenFormatDlg::OutputRoot()).removeRecursively();
    stopAt = steps / 2;
    AnswerMessage(QStringLiteral("לא נכתב"));
    EXPECT_FALSE(RunDialog().ok);
    stopAt = -1;
    ASSERT_TRUE(QFileInfo::exists(first.folder));
    driver.Answer<COpenFormatDlg>([](COpenFormatDlg& d) { return d.Click(IDCANCEL); });
    COpenFormatDlg start;
    start.DoModal();
    EXPECT_EQ(QDir(COpenFormatDlg::OutputRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

// The run folder removed while the run writes: the message names the folder as missing, not a failed write.
TEST_F(OpenFormatDlgTest, ARunFolderThatVanishesIsNamedAsMissing)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    const QString folder = Path(QStringLiteral("openfrmt/51234567.26/12161030"));
    AnswerMessage(QStringLiteral("אינה קיימת"));
    driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
        d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 1, 1));
        d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 12, 31));
        // Taken away as soon as the run first lets the window repaint, after it has made the folder.
        QTimer::singleShot(0, [] { QDir(COpenFormatDlg::OutputRoot()).removeRecursively(); });
        d.Click(IDC_OPENFORMAT_RUN);
        EXPECT_FALSE(d.m_bLastRunOk);
        return d.Click(IDCANCEL);
    });
    COpenFormatDlg dialog;
    dialog.DoModal();
    ASSERT_EQ(Messages().size(), 1);
    const QString message = IsolatedText::Stripped(Messages().first());
    EXPECT_TRUE(message.contains(QStringLiteral("התיקייה ") + folder + QStringLiteral(" אינה קיימת")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("שגיאה בכתיבת")));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// The page shows its folder as the folder: each part in its place, a Hebrew folder too, and not a character the
// page's code page lacks ("#").
TEST_F(OpenFormatDlgTest, TheSummaryPageShowsItsFolder)
{
    AfxSetProgramFolder(Path(QStringLiteral("משרד ראשי/2026")));
    SetBusinessNumber(QStringLiteral("512345678"));
    const RunResult result = RunDialog();
    ASSERT_TRUE(result.ok);

    QFile file(result.folder + QStringLiteral("/report.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains('#'));
    const QString page = CUnicodeTextFile::Decode(bytes, CUnicodeTextFile::codePageAnsi).value_or(QString());
    QString parts;
    for (const QString& part : result.folder.split(u'/', Qt::SkipEmptyParts))
        parts += QStringLiteral("/<bdi>") + part.toHtmlEscaped() + QStringLiteral("</bdi>");
    EXPECT_TRUE(
        page.contains(QStringLiteral("<div dir='ltr' style='text-align: left;'>") + parts + QStringLiteral("</div>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<bdi>משרד ראשי</bdi>/<bdi>2026</bdi>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<li>")));
}

// A bank stored only as text: a whole name of the bank table first, then the banks' keywords in their order (the
// text's letters lower-cased), then a short text as the bank's number; else 0. The summary page lists each text
// written as 0 once, as written, and tells a name two banks of the table share from one that names no bank.
TEST_F(OpenFormatDlgTest, ABankTextGoesOutAsTheBankItNames)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    Exec(QStringLiteral("INSERT INTO TblBank (Bank_Num, Bank_Name) VALUES ('70', 'בנק כפול'), ('71', 'בנק כפול')"));
    AddReceipt(500);
    struct Case {
        const char16_t* bank;
        QByteArray field;
    };
    const Case cases[] = {
        { u"בנק הדואר", "0000000009" }, // the table's whole names before the keywords ("אגוד" gives 13)
        { u"בנק פועלי אגודת ישראל", "0000000052" },
        { u"פועלים", "0000000012" },
        { u"BANK LEUMI", "0000000010" },
        { u"מזרחי", "0000000020" },
        { u"הבינלאומי", "0000000031" },
        { u"לאומי סניף בינלאומי", "0000000031" }, // the last keyword in the table's order
        { u"Bank Hapoalim", "0000000012" },
        { u"12", "0000000012" },
        { u"ara", "0000000000" }, // a short text is a number, never a name
        { u"בנק <דמיוני>", "0000000000" },
        { u"בנק כפול", "0000000000" },
        { u"בנק <דמיוני>", "0000000000" },
        { u"", "0000000000" },
    };
    const QString pay = QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_PayType, Pay_Sum, Pay_CheckNo, "
                                       "Pay_Date, Pay_Bank) VALUES (1, 'המחאה', 100, '7', '2026-05-01 00:00:00', ?)");
    QList<QByteArray> expected;
    for (const Case& c : cases) {
        Exec(pay, { QString::fromUtf16(c.bank) });
        expected << c.field;
    }
    const RunResult result = RunDialog();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(PaymentFields(result, 50, 10), expected);

    QFile file(result.folder + QStringLiteral("/report.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = CUnicodeTextFile::Decode(file.readAll(), CUnicodeTextFile::codePageAnsi).value_or(QString());
    EXPECT_TRUE(page.contains(QStringLiteral("שמות בנקים שלא זוהו (נכתבו כמספר בנק 0):<ul><li><bdi>ara</bdi></li>"
                                             "<li><bdi>בנק &lt;דמיוני&gt;</bdi></li></ul>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("שמות בנקים המשותפים לכמה בנקים בטבלת הבנקים (נכתבו כמספר בנק 0):"
                                             "<ul><li><bdi>בנק כפול</bdi></li></ul>")))
        << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("<li>")), 3);
    EXPECT_FALSE(page.contains(QStringLiteral("כטקסט")));
}

TEST_F(OpenFormatDlgTest, TheFolderLineReadsThePathLeftToRightAfterTheHebrew)
{
    // A folder short enough to show whole (a long one loses its middle: the layout test shows one).
    const QString programFolder = AfxProgramFolder();
    AfxSetProgramFolder(QStringLiteral("/home/office"));
    QString text;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
        auto* label = qobject_cast<QLabel*>(d.ControlWidget(IDC_OPENFORMAT_FOLDER));
        EXPECT_NE(label, nullptr);
        if (label) {
            text = label->text();
            font = label->font();
            direction = label->layoutDirection();
        }
        return d.Click(IDCANCEL);
    });
    COpenFormatDlg dialog;
    dialog.DoModal();
    const QString path = QDir::toNativeSeparators(COpenFormatDlg::OutputRoot());
    AfxSetProgramFolder(programFolder);
    // Where each letter of the text stands, the invisible marks that set the path's direction aside.
    QList<qsizetype> letters;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].category() != QChar::Other_Format) {
            letters << i;
            shown += text[i];
        }
    const qsizetype at = shown.indexOf(path);
    ASSERT_GE(at, 0) << text.toStdString();
    ASSERT_TRUE(path.startsWith(u'/'));
    EXPECT_TRUE(text.startsWith(QStringLiteral("הקבצים ישמרו ב- ")));

    // The line as the label lays it out: every character of the path drawn to the right of the one
    // before it, its leading "/" included, and the whole path to the left of the Hebrew that opens the line.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    const auto left = [&line](qsizetype i) {
        const QList<QGlyphRun> glyphs = line.glyphRuns(int(i), 1);
        return glyphs.isEmpty() ? qreal(-1) : glyphs.first().boundingRect().left();
    };
    for (qsizetype i = at; i + 1 < at + path.size(); ++i)
        EXPECT_LT(left(letters[i]), left(letters[i + 1])) << "at " << path.mid(i - at, 2).toStdString();
    EXPECT_LT(left(letters[at + path.size() - 1]), left(0));
}

TEST_F(OpenFormatDlgTest, WindowMenuOpensTheAboutBox)
{
    ExpectAboutOffered(WindowMenuOf<COpenFormatDlg>(driver), QStringLiteral("VrxOpenFormat"));
}

} // namespace

// A database with damaged pages: the program says so once (the message names the repair); a run is refused, since a
// tax file from it could lack records: no run folder, nothing written to the database.
TEST_F(OpenFormatDlgTest, ADamagedDatabaseIsSaidSoAtTheStartAndNoFilesAreMadeFromIt)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    ASSERT_TRUE(DamageTablePages(DatabasePath(), QStringLiteral("TblBank")));
    const QByteArray before = DatabaseBytes(DatabasePath());
    const QString damaged = DbOperation::CauseText(AdoError::Cause::Damaged);
    ASSERT_TRUE(damaged.contains(QStringLiteral("תיקון בסיס הנתונים")));
    AnswerMessage(damaged);
    driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
        d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 1, 1));
        d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 12, 31));
        for (int run = 0; run < 2; ++run) {
            d.SetDlgItemText(IDC_OPENFORMAT_STATUS, QString());
            d.Click(IDC_OPENFORMAT_RUN);
            EXPECT_FALSE(d.m_bLastRunOk);
            EXPECT_EQ(d.Text(IDC_OPENFORMAT_STATUS), QStringLiteral("התהליך נכשל"));
        }
        return d.Click(IDCANCEL);
    });
    CVrxOpenFormatApp app;
    EXPECT_FALSE(app.InitInstance());
    // Said once in the program's run: the check of the start and the refused runs do not repeat it.
    EXPECT_EQ(Messages(), QStringList { damaged });
    EXPECT_FALSE(QFileInfo::exists(COpenFormatDlg::OutputRoot()));
    EXPECT_EQ(DatabaseBytes(DatabasePath()), before);
}

// A file that is no database of the program (a text file, an empty file, another program's database) at the database
// setting: the program says so, naming the file and the setting that names it, as the main program does, and sends no
// one to the repair; a run is refused with the same and makes no folder. Nothing is written to the file or beside it.
TEST_F(OpenFormatDlgTest, AFileThatIsNoDatabaseIsSaidSoAndNoFilesAreMade)
{
    for (const ForeignDatabaseFile& file : MakeForeignDatabaseFiles(Path(QStringLiteral("office")))) {
        SCOPED_TRACE(file.kind);
        SetIni(QStringLiteral("MDBFile"), file.path + u';');
        const QString told = DbOperation::NotDatabaseText(file.path);
        AnswerMessage(told);
        AnswerMessage(told);
        driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
            d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 1, 1));
            d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 12, 31));
            d.Click(IDC_OPENFORMAT_RUN);
            EXPECT_FALSE(d.m_bLastRunOk);
            return d.Click(IDCANCEL);
        });
        CVrxOpenFormatApp app;
        EXPECT_FALSE(app.InitInstance());
        // Once when the program starts, once by the run.
        EXPECT_EQ(Messages(), (QStringList { told, told }));
        EXPECT_FALSE(QFileInfo::exists(COpenFormatDlg::OutputRoot()));
        EXPECT_TRUE(file.Unchanged());
        driver.ClearLog();
    }
}

// A sound database reached through a symbolic link (a link to the file, or the file in a linked folder) is exported
// as any other: the program's start does not call it damaged, and the run writes its files.
TEST_F(OpenFormatDlgTest, ADatabaseReachedThroughALinkIsExported)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    AddReceipt(300);
    for (const QString& path : LinkedDatabasePaths(DatabasePath(), Path(QString()))) {
        SCOPED_TRACE(path.toStdString());
        SetIni(QStringLiteral("MDBFile"), path + u';');
        bool ok = false;
        driver.Answer<COpenFormatDlg>([&](COpenFormatDlg& d) {
            d.SetDate(IDC_OPENFORMAT_FROM, QDate(2026, 1, 1));
            d.SetDate(IDC_OPENFORMAT_TO, QDate(2026, 12, 31));
            d.Click(IDC_OPENFORMAT_RUN);
            ok = d.m_bLastRunOk;
            return d.Click(IDCANCEL);
        });
        CVrxOpenFormatApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(ok);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
        QFile data(Path(QStringLiteral("openfrmt/51234567.26/12161030/bkmvdata.txt")));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        EXPECT_TRUE(data.readAll().contains("C100"));
    }
}

// The bank of a payment is the one the payment dialog links it to (its number in the bank table, whatever its
// name), with the branch and account the dialog stores; a bank named only as text, as older payments were, by
// its name; none gives 0.
TEST_F(OpenFormatDlgTest, APaymentCarriesTheBankItIsLinkedTo)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    Exec(QStringLiteral("INSERT INTO TblBank (Bank_Num, Bank_Name) VALUES ('68', 'בנק דקסיה')"));
    AddReceipt(400);
    const QString pay = QStringLiteral(
        "INSERT INTO TblPay (Pay_InvoiceCode, Pay_PayType, Pay_Sum, Pay_CheckNo, Pay_Date, Pay_BankCode, Pay_Bank, "
        "Pay_Branch, Pay_AccountNo) VALUES (1, 'המחאה', 100, '77', '2026-05-01 00:00:00', "
        "(SELECT coalesce(max(Bank_Code), 0) FROM TblBank WHERE Bank_Num = ?), ?, ?, ?)");
    Exec(pay, { QStringLiteral("12"), QString(), QStringLiteral("645"), QStringLiteral("123456") });
    Exec(pay, { QStringLiteral("68"), QString(), QStringLiteral("1"), QStringLiteral("2") });
    Exec(pay, { QString(), QStringLiteral("בנק לאומי"), QStringLiteral("3"), QStringLiteral("4") });
    Exec(pay, { QString(), QString(), QString(), QString() });
    const RunResult result = RunDialog();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(PaymentFields(result, 50, 35), // bank, branch, account
        (QList<QByteArray> { "0000000012"
                             "0000000645"
                             "000000000123456",
            "0000000068"
            "0000000001"
            "000000000000002",
            "0000000010"
            "0000000003"
            "000000000000004",
            "0000000000"
            "0000000000"
            "000000000000000" }));
}

// Texts stored with a control character in them (an ESC inside a bank's name, an SOH or DEL before a number) read
// as the user typed them: the bank by its whole name or its number, the branch and account by their digits, the
// business's postal code after its city.
TEST_F(OpenFormatDlgTest, AControlCharacterInAStoredTextHidesNoBankOrNumber)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    Exec(QStringLiteral("UPDATE TblSetup SET Setup_Address = ?"), { QStringLiteral("הרצל 1, חולון, \u000158000") });
    Exec(QStringLiteral("INSERT INTO TblBank (Bank_Num, Bank_Name) VALUES (?, 'בנק דקסיה')"),
        { QStringLiteral("\u000168") });
    AddReceipt(400);
    const QString pay = QStringLiteral(
        "INSERT INTO TblPay (Pay_InvoiceCode, Pay_PayType, Pay_Sum, Pay_CheckNo, Pay_Date, Pay_BankCode, Pay_Bank, "
        "Pay_Branch, Pay_AccountNo) VALUES (1, 'המחאה', 100, '77', '2026-05-01 00:00:00', ?, ?, ?, ?)");
    const qlonglong linked = LastCode(QStringLiteral("TblBank"), QStringLiteral("Bank_Code"));
    Exec(pay,
        { 0, QStringLiteral("בנק פועלי\u001Bאגודת ישראל"), QStringLiteral("\u0001645"),
            QStringLiteral("\u007F123456") });
    Exec(pay, { linked, QString(), QStringLiteral("\u001B12"), QStringLiteral("45678\u0001-9") });
    Exec(pay, { 0, QStringLiteral("\u000152"), QStringLiteral("\r\n3"), QStringLiteral("\u00014") });
    const RunResult result = RunDialog();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(PaymentFields(result, 50, 35), // bank, branch, account
        (QList<QByteArray> { "0000000052"
                             "0000000645"
                             "000000000123456",
            "0000000068"
            "0000000012"
            "000000000045678",
            "0000000052"
            "0000000003"
            "000000000000004" }));

    QFile ini(result.folder + QStringLiteral("/ini.txt"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray a000 = ini.readLine();
    EXPECT_EQ(a000.mid(324, 30), FixedWidthRecord::FormatAlpha(QStringLiteral("חולון"), 30));
    EXPECT_EQ(a000.mid(354, 8), QByteArray("58000   "));
    // Every bank was found: the summary page lists no bank written as 0.
    QFile page(result.folder + QStringLiteral("/report.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_FALSE(page.readAll().contains("<li>"));
}

// The summary file's city is the city, whether or not a postal code follows it, and a seven-digit postal code is
// kept whole.
TEST_F(OpenFormatDlgTest, TheBusinessAddressGivesItsCityAndPostalCodeApart)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    AddReceipt(400);
    const struct {
        const char16_t* address;
        QByteArray postalCode;
    } cases[] = {
        { u"הרצל 5, נתניה", "        " },
        { u"הרצל 5, נתניה, 4250405", "4250405 " },
    };
    for (const auto& c : cases) {
        const QString address = QString::fromUtf16(c.address);
        Exec(QStringLiteral("UPDATE TblSetup SET Setup_Address = ?"), { address });
        const RunResult result = RunDialog();
        ASSERT_TRUE(result.ok) << address.toStdString();
        QFile ini(result.folder + QStringLiteral("/ini.txt"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray a000 = ini.readLine();
        EXPECT_EQ(a000.mid(264, 50), FixedWidthRecord::FormatAlpha(QStringLiteral("הרצל 5"), 50))
            << address.toStdString();
        EXPECT_EQ(a000.mid(324, 30), FixedWidthRecord::FormatAlpha(QStringLiteral("נתניה"), 30))
            << address.toStdString();
        EXPECT_EQ(a000.mid(354, 8), c.postalCode) << address.toStdString();
    }
}

// The disk fills during a second run into the same folder, or the folder may no longer be written: one message that
// says so, no "ready", the earlier run's files byte for byte as they were, and no temporary file left.
TEST_F(OpenFormatDlgTest, AFullDiskOrAReadOnlyFolderKeepsTheEarlierFiles)
{
    SmallFileSystem disk(1);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.Reason().toStdString();
    AfxSetProgramFolder(disk.Path(QString()));
    QMap<QString, QByteArray> earlier;
    const RunResult first = GoodRunThenOneMoreReceipt(earlier);
    ASSERT_TRUE(first.ok);
    ASSERT_EQ(earlier.keys(), (QStringList { "bkmvdata.txt", "bkmvdata.zip", "ini.txt", "report.htm" }));
    ASSERT_TRUE(disk.Fill());
    AnswerMessage(QStringLiteral("אין מקום פנוי בדיסק"));
    QString status;
    const RunResult second = RunDialog(&status);
    disk.Free();
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.folder, first.folder);
    EXPECT_EQ(status, QStringLiteral("התהליך נכשל"));
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(FolderContents(first.folder), earlier);

    ASSERT_TRUE(disk.MakeReadOnly());
    AnswerMessage(QStringLiteral("אין הרשאה לכתוב בתיקייה"));
    const RunResult third = RunDialog(&status);
    EXPECT_FALSE(third.ok);
    EXPECT_EQ(status, QStringLiteral("התהליך נכשל"));
    EXPECT_EQ(Messages().size(), 2);
    EXPECT_EQ(FolderContents(first.folder), earlier);
    EXPECT_EQ(shell.RequestsOf(ShellRequest::Open).size(), 1); // the first run's page only
}

namespace {

// A tax invoice of May 2026 as the program stores one: its amounts made from its works' net, its own VAT percent,
// rate and extra sum by the one rule of a document's amounts.
struct Invoice {
    const char* what;
    QVariantMap work; // its unit columns and amounts; none: a document without works
    int extraKind = 0;
    double extraSum = 0;
    bool abroad = false;
    bool dollars = false;
};

class DocumentLinesTest : public OpenFormatDlgTest {
protected:
    static constexpr double kRate = 3.7;

    void SetUp() override
    {
        OpenFormatDlgTest::SetUp();
        SetBusinessNumber(QStringLiteral("512345678"));
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'"));
        Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
        Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Code, Currency_Name, Currency_EngName, "
                            "Currency_ToShekel) VALUES (2, 'דולר', 'USD', 3.7)"));
        m_customer = AddCustomer(QStringLiteral("לקוח"));
    }

    // The invoice with its work; its number is its code + 1000.
    void Add(int code, const Invoice& invoice)
    {
        const int currency = invoice.dollars ? 2 : 1;
        const double vatPercent = invoice.abroad ? 0 : 17;
        double worksNet = 0;
        if (!invoice.work.isEmpty()) {
            QVariantMap work = invoice.work;
            work.insert(QStringLiteral("Work_Num"), code);
            work.insert(QStringLiteral("Work_CustomerCode"), qlonglong(m_customer));
            work.insert(QStringLiteral("Work_IssueDate"), QStringLiteral("2026-05-01 00:00:00"));
            work.insert(QStringLiteral("Work_StatusCode"), 2);
            work.insert(QStringLiteral("Work_CurrencyCode"), currency);
            work.insert(QStringLiteral("Work_CurrencyValue"), invoice.dollars ? kRate : 0);
            work.insert(QStringLiteral("Work_VATValue"), 17);
            QStringList marks(work.size(), QStringLiteral("?"));
            Exec(QStringLiteral("INSERT INTO TblWork (%1) VALUES (%2)").arg(work.keys().join(u','), marks.join(u',')),
                work.values());
            Exec(QStringLiteral("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES "
                                "(?, ?)"),
                { code, qlonglong(LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"))) });
            // A document without VAT takes a price including VAT back to net at the VAT setting, as it is issued.
            worksNet = CDocumentTotals::WorkNet(work.value(QStringLiteral("Work_FinalCost")).toDouble(),
                work.value(QStringLiteral("Work_IncludesVAT")).toInt() != 0, vatPercent, 17);
        }
        const DocumentAmounts a = DocumentAmounts::FromWorks(
            worksNet, vatPercent, invoice.dollars ? kRate : 0, invoice.dollars, invoice.extraKind, invoice.extraSum);
        Exec(QStringLiteral(
                 "INSERT INTO TblInvoice (Invoice_Code, Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                 "Invoice_Curr1_Code, Invoice_Curr2_Code, Invoice_CurrencyValue, Invoice_VatValue, "
                 "Invoice_ExtraSum_Type, Invoice_ExtraSum_Cost, Invoice_FinalCost_Curr1, Invoice_Vat, "
                 "Invoice_WithVat, Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, Invoice_WithVat_Curr2) VALUES (?, ?, "
                 "'2026-05-02 00:00:00', 2, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { code, qlonglong(m_customer), currency, invoice.dollars ? kRate : 0, vatPercent, invoice.extraKind,
                invoice.extraSum, a.finalCost1, a.vat1, a.withVat1, a.finalCost2, a.vat2, a.withVat2 });
    }

    // The run's data file, checked against the layout, and its summary page.
    QList<QByteArray> Run(QString& page)
    {
        const RunResult result = RunDialog();
        EXPECT_TRUE(result.ok);
        QFile data(result.folder + QStringLiteral("/bkmvdata.txt"));
        EXPECT_TRUE(data.open(QIODevice::ReadOnly));
        const QList<QByteArray> records = CrLfRecords(data.readAll());
        ExpectRecordLengths(records,
            { { "A100", OpenFormatRecords::kA100Length }, { "C100", OpenFormatRecords::kC100Length },
                { "D110", OpenFormatRecords::kD110Length }, { "Z900", OpenFormatRecords::kZ900Length } });
        QFile report(result.folder + QStringLiteral("/report.htm"));
        EXPECT_TRUE(report.open(QIODevice::ReadOnly));
        page = CUnicodeTextFile::Decode(report.readAll(), CUnicodeTextFile::codePageAnsi).value_or(QString());
        return records;
    }

    long m_customer = 0;
};

QVariantMap words1000()
{
    return { { QStringLiteral("Work_WordsCount"), 1000 }, { QStringLiteral("Work_CostPerWord"), 1 },
        { QStringLiteral("Work_CalculatedCost"), 1000 }, { QStringLiteral("Work_FinalCost"), 1000 } };
}

// An S 15.2 field of a record, in agorot.
qint64 amountAt(const QByteArray& record, int position)
{
    return record.mid(position - 1, 15).toLongLong();
}

} // namespace

// Every tax invoice's lines add up to the net of its header, whatever it bills: units of every kind, a minimum, a
// work's extra charge, its own extra sum with its sign, no works at all, a price including VAT on a document
// without VAT, amounts in dollars; where rounding each line leaves an agora, a line says so. Its header's total is
// the document's own, an extra sum after VAT included.
TEST_F(DocumentLinesTest, EveryInvoicesLinesAddUpToItsHeader)
{
    const auto unit = [](const char* count, double n, const char* price, double p, double amount) {
        return QVariantMap { { QLatin1String(count), n }, { QLatin1String(price), p },
            { QStringLiteral("Work_CalculatedCost"), amount }, { QStringLiteral("Work_FinalCost"), amount } };
    };
    QVariantMap minimum = unit("Work_WordsCount", 100, "Work_CostPerWord", 1, 300);
    minimum.insert(QStringLiteral("Work_ExtraSum_Cost"), 20);
    minimum.insert(QStringLiteral("Work_MinPayment"), 300);
    QVariantMap halves = unit("Work_HoursCount_Edit", 1, "Work_CostPerHour_Edit", 50, 100);
    halves.insert(QStringLiteral("Work_WordsCount"), 1);
    halves.insert(QStringLiteral("Work_CostPerWord"), 50);
    halves.insert(QStringLiteral("Work_IncludesVAT"), -1);
    QVariantMap dollarHalves = unit("Work_HoursCount", 1, "Work_CostPerHour", 1.115, 2.23);
    dollarHalves.insert(QStringLiteral("Work_PagesCount_Edit"), 1);
    dollarHalves.insert(QStringLiteral("Work_CostPerPage_Edit"), 1.115);
    QVariantMap inclusive = unit("Work_WordsCount", 1000, "Work_CostPerWord", 1.17, 1170);
    inclusive.insert(QStringLiteral("Work_IncludesVAT"), -1);

    const struct Case {
        Invoice invoice;
        QStringList units; // of its lines, in order
        QList<qint64> totals; // in agorot
    } cases[] = {
        { { "2 days × 500", unit("Work_DaysCount", 2, "Work_CostPerDay", 500, 1000) }, { "תרגום ימים" }, { 100000 } },
        { { "misc 1 × 800", unit("Work_MiscCount_Edit", 1, "Work_CostPerMisc_Edit", 800, 800) }, { "עריכה שונות" },
            { 80000 } },
        { { "no works, a typed charge of 1,000", {}, 1, 1000 }, { "סכום המסמך" }, { 100000 } },
        { { "a credit of 50 before VAT", words1000(), 0, 50 }, { "תרגום מילים", "חיוב/זיכוי נוסף בחשבונית" },
            { 100000, -5000 } },
        { { "a credit of 117 including VAT", words1000(), 2, 117 }, { "תרגום מילים" }, { 100000 } },
        { { "a charge of 30 after VAT", words1000(), 3, 30 }, { "תרגום מילים" }, { 100000 } },
        { { "a credit of 20 after VAT", words1000(), 2, 20 }, { "תרגום מילים" }, { 100000 } },
        { { "abroad, a work of 1,170 including VAT", inclusive, 0, 0, true }, { "תרגום מילים" }, { 100000 } },
        { { "a minimum above the words and the work's extra charge", minimum },
            { "תרגום מילים", "חיוב נוסף בעבודה", "השלמה למחיר מינימום" }, { 10000, 2000, 18000 } },
        { { "two halves including VAT", halves }, { "תרגום מילים", "עריכה שעות", "הפרש עיגול" }, { 4274, 4274, -1 } },
        { { "dollars at 3.7", dollarHalves, 1, 1, false, true },
            { "תרגום שעות", "עריכה עמודים", "חיוב/זיכוי נוסף בחשבונית", "הפרש עיגול" }, { 413, 413, 370, -1 } },
    };
    int code = 0;
    for (const Case& c : cases)
        Add(++code, c.invoice);

    QString page;
    const QList<QByteArray> records = Run(page);
    code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoice.what);
        const QByteArray number = FixedWidthRecord::FormatNumeric(1000 + ++code, 0, false, 20);
        const auto header = std::find_if(records.begin(), records.end(), [&](const QByteArray& record) {
            return record.startsWith("C100") && record.mid(22, 23) == "305" + number;
        });
        ASSERT_NE(header, records.end());
        const qint64 net = amountAt(*header, 318);
        EXPECT_EQ(net,
            qRound64(Scalar(QStringLiteral("SELECT Invoice_FinalCost_Curr1 FROM TblInvoice WHERE "
                                           "Invoice_Code = ?"),
                         { code })
                         .toDouble()
                * 100));
        EXPECT_EQ(amountAt(*header, 348),
            qRound64(Scalar(QStringLiteral("SELECT Invoice_WithVat FROM TblInvoice WHERE Invoice_Code = ?"), { code })
                         .toDouble()
                * 100))
            << "the total with VAT is the document's own";
        QStringList units;
        QList<qint64> totals;
        qint64 sum = 0;
        for (const QByteArray& record : records)
            if (record.startsWith("D110") && record.mid(49, 23) == "305" + number) {
                units << CUnicodeTextFile::Decode(record.mid(203, 20), CUnicodeTextFile::codePageAnsi)
                             .value_or(QString())
                             .trimmed();
                totals << amountAt(record, 271);
                sum += totals.last();
            }
        QStringList expected;
        for (const QString& text : c.units)
            expected << text.left(20); // as wide as the field
        EXPECT_EQ(units, expected);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(sum, net);
    }
    EXPECT_FALSE(page.contains(QStringLiteral("אינו שווה"))) << "no document is named";
}

// A document whose stored net is not what its works come to (changed from outside the program) has lines that do
// not add up to its header, by much or by a few agorot beyond rounding: the files are still written, and the
// summary page names it with both sums; a document that adds up is not named.
TEST_F(DocumentLinesTest, ADocumentWhoseLinesMissItsHeaderIsNamedOnTheSummaryPage)
{
    for (int code = 1; code <= 3; ++code)
        Add(code, { "1,000 words", words1000() });
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_FinalCost_Curr1 = 900 WHERE Invoice_Code = 1"));
    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_FinalCost_Curr1 = 1000.05 WHERE Invoice_Code = 3"));
    QString page;
    const QList<QByteArray> records = Run(page);
    EXPECT_EQ(
        std::count_if(records.begin(), records.end(), [](const QByteArray& r) { return r.startsWith("D110"); }), 3)
        << "no line makes up a difference that rounding does not explain";
    EXPECT_TRUE(page.contains(
        QStringLiteral("חשבונית מס 1001: סכום השורות 1000.00, סכום לפני מע\"מ בכותרת 900.00").toHtmlEscaped()))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("חשבונית מס 1002")));
    EXPECT_TRUE(page.contains(
        QStringLiteral("חשבונית מס 1003: סכום השורות 1000.00, סכום לפני מע\"מ בכותרת 1000.05").toHtmlEscaped()));
}

// The office's document kinds decide the documents' types, whatever this PC's profile holds: with the combined tax
// invoice/receipt and deal accounts (not reported), a PC with a fresh profile and one whose profile still holds the
// defaults export 305 for the tax invoice and 320 for the tax invoice/receipt, and leave the deal account out.
TEST_F(OpenFormatDlgTest, TheDocumentTypesFollowTheOfficesKindsNotThisPcsProfile)
{
    SetBusinessNumber(QStringLiteral("512345678"));
    SetDocumentKind(QStringLiteral("SecondDoc"), 0);
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    const qlonglong customer = AddCustomer(QStringLiteral("לקוח"));
    for (const char* table : { "TblInvoiceDeal", "TblInvoice", "TblInvoiceRec" })
        Exec(QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                            "Invoice_Printed, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue) "
                            "VALUES (?, '2026-05-01 00:00:00', 2, -1, 100, 18, 118, 18)")
                 .arg(QLatin1String(table)),
            { customer });
    for (bool profileDefaults : { false, true }) {
        SCOPED_TRACE(profileDefaults ? "profile 1/1" : "fresh profile");
        QFile::remove(QStringLiteral("varox.ini"));
        SetIni(QStringLiteral("MDBFile"), DatabasePath() + u';');
        if (profileDefaults) {
            SetIni(QStringLiteral("SecondDoc"), 1);
            SetIni(QStringLiteral("ProformaAsInvoice"), 1);
        }
        const RunResult result = RunDialog();
        ASSERT_TRUE(result.ok);
        QFile data(result.folder + QStringLiteral("/bkmvdata.txt"));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        QList<QByteArray> types;
        for (const QByteArray& record : CrLfRecords(data.readAll()))
            if (record.startsWith("C100"))
                types << record.mid(22, 3);
        EXPECT_EQ(types, (QList<QByteArray> { "305", "320" }));
    }
}
