/*
 * Takes the path of the file to import, typed or picked in a dialog, and hands it to the sheet,
 * where the later pages fetch it. The path stays in the edit box until the page is left through
 * OnKillActive, which trims it, refuses an empty one and stores the rest.
 */
#include "importwizard/WizardPage1.h"

#include "common/TextHelpers.h"
#include "importwizard/WizardSheet.h"
#include "platform/afx/DataExchange.h"
#include "platform/shell/OpenFilePicker.h"
#include "platform/shell/Shell.h"
#include "resources/importwizard/resource.h"

#include <QDialog>

CWizardPage1::CWizardPage1()
    : CPropertyPage(IDD_WIZARD_PAGE1)
{
}

void CWizardPage1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILE_PATH, m_editPath);
}

void CWizardPage1::DeclareMessageMap()
{
    CPropertyPage::DeclareMessageMap();
    MapClicked(IDC_BROWSE, &CWizardPage1::OnBrowse);
    MapClicked(IDC_INSTRUCTIONS, &CWizardPage1::OnInstructions);
}

bool CWizardPage1::OnSetActive()
{
    GetParent()->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

bool CWizardPage1::OnKillActive()
{
    // A path pasted with its line break, or with a blank or a direction mark around it, names the file without them.
    const QString path = TrimAroundValue(GetDlgItemText(IDC_FILE_PATH));
    // Only an empty path is refused here; a file that cannot be read is reported when the next
    // page reads its header. Returning false keeps the wizard on this page.
    if (path.isEmpty()) {
        MessageBox(LoadString(IDS_NO_FILE), LoadString(IDS_ERROR_CAPTION), MB_ICONEXCLAMATION);
        return false;
    }
    static_cast<CWizardSheet*>(GetParent())->SetFilePath(path);
    return CPropertyPage::OnKillActive();
}

void CWizardPage1::OnBrowse()
{
    OpenFileRequest request;
    // Trimmed as in OnKillActive, so the dialog opens on the file that leaving the page would
    // store.
    request.initialFile = TrimAroundValue(GetDlgItemText(IDC_FILE_PATH));
    request.defaultExtension = QStringLiteral("csv");
    request.filter = QStringLiteral("Comma Separated Values (CSV) files (*.csv)|*.csv|All files (*.*)|*.*||");
    const QString path = AfxGetOpenFileName(DialogWidget(), request);
    // An empty result means nothing was picked, and the path already in the box stays.
    if (!path.isEmpty())
        SetDlgItemText(IDC_FILE_PATH, path);
}

void CWizardPage1::OnInstructions()
{
    Shell::ShowHelpTopic(CWizardSheet::HelpTopic(QStringLiteral("hebrewencoding.htm")));
}
