/*
 * Opens four list dialogs in turn and compares the column headings and pixel widths of each with a
 * table of expectations. The measuring runs inside the open dialog: Check queues a script with the
 * driver, then DoModal runs the dialog until that script closes it with Escape.
 */
#include "tests/customers/CustomersFixture.h"

#include "customers/BankListDlg.h"
#include "customers/ContactListDlg.h"
#include "customers/CurrencyListDlg.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/ListCtrl.h"
#include "resources/main/resource.h"

#include <QFrame>

// The headings and widths of the record lists: a hidden code column first, the visible columns
// sharing the list's client width less 20 pixels.
class ListColumnsTest : public CustomersTest {
protected:
    struct Expected {
        QStringList headings;
        // Runs parallel to headings. A share of 0 expects a column of zero width, and a list may
        // hold just one -1, since such a column is expected to take the whole remainder.
        QList<double> shares; // -1: what the other columns leave
    };

    template <class List> void Check(const Expected& expected)
    {
        driver.Answer<List>([&expected](List& d) {
            CListCtrl list;
            list.Attach(d.ControlWidget(IDC_LIST_ROWS), IDC_LIST_ROWS, &d);
            const auto* frame = qobject_cast<const QFrame*>(d.ControlWidget(IDC_LIST_ROWS));
            // A frame 514 wide with 2-pixel borders gives 514 - 4 - 20 = 490. Shares 0.15, 0.22
            // and 0.22 then truncate to 73, 107 and 107, which leaves 203 for the -1 column.
            const int w = frame->width() - 2 * frame->frameWidth() - 20;
            EXPECT_GT(w, 0);
            EXPECT_EQ(list.GetColumnCount(), expected.headings.size());
            int given = 0;
            for (double share : expected.shares)
                given += share >= 0 ? int(share * w) : 0;
            for (int column = 0; column < expected.headings.size(); ++column) {
                EXPECT_EQ(list.GetColumnHeading(column), expected.headings[column]) << column;
                const double share = expected.shares.value(column);
                EXPECT_EQ(list.GetColumnWidth(column), share >= 0 ? int(share * w) : w - given) << column;
            }
            // The local wrapper only borrows the dialog's control, so it lets go before the dialog
            // closes.
            list.Detach();
            return d.PressEscape();
        });
        List dlg;
        dlg.DoModal();
    }
};

TEST_F(ListColumnsTest, EachListHasItsHeadingsAndWidths)
{
    Check<CCustomerListDlg>({ { QString(), QStringLiteral("סטטוס"), QStringLiteral("חש' מס פתוחות"),
                                  QStringLiteral("עבודות פתוחות"), QStringLiteral("שם לקוח") },
        { 0, 0.15, 0.22, 0.22, -1 } });
    Check<CContactListDlg>({ { QString(), QStringLiteral("נייד"), QStringLiteral("טלפון"), QStringLiteral("תפקיד"),
                                 QStringLiteral("שם"), QStringLiteral("לקוח") },
        { 0, 0.17, 0.17, 0.2, -1, 0.2 } });
    Check<CBankListDlg>(
        { { QString(), QStringLiteral("שם"), QStringLiteral("מספר בנק"), QString() }, { 0, -1, 0.3, 0 } });
    Check<CCurrencyListDlg>(
        { { QString(), QStringLiteral("שער המרה"), QStringLiteral("שם בלועזית"), QStringLiteral("שם בעברית") },
            { 0, 0.3, 0.3, -1 } });
}
