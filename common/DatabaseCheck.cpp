#include "common/DatabaseCheck.h"

#include "common/ConnectionString.h"
#include "common/DbOperation.h"
#include "common/LockWaitCursor.h"
#include "common/MessageDlg.h"
#include "platform/ado/ADODatabase.h"
#include "platform/ado/ADORecordset.h"
#include "platform/afx/WinApp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {
using Result = DatabaseCheck::Result;

// Marked from the check's thread (a statement that meets damage there) as well as from the program's.
std::mutex damagedLock;
std::atomic<bool> anyDamaged = false;

QSet<QString>& damagedFiles()
{
    static QSet<QString> files;
    return files;
}

// The damaged files whose message this program has shown.
QSet<QString>& toldFiles()
{
    static QSet<QString> files;
    return files;
}

// The files found to be no database of the program.
QSet<QString>& foreignFiles()
{
    static QSet<QString> files;
    return files;
}

// The same file under any spelling of its path.
QString fileKey(const QString& path)
{
    return CADODatabase::RealFilePath(path);
}

// The tables every version of the program's database has had: a database that holds none of them is another
// program's, or a new empty one.
const QStringList& programTables()
{
    static const QStringList tables = { QStringLiteral("TblValue"), QStringLiteral("TblSetup"),
        QStringLiteral("TblCustomer"), QStringLiteral("TblWork"), QStringLiteral("TblInvoice") };
    return tables;
}

// Whether a database file that opened is one of the program's: it holds any of the program's tables. Unknown where
// the list of its tables cannot be read (busy, damaged): left to the checks that tell those.
std::optional<bool> holdsProgramTables(CADODatabase& db)
{
    DatabaseCheck::WatchStatements(); // names the program's tables to the connections
    return db.HoldsOwnTables();
}

// SQLite's quick check reads every page of the file and every record on it, but leaves out the costly match of
// each index against its table; it stops at the first fault. It runs away from the program's thread, so on a
// connection of its own, not through a DbOperation (which shows messages and keeps its connections for its thread).
Result quickCheck(
    const QString& connectionString, bool sharedAcrossHosts, const std::function<void(CADODatabase*)>& lend)
{
    CADODatabase db;
    db.SetSharedAcrossHosts(sharedAcrossHosts);
    if (!db.OpenConnection(connectionString)) {
        switch (db.LastError().cause) {
        case AdoError::Cause::Damaged:
            return Result::Damaged;
        case AdoError::Cause::NotDatabase:
            return Result::NotDatabase;
        default:
            return Result::NotChecked;
        }
    }
    // Lent while open, so the program can cut the check short when it ends.
    lend(&db);
    const auto giveBack = qScopeGuard([&lend] { lend(nullptr); });
    CADORecordset rs;
    if (!rs.OpenQuery(db.GetConnectionPtr(), QStringLiteral("SELECT * FROM pragma_quick_check(1)")))
        return rs.LastError().cause == AdoError::Cause::Damaged ? Result::Damaged : Result::NotChecked;
    QString verdict;
    if (rs.IsEOF() || !rs.ReadTextField(rs.GetFieldName(0), verdict))
        return Result::NotChecked;
    if (verdict != QLatin1String("ok"))
        return Result::Damaged;
    const std::optional<bool> ours = holdsProgramTables(db);
    return ours.has_value() && !*ours ? Result::NotDatabase : Result::Sound;
}

struct Check {
    QString path;
    std::function<void(const QString&)> show;
    std::atomic<Result> verdict { Result::NotChecked };
    std::atomic<bool> done { false };
    std::thread worker;
    std::mutex connectionLock;
    CADODatabase* connection = nullptr; // the check's own, while it is open

    void Lend(CADODatabase* db)
    {
        const std::lock_guard lock(connectionLock);
        connection = db;
    }
    // Cuts the check short: the program ends, and the verdict would no longer matter.
    void Stop()
    {
        const std::lock_guard lock(connectionLock);
        if (connection)
            connection->Interrupt();
    }
};

// The check under way, on the program's thread. One still running when the program ends is stopped.
struct Pending {
    std::unique_ptr<Check> check;
    Result last = Result::NotChecked;

    ~Pending()
    {
        if (check && check->worker.joinable()) {
            check->Stop();
            check->worker.join();
        }
    }
};

Pending& pending()
{
    static Pending instance;
    return instance;
}
}

void DatabaseCheck::Begin(const std::function<void(const QString&)>& show)
{
    WatchStatements();
    Settle();
    const QString connection = BuildConnectionString();
    const QString path = CADODatabase::DataSourceOf(connection);
    // Told before the program's first operation meets the file, which then says the same: a quick look at its start.
    if (CADODatabase::IsForeignFile(path)) {
        SetNotDatabase(path, true);
        pending().last = Result::NotDatabase;
        if (show)
            show(DbOperation::NotDatabaseText(path));
        return;
    }
    const bool shared = AfxGetApp()->GetProfileInt(QStringLiteral("General"), QStringLiteral("Network"), 0) != 0;
    auto check = std::make_unique<Check>();
    check->path = path;
    check->show = show;
    Check* running = check.get();
    running->worker = std::thread([running, connection, shared] {
        running->verdict = quickCheck(connection, shared, [running](CADODatabase* db) { running->Lend(db); });
        running->done = true;
        // The verdict is told as soon as the program's thread is free, also when no operation asks for it.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { Settle(); }, Qt::QueuedConnection);
    });
    pending().check = std::move(check);
}

bool DatabaseCheck::InProgress()
{
    return pending().check != nullptr;
}

void DatabaseCheck::WatchStatements()
{
    static std::once_flag once;
    std::call_once(once, [] {
        AdoError::SetDamageObserver([](const QString& path) { SetDamaged(path, true); });
        // Before any connection opens: another program's database is never turned to the rollback journal.
        CADODatabase::SetOwnTables(programTables());
    });
}

void DatabaseCheck::Begin()
{
    Begin([](const QString& text) { ShowMessage(text); });
}

DatabaseCheck::Result DatabaseCheck::Settle()
{
    Pending& state = pending();
    if (!state.check)
        return state.last;
    // Taken out first: the operations that the message box lets run meanwhile find the verdict in.
    const std::unique_ptr<Check> check = std::move(state.check);
    // The check may itself be waiting for another program's lock: the user sees that the program waits.
    if (!check->done)
        LockWaitCursor::Show();
    check->worker.join();
    state.last = check->verdict;
    if (state.last == Result::Damaged) {
        SetDamaged(check->path, true);
        if (check->show)
            SayDamaged(check->path, check->show);
    }
    // A file put right (a backup brought back in its place) is the program's database again.
    if (state.last == Result::Sound)
        SetNotDatabase(check->path, false);
    if (state.last == Result::NotDatabase) {
        SetNotDatabase(check->path, true);
        if (check->show)
            check->show(DbOperation::NotDatabaseText(check->path));
    }
    return state.last;
}

bool DatabaseCheck::IsDamaged(const QString& path)
{
    if (path.isEmpty() || !anyDamaged)
        return false;
    const QString key = fileKey(path);
    const std::lock_guard lock(damagedLock);
    return damagedFiles().contains(key);
}

void DatabaseCheck::SetDamaged(const QString& path, bool damaged)
{
    if (path.isEmpty())
        return;
    const QString key = fileKey(path);
    const std::lock_guard lock(damagedLock);
    if (damaged) {
        damagedFiles().insert(key);
    } else {
        damagedFiles().remove(key);
        toldFiles().remove(key);
    }
    anyDamaged = !damagedFiles().isEmpty();
}

void DatabaseCheck::SayDamaged(const QString& path, const std::function<void(const QString&)>& show)
{
    const QString key = fileKey(path);
    {
        const std::lock_guard lock(damagedLock);
        if (toldFiles().contains(key))
            return;
        toldFiles().insert(key);
    }
    show(DbOperation::CauseText(AdoError::Cause::Damaged));
}

void DatabaseCheck::SetNotDatabase(const QString& path, bool notDatabase)
{
    if (path.isEmpty())
        return;
    const QString key = fileKey(path);
    const std::lock_guard lock(damagedLock);
    if (notDatabase)
        foreignFiles().insert(key);
    else
        foreignFiles().remove(key);
}

bool DatabaseCheck::IsNotDatabase(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString key = fileKey(path);
    const std::lock_guard lock(damagedLock);
    return foreignFiles().contains(key);
}

bool DatabaseCheck::IsOtherDatabase(const QString& path)
{
    // On a connection of its own that nothing keeps: closed, it leaves nothing beside the file (another program's
    // database in WAL mode keeps its log only while a connection has it open). One the program cannot read is left to
    // the repair, which tells why.
    constexpr int kBusyTimeoutMs = 1000;
    CADODatabase db;
    if (!db.OpenConnection(QStringLiteral("DATA SOURCE=") + DataSourceItem(path + u';')))
        return false;
    db.SetConnectionBusyTimeout(kBusyTimeoutMs);
    return IsOtherDatabase(db);
}

bool DatabaseCheck::IsOtherDatabase(CADODatabase& db)
{
    const std::optional<bool> ours = holdsProgramTables(db);
    return ours.has_value() && !*ours;
}

bool DatabaseCheck::AnyDamaged()
{
    return anyDamaged;
}
