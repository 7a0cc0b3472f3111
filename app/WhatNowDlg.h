#pragma once

#include "platform/afx/Dialog.h"

// The closing page of the first-run wizard: three ways to go on, each ending the page with OK and its
// choice (1 customers, 2 import, 3 the work-process help); Back ends it with Cancel.
class CWhatNowDlg : public CDialog {
public:
    CWhatNowDlg();

    int m_nChoice = 0;

    void OnCustomers();
    void OnImport();
    void OnProcessHelp();

protected:
    void DeclareMessageMap() override;
    bool OnInitDialog() override;

private:
    void Choose(int choice);
};
