#include "importwizard/VrxImpApp.h"

#include "common/DatabaseCheck.h"
#include "importwizard/WizardSheet.h"
#include "platform/afx/MessageBox.h"
#include "resources/importwizard/ImportWizardResources.h"
#include "resources/importwizard/resource.h"

#include <QDir>

bool CVrxImpApp::InitInstance()
{
    // The same profile as the main program's, so the database it names (also one the user moved) is
    // the one imported into.
    SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    // A damaged database is said so as soon as the check has its verdict; the import would only be refused at its end.
    DatabaseCheck::Begin([](const QString& text) {
        RegisterImportWizardResources();
        CMessageBox(text, LoadString(AFX_IDS_APP_TITLE), MB_OK).DoModal();
    });
    RunWizard();
    return false;
}

void CVrxImpApp::RunWizard()
{
    CWizardSheet sheet;
    sheet.DoModal();
}
