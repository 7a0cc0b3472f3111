#pragma once

#include "common/RecordDlg.h"
#include "platform/afx/ComboBox.h"
#include "vendors/VendorRecord.h"

// The details half shared by a subcontractor and a supplier: name (required), business number,
// remark, status, expense type and currency. The list fills the members before the run and reads
// them after IDOK; the dialog itself only reads its lookup lists.
class CVendorDlg : public CRecordDlg {
public:
    long m_nCode = 0; // 0: a new vendor
    QString m_strName;
    QString m_strBusinessId;
    QString m_strComment;
    int m_nStatus = 0; // 0 active, 1 inactive, 2 potential (no status chosen)
    long m_nExpenseTypeCode = 0;
    long m_nCurrencyCode = 0;

    virtual void SetRecord(const VendorRecord& record);
    virtual VendorRecord Record() const;

    bool FillCombos();

protected:
    struct Kind {
        int templateId;
        int expenseTypeComboId;
        QString nameRequired;
        QString deleteQuestion;
    };
    explicit CVendorDlg(const Kind& kind);

    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override { OnSave(); }

    void OnSave();
    void OnDelete();

    Kind m_kind;
    CComboBox m_comboStatus;
    CComboBox m_comboCurrency;
    CComboBox m_comboExpenseType;
};
