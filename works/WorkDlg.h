#pragma once

#include "common/MenuButton.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/TabCtrl.h"
#include "works/CostingDlg.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

// The form of one translation work: customer, dates, status, the quote and the documents that hold
// it, and its costing by seven units on two tabs (translation and editing) with minimum, extra charge
// and the coupling of page with word rates and sheet with character rates; a price-list panel loads
// rates from the customer's lists and saves typed rates into them. The works list loads the members
// before the run and saves them after IDOK, then carries out the follow-up the form asked for.
class CWorkDlg : public CCostingDlg {
public:
    CWorkDlg();
    ~CWorkDlg() override;

    // Whether the work order can be printed; without it Print stays disabled.
    static void SetPrintingAvailable(bool available);

    // The work's quote belongs to the quotes, which build on the works: they install how to show one
    // quote of a customer and how to pick one of its quotes that no work holds yet (false when none was
    // picked). Until they are installed the quote button stays disabled.
    struct QuoteLinks {
        std::function<void(long customerCode, long quoteCode)> show;
        std::function<bool(long customerCode, long& quoteCode, QString& quoteNum)> pick;
    };
    static void SetQuoteLinks(QuoteLinks links);

    long m_nWorkCode = 0; // 0 for a new work
    long m_nWorkNum = 0;
    long m_nCustomerCode = 0;
    QString m_strCustomerName; // out
    long m_nStatusCode = 0;
    QString m_strStatusName; // out
    long m_nOfferCode = 0;
    QString m_strOfferNum;
    QString m_strDesc;
    QDateTime m_dtIssueDate;
    QDateTime m_dtDueDate;
    QString m_strComment;
    int m_bArchived = 0;
    int m_bArchivedClicked = 0; // out: the archive box was clicked in this run
    int m_bIncludesVAT = 0;
    long m_nCurrencyCode = 0;
    QString m_strCurrencyName; // empty: the home currency
    int m_bCustomerAbroad = 0;
    long m_nTaxInvoiceCode = 0;
    long m_nDealInvoiceCode = 0;
    long m_nReceiptCode = 0;
    long m_nInvoiceNumOffset = 0;
    long m_nDealNumOffset = 0;
    long m_nReceiptNumOffset = 0;
    double m_fMinPayment = 0;
    double m_fExtraCost = 0;
    QString m_strExtraDesc;
    QString m_strMiscTitle;
    double m_fCalculatedCost = 0;
    double m_fFinalCost = 0;
    // What the documents that hold the work show of it besides its figures, as the form showed it when it
    // opened: a stored line break shows as a space, a text beyond its field's limit shows cut, a work without a
    // date shows one. The save takes these back as unchanged.
    struct ShownTexts {
        QString desc;
        QDateTime issueDate;
        QString miscTitle;
        QString extraDesc;
    };
    ShownTexts m_shownTexts;

    // Translation units: count, rate and row total.
    double m_fDaysCount = 0, m_fCostPerDay = 0, m_fDaysTotal = 0;
    double m_fHoursCount = 0, m_fCostPerHour = 0, m_fHoursTotal = 0;
    double m_fSheetsCount = 0, m_fCostPerSheet = 0, m_fSheetsTotal = 0;
    double m_fCharsCount = 0, m_fCostPerChar = 0, m_fCharsTotal = 0;
    double m_fPagesCount = 0, m_fCostPerPage = 0, m_fPagesTotal = 0;
    double m_fWordsCount = 0, m_fCostPerWord = 0, m_fWordsTotal = 0;
    double m_fMiscCount = 0, m_fCostPerMisc = 0, m_fMiscTotal = 0;
    // Editing units.
    double m_fDaysCount_Edit = 0, m_fCostPerDay_Edit = 0, m_fDaysTotal_Edit = 0;
    double m_fHoursCount_Edit = 0, m_fCostPerHour_Edit = 0, m_fHoursTotal_Edit = 0;
    double m_fSheetsCount_Edit = 0, m_fCostPerSheet_Edit = 0, m_fSheetsTotal_Edit = 0;
    double m_fCharsCount_Edit = 0, m_fCostPerChar_Edit = 0, m_fCharsTotal_Edit = 0;
    double m_fPagesCount_Edit = 0, m_fCostPerPage_Edit = 0, m_fPagesTotal_Edit = 0;
    double m_fWordsCount_Edit = 0, m_fCostPerWord_Edit = 0, m_fWordsTotal_Edit = 0;
    double m_fMiscCount_Edit = 0, m_fCostPerMisc_Edit = 0, m_fMiscTotal_Edit = 0;

    bool m_bCancelWork = false; // out: the user asked to mark the work cancelled
    int m_bPrintOrder = 0; // out: print the work order after saving
    int m_bOpenSubcontractorWorks = 0; // out: open the subcontractor works after saving
    int m_nIssueDocType = -1; // out: 0 deal invoice, 1 tax invoice, 2 receipt, -1 none
    QStringList m_arrIssueTables; // the document kind of each item of the create-document button

    int ShownTab() const { return m_nShownTab; }

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void OnSave();
    void OnDelete();
    void OnPrint();
    void OnSubcontractors();
    void OnCreateDocument();
    void OnArchivedClicked();
    void OnCustomerSelChange();
    void OnCustomerButton();
    void OnFiles();
    void OnOpenDocument(const AfxNotify& notify);
    void OnHelp();
    void OnQuoteButton();
    void ShowQuote();
    void LoadQuote();
    void ReadQuoteValues();
    void OnSelchangeTab();
    int CostingTab() override { return m_nShownTab; }
    bool TakeOwnWrites(const RecordVersion::Changes& changedColumns) override;

public:
    // Costing
    void ShowTab(int tab);
    void StoreTabValues();
    void FillTabFields(int tab, bool store);
    void OnCustomerChanged(bool ask);
    void SetCurrencyLabels();

    // The price-list panel
    void FillTariffs();
    void LoadTariff(long code) override;
    bool SaveTariff(long& code) override;
    void ResetRates() override;

private:
    void FillCombos();
    void BuildIssueMenu();
    void ShowDocumentNumbers();

    CComboBox m_comboCustomer;
    CComboBox m_comboStatus;
    CTabCtrl m_tabs;
    CDateTimeCtrl m_dateIssue;
    CDateTimeCtrl m_dateDue;
    CMenuButton m_btnCreateDoc;
    int m_nShownTab = 0;
    long m_nPreviousCustomer = 0;
};
