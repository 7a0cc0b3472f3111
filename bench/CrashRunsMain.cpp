// Writes cut short by kill -9: a child process of this program does one kind of write over and over through the
// program's own stores and dialogs, and is killed (SIGKILL) at a random moment; then the database is searched for
// anything a write left half done (HalfStates). Every other run works with the rollback journal (the "Network"
// setting), the others in WAL mode. Usage: bench_crash_runs [runs per kind] [kinds...]
// Kinds: issue (tax invoices from works), receipt (a receipt with two payments, through its dialog), cancel (tax
// invoices), fromtax (a receipt from two tax invoices), import (300 customers and contacts from a CSV file), export
// (the open-format run into one run folder; every other run each rename takes as long as on a slow share): after
// each kill the run folder is looked at as the kill left it, then settled as the next run would settle it, and
// must then hold one whole set whose counts agree and nothing hidden.
#include "bench/HalfStates.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/details/PaymentDlg.h"
#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "billing/lists/InvoiceStore.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/NewDatabase.h"
#include "common/WholeFileSet.h"
#include "importwizard/CustomerImporter.h"
#include "openformat/OpenFormatExport.h"
#include "openformat/OpenFormatReport.h"
#include "platform/ado/ConnectionPool.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"
#include "works/DocumentIssuer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <minizip/unzip.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
const QString kGeneral = QStringLiteral("General");
const QStringList kKinds = { QStringLiteral("issue"), QStringLiteral("receipt"), QStringLiteral("cancel"),
    QStringLiteral("fromtax"), QStringLiteral("import"), QStringLiteral("export") };
constexpr int kCustomers = 10; // of each group: issuing, and the documents cancelled or paid
const QString kBilledPrefix = QStringLiteral("חשבון"); // the customers of the cancelled and paid tax invoices
constexpr int kWorksPerIssue = 10;
constexpr int kReadyTimeoutMs = 30000;
constexpr int kLongestDelayMs = 400; // the kill comes between 0 and this long after the child is ready
constexpr useconds_t kSlowRenameUs = 30000; // a rename on a slow share
const QString kExportWorksPrefix = QStringLiteral("יצוא");

// One line to the parent at once: a kill must not lose what was written before it.
void say(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
}

QList<long> codes(const QString& sql)
{
    QList<long> found;
    DbOperation db;
    CADORecordset rs;
    if (!db.Open(true) || !db.QueryQuiet(rs, sql))
        return found;
    for (; !rs.IsEOF(); rs.MoveNext())
        found << long(rs.GetFieldValue(0).toLongLong());
    return found;
}

QString joined(const QList<long>& values)
{
    QStringList texts;
    for (long value : values)
        texts << QString::number(value);
    return texts.join(u',');
}

// ---- The child: one kind of write, over and over, until it is killed ----

using Step = std::function<bool()>; // one write; false when there is nothing left to write

Step issueStep()
{
    QString name;
    const long invoiced = CDocumentIssuer::GetInvoicedWorkStatus(name);
    return [invoiced] {
        const QList<long> works
            = codes(QStringLiteral("SELECT w.Work_Code FROM TblWork w WHERE w.Work_StatusCode = 1 "
                                   "AND w.Work_CustomerCode = (SELECT Work_CustomerCode FROM TblWork "
                                   "JOIN TblCustomer ON Customer_Code = Work_CustomerCode WHERE "
                                   "Work_StatusCode = 1 AND Customer_Name LIKE '%1%' ORDER BY "
                                   "random() LIMIT 1) LIMIT %2")
                        .arg(HalfStates::IssuingCustomerPrefix())
                        .arg(kWorksPerIssue));
        return !works.isEmpty() && CDocumentIssuer::IssueDocument(QStringLiteral("TblInvoice"), works, invoiced) != 0;
    };
}

// Open tax invoices of one customer of the group that the cancelling and paying runs work on.
QList<long> openTaxInvoices(int count)
{
    return codes(QStringLiteral("SELECT Invoice_Code FROM TblInvoice WHERE Invoice_StatusCode = 1 AND Invoice_RecCode "
                                "= 0 AND Invoice_CustomerCode = (SELECT Invoice_CustomerCode FROM TblInvoice JOIN "
                                "TblCustomer ON Customer_Code = Invoice_CustomerCode WHERE Invoice_StatusCode = 1 AND "
                                "Invoice_RecCode = 0 AND Customer_Name LIKE '%2 %' GROUP BY 1 HAVING count(*) >= %1 "
                                "ORDER BY random() LIMIT 1) LIMIT %1")
                     .arg(count)
                     .arg(kBilledPrefix));
}

Step cancelStep()
{
    return [] {
        const QList<long> invoices = openTaxInvoices(2);
        return !invoices.isEmpty() && CInvoiceStore(DocumentListKind::Tax()).CancelDocuments(joined(invoices));
    };
}

Step fromTaxStep()
{
    return [] {
        const QList<long> invoices = openTaxInvoices(2);
        return invoices.size() == 2 && CFollowUpDocuments::CreateReceiptFromTax(joined(invoices)) != 0;
    };
}

Step importStep(const QString& folder, const QString& run)
{
    return [folder, run, iteration = 0]() mutable {
        const QString batch = run + u'-' + QString::number(++iteration);
        const QString path = QDir(folder).filePath(QStringLiteral("import.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QTextStream out(&file);
        out << "Name,Last,First\n";
        for (int n = 0; n < HalfStates::ImportBatchSize(); ++n)
            out << HalfStates::ImportName(batch, n) << u',' << QStringLiteral("יבוא b") << batch << u',' << u'n' << n
                << u'\n';
        file.close();
        CsvFile csv;
        if (csv.Read(path) != CsvFile::Status::Ok)
            return false;
        ImportColumns fields {};
        fields[FieldCustomerName] = 1;
        fields[FieldLastName] = 2;
        fields[FieldFirstName] = 3;
        QSet<int> rows;
        for (int n = 0; n < HalfStates::ImportBatchSize(); ++n)
            rows.insert(n);
        return CustomerImporter(csv, fields, rows).Run({}) == CustomerImporter::Result::Done;
    };
}

QString exportFolder(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("openfrmt-run"));
}

// One open-format run after another into the same run folder, each with its own time, which its four files carry.
Step exportStep(const QString& folder, int run)
{
    if (run % 2 == 0)
        WholeFileSet::SetRenameHook([](const QString&, const QString&) {
            ::usleep(kSlowRenameUs);
            return 0;
        });
    return [folder, run, iteration = 0]() mutable {
        OpenFormatHeader header;
        DbOperation db;
        if (!db.Open(true) || !OpenFormatExport::ReadBusinessDetails(db, header))
            return false;
        header.processed = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(60LL * (run * 1000 + ++iteration));
        header.primaryId = header.processed.toString(QStringLiteral("yyyyMMddHHmmss"))
            + QString::number(header.processed.date().dayOfWeek() % 7);
        header.from = QDate(2026, 1, 1);
        header.to = QDate(2026, 12, 31);
        header.softwareVersion = QStringLiteral("1.00");
        header.dataPath = exportFolder(folder);
        OpenFormatExport exported(header, true, true);
        return exported.Run(db, exportFolder(folder));
    };
}

[[noreturn]] void repeat(const Step& step)
{
    say(QStringLiteral("ready"));
    for (;;) {
        say(QStringLiteral("begin"));
        const bool wrote = step();
        say(wrote ? QStringLiteral("end") : QStringLiteral("nothing"));
        if (!wrote)
            ::pause(); // nothing left to write: wait for the kill
    }
}

// A receipt of 500 with two payments of 250, entered in its dialog from the receipts list and saved, again and again.
[[noreturn]] void repeatReceipts(ModalDriver& driver)
{
    driver.AnswerAlways<CPaymentDlg>([](CPaymentDlg& p) {
        p.SelectComboText(IDC_PAY_TYPE, QStringLiteral("מזומן"));
        p.Type(IDC_PAY_SUM, QStringLiteral("250"));
        return p.Click(IDC_PAY_SAVE);
    });
    driver.AnswerAlways<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 3);
        d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("500"));
        d.Click(IDC_REC_ADD_PAYMENT);
        d.Click(IDC_REC_ADD_PAYMENT);
        return d.Click(IDC_DOC_SAVE);
    });
    driver.AnswerAlways<CInvoiceRecListDlg>([](CInvoiceRecListDlg& list) -> int {
        repeat([&list] {
            list.Click(IDC_LIST_ADD);
            return true;
        });
    });
    CInvoiceRecListDlg list;
    list.m_nCustomerCode = int(codes(QStringLiteral("SELECT min(Customer_Code) FROM TblCustomer")).value(0));
    list.DoModal();
    std::abort(); // the list never ends by itself
}

int runChild(const QString& kind, const QString& folder, const QString& run)
{
    RegisterMainResources();
    InstallMessageBox();
    CWinApp app;
    app.SetProfilePath(QDir(folder).filePath(QStringLiteral("varox.ini")));
    ModalDriver driver;
    // A message is no part of the write: it is reported, and answered as a user would go on.
    driver.AnswerAlways<CMessageDlg>([](CMessageDlg& box) {
        say(QStringLiteral("message ") + box.m_strText);
        return box.Click(IDOK);
    });
    driver.SetFailureHandler([](const QString& text) { say(QStringLiteral("driver ") + text); });
    if (kind == QLatin1String("receipt"))
        repeatReceipts(driver);
    if (kind == QLatin1String("issue"))
        repeat(issueStep());
    if (kind == QLatin1String("cancel"))
        repeat(cancelStep());
    if (kind == QLatin1String("fromtax"))
        repeat(fromTaxStep());
    if (kind == QLatin1String("import"))
        repeat(importStep(folder, run));
    if (kind == QLatin1String("export"))
        repeat(exportStep(folder, run.mid(kind.size()).toInt()));
    return 2;
}

// ---- The parent: the office, the runs, the search after each kill ----

void exec(const QString& sql)
{
    DbOperation db;
    if (!db.Open(true) || !db.Execute(sql))
        std::fprintf(stderr, "arranging failed: %s\n%s\n", qPrintable(sql), qPrintable(db.ErrorText()));
}

void addCustomers(const QString& prefix)
{
    for (int i = 0; i < kCustomers; ++i)
        exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_CurrencyCode) VALUES ('%1 %2', 1)")
                 .arg(prefix)
                 .arg(i));
}

// Works of 100 each, open, spread over the customers of the group; their customers' counts of open works follow.
void addWorks(const QString& prefix, int count)
{
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO TblWork "
        "(Work_Desc, Work_CustomerCode, Work_IssueDate, Work_DueDate, Work_StatusCode, Work_FinalCost) "
        "SELECT 'תרגום', (SELECT Customer_Code FROM TblCustomer WHERE Customer_Name = '%2 ' || "
        "abs(random() % %3)), '2026-12-01 00:00:00', '2026-12-20 00:00:00', 1, 100 FROM n")
             .arg(count)
             .arg(prefix)
             .arg(kCustomers));
    exec(QStringLiteral("UPDATE TblCustomer SET Customer_OpenWorks = (SELECT count(*) FROM TblWork JOIN TblWorkStatus "
                        "ON Status_Code = Work_StatusCode WHERE Status_IsOpen = 1 AND Work_IsOffer = 0 AND "
                        "Work_CustomerCode = Customer_Code)"));
}

// Open tax invoices of two works each for the customers of the group, issued as the works list issues them.
void addTaxInvoices(const QString& prefix, int wanted)
{
    const int have = int(codes(QStringLiteral("SELECT count(*) FROM TblInvoice JOIN TblCustomer ON Customer_Code = "
                                              "Invoice_CustomerCode WHERE Invoice_StatusCode = 1 AND Invoice_RecCode = "
                                              "0 AND Customer_Name LIKE '%1 %'")
                                   .arg(prefix))
                             .value(0));
    if (have >= wanted)
        return;
    addWorks(prefix, 2 * (wanted - have));
    QString name;
    const long invoiced = CDocumentIssuer::GetInvoicedWorkStatus(name);
    for (int i = have; i < wanted; ++i) {
        const QList<long> works
            = codes(QStringLiteral("SELECT w.Work_Code FROM TblWork w JOIN TblCustomer c ON "
                                   "c.Customer_Code = w.Work_CustomerCode WHERE w.Work_StatusCode = "
                                   "1 AND c.Customer_Name LIKE '%1 %' AND c.Customer_Code = (SELECT "
                                   "Work_CustomerCode FROM TblWork WHERE Work_Code = (SELECT "
                                   "min(Work_Code) FROM TblWork JOIN TblCustomer ON Customer_Code = "
                                   "Work_CustomerCode WHERE Work_StatusCode = 1 AND Customer_Name "
                                   "LIKE '%1 %')) LIMIT 2")
                        .arg(prefix));
        CDocumentIssuer::IssueDocument(QStringLiteral("TblInvoice"), works, invoiced);
    }
}

void prepare(const QString& kind)
{
    if (kind == QLatin1String("export")) {
        QDir().mkpath(exportFolder(AfxProgramFolder()));
        if (codes(QStringLiteral("SELECT count(*) FROM TblSetup")).value(0) == 0) {
            exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber) VALUES ('תרגומים', "
                                "'512345678')"));
            addCustomers(kExportWorksPrefix);
            addWorks(kExportWorksPrefix, 300);
        }
    } else if (kind == QLatin1String("issue"))
        addWorks(HalfStates::IssuingCustomerPrefix(), 30 * kWorksPerIssue);
    else if (kind == QLatin1String("cancel") || kind == QLatin1String("fromtax"))
        addTaxInvoices(kBilledPrefix, 80);
}

// Every other run with the rollback journal, as an office on a shared folder works; the file is turned by hand,
// since a program only ever turns it from WAL to the rollback journal.
void chooseJournal(const QString& database, bool rollback, CWinApp& app)
{
    ConnectionPool::CloseIdle(database);
    app.WriteProfileInt(kGeneral, QStringLiteral("Network"), rollback ? 1 : 0);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, rollback ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

// What the run folder of the export holds: "" for one whole set (or none at all), else what is wrong with it.
QString wrongInSet(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names { OpenFormatExport::DataFileName(), OpenFormatExport::ArchiveName(),
        OpenFormatExport::SummaryFileName(), OpenFormatReport::FileName() };
    const QStringList present = dir.entryList(names, QDir::Files);
    if (present.isEmpty())
        return QString();
    if (present.size() != names.size())
        return QStringLiteral("only %1").arg(present.join(u','));
    const auto read = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray data = read(OpenFormatExport::DataFileName());
    const QByteArray summary = read(OpenFormatExport::SummaryFileName());
    const QByteArray page = read(OpenFormatReport::FileName());
    const QByteArray id = summary.mid(33, 15);
    if (id.size() != 15 || !data.startsWith("A100") || !data.contains(id))
        return QStringLiteral("the data file is of another run than ini.txt");
    const QByteArray shown = id.mid(6, 2) + '/' + id.mid(4, 2) + '/' + id.left(4);
    if (!page.contains(shown) || !page.contains(id.mid(8, 2) + ':' + id.mid(10, 2)))
        return QStringLiteral("the page is of another run than ini.txt");
    // Every count line of ini.txt against the records of the data file.
    const QList<QByteArray> records = data.split('\n');
    for (const QByteArray& line : summary.split('\n').mid(1)) {
        if (line.trimmed().isEmpty())
            continue;
        const QByteArray code = line.left(4);
        const int count = int(std::count_if(
            records.begin(), records.end(), [&](const QByteArray& record) { return record.startsWith(code); }));
        if (line.mid(4, 15).toInt() != count)
            return QStringLiteral("ini.txt counts %1 %2, the data file holds %3")
                .arg(QString::fromLatin1(code), QString::fromLatin1(line.mid(4, 15)))
                .arg(count);
    }
    QByteArray packed;
    if (unzFile zip = unzOpen64(QFile::encodeName(dir.filePath(OpenFormatExport::ArchiveName())).constData())) {
        if (unzGoToFirstFile(zip) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
            char buffer[65536];
            int got = 0;
            while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
                packed.append(buffer, got);
            unzCloseCurrentFile(zip);
        }
        unzClose(zip);
    }
    return packed == data ? QString() : QStringLiteral("the archive holds another data file");
}

bool stagingLeft(const QString& folder)
{
    return !QDir(folder).entryList({ QStringLiteral(".set-*") }, QDir::Dirs | QDir::Hidden).isEmpty();
}

struct Tally {
    int runs = 0;
    int killedInside = 0; // the kill came while a write was under way
    int hotJournals = 0; // it came inside a transaction that had begun to change the file (rollback journal runs)
    int writes = 0; // writes that ended before the kill
    int halfStates = 0;
    int messages = 0;
    QStringList firstFindings;
    int mixedAtKill = 0; // export: the run folder as the kill left it
    int stagingAtKill = 0;
    int mixedAfter = 0; // and once settled
    int stagingAfter = 0;
};

// The export's run folder after a kill: as the kill left it, then settled as the next run or start settles it.
void checkExport(const QString& folder, int run, Tally& tally)
{
    const QString runFolder = exportFolder(folder);
    tally.mixedAtKill += wrongInSet(runFolder).isEmpty() ? 0 : 1;
    tally.stagingAtKill += stagingLeft(runFolder) ? 1 : 0;
    WholeFileSet::FinishInterrupted(runFolder);
    const QString wrong = wrongInSet(runFolder);
    const bool hidden = stagingLeft(runFolder);
    tally.mixedAfter += wrong.isEmpty() ? 0 : 1;
    tally.stagingAfter += hidden ? 1 : 0;
    if ((!wrong.isEmpty() || hidden) && tally.firstFindings.size() < 5)
        tally.firstFindings
            << QStringLiteral("run %1: %2").arg(run).arg(hidden ? QStringLiteral("staging left") : wrong);
}

// One run: the child starts, works, and is killed; what it printed says where the kill came.
void crashOnce(const QString& kind, const QString& folder, const QString& database, int run, Tally& tally)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("child"), kind, folder, kind + QString::number(run) });
    QElapsedTimer ready;
    ready.start();
    while (!child.canReadLine() && ready.elapsed() < kReadyTimeoutMs)
        child.waitForReadyRead(100);
    ::usleep(useconds_t(QRandomGenerator::global()->bounded(kLongestDelayMs) * 1000));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(kReadyTimeoutMs);
    if (QFileInfo(database + QStringLiteral("-journal")).size() > 0)
        ++tally.hotJournals;
    QString last;
    for (const QByteArray& raw : child.readAllStandardOutput().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line == QLatin1String("end"))
            ++tally.writes;
        else if (line.startsWith(QLatin1String("message ")) || line.startsWith(QLatin1String("driver ")))
            ++tally.messages;
        if (line == QLatin1String("begin") || line == QLatin1String("end") || line == QLatin1String("nothing"))
            last = line;
    }
    if (last == QLatin1String("begin"))
        ++tally.killedInside;
    ++tally.runs;
}

int runParent(int runsPerKind, const QStringList& kinds)
{
    QTemporaryDir folder;
    AfxSetProgramFolder(folder.path());
    CWinApp app;
    app.SetProfilePath(folder.filePath(QStringLiteral("varox.ini")));
    const QString database = folder.filePath(QStringLiteral("vc_db.sqlite"));
    app.WriteProfileString(kGeneral, QStringLiteral("MDBFile"), database + u';');
    app.WriteProfileInt(kGeneral, QStringLiteral("FirstRun"), 0);
    QString error;
    if (!CreateNewDatabase(database, &error)) {
        std::fprintf(stderr, "the database was not made: %s\n", qPrintable(error));
        return 1;
    }
    addCustomers(HalfStates::IssuingCustomerPrefix());
    addCustomers(kBilledPrefix);

    const HalfStates search(database);
    QSet<QString> known;
    int total = 0;
    for (const QString& kind : kinds) {
        Tally tally;
        for (int run = 0; run < runsPerKind; ++run) {
            chooseJournal(database, run % 2 == 1, app);
            prepare(kind);
            ConnectionPool::CloseIdle(database);
            crashOnce(kind, folder.path(), database, run, tally);
            if (kind == QLatin1String("export")) {
                checkExport(folder.path(), run, tally);
                continue;
            }
            for (const QString& finding : search.Find()) {
                if (known.contains(finding))
                    continue;
                known.insert(finding);
                ++tally.halfStates;
                if (tally.firstFindings.size() < 5)
                    tally.firstFindings << QStringLiteral("run %1: %2").arg(run).arg(finding);
            }
        }
        total += tally.halfStates + tally.mixedAfter + tally.stagingAfter;
        if (kind == QLatin1String("export"))
            std::printf("%-8s %4d kills, %4d during a run; as killed: %d mixed sets, %d staging folders; settled: %d "
                        "mixed sets, %d staging folders\n",
                qPrintable(kind), tally.runs, tally.killedInside, tally.mixedAtKill, tally.stagingAtKill,
                tally.mixedAfter, tally.stagingAfter);
        else
            std::printf(
                "%-8s %4d kills, %4d during a write (%3d inside its transaction, with the rollback journal), %5d "
                "writes done, %d half states, %d messages\n",
                qPrintable(kind), tally.runs, tally.killedInside, tally.hotJournals, tally.writes, tally.halfStates,
                tally.messages);
        for (const QString& finding : tally.firstFindings)
            std::printf("         %s\n", qPrintable(finding));
        std::fflush(stdout);
    }
    std::printf("half states in all: %d; payments left provisional by killed receipt dialogs: %d\n", total,
        search.ProvisionalPayments());
    return total == 0 ? 0 : 1;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    if (args.size() > 4 && args[1] == QLatin1String("child")) {
        AfxSetProgramFolder(args[3]);
        return runChild(args[2], args[3], args[4]);
    }
    const int runs = args.size() > 1 ? args[1].toInt() : 150;
    const QStringList kinds = args.size() > 2 ? args.mid(2) : kKinds;
    return runParent(runs > 0 ? runs : 150, kinds);
}
