#include "common/DamagedDatabaseRefusal.h"

#include "common/ConnectionString.h"
#include "common/DatabaseCheck.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "platform/ado/ADODatabase.h"

bool DamagedDatabaseRefusal::Refuses()
{
    // The check of the start has told its verdict by now; this run's own check shows nothing. The message is said
    // once in the program's run: not again where the check of the start (or an earlier run) has said it.
    DatabaseCheck::Settle();
    DatabaseCheck::Begin(nullptr);
    const QString path = CADODatabase::DataSourceOf(BuildConnectionString());
    const DatabaseCheck::Result verdict = DatabaseCheck::Settle();
    // Nothing to export from: no database of the program. Said each time, as every operation on it says it.
    if (verdict == DatabaseCheck::Result::NotDatabase) {
        ShowMessage(DbOperation::NotDatabaseText(path));
        return true;
    }
    const bool damaged = verdict == DatabaseCheck::Result::Damaged || DatabaseCheck::IsDamaged(path);
    if (damaged)
        DatabaseCheck::SayDamaged(path, [](const QString& text) { ShowMessage(text); });
    return damaged;
}
