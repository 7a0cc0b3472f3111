#include "tests/quotes/QuotesFixture.h"

#include "common/RecordVersion.h"
#include "customers/ContactDlg.h"
#include "customers/NewTariffDlg.h"
#include "quotes/QuoteDlg.h"
#include "quotes/QuoteListDlg.h"
#include "resources/main/resource.h"
#include "tests/support/DbClientProcess.h"

namespace {
const QString kStreet = QStringLiteral("רחוב הרצל 123 דירה 45 קומה 6"); // 28 characters
const QString kTown = QStringLiteral("תל אביב 6100000");
const QString kPhone = QStringLiteral("03-5551234 שלוחה 123"); // 20 characters, the phone edit's limit
}

// Saving quotes from their form: a new quote with both tabs, an edited quote, a customer typed into the
// quote with its contact and price lists, and the saves that must write nothing.
class QuoteRecordsTest : public QuotesTest {
protected:
    void SetUp() override
    {
        QuotesTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
        driver.AnswerAlways<CQuoteListDlg>([](CQuoteListDlg& d) { return d.Click(IDCANCEL); });
    }
    // A new quote through the list's add-at-once mode; a list that stays open (the form ended with OK)
    // is closed by list, or else at once.
    void NewQuote(std::function<int(CQuoteDlg&)> script, std::function<int(CQuoteListDlg&)> list = {})
    {
        driver.Answer<CQuoteDlg>(std::move(script));
        if (list)
            driver.Answer<CQuoteListDlg>(std::move(list));
        CQuoteListDlg dlg;
        dlg.m_bIsOffer = 1;
        dlg.m_bAddNew = true;
        dlg.DoModal();
    }
    // Types a contact with a street of 28 characters and a town line, and pastes a phone as long as its column keeps.
    void AnswerContact()
    {
        driver.Answer<CContactDlg>([](CContactDlg& d) {
            d.Type(IDC_CONTACT_NAME, QStringLiteral("דנה לוי"));
            d.Type(IDC_CONTACT_ADDRESS, kStreet);
            d.Type(IDC_CONTACT_ADDRESS2, kTown);
            d.Type(IDC_CONTACT_EMAIL, QStringLiteral("dana@example.com"));
            d.Paste(IDC_CONTACT_PHONE, QStringLiteral("\u200F") + kPhone); // copied beside Hebrew text
            d.Type(IDC_CONTACT_MOBILE, QStringLiteral("\u200F050-1234567 "));
            return d.Click(IDC_DETAILS_SAVE);
        });
    }
    // Ticks "new customer", types the name, makes a price list with an hour rate, keeps a contact.
    static void TypeNewCustomer(CQuoteDlg& d)
    {
        d.Click(IDC_QUOTE_NEW_CUSTOMER);
        d.Type(IDC_QUOTE_NEW_CUSTOMER_NAME, QStringLiteral("  חברת גל  "));
        d.Click(IDC_QUOTE_POTENTIAL);
        d.Click(IDC_QUOTE_CONTACT);
        d.Click(IDC_TARIFF_NEW);
        d.Type(IDC_QUOTE_HOURS_RATE, QStringLiteral("120"));
        d.Type(IDC_QUOTE_HOURS_COUNT, QStringLiteral("3"));
    }
    void AnswerNewTariff()
    {
        driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) {
            d.Type(IDC_NEW_TARIFF_NAME, QStringLiteral("דחוף"));
            return d.Click(IDOK);
        });
    }
    long m_customer = 0;
};

TEST_F(QuoteRecordsTest, NewQuoteIsSavedWithBothTabsAndAppendedToTheList)
{
    Exec("UPDATE TblValue SET Value_LngValue = 500 WHERE Value_Desc = 'MinOffer'");
    Exec("UPDATE TblValue SET Value_StrValue = 'בתוקף 30 יום' WHERE Value_Desc = 'OfferComment'");
    AnswerMessage(QStringLiteral("האם לשמור את התעריפים"), IDCANCEL);
    NewQuote(
        [](CQuoteDlg& d) {
            EXPECT_EQ(d.Text(IDC_QUOTE_NUM), QStringLiteral("500"));
            EXPECT_EQ(d.Text(IDC_QUOTE_CUSTOMER), QStringLiteral("אורן תרגומים"));
            EXPECT_EQ(d.Text(IDC_QUOTE_STATUS), QStringLiteral("ממתינה לאישור"));
            EXPECT_EQ(d.Text(IDC_QUOTE_COMMENT), QStringLiteral("בתוקף 30 יום"));
            EXPECT_EQ(d.Text(IDC_QUOTE_TARIFF), QStringLiteral("רגיל"));
            EXPECT_FALSE(d.IsEnabled(IDC_DETAILS_DELETE));
            d.Type(IDC_QUOTE_DESC, QStringLiteral("תרגום חוזה"));
            d.SelectTab(IDC_QUOTE_TABS, 1);
            d.Type(IDC_QUOTE_CHARS_COUNT, QStringLiteral("3"));
            d.Type(IDC_QUOTE_CHARS_RATE, QStringLiteral("10"));
            d.SelectTab(IDC_QUOTE_TABS, 0);
            d.Type(IDC_QUOTE_WORDS_COUNT, QStringLiteral("1000"));
            d.Type(IDC_QUOTE_WORDS_RATE, QStringLiteral("0.25"));
            d.Click(IDC_QUOTE_COPY_COMPUTED);
            return d.Click(IDC_DETAILS_SAVE);
        },
        [](CQuoteListDlg& d) {
            EXPECT_EQ(Rows(d, IDC_LIST_ROWS).last().mid(1),
                (QStringList { "16/12/2026", "ממתינה לאישור", "תרגום חוזה", "500", "אורן תרגומים" }));
            EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
            return d.Click(IDCANCEL);
        });
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM TblWork WHERE Work_IsOffer = True AND Work_Num = 500 AND Work_CustomerCode = "
            + QString::number(m_customer))
            .toInt(),
        1);
    const QString row = QStringLiteral(" FROM TblWork WHERE Work_Num = 500");
    EXPECT_DOUBLE_EQ(Scalar("SELECT Work_CharsCount_Edit" + row).toDouble(), 3);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Work_CostPerChar_Edit" + row).toDouble(), 10);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Work_WordsCount" + row).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Work_CalculatedCost" + row).toDouble(), 280);
    EXPECT_DOUBLE_EQ(Scalar("SELECT Work_FinalCost" + row).toDouble(), 280);
    EXPECT_EQ(Scalar("SELECT Work_StatusCode" + row).toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Work_Comment" + row).toString(), QStringLiteral("בתוקף 30 יום"));
}

TEST_F(QuoteRecordsTest, StoredQuoteLoadsItsLinkedWorkAndIsUpdatedInPlace)
{
    const long quote = AddQuote(m_customer, 7);
    Exec(QStringLiteral("UPDATE TblWork SET Work_HoursCount_Edit = 2, Work_CostPerHour_Edit = 100, "
                        "Work_CalculatedCost = 200 WHERE Work_Code = %1")
             .arg(quote));
    AddWork(m_customer, 41, qlonglong(quote));
    driver.Answer<CQuoteDlg>([](CQuoteDlg& d) {
        EXPECT_EQ(d.Text(IDC_QUOTE_WORK_NUM), QStringLiteral("41"));
        EXPECT_FALSE(d.IsEnabled(IDC_QUOTE_CREATE_WORK));
        EXPECT_FALSE(d.IsEnabled(IDC_QUOTE_NEW_CUSTOMER));
        EXPECT_EQ(d.Text(IDC_QUOTE_COMPUTED), QStringLiteral("200.00"));
        d.SelectTab(IDC_QUOTE_TABS, 1);
        EXPECT_EQ(d.Text(IDC_QUOTE_HOURS_TOTAL), QStringLiteral("200.00"));
        d.Type(IDC_QUOTE_DESC, QStringLiteral("עודכן"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    RunList({}, [](CQuoteListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_EDIT);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 1);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).first()[3], QStringLiteral("עודכן"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_Desc FROM TblWork WHERE Work_Code = %1").arg(quote)).toString(),
        QStringLiteral("עודכן"));
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT Work_HoursCount_Edit FROM TblWork WHERE Work_Code = %1").arg(quote)).toDouble(),
        2);
}

// A quote stored without a currency (0, as old rows hold it) is in the home currency: its currency combo
// shows that currency, and saving it as it opened keeps the currency it holds.
TEST_F(QuoteRecordsTest, AQuoteStoredWithoutACurrencyShowsTheHomeCurrency)
{
    Exec(QStringLiteral(
        "INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES ('דולר', 'USD', 3.7)"));
    const long quote = AddQuote(m_customer, 7);
    Exec(QStringLiteral("UPDATE TblWork SET Work_CurrencyCode = 0 WHERE Work_Code = %1").arg(quote));
    driver.Answer<CQuoteDlg>([](CQuoteDlg& d) {
        EXPECT_EQ(d.Text(IDC_QUOTE_CURRENCY), QStringLiteral("ש\"ח"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    RunList({}, [](CQuoteListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Work_CurrencyCode FROM TblWork WHERE Work_Code = %1").arg(quote)).toInt(), 0);
}

TEST_F(QuoteRecordsTest, NewCustomerIsCreatedWithItsContactAndPriceLists)
{
    AnswerContact();
    AnswerNewTariff();
    AnswerMessage(QStringLiteral("האם לשמור את התעריפים"), IDOK);
    NewQuote([](CQuoteDlg& d) {
        TypeNewCustomer(d);
        return d.Click(IDC_DETAILS_SAVE);
    });
    const long customer = Scalar("SELECT Customer_Code FROM TblCustomer WHERE Customer_Name = 'חברת גל'").toLongLong();
    ASSERT_NE(customer, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_Status FROM TblCustomer WHERE Customer_Code = %1").arg(customer))
                  .toInt(),
        2);
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT Customer_CostPerHour FROM TblCustomer WHERE Customer_Code = %1").arg(customer))
            .toDouble(),
        120);
    // The address is kept whole, both lines, as the contact form keeps it everywhere else.
    const QString contact = QStringLiteral(" FROM TblContact WHERE Contact_CustomerCode = %1").arg(customer);
    EXPECT_EQ(Scalar("SELECT Contact_Address" + contact).toString(), kStreet);
    EXPECT_EQ(Scalar("SELECT Contact_Address2" + contact).toString(), kTown);
    EXPECT_EQ(Scalar("SELECT Contact_Name" + contact).toString(), QStringLiteral("דנה לוי"));
    EXPECT_EQ(Scalar("SELECT Contact_Email" + contact).toString(), QStringLiteral("dana@example.com"));
    // The phone whole, without the mark pasted before it; the mobile without the mark and blank typed around it.
    EXPECT_EQ(Scalar("SELECT Contact_Phone" + contact).toString(), kPhone);
    EXPECT_EQ(Scalar("SELECT Contact_Mobile" + contact).toString(), QStringLiteral("050-1234567"));
    // "רגיל" got its row when the second list was made; both belong to the new customer, none is left pending.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT count(*) FROM TblTariff WHERE Tariff_CustomerCode = %1").arg(customer)).toInt(),
        2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff WHERE Tariff_CustomerCode = 0").toInt(), 0);
    const long urgent = Scalar("SELECT Tariff_Code FROM TblTariff WHERE Tariff_Name = 'דחוף'").toLongLong();
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT Tariff_CostPerHour FROM TblTariff WHERE Tariff_Code = %1").arg(urgent))
            .toDouble(),
        120);
    EXPECT_EQ(Scalar("SELECT Work_CustomerCode FROM TblWork WHERE Work_IsOffer = True").toLongLong(), customer);
    EXPECT_EQ(Scalar("SELECT Work_TariffCode FROM TblWork WHERE Work_IsOffer = True").toLongLong(), urgent);
}

TEST_F(QuoteRecordsTest, CancelledOrFailedNewCustomerLeavesNothingBehind)
{
    struct Case {
        const char* name;
        bool failContact; // the contact's row is refused
    };
    for (const Case c : { Case { "cancelled", false }, Case { "contact refused", true } }) {
        Exec("DROP TRIGGER IF EXISTS RefuseContact");
        if (c.failContact) {
            Exec("CREATE TRIGGER RefuseContact BEFORE INSERT ON TblContact BEGIN SELECT RAISE(ABORT, 'no'); END");
            AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"), IDOK);
            AnswerMessage(QStringLiteral("האם לשמור את התעריפים"), IDOK);
        }
        AnswerContact();
        AnswerNewTariff();
        NewQuote([&c](CQuoteDlg& d) {
            TypeNewCustomer(d);
            if (c.failContact) {
                EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0); // the form stays open
            }
            return d.Click(IDCANCEL);
        });
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 1) << c.name;
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff").toInt(), 0) << c.name;
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblContact").toInt(), 0) << c.name;
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblWork").toInt(), 0) << c.name;
    }
}

// A quote turned into a work elsewhere while its form is open: the form's save is refused with one
// message and the quote keeps the status and the work it got meanwhile.
TEST_F(QuoteRecordsTest, AQuoteChangedMeanwhileIsNotSavedOver)
{
    const long quote = AddQuote(m_customer, 7);
    AnswerMessage(RecordVersion::ChangedText());
    driver.Answer<CQuoteDlg>([this, quote](CQuoteDlg& d) {
        Exec(QStringLiteral("UPDATE TblWork SET Work_StatusCode = 2 WHERE Work_Code = %1").arg(quote));
        Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_OfferCode, Work_CustomerCode) VALUES (0, %1, %2)")
                 .arg(quote)
                 .arg(m_customer));
        d.Type(IDC_QUOTE_DESC, QStringLiteral("חוזה"));
        EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0);
        EXPECT_EQ(d.Text(IDC_QUOTE_DESC), QStringLiteral("חוזה")); // the form stays open with what was typed
        return d.Click(IDCANCEL);
    });
    RunList({}, [](CQuoteListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Messages(), QStringList { RecordVersion::ChangedText() });
    EXPECT_EQ(Scalar("SELECT Work_StatusCode || '/' || ifnull(Work_Desc, '') FROM TblWork WHERE Work_Code = ?",
                  { qlonglong(quote) })
                  .toString(),
        QStringLiteral("2/הצעה"));
}

TEST_F(QuoteRecordsTest, SavingAQuoteThatWasDeletedMeanwhileFailsAndWritesNothing)
{
    const long quote = AddQuote(m_customer, 7);
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"), IDOK);
    driver.Answer<CQuoteDlg>([this, quote](CQuoteDlg& d) {
        Exec(QStringLiteral("DELETE FROM TblWork WHERE Work_Code = %1").arg(quote));
        EXPECT_EQ(d.Click(IDC_DETAILS_SAVE), 0); // the form stays open
        return d.Click(IDCANCEL);
    });
    RunList({}, [](CQuoteListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWork").toInt(), 0);
    EXPECT_EQ(Messages().size(), 1);
}

// Another PC saves a quote with the number this new quote shows: the save takes the next free number, and the list
// shows the number stored, so no two customers get the same quote number.
TEST_F(QuoteRecordsTest, ANumberAnotherPcTookMeanwhileIsNotStoredTwice)
{
    AddQuote(m_customer, 40);
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    NewQuote(
        [&](CQuoteDlg& d) {
            EXPECT_EQ(d.Text(IDC_QUOTE_NUM), QStringLiteral("41"));
            EXPECT_EQ(other.Send(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_Num, Work_CustomerCode, "
                                                "Work_StatusCode, Work_Desc) VALUES (-1, 41, %1, 1, 'other')")
                                     .arg(m_customer)),
                QStringLiteral("ok"));
            d.Type(IDC_QUOTE_DESC, QStringLiteral("תרגום חוזה"));
            return d.Click(IDC_DETAILS_SAVE);
        },
        [](CQuoteListDlg& d) {
            EXPECT_EQ(Rows(d, IDC_LIST_ROWS).last().value(4), QStringLiteral("42"));
            return d.Click(IDCANCEL);
        });
    EXPECT_EQ(Scalar("SELECT Work_Num FROM TblWork WHERE Work_Desc = 'תרגום חוזה'").toInt(), 42);
    EXPECT_EQ(Scalar("SELECT group_concat(Work_Num) FROM (SELECT Work_Num FROM TblWork WHERE Work_IsOffer = True "
                     "ORDER BY Work_Num)")
                  .toString(),
        QStringLiteral("40,41,42"));
}

// A customer typed into a new quote whose name another PC stored while the quote was open: the save refuses, says
// so and keeps the quote open; no second customer of the name is made.
TEST_F(QuoteRecordsTest, ANewCustomerNameAnotherPcStoredMeanwhileIsRefused)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    AnswerMessage(QStringLiteral("האם לשמור את התעריפים"), IDCANCEL);
    AnswerMessage(QStringLiteral("קיים כבר לקוח בשם זה."));
    NewQuote([&other](CQuoteDlg& d) {
        d.Click(IDC_QUOTE_NEW_CUSTOMER);
        d.Type(IDC_QUOTE_NEW_CUSTOMER_NAME, QStringLiteral("חברת גל"));
        EXPECT_EQ(other.Send(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('חברת גל')")),
            QStringLiteral("ok"));
        d.Click(IDC_DETAILS_SAVE);
        EXPECT_FALSE(d.HasEnded());
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer WHERE Customer_Name = 'חברת גל'").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWork").toInt(), 0);
}
