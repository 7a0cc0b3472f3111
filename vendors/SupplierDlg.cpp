/*
 * Supplies the shared vendor details dialog with the supplier's template, expense type combo and
 * messages.
 */
#include "vendors/SupplierDlg.h"

#include "resources/main/resource.h"

CSupplierDlg::CSupplierDlg()
    : CVendorDlg({ IDD_SUPPLIER, IDC_SUP_EXPENSE_TYPE, QStringLiteral("נא להזין את שם הספק"),
        QStringLiteral("האם למחוק את הספק?") })
{
}

CSupplierDlg::~CSupplierDlg() = default;
