#pragma once

#include "common/NumericEdit.h"
#include "common/RecordDlg.h"
#include "customers/TariffStore.h"
#include "platform/afx/ComboBox.h"
#include "works/CostingFields.h"
#include "works/WorkCosting.h"

#include <array>

// Where a form that prices by units shows what the shared code handles: the unit rows with minimum,
// extra charge and computed total, the requested total and the price-list combo.
struct CostingFormIds {
    CostingFieldIds costing;
    int requested;
    int tariffCombo;
};

// The members of one unit on one tab of a form.
template <class Form> struct UnitMembers {
    double Form::*count;
    double Form::*rate;
    double Form::*total;
};
// Both tabs (0 translation, 1 editing), each in the order of CWorkCosting's units.
template <class Form> using UnitMemberTable = UnitMembers<Form>[2][CWorkCosting::kUnitCount];

// A record form that prices a job by the seven units on two tabs, as the work form and the quote form
// do: the unit members and fields, the price-list panel that loads rates from the customer's lists and
// saves typed rates into them, and the handlers both forms bind alike. What differs between the forms
// (which tab is shown, how a list is loaded, saved and cleared) each form supplies.
class CCostingDlg : public CRecordDlg {
public:
    ~CCostingDlg() override;

    long m_nTariffCode = 0; // the price list chosen in the panel; 0 the default entry
    int m_nWordsPerPage = 0;
    int m_nCharsPerSheet = 0;

    // The count, rate and line total members of a unit on a tab (0 translation, 1 editing).
    double& Count(int tab, int unit) { return m_costing.Count(tab, unit); }
    double& Rate(int tab, int unit) { return m_costing.Rate(tab, unit); }
    double& Total(int tab, int unit) { return m_costing.Total(tab, unit); }
    // Every line total of both tabs as count × rate (the lists set them before the run).
    void SetLineTotals();

    // Number fields: an empty field is set to "0" first; a text that is not a number counts as the
    // number it begins with.
    double GetFieldValue(int id);
    void SetFieldValue(int id, double value, int decimals = 2);

    // The customer's currency and whether it is abroad; false after a database failure. A customer
    // without a row leaves the values as they are.
    static bool ReadCustomerCurrency(long code, long& currencyCode, QString& currencyName, int& abroad);

    // The price-list panel
    virtual void LoadTariff(long code) = 0;
    virtual bool SaveTariff(long& code) = 0;
    // Clears the rates of both tabs and the minimum and misc title, and recomputes.
    virtual void ResetRates() = 0;
    long InsertTariff(const QString& name);
    bool HasCounts();
    int FindTariffIndex(long code);
    long GetSelectedTariffCode();

protected:
    template <class Form>
    CCostingDlg(int templateId, const CostingFormIds& ids, const UnitMemberTable<Form>& members)
        : CCostingDlg(
            templateId, ids,
            [this, &members](
                int tab, int unit) -> double& { return static_cast<Form*>(this)->*members[tab][unit].count; },
            [this, &members](
                int tab, int unit) -> double& { return static_cast<Form*>(this)->*members[tab][unit].rate; },
            [this, &members](
                int tab, int unit) -> double& { return static_cast<Form*>(this)->*members[tab][unit].total; })
    {
    }

    // The tab whose values the unit fields show.
    virtual int CostingTab() = 0;

    // The unit fields' and price-list panel's handlers.
    void DeclareMessageMap() override;
    // The price-list combo and the number fields.
    void ExchangeCostingControls(CDataExchange* pDX);
    // The decimals and signs the number fields accept.
    void SetUpNumberFields();

    // The shown tab's rates and the minimum into the fields, its line totals and the total.
    void ShowTabRates(double minimum);
    // The price list's rates into both tabs' members, with its minimum and misc title; false when
    // the list holds none (nothing changes).
    bool ReadTariffRates(long code, double& minimum, QString& miscTitle);
    // Both tabs' rate members with the minimum and misc title, as a price list keeps them.
    TariffRates CollectTariffRates(double minimum, const QString& miscTitle);
    // After a price list was saved: nothing typed is left to save.
    void TariffSaved();
    // Offers to keep typed rates in the chosen price list.
    void AskSaveRates();

    void OnUnitFieldLeft(const AfxNotify& notify);
    void OnCostFieldLeft();
    void OnCopyTotal();
    void OnTariffSelected();
    void OnNewTariff();
    void OnSaveTariff();
    void OnRateChanged();

    CComboBox m_comboTariff;
    // counts, rates, then requested, extra, minimum
    std::array<CNumericEdit, 2 * CWorkCosting::kUnitCount + 3> m_edits;
    CCostingFields m_costing;
    CTariffStore m_tariffs;
    bool m_bFillingFields = false; // the form is writing rate fields itself
    bool m_bRatesEdited = false; // a rate was typed since a price list was loaded or saved

private:
    CCostingDlg(int templateId, const CostingFormIds& ids, CCostingFields::Member count, CCostingFields::Member rate,
        CCostingFields::Member total);

    CostingFormIds m_ids;
};
