#include "common/MessageDlg.h"
#include "platform/afx/UiLanguage.h"
#include "vatexport/VrxVatExportApp.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Without an explicit face, a system with only some Hebrew fonts may fall back to a monospaced one.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    AfxInstallQtTranslations();
    InstallMessageBox();

    CVrxVatExportApp app;
    app.InitInstance();
    return 0;
}
