#include "app/FirstRunDlg.h"

#include "app/HelpTopics.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"

CFirstRunDlg::CFirstRunDlg()
    : CDialog(IDD_FIRST_RUN)
{
}

void CFirstRunDlg::DeclareMessageMap()
{
    MapClicked(IDC_FIRSTRUN_HELP, &CFirstRunDlg::OnHelp);
    MapClicked(IDC_FIRSTRUN_ENCODING_HELP, &CFirstRunDlg::OnEncodingHelp);
}

bool CFirstRunDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The English line reads left to right, its button behind it.
    if (QWidget* line = ControlWidget(IDC_FIRSTRUN_ENCODING_TEXT))
        line->setLayoutDirection(Qt::LeftToRight);
    // The first tab stop is the encoding help beside the English line: Enter on the welcome page goes
    // on, as on the wizard's other pages.
    GetDlgItem(IDOK)->SetFocus();
    return false;
}

void CFirstRunDlg::OnHelp()
{
    Shell::ShowHelpTopic(HelpTopic(QStringLiteral("firstrun.htm")));
}

void CFirstRunDlg::OnEncodingHelp()
{
    Shell::ShowHelpTopic(HelpTopic(QStringLiteral("hebrewencoding.htm")));
}
