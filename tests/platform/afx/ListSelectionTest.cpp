// Selecting the rows of a multi-select list from the program, one by one or all at once: what the list
// reports back (the selected rows, their count, each row's state) and the notifications it sends.
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/Resources.h"
#include "tests/support/VaroxFixture.h"

namespace {
constexpr int IDD_SELECTION = 9203;
constexpr int IDC_ROWS = 1001;

void registerTemplate()
{
    ResourceTable& table = ResourceTable::Instance();
    if (table.FindDialog(IDD_SELECTION))
        return;
    table.AddDialog({ IDD_SELECTION, QStringLiteral("בחירה"), 200, 120,
        {
            { IDC_ROWS, CtlKind::ListView, {}, 7, 7, 186, 90, LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP },
            { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 7, 100, 50, 14, WS_TABSTOP },
        } });
}

// A list of numbered rows that logs every selection change it reports as "+row" or "-row".
class CSelectionDlg : public CDialog {
public:
    explicit CSelectionDlg(int rows = 10)
        : CDialog(IDD_SELECTION)
        , m_nRows(rows)
    {
        registerTemplate();
    }

    // The selected rows as the program reads them, one after the other.
    QList<int> Selected() const
    {
        QList<int> rows;
        for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
            rows << row;
        return rows;
    }

    CListCtrl m_list;
    QStringList m_changes;

protected:
    void DeclareMessageMap() override { Map(LVN_ITEMCHANGED, IDC_ROWS, &CSelectionDlg::OnItemChanged); }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_ROWS, m_list); }
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, QStringLiteral("מספר"), LVCFMT_LEFT, 100);
        QList<CListCtrl::Row> rows;
        for (int row = 0; row < m_nRows; ++row)
            rows.append({ .texts = { QString::number(row) }, .data = row, .checked = false, .colors = {} });
        m_list.AppendRows(rows);
        return true;
    }
    void OnItemChanged(const AfxNotify& notify)
    {
        if ((notify.newState ^ notify.oldState) & LVIS_SELECTED)
            m_changes
                << QStringLiteral("%1%2").arg(QChar(notify.newState & LVIS_SELECTED ? u'+' : u'-')).arg(notify.item);
    }

private:
    int m_nRows;
};

using ListSelectionTest = VaroxTest;

void RunSelection(ModalDriver& driver, const std::function<void(CSelectionDlg&)>& script, int rows = 10)
{
    driver.Answer<CSelectionDlg>([&](CSelectionDlg& d) {
        script(d);
        return d.Click(IDCANCEL);
    });
    CSelectionDlg dialog(rows);
    dialog.DoModal();
}
}

// Rows selected and deselected one by one, in any order and twice over: the list reads back exactly the
// rows selected, counts them, and reports only the row that changed, once.
TEST_F(ListSelectionTest, RowsSelectedOneByOneReadBackAsSelected)
{
    RunSelection(driver, [](CSelectionDlg& d) {
        for (int row : { 7, 2, 3, 4, 3, 9 })
            d.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        d.m_list.SetItemState(3, 0, LVIS_SELECTED);
        d.m_list.SetItemState(5, 0, LVIS_SELECTED); // not selected: nothing changes
        EXPECT_EQ(d.Selected(), (QList<int> { 2, 4, 7, 9 }));
        EXPECT_EQ(d.m_list.GetSelectedCount(), 4);
        EXPECT_EQ(d.m_list.GetNextItem(4, LVNI_SELECTED), 7);
        EXPECT_EQ(d.m_list.GetNextItem(9, LVNI_SELECTED), -1);
        EXPECT_EQ(d.m_list.GetItemState(4, LVIS_SELECTED), unsigned(LVIS_SELECTED));
        EXPECT_EQ(d.m_list.GetItemState(3, LVIS_SELECTED), 0u);
        EXPECT_EQ(d.m_changes, (QStringList { "+7", "+2", "+3", "+4", "+9", "-3" }));

        CListCtrl::POSITION pos = d.m_list.GetFirstSelectedItemPosition();
        QList<int> byPosition;
        while (pos)
            byPosition << d.m_list.GetNextSelectedItem(pos);
        EXPECT_EQ(byPosition, (QList<int> { 2, 4, 7, 9 }));
    });
}

// Every row of a long list selected one by one, then deselected one by one from either end, as the lists'
// "select all" buttons do: the selection reads back whole at each step, and each row is reported once each
// way.
TEST_F(ListSelectionTest, EveryRowSelectedAndClearedOneByOne)
{
    const int rows = 2000;
    RunSelection(
        driver,
        [rows](CSelectionDlg& d) {
            for (int row = 0; row < rows; ++row)
                d.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            EXPECT_EQ(d.m_list.GetSelectedCount(), rows);
            const QList<int> all = d.Selected();
            EXPECT_EQ(all.size(), rows);
            EXPECT_EQ(all.last(), rows - 1);
            for (int row = rows - 1; row >= rows / 2; --row)
                d.m_list.SetItemState(row, 0, LVIS_SELECTED);
            EXPECT_EQ(d.m_list.GetSelectedCount(), rows / 2);
            EXPECT_EQ(d.Selected().last(), rows / 2 - 1);
            for (int row = 0; row < rows / 2; ++row)
                d.m_list.SetItemState(row, 0, LVIS_SELECTED);
            EXPECT_EQ(d.m_list.GetSelectedCount(), 0);
            EXPECT_TRUE(d.Selected().isEmpty());
            EXPECT_EQ(d.m_changes.size(), 2 * rows);
            EXPECT_EQ(d.m_changes.count(QStringLiteral("+7")), 1);
            EXPECT_EQ(d.m_changes.count(QStringLiteral("-7")), 1);
        },
        rows);
}
