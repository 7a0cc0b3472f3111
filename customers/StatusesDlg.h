#pragma once

#include "common/CodeListBox.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Edit.h"

class DbOperation;

// The statuses of quotes, billing documents and works ("Tbl" + kind word + "Status"): a list of names
// beside a form for the selected status (name, open or closed, default role). A status named
// "מבוטל" (or, among the invoice statuses, "לא שולם") is protected: its name is neither changed nor
// deleted here, and no second status of its table may take that name. A look-alike of it stored by an older
// version is protected only while no status holds the name exactly.
class CStatusesDlg : public CDialog {
public:
    CStatusesDlg();
    ~CStatusesDlg() override;

    // The kind word of the chosen kind: "Offer", "Invoice" or "Work".
    QString GetKindTable();

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    bool FillList();
    void OnKindChanged();
    void ClearForm();
    void LoadStatus();
    void EnableEditing(bool isProtected);
    void OnNew();
    void SaveStatus();
    void OnDelete();
    void DeleteStatus();

private:
    QString TableName();
    bool IsProtectedName(const QString& name);
    bool IsFixedNameTaken(DbOperation& db, const QString& name, long code, bool asExactly, bool* failed);
    bool IsProtectedRow(DbOperation& db, const QString& stored, long code);
    long FormCode();
    int FormRole();

    CComboBox m_comboKind;
    CEdit m_editName;
    CCodeListBox m_listStatuses;
};
