/*
 * Sends each request either to the desktop and QProcess or, while a recorder is active, to that
 * recorder, which is asked first so that nothing is launched or looked up on disk. The active
 * recorder is a process-wide pointer; recorders nest, each remembering the one before it, and the
 * innermost receives the requests.
 */
#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
ShellRecorder*& activeRecorder()
{
    static ShellRecorder* recorder = nullptr;
    return recorder;
}

// A text with a scheme of at least two letters is an address; anything else (also "c:/x") a path.
QUrl urlFor(const QString& pathOrUrl)
{
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
}
}

bool Shell::OpenDocument(const QString& pathOrUrl)
{
    if (ShellRecorder* recorder = ShellRecorder::Active()) {
        recorder->Record({ ShellRequest::Open, pathOrUrl, {}, {} });
        return recorder->openResult;
    }
    const QUrl url = urlFor(pathOrUrl);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

bool Shell::StartProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    if (ShellRecorder* recorder = ShellRecorder::Active()) {
        recorder->Record({ ShellRequest::Start, program, arguments, workingDirectory });
        return recorder->startResult;
    }
    return QProcess::startDetached(program, arguments, workingDirectory);
}

int Shell::RunAndWait(const QString& program, const QStringList& arguments, const QString& workingDirectory,
    int timeoutMs, QString* errorOutput)
{
    if (ShellRecorder* recorder = ShellRecorder::Active()) {
        const ShellRequest request { ShellRequest::RunAndWait, program, arguments, workingDirectory };
        recorder->Record(request);
        // Without onRun the answer is 0, as for a program that succeeded; errorOutput is left
        // untouched.
        return recorder->onRun ? recorder->onRun(request) : 0;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start();
    auto fail = [&](const QString& why) {
        if (errorOutput)
            *errorOutput = why;
        return -1;
    };
    // The start itself has no time limit; timeoutMs applies to the next wait.
    if (!process.waitForStarted(-1))
        return fail(process.errorString());
    if (!process.waitForFinished(timeoutMs)) {
        // The program is ended and waited for before the error is returned. The seconds in the
        // text are whole: 1500 ms reads as 1.
        process.kill();
        process.waitForFinished(-1);
        return fail(QStringLiteral("%1: still running after %2 seconds").arg(program).arg(timeoutMs / 1000));
    }
    if (errorOutput)
        *errorOutput = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // After a crash the exit code means nothing, so -1 is returned, while errorOutput still holds
    // what the program wrote.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void Shell::ShowHelpTopic(const QString& topic)
{
    if (ShellRecorder* recorder = ShellRecorder::Active()) {
        recorder->Record({ ShellRequest::Help, topic, {}, {} });
        return;
    }
    // The desktop has no way to address a topic inside a help file: the file itself opens.
    const qsizetype separator = topic.indexOf(QLatin1String("::"));
    // For "file.chm::/topic.htm" the separator is at 8 and "file.chm" remains; a text without a
    // separator is taken whole.
    const QString file = separator < 0 ? topic : topic.left(separator);
    if (QFileInfo::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

ShellRecorder::ShellRecorder()
    : m_previous(activeRecorder())
{
    activeRecorder() = this;
}

// Restores the recorder that was active at construction. Recorders therefore have to end in the
// reverse order of their creation, or the pointer would come to name one already destroyed.
ShellRecorder::~ShellRecorder()
{
    activeRecorder() = m_previous;
}

ShellRecorder* ShellRecorder::Active()
{
    return activeRecorder();
}

QList<ShellRequest> ShellRecorder::RequestsOf(ShellRequest::Kind kind) const
{
    QList<ShellRequest> found;
    for (const ShellRequest& request : m_requests)
        if (request.kind == kind)
            found.append(request);
    return found;
}
