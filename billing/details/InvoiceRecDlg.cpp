/*
 * Extends the shared details dialog with a receipt's payments and its links to the tax and deal
 * invoices it settles. A payment goes to TblPay as soon as its own dialog is confirmed, before the
 * receipt itself is saved, so the class keeps track of the payments added in this run. On a new
 * receipt they are marked provisional and share a run key in place of a receipt code. Cancelling
 * deletes the added ones, while saving hands the codes of the listed rows out in m_strPayCodes.
 */
#include "billing/details/InvoiceRecDlg.h"

#include "billing/details/PaymentDlg.h"
#include "billing/details/ProvisionalPayments.h"
#include "common/DbOperation.h"
#include "common/DocumentKinds.h"
#include "common/DocumentTotals.h"
#include "common/TextHelpers.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

#include <QTreeView>

namespace {
// The values are used as column indexes, so their order must match the InsertColumn calls in
// InitPaymentsColumns.
enum PaymentColumn { kPayCode, kPaySum, kPayNumber, kPayType, kPayDate };

// The number a payment is known by: its transfer reference, cheque number or card number.
QString paymentNumber(const QString& reference, const QString& checkNo, const QString& cardNo)
{
    // The first text that is not empty wins: a payment with both a reference and a cheque number
    // shows the reference, and one with none of the three shows nothing.
    for (const QString& text : { reference, checkNo, cardNo }) {
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString paymentDate(const QDateTime& date)
{
    // A date in 1970 counts as no date and is shown blank, like an invalid one.
    if (!date.isValid() || date.date().year() == 1970)
        return QString();
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}
}

CInvoiceRecDlg::CInvoiceRecDlg()
    : CInvoiceDetailsDlg(DocumentKind::Receipt)
{
}

void CInvoiceRecDlg::DeclareMessageMap()
{
    CInvoiceDetailsDlg::DeclareMessageMap();
    MapClicked(IDC_REC_SHOW_TAX, &CInvoiceRecDlg::OnShowTaxInvoice);
    MapClicked(IDC_REC_SHOW_DEAL, &CInvoiceRecDlg::OnShowDealInvoice);
    MapClicked(IDC_REC_ADD_PAYMENT, &CInvoiceRecDlg::OnAddPayment);
    MapClicked(IDC_REC_SHOW_PAYMENT, &CInvoiceRecDlg::OnShowPayment);
    MapClicked(IDC_REC_REMOVE_PAYMENT, &CInvoiceRecDlg::OnRemovePayment);
    // A double click with no row selected does nothing, since OnShowPayment ignores row -1.
    Map(NM_DBLCLK, IDC_REC_PAYMENTS, &CInvoiceRecDlg::OnShowPayment);
}

void CInvoiceRecDlg::DoDataExchange(CDataExchange* pDX)
{
    CInvoiceDetailsDlg::DoDataExchange(pDX);
    // Binds the list member to its control; the column set-up and the filling of the list work
    // only after this.
    DDX_Control(pDX, IDC_REC_PAYMENTS, m_listPayments);
    DDX_Text(pDX, IDC_REC_TAX_NUMBERS, m_strTaxNumbers);
    DDX_Text(pDX, IDC_REC_DEAL_NUMBERS, m_strDealNumbers);
}

void CInvoiceRecDlg::InitKindControls()
{
    if (DocumentKinds::ReceiptIsSeparate()) {
        SetWindowText(QStringLiteral("קבלה"));
        SetDlgItemText(IDC_REC_NUMBER_LABEL, QStringLiteral("מספר קבלה:"));
    } else {
        SetWindowText(QStringLiteral("חשבונית מס/קבלה"));
        SetDlgItemText(IDC_REC_NUMBER_LABEL, QStringLiteral("מספר חשבונית:"));
    }
    // The numbers themselves reach their edits through DoDataExchange, so these calls pass none
    // and depend only on whether there are codes to open.
    ShowLink(IDC_REC_TAX_NUMBERS, QString(), IDC_REC_SHOW_TAX, !m_strTaxCodes.isEmpty());
    ShowLink(IDC_REC_DEAL_NUMBERS, QString(), IDC_REC_SHOW_DEAL, !m_strDealCodes.isEmpty());
}

QStringList CInvoiceRecDlg::LinkColumns() const
{
    return { QStringLiteral("Invoice_InvoiceDealCode") };
}

void CInvoiceRecDlg::TakeLinks(const RecordVersion::Changes& /*changed*/)
{
    // The documents it settles point to it: those whose link went with a cancel are no longer listed.
    const QString n = LongToText(m_nCode);
    // StillLinked returns the codes that remain and rewrites the numbers through its reference
    // argument, so codes and numbers stay in step. Both have to be renewed before the edits and
    // open buttons below are set from them.
    m_strTaxCodes = StillLinked(m_strTaxCodes, m_strTaxNumbers,
        QStringLiteral("SELECT Invoice_Code FROM TblInvoice WHERE Invoice_RecCode = ") + n);
    m_strDealCodes = StillLinked(m_strDealCodes, m_strDealNumbers,
        QStringLiteral("SELECT Invoice_Code FROM TblInvoiceDeal WHERE Invoice_RecCode = ") + n);
    SetDlgItemText(IDC_REC_TAX_NUMBERS, m_strTaxNumbers);
    SetDlgItemText(IDC_REC_DEAL_NUMBERS, m_strDealNumbers);
    ShowLink(IDC_REC_TAX_NUMBERS, QString(), IDC_REC_SHOW_TAX, !m_strTaxCodes.isEmpty());
    ShowLink(IDC_REC_DEAL_NUMBERS, QString(), IDC_REC_SHOW_DEAL, !m_strDealCodes.isEmpty());
}

QList<int> CInvoiceRecDlg::LockedKindIds() const
{
    // The show button is left out on purpose: payments of a printed receipt can still be opened,
    // and EditPayment then makes their dialog read-only.
    return { IDC_REC_ADD_PAYMENT, IDC_REC_REMOVE_PAYMENT };
}

QList<int> CInvoiceRecDlg::RemoveButtonIds() const
{
    return { IDC_DOC_REMOVE_WORK, IDC_REC_REMOVE_PAYMENT };
}

void CInvoiceRecDlg::OnShowTaxInvoice()
{
    OpenLinked(DocumentKind::Tax, m_strTaxCodes);
}

void CInvoiceRecDlg::OnShowDealInvoice()
{
    OpenLinked(DocumentKind::Deal, m_strDealCodes);
}

void CInvoiceRecDlg::OnCancel()
{
    // Payments are stored as soon as they are confirmed; those added in a run that ends without
    // saving the receipt would be left behind, so they go with it.
    const QList<long> added = AddedCodes();
    // The check also keeps the statement valid, as an empty IN list is not accepted by SQL.
    // Payments added to an already stored receipt are deleted as well; changes made to older
    // payments stay as SavePayment wrote them.
    if (!added.isEmpty()) {
        DbOperation db;
        if (db.Open()) {
            QStringList codes;
            for (long code : added)
                codes.append(LongToText(code));
            db.ExecuteOrWarn(QStringLiteral("DELETE FROM TblPay WHERE Pay_Code IN (") + codes.join(u',') + u')');
        }
    }
    CInvoiceDetailsDlg::OnCancel();
}

QList<long> CInvoiceRecDlg::AddedCodes() const
{
    QList<long> codes;
    // Skipping empty parts makes an empty member give an empty list instead of one code 0; "31,32"
    // gives 31 and 32.
    for (const QString& piece : m_strAddedPayCodes.split(u',', Qt::SkipEmptyParts))
        codes.append(piece.toLong());
    return codes;
}

QList<long> CInvoiceRecDlg::PaymentCodes() const
{
    QList<long> codes;
    for (int row = 0; row < m_listPayments.GetItemCount(); ++row)
        codes.append(long(m_listPayments.GetItemData(row)));
    return codes;
}

// ---- The payments list

void CInvoiceRecDlg::InitExtraLists()
{
    InitPaymentsColumns();
}

void CInvoiceRecDlg::FillExtraLists()
{
    FillPayments();
}

void CInvoiceRecDlg::InitPaymentsColumns()
{
    // Lets a click on any visible column select the payment. Without it only the first column
    // reacts, and that one holds the code at zero width.
    m_listPayments.SetExtendedStyle(m_listPayments.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int width = m_listPayments.GetClientRect().width() - 20;
    // The type column takes what the others leave, including the fractions cut off here: a width
    // of 503 gives 100 for b, 150 for c and 503 - 200 - 150 = 153 for the type, which adds up to
    // 503 again.
    const int b = int(width * 0.2), c = int(width * 0.3);
    m_listPayments.InsertColumn(kPayCode, QString(), LVCFMT_RIGHT, 0);
    m_listPayments.InsertColumn(kPaySum, QStringLiteral("סכום"), LVCFMT_RIGHT, b);
    m_listPayments.InsertColumn(kPayNumber, QStringLiteral("אסמכתא/מספר צ'ק/כרטיס"), LVCFMT_RIGHT, c);
    m_listPayments.InsertColumn(kPayType, QStringLiteral("אמצעי"), LVCFMT_RIGHT, width - 2 * b - c);
    m_listPayments.InsertColumn(kPayDate, QStringLiteral("תאריך"), LVCFMT_RIGHT, b);
}

bool CInvoiceRecDlg::FillPayments()
{
    CWaitCursor wait;
    DbOperation db;
    CADORecordset rs;
    // Rows marked provisional are kept out because their Pay_InvoiceCode holds a run key, not a
    // receipt code, and the two could coincide. A failed query returns before the list is cleared,
    // so the rows already shown remain.
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral(
                "SELECT Pay_Code, Pay_Reference, Pay_CheckNo, Pay_CardNo, Pay_PayType, Pay_Date, Pay_Sum FROM "
                "TblPay WHERE Pay_InvoiceCode = ")
                + LongToText(m_nCode) + QStringLiteral(" AND Pay_Provisional = 0 ORDER BY Pay_Date")))
        return false;
    m_listPayments.DeleteAllItems();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // Declared inside the loop so that each payment starts from zero and empty values rather
        // than those of the row before.
        long code = 0;
        double sum = 0;
        QString reference, checkNo, cardNo, type;
        QDateTime date;
        rs.ReadLongField(QStringLiteral("Pay_Code"), code);
        rs.ReadTextField(QStringLiteral("Pay_Reference"), reference);
        rs.ReadTextField(QStringLiteral("Pay_CheckNo"), checkNo);
        rs.ReadTextField(QStringLiteral("Pay_CardNo"), cardNo);
        rs.ReadTextField(QStringLiteral("Pay_PayType"), type);
        rs.ReadDateField(QStringLiteral("Pay_Date"), date);
        rs.ReadDoubleField(QStringLiteral("Pay_Sum"), sum);
        const int row = m_listPayments.InsertItem(m_listPayments.GetItemCount(), LongToText(code));
        // The item data carries the code for every later lookup: show, remove, select and the
        // codes handed out at save.
        m_listPayments.SetItemData(row, code);
        ShowPaymentRow(row, sum, paymentNumber(reference, checkNo, cardNo), type, date);
    }
    EnablePaymentButtons(m_listPayments.GetItemCount() > 0);
    // Showing and removing both act on the selected row, so the first one is selected to give the
    // enabled buttons something to work on.
    if (m_listPayments.GetItemCount() > 0)
        m_listPayments.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return true;
}

// One way to show a payment, whether it was read back or just edited: a saved receipt lists its
// payments again as they were shown.
void CInvoiceRecDlg::ShowPaymentRow(
    int row, double sum, const QString& number, const QString& type, const QDateTime& date)
{
    // This text is more than display: PaymentsMatchTotal parses it back to add up the payments, so
    // its format must stay readable by ParseNumber.
    m_listPayments.SetItemText(row, kPaySum, FloatToText(sum, 2));
    m_listPayments.SetItemText(row, kPayNumber, number);
    m_listPayments.SetItemText(row, kPayType, type);
    m_listPayments.SetItemText(row, kPayDate, paymentDate(date));
}

void CInvoiceRecDlg::OnAddPayment()
{
    EditPayment(true, 0, 0);
}

void CInvoiceRecDlg::OnShowPayment()
{
    const int row = GetSelectedPaymentRow();
    if (row >= 0)
        EditPayment(false, long(m_listPayments.GetItemData(row)), row);
}

void CInvoiceRecDlg::OnRemovePayment()
{
    const int row = GetSelectedPaymentRow();
    if (row < 0)
        return;
    if (ShowMessage(QStringLiteral("האם למחוק את התשלום מה") + DocumentWord(DocumentKind::Receipt) + u'?', true, true)
        != IDOK)
        return;
    // The code has to be read before the row is deleted, because afterwards the same index means
    // the next payment or none.
    const long code = long(m_listPayments.GetItemData(row));
    m_listPayments.DeleteItem(row);
    if (m_listPayments.GetItemCount() == 0)
        EnablePaymentButtons(false);
    // A payment added in this run belongs to no receipt yet: it goes at once, or the receipts list
    // would attach it when the receipt is saved.
    QList<long> added = AddedCodes();
    // removeAll both tests and removes: taking 32 out of "31,32,33" leaves "31,33" for OnCancel. A
    // payment that was not added in this run only leaves the list here; its TblPay row stays, and
    // PreparePayments no longer names its code.
    if (added.removeAll(code) > 0) {
        DbOperation db;
        if (db.Open())
            db.ExecuteOrWarn(QStringLiteral("DELETE FROM TblPay WHERE Pay_Code = ") + LongToText(code));
        QStringList texts;
        for (long c : added)
            texts.append(LongToText(c));
        m_strAddedPayCodes = texts.join(u',');
    }
}

// Runs the payment dialog for a new or a listed payment and brings the list in line with what was
// stored. Returns false when loading fails or the user cancels, and then neither the list nor the
// added codes have changed. The row argument counts only for an existing payment; a new one gets
// its row on insertion.
bool CInvoiceRecDlg::EditPayment(bool isNew, long payCode, int row)
{
    CPaymentDlg dlg;
    dlg.m_nNumberOffset = m_nNumberOffset;
    dlg.m_nReceiptCode = m_nCode;
    dlg.m_bReadOnly = m_nPrinted != 0;
    // A new payment is offered the full total as it stands in the edit now, including changes not
    // saved yet, and without subtracting payments already listed.
    if (isNew)
        dlg.m_fSum = GetFloatItem(IDC_DOC_TOTAL);
    else if (!LoadPayment(payCode, dlg))
        return false;
    // The payment saves before its dialog closes: a save that is refused or fails leaves it open with what
    // was typed.
    long code = 0;
    // Runs while DoModal is still active, so capturing the locals by reference is sound. After
    // IDOK, code holds the stored payment's code and is not 0.
    dlg.SetBeforeEndOK([&] {
        code = SavePayment(isNew ? 0 : payCode, dlg, m_nCode);
        return code != 0;
    });
    if (dlg.DoModal() != IDOK)
        return false;
    // Only a new payment joins the added codes, also when the receipt was stored long ago; an
    // edited one must not, or OnCancel would delete it.
    if (isNew) {
        row = m_listPayments.InsertItem(m_listPayments.GetItemCount(), LongToText(code));
        m_listPayments.SetItemData(row, code);
        SelectPaymentByCode(code);
        EnablePaymentButtons(true);
        if (!m_strAddedPayCodes.isEmpty())
            m_strAddedPayCodes += u',';
        m_strAddedPayCodes += LongToText(code);
    }
    ShowPaymentRow(row, dlg.m_fSum, paymentNumber(dlg.m_strReference, dlg.m_strCheckNo, dlg.m_strCardNo),
        dlg.m_strPayType, dlg.m_dtDate);
    m_listPayments.EnsureVisible(row);
    return true;
}

// Fills the dialog from the stored row. Every column that SavePayment writes from the dialog must
// be read here too, or editing a payment would overwrite the stored value with the dialog's
// default.
bool CInvoiceRecDlg::LoadPayment(long payCode, CPaymentDlg& dlg)
{
    CWaitCursor wait;
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, QStringLiteral("SELECT * FROM TblPay WHERE Pay_Code = ") + LongToText(payCode)))
        return false;
    if (rs.IsEOF())
        return true;
    rs.ReadDateField(QStringLiteral("Pay_Date"), dlg.m_dtDate);
    rs.ReadTextField(QStringLiteral("Pay_PayType"), dlg.m_strPayType);
    rs.ReadDoubleField(QStringLiteral("Pay_Sum"), dlg.m_fSum);
    rs.ReadTextField(QStringLiteral("Pay_AccountNo"), dlg.m_strAccountNo);
    rs.ReadTextField(QStringLiteral("Pay_Branch"), dlg.m_strBranch);
    // Pay_Bank is only read: SavePayment writes the bank as Pay_BankCode alone.
    rs.ReadTextField(QStringLiteral("Pay_Bank"), dlg.m_strBankText);
    rs.ReadIntField(QStringLiteral("Pay_BankCode"), dlg.m_nBankCode);
    rs.ReadTextField(QStringLiteral("Pay_CardNo"), dlg.m_strCardNo);
    rs.ReadIntField(QStringLiteral("Pay_CardMonth"), dlg.m_nCardMonth);
    rs.ReadIntField(QStringLiteral("Pay_CardYear"), dlg.m_nCardYear);
    rs.ReadTextField(QStringLiteral("Pay_CardType"), dlg.m_strCardType);
    rs.ReadTextField(QStringLiteral("Pay_ID"), dlg.m_strID);
    rs.ReadTextField(QStringLiteral("Pay_SlipNo"), dlg.m_strSlipNo);
    rs.ReadTextField(QStringLiteral("Pay_CheckNo"), dlg.m_strCheckNo);
    rs.ReadTextField(QStringLiteral("Pay_Comment"), dlg.m_strComment);
    rs.ReadTextField(QStringLiteral("Pay_Reference"), dlg.m_strReference);
    return true;
}

// Inserts the payment when payCode is 0, otherwise updates it, and returns its code, or 0 on
// failure, which keeps the payment dialog open. On a new receipt the first payment, say code 57,
// is inserted with key 0 and then updated to the key made from 57 and the current time; later
// payments are written with that key at once.
long CInvoiceRecDlg::SavePayment(long payCode, const CPaymentDlg& dlg, long receiptCode)
{
    CWaitCursor wait;
    DbOperation db;
    CADORecordset rs;
    // A payment of a receipt not saved yet belongs to this run until the receipt's save takes it over;
    // the run's first payment makes the run's key from its own new code, in the same transaction.
    const bool firstOfRun = m_bNew && m_nProvisionalKey == 0;
    // The order matters: the transaction must be open before the record is, so that the insert and
    // the key update below succeed or fail together. Other payments need no second step and skip
    // it.
    if (!db.Open() || (firstOfRun && !db.BeginTransaction())
        || !db.OpenForSave(rs, QStringLiteral("TblPay"), QStringLiteral("Pay_Code"), payCode))
        return 0;
    rs.WriteLongField(QStringLiteral("Pay_InvoiceCode"), m_bNew ? long(m_nProvisionalKey) : receiptCode);
    // Written only on insert, so editing a payment never changes whether it is provisional.
    // FillPayments reads only rows with 0 here.
    if (payCode == 0)
        rs.WriteIntField(QStringLiteral("Pay_Provisional"), m_bNew ? -1 : 0);
    rs.WriteDateField(QStringLiteral("Pay_Date"), dlg.m_dtDate);
    rs.WriteTextField(QStringLiteral("Pay_PayType"), dlg.m_strPayType);
    // Rounded to the two decimals the list shows, so the stored sum and the one checked against
    // the total agree.
    rs.WriteDoubleField(QStringLiteral("Pay_Sum"), CDocumentTotals::Round2(dlg.m_fSum));
    rs.WriteTextField(QStringLiteral("Pay_AccountNo"), dlg.m_strAccountNo);
    rs.WriteTextField(QStringLiteral("Pay_Branch"), dlg.m_strBranch);
    rs.WriteLongField(QStringLiteral("Pay_BankCode"), dlg.m_nBankCode);
    rs.WriteTextField(QStringLiteral("Pay_CardNo"), dlg.m_strCardNo);
    rs.WriteIntField(QStringLiteral("Pay_CardMonth"), dlg.m_nCardMonth);
    rs.WriteIntField(QStringLiteral("Pay_CardYear"), dlg.m_nCardYear);
    rs.WriteTextField(QStringLiteral("Pay_CardType"), dlg.m_strCardType);
    rs.WriteTextField(QStringLiteral("Pay_ID"), dlg.m_strID);
    rs.WriteTextField(QStringLiteral("Pay_SlipNo"), dlg.m_strSlipNo);
    rs.WriteTextField(QStringLiteral("Pay_CheckNo"), dlg.m_strCheckNo);
    rs.WriteTextField(QStringLiteral("Pay_Comment"), dlg.m_strComment);
    rs.WriteTextField(QStringLiteral("Pay_Reference"), dlg.m_strReference);
    const long code = long(db.FinishSave(rs, QStringLiteral("Pay_Code")));
    // Only the first payment of a run still needs its key; for the others the work ends here.
    if (!firstOfRun || code == 0)
        return code;
    // The recordset is finished with before the UPDATE changes the same row.
    rs.CloseRecordset();
    const qint64 key = CProvisionalPayments::RunKey(code, Clock::Now());
    if (!db.Execute(QStringLiteral("UPDATE TblPay SET Pay_InvoiceCode = ") + LongToText(key)
            + QStringLiteral(" WHERE Pay_Code = ") + LongToText(code))
        || !db.Commit()) {
        // Takes back the inserted payment along with the key, so that returning 0 leaves no row
        // behind without a run to belong to.
        db.Rollback();
        db.ShowRecordError();
        return 0;
    }
    // Set only after the commit: a failed attempt leaves it 0, and the next try counts as the
    // first of the run again.
    m_nProvisionalKey = key;
    return code;
}

// Adds up the sums as listed and compares them with the total in the edit, so it judges what the
// user sees. With no payments it holds only for a total of at most 1.00 either way.
bool CInvoiceRecDlg::PaymentsMatchTotal()
{
    const double total = GetFloatItem(IDC_DOC_TOTAL);
    double sum = 0;
    for (int row = 0; row < m_listPayments.GetItemCount(); ++row)
        sum += ParseNumber(m_listPayments.GetItemText(row, kPaySum));
    // Rounding first removes the binary remainders of the addition, which could otherwise tip a
    // difference of exactly one. For a total of 1170.00, payments of 1169.00 pass and 1168.99 do
    // not.
    const double difference = CDocumentTotals::Round2(sum - total);
    return difference >= -1.0 && difference <= 1.0;
}

void CInvoiceRecDlg::PreparePayments()
{
    // The leading 0 keeps the list from ever being empty: rows 31 and 32 give "0,31,32", no rows
    // give "0". Starting afresh on each call leaves out payments removed since the last attempt to
    // save.
    m_strPayCodes = QStringLiteral("0");
    for (long code : PaymentCodes())
        m_strPayCodes += u',' + LongToText(code);
}

void CInvoiceRecDlg::EnablePaymentButtons(bool enable)
{
    GetDlgItem(IDC_REC_SHOW_PAYMENT)->EnableWindow(enable);
    // On a printed receipt the remove button is left alone, so filling the list cannot undo its
    // lock.
    if (m_nPrinted == 0)
        GetDlgItem(IDC_REC_REMOVE_PAYMENT)->EnableWindow(enable);
}

int CInvoiceRecDlg::GetSelectedPaymentRow()
{
    // Gives the first selected row, or -1 when none is selected; callers must check for that.
    return m_listPayments.GetNextItem(-1, LVNI_SELECTED);
}

void CInvoiceRecDlg::SelectPaymentByCode(long payCode)
{
    for (int row = 0; row < m_listPayments.GetItemCount(); ++row) {
        const bool match = m_listPayments.GetItemData(row) == payCode;
        // The mask names both states, so every other row loses its selection and focus. A code
        // that is not listed leaves nothing selected.
        m_listPayments.SetItemState(row, match ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
}
