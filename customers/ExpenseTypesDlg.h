#pragma once

#include "common/CodeListBox.h"
#include "common/NumericEdit.h"
#include "platform/afx/Dialog.h"

// The expense types: a list of names beside a form for the selected type (name, recognised share of
// the VAT, expense or asset). The reserved types 0 and 1 are neither shown nor changed here. Closing
// with "סגור" ends the run with IDOK, so that the expense dialog refills its lists.
class CExpenseTypesDlg : public CDialog {
public:
    CExpenseTypesDlg();
    ~CExpenseTypesDlg() override;

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    bool FillList();
    void ClearForm();
    void LoadType();
    void OnNew();
    void OnSave();
    void OnDelete();
    void DeleteType();

private:
    long FormCode();

    CCodeListBox m_listTypes;
    CNumericEdit m_editPercent;
};
