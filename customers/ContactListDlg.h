#pragma once

#include "common/RecordListDlg.h"
#include "common/RecordVersion.h"
#include "platform/afx/ComboBox.h"

class CADORecordset;
class CContactDlg;

// The contacts list: every contact, or one customer's, with its customer's name. It adds, edits and
// deletes contacts through CContactDlg and starts the contact export helper on request.
class CContactListDlg : public CRecordListDlg {
public:
    CContactListDlg();
    ~CContactListDlg() override;

    long m_nCustomerFilter = 0; // in: the customer whose contacts are listed; 0 lists all
    bool m_bAddNew = false; // in: open the details of a new contact at once; cancelling it closes the list

    bool FillList(long customerCode);
    void FillCustomerFilter();
    void EditContact(bool isNew);
    bool LoadContact(long code, CContactDlg& dlg);
    long SaveContact(long customerCode, long code, const QString& name, const QString& address, const QString& address2,
        const QString& phone, const QString& comment, const QString& mobile, const QString& email,
        const QString& position, const RecordVersion& version = {});
    bool DeleteContact(bool ask);
    // Writes a contact's texts into its row as the contact form takes them (each trimmed and cut to what the
    // form accepts), with its customer.
    static void WriteContact(CADORecordset& rs, long customerCode, const QString& name, const QString& address,
        const QString& address2, const QString& phone, const QString& comment, const QString& mobile,
        const QString& email, const QString& position);

    // Starts the contact export helper of the program folder for one contact, when the helper is there.
    static void ExportContact(long code);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void EditRecord(bool isNew) override { EditContact(isNew); }
    void DeleteRecord(bool ask) override { DeleteContact(ask); }

    void OnFilter();
    void OnClearFilter();

private:
    CComboBox m_comboFilter;
};
