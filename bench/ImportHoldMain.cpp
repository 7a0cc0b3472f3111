// How long the import wizard's import of many rows holds the database, and how long a save of another program
// waits beside it. The import runs here, on a generated office, through the wizard's own importer; meanwhile a
// second process of this program saves one row after another through the database layer, with the layer's own
// busy wait, as the main program's saves do, and times each wait for the lock; a save whose wait ran out counts
// as a failure. Usage: bench_import_hold [rows] [network]
// (network 1: the office works with the rollback journal, as with the "Network" setting).
#include "bench/OfficeGenerator.h"
#include "importwizard/CustomerImporter.h"
#include "platform/ado/ADODatabase.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {
constexpr int kPauseBetweenSavesMs = 20;
constexpr int kRunLimitMs = 10 * 60 * 1000;

bool stdinHasLine()
{
    pollfd in { STDIN_FILENO, POLLIN, 0 };
    return ::poll(&in, 1, 0) > 0;
}

// The second program: a save every few milliseconds until it is told to stop. Prints the number of saves, the
// failures and the longest wait.
int runWriter(const QString& path, bool network)
{
    CADODatabase db;
    db.SetSharedAcrossHosts(network);
    if (!db.OpenConnection(QStringLiteral("DATA SOURCE=") + path)) {
        std::printf("error %s\n", qPrintable(db.GetErrorText()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    int saves = 0;
    int failures = 0;
    qint64 longest = 0;
    while (!stdinHasLine()) {
        QElapsedTimer wait;
        wait.start();
        const bool saved = db.BeginTransaction()
            && db.ExecuteNoRecords(QStringLiteral("INSERT INTO TblBank (Bank_Name) VALUES ('בנק ליד הייבוא')"))
            && db.CommitTransaction();
        const qint64 waited = wait.elapsed();
        longest = std::max(longest, waited);
        ++saves;
        if (!saved)
            ++failures;
        ::usleep(kPauseBetweenSavesMs * 1000);
    }
    std::printf("saves %d failures %d longest %lld\n", saves, failures, static_cast<long long>(longest));
    return 0;
}

bool writeCsv(const QString& path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "Name,Phone,City,First,Last,Email\n";
    for (int i = 0; i < rows; ++i)
        out << QStringLiteral("לקוח מיובא %1,03-%2,תל אביב,דנה%1,לוי%1,d%1@example.com\n").arg(i).arg(1000000 + i);
    return true;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 3 && args[1] == QLatin1String("writer"))
        return runWriter(args[2], args[3] == QLatin1String("1"));

    const int rows = args.size() > 1 ? args[1].toInt() : 60000;
    const bool network = args.size() > 2 && args[2] == QLatin1String("1");
    QTemporaryDir folder;
    AfxSetProgramFolder(folder.path());
    CWinApp winApp;
    winApp.SetProfilePath(folder.filePath(QStringLiteral("varox.ini")));
    const QString database = folder.filePath(QStringLiteral("vc_db.sqlite"));
    winApp.WriteProfileString(QStringLiteral("General"), QStringLiteral("MDBFile"), database + u';');
    winApp.WriteProfileInt(QStringLiteral("General"), QStringLiteral("Network"), network ? 1 : 0);
    QString error;
    if (!GenerateOffice(database, {}, &error)) {
        std::fprintf(stderr, "the office database was not made: %s\n", qPrintable(error));
        return 1;
    }
    const QString csvPath = folder.filePath(QStringLiteral("customers.csv"));
    CsvFile csv;
    if (!writeCsv(csvPath, rows) || csv.Read(csvPath) != CsvFile::Status::Ok) {
        std::fprintf(stderr, "the file to import was not made\n");
        return 1;
    }
    ImportColumns fields {};
    fields[FieldCustomerName] = 1;
    fields[FieldPhone] = 2;
    fields[FieldCity] = 3;
    fields[FieldFirstName] = 4;
    fields[FieldLastName] = 5;
    fields[FieldEmail] = 6;
    QSet<int> chosen;
    for (int i = 0; i < rows; ++i)
        chosen.insert(i);

    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("writer"), database, network ? QStringLiteral("1") : QStringLiteral("0") });
    if (!writer.waitForReadyRead(30000) || !writer.readLine().startsWith("ready")) {
        std::fprintf(stderr, "the second program did not start\n");
        return 1;
    }
    CustomerImporter importer(csv, fields, chosen);
    QElapsedTimer run;
    run.start();
    const CustomerImporter::Result result = importer.Run({});
    const qint64 importMs = run.elapsed();
    ::usleep(200 * 1000); // the writer's save that waited ends
    writer.write("stop\n");
    writer.closeWriteChannel();
    writer.waitForFinished(kRunLimitMs);
    const QString report = QString::fromUtf8(writer.readAll()).trimmed();

    std::printf("rows %d, %s journal: import %s in %.2f s (%d customers, %d contacts added); the second program, "
                "waiting up to %d ms: %s (ms)\n",
        rows, network ? "rollback" : "WAL", result == CustomerImporter::Result::Done ? "done" : "FAILED",
        double(importMs) / 1000.0, importer.AddedCustomers(), importer.AddedContacts(), CADODatabase::BusyTimeout(),
        qPrintable(report));
    return result == CustomerImporter::Result::Done ? 0 : 1;
}
