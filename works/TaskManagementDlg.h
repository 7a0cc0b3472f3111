#pragma once

#include "common/MenuButton.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"

#include <QList>

// The task dashboard: open works (overdue target dates marked), closed works of the last N days that
// have neither a tax invoice nor a receipt (from which documents are issued through the works list),
// and unpaid tax and deal invoices. It keeps the day window and the expired-only switch in TblValue
// and the start-up choice in the INI file.
class CTaskManagementDlg : public CDialog {
public:
    CTaskManagementDlg();
    ~CTaskManagementDlg() override;

    long m_nTaxNumberOffset = 0;
    long m_nDealNumberOffset = 0;
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;

    bool FillOpenWorks();
    bool FillClosedWithoutInvoice();
    bool FillUnpaidInvoices();
    QString GetMarkedWorkCodes() const;
    void OpenWork(long code);
    void OpenTaxInvoice(long code);
    void OpenDealInvoice(long code);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void OnEditOpenWork();
    void OnEditClosedWork();
    void OnWorksList();
    void OnSelectAll();
    void OnCreateFromMarked();
    void OnSaveClosedWorkDays();
    void OnSaveDisplayExpiredInvoice();
    void OnStartupBox();
    void OnRefresh();
    void OnEditInvoice();
    void OnTaxInvoices();
    void OnDealInvoices();
    void OnHeaderClick(const AfxNotify& notify);

private:
    void LoadDashboardSettings();
    void InitColumns();
    void FillIssueButton();
    static long SelectedCode(const CListCtrl& list);
    // Puts the rows into the list (column 0 first, then item data, then the others); an empty set gives
    // the no-results row. The first row is selected.
    static void ShowRows(CListCtrl& list, const QList<CListCtrl::Row>& rows);

    CListCtrl m_listOpen;
    CListCtrl m_listClosed;
    CListCtrl m_listUnpaid;
    CMenuButton m_btnIssue;
};
