#pragma once

#include "reports/ReportFilterDlg.h"

// The works reports' filters: period, customer, subcontractor (subcontractor works only), statuses,
// open/closed, format, sort and, for subcontractor works, the customer's name column.
class CWorksReportDlg : public CReportFilterDlg {
public:
    CWorksReportDlg();

    QString m_strSort;
    long m_nSubcontractor = 0;
    bool m_bSubcontractors = false;
    QString m_strStatuses;
    QString m_strFormat;
    QString m_strState;
    long m_nCustomer = 0;
    int m_bShowCustomer = 0;

    bool FillCombos();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_comboCustomer;
    CComboBox m_comboSubcontractor;
    CListBox m_listStatuses;
    CComboBox m_comboState;
    CComboBox m_comboFormat;
    CComboBox m_comboSort;
};
