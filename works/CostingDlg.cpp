/*
 * Handles what forms that price by units share: the unit fields and the price-list panel. A chosen
 * list's rates go from the store into both tabs' members, the shown tab's rates go from there into
 * the fields, and the lines and the total are recomputed from the fields. Typing a rate marks the
 * rates as edited, and that mark decides whether the user is asked to save them before another
 * list is loaded. Code that writes rate fields itself has to hold m_bFillingFields meanwhile, or
 * its writing counts as typing.
 */
#include "works/CostingDlg.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/TariffCombo.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

// m_costing keeps references to the two settings, not their values, so a setting the form assigns
// later applies from the next coupling on. The accessors refer to the form's member table, which
// therefore has to outlive the dialog.
CCostingDlg::CCostingDlg(int templateId, const CostingFormIds& ids, CCostingFields::Member count,
    CCostingFields::Member rate, CCostingFields::Member total)
    : CRecordDlg(templateId)
    , m_costing(
          *this, ids.costing, std::move(count), std::move(rate), std::move(total), m_nWordsPerPage, m_nCharsPerSheet)
    , m_ids(ids)
{
}

CCostingDlg::~CCostingDlg() = default;

void CCostingDlg::SetLineTotals()
{
    for (int tab = 0; tab < 2; ++tab)
        for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
            Total(tab, unit) = CWorkCosting::RowTotal(Count(tab, unit), Rate(tab, unit));
}

double CCostingDlg::GetFieldValue(int id)
{
    return m_costing.GetFieldValue(id);
}

void CCostingDlg::SetFieldValue(int id, double value, int decimals)
{
    m_costing.SetFieldValue(id, value, decimals);
}

// The LEFT JOIN keeps a customer whose currency has no row of its own.
bool CCostingDlg::ReadCustomerCurrency(long code, long& currencyCode, QString& currencyName, int& abroad)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT TblCustomer.Customer_Name, TblCustomer.Customer_CurrencyCode, "
                           "TblCurrency.Currency_Name, TblCustomer.Customer_IsAbroad "
                           "FROM TblCustomer LEFT JOIN TblCurrency ON ")
                + DocumentAmounts::CurrencySql(QStringLiteral("TblCustomer.Customer_CurrencyCode"))
                + QStringLiteral(" = TblCurrency.Currency_Code WHERE TblCustomer.Customer_Code = ") + LongToText(code)))
        return false;
    if (!rs.IsEOF()) {
        // Emptied before the read, so that the name of a customer read earlier is not kept for
        // this one.
        currencyName.clear();
        rs.ReadLongField(QStringLiteral("Customer_CurrencyCode"), currencyCode);
        rs.ReadTextField(QStringLiteral("Currency_Name"), currencyName);
        rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), abroad);
    }
    return true;
}

void CCostingDlg::DeclareMessageMap()
{
    for (const UnitFieldIds& fields : m_ids.costing.units) {
        Map(EN_KILLFOCUS, fields.count, &CCostingDlg::OnUnitFieldLeft);
        Map(EN_KILLFOCUS, fields.rate, &CCostingDlg::OnUnitFieldLeft);
        // Typing only marks the rates as edited; the amounts are recomputed when the field is
        // left. Counts need no such mark, as a price list does not hold them.
        Map(EN_CHANGE, fields.rate, &CCostingDlg::OnRateChanged);
    }
    Map(EN_KILLFOCUS, m_ids.costing.minimum, &CCostingDlg::OnCostFieldLeft);
    Map(EN_KILLFOCUS, m_ids.costing.extra, &CCostingDlg::OnCostFieldLeft);
    Map(CBN_SELCHANGE, m_ids.tariffCombo, &CCostingDlg::OnTariffSelected);
    MapClicked(IDC_TARIFF_NEW, &CCostingDlg::OnNewTariff);
    MapClicked(IDC_TARIFF_SAVE, &CCostingDlg::OnSaveTariff);
}

void CCostingDlg::ExchangeCostingControls(CDataExchange* pDX)
{
    DDX_Control(pDX, m_ids.tariffCombo, m_comboTariff);
    const auto& units = m_ids.costing.units;
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
        // With seven units the counts take m_edits 0 to 6 and the rates 7 to 13; requested, extra
        // and minimum follow as 14, 15 and 16. SetUpNumberFields relies on the same positions.
        DDX_Control(pDX, units[unit].count, m_edits[unit]);
        DDX_Control(pDX, units[unit].rate, m_edits[CWorkCosting::kUnitCount + unit]);
    }
    DDX_Control(pDX, m_ids.requested, m_edits[2 * CWorkCosting::kUnitCount]);
    DDX_Control(pDX, m_ids.costing.extra, m_edits[2 * CWorkCosting::kUnitCount + 1]);
    DDX_Control(pDX, m_ids.costing.minimum, m_edits[2 * CWorkCosting::kUnitCount + 2]);
}

void CCostingDlg::SetUpNumberFields()
{
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
        m_edits[unit].SetMaxDecimalPlaces(2);
        m_edits[unit].AllowNegative(false);
        // The same number of decimals with which CCostingFields writes this unit's rate.
        m_edits[CWorkCosting::kUnitCount + unit].SetMaxDecimalPlaces(CWorkCosting::Units()[unit].rateDecimals);
        m_edits[CWorkCosting::kUnitCount + unit].AllowNegative(false);
    }
    m_edits[2 * CWorkCosting::kUnitCount].SetMaxDecimalPlaces(2);
    m_edits[2 * CWorkCosting::kUnitCount].AllowNegative(false);
    m_edits[2 * CWorkCosting::kUnitCount + 1].SetMaxDecimalPlaces(2);
}

// ---- Pricing ----

void CCostingDlg::ShowTabRates(double minimum)
{
    const int tab = CostingTab();
    // The order matters: the lines are computed from the rate fields, and the total from the line
    // totals and the minimum field.
    m_costing.WriteRates(tab);
    SetFieldValue(m_ids.costing.minimum, minimum);
    m_costing.CalcLines();
    m_costing.RecalcTotal(tab);
}

void CCostingDlg::OnUnitFieldLeft(const AfxNotify& notify)
{
    m_costing.OnUnitFieldLeft(notify.id, CostingTab());
}

void CCostingDlg::OnCostFieldLeft()
{
    // The minimum and the extra charge enter the total alone, so no line has to be recomputed.
    m_costing.RecalcTotal(CostingTab());
}

void CCostingDlg::OnCopyTotal()
{
    SetDlgItemText(m_ids.requested, GetDlgItemText(m_ids.costing.computed));
}

// ---- The price-list panel ----

int CCostingDlg::FindTariffIndex(long code)
{
    return CTariffCombo::FindIndex(m_comboTariff, code);
}

long CCostingDlg::GetSelectedTariffCode()
{
    const int index = m_comboTariff.GetCurSel();
    // Without a selection the result is 0, the same as for the default entry.
    return index < 0 ? 0 : long(m_comboTariff.GetItemData(index));
}

long CCostingDlg::InsertTariff(const QString& name)
{
    return m_tariffs.Insert(name);
}

bool CCostingDlg::HasCounts()
{
    return m_costing.HasCounts();
}

bool CCostingDlg::ReadTariffRates(long code, double& minimum, QString& miscTitle)
{
    TariffRates rates;
    // Leaves before anything is assigned, so the rates, the minimum and the title keep their
    // values.
    if (!m_tariffs.Load(code, rates) || rates.values.isEmpty())
        return false;
    for (int tab = 0; tab < 2; ++tab)
        for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
            Rate(tab, unit) = rates.Value(CWorkCosting::TariffRateColumn(unit, tab == 1));
    minimum = rates.Value(QStringLiteral("Tariff_MinPayment"));
    miscTitle = rates.miscTitle;
    return true;
}

// The counterpart of ReadTariffRates, using the same columns. It takes the members, not the
// fields, so rates typed into the shown tab have to be stored in the members first.
TariffRates CCostingDlg::CollectTariffRates(double minimum, const QString& miscTitle)
{
    TariffRates rates;
    for (int tab = 0; tab < 2; ++tab)
        for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
            rates.values.insert(CWorkCosting::TariffRateColumn(unit, tab == 1), Rate(tab, unit));
    rates.values.insert(QStringLiteral("Tariff_MinPayment"), minimum);
    rates.miscTitle = miscTitle;
    return rates;
}

void CCostingDlg::TariffSaved()
{
    EnableTariffSave(*this, false);
    m_bRatesEdited = false;
}

void CCostingDlg::AskSaveRates()
{
    if (m_bRatesEdited && ShowMessage(QStringLiteral("האם לשמור את התעריפים לתעריפון הנוכחי?"), true, true) == IDOK)
        SaveTariff(m_nTariffCode);
}

void CCostingDlg::OnTariffSelected()
{
    // The combo already shows the new entry here, so a refusal has to select the entry of
    // m_nTariffCode again. Without counts nothing is priced yet and the question is skipped.
    if (HasCounts() && ShowMessage(QStringLiteral("האם לטעון תעריפים חדשים מהתעריפון הנבחר?"), true, true) != IDOK) {
        m_comboTariff.SetCurSel(FindTariffIndex(m_nTariffCode));
        return;
    }
    // Has to come before m_nTariffCode changes: the typed rates belong to the list chosen until
    // now and are saved under its code.
    AskSaveRates();
    if (const int index = m_comboTariff.GetCurSel(); index >= 0)
        m_nTariffCode = long(m_comboTariff.GetItemData(index));
    LoadTariff(m_nTariffCode);
}

void CCostingDlg::OnNewTariff()
{
    QString name;
    const long code = CTariffCombo::AskNewTariff(m_tariffs, name);
    if (code == 0)
        return;
    // Keeps OnRateChanged from taking the cleared rates for typed ones.
    m_bFillingFields = true;
    // The rates on the form are saved under the current list before the new one is selected and
    // ResetRates clears them.
    SaveTariff(m_nTariffCode);
    CTariffCombo::AddAndSelect(m_comboTariff, name, code, m_nTariffCode);
    ResetRates();
    m_bFillingFields = false;
}

void CCostingDlg::OnSaveTariff()
{
    SaveTariff(m_nTariffCode);
}

void CCostingDlg::OnRateChanged()
{
    if (m_bFillingFields)
        return;
    m_bRatesEdited = true;
    EnableTariffSave(*this, true);
}
