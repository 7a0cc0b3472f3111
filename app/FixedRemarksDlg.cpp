/*
 * Moves three remark texts between the database and the dialog's fields, with kRemarks pairing
 * each setting name with its field for both directions. Opening the dialog loads them, and a
 * failed load locks the fields through LockUnread. Saving stores all three or none.
 */
#include "app/FixedRemarksDlg.h"

#include "app/ValueTable.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "platform/afx/Resources.h"
#include "resources/main/resource.h"

namespace {
struct Remark {
    const char* setting;
    int field;
};

// In the order they are saved.
const Remark kRemarks[] = {
    { "OfferComment", IDC_REMARK_OFFER },
    { "InvoiceComment", IDC_REMARK_INVOICE },
    { "ReceiptComment", IDC_REMARK_RECEIPT },
};
}

CFixedRemarksDlg::CFixedRemarksDlg()
    : CSettingsDlg(IDD_FIXED_REMARKS)
{
}

bool CFixedRemarksDlg::OnInitDialog()
{
    CSettingsDlg::OnInitDialog();
    // This list names the fields apart from kRemarks, so a remark added to the table must be added
    // here too.
    if (!LoadRemarks())
        LockUnread({ IDC_REMARK_OFFER, IDC_REMARK_INVOICE, IDC_REMARK_RECEIPT });
    return true;
}

bool CFixedRemarksDlg::LoadRemarks()
{
    DbOperation op;
    if (!op.Open())
        return false;
    CValueTable values(op);
    QStringList names;
    for (const Remark& remark : kRemarks)
        names << QString::fromLatin1(remark.setting);
    if (!values.Load(names))
        return false;
    for (const Remark& remark : kRemarks)
        SetDlgItemText(remark.field, values.Get(QString::fromLatin1(remark.setting)).strValue);
    return true;
}

// The three remarks in one transaction, each as typed (line breaks and quotes included).
bool CFixedRemarksDlg::SaveRemarks()
{
    DbOperation op;
    if (!op.Open())
        return false;
    CValueTable values(op);
    bool stored = op.BeginTransaction();
    // Once stored is false, && skips the remaining writes, so the check below covers the begin,
    // every write and the commit.
    for (const Remark& remark : kRemarks)
        stored = stored && values.SetText(QString::fromLatin1(remark.setting), GetDlgItemText(remark.field));
    if (!stored || !op.Commit()) {
        op.Rollback();
        op.ShowRecordError();
        return false;
    }
    return true;
}
