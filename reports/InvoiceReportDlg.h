#pragma once

#include "reports/ReportFilterDlg.h"

// The invoices report's filters: period, document kind, customer, statuses, open/closed, format, sort, the
// foreign-currency section and the remarks column. The VAT report runs it without the customer and
// open/closed lists; the actual receipts report with the receipts kind fixed.
class CInvoiceReportDlg : public CReportFilterDlg {
public:
    CInvoiceReportDlg();

    QString m_strSort = QStringLiteral("Invoice_Date DESC");
    bool m_bReceiptsOnly = false;
    QString m_strTitle = QStringLiteral("דו''ח חשבוניות");
    bool m_bFull = true;
    QString m_strStatuses;
    QString m_strKind;
    QString m_strFormat;
    QString m_strState;
    long m_nCustomer = 0;
    int m_bForeignSeparately = 0;
    int m_bShowRemarks = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool FillLists();

    CComboBox m_comboKind;
    CComboBox m_comboCustomer;
    CListBox m_listStatuses;
    CComboBox m_comboState;
    CComboBox m_comboFormat;
    CComboBox m_comboSort;
};
