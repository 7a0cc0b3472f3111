#pragma once

#include "common/WrittenValues.h"
#include "works/WorkCosting.h"

#include <array>
#include <functional>

class CDialog;

// The fields of one unit row: count, rate and line total.
struct UnitFieldIds {
    int count;
    int rate;
    int total;
};

// Where a form shows its costing: the seven unit rows in the order of CWorkCosting's units, the
// minimum, the extra charge and the computed total.
struct CostingFieldIds {
    std::array<UnitFieldIds, CWorkCosting::kUnitCount> units;
    int minimum;
    int extra;
    int computed;
};

// The unit rows of a form that prices by the seven units on two tabs (0 translation, 1 editing), as
// the work form and the quote form show them: reading and writing the number fields, line totals, the
// computed total over both tabs, the rate coupling, and moving a tab's values between the fields and
// the form's members. The rules themselves are CWorkCosting's.
class CCostingFields {
public:
    // The form's member of a unit on a tab.
    using Member = std::function<double&(int tab, int unit)>;

    // wordsPerPage and charsPerSheet are the form's settings, read when a rate is coupled.
    CCostingFields(CDialog& dialog, const CostingFieldIds& ids, Member count, Member rate, Member total,
        const int& wordsPerPage, const int& charsPerSheet);

    const CostingFieldIds& Ids() const { return m_ids; }

    // The form's members of a unit on a tab.
    double& Count(int tab, int unit) const { return m_count(tab, unit); }
    double& Rate(int tab, int unit) const { return m_rate(tab, unit); }
    double& Total(int tab, int unit) const { return m_total(tab, unit); }

    // An empty field is set to "0" first; a text that is not a number counts as the number it begins with.
    double GetFieldValue(int id);
    void SetFieldValue(int id, double value, int decimals = 2);

    // The unit whose count or rate field this is; -1 for none.
    int UnitOfField(int id) const;
    bool IsRateField(int id) const;

    // count × rate into the unit's line total.
    void CalcLine(int unit);
    void CalcLines();
    // The computed total: the shown tab's line totals as shown, the other tab's members unrounded.
    void RecalcTotal(int shownTab);
    // The rate per word (character) that follows the page (sheet) rate; a setting of 0 leaves it.
    void CouplePerUnit(int fromUnit, int toUnit, int setting, int shownTab);
    // The page (sheet) rate that follows the word (character) rate when it no longer gives the same
    // price within 1; a setting of 0 leaves it.
    void CouplePerGroup(int fromUnit, int toUnit, int setting, int shownTab);
    // After a unit's count or rate field was left: its line, the total, and the coupling of its rate. A
    // rate field left as the form wrote it changes nothing.
    void OnUnitFieldLeft(int id, int shownTab);
    // A rate typed into a field not left yet (the form saved with Enter) is coupled as leaving it would.
    void FinishTypedRates(int shownTab);

    // The fields' counts, rates and line totals into the tab's members, a rate still being typed coupled
    // first.
    void StoreTab(int tab);
    // The tab's members into the fields; the line totals from the total members, or as count × rate.
    void ShowTab(int tab, bool totalsAsProducts);
    void WriteRates(int tab);
    // Clears the rates of both tabs (members and fields) and the minimum field, and recomputes.
    void ClearRates(int shownTab);
    bool HasCounts();

private:
    CDialog& m_dialog;
    CostingFieldIds m_ids;
    Member m_count;
    Member m_rate;
    Member m_total;
    const int& m_wordsPerPage;
    const int& m_charsPerSheet;
    WrittenValues m_written; // the rates as the form wrote them
};
