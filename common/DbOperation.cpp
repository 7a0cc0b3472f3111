#include "common/DbOperation.h"

#include "common/ConnectionString.h"
#include "common/DatabaseCheck.h"
#include "common/LockWaitCursor.h"
#include "common/MessageDlg.h"
#include "common/SqlTrace.h"
#include "platform/ado/JetSql.h"
#include "platform/ado/LockWait.h"
#include "platform/afx/CmdTarget.h"
#include "platform/afx/IsolatedText.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "resources/common/CommonResources.h"

#include <QDir>

#include <utility>

void DbOperation::trace(const QString& sql, const QVariantList& params) const
{
    if (m_traced)
        LogLastQuery(params.isEmpty() ? sql : ExpandParametersForTrace(sql, params));
}

// Every failed step of the operation passes here: inside a transaction it spoils the transaction.
bool DbOperation::failed(const AdoError& error)
{
    note(error);
    m_db.SpoilTransaction();
    return false;
}

// The first failure that names a cause is the one the message tells. A file met damaged is only read from now
// on, as one found so at the start.
void DbOperation::note(const AdoError& error)
{
    m_anyFailure = true;
    // Another program's lock outlasted the wait: the rest of what the user did waits for it no more. A quiet
    // operation's caller may still wait on its own terms.
    if (error.cause == AdoError::Cause::Busy && !m_quiet)
        LockWait::GiveUpSpan();
    if (m_cause != AdoError::Cause::Unknown || error.cause == AdoError::Cause::Unknown)
        return;
    m_cause = error.cause;
    if (m_cause == AdoError::Cause::Damaged)
        DatabaseCheck::SetDamaged(CADODatabase::DataSourceOf(m_strConnection), true);
}

bool DbOperation::damagedSinceOpen() const
{
    return !m_damagedAtOpen && DatabaseCheck::AnyDamaged()
        && DatabaseCheck::IsDamaged(CADODatabase::DataSourceOf(m_strConnection));
}

// Only a write waits for the verdict of the check of the file (a read of a damaged file is harmless), and none
// goes to a file found damaged since the operation opened it: not the check's verdict, not a statement of another
// operation or of a record set that met the damage.
bool DbOperation::mayWrite()
{
    if (m_readOnlyForDamage)
        return true; // the connection itself refuses, and says why
    if (DatabaseCheck::InProgress() && DatabaseCheck::Settle() == DatabaseCheck::Result::Damaged)
        m_messageShown = true; // the verdict has just said so
    if (!damagedSinceOpen())
        return true;
    AdoError refusal = AdoError::Refusal(QStringLiteral("The database was found damaged; nothing more is written."));
    refusal.cause = AdoError::Cause::Damaged;
    return failed(refusal);
}

AdoError::Cause DbOperation::FailureCause() const
{
    // A statement that bypassed the operation (run on its connection) is the only failure left to ask; a record
    // set's step that met damage marked the file, which says what it met.
    AdoError::Cause cause = m_cause != AdoError::Cause::Unknown ? m_cause : m_db.LastError().cause;
    if (cause == AdoError::Cause::Unknown && damagedSinceOpen())
        cause = AdoError::Cause::Damaged;
    if (cause == AdoError::Cause::Unknown && m_anyFailure) {
        // A statement that found none of its tables may have met another program's database: the check says.
        if (DatabaseCheck::InProgress())
            DatabaseCheck::Settle();
        if (DatabaseCheck::IsNotDatabase(CADODatabase::DataSourceOf(m_strConnection)))
            cause = AdoError::Cause::NotDatabase;
    }
    return m_readOnlyForDamage && cause == AdoError::Cause::ReadOnly ? AdoError::Cause::Damaged : cause;
}

QString DbOperation::CauseText(AdoError::Cause cause)
{
    RegisterCommonResources();
    switch (cause) {
    case AdoError::Cause::Busy:
        return LoadString(IDS_DB_BUSY);
    case AdoError::Cause::DiskFull:
        return LoadString(IDS_DB_DISK_FULL);
    case AdoError::Cause::ReadOnly:
        return LoadString(IDS_DB_READ_ONLY);
    case AdoError::Cause::Damaged:
        return LoadString(IDS_DB_DAMAGED);
    case AdoError::Cause::Missing:
        return LoadString(IDS_DB_MISSING);
    case AdoError::Cause::NotDatabase:
        return NotDatabaseText(CADODatabase::DataSourceOf(BuildConnectionString()));
    case AdoError::Cause::MixedJournal:
        return LoadString(IDS_DB_JOURNAL_MIXED);
    case AdoError::Cause::Unknown:
        break;
    }
    return QString();
}

QString DbOperation::NotDatabaseText(const QString& path)
{
    RegisterCommonResources();
    return LoadString(IDS_DB_NOT_DATABASE)
        .arg(IsolatedText::Path(QDir::toNativeSeparators(path)), DatabaseSettingName());
}

QString DbOperation::FailureText(const QString& unknownCause) const
{
    const QString text = CauseText(FailureCause());
    return text.isEmpty() ? unknownCause : text;
}

namespace {
// The user action whose database was said to be in use by another program: its further failures say nothing more.
unsigned long busyToldInAction = 0;

bool busyToldAlready(AdoError::Cause cause)
{
    return cause == AdoError::Cause::Busy && AfxUserAction() != 0 && AfxUserAction() == busyToldInAction;
}

// After the message box, whose own button counts as an action: what the action does after it waits no more either.
void busyTold(AdoError::Cause cause)
{
    if (cause != AdoError::Cause::Busy)
        return;
    busyToldInAction = AfxUserAction();
    LockWait::GiveUpSpan();
}
}

void DbOperation::showOnce(int stringId)
{
    // The operation has failed: what it wrote goes before the user reads why, so that nobody waits meanwhile.
    m_db.AbandonTransaction();
    if (m_messageShown || m_quiet)
        return;
    m_messageShown = true;
    const AdoError::Cause cause = FailureCause();
    if (busyToldAlready(cause))
        return;
    RegisterCommonResources();
    ShowMessage(FailureText(LoadString(stringId)));
    busyTold(cause);
}

void DbOperation::ShowRecordError()
{
    showOnce(IDS_RECORD_ERROR);
}

DbOperation::~DbOperation()
{
    m_db.CloseConnection();
}

bool DbOperation::Open(bool quiet)
{
    DatabaseCheck::WatchStatements();
    LockWaitCursor::Install();
    m_db.SetKeepWhenClosed(true); // the next operation takes the connection back instead of opening anew
    // With "Network" 1 the database may sit on another computer's shared folder.
    m_db.SetSharedAcrossHosts(AfxGetApp()->GetProfileInt(QStringLiteral("General"), QStringLiteral("Network"), 0) != 0);
    m_strConnection = BuildConnectionString();
    m_cause = AdoError::Cause::Unknown;
    m_anyFailure = false;
    m_quiet = quiet;
    // A damaged file is only read: whatever the operation means to write, the connection itself refuses.
    m_readOnlyForDamage
        = DatabaseCheck::AnyDamaged() && DatabaseCheck::IsDamaged(CADODatabase::DataSourceOf(m_strConnection));
    m_damagedAtOpen = m_readOnlyForDamage;
    if (m_db.OpenConnection(m_readOnlyForDamage ? m_strConnection + QStringLiteral(";Mode=Read") : m_strConnection))
        return true;
    note(m_db.LastError());
    // A database that does not open fails every step of what the user just did: one message says so.
    static unsigned long shownInAction = 0;
    const unsigned long action = AfxUserAction();
    if (quiet || (action != 0 && action == shownInAction) || busyToldAlready(FailureCause())) {
        m_messageShown = true;
        return false;
    }
    showOnce(IDS_DB_OPEN_ERROR);
    shownInAction = AfxUserAction(); // after the message box, whose own button counts as an action
    return false;
}

bool DbOperation::QueryQuiet(CADORecordset& rs, const QString& sql, const QVariantList& params)
{
    if (m_db.TransactionSpoiled())
        return false;
    trace(sql, params);
    return rs.OpenQuery(m_db.GetConnectionPtr(), sql, params) || failed(rs.LastError());
}

bool DbOperation::Query(CADORecordset& rs, const QString& sql, const QVariantList& params)
{
    if (QueryQuiet(rs, sql, params))
        return true;
    ShowRecordError();
    return false;
}

bool DbOperation::Execute(const QString& sql, const QVariantList& params)
{
    if (!mayWrite())
        return false;
    trace(sql, params);
    if (m_db.ExecuteNoRecords(sql, params))
        return true;
    note(m_db.LastError());
    return false;
}

bool DbOperation::ExecuteOrWarn(const QString& sql, const QVariantList& params)
{
    if (Execute(sql, params))
        return true;
    ShowRecordError();
    return false;
}

qint64 DbOperation::LastIdentity()
{
    CADORecordset rs;
    if (!QueryQuiet(rs, QStringLiteral("SELECT @@IDENTITY AS Max_Code")) || rs.IsEOF())
        return 0;
    long key = 0;
    rs.ReadLongField(QStringLiteral("Max_Code"), key);
    return key;
}

bool DbOperation::OpenForSave(CADORecordset& rs, const QString& table, const QString& keyColumn, qint64 key)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, keyColumn).arg(key);
    if (!Query(rs, sql))
        return false;
    if (key != 0 && rs.IsEOF()) {
        failed({});
        ShowRecordError();
        return false;
    }
    if (key == 0 ? rs.BeginAddNew() : rs.BeginEdit())
        return true;
    failed(rs.LastError());
    ShowRecordError();
    return false;
}

qint64 DbOperation::FinishSave(CADORecordset& rs, const QString& keyColumn)
{
    long key = 0;
    if (!mayWrite() || m_db.TransactionSpoiled() || !rs.SaveRecord() || !rs.ReadLongField(keyColumn, key) || key == 0) {
        failed(rs.LastError());
        ShowRecordError();
        return 0;
    }
    return key;
}

bool DbOperation::BeginTransaction()
{
    if (!mayWrite()) {
        ShowRecordError();
        return false;
    }
    if (m_db.BeginTransaction())
        return true;
    note(m_db.LastError());
    ShowRecordError();
    return false;
}

bool DbOperation::Commit()
{
    // Damage met by any statement since the transaction began undoes it all.
    if (damagedSinceOpen() && m_db.InTransaction()) {
        mayWrite();
        m_afterCommit.clear();
        m_db.RollbackTransaction();
        ShowRecordError();
        return false;
    }
    if (m_db.CommitTransaction()) {
        for (const QString& text : std::exchange(m_afterCommit, {}))
            ShowMessage(text);
        return true;
    }
    m_afterCommit.clear();
    note(m_db.LastError());
    ShowRecordError();
    return false;
}

void DbOperation::Rollback()
{
    m_afterCommit.clear();
    m_db.RollbackTransaction();
}

void DbOperation::Refuse(const QString& text)
{
    m_afterCommit.clear();
    m_db.AbandonTransaction();
    m_messageShown = true;
    ShowMessage(text);
}

void DbOperation::TellAfterCommit(const QString& text)
{
    if (m_db.InTransaction())
        m_afterCommit << text;
    else
        ShowMessage(text);
}

QVariant DbOperation::Scalar(const QString& sql, const QVariantList& params, const QVariant& def)
{
    CADORecordset rs;
    if (!QueryQuiet(rs, sql, params) || rs.IsEOF())
        return def;
    return rs.GetFieldValue(0);
}
