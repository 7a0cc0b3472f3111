#pragma once

#include "platform/afx/Dialog.h"

// Asks for the name of a new price list, or a new name for one. Any name is accepted, the empty
// one included; the caller checks it.
class CNewTariffDlg : public CDialog {
public:
    CNewTariffDlg();
    ~CNewTariffDlg() override;

    QString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
