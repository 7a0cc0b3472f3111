/*
 * Runs the form of one quote, from filled members to a checked set of values that the caller
 * saves. OnInitDialog shows the loaded members and fills the combos, and for a new quote it also
 * loads the chosen customer's currency and price list. The two pricing tabs share one set of
 * fields, so the visible tab's values must go back into its members before the other tab is shown,
 * a price list is saved or the form ends. m_bFillingFields marks the time when the program itself
 * writes the fields. Print and Create work raise a request flag and then go through OnSave, which
 * may refuse and leave the form open.
 */
#include "quotes/QuoteDlg.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/ContactDlg.h"
#include "customers/CurrencyCombo.h"
#include "customers/CustomerListDlg.h"
#include "customers/StatusCombo.h"
#include "customers/TariffCombo.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include "works/PricingFields.h"
#include "works/WorkListDlg.h"

namespace {
// Holds one flag for the whole program and hands out a reference, so SetPrintingAvailable writes
// the same value that OnInitDialog reads.
bool& printingAvailable()
{
    static bool available = false;
    return available;
}

// The unit rows in the order of CWorkCosting::Unit, the total fields and the price-list combo.
const CostingFormIds kCostingForm = { { { {
                                            { IDC_QUOTE_DAYS_COUNT, IDC_QUOTE_DAYS_RATE, IDC_QUOTE_DAYS_TOTAL },
                                            { IDC_QUOTE_HOURS_COUNT, IDC_QUOTE_HOURS_RATE, IDC_QUOTE_HOURS_TOTAL },
                                            { IDC_QUOTE_SHEETS_COUNT, IDC_QUOTE_SHEETS_RATE, IDC_QUOTE_SHEETS_TOTAL },
                                            { IDC_QUOTE_CHARS_COUNT, IDC_QUOTE_CHARS_RATE, IDC_QUOTE_CHARS_TOTAL },
                                            { IDC_QUOTE_PAGES_COUNT, IDC_QUOTE_PAGES_RATE, IDC_QUOTE_PAGES_TOTAL },
                                            { IDC_QUOTE_WORDS_COUNT, IDC_QUOTE_WORDS_RATE, IDC_QUOTE_WORDS_TOTAL },
                                            { IDC_QUOTE_MISC_COUNT, IDC_QUOTE_MISC_RATE, IDC_QUOTE_MISC_TOTAL },
                                        } },
                                          IDC_QUOTE_MIN_PAYMENT, IDC_QUOTE_EXTRA_COST, IDC_QUOTE_COMPUTED },
    IDC_QUOTE_REQUESTED, IDC_QUOTE_TARIFF };

// The rows must keep the order of kCostingForm (days, hours, sheets, characters, pages, words,
// other), because a row here is tied to its three fields by position alone. The first block is the
// translation units, the second the editing units. A swapped pair would compile and put one unit's
// rate into another's field.
const UnitMemberTable<CQuoteDlg> kUnitMembers = {
    {
        { &CQuoteDlg::m_fDaysCount, &CQuoteDlg::m_fCostPerDay, &CQuoteDlg::m_fDaysTotal },
        { &CQuoteDlg::m_fHoursCount, &CQuoteDlg::m_fCostPerHour, &CQuoteDlg::m_fHoursTotal },
        { &CQuoteDlg::m_fSheetsCount, &CQuoteDlg::m_fCostPerSheet, &CQuoteDlg::m_fSheetsTotal },
        { &CQuoteDlg::m_fCharsCount, &CQuoteDlg::m_fCostPerChar, &CQuoteDlg::m_fCharsTotal },
        { &CQuoteDlg::m_fPagesCount, &CQuoteDlg::m_fCostPerPage, &CQuoteDlg::m_fPagesTotal },
        { &CQuoteDlg::m_fWordsCount, &CQuoteDlg::m_fCostPerWord, &CQuoteDlg::m_fWordsTotal },
        { &CQuoteDlg::m_fMiscCount, &CQuoteDlg::m_fCostPerMisc, &CQuoteDlg::m_fMiscTotal },
    },
    {
        { &CQuoteDlg::m_fDaysCountEdit, &CQuoteDlg::m_fCostPerDayEdit, &CQuoteDlg::m_fDaysTotalEdit },
        { &CQuoteDlg::m_fHoursCountEdit, &CQuoteDlg::m_fCostPerHourEdit, &CQuoteDlg::m_fHoursTotalEdit },
        { &CQuoteDlg::m_fSheetsCountEdit, &CQuoteDlg::m_fCostPerSheetEdit, &CQuoteDlg::m_fSheetsTotalEdit },
        { &CQuoteDlg::m_fCharsCountEdit, &CQuoteDlg::m_fCostPerCharEdit, &CQuoteDlg::m_fCharsTotalEdit },
        { &CQuoteDlg::m_fPagesCountEdit, &CQuoteDlg::m_fCostPerPageEdit, &CQuoteDlg::m_fPagesTotalEdit },
        { &CQuoteDlg::m_fWordsCountEdit, &CQuoteDlg::m_fCostPerWordEdit, &CQuoteDlg::m_fWordsTotalEdit },
        { &CQuoteDlg::m_fMiscCountEdit, &CQuoteDlg::m_fCostPerMiscEdit, &CQuoteDlg::m_fMiscTotalEdit },
    },
};

}

// Both dates start at the present moment, and a new quote keeps them unless the caller sets
// others; a loaded quote brings its own.
CQuoteDlg::CQuoteDlg()
    : CCostingDlg(IDD_QUOTE, kCostingForm, kUnitMembers)
    , m_dtIssue(Clock::Now())
    , m_dtDue(Clock::Now())
{
    m_buttons.Add(IDC_DETAILS_SAVE, IDB_SAVE);
    m_buttons.Add(IDC_DETAILS_DELETE, IDB_DELETE);
    m_buttons.Add(IDCANCEL, IDB_CLOSE);
    m_buttons.Add(IDC_QUOTE_CREATE_WORK, IDB_CREATE_WORK);
    m_buttons.Add(IDC_QUOTE_PRINT, IDB_PRINT);
    // The help button has the plain control number 3 in place of a named constant;
    // DeclareMessageMap maps the same number, so the two must change together.
    m_buttons.Add(3, IDB_HELP);
    m_buttons.Add(IDC_QUOTE_COPY_COMPUTED, IDB_COPY_COMPUTED, CImageButtonSet::kPictureOnly);
    for (int id : { IDC_QUOTE_CUSTOMER_OPEN, IDC_QUOTE_WORK_BUTTON })
        m_buttons.Add(id, IDB_CUSTOMER_DETAILS, CImageButtonSet::kPictureOnly);
}

CQuoteDlg::~CQuoteDlg() = default;

// The flag is read while a form opens, so a change does not reach a form already on the screen.
void CQuoteDlg::SetPrintingAvailable(bool available)
{
    printingAvailable() = available;
}

void CQuoteDlg::DeclareMessageMap()
{
    CCostingDlg::DeclareMessageMap();
    MapClicked(IDC_DETAILS_SAVE, &CQuoteDlg::OnSave);
    MapClicked(IDC_DETAILS_DELETE, &CQuoteDlg::OnDelete);
    MapClicked(IDC_QUOTE_PRINT, &CQuoteDlg::OnPrint);
    MapClicked(IDC_QUOTE_CREATE_WORK, &CQuoteDlg::OnCreateWork);
    MapClicked(3, &CQuoteDlg::OnHelp);
    MapClicked(IDC_QUOTE_CUSTOMER_OPEN, &CQuoteDlg::OnCustomerDetails);
    MapClicked(IDC_QUOTE_WORK_BUTTON, &CQuoteDlg::OnWorkButton);
    MapClicked(IDC_QUOTE_NEW_CUSTOMER, &CQuoteDlg::OnNewCustomerClicked);
    MapClicked(IDC_QUOTE_CONTACT, &CQuoteDlg::OnContact);
    MapClicked(IDC_QUOTE_COPY_COMPUTED, &CQuoteDlg::OnCopyTotal);
    Map(CBN_SELCHANGE, IDC_QUOTE_CUSTOMER, &CQuoteDlg::OnCustomerSelChange);
    Map(CBN_SELCHANGE, IDC_QUOTE_CURRENCY, &CQuoteDlg::OnCurrencyChanged);
    Map(TCN_SELCHANGE, IDC_QUOTE_TABS, &CQuoteDlg::OnTabSelChange);
    // A typed minimum too may be kept in the price list.
    Map(EN_CHANGE, IDC_QUOTE_MIN_PAYMENT, &CQuoteDlg::OnRateChanged);
    // This is tied to leaving the field and not to typing, so that the user can empty the field
    // and type a new amount without a 0 appearing in between.
    Map(EN_KILLFOCUS, IDC_QUOTE_REQUESTED, &CQuoteDlg::OnRequestedKillFocus);
}

// Moves values both ways between members and controls. A member set in code while the form is open
// must be written to its control too, or the next exchange from the form puts the old text back
// over it; SelectWork and ResetRates do both for this reason.
void CQuoteDlg::DoDataExchange(CDataExchange* pDX)
{
    CCostingDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUOTE_CUSTOMER, m_comboCustomer);
    DDX_Control(pDX, IDC_QUOTE_STATUS, m_comboStatus);
    DDX_Control(pDX, IDC_QUOTE_CURRENCY, m_comboCurrency);
    DDX_Control(pDX, IDC_QUOTE_TABS, m_tabs);
    DDX_Control(pDX, IDC_QUOTE_ISSUE_DATE, m_dateIssue);
    DDX_Control(pDX, IDC_QUOTE_DUE_DATE, m_dateDue);
    ExchangeCostingControls(pDX);

    DDX_Text(pDX, IDC_QUOTE_CODE, m_nQuoteCode);
    DDX_Text(pDX, IDC_QUOTE_NUM, m_nQuoteNum);
    DDX_Text(pDX, IDC_QUOTE_DESC, m_strDesc);
    // A length check belongs directly after the exchange of the same field, since a failed check
    // sends the user back to the control exchanged last.
    DDV_MaxChars(pDX, m_strDesc, 50);
    DDX_Text(pDX, IDC_QUOTE_COMMENT, m_strComment);
    DDV_MaxChars(pDX, m_strComment, 255);
    DDX_DateTimeCtrl(pDX, IDC_QUOTE_ISSUE_DATE, m_dtIssue);
    DDX_DateTimeCtrl(pDX, IDC_QUOTE_DUE_DATE, m_dtDue);
    DDX_Text(pDX, IDC_QUOTE_WORK_NUM, m_strWorkNum);
    DDX_Check(pDX, IDC_QUOTE_INCLUDES_VAT, m_bIncludesVAT);
    DDX_Text(pDX, IDC_QUOTE_COMPUTED, m_fCalculatedCost);
    DDX_Text(pDX, IDC_QUOTE_REQUESTED, m_fFinalCost);
    DDX_Text(pDX, IDC_QUOTE_MIN_PAYMENT, m_fMinPayment);
    DDX_Text(pDX, IDC_QUOTE_EXTRA_COST, m_fExtraSumCost);
    DDX_Text(pDX, IDC_QUOTE_EXTRA_DESC, m_strExtraSumDesc);
    DDV_MaxChars(pDX, m_strExtraSumDesc, 50);
    DDX_Text(pDX, IDC_QUOTE_MISC_TITLE, m_strMiscTitle);
    DDV_MaxChars(pDX, m_strMiscTitle, 50);
    DDX_Check(pDX, IDC_QUOTE_NEW_CUSTOMER, m_bNewCustomer);
    DDX_Text(pDX, IDC_QUOTE_NEW_CUSTOMER_NAME, m_strNewCustomerName);
    DDV_MaxChars(pDX, m_strNewCustomerName, 50);
    DDX_Check(pDX, IDC_QUOTE_POTENTIAL, m_bPotential);
}

// Shows the members first and fills the combos afterwards, because filling them may replace the
// rates, the minimum and the currency of a new quote with those of its customer.
bool CQuoteDlg::OnInitDialog()
{
    m_bFillingFields = true;
    CCostingDlg::OnInitDialog();
    // A delete request left from an earlier run would otherwise make the caller delete the quote
    // after a plain save.
    m_bDelete = false;
    SetUpNumberFields();
    // A quote that has no code yet has no record to delete, and it is the one that may switch to a
    // customer typed into the form.
    if (m_nQuoteCode == 0) {
        GetDlgItem(IDC_DETAILS_DELETE)->EnableWindow(false);
        GetDlgItem(IDC_QUOTE_NEW_CUSTOMER)->EnableWindow(true);
    }
    // A quote already linked to a work does not offer to make another one.
    if (m_nWorkCode != 0)
        GetDlgItem(IDC_QUOTE_CREATE_WORK)->EnableWindow(false);
    // Print stays disabled while the program cannot print quotes.
    GetDlgItem(IDC_QUOTE_PRINT)->EnableWindow(printingAvailable());
    SetFieldValue(IDC_QUOTE_COMPUTED, m_fCalculatedCost);
    SetFieldValue(IDC_QUOTE_REQUESTED, m_fFinalCost);
    // Nothing is stored here: the loaded values are in the members, and storing would put the
    // still unfilled fields over them.
    ShowTabValues(true, false);
    m_bFillingFields = true;
    FillCombos();
    // The label comes after the combos, since choosing the customer of a new quote may have
    // changed m_strCurrencyName.
    FormatCurrencyLabel();
    m_tabs.InsertItem(0, QStringLiteral("תרגום"));
    m_tabs.InsertItem(1, QStringLiteral("עריכה"));
    m_tabs.SetCurSel(0);
    m_bFillingFields = false;
    // Filling the form must not count as typed rates, so the edited mark and the button that saves
    // a price list are cleared last.
    m_bRatesEdited = false;
    EnableTariffSave(*this, false);
    return true;
}

// Stops after a database failure, leaving the price-list panel unfilled as well.
void CQuoteDlg::FillCombos()
{
    if (!FillLookups())
        return;
    // A new quote takes over its customer's currency and rates without a question. An existing
    // quote keeps the rates it was saved with.
    if (m_nQuoteCode == 0)
        OnCustomerChanged(false);
    // Needed for an existing quote, and for a new one when there are no customers, because
    // OnCustomerChanged then returns before it fills the lists.
    FillTariffLists();
}

// The customers, statuses and currencies, on one connection; false after a database failure (the
// combos not reached stay empty).
bool CQuoteDlg::FillLookups()
{
    // A new quote is offered the customers whose status is not 1. An existing quote lists all
    // customers, so that its own one can still be found and shown after its status became 1.
    const bool isNew = m_nQuoteCode == 0;
    DbOperation db;
    CADORecordset customers;
    if (!db.Open()
        || !db.Query(customers,
            QStringLiteral("SELECT Customer_Code, Customer_Name FROM TblCustomer")
                + (isNew ? QStringLiteral(" WHERE Customer_Status <> 1") : QString())
                + QStringLiteral(" ORDER BY Customer_Name")))
        return false;
    m_comboCustomer.ResetContent();
    for (; !customers.IsEOF(); customers.MoveNext()) {
        long code = 0;
        QString name;
        customers.ReadLongField(QStringLiteral("Customer_Code"), code);
        customers.ReadTextField(QStringLiteral("Customer_Name"), name);
        // The code is attached at the index AddString returns, because a sorting combo may put the
        // name somewhere other than at the end.
        m_comboCustomer.SetItemData(m_comboCustomer.AddString(name), code);
    }
    m_comboCustomer.SetCurSel(CTariffCombo::FindIndex(m_comboCustomer, m_nCustomerCode));
    // With no customer given, the first in the list is selected and its code is taken into the
    // member as well, so that the combo and m_nCustomerCode agree from the start.
    if (m_nCustomerCode == 0 && m_comboCustomer.GetCount() > 0) {
        m_comboCustomer.SetCurSel(0);
        m_nCustomerCode = long(m_comboCustomer.GetItemData(0));
    }

    // The table of statuses depends on m_bIsOffer. A new quote passes -1 and not m_nStatusCode, as
    // it has no stored status yet.
    if (!CStatusCombo::FillUnlocked(db, m_comboStatus,
            m_bIsOffer ? QStringLiteral("TblOfferStatus") : QStringLiteral("TblWorkStatus"), isNew,
            isNew ? -1 : m_nStatusCode))
        return false;

    return CCurrencyCombo::Fill(db, m_comboCurrency, m_nCurrencyCode);
}

// ---- Pricing ----

int CQuoteDlg::SelectedTab()
{
    // Anything but 1 counts as the translation tab. This includes the -1 of a tab control that has
    // no tabs yet, which is the case when LoadTariff runs from OnInitDialog before the tabs are
    // inserted.
    const int tab = m_tabs.GetCurSel();
    return tab == 1 ? 1 : 0;
}

void CQuoteDlg::OnRequestedKillFocus()
{
    // An emptied price becomes 0, so that the exchange finds a number in the field.
    if (GetDlgItemText(IDC_QUOTE_REQUESTED).isEmpty())
        SetDlgItemText(IDC_QUOTE_REQUESTED, QStringLiteral("0"));
}

void CQuoteDlg::FormatCurrencyLabel()
{
    // One currency name stands beside five amounts, so this has to run again whenever
    // m_strCurrencyName changes while the form stays open.
    CPricingFields::ShowCurrencyLabels(*this, m_strCurrencyName,
        { IDC_QUOTE_CURRENCY_RATE, IDC_QUOTE_CURRENCY_TOTAL, IDC_QUOTE_CURRENCY_COMPUTED, IDC_QUOTE_CURRENCY_MIN,
            IDC_QUOTE_CURRENCY_REQUESTED });
}

// ---- Tabs ----

void CQuoteDlg::StoreTabValues(int tab)
{
    m_costing.StoreTab(tab == 0 ? 0 : 1);
}

// Here translation names the tab about to be shown, while store concerns the one being left. Going
// to translation (true) therefore stores the fields as tab 1 and then shows tab 0. The order
// matters: showing first would overwrite the typed values before they were kept.
void CQuoteDlg::ShowTabValues(bool translation, bool store)
{
    // The earlier state is put back at the end and not simply cleared, because OnInitDialog calls
    // this in the middle of its own filling.
    const bool loading = m_bFillingFields;
    m_bFillingFields = true;
    if (store)
        StoreTabValues(translation ? 1 : 0);
    // The line totals follow the rates also after a price list replaced the hidden tab's rates.
    m_costing.ShowTab(translation ? 0 : 1, true);
    // The title is one for both tabs. It is written from the member at the first showing; on a
    // change of tab the field keeps what was typed.
    if (!store)
        SetDlgItemText(IDC_QUOTE_MISC_TITLE, m_strMiscTitle);
    m_bFillingFields = loading;
}

void CQuoteDlg::OnTabSelChange()
{
    // The tab control already reports the new tab at this moment, while the fields still hold the
    // values of the old one, so they are stored.
    OnTabChanged(true, false);
}

// Has two uses. A change of tab swaps all the values through ShowTabValues; a newly loaded price
// list, with ratesOnly set, shows the rates and the minimum, and store then has no effect.
void CQuoteDlg::OnTabChanged(bool store, bool ratesOnly)
{
    const bool translation = SelectedTab() == 0;
    SetDlgItemText(IDC_QUOTE_TAB_LABEL, translation ? QStringLiteral("תרגום") : QStringLiteral("עריכה"));
    if (!ratesOnly) {
        ShowTabValues(translation, store);
        return;
    }
    ShowTabRates(m_fMinPayment);
}

// ---- Customer, currency, contact and the linked work ----

long CQuoteDlg::GetSelectedCustomerCode()
{
    const int index = m_comboCustomer.GetCurSel();
    // Gives 0 when nothing is selected, the same value that stands for no customer elsewhere in
    // the form.
    return index < 0 ? 0 : long(m_comboCustomer.GetItemData(index));
}

void CQuoteDlg::OnCustomerSelChange()
{
    OnCustomerChanged(true);
}

// Changing the customer of an existing quote asks two separate questions. A no to the first puts
// the old customer back; a no to the second keeps the new customer but leaves the rates and the
// currency as they were. A new quote, or a call with ask false, goes straight through to the new
// customer's currency and rates.
void CQuoteDlg::OnCustomerChanged(bool ask)
{
    const int index = m_comboCustomer.GetCurSel();
    if (index < 0)
        return;
    const bool existing = ask && m_nQuoteCode != 0;
    if (existing && ShowMessage(QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח בהצעה זו?"), true, true) != IDOK) {
        // m_nCustomerCode has not been changed yet, so it still names the customer to go back to.
        m_comboCustomer.SetCurSel(CTariffCombo::FindIndex(m_comboCustomer, m_nCustomerCode));
        return;
    }
    m_nCustomerCode = long(m_comboCustomer.GetItemData(index));
    if (existing && ShowMessage(QStringLiteral("האם לעדכן את תעריפי הלקוח בהצעה?"), true, true) != IDOK)
        return;
    // The chosen list belonged to the previous customer, so the choice is dropped before the new
    // customer's lists are filled in.
    m_nTariffCode = 0;
    FillTariffLists();
    // If the currency cannot be read, the label is left alone.
    if (ReadCustomerCurrency(m_nCustomerCode, m_nCurrencyCode, m_strCurrencyName, m_bAbroad))
        FormatCurrencyLabel();
    LoadTariff(m_nTariffCode);
}

// Switches between a customer typed here and one picked from the combo, enabling the controls of
// one way and disabling those of the other. The currency combo opens for a typed customer only,
// since an existing one brings its currency from its own record.
void CQuoteDlg::OnNewCustomerClicked()
{
    const bool on = IsDlgButtonChecked(IDC_QUOTE_NEW_CUSTOMER);
    for (int id : { IDC_QUOTE_NEW_CUSTOMER_NAME, IDC_QUOTE_POTENTIAL, IDC_QUOTE_CURRENCY, IDC_QUOTE_CONTACT })
        GetDlgItem(id)->EnableWindow(on);
    for (int id : { IDC_QUOTE_CUSTOMER, IDC_QUOTE_CUSTOMER_OPEN })
        GetDlgItem(id)->EnableWindow(!on);
    // Code 0 stands for the customer that does not exist yet. With it FillTariffLists replaces a
    // store opened for an existing customer by a new one for code 0.
    m_nCustomerCode = 0;
    if (on)
        OnCurrencyChanged();
    else
        m_nCustomerCode = GetSelectedCustomerCode();
    ResetRates();
    FillTariffLists();
}

void CQuoteDlg::OnCurrencyChanged()
{
    // With nothing selected the earlier code and name stay.
    if (const int index = m_comboCurrency.GetCurSel(); index >= 0) {
        m_nCurrencyCode = long(m_comboCurrency.GetItemData(index));
        m_strCurrencyName = m_comboCurrency.GetLBText(index);
    }
    FormatCurrencyLabel();
}

void CQuoteDlg::OnContact()
{
    // The contact is held in the quote's members for the save that creates the customer. Cancel
    // leaves the details of an earlier visit as they were, and m_bHasContact is raised after OK
    // alone.
    CContactDlg contact;
    contact.m_bNoCustomer = true;
    if (contact.DoModal() != IDOK)
        return;
    m_strContactName = contact.m_strName;
    m_strContactAddress = contact.m_strAddress;
    m_strContactAddress2 = contact.m_strAddress2;
    m_strContactPhone = contact.m_strPhone;
    m_strContactMobile = contact.m_strMobile;
    m_strContactEmail = contact.m_strEmail;
    m_strContactPosition = contact.m_strPosition;
    m_strContactComment = contact.m_strComment;
    m_bHasContact = 1;
}

void CQuoteDlg::OnCustomerDetails()
{
    CCustomerListDlg::OpenDetails(m_nCustomerCode);
}

void CQuoteDlg::OnWorkButton()
{
    // A linked work is opened; without one, the button lets the user choose a work of the quote's
    // customer. A typed customer has code 0, so it gets the message instead of the choice.
    if (m_nWorkCode != 0)
        ShowWork();
    else if (m_nCustomerCode == 0)
        ShowMessage(QStringLiteral("יש לבחור לקוח לפני בחירת העבודה"), false, true);
    else
        SelectWork();
}

void CQuoteDlg::ShowWork()
{
    CWaitCursor wait;
    // The work's save may link it to another quote or away from this one.
    RunOwnStep([this] {
        CWorkListDlg works;
        works.m_nCustomerCode = m_nCustomerCode;
        works.m_bSelectMode = false;
        works.m_nWorkCode = m_nWorkCode;
        works.DoModal();
    });
}

// Choosing a work changes the form's members and nothing in the work itself; m_bLinkWork tells the
// caller that the link was made in this run. Cancel, or a work without a code, leaves everything
// as it was.
void CQuoteDlg::SelectWork()
{
    CWorkListDlg works;
    works.m_nCustomerCode = m_nCustomerCode;
    works.m_bSelectMode = true;
    works.m_nWorkCode = 0;
    if (works.DoModal() != IDOK || works.m_nWorkCode == 0)
        return;
    m_nWorkCode = works.m_nWorkCode;
    m_strWorkNum = works.m_strPickedNum;
    SetDlgItemText(IDC_QUOTE_WORK_NUM, m_strWorkNum);
    m_bLinkWork = 1;
}

// ---- The price-list panel ----

void CQuoteDlg::FillTariffLists()
{
    // The lists made for a customer that is being typed live in the store until the quote is saved.
    if (m_nCustomerCode != 0 || m_tariffs.CustomerCode() != 0)
        m_tariffs = CTariffStore(m_nCustomerCode);
    // The store now fits m_nCustomerCode. Going from customer 17 to 0, or refilling for 17, has
    // made a fresh store, while a refill that stays at 0 has kept the old one with its pending
    // lists.
    CTariffCombo::Fill(m_comboTariff, m_tariffs, m_nTariffCode);
}

// Clears the title in the field and in the member, so that an exchange in either direction cannot
// bring the old one back.
void CQuoteDlg::ResetRates()
{
    SetDlgItemText(IDC_QUOTE_MISC_TITLE, QString());
    m_strMiscTitle.clear();
    m_costing.ClearRates(SelectedTab());
}

void CQuoteDlg::LoadTariff(long code)
{
    m_bFillingFields = true;
    m_bRatesEdited = false;
    // The old rates go first, so a list that cannot be read leaves no rates of the previous list
    // that look like its own.
    ResetRates();
    // Only the field takes the list's title; the quote reads it from there when it is saved.
    if (QString title; ReadTariffRates(code, m_fMinPayment, title))
        SetDlgItemText(IDC_QUOTE_MISC_TITLE, title);
    OnTabChanged(false, true);
    // The flag is set to false whatever it was on entry, unlike in ShowTabValues, which restores
    // it.
    m_bFillingFields = false;
    EnableTariffSave(*this, false);
}

bool CQuoteDlg::SaveTariff(long& code)
{
    CWaitCursor wait;
    // The rates are collected for both tabs, and the visible one may hold typing that has not
    // reached its members yet.
    StoreTabValues(SelectedTab());
    // The minimum and the title are read from their fields, as the members follow them only at the
    // next data exchange.
    const double minimum = GetFieldValue(IDC_QUOTE_MIN_PAYMENT);
    const TariffRates rates = CollectTariffRates(minimum, TrimAndCut(GetDlgItemText(IDC_QUOTE_MISC_TITLE), 50));
    // The list saved is the one selected in the combo.
    const int index = m_comboTariff.GetCurSel();
    const QString name = index >= 0 ? m_comboTariff.GetLBText(index) : CTariffCombo::DefaultName();
    const bool isNew = code == 0;
    if (!m_tariffs.Save(code, name, rates))
        return false;
    // A list saved for the first time now has a code, and its combo item must carry it, so that
    // later picks of this item lead to the stored list.
    if (isNew && index >= 0)
        m_comboTariff.SetItemData(index, code);
    TariffSaved();
    return true;
}

// ---- The buttons that end the dialog ----

void CQuoteDlg::OnSave()
{
    // What the works opened from the quote wrote is taken before the fields are read.
    if (!m_version.SettleOwnSteps())
        return;
    if (IsDlgButtonChecked(IDC_QUOTE_NEW_CUSTOMER)) {
        m_strCustomerName = GetDlgItemText(IDC_QUOTE_NEW_CUSTOMER_NAME);
        // The name is checked here, before the form is exchanged, so that a missing name keeps the
        // form open with everything typed.
        if (TrimAndCut(m_strCustomerName, 50).isEmpty()) {
            ShowMessage(QStringLiteral("חובה להקליד שם לקוח."));
            return;
        }
        // Names are compared trimmed and without regard to case, so typing "north " is refused
        // when "North" is in the list.
        for (int index = 0; index < m_comboCustomer.GetCount(); ++index)
            if (m_comboCustomer.GetLBText(index).compare(TrimAndCut(m_strCustomerName, 50), Qt::CaseInsensitive) == 0) {
                ShowMessage(QStringLiteral("קיים כבר לקוח בשם זה."));
                return;
            }
        // A typed customer has no record to read a currency from, so the combo decides it, and the
        // customer counts as not being abroad.
        if (const int index = m_comboCurrency.GetCurSel(); index >= 0) {
            m_nCurrencyCode = long(m_comboCurrency.GetItemData(index));
            m_strCurrencyName = m_comboCurrency.GetLBText(index);
        }
        m_bAbroad = 0;
    } else {
        const int index = m_comboCustomer.GetCurSel();
        if (index < 0) {
            ShowMessage(QStringLiteral("יש לבחור לקוח או להגדיר לקוח חדש."));
            return;
        }
        m_nCustomerCode = long(m_comboCustomer.GetItemData(index));
        m_strCustomerName = m_comboCustomer.GetLBText(index);
    }
    m_nTariffCode = GetSelectedTariffCode();
    AskSaveRates();
    // With no status selected, the code and name the quote came with remain.
    if (const int index = m_comboStatus.GetCurSel(); index >= 0) {
        m_nStatusCode = long(m_comboStatus.GetItemData(index));
        m_strStatusName = m_comboStatus.GetLBText(index);
    }
    // The hidden tab was stored when the user left it, so the visible one is all that remains to
    // be taken.
    StoreTabValues(SelectedTab());
    EndThroughOK();
}

void CQuoteDlg::OnDelete()
{
    // The form just asks and closes; the quotes list deletes the record after the run.
    AskDeleteAndClose(QStringLiteral("האם למחוק את ההצעה?"));
}

void CQuoteDlg::OnPrint()
{
    // Raised before OnSave, because the form may be closed when OnSave returns and the caller then
    // reads the flag.
    m_bPrint = 1;
    OnSave();
    if (!HasEnded())
        m_bPrint = 0; // a refused save does not print at the next Save
}

void CQuoteDlg::OnCreateWork()
{
    if (ShowMessage(QStringLiteral("האם ליצור עבודה מההצעה?"), true, true) != IDOK)
        return;
    // Must be set before OnSave: the caller's save step looks at it and gives the quote the closed
    // status in the same save.
    m_bCreateWork = 1;
    OnSave();
    if (!HasEnded())
        m_bCreateWork = 0; // a refused save makes no work at the next Save
}

void CQuoteDlg::OnHelp()
{
    // The part after "::" names the page inside the compiled help file.
    Shell::ShowHelpTopic(AfxProgramPath(QStringLiteral("help/Tessel Varox.chm")) + QStringLiteral("::/offers.htm"));
}
