#pragma once

#include "common/NumericEdit.h"
#include "common/RecordDlg.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/TabCtrl.h"
#include "works/WorkCosting.h"

#include <QDateTime>

#include <array>

// The form of one subcontractor work: which subcontractor does which part of a customer's work (the
// source work), the quantities and rates of five units for translation and for editing, the computed
// and the requested sum, dates, status, description and comment. The subcontractor works list loads
// the members before the run and, after IDOK, saves, deletes, rolls the quantities up into the source
// work or makes an expense, as the members returned say.
class CSubcontractorWorkDlg : public CRecordDlg {
public:
    // The five units of a subcontractor work, in the order the grid shows them, as units of the works' costing.
    static constexpr int kUnitCount = 5;
    static constexpr std::array<int, kUnitCount> kUnits
        = { CWorkCosting::Hours, CWorkCosting::Sheets, CWorkCosting::Chars, CWorkCosting::Pages, CWorkCosting::Words };
    enum Tab { Translation = 0, Editing = 1 };

    CSubcontractorWorkDlg();
    ~CSubcontractorWorkDlg() override;

    long m_nCode = 0; // 0: a new work
    long m_nNum = 0;
    long m_nSourceWorkCode = 0;
    long m_nSourceNum = 0;
    long m_nCustomerCode = 0;
    QString m_strCustomerName;
    long m_nContractorCode = 0;
    QString m_strContractorName; // out
    QString m_strContractorEmail;
    long m_nExpenseCode = 0;
    QString m_strExpenseInvoiceNo;
    long m_nStatusCode = 0;
    QString m_strStatusName; // out
    long m_nCurrencyCode = 0;
    QString m_strCurrencyName;
    int m_nWordsPerPage = 0;
    int m_nCharsPerSheet = 0;
    QDateTime m_dtIssueDate;
    QDateTime m_dtDueDate;
    QDateTime m_dtPayDate;
    QString m_strDesc;
    QString m_strComment;
    double m_fCalculatedCost = 0;
    double m_fFinalCost = 0;
    double m_fMinPayment = 0;
    int m_bArchived = 0;
    bool m_bArchiveChanged = false;
    bool m_bUpdateSource = false; // out: roll the quantities up into the source work
    bool m_bPrint = false; // out
    bool m_bCreateExpense = false; // out

    // Quantities, rates and row totals of the two tabs, by position in kUnits.
    std::array<std::array<double, kUnitCount>, 2> m_fCount {};
    std::array<std::array<double, kUnitCount>, 2> m_fRate {};
    std::array<std::array<double, kUnitCount>, 2> m_fTotal {};
    // Every row total of both tabs as quantity × rate (the list sets them before the run).
    void SetRowTotals();

    bool FillCombos();
    bool LoadSubcontractorRates(long vendorCode);
    void ComputeTotal();
    void StoreTabValues();
    void ShowTab(bool keepGrid);
    long GetSelectedContractorCode() const;
    long GetSelectedCustomerCode() const;
    double GetEditFloat(int id);
    void SetEditFloat(int id, double value);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override { OnSave(); }

    void OnSave();
    void OnDelete();
    void OnPrint();
    void OnCreateExpense();
    void OnCopyComputed();
    void OnArchiveClicked();
    void OnCustomers();
    void OnOpenSubcontractor();
    void OnOpenExpense();
    void OnOpenSourceWork();
    void OnTabChange();
    void OnSubcontractorChanged();
    void OnGridFieldLeft(const AfxNotify& notify);

private:
    void UpdateCurrencyLabels();
    void SwitchTab(int tab, bool keepGrid);
    void UpdateRow(int position);
    void DeriveDown(int fromPosition, int toPosition, int per);
    void DeriveUp(int fromPosition, int toPosition, int per);
    void SetPayDateFromTerms(long customerCode);
    int SelectedTab() const;

    CComboBox m_comboCustomer;
    CComboBox m_comboStatus;
    CComboBox m_comboContractor;
    CTabCtrl m_tabs;
    CDateTimeCtrl m_datePay;
    CDateTimeCtrl m_dateIssue;
    CDateTimeCtrl m_dateDue;
    std::array<CNumericEdit, 2 * kUnitCount + 2> m_edits; // quantities, rates, then requested and minimum
    int m_nGridTab = Translation; // the tab whose set the grid shows
};
