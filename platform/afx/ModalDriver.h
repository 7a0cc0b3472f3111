#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <typeindex>

class CDialog;

// Runs modal dialogs without a user, for tests. While a driver exists, CDialog::DoModal builds the
// real widgets, runs OnInitDialog and hands the dialog to the first script installed for its class
// (in the order installed). The script acts as the user and closes the dialog; DoModal returns its
// result. A dialog that no script answers, or a script that leaves its dialog open, is a failure
// reported through the failure handler, and the dialog ends with IDCANCEL: a test never hangs.
class ModalDriver {
public:
    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    static ModalDriver* Active();

    // Answers the next run of a dialog of class T (exactly T, not a class derived from it).
    template <class T> void Answer(std::function<int(T&)> script)
    {
        add(typeid(T), nullptr, wrap<T>(std::move(script)), false);
    }
    // Answers the next run of a T for which match is true (a message box by its text).
    template <class T> void Answer(std::function<bool(T&)> match, std::function<int(T&)> script)
    {
        add(typeid(T), [match](CDialog& d) { return match(static_cast<T&>(d)); }, wrap<T>(std::move(script)), false);
    }
    // Answers every run of a T, after the one-shot scripts.
    template <class T> void AnswerAlways(std::function<int(T&)> script)
    {
        add(typeid(T), nullptr, wrap<T>(std::move(script)), true);
    }

    void Run(CDialog& dialog); // called by CDialog::DoModal

    // The dialogs that ran, in order (class name, or what the dialog tells of itself).
    const QStringList& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    // One-shot scripts that no dialog used.
    int PendingScripts() const;
    QStringList PendingDescriptions() const;
    void ClearScripts() { m_scripts.clear(); }

    void SetFailureHandler(std::function<void(const QString&)> handler) { m_onFailure = std::move(handler); }
    const QStringList& Failures() const { return m_failures; }

private:
    struct Script {
        std::type_index type;
        std::function<bool(CDialog&)> match;
        std::function<int(CDialog&)> run;
        bool always;
    };
    template <class T> static std::function<int(CDialog&)> wrap(std::function<int(T&)> script)
    {
        return [script = std::move(script)](CDialog& d) { return script(static_cast<T&>(d)); };
    }
    void add(std::type_index type, std::function<bool(CDialog&)> match, std::function<int(CDialog&)> run, bool always);
    void fail(const QString& message);

    QList<Script> m_scripts;
    QStringList m_log;
    QStringList m_failures;
    std::function<void(const QString&)> m_onFailure;
    ModalDriver* m_previous = nullptr;
};
