#pragma once

#include "platform/afx/IniFile.h"

#include <QString>
#include <functional>

// The application object: its profile (the INI file the profile functions read and write), the wait
// cursor, and the start-up hook InitInstance. One exists per program; AfxGetApp finds it.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }

    void SetProfilePath(const QString& path) { m_profile.SetPath(path); }
    QString ProfilePath() const { return m_profile.Path(); }

    int GetProfileInt(const QString& section, const QString& key, int def) const;
    QString GetProfileString(const QString& section, const QString& key, const QString& def = {}) const;
    bool WriteProfileInt(const QString& section, const QString& key, int value);
    bool WriteProfileString(const QString& section, const QString& key, const QString& value);
    bool HasProfileKey(const QString& section, const QString& key) const;

    // The wait cursor shows while a begun wait has not ended. A modal dialog waiting for the user starts a level
    // of its own (AfxWaitCursorPause): the waits begun before it do not show over it, and show again once it
    // closes. An end that comes while a dialog runs ends a wait of its own level first, else the latest one before.
    void BeginWaitCursor();
    void EndWaitCursor();

private:
    IniFile m_profile;
    CWinApp* m_previous = nullptr;
};

// The running application object (the innermost one constructed). Without one, a default object
// whose profile is the application's name + ".ini" in the current directory.
CWinApp* AfxGetApp();

// Shows a message of the class library itself (a failed data exchange). The program installs its
// own message box here; without one, a plain box.
int AfxMessageBox(const QString& text);
void AfxSetMessageBoxHandler(std::function<int(const QString&)> handler);

// Held while a modal dialog waits for the user: the wait cursors of the steps that opened it do not stand over it.
class AfxWaitCursorPause {
public:
    AfxWaitCursorPause();
    ~AfxWaitCursorPause();
    AfxWaitCursorPause(const AfxWaitCursorPause&) = delete;
    AfxWaitCursorPause& operator=(const AfxWaitCursorPause&) = delete;
};

// Shows the wait cursor while it lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
