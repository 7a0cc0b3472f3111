/*
 * Binds the shared document list to tax invoices and adds the making of a receipt for them. Two
 * routes lead there: FollowUp, when the details dialog asked for a receipt, and
 * OnCreateFromMarked, for the marked rows. Both go through CreateFromMarked, which updates the
 * rows, and then open the receipts list on the new code. ValidateSelection comes first on the
 * marked route, since it unmarks refused rows and returns the codes to bill.
 */
#include "billing/lists/InvoiceListDlg.h"

#include "billing/details/InvoiceDlg.h"
#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/AfxConst.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

CInvoiceListDlg::CInvoiceListDlg()
    : CDocumentListDlg(DocumentListKind::Tax())
{
}

std::unique_ptr<CInvoiceDetailsDlg> CInvoiceListDlg::MakeDetails()
{
    return std::make_unique<CInvoiceDlg>();
}

void CInvoiceListDlg::DeclareMessageMap()
{
    CDocumentListDlg::DeclareMessageMap();
    MapClicked(IDC_INVOICES_RECEIPT_FROM_TAX, &CInvoiceListDlg::OnCreateFromMarked);
}

void CInvoiceListDlg::SetKindMembers(CInvoiceDetailsDlg& dlg, const InvoiceRecord& record)
{
    // The cast holds because MakeDetails creates a CInvoiceDlg for this list.
    auto& d = static_cast<CInvoiceDlg&>(dlg);
    d.m_nRecCode = int(record.recCode);
    // The receipt's offset, not this list's own, since it goes with a receipt code: a first number
    // of 1001 gives 1000, so code 5 is shown as 1005.
    d.m_nRecNumberOffset = GetNumberOffset(DocumentListKind::Receipt());
    d.m_strDealCodes = record.dealCodes;
    d.m_strDealNumbers = record.dealNumbers;
}

// An original goes out unpaid, unless a receipt or the user has marked it paid: printing never
// unpays it (the save checks that again against the stored invoice). The receipt "צור קבלה" asks for
// gives the invoice its paid status itself, together with the receipt, so a refused receipt leaves the
// invoice as it was.
void CInvoiceListDlg::AdjustStatusBeforeSave(CInvoiceDetailsDlg& dlg)
{
    if (dlg.m_nPrintMode != 1 || static_cast<CInvoiceDlg&>(dlg).m_nRecCode != 0)
        return;
    QString name;
    const long paid = CInvoiceStore::GetPaidStatus(name);
    // A paid code of 0 means that the lookup failed or found no such status, so it must not count
    // as a match.
    if (paid != 0 && dlg.m_nStatusCode == paid)
        return;
    dlg.m_nStatusCode = 1;
    dlg.m_strStatusName = QStringLiteral("לא שולם");
}

void CInvoiceListDlg::FollowUp(CInvoiceDetailsDlg& dlg, long code)
{
    if (!static_cast<CInvoiceDlg&>(dlg).m_bCreateReceipt)
        return;
    const long receipt = CreateFromMarked(LongToText(code));
    if (receipt != 0)
        OpenCreatedDocument(receipt);
}

// ---- A receipt for the marked tax invoices ----

void CInvoiceListDlg::OnCreateFromMarked()
{
    if (ShowMessage(QStringLiteral("האם ליצור קבלה לחשבוניות המסומנות?"), true, true) != IDOK)
        return;
    QString codes;
    // The list can be empty although validation succeeded: when the user agrees to unmark every
    // marked row, nothing is left to bill.
    if (!ValidateSelection(codes) || codes.isEmpty()
        || CFollowUpDocuments::CheckOneCurrency(Kind(), DocumentListKind::Receipt(), codes)
            != CFollowUpDocuments::Check::Ok)
        return;
    const long receipt = CreateFromMarked(codes);
    if (receipt != 0)
        OpenCreatedDocument(receipt);
}

bool CInvoiceListDlg::ValidateSelection(QString& codes)
{
    QList<int> rows;
    // The rows are gathered before any is refused, because refusing unmarks a row and would
    // disturb a walk over the selection.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        if (m_list.GetItemData(row) != 0)
            rows << row;
    if (rows.isEmpty()) {
        ShowMessage(QStringLiteral("לא נבחרו חשבוניות"));
        return false;
    }
    if (CFollowUpDocuments::CheckOneCustomer(Kind(), GetMarkedCodes()) != CFollowUpDocuments::Check::Ok)
        return false;
    // A refused row is unmarked when the user agrees; one question for each kind of refusal.
    struct Refusal {
        QString alone;
        QString question;
        bool agreed = false;
    } cancelled { CancelledSourceRefusal(DocumentKind::Receipt),
        CancelledSourceRefusal(DocumentKind::Receipt) + QStringLiteral(" האם לבטל את הסימון של חשבוניות אלה?") },
        paid { QStringLiteral("לחשבונית זו יש כבר קבלה, לא תיווצר קבלה נוספת."),
            QStringLiteral("לחשבונית אחת לפחות יש כבר קבלה. האם לבטל את הסימון של חשבוניות אלה?") };
    // Returns false to end the command, true to go on without the row. With three marked rows, two
    // of them paid, one question is asked, both are unmarked and the third is kept; a single
    // marked row gets only the message.
    auto refuse = [&](Refusal& refusal, int row) {
        if (!refusal.agreed) {
            if (rows.size() == 1) {
                ShowMessage(refusal.alone);
                return false;
            }
            if (ShowMessage(refusal.question, true, true) != IDOK)
                return false;
            refusal.agreed = true;
        }
        UnselectRow(row);
        return true;
    };
    QStringList list;
    for (int row : rows) {
        if (m_list.GetItemText(row, 3) == CancelledName()) {
            if (!refuse(cancelled, row))
                return false;
        } else if (m_list.GetItemText(row, 7) != QLatin1String("0")) {
            // Column 7 holds the receipt code that UpdateRowsAfterReceipt writes, so running the
            // command again on the same rows is refused here.
            if (!refuse(paid, row))
                return false;
        } else {
            list << LongToText(m_list.GetItemData(row));
        }
    }
    codes = list.join(u',');
    return true;
}

long CInvoiceListDlg::CreateFromMarked(const QString& codes)
{
    const long receipt = CFollowUpDocuments::CreateReceiptFromTax(codes);
    if (receipt != 0) {
        QString paidName;
        CInvoiceStore::GetPaidStatus(paidName);
        UpdateRowsAfterReceipt(codes, receipt, paidName);
    }
    return receipt;
}

void CInvoiceListDlg::UpdateRowsAfterReceipt(const QString& codes, long receiptCode, const QString& statusText)
{
    const QStringList list = CleanCodeList(codes).split(u',', Qt::SkipEmptyParts);
    // Only rows still selected are updated. Whole codes are compared, so code 1 does not match a
    // list of "12,15".
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        if (list.contains(LongToText(m_list.GetItemData(row)))) {
            m_list.SetItemText(row, 7, LongToText(receiptCode));
            m_list.SetItemText(row, 3, statusText);
        }
}

void CInvoiceListDlg::OpenCreatedDocument(long code)
{
    CWaitCursor wait;
    CInvoiceRecListDlg receipts;
    receipts.m_nCode = int(code);
    receipts.DoModal();
}
