#pragma once

#include "common/RecordDlg.h"
#include "common/ValueEdit.h"
#include "platform/afx/ComboBox.h"

class DbOperation;

// The details of one contact and its customer. The contacts list loads the members before the run
// and saves or deletes after IDOK. The quote dialog uses it in no-customer mode to collect a new
// customer's contact: nothing is stored and no customer is chosen.
class CContactDlg : public CRecordDlg {
public:
    CContactDlg();
    ~CContactDlg() override;

    long m_nCode = 0; // 0 for a new contact
    long m_nCustomerCode = 0; // in: the customer to preselect; out: the chosen customer
    QString m_strName;
    QString m_strAddress;
    QString m_strAddress2;
    QString m_strPosition;
    QString m_strEmail;
    QString m_strPhone;
    QString m_strMobile;
    QString m_strComment;
    QString m_strCustomerName; // out: the chosen customer's name as the combo shows it
    bool m_bNoCustomer = false; // in: no customer is chosen and nothing is stored
    bool m_bExportToOutlook = false; // out: export the contact once it is saved

    // Whether the customer has a contact of the name already, compared as it is stored; false when the lookup
    // failed. A new contact's save asks it in its own transaction: another PC may have stored the name meanwhile.
    static bool NameTaken(DbOperation& db, long customerCode, const QString& name, bool& taken);
    static void ShowNameTaken();

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TakeOwnWrites(const RecordVersion::Changes& changedColumns) override;

    void OnSave();
    void OnDelete();
    void CopyCustomerAddress();
    void OnSendMail();
    void OnOpenCustomer();
    void OnCopyToOutlook();
    void OnCustomerChanged();
    void OnEmailChanged();

private:
    void FillCustomerCombo();
    bool Validate();
    bool IsDuplicateName();
    bool IsChosenCustomerGone();
    long ChosenCustomerCode();

    CComboBox m_comboCustomer;
    CValueEdit m_editEmail;
    CValueEdit m_editPhone;
    CValueEdit m_editMobile;
};
