/*
 * Starts Qt, sets up the look and message box, then runs the export application and returns its
 * exit code.
 */
#include "common/MessageDlg.h"
#include "common/ProgramLook.h"
#include "vatexport/VrxVatExportApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VrxVatExport"));
    SetUpProgramLook();
    InstallMessageBox();

    CVrxVatExportApp app;
    app.InitInstance();
    return app.ExitInstance();
}
