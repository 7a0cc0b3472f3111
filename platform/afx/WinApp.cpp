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
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWinApp::EndWaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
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

CWaitCursor::CWaitCursor()
{
    AfxGetApp()->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    AfxGetApp()->EndWaitCursor();
}
