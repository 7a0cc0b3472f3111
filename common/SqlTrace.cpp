#include "common/SqlTrace.h"

#include "platform/afx/WinApp.h"

namespace {
void trace(const QString& key, const QString& text)
{
    CWinApp* app = AfxGetApp();
    if (app->GetProfileInt(QStringLiteral("General"), QStringLiteral("Debug"), 0) == 0)
        return;
    // An INI value is one line: a statement written over several lines is kept on one.
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    app->WriteProfileString(QStringLiteral("General"), key, line);
}
}

void LogLastQuery(const QString& text)
{
    trace(QStringLiteral("LastQuery"), text);
}

void LogLastError(const QString& text)
{
    trace(QStringLiteral("LastError"), text);
}
