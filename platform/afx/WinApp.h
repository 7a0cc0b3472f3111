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

// Shows the wait cursor while it lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
