/*
 * Sets up the shared vendor list for suppliers; loading, saving and deleting stay in the base
 * class, which calls back here for row texts and the details dialog.
 */
#include "vendors/SupplierListDlg.h"

#include "resources/main/resource.h"
#include "vendors/SupplierDlg.h"

// The name is column 2 because column 0 of each row holds the code.
CSupplierListDlg::CSupplierListDlg()
    : CVendorListDlg({ CVendorStore::Supplier, IDD_SUPPLIER_LIST,
        {
            { QStringLiteral("סטטוס"), 0.15, SortKind::Text },
            { QStringLiteral("שם ספק"), -1, SortKind::Text },
        },
        2, QStringLiteral("האם למחוק את הספק?") })
{
}

CSupplierListDlg::~CSupplierListDlg() = default;

QStringList CSupplierListDlg::RowTexts(const VendorRecord& r) const
{
    return { CVendorStore::StatusText(r.status), r.name };
}

bool CSupplierListDlg::RunDetails(VendorRecord& record, bool& deleteAsked)
{
    CSupplierDlg dlg;
    return RunDialog(dlg, record, deleteAsked);
}
