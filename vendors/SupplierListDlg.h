#pragma once

#include "vendors/VendorListDlg.h"

// The suppliers: status and name; their details with name, business number, expense type, status,
// currency and remark.
class CSupplierListDlg : public CVendorListDlg {
public:
    CSupplierListDlg();
    ~CSupplierListDlg() override;

protected:
    bool RunDetails(VendorRecord& record, bool& deleteAsked) override;
    QStringList RowTexts(const VendorRecord& record) const override;
};
