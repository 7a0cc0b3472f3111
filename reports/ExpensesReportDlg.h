#pragma once

#include "common/ExpenseTypeCodes.h"
#include "reports/ReportFilterDlg.h"

// The expenses reports' filters: period, expense type, vendor, format, sort and whether unpaid expenses
// count. The summary by expense type runs it with the format and sort lists disabled.
class CExpensesReportDlg : public CReportFilterDlg {
public:
    CExpensesReportDlg();

    QString m_strSort;
    bool m_bSummary = false;
    long m_nVendor = 0;
    int m_bIncludeUnpaid = 0;
    long m_nExpenseType = ExpenseTypeCodes::kAll;
    QString m_strFormat;

    // The expense types and vendors lists, then the fixed lists; false after a database failure.
    bool FillCombos();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_comboExpenseType;
    CComboBox m_comboVendor;
    CComboBox m_comboFormat;
    CComboBox m_comboSort;
};
