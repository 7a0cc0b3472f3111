/*
 * Turns the settings of the "General" section into the connection string. The closing ";" is set
 * aside while a path is trimmed or quoted and put back last, so it is not taken for part of the
 * path.
 */
#include "common/ConnectionString.h"

#include "common/TextHelpers.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"

QString DefaultDatabaseSetting()
{
    return AfxProgramPath(QStringLiteral("vc_db.sqlite")) + u';';
}

QString DatabaseSetting()
{
    const QString setting = TrimAroundValue(
        AfxGetApp()->GetProfileString(QStringLiteral("General"), QStringLiteral("MDBFile"), DefaultDatabaseSetting()));
    const bool closed = setting.endsWith(u';');
    // The second trim reaches blanks that stood before the ";": "a.db ;" becomes "a.db;".
    return TrimAroundValue(closed ? setting.chopped(1) : setting) + (closed ? QStringLiteral(";") : QString());
}

QString DataSourceItem(const QString& mdbFile)
{
    const bool closed = mdbFile.endsWith(u';');
    const QString path = closed ? mdbFile.chopped(1) : mdbFile;
    // Tested without the closing ";", so only one inside the path calls for quotes: a;b.db;
    // becomes "a;b.db";
    const bool plain
        = !path.contains(u';') && !path.startsWith(u'"') && !path.startsWith(u'\'') && path == path.trimmed();
    if (plain)
        return mdbFile;
    QString quoted = path;
    // A double quote within the quoted value is written twice, or it would end the value early.
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"' + (closed ? QStringLiteral(";") : QString());
}

QString DatabaseSettingName()
{
    const bool connStr = AfxGetApp()->HasProfileKey(QStringLiteral("General"), QStringLiteral("ConnStr"));
    return connStr ? QStringLiteral("ConnStr") : QStringLiteral("MDBFile");
}

QString BuildConnectionString()
{
    CWinApp* app = AfxGetApp();
    const QString section = QStringLiteral("General");
    const QString builtDefault = QStringLiteral("PROVIDER=SQLite;DATA SOURCE=") + DataSourceItem(DatabaseSetting());
    return app->GetProfileString(section, QStringLiteral("ConnStr"), builtDefault);
}
