#pragma once

#include "platform/afx/ComboBox.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListBox.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class DbOperation;

// What the report filter dialogs share: the period pickers, the customers and statuses lists, the fixed
// choice lists, and the sort choice that all of them remember in "InvoiceReportSort".
class CReportFilterDlg : public CDialog {
public:
    explicit CReportFilterDlg(int templateId);

    QDateTime m_dtFrom; // now, by the program's clock
    QDateTime m_dtTo;

    // The current month, the period most reports start with.
    void SetThisMonth();

    static int ShowMessage(const QString& text, bool cancel = false, bool yesNo = false);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // Binds a combo or list box of the template (DDX_Control).
    void Bind(CDataExchange* pDX, int id, CComboBox& combo);
    void Bind(CDataExchange* pDX, int id, CListBox& list);
    // "הכל" (item data 0), then the active customers by name.
    bool FillCustomers(DbOperation& op, CComboBox& combo);
    // "הכל" (item data all), then the rows of a code/name statement.
    bool FillWithAll(DbOperation& op, CComboBox& combo, const QString& sql, long all = 0);
    // The statuses of a status table, every one selected but "מבוטל".
    bool FillStatuses(DbOperation& op, CListBox& list, const QString& table);
    static void FillFixed(CComboBox& combo, const QStringList& items);
    // The pickers' display format and the sort item last chosen.
    void InitPickersAndSort(CComboBox& sort);

    // The selected codes of the statuses list, "," between them; empty when none is selected.
    static QString SelectedStatuses(CListBox& list);
    // Item data of the selected item, none when no item is selected.
    static long SelectedData(CComboBox& combo, long none = 0);
    // "DESC" or an empty text, remembered for the next report; nothing changes when no item is selected.
    static void ReadSort(CComboBox& sort, QString& strSort);

    CDateTimeCtrl m_pickFrom;
    CDateTimeCtrl m_pickTo;
};
