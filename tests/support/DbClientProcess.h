#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Another program working on the database at the same time: varox-test-dbclient (or another helper program
// beside the test program that answers each line it reads with one line) started as a real child process.
// Each Send waits for the child's answer to that one line (never a sleep), with a time limit.
class DbClientProcess {
public:
    explicit DbClientProcess(
        const QString& program = QStringLiteral("varox-test-dbclient"), const QStringList& arguments = {});
    ~DbClientProcess();
    DbClientProcess(const DbClientProcess&) = delete;
    DbClientProcess& operator=(const DbClientProcess&) = delete;

    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    // Sends one line and returns the child's answer: "ok", "error …", "value:…"; "" when it did not answer.
    QString Send(const QString& line);
    // The same in two steps, so that several children can be given their lines at once: Post sends without
    // waiting, Answer waits for the answer ("" when none came).
    void Post(const QString& line);
    QString Answer();
    // Ends the child at once (SIGKILL), as a crash or a kill -9 would, and waits until it is gone.
    void Kill();

private:
    QProcess m_process;
};
