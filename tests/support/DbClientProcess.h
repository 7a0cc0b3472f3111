#pragma once

#include <QProcess>
#include <QString>

// Another program working on the database at the same time: varox-test-dbclient started as a real child
// process. Each Send waits for the child's answer to that one line (never a sleep), with a time limit.
class DbClientProcess {
public:
    DbClientProcess();
    ~DbClientProcess();
    DbClientProcess(const DbClientProcess&) = delete;
    DbClientProcess& operator=(const DbClientProcess&) = delete;

    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    // Sends one line and returns the child's answer: "ok", "error …", "value:…"; "" when it did not answer.
    QString Send(const QString& line);
    // Ends the child at once (SIGKILL), as a crash or a kill -9 would, and waits until it is gone.
    void Kill();

private:
    QProcess m_process;
};
