#pragma once

#include "common/RecordListDlg.h"
#include "platform/afx/ComboBox.h"

#include <QHash>
#include <QStringList>

class CSubcontractorWorkDlg;

// The subcontractor works: all of them (from the menu, with filters), those of one source work (from
// the work's form, with the source sum and the profit), or those booked in one expense. Works are
// added, edited and deleted through CSubcontractorWorkDlg; a save can roll the quantities up into the
// source work; marked works are booked as expenses, one per subcontractor.
class CSubcontractorWorkListDlg : public CRecordListDlg {
public:
    CSubcontractorWorkListDlg();
    ~CSubcontractorWorkListDlg() override;

    // Opening members
    bool m_bForeignSource = false; // the source work is not in the home currency: no totals
    long m_nExpenseFilter = 0; // only the works of this expense
    long m_nContractorFilter = 0;
    bool m_bNoSource = false; // opened from the menu: filters on, Add off
    double m_fSourceCost = 0;
    long m_nSourceNum = 0;
    QString m_strCustomerName;
    long m_nCustomerFilter = 0;
    long m_nSourceWorkCode = 0;
    bool m_bAddNew = false;
    int m_bShowArchived = 0;

    // Kept for one run (0: not read yet)
    int m_nCharsPerSheet = 0;
    int m_nWordsPerPage = 0;

    // Refills the rows; adds each listed requested sum to *sum. expenseChoice "כן" / "לא" / anything else.
    bool FillList(long sourceWorkCode, long contractorCode, long customerCode, const QString& expenseChoice,
        double* sum, bool showArchived);
    void EditWork(bool add);
    static bool LoadWork(long code, CSubcontractorWorkDlg& dlg);
    // Writes the row (code 0 adds one) and, when the form asked for it, rolls it up into the source
    // work; the row's code, 0 when nothing was written.
    static long SaveWork(CSubcontractorWorkDlg& dlg);
    static long GetNextWorkNum();
    bool DeleteWork(bool ask);
    void UpdateTotals(double sum);
    double SumListAmounts() const;
    static int GetStatusIsOpen(long statusCode);

    // Booking marked works as expenses
    void OnCreateExpense();
    bool CheckMarkedForExpense();
    // One group per subcontractor among the marked rows, in the order first met, each the codes of its works.
    QList<QList<long>> GroupMarkedBySubcontractor() const;

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void EditRecord(bool isNew) override { EditWork(isNew); }
    void DeleteRecord(bool ask) override { DeleteWork(ask); }
    void updateRowButtons() override;

    void OnFilter();
    void OnClear();

private:
    void FillCombos();
    void EnableByMode();
    void ColourRow(int row);
    void SetAmountText(int id, double value);
    QList<int> SelectedRows() const;
    void ShowWorkRow(bool isNew, const CSubcontractorWorkDlg& dlg, long code);

    CComboBox m_comboExpense;
    CComboBox m_comboCustomer;
    CComboBox m_comboContractor;
    QHash<long, long> m_contractorOf; // each listed work's subcontractor, by work code
};
