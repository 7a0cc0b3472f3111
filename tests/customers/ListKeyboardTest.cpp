// The contacts and banks lists have no default button: Enter ends them with OK (a caller that
// picked from them reloads nothing), Close and Escape with Cancel.
#include "tests/customers/CustomersFixture.h"

#include "customers/BankListDlg.h"
#include "customers/ContactListDlg.h"
#include "resources/main/resource.h"

namespace {
using ListKeyboardTest = CustomersTest;

template <class List> void ExpectKeyResults(ModalDriver& driver, long firstRowData)
{
    for (const bool enter : { true, false }) {
        SCOPED_TRACE(enter ? "Enter" : "Escape");
        driver.Answer<List>([&](List& d) {
            d.SelectRow(IDC_LIST_ROWS, 0);
            d.FocusControl(IDC_LIST_ROWS);
            EXPECT_EQ(d.FocusedControl(), d.ControlWidget(IDC_LIST_ROWS));
            return enter ? d.PressEnter() : d.PressEscape();
        });
        List list;
        EXPECT_EQ(list.DoModal(), enter ? IDOK : IDCANCEL);
        EXPECT_NE(firstRowData, 0);
    }
}

TEST_F(ListKeyboardTest, EnterEndsTheContactsListWithOk)
{
    const long contact = AddContact(AddCustomer(QStringLiteral("משרד עורכי דין כהן")), QStringLiteral("דנה לוי"));
    ExpectKeyResults<CContactListDlg>(driver, contact);
}

TEST_F(ListKeyboardTest, EnterEndsTheBanksListWithOk)
{
    ExpectKeyResults<CBankListDlg>(driver, Scalar(QStringLiteral("SELECT min(Bank_Code) FROM TblBank")).toLongLong());
}
}
