/*
 * Runs real programs, mostly /bin/sh with a short script, to check how Shell passes arguments,
 * waits, limits the time and reports failures. Scripts leave their results in a temporary folder,
 * where the tests read them. The last test creates a ShellRecorder, and while it exists the same
 * static calls are noted in order and nothing is launched.
 */
#include "platform/shell/Shell.h"

#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A file that is not there yet reads as an empty string, so this can be polled while a program is
// still starting.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A script that writes each of its arguments on a line of the file named by the first.
const QString kWriteArguments = QStringLiteral("out=$1; shift; printf '%s\\n' \"$@\" > \"$out\"");
}

// Arguments reach the program exactly as given: nothing splits, expands or runs them.
TEST(ShellTest, ArgumentsReachTheProgramUnchanged)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QStringList arguments = { QStringLiteral("two words"), QStringLiteral("$HOME"), QStringLiteral("; touch x"),
        QStringLiteral("'quoted'"), QStringLiteral("עברית") };
    // With "-c", the word after the script becomes $0, so "sh" fills that place and `out` arrives
    // as $1.
    EXPECT_EQ(
        Shell::RunAndWait(QStringLiteral("/bin/sh"),
            QStringList { QStringLiteral("-c"), kWriteArguments, QStringLiteral("sh"), out } + arguments, dir.path()),
        0);
    EXPECT_EQ(readText(out), arguments.join(u'\n') + u'\n');
    // The program runs in dir, so "; touch x" would have left its file there had a shell read it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
}

TEST(ShellTest, RunAndWaitGivesTheExitCodeOrMinusOne)
{
    EXPECT_EQ(Shell::RunAndWait(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("exit 3") }), 3);
    EXPECT_EQ(Shell::RunAndWait(QStringLiteral("/nonexistent/program")), -1);
}

TEST(ShellTest, RunAndWaitEndsAProgramPastItsTimeLimitAndTellsWhy)
{
    QString errors;
    // exec puts sleep in the shell's own process, so ending that process at 200 ms leaves no sleep
    // behind.
    EXPECT_EQ(Shell::RunAndWait(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("exec sleep 30") },
                  {}, 200, &errors),
        -1);
    EXPECT_TRUE(errors.contains(QStringLiteral("still running"))) << errors.toStdString();

    EXPECT_EQ(Shell::RunAndWait(QStringLiteral("/bin/sh"),
                  { QStringLiteral("-c"), QStringLiteral("echo bad page >&2; exit 1") }, {}, 5000, &errors),
        1);
    // The text of the earlier timeout is replaced, and the line end that echo adds is trimmed.
    EXPECT_EQ(errors, QStringLiteral("bad page"));
    EXPECT_EQ(Shell::RunAndWait(QStringLiteral("/nonexistent/program"), {}, {}, 5000, &errors), -1);
    EXPECT_FALSE(errors.isEmpty());
}

TEST(ShellTest, StartedProgramRunsOnItsOwn)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("started.txt"));
    ASSERT_TRUE(Shell::StartProgram(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), kWriteArguments, QStringLiteral("sh"), out, QStringLiteral("9") }));
    // StartProgram does not wait for the script, so the result is polled for.
    EXPECT_TRUE(WaitUntil([&] { return readText(out) == QStringLiteral("9\n"); }));
    EXPECT_FALSE(Shell::StartProgram(QStringLiteral("/nonexistent/program")));
}

TEST(ShellTest, MissingDocumentIsNotHandedToTheDesktop)
{
    EXPECT_FALSE(Shell::OpenDocument(QStringLiteral("/nonexistent/irs.pdf")));
}

TEST(ShellTest, RecorderKeepsTheRequestsAndLaunchesNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("never.txt"));
    ShellRecorder recorder;
    // The hook supplies RunAndWait's result: two arguments give 2 below.
    recorder.onRun = [](const ShellRequest& request) { return request.arguments.size(); };
    EXPECT_TRUE(Shell::StartProgram(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), kWriteArguments, QStringLiteral("sh"), out, QStringLiteral("1") }));
    EXPECT_EQ(Shell::RunAndWait(QStringLiteral("/usr/bin/tool"), { QStringLiteral("a"), QStringLiteral("b") }), 2);
    EXPECT_TRUE(Shell::OpenDocument(QStringLiteral("mailto:office@example.org")));
    Shell::ShowHelpTopic(QStringLiteral("help/x.chm::/a.htm"));
    ASSERT_EQ(recorder.Requests().size(), 4);
    EXPECT_EQ(recorder.Requests()[0].kind, ShellRequest::Start);
    EXPECT_EQ(recorder.Requests()[1].kind, ShellRequest::RunAndWait);
    EXPECT_EQ(recorder.Requests()[2].target, QStringLiteral("mailto:office@example.org"));
    EXPECT_EQ(recorder.RequestsOf(ShellRequest::Help).size(), 1);
    EXPECT_FALSE(QFile::exists(out));
}
