#include "importwizard/VrxImpApp.h"

#include "importwizard/WizardSheet.h"

#include <QDir>

bool CVrxImpApp::InitInstance()
{
    // The same profile as the main program's, so the database it names (also one the user moved) is
    // the one imported into.
    SetProfilePath(QDir::current().filePath(QStringLiteral("varox.ini")));
    RunWizard();
    return false;
}

void CVrxImpApp::RunWizard()
{
    CWizardSheet sheet;
    sheet.DoModal();
}
