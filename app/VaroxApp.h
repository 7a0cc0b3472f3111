#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/WinApp.h"

#include <QString>
#include <memory>

class CFrameWnd;
class CSingleDocTemplate;
class CVaroxDoc;

// The main program's application object: the INI profile "varox.ini" of the current directory and its
// stamps, the single document with its frame and view, the start screen, and the application commands
// (About, New, Open, Print setup).
class CVaroxApp : public CWinApp, public CCmdTarget {
public:
    CVaroxApp();
    ~CVaroxApp() override;

    // The start-up sequence; false ends the program.
    bool InitInstance() override;
    void StampVersion();
    // The texts of the four menu items that follow the office's document kinds (DocumentKinds).
    void UpdateMenuTexts();

    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();

    CFrameWnd* GetMainWnd() const { return m_pMainWnd; }
    CVaroxDoc* GetDocument() const;

    // "1.10", followed by ".yyMMdd" of the program file's last change when the file exists.
    static QString VersionText(const QString& programFile);
    // The main program's own file.
    static QString ProgramFile();
    // The application object of the main program, when one runs.
    static CVaroxApp* Instance();

protected:
    void DeclareMessageMap() override;

private:
    void NormaliseSwitch(const QString& key);
    void OpenStartScreen();

    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    CFrameWnd* m_pMainWnd = nullptr;
};
