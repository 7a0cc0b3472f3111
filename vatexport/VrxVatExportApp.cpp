#include "vatexport/VrxVatExportApp.h"

#include "common/DatabaseCheck.h"
#include "vatexport/VatExportDlg.h"

#include <QDir>

bool CVrxVatExportApp::InitInstance()
{
    SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    DatabaseCheck::Begin();
    CVatExportDlg dlg;
    dlg.DoModal();
    return false;
}
