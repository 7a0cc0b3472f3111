#include "common/DamagedDatabaseRefusal.h"

#include "common/ConnectionString.h"
#include "common/DatabaseCheck.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"

bool DamagedDatabaseRefusal::Refuses()
{
    // The check of the start has told its verdict by now; this run's own check shows nothing, the refusal below
    // says it once.
    DatabaseCheck::Settle();
    DatabaseCheck::Begin([](const QString&) {});
    const bool damaged = DatabaseCheck::Settle() == DatabaseCheck::Result::Damaged
        || DatabaseCheck::IsDamaged(CADODatabase::DataSourceOf(BuildConnectionString()));
    if (damaged)
        ShowMessage(DbOperation::CauseText(AdoError::Cause::Damaged));
    return damaged;
}
