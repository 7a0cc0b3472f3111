#pragma once

#include "vendors/VendorDlg.h"

// The details of one supplier.
class CSupplierDlg : public CVendorDlg {
public:
    CSupplierDlg();
    ~CSupplierDlg() override;
};
