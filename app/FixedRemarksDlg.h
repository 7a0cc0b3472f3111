#pragma once

#include "app/SettingsDlg.h"

// The fixed remarks that new quotes, tax invoices and receipts start with (settings "OfferComment",
// "InvoiceComment", "ReceiptComment"). The fields are read and written directly.
class CFixedRemarksDlg : public CSettingsDlg {
public:
    CFixedRemarksDlg();

    bool LoadRemarks();
    bool SaveRemarks();

protected:
    bool OnInitDialog() override;
    bool Save() override { return SaveRemarks(); }
};
