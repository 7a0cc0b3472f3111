/*
 * Runs the program: the look is set up once Qt's application object exists, and ExitInstance
 * supplies the exit code.
 */
#include "common/ProgramLook.h"
#include "importwizard/VrxImpApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VrxImp"));
    SetUpProgramLook();

    CVrxImpApp app;
    app.InitInstance();
    return app.ExitInstance();
}
