#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Starting documents and programs the way the desktop does: a document or address opens with the
// desktop's handler; a program starts with its arguments as a list, never through a command
// interpreter. Help topics ("file.chm::/topic.htm") open through the desktop handler too.
//
// A test installs a ShellRecorder: while it lives nothing is launched and every request is recorded.
class Shell {
public:
    // Opens a file (a path) or an address (a URL with a scheme) with the desktop's handler. False
    // when there is no such file or the desktop has no handler for it.
    static bool OpenDocument(const QString& pathOrUrl);
    // Starts a program and returns at once. False when it cannot be started.
    static bool StartProgram(
        const QString& program, const QStringList& arguments = {}, const QString& workingDirectory = {});
    // Runs a program and waits for its end; its exit code, or -1 when it could not be started, crashed
    // or was still running after timeoutMs (then it is ended; -1: no time limit). errorOutput, when
    // given, receives what the program wrote to its error output, or why it could not run.
    static int RunAndWait(const QString& program, const QStringList& arguments = {},
        const QString& workingDirectory = {}, int timeoutMs = -1, QString* errorOutput = nullptr);
    // Shows a help topic "<help file>::/<topic>" (or only "<help file>") with the desktop's handler for
    // the help file. Reports nothing when it cannot.
    static void ShowHelpTopic(const QString& topic);
};

// One request that reached the shell while a recorder was installed.
struct ShellRequest {
    enum Kind { Open, Start, RunAndWait, Help };
    Kind kind = Open;
    QString target; // the document, address, program or help topic
    QStringList arguments;
    QString workingDirectory;
};

class ShellRecorder {
public:
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    static ShellRecorder* Active();

    const QList<ShellRequest>& Requests() const { return m_requests; }
    QList<ShellRequest> RequestsOf(ShellRequest::Kind kind) const;
    void Clear() { m_requests.clear(); }

    // What the recorded calls answer; a RunAndWait request runs onRun when set (to stand in for the
    // program's work) and answers its result.
    bool openResult = true;
    bool startResult = true;
    std::function<int(const ShellRequest&)> onRun;

    void Record(const ShellRequest& request) { m_requests.append(request); }

private:
    QList<ShellRequest> m_requests;
    ShellRecorder* m_previous = nullptr;
};
