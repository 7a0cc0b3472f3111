#pragma once

#include "reports/ReportFilterDlg.h"

// The planned income report's filters: due-date period, document kind, customer, statuses, format, sort and
// the remarks column.
class CPlannedIncomeReportDlg : public CReportFilterDlg {
public:
    CPlannedIncomeReportDlg();

    QString m_strSort;
    QString m_strStatuses;
    QString m_strFormat;
    long m_nCustomer = 0;
    QString m_strKind;
    int m_bShowRemarks = 0;

    bool FillCombos();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_comboKind;
    CComboBox m_comboCustomer;
    CListBox m_listStatuses;
    CComboBox m_comboFormat;
    CComboBox m_comboSort;
};
