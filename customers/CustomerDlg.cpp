/*
 * Edits a customer's details together with the customer's price lists. The details reach the
 * opener through the members when OnSave closes the dialog, while price lists go through m_tariffs
 * as the user works: choosing another list saves the one being left. Rates have no members of
 * their own; LoadTariff puts them into the fields and SaveTariff reads them back. m_written
 * remembers the last number handled in a rate field, so that a coupled rate is recomputed only
 * after a real change. m_bShowing and m_bLoading mark the times when the dialog itself fills the
 * fields, so that this does not count as the user's editing.
 */
#include "customers/CustomerDlg.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/PhoneNumber.h"
#include "common/TextHelpers.h"
#include "customers/CurrencyCombo.h"
#include "customers/CustomerListDlg.h"
#include "customers/CustomerStatus.h"
#include "customers/NewTariffDlg.h"
#include "customers/TariffCombo.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "resources/main/resource.h"

#include <QDir>

namespace {
// Each rate field of the price-list group and its column.
struct RateField {
    int id;
    const char* column;
};
// The position of an entry is also the index of its edit control in m_editRates, so the array and
// this table must keep the same length.
constexpr std::array<RateField, 15> kRateFields = { {
    { IDC_RATE_DAY, "Tariff_CostPerDay" },
    { IDC_RATE_DAY_EDIT, "Tariff_CostPerDay_Edit" },
    { IDC_RATE_HOUR, "Tariff_CostPerHour" },
    { IDC_RATE_HOUR_EDIT, "Tariff_CostPerHour_Edit" },
    { IDC_RATE_PAGE, "Tariff_CostPerPage" },
    { IDC_RATE_PAGE_EDIT, "Tariff_CostPerPage_Edit" },
    { IDC_RATE_WORD, "Tariff_CostPerWord" },
    { IDC_RATE_WORD_EDIT, "Tariff_CostPerWord_Edit" },
    { IDC_RATE_SHEET, "Tariff_CostPerSheet" },
    { IDC_RATE_SHEET_EDIT, "Tariff_CostPerSheet_Edit" },
    { IDC_RATE_CHAR, "Tariff_CostPerChar" },
    { IDC_RATE_CHAR_EDIT, "Tariff_CostPerChar_Edit" },
    { IDC_RATE_MISC, "Tariff_CostPerMisc" },
    { IDC_RATE_MISC_EDIT, "Tariff_CostPerMisc_Edit" },
    { IDC_TARIFF_MIN_PAYMENT, "Tariff_MinPayment" },
} };

// Leaving one of these fields rewrites its pair: pages and words, sheets and characters, both ways, so that
// a price list keeps each pair consistent whichever of the two was typed.
enum class Coupling { PerWord, PerChar, PerPage, PerSheet };
struct RateCoupling {
    int from;
    int to;
    Coupling kind;
};
// The kind names the rate to be computed, not the one typed. Both directions are listed, and the
// page and sheet rates stand before the word and character rates, an order that FinishTypedRates
// depends on.
constexpr RateCoupling kCouplings[] = {
    { IDC_RATE_PAGE, IDC_RATE_WORD, Coupling::PerWord },
    { IDC_RATE_PAGE_EDIT, IDC_RATE_WORD_EDIT, Coupling::PerWord },
    { IDC_RATE_SHEET, IDC_RATE_CHAR, Coupling::PerChar },
    { IDC_RATE_SHEET_EDIT, IDC_RATE_CHAR_EDIT, Coupling::PerChar },
    { IDC_RATE_WORD, IDC_RATE_PAGE, Coupling::PerPage },
    { IDC_RATE_WORD_EDIT, IDC_RATE_PAGE_EDIT, Coupling::PerPage },
    { IDC_RATE_CHAR, IDC_RATE_SHEET, Coupling::PerSheet },
    { IDC_RATE_CHAR_EDIT, IDC_RATE_SHEET_EDIT, Coupling::PerSheet },
};

constexpr int kNameLength = 50; // Customer_Name
}

CCustomerDlg::CCustomerDlg()
    : CRecordDlg(IDD_CUSTOMER)
{
    m_buttons.Add(IDC_DETAILS_SAVE, IDB_SAVE);
    m_buttons.Add(IDC_DETAILS_DELETE, IDB_DELETE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
}

CCustomerDlg::~CCustomerDlg() = default;

const QString& CCustomerDlg::DefaultTemplateText()
{
    static const QString text = QStringLiteral("(ברירת המחדל)");
    return text;
}

void CCustomerDlg::DeclareMessageMap()
{
    MapClicked(IDC_DETAILS_SAVE, &CCustomerDlg::OnSave);
    MapClicked(IDC_DETAILS_DELETE, &CCustomerDlg::OnDelete);
    MapClicked(IDC_CUST_ABROAD, &CCustomerDlg::OnAbroadClicked);
    // These are the fields that the question about the contacts in OnSave is about; a changed fax
    // number does not raise it.
    for (int id : { IDC_CUST_ADDRESS, IDC_CUST_PHONE, IDC_CUST_ADDRESS2 })
        Map(EN_CHANGE, id, &CCustomerDlg::OnAddressChanged);
    for (const RateField& field : kRateFields)
        Map(EN_CHANGE, field.id, &CCustomerDlg::OnRateChanged);
    Map(EN_CHANGE, IDC_TARIFF_MISC_TITLE, &CCustomerDlg::OnRateChanged);
    for (const RateCoupling& coupling : kCouplings)
        Map(EN_KILLFOCUS, coupling.from, &CCustomerDlg::OnRateFieldLeft);
    Map(CBN_SELCHANGE, IDC_TARIFF_COMBO, &CCustomerDlg::OnTariffSelChange);
    MapClicked(IDC_TARIFF_NEW, &CCustomerDlg::OnNewTariff);
    MapClicked(IDC_TARIFF_SAVE, &CCustomerDlg::OnSaveTariff);
    MapClicked(IDC_TARIFF_RENAME, &CCustomerDlg::OnRenameTariff);
    MapClicked(IDC_TARIFF_DELETE, &CCustomerDlg::OnDeleteTariff);
}

void CCustomerDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CUST_STATUS, m_comboStatus);
    DDX_Control(pDX, IDC_CUST_CURRENCY, m_comboCurrency);
    DDX_Control(pDX, IDC_TARIFF_COMBO, m_comboTariff);
    DDX_Control(pDX, IDC_CUST_TEMPLATE, m_comboTemplate);
    DDX_Control(pDX, IDC_CUST_TERMS, m_editTerms);
    // Only the controls are attached here. The rate texts are moved by LoadTariff and SaveTariff,
    // because the list shown can change several times while the dialog is open.
    for (size_t i = 0; i < m_editRates.size(); ++i)
        DDX_Control(pDX, kRateFields[i].id, m_editRates[i]);
    DDX_Text(pDX, IDC_CUST_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 50);
    DDX_Text(pDX, IDC_CUST_CODE, m_nCode);
    PhoneNumber::Exchange(pDX, IDC_CUST_FAX, m_editFax, m_strFax, PhoneNumber::kPhoneWidth);
    PhoneNumber::Exchange(pDX, IDC_CUST_PHONE, m_editPhone, m_strPhone, PhoneNumber::kPhoneWidth);
    DDX_Text(pDX, IDC_CUST_ADDRESS, m_strAddress);
    DDV_MaxChars(pDX, m_strAddress, 100);
    DDX_Text(pDX, IDC_CUST_COMMENT, m_strComment);
    DDV_MaxChars(pDX, m_strComment, 255);
    DDX_Text(pDX, IDC_CUST_TERMS, m_nTerms);
    DDX_Check(pDX, IDC_CUST_ABROAD, m_bAbroad);
    DDX_Text(pDX, IDC_CUST_ADDRESS2, m_strAddress2);
    DDV_MaxChars(pDX, m_strAddress2, 100);
    DDX_Text(pDX, IDC_CUST_BUSINESS_ID, m_strBusinessID);
    DDV_MaxChars(pDX, m_strBusinessID, 15);
}

bool CCustomerDlg::OnInitDialog()
{
    // Filling the fields sends the same change notifications as typing does. Without this flag the
    // dialog would open with its address already marked as changed.
    m_bShowing = true;
    CRecordDlg::OnInitDialog();
    m_editTerms.AllowNegative(false);
    for (size_t i = 0; i < m_editRates.size(); ++i) {
        m_editRates[i].SetMaxDecimalPlaces(CTariffStore::Decimals(QString::fromLatin1(kRateFields[i].column)));
        m_editRates[i].AllowNegative(false);
    }
    // The store must be set for this customer before FillCombos, which reads the price lists from
    // it.
    m_tariffs = CTariffStore(m_nCode);
    if (m_nCode == 0) {
        GetDlgItem(IDC_DETAILS_DELETE)->EnableWindow(false);
        // A new customer starts with the home currency, code 1.
        m_nCurrencyCode = 1;
    }
    FillCombos();
    // This has to follow FillCombos, where FillTariffCombo settles which list is shown.
    LoadTariff(m_nTariffCode);
    m_bShowing = false;
    return true;
}

void CCustomerDlg::FillCombos()
{
    // The status texts need no database, so they are there even when it cannot be opened. The
    // other combos then stay unfilled, and OnSave allows for a combo without a selection.
    FillStatusCombo();
    DbOperation db;
    if (!db.Open())
        return;
    FillCurrencyCombo();
    FillTariffCombo();
    FillTemplateCombo();
}

void CCustomerDlg::FillStatusCombo()
{
    m_comboStatus.AddString(CCustomerStatus::Active());
    m_comboStatus.AddString(CCustomerStatus::Potential());
    m_comboStatus.AddString(CCustomerStatus::Inactive());
    m_comboStatus.SetCurSel(m_comboStatus.FindStringExact(-1, CCustomerStatus::Text(m_nStatus)));
}

void CCustomerDlg::FillCurrencyCombo()
{
    DbOperation db;
    if (db.Open())
        CCurrencyCombo::Fill(db, m_comboCurrency, m_nCurrencyCode);
}

void CCustomerDlg::FillTariffCombo()
{
    // The customer's first list is the one shown.
    m_nTariffCode = 0;
    CTariffCombo::Fill(m_comboTariff, m_tariffs, m_nTariffCode);
    if (m_comboTariff.GetCount() <= 1)
        EnableDeleteTariff(false);
}

void CCustomerDlg::FillTemplateCombo()
{
    // The default entry has to be at index 0: OnAbroadClicked reads that index as no template
    // chosen, and the searches start at 1 to try the files first.
    m_comboTemplate.AddString(DefaultTemplateText());
    const QDir folder(AfxProgramPath(QStringLiteral("templates")));
    const QStringList files = folder.entryList({ QStringLiteral("*.htm") }, QDir::Files, QDir::Unsorted);
    for (QString name : files) {
        name.remove(QStringLiteral(".htm"), Qt::CaseSensitive);
        if (name != QLatin1String("header") && name != QLatin1String("temp"))
            m_comboTemplate.AddString(name);
    }
    if (m_strTemplate.isEmpty())
        m_comboTemplate.SetCurSel(0);
    else
        m_comboTemplate.SetCurSel(FindTemplateStartingWith(m_strTemplate, 1));
}

// The first entry from the given one on (wrapping round to the default entry last) whose text begins
// with the prefix, without regard to case; -1 when none does.
int CCustomerDlg::FindTemplateStartingWith(const QString& prefix, int from)
{
    const int count = m_comboTemplate.GetCount();
    for (int step = 0; step < count; ++step) {
        // With 4 entries and a start at 1, the order is 1, 2, 3, 0.
        const int index = (from + step) % count;
        if (m_comboTemplate.GetLBText(index).startsWith(prefix, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

void CCustomerDlg::OnAddressChanged()
{
    if (!m_bShowing)
        m_bAddressChanged = true;
}

void CCustomerDlg::OnRateChanged()
{
    // LoadTariff also triggers this handler, and rates just loaded have nothing to save.
    if (!m_bLoading && !m_bShowing)
        EnableTariffSave(*this, true);
}

void CCustomerDlg::OnRateFieldLeft(const AfxNotify& notify)
{
    CoupleRate(notify.id);
}

// Recomputes the other half of a pair after a rate was typed. With 300 words per page, a page rate
// of 100 gives a word rate of 0.3333. SetRateText records that number, so leaving the word field
// untouched does not turn the page rate into 99.99.
void CCustomerDlg::CoupleRate(int from)
{
    // Tabbing through a rate leaves it, and the rate coupled with it, as they stand.
    const float rate = GetFieldFloat(from);
    const double shown = GetDlgItemText(from).toDouble();
    if (!m_written.Changed(from, shown))
        return;
    m_written.Written(from, shown);
    for (const RateCoupling& coupling : kCouplings) {
        if (coupling.from != from)
            continue;
        // Without words per page or characters per sheet the pair has no meaningful other half: it
        // stays as it is.
        const bool perGroup = coupling.kind == Coupling::PerPage || coupling.kind == Coupling::PerSheet;
        const int setting = coupling.kind == Coupling::PerWord || coupling.kind == Coupling::PerPage
            ? m_nWordsPerPage
            : int(m_nCharsPerSheet);
        if (setting == 0)
            continue;
        // Page and sheet rates are written with 2 decimals, word and character rates with 4, as
        // their amounts are so much smaller.
        if (perGroup)
            SetRateText(coupling.to, FloatToText(float(rate * float(setting)), 2));
        else
            SetRateText(coupling.to, FloatToText(float(rate / float(setting)), 4));
    }
}

// Does for a field that still has the focus what leaving it would do, so that SaveTariff does not
// store a newly typed page rate beside the old word rate. Should both halves of a pair be pending,
// the page or sheet rate comes first in kCouplings and overwrites the other.
void CCustomerDlg::FinishTypedRates()
{
    for (const RateCoupling& coupling : kCouplings)
        if (m_written.Changed(coupling.from, GetDlgItemText(coupling.from).toDouble()))
            CoupleRate(coupling.from);
}

// Text and record change together. A rate set by SetDlgItemText alone would look typed, and
// leaving the field would recompute its pair.
void CCustomerDlg::SetRateText(int id, const QString& text)
{
    SetDlgItemText(id, text);
    m_written.Written(id, text.toDouble());
}

float CCustomerDlg::GetFieldFloat(int id)
{
    QString text = GetDlgItemText(id);
    if (text.isEmpty()) {
        // Bypassing SetRateText keeps m_written at the old number, so CoupleRate sees a cleared
        // rate as a change: a word rate of 5 that is emptied makes the page rate 0 as well.
        SetDlgItemText(id, QStringLiteral("0"));
        text = QStringLiteral("0");
    }
    return text.toFloat();
}

void CCustomerDlg::OnAbroadClicked()
{
    // A template is proposed only when the box has just been ticked and the default still stands,
    // so the user's own choice is kept. Clearing the box changes nothing.
    if (!IsDlgButtonChecked(IDC_CUST_ABROAD) || m_comboTemplate.GetCurSel() != 0)
        return;
    int index = FindTemplateStartingWith(QStringLiteral("template 3"), 1);
    if (index <= 0)
        index = FindTemplateStartingWith(QStringLiteral("eng template 1"), 1);
    if (index > 0)
        m_comboTemplate.SetCurSel(index);
}

bool CCustomerDlg::ValidateName()
{
    // A name of blanks alone would be stored empty.
    if (!TrimAndCut(GetDlgItemText(IDC_CUST_NAME), kNameLength).isEmpty())
        return true;
    ShowMessage(QStringLiteral("נא להזין את שם הלקוח"));
    return false;
}

// A new customer's name that another customer has already, compared as it will be stored (without
// the blanks around it); a failed check lets the save go on.
bool CCustomerDlg::IsNameTaken()
{
    DbOperation db;
    bool taken = false;
    return db.Open() && CCustomerListDlg::NameTaken(db, GetDlgItemText(IDC_CUST_NAME), taken) && taken;
}

// The name checks come before the questions, so a refused name costs the user no answers. The
// combos are then copied into the members by hand, since DoDataExchange attaches only their
// controls, and this must be done before EndThroughOK.
void CCustomerDlg::OnSave()
{
    if (!ValidateName())
        return;
    const bool isNew = m_nCode == 0;
    if (isNew && IsNameTaken()) {
        CCustomerListDlg::ShowNameTaken();
        return;
    }
    const bool addressChanged = m_bAddressChanged;
    // A new customer is not asked, and the flag then stays as it is. For an existing one, a
    // refusal clears the flag for this save.
    if (!isNew && m_bAddressChanged
        && ShowMessage(QStringLiteral("האם לעדכן את הכתובת והטלפון באנשי הקשר?"), true, true) != IDOK)
        m_bAddressChanged = false;
    // With nothing selected the member keeps its value, so a stored code that has no currency row
    // survives the save.
    if (const int index = m_comboCurrency.GetCurSel(); index >= 0)
        m_nCurrencyCode = long(m_comboCurrency.GetItemData(index));
    const int templateIndex = m_comboTemplate.GetCurSel();
    m_strTemplate = templateIndex >= 0 ? m_comboTemplate.GetLBText(templateIndex) : DefaultTemplateText();
    const int statusIndex = m_comboStatus.GetCurSel();
    // The code is found by the entry's text, so it does not depend on the order of the entries.
    m_nStatus = CCustomerStatus::Code(statusIndex >= 0 ? m_comboStatus.GetLBText(statusIndex) : QString());
    SaveTariff(m_nTariffCode);
    if (isNew
        && ShowMessage(QStringLiteral("האם ליצור איש קשר (למשל, לשם שמירת כתובת הדואר האלקטרוני)?"), true, true)
            == IDOK)
        m_bCreateContact = true;
    if (!EndThroughOK()) {
        // The answers belong to this attempt; the next Save asks again.
        m_bAddressChanged = addressChanged;
        m_bCreateContact = false;
    }
}

void CCustomerDlg::OnDelete()
{
    AskDeleteAndClose(QStringLiteral("האם למחוק את הלקוח?"));
}

// ---- The price lists ----

int CCustomerDlg::FindTariffIndex(long code)
{
    return CTariffCombo::FindIndex(m_comboTariff, code);
}

void CCustomerDlg::ClearTariffFields()
{
    for (const RateField& field : kRateFields)
        SetRateText(field.id, FloatToText(0, 2));
    SetDlgItemText(IDC_TARIFF_MISC_TITLE, QString());
}

void CCustomerDlg::LoadTariff(long code)
{
    m_bLoading = true;
    // The fields are cleared first, so that a list that cannot be loaded shows zeros and not the
    // rates of the list before it.
    ClearTariffFields();
    TariffRates rates;
    if (m_tariffs.Load(code, rates)) {
        for (const RateField& field : kRateFields) {
            const QString column = QString::fromLatin1(field.column);
            SetRateText(field.id, FloatToText(float(rates.Value(column)), CTariffStore::Decimals(column)));
        }
        SetDlgItemText(IDC_TARIFF_MISC_TITLE, rates.miscTitle);
    }
    m_bLoading = false;
    EnableTariffSave(*this, false);
}

// Writes the rates shown into the price list with that code; the default entry (code 0) gets its list
// here, named after its entry, and its entry takes the new code.
bool CCustomerDlg::SaveTariff(long& code)
{
    // Pending pairs must be completed before the loop below reads the fields. The loop also puts a
    // 0 into any rate left empty.
    FinishTypedRates();
    TariffRates rates;
    for (const RateField& field : kRateFields)
        rates.values.insert(QString::fromLatin1(field.column), GetFieldFloat(field.id));
    rates.miscTitle = GetDlgItemText(IDC_TARIFF_MISC_TITLE);
    if (!CTariffCombo::SaveRates(m_comboTariff, m_tariffs, code, rates))
        return false;
    EnableTariffSave(*this, false);
    return true;
}

void CCustomerDlg::OnSaveTariff()
{
    SaveTariff(m_nTariffCode);
}

void CCustomerDlg::OnTariffSelChange()
{
    // The choice is noted before the save, while m_nTariffCode still names the list being left.
    // Its item data is read after the save, which can give an entry a new code.
    const int chosen = m_comboTariff.GetCurSel();
    // The rates shown belong to the list being left, edited or not.
    SaveTariff(m_nTariffCode);
    if (chosen >= 0)
        m_nTariffCode = long(m_comboTariff.GetItemData(chosen));
    LoadTariff(m_nTariffCode);
}

long CCustomerDlg::InsertTariff(const QString& name)
{
    return m_tariffs.Insert(name);
}

bool CCustomerDlg::RenameTariff(const QString& name, long code)
{
    return m_tariffs.Rename(code, name);
}

bool CCustomerDlg::DeleteTariff(long code)
{
    return m_tariffs.Delete(code);
}

void CCustomerDlg::OnNewTariff()
{
    QString name;
    const long code = CTariffCombo::AskNewTariff(m_tariffs, name);
    if (code == 0)
        return;
    // The rates on screen still belong to the previous list, so they are saved under its code
    // before the new list is selected and the fields are cleared.
    SaveTariff(m_nTariffCode);
    CTariffCombo::AddAndSelect(m_comboTariff, name, code, m_nTariffCode);
    ClearTariffFields();
    EnableDeleteTariff(true);
}

void CCustomerDlg::OnRenameTariff()
{
    const int index = m_comboTariff.GetCurSel();
    if (index < 0)
        return;
    const QString current = m_comboTariff.GetLBText(index);
    // A rename that fails brings the name dialog back with the current name; the loop ends with a
    // successful rename or when the user cancels.
    for (;;) {
        CNewTariffDlg nameDlg;
        nameDlg.m_strName = current;
        if (nameDlg.DoModal() != IDOK)
            return;
        if (RenameTariff(nameDlg.m_strName, m_nTariffCode)) {
            // The entry's text is changed by replacing the entry. Its item data, the list's code,
            // goes with the deleted entry, so it is carried over, and the selection is set again
            // at the same index.
            const qint64 data = m_comboTariff.GetItemData(index);
            m_comboTariff.DeleteString(index);
            m_comboTariff.InsertString(index, nameDlg.m_strName);
            m_comboTariff.SetItemData(index, data);
            m_comboTariff.SetCurSel(index);
            return;
        }
    }
}

void CCustomerDlg::OnDeleteTariff()
{
    // The last list has to stay, because the code below selects entry 0 after the deletion.
    if (m_comboTariff.GetCount() <= 1) {
        ShowMessage(CTariffStore::LastListText());
        return;
    }
    if (ShowMessage(QStringLiteral("האם למחוק את התעריפון?"), true, true) != IDOK)
        return;
    if (!DeleteTariff(m_nTariffCode))
        return;
    // The code of the deleted list is dropped at once, and SaveTariff is not called here, as the
    // rates shown belonged to that list.
    m_nTariffCode = 0;
    ClearTariffFields();
    m_comboTariff.DeleteString(m_comboTariff.GetCurSel());
    m_comboTariff.SetCurSel(0);
    m_nTariffCode = long(m_comboTariff.GetItemData(0));
    // Selecting an entry from code sends no CBN_SELCHANGE, so OnTariffSelChange does not run and
    // the rates must be loaded here.
    LoadTariff(m_nTariffCode);
    if (m_comboTariff.GetCount() <= 1)
        EnableDeleteTariff(false);
}

void CCustomerDlg::EnableDeleteTariff(bool enable)
{
    GetDlgItem(IDC_TARIFF_DELETE)->EnableWindow(enable);
}
