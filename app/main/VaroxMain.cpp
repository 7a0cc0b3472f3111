#include "common/MessageDlg.h"
#include "platform/afx/WinApp.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    CWinApp app;
    app.SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    InstallMessageBox();
    ShowMessage(QStringLiteral("טסל ורוקס הופעלה."));
    return 0;
}
