#pragma once

#include "common/RecordListDlg.h"
#include "platform/afx/ComboBox.h"
#include "vendors/VendorRecord.h"
#include "vendors/VendorStore.h"

class CVendorDlg;

// The list half shared by the subcontractors and the suppliers: the rows of one kind of vendor in
// name order, the status filter, and delete; adding and editing go through the kind's own details
// dialog. The two lists differ in data: template, columns and the delete question.
class CVendorListDlg : public CRecordListDlg {
public:
    bool m_bAddNew = false; // in: open the details of a new vendor at once
    long m_nOpenCode = 0; // in: open this vendor's details at once and close after them

    // Refills the rows: "פעיל" and "לא פעיל" filter by status, any other text lists every vendor of the kind.
    bool FillList(const QString& statusText);
    bool DeleteVendor(bool ask);
    void FillStatusFilter();

protected:
    struct Kind {
        CVendorStore::Kind kind;
        int templateId;
        QList<RecordListColumn> columns;
        int nameColumn;
        QString deleteQuestion;
    };
    explicit CVendorListDlg(const Kind& kind);

    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void DeleteRecord(bool ask) override { DeleteVendor(ask); }
    void EditRecord(bool isNew) override { EditVendor(isNew); }

    // Runs the kind's details dialog on the record (through RunDialog); true when it ended with IDOK.
    // deleteAsked: the user confirmed Delete there.
    virtual bool RunDetails(VendorRecord& record, bool& deleteAsked) = 0;
    // Runs dlg on the record; the dialog saves before it closes, so that a save that is refused leaves it
    // open with what was typed. Then record holds what it saved, and m_nSavedCode its code.
    bool RunDialog(CVendorDlg& dlg, VendorRecord& record, bool& deleteAsked);
    // The texts of a row's shown columns (1..) for a record.
    virtual QStringList RowTexts(const VendorRecord& record) const = 0;

    void EditVendor(bool isNew);
    void OnFilter();
    void OnClear();

    CVendorStore::Kind m_kind;
    long m_nSavedCode = 0; // the code of the record the last details run saved; 0 when none
    QString m_strDeleteQuestion;
    CComboBox m_comboStatus;
};
