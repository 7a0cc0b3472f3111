#pragma once

#include "platform/afx/ComboBox.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/TabCtrl.h"
#include "works/CostingDlg.h"

#include <QDateTime>
#include <QString>

// The form of one quote: its customer (or a new customer typed into it, with a contact), number,
// dates, status and remarks, the linked work, and its pricing by seven units on two tabs (translation
// and editing) with minimum, extra charge and the coupling of page with word rates and sheet with
// character rates; a price-list panel loads rates from the customer's lists and saves typed rates
// into them. The quotes list loads the members before the run and, after IDOK, saves the quote and
// carries out what the form asked for (delete, print, make a work). The form itself writes only
// price lists; those of a customer that does not exist yet stay in its store until the quote is saved.
class CQuoteDlg : public CCostingDlg {
public:
    CQuoteDlg();
    ~CQuoteDlg() override;

    // Whether the quote can be printed; without it Print stays disabled.
    static void SetPrintingAvailable(bool available);

    long m_nQuoteCode = 0; // 0 for a new quote
    long m_nQuoteNum = 0;
    QString m_strDesc;
    QString m_strComment;
    QDateTime m_dtIssue;
    QDateTime m_dtDue;
    long m_nCustomerCode = 0;
    QString m_strCustomerName; // out
    long m_nStatusCode = 0;
    QString m_strStatusName; // out
    int m_bIsOffer = 1; // the statuses come from TblOfferStatus (else TblWorkStatus)
    long m_nCurrencyCode = 0;
    QString m_strCurrencyName;
    int m_bAbroad = 0;
    long m_nWorkCode = 0; // the linked work; 0 none
    QString m_strWorkNum;
    int m_bLinkWork = 0; // out: a work was chosen in this run
    int m_bIncludesVAT = 0;
    double m_fCalculatedCost = 0;
    double m_fFinalCost = 0;
    double m_fMinPayment = 0;
    double m_fExtraSumCost = 0;
    QString m_strExtraSumDesc;
    QString m_strMiscTitle;

    // Translation units: count, rate and line total.
    double m_fDaysCount = 0, m_fCostPerDay = 0, m_fDaysTotal = 0;
    double m_fHoursCount = 0, m_fCostPerHour = 0, m_fHoursTotal = 0;
    double m_fSheetsCount = 0, m_fCostPerSheet = 0, m_fSheetsTotal = 0;
    double m_fCharsCount = 0, m_fCostPerChar = 0, m_fCharsTotal = 0;
    double m_fPagesCount = 0, m_fCostPerPage = 0, m_fPagesTotal = 0;
    double m_fWordsCount = 0, m_fCostPerWord = 0, m_fWordsTotal = 0;
    double m_fMiscCount = 0, m_fCostPerMisc = 0, m_fMiscTotal = 0;
    // Editing units.
    double m_fDaysCountEdit = 0, m_fCostPerDayEdit = 0, m_fDaysTotalEdit = 0;
    double m_fHoursCountEdit = 0, m_fCostPerHourEdit = 0, m_fHoursTotalEdit = 0;
    double m_fSheetsCountEdit = 0, m_fCostPerSheetEdit = 0, m_fSheetsTotalEdit = 0;
    double m_fCharsCountEdit = 0, m_fCostPerCharEdit = 0, m_fCharsTotalEdit = 0;
    double m_fPagesCountEdit = 0, m_fCostPerPageEdit = 0, m_fPagesTotalEdit = 0;
    double m_fWordsCountEdit = 0, m_fCostPerWordEdit = 0, m_fWordsTotalEdit = 0;
    double m_fMiscCountEdit = 0, m_fCostPerMiscEdit = 0, m_fMiscTotalEdit = 0;

    // The new customer typed into the quote, with its contact.
    int m_bNewCustomer = 0;
    QString m_strNewCustomerName;
    int m_bPotential = 0;
    int m_bHasContact = 0;
    QString m_strContactName, m_strContactAddress, m_strContactAddress2, m_strContactPhone, m_strContactMobile,
        m_strContactEmail, m_strContactPosition, m_strContactComment;

    // Requests read after IDOK (m_bDelete is the record form's).
    int m_bPrint = 0;
    int m_bCreateWork = 0;

    // The price lists made in this run for the new customer, which the quote's save writes with it.
    const QList<PendingTariff>& PendingTariffs() const { return m_tariffs.Pending(); }

    long GetSelectedCustomerCode();

    // Pricing
    void FormatCurrencyLabel();

    // Tabs
    void StoreTabValues(int tab);
    void ShowTabValues(bool translation, bool store);
    void OnTabChanged(bool store, bool ratesOnly);

    // The price-list panel
    void FillTariffLists();
    void LoadTariff(long code) override;
    bool SaveTariff(long& code) override;
    void ResetRates() override;

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void FillCombos();
    bool FillLookups();
    void OnCustomerSelChange();
    void OnCustomerChanged(bool ask);
    void OnNewCustomerClicked();
    void OnCurrencyChanged();
    void OnContact();
    void OnCustomerDetails();
    void OnWorkButton();
    void SelectWork();
    void ShowWork();
    void OnTabSelChange();
    void OnSave();
    void OnDelete();
    void OnPrint();
    void OnCreateWork();
    void OnHelp();
    void OnRequestedKillFocus();
    int CostingTab() override { return SelectedTab(); }

private:
    int SelectedTab();

    CComboBox m_comboCustomer;
    CComboBox m_comboStatus;
    CComboBox m_comboCurrency;
    CTabCtrl m_tabs;
    CDateTimeCtrl m_dateIssue;
    CDateTimeCtrl m_dateDue;
};
