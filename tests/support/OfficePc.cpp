/*
 * Plays a second installation by switching program folder, current directory and profile around a
 * step.
 */
#include "tests/support/OfficePc.h"

#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"

#include <QDir>

OfficePc::OfficePc(CWinApp& app, const QString& folder, const QString& database)
    : m_app(app)
    , m_folder(folder)
{
    QDir().mkpath(Path(QStringLiteral("templates")));
    // Written inside Run, so the entry goes to this PC's varox.ini and not to the caller's.
    Run([this, &database] {
        m_app.WriteProfileString(QStringLiteral("General"), QStringLiteral("MDBFile"), database + u';');
    });
}

QString OfficePc::Path(const QString& relative) const
{
    return QDir(m_folder).filePath(relative);
}

void OfficePc::Run(const std::function<void()>& step)
{
    // Saved before any switch, so a Run inside another step returns to the PC around it.
    const QString folder = AfxProgramFolder();
    const QString current = QDir::currentPath();
    const QString profile = m_app.ProfilePath();
    AfxSetProgramFolder(m_folder);
    QDir::setCurrent(m_folder);
    m_app.SetProfilePath(Path(QStringLiteral("varox.ini")));
    step();
    m_app.SetProfilePath(profile);
    QDir::setCurrent(current);
    AfxSetProgramFolder(folder);
}
