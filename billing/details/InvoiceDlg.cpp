/*
 * Adds to the shared details dialog what a tax invoice alone has: its links to a receipt and to
 * deal invoices, and the request for a new receipt. The link members are set before the run and
 * fill the controls at set-up; TakeLinks brings both up to date after linked documents were
 * opened. No receipt is made here: m_bCreateReceipt only carries the request out to the caller.
 */
#include "billing/details/InvoiceDlg.h"

#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CInvoiceDlg::CInvoiceDlg()
    : CInvoiceDetailsDlg(DocumentKind::Tax)
{
}

void CInvoiceDlg::DeclareMessageMap()
{
    CInvoiceDetailsDlg::DeclareMessageMap();
    MapClicked(IDC_TAX_CREATE_RECEIPT, &CInvoiceDlg::OnCreateReceipt);
    MapClicked(IDC_TAX_SHOW_REC, &CInvoiceDlg::OnShowReceipt);
    MapClicked(IDC_TAX_SHOW_DEAL, &CInvoiceDlg::OnShowDealInvoice);
}

void CInvoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CInvoiceDetailsDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TAX_DEAL_NUMBERS, m_strDealNumbers);
}

void CInvoiceDlg::InitKindControls()
{
    // The shown number is the code plus the offset: code 120 with offset 1000 shows 1120. Adding
    // in qint64 keeps two large ints from overflowing.
    ShowLink(IDC_TAX_REC_NUMBER, m_nRecCode ? LongToText(qint64(m_nRecCode) + m_nRecNumberOffset) : QString(),
        IDC_TAX_SHOW_REC, m_nRecCode != 0);
    if (m_nRecCode != 0)
        GetDlgItem(IDC_TAX_CREATE_RECEIPT)->EnableWindow(false);
    ShowLink(IDC_TAX_DEAL_NUMBERS, QString(), IDC_TAX_SHOW_DEAL, !m_strDealCodes.isEmpty());
}

QStringList CInvoiceDlg::LinkColumns() const
{
    return { QStringLiteral("Invoice_RecCode"), QStringLiteral("Invoice_InvoiceDealCode") };
}

void CInvoiceDlg::TakeLinks(const RecordVersion::Changes& changed)
{
    if (const auto rec = changed.constFind(QStringLiteral("Invoice_RecCode")); rec != changed.constEnd()) {
        // A value that is not a number reads as 0, which means no receipt and enables the create
        // button again below.
        m_nRecCode = int(rec->now.toLongLong());
        SetDlgItemText(
            IDC_TAX_REC_NUMBER, m_nRecCode ? LongToText(qint64(m_nRecCode) + m_nRecNumberOffset) : QString());
        ShowLink(IDC_TAX_REC_NUMBER, QString(), IDC_TAX_SHOW_REC, m_nRecCode != 0);
        GetDlgItem(IDC_TAX_CREATE_RECEIPT)->EnableWindow(m_nRecCode == 0);
    }
    // Runs whichever columns changed, because this link is held in the deal invoices' own rows:
    // "12,15" becomes "12" once 15 no longer points here.
    m_strDealCodes = StillLinked(m_strDealCodes, m_strDealNumbers,
        QStringLiteral("SELECT Invoice_Code FROM TblInvoiceDeal WHERE Invoice_TaxInvoiceCode = ")
            + LongToText(m_nCode));
    SetDlgItemText(IDC_TAX_DEAL_NUMBERS, m_strDealNumbers);
    ShowLink(IDC_TAX_DEAL_NUMBERS, QString(), IDC_TAX_SHOW_DEAL, !m_strDealCodes.isEmpty());
}

void CInvoiceDlg::OnCreateReceipt()
{
    if (RefusesFollowUp(DocumentKind::Receipt))
        return;
    SaveWithRequest([this] { m_bCreateReceipt = true; }, true, true);
}

void CInvoiceDlg::ForgetFollowUp()
{
    m_bCreateReceipt = false;
}

void CInvoiceDlg::OnShowReceipt()
{
    OpenLinked(DocumentKind::Receipt, LongToText(m_nRecCode));
}

void CInvoiceDlg::OnShowDealInvoice()
{
    OpenLinked(DocumentKind::Deal, m_strDealCodes);
}
