#include "common/MessageDlg.h"
#include "common/ProgramLook.h"
#include "openformat/OpenFormatDlg.h"
#include "platform/afx/WinApp.h"
#include "resources/openformat/OpenFormatResources.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VrxOpenFormat"));
    SetUpProgramLook();
    RegisterOpenFormatResources();
    InstallMessageBox();

    // The settings are the main program's, in the current directory.
    CWinApp app;
    app.SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    COpenFormatDlg dialog;
    dialog.DoModal();
    return 0;
}
