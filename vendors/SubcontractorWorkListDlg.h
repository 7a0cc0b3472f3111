#pragma once

#include "common/MoneyTotals.h"
#include "common/RecordListDlg.h"
#include "platform/afx/ComboBox.h"

#include <QHash>
#include <QStringList>
#include <functional>

class CSubcontractorWorkDlg;

// A listed work's requested sum in its own currency and in shekels at its rate.
struct SubcontractorWorkAmount {
    Money own;
    Money shekels;
};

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

    // Refills the rows; expenseChoice "כן" / "לא" / anything else.
    bool FillList(
        long sourceWorkCode, long contractorCode, long customerCode, const QString& expenseChoice, bool showArchived);
    void EditWork(bool add);
    // The work order's print hand-off, installed by the program once the order's pages can be built:
    // (list, work code, order number, subcontractor's name). Without it the form offers no Print.
    using WorkPrinter = std::function<void(CSubcontractorWorkListDlg&, long, long, const QString&)>;
    static void SetWorkPrinter(WorkPrinter printer);
    static bool LoadWork(long code, CSubcontractorWorkDlg& dlg);
    // Writes the row (code 0 adds one) and, when the form asked for it, rolls it up into the source
    // work; the row's code, 0 when nothing was written.
    static long SaveWork(CSubcontractorWorkDlg& dlg);
    static long GetNextWorkNum();
    bool DeleteWork(bool ask);
    // The works sum in shekels, the source sum and the profit, from the listed works.
    void UpdateTotals();
    MoneyTotals SumListAmounts() const;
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
    void SetAmountText(int id, const Money& value);
    static SubcontractorWorkAmount ReadSavedAmount(long code);
    QList<int> SelectedRows() const;
    void ShowWorkRow(bool isNew, const CSubcontractorWorkDlg& dlg, long code);

    CComboBox m_comboExpense;
    CComboBox m_comboCustomer;
    CComboBox m_comboContractor;
    QHash<long, long> m_contractorOf; // each listed work's subcontractor, by work code
    QHash<long, SubcontractorWorkAmount> m_amountOf; // each listed work's requested sum, by work code
};
