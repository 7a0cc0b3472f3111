/*
 * Checks list sorting at two levels: text comparisons made directly for each sort kind, and header
 * clicks in a small dialog built from an in-memory template. The fixture registers the template
 * before a test runs, and Run then queues the script, hands over the rows and opens the dialog.
 * OnInitDialog fills the list, and header clicks reach CListSorter through the message map. The
 * dialog's sort column and direction carry over from one click to the next.
 */
#include "tests/customers/CustomersFixture.h"

#include "common/ListSorter.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/Resources.h"

namespace {
constexpr int kDialog = 9101;
constexpr int kList = 1016;

// A dialog with one list that sorts on a header click by the kinds of its three columns.
class SortedListDlg : public CDialog {
public:
    SortedListDlg()
        : CDialog(kDialog)
    {
    }
    QList<QStringList> rows; // texts of columns 0..2, item data = the row's index + 1
    // Passed to the sorter with each click; -1 means that no column has been sorted yet.
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    CListCtrl m_list;

protected:
    void DeclareMessageMap() override { Map(LVN_COLUMNCLICK, kList, &SortedListDlg::OnHeaderClick); }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kList, m_list); }
    bool OnInitDialog() override
    {
        // Comes first because the base class runs the data exchange that binds m_list to the
        // control; the list calls below need that binding.
        CDialog::OnInitDialog();
        for (int c = 0; c < 3; ++c)
            m_list.InsertColumn(c, QString(), LVCFMT_RIGHT, 60);
        for (int r = 0; r < rows.size(); ++r) {
            m_list.InsertItem(r, rows[r][0]);
            // Codes count from 1 in the order of insertion, so a row can still be recognised after
            // sorting has moved it.
            m_list.SetItemData(r, r + 1);
            for (int c = 1; c < 3; ++c)
                m_list.SetItemText(r, c, rows[r][c]);
        }
        return true;
    }
    void OnHeaderClick(const AfxNotify& notify)
    {
        // Indexed by the clicked column, so it needs one entry for each of the three columns made
        // in OnInitDialog.
        static const SortKind kinds[] = { SortKind::Text, SortKind::Number, SortKind::Date };
        CListSorter::OnHeaderClick(m_list, notify, m_nSortColumn, m_bSortAscending, kinds[notify.subItem]);
    }
};
}

class ListSorterTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        DlgTemplate t;
        t.id = kDialog;
        t.cx = 200;
        t.cy = 100;
        t.items = { { kList, CtlKind::ListView, QString(), 0, 0, 200, 100, LVS_SHOWSELALWAYS } };
        // The dialog is constructed from its id alone, so its template must be in the table before
        // a test creates one.
        ResourceTable::Instance().AddDialog(t);
    }
    // Runs the dialog with the rows and the script.
    void Run(QList<QStringList> rows, std::function<void(SortedListDlg&)> script)
    {
        driver.Answer<SortedListDlg>([script](SortedListDlg& d) {
            script(d);
            return d.PressEscape();
        });
        SortedListDlg dlg;
        // Must be set before DoModal, because OnInitDialog reads the rows while the dialog opens.
        dlg.rows = std::move(rows);
        dlg.DoModal();
    }
};

TEST(ListSorterKeys, FollowTheirKindsRules)
{
    // order is the expected sign of comparing left with right. Number ignores the fraction, so
    // 3.90 ties with 3.10, while Amount counts it and puts 1234.10 before 1234.56. Both take empty
    // or non-numeric text as 0, which is why "" comes after -1. An empty date comes before a
    // filled one.
    const struct {
        const char16_t* left;
        const char16_t* right;
        SortKind kind;
        int order;
    } cases[] = {
        { u"9", u"10", SortKind::Number, -1 },
        { u"12.50", u"12", SortKind::Number, 0 },
        { u"3.90", u"3.10", SortKind::Number, 0 },
        { u"  -5", u"2", SortKind::Number, -1 },
        { u"abc", u"0", SortKind::Number, 0 },
        { u"", u"-1", SortKind::Number, 1 },
        { u"1234.10", u"1234.56", SortKind::Amount, -1 },
        { u"1234.90", u"1234.56", SortKind::Amount, 1 },
        { u"1233.99", u"1234", SortKind::Amount, -1 },
        { u"  -0.50", u"0.00", SortKind::Amount, -1 },
        { u"12.5", u"12.50", SortKind::Amount, 0 },
        { u"abc", u"0", SortKind::Amount, 0 },
        { u"", u"-0.01", SortKind::Amount, 1 },
        { u"20/12/2012", u"05/01/2013", SortKind::Date, -1 },
        { u"", u"01/01/1990", SortKind::Date, -1 },
        { u"ך", u"כ", SortKind::Text, -1 }, // a final letter just before its ordinary form
        { u"כ", u"ל", SortKind::Text, -1 },
        { u"B", u"a", SortKind::Text, -1 }, // by character code, case counts
        { u"ab", u"abc", SortKind::Text, -1 },
        { u"10", u"9", SortKind::Text, -1 },
    };
    for (const auto& c : cases) {
        const QString left = QString::fromUtf16(c.left), right = QString::fromUtf16(c.right);
        const int order = CListSorter::Compare(left, right, c.kind);
        // Reduces the result to -1, 0 or 1, since only its sign matters: -7 becomes 0 - 1 = -1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << left.toStdString() << " / " << right.toStdString();
    }
    // A number too large for 32 bits stops at the largest int instead of wrapping round to a wrong
    // place in the order.
    EXPECT_EQ(CListSorter::NumberKey(QStringLiteral("99999999999")), 2147483647);
}

TEST_F(ListSorterTest, ClicksSortAscendingThenDescendingAndAnotherColumnAscendingAgain)
{
    Run({ { "b", "100", "05/01/2013" }, { "a", "7", "20/12/2012" }, { "c", "12", "" } }, [](SortedListDlg& d) {
        d.ClickHeader(kList, 1);
        // An ascending text sort would give 100, 12, 7, so this order shows that the column is
        // compared as numbers.
        EXPECT_EQ(Column(d, kList, 1), (QStringList { "7", "12", "100" }));
        d.ClickHeader(kList, 1);
        EXPECT_EQ(Column(d, kList, 1), (QStringList { "100", "12", "7" }));
        d.ClickHeader(kList, 2);
        // The previous sort was descending, yet a new column starts ascending. Compared as text,
        // 05/01/2013 would come before 20/12/2012.
        EXPECT_EQ(Column(d, kList, 2), (QStringList { "", "20/12/2012", "05/01/2013" }));
        d.ClickHeader(kList, 0);
        EXPECT_EQ(Column(d, kList, 0), (QStringList { "a", "b", "c" }));
    });
}

TEST_F(ListSorterTest, RightClickSortsNothing)
{
    Run({ { "b", "", "" }, { "a", "", "" } }, [](SortedListDlg& d) {
        d.ClickHeader(kList, 0, AFX_RIGHT_BUTTON);
        EXPECT_EQ(Column(d, kList, 0), (QStringList { "b", "a" }));
        // The stored column must stay untouched as well, or the next left click could start from a
        // sort that never happened.
        EXPECT_EQ(d.m_nSortColumn, -1);
    });
}

TEST_F(ListSorterTest, RowsMoveWholeWithTheirCodeAndSelection)
{
    // The codes by insertion are c=1, a=2, d=3, b=4, so sorting by name must give 2, 4, 1, 3.
    // Column 1 holds each letter's rank and reads 1 to 4 only if the other texts move along with
    // column 0.
    Run({ { "c", "3", "" }, { "a", "1", "" }, { "d", "4", "" }, { "b", "2", "" } }, [](SortedListDlg& d) {
        d.SelectRow(kList, 2); // "d", code 3
        d.ClickHeader(kList, 0);
        EXPECT_EQ(Column(d, kList, 1), (QStringList { "1", "2", "3", "4" }));
        // The search starts before the first row; the selection must have followed "d" from row 2
        // to its new place.
        const int selected = d.m_list.GetNextItem(-1, LVNI_SELECTED);
        EXPECT_EQ(d.m_list.GetItemText(selected, 0), QStringLiteral("d"));
        EXPECT_EQ(d.m_list.GetItemData(selected), 3);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(d.m_list.GetItemData(row), QStringList({ "2", "4", "1", "3" })[row].toInt());
    });
}

TEST_F(ListSorterTest, NothingToSortWithFewerThanTwoRows)
{
    Run({ { "a", "", "" } }, [](SortedListDlg& d) {
        // Sort is called directly because the click handler drops its result, which is false when
        // nothing was sorted.
        EXPECT_FALSE(CListSorter::Sort(d.m_list, 0, true, SortKind::Text));
        EXPECT_FALSE(CListSorter::Sort(d.m_list, 5, true, SortKind::Text)); // no such column
    });
    Run({}, [](SortedListDlg& d) { EXPECT_FALSE(CListSorter::Sort(d.m_list, 0, true, SortKind::Text)); });
}

TEST_F(ListSorterTest, ManyRowsInAnyOrderComeOutSorted)
{
    QList<QStringList> rows;
    // 7919 shares no factor with 1000, so the 500 values are all different, scattered between -300
    // and 699: the first three are -300, 619 and 538.
    for (int i = 0; i < 500; ++i)
        rows << QStringList { QString(), QString::number((i * 7919) % 1000 - 300), QString() };
    Run(rows, [](SortedListDlg& d) {
        d.ClickHeader(kList, 1);
        QList<int> values;
        for (const QString& text : Column(d, kList, 1))
            values << text.toInt();
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        d.ClickHeader(kList, 1);
        values.clear();
        for (const QString& text : Column(d, kList, 1))
            values << text.toInt();
        // Reading backwards turns a descending column into an ascending one, so the same check
        // serves for both directions.
        EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
    });
}
