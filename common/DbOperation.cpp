#include "common/DbOperation.h"

#include "common/ConnectionString.h"
#include "common/MessageDlg.h"
#include "common/SqlTrace.h"
#include "platform/ado/JetSql.h"
#include "platform/afx/CmdTarget.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "resources/common/CommonResources.h"

void DbOperation::trace(const QString& sql, const QVariantList& params) const
{
    if (m_traced)
        LogLastQuery(params.isEmpty() ? sql : ExpandParametersForTrace(sql, params));
}

// Every failed step of the operation passes here: inside a transaction it spoils the transaction.
bool DbOperation::failed()
{
    m_db.SpoilTransaction();
    return false;
}

void DbOperation::showOnce(int stringId)
{
    if (m_messageShown)
        return;
    m_messageShown = true;
    RegisterCommonResources();
    ShowMessage(LoadString(stringId));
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
    // With "Network" 1 the database may sit on another computer's shared folder.
    m_db.SetSharedAcrossHosts(AfxGetApp()->GetProfileInt(QStringLiteral("General"), QStringLiteral("Network"), 0) != 0);
    if (m_db.OpenConnection(BuildConnectionString()))
        return true;
    // A database that does not open fails every step of what the user just did: one message says so.
    static unsigned long shownInAction = 0;
    const unsigned long action = AfxUserAction();
    if (quiet || (action != 0 && action == shownInAction)) {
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
    return rs.OpenQuery(m_db.GetConnectionPtr(), sql, params) || failed();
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
    trace(sql, params);
    return m_db.ExecuteNoRecords(sql, params);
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
        ShowRecordError();
        return failed();
    }
    if (key == 0 ? rs.BeginAddNew() : rs.BeginEdit())
        return true;
    ShowRecordError();
    return failed();
}

qint64 DbOperation::FinishSave(CADORecordset& rs, const QString& keyColumn)
{
    long key = 0;
    if (m_db.TransactionSpoiled() || !rs.SaveRecord() || !rs.ReadLongField(keyColumn, key) || key == 0) {
        ShowRecordError();
        return failed();
    }
    return key;
}

bool DbOperation::BeginTransaction()
{
    if (m_db.BeginTransaction())
        return true;
    ShowRecordError();
    return false;
}

bool DbOperation::Commit()
{
    if (m_db.CommitTransaction())
        return true;
    ShowRecordError();
    return false;
}

void DbOperation::Rollback()
{
    m_db.RollbackTransaction();
}

QVariant DbOperation::Scalar(const QString& sql, const QVariantList& params, const QVariant& def)
{
    CADORecordset rs;
    if (!QueryQuiet(rs, sql, params) || rs.IsEOF())
        return def;
    return rs.GetFieldValue(0);
}
