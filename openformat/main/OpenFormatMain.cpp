#include "common/MessageDlg.h"
#include "openformat/OpenFormatDlg.h"
#include "platform/afx/UiLanguage.h"
#include "platform/afx/WinApp.h"
#include "resources/openformat/OpenFormatResources.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    AfxInstallQtTranslations();
    RegisterOpenFormatResources();
    InstallMessageBox();

    // The settings are the main program's, in the current directory.
    CWinApp app;
    app.SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    COpenFormatDlg dialog;
    dialog.DoModal();
    return 0;
}
