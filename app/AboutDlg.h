#pragma once

#include "platform/afx/Dialog.h"

// The About box: the program's icon, the product line and the version.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    QString m_strVersion;
    QString m_strProduct;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
};
