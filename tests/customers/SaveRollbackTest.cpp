// Saves that write several statements: when one of them fails, nothing of the save stays and 61446 shows once.
// The failing statement is made to fail by a trigger, as a full disk or a locked row would.
#include "tests/customers/CustomersFixture.h"

#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/StatusesDlg.h"
#include "resources/main/resource.h"

namespace {
const QString kRecordError = QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה");

class SaveRollbackTest : public CustomersTest {
protected:
    void Refuse(const QString& event, const QString& table, const QString& when)
    {
        Exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE %1 ON %2 WHEN %3 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(event, table, when));
    }
    void RefuseUpdatesOf(const QString& table, const QString& when = QStringLiteral("1"))
    {
        Refuse(QStringLiteral("UPDATE"), table, when);
    }
    void RunCustomerList(bool addNew)
    {
        driver.Answer<CCustomerListDlg>([addNew](CCustomerListDlg& d) {
            if (!addNew)
                d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        CCustomerListDlg list;
        list.m_bAddNew = addNew;
        list.DoModal();
    }
};

TEST_F(SaveRollbackTest, FailedContactsAddressUpdateKeepsTheCustomerAsItWas)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    AddContact(code, QStringLiteral("רון"));
    RefuseUpdatesOf(QStringLiteral("TblContact"));
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("לקוח חדש"));
        d.Type(IDC_CUST_ADDRESS, QStringLiteral("רח' האגס 3"));
        EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0); // the failed save leaves the dialog open
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("האם לעדכן את הכתובת והטלפון באנשי הקשר?"), IDOK);
    AnswerMessage(kRecordError);
    RunCustomerList(false);

    EXPECT_EQ(Messages().filter(kRecordError).size(), 1);
    EXPECT_EQ(Scalar("SELECT Customer_Name || '|' || ifnull(Customer_Address, '') FROM TblCustomer").toString(),
        QStringLiteral("לקוח|"));
}

TEST_F(SaveRollbackTest, FailedPriceListAttachStoresNoNewCustomer)
{
    // A new customer's price lists are written with the customer, once its code is known.
    Refuse(QStringLiteral("INSERT"), QStringLiteral("TblTariff"), QStringLiteral("NEW.Tariff_CustomerCode <> 0"));
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("חדש"));
        d.Type(IDC_RATE_MISC, QStringLiteral("12.5"));
        EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0); // the failed save leaves the dialog open
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    AnswerMessage(kRecordError);
    RunCustomerList(true);

    EXPECT_EQ(Messages().filter(kRecordError).size(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff").toInt(), 0); // the price list made for it is gone too
}

// Two statuses with the role "new" would leave the program choosing one at random: the status is not saved.
TEST_F(SaveRollbackTest, FailedRoleClearingSavesNoStatus)
{
    const QString before
        = Scalar("SELECT group_concat(Status_Name || ':' || Status_Default) FROM TblWorkStatus").toString();
    RefuseUpdatesOf(QStringLiteral("TblWorkStatus"), QStringLiteral("NEW.Status_Default = 0"));
    AnswerMessage(kRecordError);
    driver.Answer<CStatusesDlg>([](CStatusesDlg& d) {
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("עבודות"));
        d.Click(IDC_STATUS_NEW);
        d.Type(IDC_STATUS_NAME, QStringLiteral("ממתין ללקוח"));
        d.Click(IDC_STATUS_ROLE_NEW);
        d.Click(IDC_STATUS_SAVE);
        return d.Click(IDOK);
    });
    CStatusesDlg dlg;
    dlg.DoModal();

    EXPECT_EQ(Messages().filter(kRecordError).size(), 1);
    EXPECT_EQ(
        Scalar("SELECT group_concat(Status_Name || ':' || Status_Default) FROM TblWorkStatus").toString(), before);
}
}
