/*
 * Each button's handler passes its number to Choose, which stores it and closes the page, so the
 * caller reads m_nChoice once the dialog has ended.
 */
#include "app/WhatNowDlg.h"

#include "platform/afx/AfxConst.h"
#include "resources/main/resource.h"

CWhatNowDlg::CWhatNowDlg()
    : CDialog(IDD_WHAT_NOW)
{
}

void CWhatNowDlg::DeclareMessageMap()
{
    MapClicked(IDC_WHATNOW_CUSTOMERS, &CWhatNowDlg::OnCustomers);
    MapClicked(IDC_WHATNOW_IMPORT, &CWhatNowDlg::OnImport);
    MapClicked(IDC_WHATNOW_PROCESS, &CWhatNowDlg::OnProcessHelp);
}

bool CWhatNowDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (QWidget* heading = ControlWidget(IDC_WHATNOW_HEADING)) {
        // Starts from the heading's current font, so only the weight changes.
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
    }
    return true;
}

// m_nChoice stays 0 when the page ends without passing through here.
void CWhatNowDlg::Choose(int choice)
{
    m_nChoice = choice;
    EndDialog(IDOK);
}

void CWhatNowDlg::OnCustomers()
{
    Choose(1);
}

void CWhatNowDlg::OnImport()
{
    Choose(2);
}

void CWhatNowDlg::OnProcessHelp()
{
    Choose(3);
}
