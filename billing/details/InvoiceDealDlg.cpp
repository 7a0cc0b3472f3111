/*
 * Runs the form of a deal invoice on top of the shared document dialog: it shows the tax invoice
 * and receipt already made from the deal and offers to make whichever is missing. ShowLinks builds
 * the menu and its parallel list of keys from the two link codes, and both opening the form and
 * TakeLinks go through it. Choosing a follow-up only records the request in m_nFollowUp and saves
 * through the base class; the new document is not made here.
 */
#include "billing/details/InvoiceDealDlg.h"

#include "common/DocumentKinds.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kTaxInvoiceKey = QStringLiteral("Invoice");
const QString kReceiptKey = QStringLiteral("InvoiceRec");
}

CInvoiceDealDlg::CInvoiceDealDlg()
    : CInvoiceDetailsDlg(DocumentKind::Deal)
{
}

void CInvoiceDealDlg::DeclareMessageMap()
{
    CInvoiceDetailsDlg::DeclareMessageMap();
    MapClicked(IDC_DEAL_FOLLOW_UP, &CInvoiceDealDlg::OnCreateInvoice);
    MapClicked(IDC_DEAL_SHOW_TAX, &CInvoiceDealDlg::OnShowTaxInvoice);
    MapClicked(IDC_DEAL_SHOW_REC, &CInvoiceDealDlg::OnShowReceipt);
}

void CInvoiceDealDlg::DoDataExchange(CDataExchange* pDX)
{
    CInvoiceDetailsDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEAL_FOLLOW_UP, m_menuFollowUp);
}

void CInvoiceDealDlg::InitKindControls()
{
    CWinApp* app = AfxGetApp();
    if (!DocumentKinds::DealIsInvoice()) {
        SetWindowText(QStringLiteral("חשבון עסקה"));
        SetDlgItemText(IDC_DEAL_NUMBER_LABEL, QStringLiteral("מספר חשבון:"));
    }

    ShowLinks();
    // Selected only after ShowLinks, which empties and refills the menu.
    m_menuFollowUp.SetCurSel(app->GetProfileInt(kGeneral, QStringLiteral("DealInvoice"), 0));
}

void CInvoiceDealDlg::ShowLinks()
{
    // The follow-up menu offers what was not made yet; each item's key says what it makes.
    if (m_menuFollowUp.GetItemCount() > 0) // a menu never filled keeps its caption
        m_menuFollowUp.ResetContent();
    // Keys must stay in step with the menu items. With neither document made, the tax invoice is
    // item 0 and the receipt item 1; with only the tax invoice made, k stays 0 and the receipt is
    // item 0.
    m_arrFollowUpKeys = QStringList(3, QString());
    int k = 0;
    if (m_nTaxInvoiceCode == 0) {
        m_menuFollowUp.AddItem(QStringLiteral("צור חש' מס"));
        m_arrFollowUpKeys[0] = kTaxInvoiceKey;
        k = 1;
    }
    // Widened to 64 bits before adding the offset, so the sum cannot overflow an int.
    SetDlgItemText(IDC_DEAL_TAX_NUMBER,
        m_nTaxInvoiceCode ? LongToText(qint64(m_nTaxInvoiceCode) + m_nTaxNumberOffset) : QString());
    // The empty number makes ShowLink leave the text just set and only switch the button.
    ShowLink(IDC_DEAL_TAX_NUMBER, QString(), IDC_DEAL_SHOW_TAX, m_nTaxInvoiceCode != 0);
    if (m_nRecCode == 0)
        m_arrFollowUpKeys[k] = kReceiptKey;
    SetDlgItemText(IDC_DEAL_REC_NUMBER, m_nRecCode ? LongToText(qint64(m_nRecCode) + m_nRecNumberOffset) : QString());
    ShowLink(IDC_DEAL_REC_NUMBER, QString(), IDC_DEAL_SHOW_REC, m_nRecCode != 0);
    m_menuFollowUp.EnableWindow(m_nTaxInvoiceCode == 0 || m_nRecCode == 0);
    const bool receipts = DocumentKinds::ReceiptIsSeparate();
    SetDlgItemText(IDC_DEAL_REC_LABEL, receipts ? QStringLiteral("קבלה:") : QStringLiteral("חש' מס/קבלה:"));
    if (m_nRecCode == 0)
        m_menuFollowUp.AddItem(receipts ? QStringLiteral("צור קבלה") : QStringLiteral("צור חש' מס/קבלה"));
}

// TakeLinkedWrites accepts changes to these columns and the status only; any other changed column
// refuses the save.
QStringList CInvoiceDealDlg::LinkColumns() const
{
    return { QStringLiteral("Invoice_TaxInvoiceCode"), QStringLiteral("Invoice_RecCode") };
}

void CInvoiceDealDlg::TakeLinks(const RecordVersion::Changes& changed)
{
    if (const auto tax = changed.constFind(QStringLiteral("Invoice_TaxInvoiceCode")); tax != changed.constEnd())
        m_nTaxInvoiceCode = int(tax->now.toLongLong());
    if (const auto rec = changed.constFind(QStringLiteral("Invoice_RecCode")); rec != changed.constEnd())
        m_nRecCode = int(rec->now.toLongLong());
    // Remembered by key, before ShowLinks rebuilds the list, because positions shift: a receipt
    // chosen at item 1 moves to item 0 once the tax invoice exists.
    const int item = m_menuFollowUp.GetCurSel();
    const QString key = item >= 0 && item < m_arrFollowUpKeys.size() ? m_arrFollowUpKeys[item] : QString();
    ShowLinks();
    // The item chosen stays chosen while the menu still offers it.
    const int kept = key.isEmpty() ? -1 : int(m_arrFollowUpKeys.indexOf(key));
    m_menuFollowUp.SetCurSel(kept >= 0 ? kept : 0);
}

void CInvoiceDealDlg::OnCreateInvoice()
{
    const int item = m_menuFollowUp.GetCurSel();
    if (item < 0 || item >= m_arrFollowUpKeys.size())
        return;
    const int followUp = m_arrFollowUpKeys[item] == kTaxInvoiceKey ? 0 : 1;
    if (RefusesFollowUp(followUp == 0 ? DocumentKind::Tax : DocumentKind::Receipt))
        return;
    AfxGetApp()->WriteProfileInt(kGeneral, QStringLiteral("DealInvoice"), followUp);
    // Set inside the request so that a refused save clears it again through ForgetFollowUp.
    SaveWithRequest([this, followUp] { m_nFollowUp = followUp; }, true, true);
}

void CInvoiceDealDlg::ForgetFollowUp()
{
    m_nFollowUp = -1;
}

void CInvoiceDealDlg::OnShowTaxInvoice()
{
    OpenLinked(DocumentKind::Tax, LongToText(m_nTaxInvoiceCode));
}

void CInvoiceDealDlg::OnShowReceipt()
{
    OpenLinked(DocumentKind::Receipt, LongToText(m_nRecCode));
}
