/*
 * Starts a helper program from the test program's own folder and exchanges lines with it over its
 * standard input and output. Post and Answer must stay paired, since an answer left unread would
 * be taken for the next one.
 */
#include "tests/support/DbClientProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {
constexpr int kAnswerLimitMs = 15000;
}

DbClientProcess::DbClientProcess(const QString& program, const QStringList& arguments)
{
    m_process.setProgram(QCoreApplication::applicationDirPath() + u'/' + program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    m_process.waitForStarted();
}

DbClientProcess::~DbClientProcess()
{
    if (!IsRunning())
        return;
    m_process.closeWriteChannel(); // the child ends at the end of its input
    // A child that does not end by itself is killed, so none outlives the test.
    if (!m_process.waitForFinished(kAnswerLimitMs))
        Kill();
}

QString DbClientProcess::Send(const QString& line)
{
    Post(line);
    return Answer();
}

void DbClientProcess::Post(const QString& line)
{
    if (!IsRunning())
        return;
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(kAnswerLimitMs); // in the child's input now, not when the answer is awaited
}

QString DbClientProcess::Answer()
{
    if (!IsRunning())
        return {};
    // One deadline covers the whole answer, even if it arrives in pieces. canReadLine comes first
    // because the line may already be buffered.
    const QDeadlineTimer deadline(kAnswerLimitMs);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

void DbClientProcess::Kill()
{
    m_process.kill();
    m_process.waitForFinished(kAnswerLimitMs);
}
