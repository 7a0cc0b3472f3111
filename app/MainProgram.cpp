/*
 * Prepares Qt and the program's look, resources and message box, then takes the application object
 * through start-up, event loop and exit.
 */
#include "app/MainProgram.h"

#include "app/VaroxApp.h"
#include "common/MessageDlg.h"
#include "common/ProgramLook.h"
#include "resources/main/MainResources.h"

#include <QApplication>
#include <QIcon>

int RunMainProgram(int argc, char** argv, const std::function<void(CVaroxApp&)>& started)
{
    // The browser engine shares its drawing context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    SetUpProgramLook();
    RegisterMainResources();
    InstallMessageBox();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/varox.png")));

    int result = 0;
    {
        CVaroxApp app;
        // A start that InitInstance refuses also returns 0, and neither started nor ExitInstance
        // runs.
        if (!app.InitInstance())
            return 0;
        if (started)
            started(app);
        // Blocks until the event loop ends; ExitInstance's own result is not used.
        result = QApplication::exec();
        app.ExitInstance();
    }
    return result;
}
