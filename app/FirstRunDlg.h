#pragma once

#include "platform/afx/Dialog.h"

// The welcome page of the first-run wizard: what the wizard will set, Continue, Cancel and two help topics.
class CFirstRunDlg : public CDialog {
public:
    CFirstRunDlg();

    void OnHelp();
    void OnEncodingHelp();

protected:
    void DeclareMessageMap() override;
    bool OnInitDialog() override;
};
