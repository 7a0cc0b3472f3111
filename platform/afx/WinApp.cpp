#include "platform/afx/WinApp.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {
CWinApp*& currentApp()
{
    static CWinApp* app = nullptr;
    return app;
}

// As the class library does until the program names its own: the application's name + ".ini".
QString defaultProfilePath()
{
    QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    if (name.isEmpty())
        name = QStringLiteral("application");
    return QDir::current().filePath(name + QStringLiteral(".ini"));
}

// The waits begun and not ended, by level: the program's own, then one for each modal dialog that waits for the
// user. The cursor is one for the whole program.
QList<int>& waitLevels()
{
    static QList<int> levels { 0 };
    return levels;
}

void showWaitCursor()
{
    static bool shown = false;
    const bool wanted = waitLevels().last() > 0;
    if (wanted == shown || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    shown = wanted;
    if (wanted)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::function<int(const QString&)>& messageHandler()
{
    static std::function<int(const QString&)> handler;
    return handler;
}
}

CWinApp::CWinApp()
    : m_profile(defaultProfilePath())
    , m_previous(currentApp())
{
    currentApp() = this;
}

CWinApp::~CWinApp()
{
    if (currentApp() == this)
        currentApp() = m_previous;
}

int CWinApp::GetProfileInt(const QString& section, const QString& key, int def) const
{
    return m_profile.ReadInt(section, key, def);
}

QString CWinApp::GetProfileString(const QString& section, const QString& key, const QString& def) const
{
    return m_profile.ReadString(section, key, def);
}

bool CWinApp::WriteProfileInt(const QString& section, const QString& key, int value)
{
    return m_profile.WriteInt(section, key, value);
}

bool CWinApp::WriteProfileString(const QString& section, const QString& key, const QString& value)
{
    return m_profile.WriteString(section, key, value);
}

bool CWinApp::HasProfileKey(const QString& section, const QString& key) const
{
    return m_profile.HasKey(section, key);
}

void CWinApp::BeginWaitCursor()
{
    ++waitLevels().last();
    showWaitCursor();
}

void CWinApp::EndWaitCursor()
{
    QList<int>& levels = waitLevels();
    for (qsizetype level = levels.size() - 1; level >= 0; --level)
        if (levels[level] > 0) {
            --levels[level];
            break;
        }
    showWaitCursor();
}

CWinApp* AfxGetApp()
{
    if (!currentApp()) {
        static CWinApp fallback;
        return &fallback;
    }
    return currentApp();
}

int AfxMessageBox(const QString& text)
{
    if (messageHandler())
        return messageHandler()(text);
    QMessageBox::warning(nullptr, QString(), text);
    return 1;
}

void AfxSetMessageBoxHandler(std::function<int(const QString&)> handler)
{
    messageHandler() = std::move(handler);
}

AfxWaitCursorPause::AfxWaitCursorPause()
{
    waitLevels().append(0);
    showWaitCursor();
}

AfxWaitCursorPause::~AfxWaitCursorPause()
{
    // A wait begun in the dialog and not ended yet (its end is on the way) belongs to the level below now.
    const int open = waitLevels().takeLast();
    waitLevels().last() += open;
    showWaitCursor();
}

CWaitCursor::CWaitCursor()
{
    AfxGetApp()->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    AfxGetApp()->EndWaitCursor();
}
