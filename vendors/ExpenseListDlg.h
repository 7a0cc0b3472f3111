#pragma once

#include "common/RecordListDlg.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DateTimeCtrl.h"

#include <QDate>

class CExpenseDlg;

// The expenses of a period, latest first, filtered by expense type and vendor; expenses are added,
// changed and deleted through CExpenseDlg. Opened with m_nOpenCode it shows that expense's details
// at once and closes after them; with m_nFirstCode it lists the expenses from that code on, of any date.
class CExpenseListDlg : public CRecordListDlg {
public:
    CExpenseListDlg();
    ~CExpenseListDlg() override;

    bool m_bAddNew = false; // in: open the details of a new expense at once; a cancel closes the list
    long m_nOpenCode = 0; // in
    long m_nFirstCode = 0; // in

    // An invalid date leaves that end of the period open; ExpenseTypeCodes::kAll and vendor 0 restrict nothing.
    bool FillList(long typeCode, const QDate& from, const QDate& to, long vendorCode);
    void EditExpense(bool isNew);
    // Reads the expense into the dialog's members; false after a database failure. found: a row held the code.
    static bool LoadExpense(long code, CExpenseDlg& dlg, bool* found = nullptr);
    // Writes the dialog's expense (code 0 adds one); the stored code, 0 when nothing was written.
    static long SaveExpense(const CExpenseDlg& dlg);
    // Deletes the expense and unlinks the subcontractor works made into it, in one transaction.
    static bool DeleteExpenseRow(long code);
    bool DeleteExpense(bool ask);
    static double GetVatRate();

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void EditRecord(bool isNew) override { EditExpense(isNew); }
    void DeleteRecord(bool ask) override { DeleteExpense(ask); }

    void ApplyFilter();
    void OnClear();
    void OnHelp();

private:
    void FillFilterCombos();
    // Item data of the selected item; none when nothing is selected.
    static long SelectedData(const CComboBox& combo, long none);

    CDateTimeCtrl m_dateFrom;
    CDateTimeCtrl m_dateTo;
    CComboBox m_comboType;
    CComboBox m_comboVendor;
};
