/*
 * Shows the About box through a command: the menu action only notifies the dialog, whose command
 * handling has to call RunForCommand for the box to open.
 */
#include "common/CompanionAboutDlg.h"

#include "platform/afx/Resources.h"
#include "resources/common/CommonResources.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPixmap>

CCompanionAboutDlg::CCompanionAboutDlg()
    : CDialog(IDD_COMPANION_ABOUT)
{
}

bool CCompanionAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The label's object name serves as the path of its picture.
    if (auto* icon = qobject_cast<QLabel*>(ControlWidget(IDC_COMPANION_ABOUT_ICON)))
        icon->setPixmap(QPixmap(icon->objectName()));
    return true;
}

void CCompanionAboutDlg::AddToWindowMenu(CDialog& dialog)
{
    const QString text = LoadString(IDS_COMPANION_ABOUT);
    if (text.isEmpty())
        return;
    QDialog* window = dialog.DialogWidget();
    auto* about = new QAction(text, window);
    QObject::connect(about, &QAction::triggered, window, [&dialog] {
        dialog.Notify({ AFX_COMMAND, IDM_COMPANION_ABOUT });
    });
    window->addAction(about);
    // With this policy Qt builds the right-click menu from the window's actions.
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool CCompanionAboutDlg::RunForCommand(int id)
{
    // The mask clears the low four bits of id, so IDM_COMPANION_ABOUT must have them clear itself
    // to match.
    if ((id & 0xFFF0) != IDM_COMPANION_ABOUT)
        return false;
    CCompanionAboutDlg about;
    about.DoModal();
    return true;
}
