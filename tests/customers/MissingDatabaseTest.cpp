// A database that does not open fails every step of what the user does: each action says once that the
// database file is missing.
#include "tests/customers/CustomersFixture.h"

#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "resources/main/resource.h"

TEST_F(CustomersTest, EachActionOnADatabaseThatDoesNotOpenShowsOneMessage)
{
    const QString openError
        = QStringLiteral("קובץ בסיס הנתונים לא נמצא. בדקו את מיקומו בהגדרות הכלליות או פנו לתמיכה.");
    SetIni(QStringLiteral("MDBFile"), Path(QStringLiteral("gone/vc_db.sqlite;")));
    AnswerMessage(openError); // opening the list: its settings, its rows
    AnswerMessage(openError); // the add button: the new customer's lookups
    AnswerMessage(openError); // its save: the name check, the save
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("חדש"));
        EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0); // the failed save leaves the dialog open
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) {
        d.Click(IDC_LIST_ADD);
        return d.Click(IDCANCEL);
    });
    CCustomerListDlg list;
    list.DoModal();
    EXPECT_EQ(Messages().filter(openError).size(), 3) << Messages().join(u'\n').toStdString();
}
