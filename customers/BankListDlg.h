#pragma once

#include "common/RecordListDlg.h"

// The banks that payments name. Built-in banks (Bank_CanEdit 0) are neither edited nor deleted; a bank
// that a payment names is not deleted.
class CBankListDlg : public CRecordListDlg {
public:
    CBankListDlg();
    ~CBankListDlg() override;

    bool m_bAddNew = false; // in: open the details of a new bank at once; the list stays open after it

    bool FillList();
    void EditBank(bool isNew);
    long SaveBank(long code, const QString& number, const QString& name);
    bool DeleteBank(bool ask);

protected:
    bool OnInitDialog() override;

    void EditRecord(bool isNew) override { EditBank(isNew); }
    void DeleteRecord(bool ask) override { DeleteBank(ask); }

private:
    bool IsBuiltIn(int row) const;
};
