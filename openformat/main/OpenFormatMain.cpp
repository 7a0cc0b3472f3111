/*
 * Prepares Qt, the look, resources and message box, then leaves the work to InitInstance, starting
 * no event loop here.
 */
#include "common/MessageDlg.h"
#include "common/ProgramLook.h"
#include "openformat/VrxOpenFormatApp.h"
#include "resources/openformat/OpenFormatResources.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VrxOpenFormat"));
    SetUpProgramLook();
    RegisterOpenFormatResources();
    InstallMessageBox();

    CVrxOpenFormatApp app;
    app.InitInstance();
    // The exit code is 0 however InitInstance ended.
    return 0;
}
