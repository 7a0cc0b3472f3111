#include "openformat/VrxOpenFormatApp.h"

#include "common/DatabaseCheck.h"
#include "openformat/OpenFormatDlg.h"

#include <QDir>

bool CVrxOpenFormatApp::InitInstance()
{
    // The settings are the main program's, in the current directory.
    SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    DatabaseCheck::Begin();
    COpenFormatDlg dialog;
    dialog.DoModal();
    return false;
}
