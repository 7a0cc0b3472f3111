/*
 * Builds the wizard from its three pages and carries what they pass on: the first page stores the
 * path, the second the header and the chosen columns, and the third reads them all.
 */
#include "importwizard/WizardSheet.h"

#include "platform/afx/Paths.h"
#include "platform/shell/Shell.h"
#include "resources/importwizard/ImportWizardResources.h"
#include "resources/importwizard/resource.h"

namespace {
// Called for the base constructor's argument, which is evaluated before the constructor body runs,
// so the resources are registered before the caption's id is used.
int registeredCaption()
{
    RegisterImportWizardResources();
    return IDS_WIZARD;
}
}

CWizardSheet::CWizardSheet()
    : CPropertySheet(registeredCaption())
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    // Until the second page stores its choice, every field counts as having no column.
    m_nColumns.fill(-1);
    SetWizardMode();
    m_psh.dwFlags |= PSH_HASHELP;
}

void CWizardSheet::DeclareMessageMap()
{
    CPropertySheet::DeclareMessageMap();
    MapClicked(IDHELP, &CWizardSheet::OnHelp);
}

bool CWizardSheet::OnInitDialog()
{
    // The base call comes first because the buttons relabelled below must already exist.
    const bool focusFirst = CPropertySheet::OnInitDialog();
    // The window already reads right to left and its texts stand at the right.
    GetDlgItem(IDHELP)->SetWindowText(QStringLiteral("&עזרה"));
    GetDlgItem(ID_WIZNEXT)->SetWindowText(QStringLiteral("ה&בא >"));
    GetDlgItem(ID_WIZBACK)->SetWindowText(QStringLiteral("< ה&קודם"));
    GetDlgItem(IDCANCEL)->SetWindowText(QStringLiteral("&סגור"));
    GetDlgItem(ID_WIZFINISH)->SetWindowText(QStringLiteral("ייבא"));
    return focusFirst;
}

QString CWizardSheet::HelpTopic(const QString& topic)
{
    return AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/") + topic;
}

void CWizardSheet::OnHelp()
{
    Shell::ShowHelpTopic(HelpTopic(QStringLiteral("importc.htm")));
}
