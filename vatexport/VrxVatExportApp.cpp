#include "vatexport/VrxVatExportApp.h"

#include "common/DatabaseCheck.h"
#include "vatexport/VatExportDlg.h"

#include <QDir>

bool CVrxVatExportApp::InitInstance()
{
    SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    DatabaseCheck::Begin();
    // The program writes nothing to the database, which alone would wait for the verdict; the tax file it makes
    // is read from it, so the verdict comes first (and is said before the dialog).
    DatabaseCheck::Settle();
    CVatExportDlg dlg;
    dlg.DoModal();
    return false;
}
