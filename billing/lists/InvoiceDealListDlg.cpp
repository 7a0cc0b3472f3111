/*
 * Turns deal invoices into a tax invoice or a receipt, either from the rows marked in the list or
 * from a single opened document. The menu path confirms with the user, lets ValidateSelection
 * build the code list and checks the currencies; the path from the details dialog starts from one
 * code and needs neither step. Both then meet in CreateFromMarked, which settles the VAT percent
 * and hands the writing to CFollowUpDocuments, and a non-zero code is opened through the target's
 * own list. Position 0 stands for the tax invoice throughout, so the menu order, the stored choice
 * and the dialog's follow-up value have to change together.
 */
#include "billing/lists/InvoiceDealListDlg.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "common/DocumentKinds.h"
#include "common/TextHelpers.h"
#include "platform/afx/AfxConst.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kNoneMarked = QStringLiteral("לא נבחרו חשבוניות");

}

CInvoiceDealListDlg::CInvoiceDealListDlg()
    : CDocumentListDlg(DocumentListKind::Deal())
{
}

std::unique_ptr<CInvoiceDetailsDlg> CInvoiceDealListDlg::MakeDetails()
{
    return std::make_unique<CInvoiceDealDlg>();
}

void CInvoiceDealListDlg::DeclareMessageMap()
{
    CDocumentListDlg::DeclareMessageMap();
    MapClicked(IDC_INVOICES_FROM_DEALS, &CInvoiceDealListDlg::OnCreateFromMarked);
}

void CInvoiceDealListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDocumentListDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INVOICES_FROM_DEALS, m_menuFollowUp);
}

void CInvoiceDealListDlg::InitKindControls()
{
    const DocumentKinds::Switches kinds = DocumentKinds::Current();
    const QString suffix
        = kinds.proformaAsInvoice ? QStringLiteral("מהחשבוניות המסומנות") : QStringLiteral("מהחשבונות המסומנים");
    // The order of the two AddItem calls matters: OnCreateFromMarked tells the targets apart by
    // position alone.
    m_menuFollowUp.AddItem(QStringLiteral("צור חשבונית מס ") + suffix);
    m_menuFollowUp.AddItem(
        (kinds.secondDoc ? QStringLiteral("צור קבלה ") : QStringLiteral("צור חשבונית מס/קבלה ")) + suffix);
    // The profile holds the position plus one: a stored 2 selects item 1, the receipt, and the
    // default 1 selects the tax invoice.
    m_menuFollowUp.SetCurSel(AfxGetApp()->GetProfileInt(kGeneral, QStringLiteral("WorkInvoice"), 1) - 1);
}

void CInvoiceDealListDlg::SetKindMembers(CInvoiceDetailsDlg& dlg, const InvoiceRecord& record)
{
    // The cast relies on MakeDetails creating a CInvoiceDealDlg; change the two together.
    auto& d = static_cast<CInvoiceDealDlg&>(dlg);
    d.m_nTaxInvoiceCode = int(record.taxInvoiceCode);
    d.m_nRecCode = int(record.recCode);
    d.m_nTaxNumberOffset = GetNumberOffset(DocumentListKind::Tax());
    d.m_nRecNumberOffset = GetNumberOffset(DocumentListKind::Receipt());
}

void CInvoiceDealListDlg::FollowUp(CInvoiceDetailsDlg& dlg, long code)
{
    const int followUp = static_cast<CInvoiceDealDlg&>(dlg).m_nFollowUp;
    // -1 ends here with nothing made; 0 makes a tax invoice, any other value a receipt.
    if (followUp == -1)
        return;
    const QString target = followUp == 0 ? DocumentListKind::Tax().table : DocumentListKind::Receipt().table;
    const long created = CreateFromMarked(target, LongToText(code));
    if (created != 0)
        OpenCreatedDocument(target, created);
}

// ---- A tax invoice or a receipt from the marked deal invoices ----

void CInvoiceDealListDlg::OnCreateFromMarked()
{
    // A negative position, when nothing is selected, counts as 0, the tax invoice. The choice is
    // stored before the question, so it is remembered even if the user declines.
    const int position = std::max(0, m_menuFollowUp.GetCurSel());
    AfxGetApp()->WriteProfileInt(kGeneral, QStringLiteral("WorkInvoice"), position + 1);
    const DocumentListKind& target = position == 0 ? DocumentListKind::Tax() : DocumentListKind::Receipt();
    const QString question = target.IsTax()  ? QStringLiteral("האם ליצור חשבונית מס חדשה?")
        : DocumentKinds::ReceiptIsSeparate() ? QStringLiteral("האם ליצור קבלה חדשה?")
                                             : QStringLiteral("האם ליצור חשבונית מס/קבלה חדשה?");
    if (ShowMessage(question, true, true) != IDOK)
        return;
    QString codes;
    // The currency check must come second: it works on the codes ValidateSelection fills in, so
    // cancelled rows don't count in it.
    if (!ValidateSelection(target, codes)
        || CFollowUpDocuments::CheckOneCurrency(Kind(), target, codes) != CFollowUpDocuments::Check::Ok)
        return;
    const long created = CreateFromMarked(target.table, codes);
    if (created != 0)
        OpenCreatedDocument(target.table, created);
}

bool CInvoiceDealListDlg::ValidateSelection(const DocumentListKind& target, QString& codes)
{
    // The rows are gathered before any is unmarked, because UnselectRow changes the selection this
    // walk follows. Going from the top down also keeps the topmost row first in the code list, and
    // that row gives the new document its header.
    QList<int> rows;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        if (m_list.GetItemData(row) != 0)
            rows << row;
    if (rows.isEmpty()) {
        ShowMessage(kNoneMarked);
        return false;
    }
    // One customer, by its code; cancelled rows count too.
    if (CFollowUpDocuments::CheckOneCustomer(Kind(), GetMarkedCodes()) != CFollowUpDocuments::Check::Ok)
        return false;
    bool unmarkCancelled = false;
    QStringList list;
    for (int row : rows) {
        if (m_list.GetItemText(row, 3) == CancelledName()) {
            // Asked once, at the first cancelled row and before anything is unmarked, so declining
            // leaves the marks as they were. With rows cancelled, open, cancelled, a yes unmarks
            // the first and third, and only the second one's code is returned.
            if (!unmarkCancelled
                && ShowMessage(
                       CancelledSourceRefusal(target.Kind()) + QStringLiteral(" האם לבטל את הסימון של חשבוניות אלה?"),
                       true, true)
                    != IDOK)
                return false;
            unmarkCancelled = true;
            UnselectRow(row);
            continue;
        }
        list << LongToText(m_list.GetItemData(row));
    }
    // Empty when every marked row was cancelled.
    if (list.isEmpty()) {
        ShowMessage(kNoneMarked);
        return false;
    }
    codes = list.join(u',');
    return true;
}

long CInvoiceDealListDlg::CreateFromMarked(const QString& targetTable, const QString& codes)
{
    // Deal invoices at another VAT percent than today's may take today's.
    const double percent = CInvoiceStore::GetVatPercent();
    double difference = 0;
    bool failed = false;
    // For a net of 1000 shekels with 170 VAT at 17 percent, a current 18 percent gives 180, a
    // difference of 10.
    const bool differs = CFollowUpDocuments::VatDiffers(CleanCodeList(codes), percent, &difference, &failed);
    if (failed)
        return 0;
    // Declining doesn't stop the creation: the new document then takes the topmost source's
    // percent.
    const bool vatChange = differs
        && ShowMessage(
               QStringLiteral("אחוז המע''מ בחשבונית העסקה שונה מאחוז המע''מ שמוגדר כרגע בתוכנה. האם לשנות את אחוז "
                              "המע''מ בחשבונית החדשה ל-")
                   + FloatToText(percent, 2) + QStringLiteral("?\nלתשומת לבך, השינוי יגרום להפרש של ")
                   + FloatToText(difference, 2) + QStringLiteral(" בין החשבוניות."),
               true, true)
            == IDOK;
    return CFollowUpDocuments::CreateFromDeals(DocumentListKind::OfTable(targetTable), codes, vatChange);
}

void CInvoiceDealListDlg::OpenCreatedDocument(const QString& targetTable, long code)
{
    CWaitCursor wait;
    std::unique_ptr<CDocumentListDlg> list;
    if (targetTable == DocumentListKind::Tax().table)
        list = std::make_unique<CInvoiceListDlg>();
    else
        list = std::make_unique<CInvoiceRecListDlg>();
    list->m_nCode = int(code);
    list->DoModal();
}
