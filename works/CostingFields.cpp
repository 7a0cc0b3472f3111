/*
 * Works on the shown tab in its fields and on the hidden tab in the form's members. Leaving a
 * field recomputes its line and the total, and a changed rate then carries over to the unit
 * coupled with it. StoreTab has to run before another tab is shown, since ShowTab overwrites the
 * fields. m_written remembers each rate as last written or accepted, which tells a typed rate from
 * one merely passed through.
 */
#include "works/CostingFields.h"

#include "common/TextHelpers.h"
#include "platform/afx/Dialog.h"
#include "works/PricingFields.h"

namespace {
int rateDecimals(int unit)
{
    return CWorkCosting::Units()[unit].rateDecimals;
}
}

CCostingFields::CCostingFields(CDialog& dialog, const CostingFieldIds& ids, Member count, Member rate, Member total,
    const int& wordsPerPage, const int& charsPerSheet)
    : m_dialog(dialog)
    , m_ids(ids)
    , m_count(std::move(count))
    , m_rate(std::move(rate))
    , m_total(std::move(total))
    , m_wordsPerPage(wordsPerPage)
    , m_charsPerSheet(charsPerSheet)
{
}

double CCostingFields::GetFieldValue(int id)
{
    return CPricingFields::Read(m_dialog, id);
}

void CCostingFields::SetFieldValue(int id, double value, int decimals)
{
    m_dialog.SetDlgItemText(id, FloatToText(value, decimals));
    // The value is read back from the field because the text is rounded: 0.126 written with 2
    // decimals reads as 0.13, and remembering 0.126 would make the untouched field look typed.
    if (IsRateField(id))
        m_written.Written(id, GetFieldValue(id));
}

int CCostingFields::UnitOfField(int id) const
{
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
        if (m_ids.units[unit].count == id || m_ids.units[unit].rate == id)
            return unit;
    // Also the answer for a line total, the minimum and the extra charge.
    return -1;
}

bool CCostingFields::IsRateField(int id) const
{
    const int unit = UnitOfField(id);
    return unit >= 0 && m_ids.units[unit].rate == id;
}

void CCostingFields::CalcLine(int unit)
{
    const UnitFieldIds& fields = m_ids.units[unit];
    const double count = GetFieldValue(fields.count);
    SetFieldValue(fields.total, CWorkCosting::RowTotal(count, GetFieldValue(fields.rate)));
}

void CCostingFields::CalcLines()
{
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
        CalcLine(unit);
}

void CCostingFields::RecalcTotal(int shownTab)
{
    // Turns 0 into 1 and 1 into 0, so shownTab has to be one of these. The hidden tab's counts and
    // rates come from the members and are as recent as the last StoreTab.
    const int hidden = 1 - shownTab;
    const double minimum = GetFieldValue(m_ids.minimum);
    const double extra = GetFieldValue(m_ids.extra);
    CWorkCosting::Amounts shownTotals {}, hiddenCounts {}, hiddenRates {};
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
        shownTotals[unit] = GetFieldValue(m_ids.units[unit].total);
        hiddenCounts[unit] = m_count(hidden, unit);
        hiddenRates[unit] = m_rate(hidden, unit);
    }
    SetFieldValue(m_ids.computed, CWorkCosting::ComputedCost(shownTotals, hiddenCounts, hiddenRates, extra, minimum));
}

void CCostingFields::CouplePerUnit(int fromUnit, int toUnit, int setting, int shownTab)
{
    // Called for its side effect: an empty field becomes "0" even when no rate follows.
    GetFieldValue(m_ids.units[toUnit].rate);
    if (const auto rate = CWorkCosting::RatePerWordFromPage(GetFieldValue(m_ids.units[fromUnit].rate), setting))
        SetFieldValue(m_ids.units[toUnit].rate, *rate, rateDecimals(toUnit));
    // Runs even when the rate was left alone, unlike in CouplePerGroup, which then returns early.
    CalcLine(toUnit);
    RecalcTotal(shownTab);
}

void CCostingFields::CouplePerGroup(int fromUnit, int toUnit, int setting, int shownTab)
{
    // The present rate is passed along so that it can stay when it still fits; otherwise going
    // from page to word and back would shift a typed page rate by rounding.
    const auto rate = CWorkCosting::RatePerPageFromWord(
        GetFieldValue(m_ids.units[fromUnit].rate), setting, GetFieldValue(m_ids.units[toUnit].rate));
    if (!rate)
        return;
    SetFieldValue(m_ids.units[toUnit].rate, *rate, rateDecimals(toUnit));
    CalcLine(toUnit);
    RecalcTotal(shownTab);
}

void CCostingFields::OnUnitFieldLeft(int id, int shownTab)
{
    const int unit = UnitOfField(id);
    if (unit < 0)
        return;
    const bool rate = IsRateField(id);
    if (rate) {
        // Tabbing through a rate leaves it, and the rate coupled with it, as they stand.
        const double value = GetFieldValue(id);
        // A rate that still equals the remembered one ends here, before the coupling could replace
        // its partner.
        if (!m_written.Changed(id, value))
            return;
        // Remembered before the coupling, so that leaving the field again does not repeat it.
        m_written.Written(id, value);
    }
    CalcLine(unit);
    RecalcTotal(shownTab);
    if (!rate)
        return;
    // Pages pair with words and sheets with characters; the other units have no partner. The
    // partner is written through SetFieldValue, which remembers it, so it does not couple back
    // when its own field is left.
    switch (unit) {
    case CWorkCosting::Pages:
        CouplePerUnit(CWorkCosting::Pages, CWorkCosting::Words, m_wordsPerPage, shownTab);
        break;
    case CWorkCosting::Words:
        CouplePerGroup(CWorkCosting::Words, CWorkCosting::Pages, m_wordsPerPage, shownTab);
        break;
    case CWorkCosting::Sheets:
        CouplePerUnit(CWorkCosting::Sheets, CWorkCosting::Chars, m_charsPerSheet, shownTab);
        break;
    case CWorkCosting::Chars:
        CouplePerGroup(CWorkCosting::Chars, CWorkCosting::Sheets, m_charsPerSheet, shownTab);
        break;
    default:
        break;
    }
}

void CCostingFields::FinishTypedRates(int shownTab)
{
    for (const UnitFieldIds& fields : m_ids.units)
        if (m_written.Changed(fields.rate, GetFieldValue(fields.rate)))
            OnUnitFieldLeft(fields.rate, shownTab);
}

void CCostingFields::StoreTab(int tab)
{
    // Comes first because the coupling may still change a partner's rate and line total, which the
    // loop below reads. The tab given has to be the shown one.
    FinishTypedRates(tab);
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
        m_rate(tab, unit) = GetFieldValue(m_ids.units[unit].rate);
        m_count(tab, unit) = GetFieldValue(m_ids.units[unit].count);
        m_total(tab, unit) = GetFieldValue(m_ids.units[unit].total);
    }
}

// Leaves the computed total alone, so the caller has to recompute it. Products are taken from the
// unrounded members, not from the rounded texts in the fields.
void CCostingFields::ShowTab(int tab, bool totalsAsProducts)
{
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
        const UnitFieldIds& fields = m_ids.units[unit];
        SetFieldValue(fields.rate, m_rate(tab, unit), rateDecimals(unit));
        SetFieldValue(fields.count, m_count(tab, unit));
        SetFieldValue(fields.total,
            totalsAsProducts ? CWorkCosting::RowTotal(m_count(tab, unit), m_rate(tab, unit)) : m_total(tab, unit));
    }
}

// The line totals stay as they were until CalcLines runs.
void CCostingFields::WriteRates(int tab)
{
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit)
        SetFieldValue(m_ids.units[unit].rate, m_rate(tab, unit), rateDecimals(unit));
}

void CCostingFields::ClearRates(int shownTab)
{
    for (int unit = 0; unit < CWorkCosting::kUnitCount; ++unit) {
        SetFieldValue(m_ids.units[unit].rate, 0);
        // Both tabs' members are cleared because RecalcTotal takes the hidden tab's rates from
        // them. The counts stay.
        m_rate(0, unit) = 0;
        m_rate(1, unit) = 0;
    }
    SetFieldValue(m_ids.minimum, 0);
    CalcLines();
    RecalcTotal(shownTab);
}

bool CCostingFields::HasCounts()
{
    // Reads the fields, so the shown tab's counts decide.
    for (const UnitFieldIds& fields : m_ids.units)
        if (GetFieldValue(fields.count) != 0)
            return true;
    return false;
}
