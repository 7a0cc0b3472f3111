#include "app/DocNumberingDlg.h"

#include "app/ValueTable.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/SqlTrace.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Resources.h"
#include "resources/main/resource.h"

#include <QStringList>

namespace {
// One numbered document kind: its field, its first-number setting and the count of its documents that
// lock the first number (tax invoices and receipts once printed; the others once any exists). The
// table is in the order the locks are checked.
struct NumberedKind {
    int field;
    const char* setting;
    const char* countSql;
    const char16_t* label;
};

const NumberedKind kKinds[] = {
    { IDC_NUMBERING_FIRST_TAX_INVOICE, "MinInvoice",
        "SELECT count(TblInvoice.Invoice_Code) AS Count_Invoices FROM TblInvoice WHERE TblInvoice.Invoice_Printed <> 0",
        u"מספר חשבונית מס ראשונה" },
    { IDC_NUMBERING_FIRST_DEAL, "MinInvoiceDeal",
        "SELECT count(TblInvoiceDeal.Invoice_Code) AS Count_Invoices FROM TblInvoiceDeal",
        u"מספר חשבונית עסקה ראשונה" },
    { IDC_NUMBERING_FIRST_RECEIPT, "MinInvoiceRec",
        "SELECT count(TblInvoiceRec.Invoice_Code) AS Count_Invoices FROM TblInvoiceRec WHERE "
        "TblInvoiceRec.Invoice_Printed <> 0",
        u"מספר קבלה ראשונה" },
    { IDC_NUMBERING_FIRST_QUOTE, "MinOffer",
        "SELECT count(TblWork.Work_Code) AS Count_Offers FROM TblWork WHERE TblWork.Work_IsOffer <> 0",
        u"מספר הצעת מחיר ראשונה" },
    { IDC_NUMBERING_FIRST_WORK, "MinWork",
        "SELECT count(TblWork.Work_Code) AS Count_Works FROM TblWork WHERE TblWork.Work_IsOffer = 0",
        u"מספר עבודה ראשונה" },
};

// The documents of the kind that lock its first number; false when they could not be counted.
bool countIssued(DbOperation& op, const NumberedKind& kind, long& count)
{
    CADORecordset rs;
    return op.QueryQuiet(rs, QString::fromLatin1(kind.countSql))
        && (rs.IsEOF() || rs.ReadLongField(rs.GetFieldName(0), count));
}

// A kind's first number as stored; 1 when it has no row.
qint64 storedFirstNumber(const CValueTable& values, const QString& setting)
{
    return values.Has(setting) ? values.Get(setting).lngValue : 1;
}

// The kinds whose documents were issued meanwhile show their stored first number again, locked, and
// the user is told why nothing was saved.
void showLockedAgain(CDialog& dlg, const CValueTable& values, const QList<const NumberedKind*>& locked)
{
    QStringList labels;
    for (const NumberedKind* kind : locked) {
        labels << u'"' + QString::fromUtf16(kind->label) + u'"';
        dlg.SetDlgItemText(kind->field, LongToText(storedFirstNumber(values, QString::fromLatin1(kind->setting))));
        dlg.GetDlgItem(kind->field)->EnableWindow(false);
    }
    ShowMessage(QStringLiteral("לא ניתן לשנות את %1: כבר הופקו מסמכים מסוג זה, ייתכן שבמחשב אחר. ההגדרות לא נשמרו.")
                    .arg(labels.join(QStringLiteral(", "))));
}

const QString kCombinedReceiptLabel = QStringLiteral("מס' חשבונית מס/קבלה ראשונה:");
const QString kSeparateReceiptLabel = QStringLiteral("מספר קבלה ראשונה:");
const QString kDealInvoiceLabel = QStringLiteral("מספר חשבונית עסקה ראשונה:");
const QString kDealAccountLabel = QStringLiteral("מספר חשבון עסקה ראשון:");

// A document-kind switch: its two choices and the documents whose kind it decides (their title, and their
// type in the tax file). Once one of them was issued the switch is locked, as a first number is: an issued
// document keeps the kind it was issued as. A receipt is issued once printed or cancelled; a deal document
// once it exists, as a deal account prints without closing.
struct KindSwitch {
    QLatin1String setting;
    int on, off; // its two radio buttons: the choice stored as 1, and the one stored as 0
    const char* countSql; // the documents issued; a parameter is the cancelled status's name
    const char16_t* onNames; // the documents' name while the switch is 1, and while it is 0
    const char16_t* offNames;
    int label; // the label of the kind's first number, and its texts
    const QString& onLabel;
    const QString& offLabel;
};

const KindSwitch kSwitches[] = {
    { DocumentKinds::kSecondDoc, IDC_NUMBERING_SEPARATE_DOCS, IDC_NUMBERING_COMBINED_DOC,
        "SELECT count(*) FROM TblInvoiceRec WHERE Invoice_Printed <> 0 OR Invoice_StatusCode IN (SELECT Status_Code "
        "FROM TblInvoiceStatus WHERE Status_Name = ?)",
        u"קבלות", u"חשבוניות מס/קבלה", IDC_NUMBERING_RECEIPT_LABEL, kSeparateReceiptLabel, kCombinedReceiptLabel },
    { DocumentKinds::kProformaAsInvoice, IDC_NUMBERING_DEAL_INVOICE_TERM, IDC_NUMBERING_DEAL_ACCOUNT_TERM,
        "SELECT count(*) FROM TblInvoiceDeal", u"חשבוניות עסקה", u"חשבונות עסקה", IDC_NUMBERING_DEAL_LABEL,
        kDealInvoiceLabel, kDealAccountLabel },
};

bool storedSwitch(const KindSwitch& kind, const DocumentKinds::Switches& stored)
{
    return kind.setting == DocumentKinds::kSecondDoc ? stored.secondDoc : stored.proformaAsInvoice;
}

// The issued documents of the switch's kind; false when they could not be counted.
bool countIssued(DbOperation& op, const KindSwitch& kind, long& count)
{
    const QString sql = QString::fromLatin1(kind.countSql);
    CADORecordset rs;
    return op.QueryQuiet(rs, sql, sql.contains(u'?') ? QVariantList { QStringLiteral("מבוטל") } : QVariantList {})
        && (rs.IsEOF() || rs.ReadLongField(rs.GetFieldName(0), count));
}

// The switches show the office's stored choice, locked, and the dialog says which documents lock them (those of
// the switches named; a switch whose documents could not be counted is locked without a word).
void lockSwitches(CDialog& dlg, const DocumentKinds::Switches& stored, const QList<const KindSwitch*>& locked,
    const QList<const KindSwitch*>& named)
{
    QStringList names;
    for (const KindSwitch* kind : locked) {
        const bool on = storedSwitch(*kind, stored);
        dlg.CheckDlgButton(kind->on, on ? BST_CHECKED : BST_UNCHECKED);
        dlg.CheckDlgButton(kind->off, on ? BST_UNCHECKED : BST_CHECKED);
        dlg.SetDlgItemText(kind->label, on ? kind->onLabel : kind->offLabel);
        dlg.GetDlgItem(kind->on)->EnableWindow(false);
        dlg.GetDlgItem(kind->off)->EnableWindow(false);
        if (named.contains(kind))
            names << QString::fromUtf16(on ? kind->onNames : kind->offNames);
    }
    if (!names.isEmpty())
        dlg.SetDlgItemText(IDC_NUMBERING_KINDS_LOCKED,
            QStringLiteral("כבר הופקו %1, ולכן לא ניתן לשנות את סוגם: כל מסמך נשאר מהסוג שבו הופק.")
                .arg(names.join(QStringLiteral(" ו"))));
}

QStringList settingNames()
{
    QStringList names;
    for (const NumberedKind& kind : kKinds)
        names << QString::fromLatin1(kind.setting);
    return names;
}
}

CDocNumberingDlg::CDocNumberingDlg()
    : CSettingsDlg(IDD_DOC_NUMBERING)
{
}

void CDocNumberingDlg::DeclareMessageMap()
{
    CSettingsDlg::DeclareMessageMap();
    MapClicked(IDC_NUMBERING_COMBINED_DOC, &CDocNumberingDlg::OnCombinedDoc);
    MapClicked(IDC_NUMBERING_SEPARATE_DOCS, &CDocNumberingDlg::OnSeparateDocs);
    MapClicked(IDC_NUMBERING_DEAL_INVOICE_TERM, &CDocNumberingDlg::OnDealInvoiceTerm);
    MapClicked(IDC_NUMBERING_DEAL_ACCOUNT_TERM, &CDocNumberingDlg::OnDealAccountTerm);
}

void CDocNumberingDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingsDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NUMBERING_FIRST_WORK, m_editFirstWork);
    DDX_Control(pDX, IDC_NUMBERING_FIRST_QUOTE, m_editFirstQuote);
    DDX_Control(pDX, IDC_NUMBERING_FIRST_RECEIPT, m_editFirstReceipt);
    DDX_Control(pDX, IDC_NUMBERING_FIRST_DEAL, m_editFirstDeal);
    DDX_Control(pDX, IDC_NUMBERING_FIRST_TAX_INVOICE, m_editFirstTaxInvoice);
}

bool CDocNumberingDlg::OnInitDialog()
{
    CSettingsDlg::OnInitDialog();
    for (CNumericEdit* edit :
        { &m_editFirstWork, &m_editFirstQuote, &m_editFirstReceipt, &m_editFirstDeal, &m_editFirstTaxInvoice }) {
        edit->SetMaxDecimalPlaces(0);
        edit->AllowNegative(false);
    }
    LoadSettings();
    return true;
}

// The office's choice as read from the database (m_stored).
void CDocNumberingDlg::LoadSwitches()
{
    if (m_stored.secondDoc) {
        CheckRadioButton(IDC_NUMBERING_COMBINED_DOC, IDC_NUMBERING_SEPARATE_DOCS, IDC_NUMBERING_SEPARATE_DOCS);
        SetDlgItemText(IDC_NUMBERING_RECEIPT_LABEL, kSeparateReceiptLabel);
    } else {
        CheckRadioButton(IDC_NUMBERING_COMBINED_DOC, IDC_NUMBERING_SEPARATE_DOCS, IDC_NUMBERING_COMBINED_DOC);
    }
    if (m_stored.proformaAsInvoice) {
        CheckRadioButton(
            IDC_NUMBERING_DEAL_INVOICE_TERM, IDC_NUMBERING_DEAL_ACCOUNT_TERM, IDC_NUMBERING_DEAL_INVOICE_TERM);
    } else {
        CheckRadioButton(
            IDC_NUMBERING_DEAL_INVOICE_TERM, IDC_NUMBERING_DEAL_ACCOUNT_TERM, IDC_NUMBERING_DEAL_ACCOUNT_TERM);
        SetDlgItemText(IDC_NUMBERING_DEAL_LABEL, kDealAccountLabel);
    }
}

bool CDocNumberingDlg::LoadSettings()
{
    // Until the database says which kinds have documents, no first number or switch may be changed; the switches
    // then show what this PC would show.
    DbOperation op;
    if (!op.Open()) {
        LogLastError(op.ErrorText());
        m_stored = DocumentKinds::Current();
        LoadSwitches();
        LockAll();
        return false;
    }
    CValueTable values(op);
    if (!values.Load(settingNames()) || !DocumentKinds::Read(op, m_stored)) {
        LogLastError(values.ErrorText());
        m_stored = DocumentKinds::Current();
        LoadSwitches();
        LockAll();
        op.ShowRecordError(); // once, also when the switches alone could not be read
        return false;
    }
    LoadSwitches();
    for (const NumberedKind& kind : kKinds)
        SetDlgItemText(kind.field, LongToText(storedFirstNumber(values, QString::fromLatin1(kind.setting))));
    const bool counted = LockIssuedKinds(op);
    const bool switchesCounted = LockIssuedSwitches(op);
    if (counted && !switchesCounted)
        op.ShowRecordError(); // one message for the two
    return counted && switchesCounted;
}

// As the first numbers, a switch whose documents cannot be counted is locked as well; false then (the
// caller says so).
bool CDocNumberingDlg::LockIssuedSwitches(DbOperation& op)
{
    bool allCounted = true;
    QList<const KindSwitch*> locked, issued;
    for (const KindSwitch& kind : kSwitches) {
        long count = 0;
        const bool counted = countIssued(op, kind, count);
        if (!counted || count != 0)
            locked << &kind;
        if (count != 0)
            issued << &kind;
        allCounted = allCounted && counted;
    }
    lockSwitches(*this, m_stored, locked, issued);
    return allCounted;
}

// Issued documents are never renumbered: a kind whose documents cannot be counted is locked as well,
// and so is a kind whose first number is 0 once it has documents.
bool CDocNumberingDlg::LockIssuedKinds(DbOperation& op)
{
    bool allCounted = true;
    for (const NumberedKind& kind : kKinds) {
        long count = 0;
        const bool counted = countIssued(op, kind, count);
        if (!counted || count != 0)
            GetDlgItem(kind.field)->EnableWindow(false);
        allCounted = allCounted && counted;
    }
    if (!allCounted)
        op.ShowRecordError();
    return allCounted;
}

void CDocNumberingDlg::LockAll()
{
    for (const NumberedKind& kind : kKinds)
        GetDlgItem(kind.field)->EnableWindow(false);
    QList<const KindSwitch*> all;
    for (const KindSwitch& kind : kSwitches)
        all << &kind;
    lockSwitches(*this, m_stored, all, {});
}

bool CDocNumberingDlg::SaveSettings()
{
    DbOperation op;
    return op.Open() && Store(op);
}

// The first numbers and the switches in one transaction; an emptied field leaves its row unchanged, and a locked
// field writes back the number it was loaded with. Whether a kind is locked is decided again in the
// transaction: documents issued since the dialog opened, here or on another computer, lock their first
// number too, and a save that would change it changes nothing and says so.
bool CDocNumberingDlg::Store(DbOperation& op)
{
    for (const NumberedKind& kind : kKinds) {
        const std::optional<qint64> number = WholeNumberOf(GetDlgItemText(kind.field));
        if (number && !CValueTable::FitsLong(*number)) {
            ShowTooWide(QString::fromUtf16(kind.label), CValueTable::kLongMax);
            return false;
        }
    }
    CValueTable values(op);
    bool stored = op.BeginTransaction() && values.Load(settingNames());
    QList<const NumberedKind*> locked;
    for (const NumberedKind& kind : kKinds) {
        const std::optional<qint64> number = WholeNumberOf(GetDlgItemText(kind.field));
        if (!stored)
            break;
        if (!number)
            continue;
        const QString setting = QString::fromLatin1(kind.setting);
        long count = 0;
        if (*number != storedFirstNumber(values, setting))
            stored = countIssued(op, kind, count);
        if (count != 0)
            locked << &kind;
        else if (stored)
            stored = values.SetLong(setting, *number);
    }
    if (stored && !locked.isEmpty()) {
        op.Rollback();
        showLockedAgain(*this, values, locked);
        return false;
    }
    // A switch is decided again in the transaction too, against the office's choice as stored now: documents of
    // its kind issued since the dialog opened, here or on another computer, keep the kind they were issued as.
    // A switch that opened locked is not written: a database that does not hold the office's choice yet (the
    // previous version's) takes it from the profile of the PC that issued its documents, never from this one.
    DocumentKinds::Switches now;
    stored = stored && DocumentKinds::Read(op, now);
    QList<const KindSwitch*> lockedSwitches;
    for (const KindSwitch& kind : kSwitches) {
        long count = 0;
        const bool chosen = IsChecked(kind.on);
        if (stored && chosen != storedSwitch(kind, now))
            stored = countIssued(op, kind, count);
        if (count != 0)
            lockedSwitches << &kind;
        else if (stored && GetDlgItem(kind.on)->IsWindowEnabled())
            stored = DocumentKinds::Store(op, kind.setting, chosen);
    }
    if (stored && !lockedSwitches.isEmpty()) {
        op.Rollback();
        m_stored = now;
        lockSwitches(*this, m_stored, lockedSwitches, lockedSwitches);
        ShowMessage(GetDlgItemText(IDC_NUMBERING_KINDS_LOCKED) + QStringLiteral(" ההגדרות לא נשמרו."));
        return false;
    }
    if (!stored || !op.Commit()) {
        op.Rollback();
        op.ShowRecordError();
        return false;
    }
    DocumentKinds::Forget();
    return true;
}

void CDocNumberingDlg::OnCombinedDoc()
{
    SetDlgItemText(IDC_NUMBERING_RECEIPT_LABEL, kCombinedReceiptLabel);
}

void CDocNumberingDlg::OnSeparateDocs()
{
    SetDlgItemText(IDC_NUMBERING_RECEIPT_LABEL, kSeparateReceiptLabel);
}

void CDocNumberingDlg::OnDealInvoiceTerm()
{
    SetDlgItemText(IDC_NUMBERING_DEAL_LABEL, kDealInvoiceLabel);
}

void CDocNumberingDlg::OnDealAccountTerm()
{
    SetDlgItemText(IDC_NUMBERING_DEAL_LABEL, kDealAccountLabel);
}
