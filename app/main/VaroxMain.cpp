#include "app/VaroxApp.h"
#include "common/MessageDlg.h"
#include "platform/afx/UiLanguage.h"
#include "resources/main/MainResources.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int main(int argc, char** argv)
{
    // The browser engine shares its drawing context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Without an explicit face, a system with only some Hebrew fonts may fall back to a monospaced one.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    AfxInstallQtTranslations();
    RegisterMainResources();
    InstallMessageBox();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/varox.png")));

    int result = 0;
    {
        CVaroxApp app;
        if (!app.InitInstance())
            return 0;
        result = QApplication::exec();
        app.ExitInstance();
    }
    return result;
}
