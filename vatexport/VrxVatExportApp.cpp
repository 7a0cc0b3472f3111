#include "vatexport/VrxVatExportApp.h"

#include "vatexport/VatExportDlg.h"

#include <QDir>

bool CVrxVatExportApp::InitInstance()
{
    SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    CVatExportDlg dlg;
    dlg.DoModal();
    return false;
}
