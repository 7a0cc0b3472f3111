#include "common/ConnectionString.h"

#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"

QString DefaultDatabaseSetting()
{
    return AfxProgramPath(QStringLiteral("vc_db.sqlite")) + u';';
}

QString BuildConnectionString()
{
    CWinApp* app = AfxGetApp();
    const QString section = QStringLiteral("General");
    const QString mdbFile = app->GetProfileString(section, QStringLiteral("MDBFile"), DefaultDatabaseSetting());
    const QString builtDefault = QStringLiteral("PROVIDER=SQLite;DATA SOURCE=") + mdbFile;
    return app->GetProfileString(section, QStringLiteral("ConnStr"), builtDefault);
}
