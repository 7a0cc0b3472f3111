/*
 * Drives the customer details dialog with scripted input, then checks what it shows and what it
 * leaves in the database. A test puts its rows and settings in with SQL, queues a script for each
 * dialog and an answer for each message box, and then opens the customers list, which in turn
 * opens the details dialog. DoModal blocks until the list closes, so the queueing has to come
 * before it and the checks of stored values after it. Message answers are queued in the order the
 * boxes appear, and that order is part of what the tests fix.
 */
#include "tests/customers/CustomersFixture.h"

#include "common/MessageDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/NewTariffDlg.h"
#include "resources/main/resource.h"
#include "tests/support/CommitWhileWaited.h"
#include "tests/support/DbClientProcess.h"
#include "tests/support/PastedPhones.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

// The details dialog runs through the customers list, as the program runs it.
class CustomerDlgTest : public CustomersTest {
protected:
    // Queues both scripts before the list opens: the list's script presses Edit, the details
    // dialog then runs the caller's script inside that click, and the list is closed afterwards.
    // The edited customer is the one in the first row, so a test with several customers must name
    // them so that the wanted one sorts first.
    void EditFirstCustomer(std::function<int(CCustomerDlg&)> script)
    {
        driver.Answer<CCustomerDlg>(std::move(script));
        driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) {
            // The list opens on active customers. Without widening the filter, a customer stored
            // with status 2 would have no row and Edit would have nothing to open.
            d.SelectComboText(IDC_CUSTOMER_STATUS_FILTER, QStringLiteral("הכל"));
            d.Click(IDC_LIST_FILTER);
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        CCustomerListDlg list;
        list.DoModal();
    }
    // With m_bAddNew set, the list opens the details dialog for a new customer by itself, so the
    // list's own script has nothing to press but Cancel.
    void AddNewCustomer(std::function<int(CCustomerDlg&)> script)
    {
        driver.Answer<CCustomerDlg>(std::move(script));
        driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) { return d.Click(IDCANCEL); });
        CCustomerListDlg list;
        list.m_bAddNew = true;
        list.DoModal();
    }
    // Creates an empty file, since the tests look at template names and not at their contents. A
    // failed assertion here leaves this helper and marks the test as failed, but the calling test
    // runs on.
    void AddTemplate(const QString& name)
    {
        // mkpath also succeeds when the folder is already there, so the helper can be called once
        // per file.
        QDir().mkpath(Path("templates"));
        QFile file(Path("templates/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(CustomerDlgTest, NewCustomerOpensWithTheDefaults)
{
    AddNewCustomer([](CCustomerDlg& d) {
        EXPECT_EQ(d.Text(IDC_CUST_STATUS), QStringLiteral("פעיל"));
        EXPECT_EQ(d.Text(IDC_CUST_CURRENCY), QStringLiteral("ש\"ח"));
        EXPECT_EQ(d.Text(IDC_CUST_TEMPLATE), QStringLiteral("(ברירת המחדל)"));
        EXPECT_EQ(d.Text(IDC_TARIFF_COMBO), QStringLiteral("רגיל"));
        for (int id : { IDC_RATE_DAY, IDC_RATE_WORD, IDC_RATE_CHAR_EDIT, IDC_TARIFF_MIN_PAYMENT })
            EXPECT_EQ(d.Text(id).toDouble(), 0.0) << id;
        EXPECT_EQ(d.Text(IDC_RATE_HOUR), QStringLiteral("0.00"));
        // Nothing is stored yet that could be deleted, no rate has been edited, and the default
        // price list is the sole one, so all three buttons start disabled.
        EXPECT_FALSE(d.IsEnabled(IDC_DETAILS_DELETE));
        EXPECT_FALSE(d.IsEnabled(IDC_TARIFF_SAVE));
        EXPECT_FALSE(d.IsEnabled(IDC_TARIFF_DELETE));
        return d.Click(IDCANCEL);
    });
}

TEST_F(CustomerDlgTest, PageAndWordRatesFollowEachOtherBySettingsWordsPerPage)
{
    // Both divisors are set here so that the expected rates don't rest on the settings the
    // database starts with. The two settings are kept in different columns, Value_IntValue and
    // Value_LngValue.
    Exec("UPDATE TblValue SET Value_IntValue = 250 WHERE Value_Desc = 'WordsPerPage'");
    Exec("UPDATE TblValue SET Value_LngValue = 16000 WHERE Value_Desc = 'CharsPerSheet'");
    AddNewCustomer([](CCustomerDlg& d) {
        // A page price is divided by the words per page: 100 / 250 = 0.4, shown with four
        // decimals.
        d.Type(IDC_RATE_PAGE, QStringLiteral("100"));
        EXPECT_EQ(d.Text(IDC_RATE_WORD), QStringLiteral("0.4000"));
        // The other direction multiplies: 0.5 * 250 = 125, shown with two decimals.
        d.Type(IDC_RATE_WORD_EDIT, QStringLiteral("0.5"));
        EXPECT_EQ(d.Text(IDC_RATE_PAGE_EDIT), QStringLiteral("125.00"));
        // The sheet and character prices form a second pair with their own divisor: 400 / 16000 =
        // 0.025. Back again, 0.03 * 16000 = 480.
        d.Type(IDC_RATE_SHEET, QStringLiteral("400"));
        EXPECT_EQ(d.Text(IDC_RATE_CHAR), QStringLiteral("0.0250"));
        d.Type(IDC_RATE_CHAR, QStringLiteral("0.03"));
        EXPECT_EQ(d.Text(IDC_RATE_SHEET), QStringLiteral("480.00")); // characters back to sheets too
        // The button starts disabled on a new customer; editing rates is what enables it.
        EXPECT_TRUE(d.IsEnabled(IDC_TARIFF_SAVE));
        return d.Click(IDCANCEL);
    });
}

// A price typed and saved with Enter, still in its field, is stored with its pair made from it; a price
// tabbed through unchanged rewrites nothing.
TEST_F(CustomerDlgTest, ARateSavedWithEnterIsStoredWithItsPair)
{
    // The text given is a part of the message, which goes on after it. IDCANCEL declines the
    // contact, so no contacts list opens after the save.
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    AddNewCustomer([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("אורן תרגומים"));
        d.Type(IDC_RATE_SHEET, QStringLiteral("400"));
        // Focus goes into the character price and out again without a change. If leaving the field
        // recalculated its pair regardless, the sheet price would be made again from the
        // displayed, rounded text.
        d.FocusControl(IDC_RATE_CHAR);
        d.FocusControl(IDC_RATE_WORD);
        EXPECT_EQ(d.Text(IDC_RATE_CHAR), QStringLiteral("0.0250"));
        // The text is set on the widget itself and the focus stays there, so no move to another
        // field can make the page price first. Enter alone has to take the value over.
        qobject_cast<QLineEdit*>(d.ControlWidget(IDC_RATE_WORD))->setText(QStringLiteral("0.3"));
        return d.PressEnter();
    });
    // The expected pairs rest on the settings the database starts with: 0.3 * 250 = 75 for the
    // page, and 400 / 16000 = 0.025 for the character.
    const struct {
        const char* column;
        float value;
    } stored[] = { { "Word", 0.3f }, { "Page", 75 }, { "Sheet", 400 }, { "Char", 0.025f } };
    // The query needs no WHERE because the new customer's default price list is the one row in the
    // table. The float comparison allows for 0.3 and 0.025 having no exact binary form.
    for (const auto& rate : stored)
        EXPECT_FLOAT_EQ(
            Scalar(QStringLiteral("SELECT Tariff_CostPer%1 FROM TblTariff").arg(rate.column)).toFloat(), rate.value)
            << rate.column;
}

TEST_F(CustomerDlgTest, WithoutWordsPerPageTheWordRateStaysAsItWas)
{
    // With zero words per page there is no divisor to turn a page price into a word price, so the
    // word field must keep its text instead of showing a result of 100 / 0.
    Exec("UPDATE TblValue SET Value_IntValue = 0 WHERE Value_Desc = 'WordsPerPage'");
    AddNewCustomer([](CCustomerDlg& d) {
        // The text is read before typing and compared with itself afterwards, so the test doesn't
        // depend on how a zero rate is formatted.
        const QString before = d.Text(IDC_RATE_WORD);
        d.Type(IDC_RATE_PAGE, QStringLiteral("100"));
        EXPECT_EQ(d.Text(IDC_RATE_WORD), before);
        return d.Click(IDCANCEL);
    });
}

TEST_F(CustomerDlgTest, ExistingCustomerLoadsItsValuesAndSavesThemBack)
{
    // Status 2 is the potential customer, which the dialog has to show by name.
    const long code = AddCustomer(QStringLiteral("לקוח"), 2);
    // This row gets code 2, because the home currency already holds code 1. The update below
    // relies on that number.
    Exec(QStringLiteral(
        "INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES ('דולר', 'USD', 3.7)"));
    Exec(QStringLiteral(
        "UPDATE TblCustomer SET Customer_CurrencyCode = 2, Customer_Shotef = 30, Customer_IsAbroad = -1, "
        "Customer_Fax = '09' WHERE Customer_Code = %1")
             .arg(code));
    EditFirstCustomer([](CCustomerDlg& d) {
        EXPECT_EQ(d.Text(IDC_CUST_STATUS), QStringLiteral("פוטנציאלי"));
        EXPECT_EQ(d.Text(IDC_CUST_CURRENCY), QStringLiteral("דולר"));
        EXPECT_EQ(d.Text(IDC_CUST_TERMS), QStringLiteral("30"));
        EXPECT_TRUE(d.IsChecked(IDC_CUST_ABROAD));
        EXPECT_TRUE(d.IsEnabled(IDC_DETAILS_DELETE));
        // Currency and terms are changed while the fax and the abroad box are left alone, so the
        // check covers both writing new values and carrying old ones through.
        d.SelectComboText(IDC_CUST_CURRENCY, QStringLiteral("ש\"ח"));
        d.Type(IDC_CUST_TERMS, QStringLiteral("60"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    // Joining with || gives NULL as soon as one part is NULL. The expected text ending in a slash
    // therefore also shows that the default template is stored as an empty string and not as NULL.
    EXPECT_EQ(Scalar(QStringLiteral(
                         "SELECT Customer_CurrencyCode || '/' || Customer_Shotef || '/' || Customer_IsAbroad || '/' "
                         "|| Customer_Fax || '/' || Customer_Template FROM TblCustomer"))
                  .toString(),
        QStringLiteral("1/60/-1/09/"));
}

// Old rows and some writers store 0 for a customer without a chosen currency: it is the home currency.
TEST_F(CustomerDlgTest, ACustomerStoredWithoutACurrencyShowsAndKeepsTheHomeCurrency)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    // A second currency gives the combo a real choice; with the home currency alone it could
    // hardly show a wrong one.
    Exec(QStringLiteral(
        "INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES ('דולר', 'USD', 3.7)"));
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_CurrencyCode = 0 WHERE Customer_Code = %1").arg(code));
    EditFirstCustomer([](CCustomerDlg& d) {
        EXPECT_EQ(d.Text(IDC_CUST_CURRENCY), QStringLiteral("ש\"ח"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    // The save raises no message about the missing currency, and it replaces the stored 0 with 1,
    // the code of the home currency.
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_CurrencyCode FROM TblCustomer")).toInt(), 1);
}

TEST_F(CustomerDlgTest, EmptyNameOrEmptyTermsKeepTheDialogOpen)
{
    // The queue follows the order of the checks. The first Save stops at the empty name; the
    // second passes it, asks about a contact, and is then stopped by the number check on the empty
    // terms.
    AnswerMessage(QStringLiteral("נא להזין את שם הלקוח"));
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    AnswerMessage(QStringLiteral("מספר שלם")); // the class library's own number check
    AddNewCustomer([](CCustomerDlg& d) {
        d.Click(IDC_DETAILS_SAVE);
        d.Type(IDC_CUST_NAME, QStringLiteral("שם"));
        // An empty text is not a whole number, so it fails the check, whereas 0 is an accepted
        // value for the terms.
        d.Type(IDC_CUST_TERMS, QString());
        d.Click(IDC_DETAILS_SAVE);
        EXPECT_FALSE(d.HasEnded());
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 0);
}

// An address copied from a mail comes with its line ends: pasted into a one-line field, each break (CR LF, LF or CR)
// is a space and the whole text is kept, so the stored texts stand on one line; the comment box keeps its lines.
TEST_F(CustomerDlgTest, APastedLineBreakInAOneLineFieldIsASpace)
{
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    AddNewCustomer([](CCustomerDlg& d) {
        // CR LF has to count as one break: the name must come out with one space between its two
        // parts, not two.
        d.Paste(IDC_CUST_NAME, QStringLiteral("משרד כהן\r\nעורכי דין"));
        d.Paste(IDC_CUST_ADDRESS, QStringLiteral("רחוב הרצל 5\nקומה 2"));
        d.Paste(IDC_CUST_ADDRESS2, QStringLiteral("תל אביב\r61000\r\n"));
        d.Paste(IDC_CUST_PHONE, QStringLiteral("03-5551234\t"));
        d.Paste(IDC_CUST_COMMENT, QStringLiteral("שורה 1\r\nשורה 2"));
        EXPECT_EQ(d.Text(IDC_CUST_NAME), QStringLiteral("משרד כהן עורכי דין"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Customer_Name || '|' || Customer_Address || '|' || Customer_Address2 || '|' || "
                     "Customer_Phone FROM TblCustomer")
                  .toString(),
        QStringLiteral("משרד כהן עורכי דין|רחוב הרצל 5 קומה 2|תל אביב 61000|03-5551234")); // the ends trimmed on saving
    // Counting the line feeds gives 1 whether the break is stored as CR LF or as LF alone.
    EXPECT_EQ(Scalar("SELECT Customer_Comment FROM TblCustomer").toString().count(u'\n'), 1);
}

// A phone or fax pasted with a direction mark or a line break around it comes in without them before the edit's limit
// takes a character: a number as long as its column keeps is stored whole.
TEST_F(CustomerDlgTest, APhonePastedWithMarksAroundItIsStoredWhole)
{
    const QString number = QStringLiteral("+44 20 7946 0958 123");
    // The number has to fill the field exactly. With a shorter one there would be room for the
    // extra characters, and the test would pass even if they were removed after the limit was
    // applied.
    ASSERT_EQ(number.size(), 20);
    // Each entry names the control, its column, the pasted text and the text expected. The pasted
    // texts are 21 and 23 characters long, so cutting at 20 before the cleaning would lose digits
    // from the end of the number.
    const QList<PastedPhone> phones = {
        { IDC_CUST_PHONE, "Customer_Phone", QStringLiteral("\u200F") + number, number },
        { IDC_CUST_FAX, "Customer_Fax", QStringLiteral("\t") + number + QStringLiteral("\r\n"), number },
    };
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    AddNewCustomer([&phones](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("משרד כהן"));
        PastePhones(d, phones);
        return d.Click(IDC_DETAILS_SAVE);
    });
    for (const PastedPhone& p : phones)
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM TblCustomer").arg(QLatin1String(p.column))).toString(), number)
            << p.column;
}

TEST_F(CustomerDlgTest, TemplateComboListsTheTemplateFilesAndTheAbroadBoxPicksTheEnglishOne)
{
    // Two of the five files are templates to choose from. The header, the temp file and the text
    // file must not show up in the combo.
    for (const char* file : { "template 1.htm", "eng template 1.htm", "header.htm", "temp.htm", "notes.txt" })
        AddTemplate(QString::fromLatin1(file));
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    AddNewCustomer([](CCustomerDlg& d) {
        QStringList entries;
        auto* combo = qobject_cast<QComboBox*>(d.ControlWidget(IDC_CUST_TEMPLATE));
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        // Sorting takes the combo's own order out of the comparison; the expected entries are
        // written in sorted order, without their file extension.
        entries.sort();
        EXPECT_EQ(entries, (QStringList { QStringLiteral("(ברירת המחדל)"), "eng template 1", "template 1" }));
        d.Type(IDC_CUST_NAME, QStringLiteral("abroad"));
        // Ticking the box is the only step taken here that touches the template, so the English
        // entry must come from the box itself.
        d.Click(IDC_CUST_ABROAD);
        EXPECT_EQ(d.Text(IDC_CUST_TEMPLATE), QStringLiteral("eng template 1"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Customer_Template FROM TblCustomer").toString(), QStringLiteral("eng template 1"));
}

TEST_F(CustomerDlgTest, StoredTemplateWhoseFileIsGoneSavesTheDefault)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    // No file named old is created, so the combo has no entry to match the stored name.
    Exec(QStringLiteral("UPDATE TblCustomer SET Customer_Template = 'old' WHERE Customer_Code = %1").arg(code));
    EditFirstCustomer([](CCustomerDlg& d) {
        // The combo stays blank instead of selecting some other template. Saving from that state
        // clears the column, and a blank column means the default.
        EXPECT_EQ(d.Text(IDC_CUST_TEMPLATE), QString());
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Customer_Template FROM TblCustomer").toString(), QString());
}

TEST_F(CustomerDlgTest, ChoosingAnotherPriceListSavesTheEditedRatesIntoTheListLeft)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    // The combo starts on the first list. The two word rates differ, so that the rate on show
    // tells which list is loaded.
    const long first = AddTariff(code, QStringLiteral("א"), 0.085);
    const long second = AddTariff(code, QStringLiteral("ב"), 0.1);
    EditFirstCustomer([](CCustomerDlg& d) {
        EXPECT_EQ(d.Text(IDC_TARIFF_COMBO), QStringLiteral("א"));
        EXPECT_EQ(d.Text(IDC_RATE_WORD), QStringLiteral("0.0850"));
        EXPECT_TRUE(d.IsEnabled(IDC_TARIFF_DELETE));
        d.Type(IDC_RATE_HOUR, QStringLiteral("80"));
        // Changing the list is itself a save: the edited rates go to the list being left before
        // the new one is loaded. The Save button is then disabled again, as nothing in the newly
        // shown list has been edited.
        d.SelectComboText(IDC_TARIFF_COMBO, QStringLiteral("ב"));
        EXPECT_EQ(d.Text(IDC_RATE_WORD), QStringLiteral("0.1000"));
        EXPECT_EQ(d.Text(IDC_RATE_HOUR), QStringLiteral("0.00"));
        EXPECT_FALSE(d.IsEnabled(IDC_TARIFF_SAVE));
        // Cancelling doesn't take the rate back, because the customer is already stored and the
        // change of list wrote its row at once.
        return d.Click(IDCANCEL);
    });
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT Tariff_CostPerHour FROM TblTariff WHERE Tariff_Code = ?", { qlonglong(first) }).toDouble(), 80);
    // The word rate was not edited and must come through the save unchanged.
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT Tariff_CostPerWord FROM TblTariff WHERE Tariff_Code = ?", { qlonglong(first) }).toDouble(),
        0.085);
    // The 80 typed for the first list must not be carried into the one chosen after it.
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT Tariff_CostPerHour FROM TblTariff WHERE Tariff_Code = ?", { qlonglong(second) }).toDouble(), 0);
}

TEST_F(CustomerDlgTest, SavingACustomerWithoutPriceListsCreatesTheDefaultOne)
{
    // This customer has no row in TblTariff, so the dialog has to make one, under the default name
    // and with the customer's code, from what was typed.
    const long code = AddCustomer(QStringLiteral("לקוח"));
    EditFirstCustomer([](CCustomerDlg& d) {
        d.Type(IDC_RATE_MISC, QStringLiteral("12.5"));
        d.Type(IDC_TARIFF_MISC_TITLE, QStringLiteral("שורה"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(
        Scalar(
            "SELECT Tariff_Name || '/' || Tariff_CustomerCode || '/' || Tariff_CostPerMisc || '/' || Tariff_MiscTitle "
            "FROM TblTariff")
            .toString(),
        QStringLiteral("רגיל/%1/12.5/שורה").arg(code));
}

TEST_F(CustomerDlgTest, PriceListNamesAreUniquePerCustomerAndRenamingToTheSameNameIsRefused)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    AddTariff(code, QStringLiteral("רגיל"));
    // The second customer's name sorts after the first one's, so EditFirstCustomer still opens the
    // intended customer.
    AddTariff(AddCustomer(QStringLiteral("שני")), QStringLiteral("דחוף")); // another customer's name is free
    // Queues one answer for the name dialog and checks the text it opens with. Both strings are
    // captured by value because the script runs long after this call has returned.
    const auto typeName = [this](const QString& expectedStart, const QString& text) {
        driver.Answer<CNewTariffDlg>([expectedStart, text](CNewTariffDlg& d) {
            EXPECT_EQ(d.Text(IDC_NEW_TARIFF_NAME), expectedStart);
            d.Type(IDC_NEW_TARIFF_NAME, text);
            return d.Click(IDOK);
        });
    };
    // New: a taken name, then a free one.
    typeName(QString(), QStringLiteral("רגיל"));
    AnswerMessage(QStringLiteral("קיים כבר תעריפון בשם הזה"));
    typeName(QString(), QStringLiteral("דחוף"));
    // Rename: the same name is refused and asked again, then a new one with a quote.
    typeName(QStringLiteral("דחוף"), QStringLiteral("דחוף"));
    AnswerMessage(QStringLiteral("קיים כבר תעריפון בשם הזה"));
    // After a refusal, Rename opens the name dialog again on the current name, not on the refused
    // text. The quote in the new name has to reach the database as data without ending an SQL
    // string.
    typeName(QStringLiteral("דחוף"), QStringLiteral("ד'חוף"));
    EditFirstCustomer([](CCustomerDlg& d) {
        // One click covers two name dialogs with a message between them, since a taken name leads
        // to asking again. Rename below goes the same way.
        d.Click(IDC_TARIFF_NEW);
        EXPECT_EQ(d.Text(IDC_TARIFF_COMBO), QStringLiteral("דחוף"));
        d.Click(IDC_TARIFF_RENAME);
        EXPECT_EQ(d.Text(IDC_TARIFF_COMBO), QStringLiteral("ד'חוף"));
        return d.Click(IDCANCEL);
    });
    // Two rows are the original and the new list; the refused attempts left none. Both changes
    // outlast the Cancel.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff WHERE Tariff_CustomerCode = ?", { qlonglong(code) }).toInt(), 2);
    EXPECT_EQ(Scalar("SELECT Tariff_CustomerCode FROM TblTariff WHERE Tariff_Name = ?", { QStringLiteral("ד'חוף") })
                  .toLongLong(),
        code);
}

TEST_F(CustomerDlgTest, TheLastPriceListCannotBeDeletedAndAnotherCan)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    AddTariff(code, QStringLiteral("א"));
    AddTariff(code, QStringLiteral("ב"), 0.2);
    AnswerMessage(QStringLiteral("האם למחוק את התעריפון?"), IDOK);
    EditFirstCustomer([](CCustomerDlg& d) {
        // The list on show is deleted, and the dialog moves to the one that remains and loads its
        // rates. With a single list left the button is disabled.
        d.Click(IDC_TARIFF_DELETE);
        EXPECT_EQ(d.Text(IDC_TARIFF_COMBO), QStringLiteral("ב"));
        EXPECT_EQ(d.Text(IDC_RATE_WORD), QStringLiteral("0.2000"));
        EXPECT_FALSE(d.IsEnabled(IDC_TARIFF_DELETE));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT group_concat(Tariff_Name) FROM TblTariff").toString(), QStringLiteral("ב"));
}

// Another PC deletes the customer's other price list while the form still shows both: the delete here is refused
// in its own transaction, and the customer keeps a price list.
TEST_F(CustomerDlgTest, ThePriceListLeftLastByAnotherPcIsNotDeleted)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    AddTariff(code, QStringLiteral("א"));
    const long other = AddTariff(code, QStringLiteral("ב"));
    AnswerMessage(QStringLiteral("האם למחוק את התעריפון?"), IDOK);
    // The question comes first and the refusal after it, because the deletion is checked against
    // the database after the user has agreed.
    AnswerMessage(QStringLiteral("לא ניתן למחוק את התעריפון האחרון."));
    EditFirstCustomer([&](CCustomerDlg& d) {
        // The row is removed from inside the script, when the form has already loaded both lists
        // and still has its Delete button enabled.
        Exec(QStringLiteral("DELETE FROM TblTariff WHERE Tariff_Code = %1").arg(other));
        d.Click(IDC_TARIFF_DELETE);
        EXPECT_EQ(d.Text(IDC_TARIFF_COMBO), QStringLiteral("א"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT group_concat(Tariff_Name) FROM TblTariff").toString(), QStringLiteral("א"));
}

TEST_F(CustomerDlgTest, DeleteFromTheDetailsAsksThereAndTheListDoesNotAskAgain)
{
    AddCustomer(QStringLiteral("לקוח"));
    AnswerMessage(QStringLiteral("האם למחוק את הלקוח?"), IDOK);
    EditFirstCustomer([](CCustomerDlg& d) { return d.Click(IDC_DETAILS_DELETE); });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 0);
    // One message in all: the details dialog asked, and the list carried out the deletion without
    // repeating the question.
    EXPECT_EQ(Messages().size(), 1);
}

// A Delete or Save that the number check refuses keeps the dialog open and takes its answers back:
// the next Save saves the customer (not deletes it) and asks its questions again.
TEST_F(CustomerDlgTest, RefusedDeleteLeavesTheNextSaveASave)
{
    AddCustomer(QStringLiteral("לקוח"));
    AnswerMessage(QStringLiteral("האם למחוק את הלקוח?"), IDOK);
    AnswerMessage(QStringLiteral("מספר שלם"));
    EditFirstCustomer([](CCustomerDlg& d) {
        // Empty terms make the number check refuse the Delete after the question has been answered
        // with OK.
        d.Type(IDC_CUST_TERMS, QString());
        d.Click(IDC_DETAILS_DELETE);
        EXPECT_FALSE(d.HasEnded());
        // If this flag stayed set, the list would take the end of the next Save as a request to
        // delete.
        EXPECT_FALSE(d.m_bDelete);
        d.Type(IDC_CUST_TERMS, QStringLiteral("30"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Customer_Name || '/' || Customer_Shotef FROM TblCustomer").toString(),
        QStringLiteral("לקוח/30"));
}

TEST_F(CustomerDlgTest, RefusedSaveTakesBackTheAnswerToCreateAContact)
{
    // Two contact questions are queued because the first answer, OK, is given to a Save that the
    // number check then refuses. The second Save must ask again, and its Cancel is the answer that
    // counts.
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDOK);
    AnswerMessage(QStringLiteral("מספר שלם"));
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    // A contacts list opening after the save would fail the test: no script answers it.
    AddNewCustomer([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("אורן"));
        d.Type(IDC_CUST_TERMS, QString());
        d.Click(IDC_DETAILS_SAVE);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_FALSE(d.m_bCreateContact);
        d.Type(IDC_CUST_TERMS, QStringLiteral("0"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 1);
    // Messages() holds whole texts, so the full wording is needed here, unlike in the queued
    // answers.
    EXPECT_EQ(Messages().count(QStringLiteral("האם ליצור איש קשר (למשל, לשם שמירת כתובת הדואר האלקטרוני)?")), 2);
}

TEST_F(CustomerDlgTest, RefusedSaveAsksAgainWhetherTheContactsFollowTheAddress)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    AddContact(code, QStringLiteral("רון"));
    // The first answer belongs to a refused Save. The contact ends up with the new address, which
    // shows that the second answer, OK, was the one used.
    AnswerMessage(QStringLiteral("האם לעדכן את הכתובת"), IDCANCEL);
    AnswerMessage(QStringLiteral("מספר שלם"));
    AnswerMessage(QStringLiteral("האם לעדכן את הכתובת"), IDOK);
    EditFirstCustomer([](CCustomerDlg& d) {
        d.Type(IDC_CUST_ADDRESS, QStringLiteral("הרצל 5"));
        d.Type(IDC_CUST_TERMS, QString());
        d.Click(IDC_DETAILS_SAVE);
        d.Type(IDC_CUST_TERMS, QStringLiteral("0"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Contact_Address FROM TblContact").toString(), QStringLiteral("הרצל 5"));
}

TEST_F(CustomerDlgTest, BlankNameIsRefusedAndTheNameIsComparedWithoutItsBlanks)
{
    AddCustomer(QStringLiteral("אקמה"));
    const QString empty = QStringLiteral("נא להזין את שם הלקוח");
    const QString taken = QStringLiteral("קיים כבר לקוח בשם זה.");
    AnswerMessage(empty);
    AnswerMessage(taken);
    AnswerMessage(taken);
    AddNewCustomer([](CCustomerDlg& d) {
        // Blanks alone count as an empty name. A trailing blank and a leading tab are ignored in
        // the comparison, so both other names collide with the stored one.
        for (const QString& name : { QStringLiteral("  \t "), QStringLiteral("אקמה "), QStringLiteral("\tאקמה") }) {
            d.Type(IDC_CUST_NAME, name);
            d.Click(IDC_DETAILS_SAVE);
            EXPECT_FALSE(d.HasEnded());
        }
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Messages(), QStringList({ empty, taken, taken }));
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer").toInt(), 1);
}

// Typing stops at each field's limit, in one-line fields and in the comment of several lines (where a
// line break counts two), and never keeps half of an emoji.
TEST_F(CustomerDlgTest, TypingStopsAtTheLimitWithoutSplittingACharacter)
{
    // The emoji takes two QChars, a surrogate pair, so it can straddle a limit that is counted in
    // QChars.
    const QString emoji = QString::fromUtf8("\U0001F600");
    const QString alef(49, QChar(u'א'));
    struct Case {
        int id;
        QString typed;
        QString shown;
    };
    // The limits are 50 for the name and 255 for the comment. 49 + 2 = 51 drops the emoji whole,
    // though one unit would still fit, while 48 + 2 = 50 keeps it. In the last case the line break
    // counts two: 2 + 2 + 251 = 255.
    const Case cases[] = {
        { IDC_CUST_NAME, alef + emoji, alef },
        { IDC_CUST_NAME, alef.left(48) + emoji, alef.left(48) + emoji },
        { IDC_CUST_COMMENT, QString(300, u'x'), QString(255, u'x') },
        { IDC_CUST_COMMENT, QString(254, u'x') + emoji, QString(254, u'x') },
        { IDC_CUST_COMMENT, QStringLiteral("ab\r\n") + QString(252, u'x'),
            QStringLiteral("ab\r\n") + QString(251, u'x') },
    };
    AnswerMessage(QStringLiteral("האם ליצור איש קשר"), IDCANCEL);
    AddNewCustomer([&](CCustomerDlg& d) {
        for (const Case& c : cases) {
            d.Type(c.id, c.typed);
            EXPECT_EQ(d.Text(c.id), c.shown) << c.id << " " << c.typed.size();
        }
        // The loop left the name at its second case, so the first one is typed again to check that
        // the stored name is cut like the shown one.
        d.Type(IDC_CUST_NAME, alef + emoji);
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Scalar("SELECT Customer_Name FROM TblCustomer").toString(), alef);
    EXPECT_EQ(
        Scalar("SELECT Customer_Comment FROM TblCustomer").toString(), QStringLiteral("ab\r\n") + QString(251, u'x'));
}

// Another PC stores a name this form is about to store, after the form looked at it: the save's own check finds
// it, says so and keeps the form open with what was typed. A new price list (inserted in another program's
// transaction that commits while this one waits), and a new customer (stored while its form asked about a contact).
TEST_F(CustomerDlgTest, ANameAnotherPcStoredMeanwhileIsRefusedByTheSave)
{
    const long code = AddCustomer(QStringLiteral("לקוח"));
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    // The row is inserted but not committed, so this program can't see it yet and the form's first
    // look at the names finds none taken.
    ASSERT_EQ(
        other.Send(
            QStringLiteral("INSERT INTO TblTariff (Tariff_Name, Tariff_CustomerCode) VALUES ('דחוף', %1)").arg(code)),
        QStringLiteral("ok"));
    driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) {
        d.Type(IDC_NEW_TARIFF_NAME, QStringLiteral("דחוף"));
        return d.Click(IDOK);
    });
    AnswerMessage(QStringLiteral("קיים כבר תעריפון בשם הזה"));
    driver.Answer<CNewTariffDlg>([](CNewTariffDlg& d) { return d.Click(IDCANCEL); }); // asked again
    {
        // It must exist before the dialogs run, as the other program's commit has to fall inside
        // the wait of this one's insert. The block ends its life before the other process is used
        // again.
        const CommitWhileWaited commit(other);
        EditFirstCustomer([](CCustomerDlg& d) {
            d.Click(IDC_TARIFF_NEW);
            return d.Click(IDCANCEL);
        });
        // Without this check the test could pass even if the commit had never happened during the
        // wait.
        EXPECT_TRUE(commit.Committed());
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblTariff WHERE Tariff_Name = ?", { QStringLiteral("דחוף") }).toInt(), 1);

    // The first lambda picks the message to answer and the second acts while it is open. At that
    // moment the form has already found the name free, so the insert below makes that finding out
    // of date.
    driver.Answer<CMessageDlg>([](CMessageDlg& d) { return d.m_strText.contains(QStringLiteral("האם ליצור איש קשר")); },
        [&other](CMessageDlg& d) {
            EXPECT_EQ(other.Send(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('אקמה')")),
                QStringLiteral("ok"));
            return d.Click(IDCANCEL);
        });
    AnswerMessage(QStringLiteral("קיים כבר לקוח בשם זה."));
    AddNewCustomer([](CCustomerDlg& d) {
        d.Type(IDC_CUST_NAME, QStringLiteral("אקמה"));
        d.Click(IDC_DETAILS_SAVE);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(d.Text(IDC_CUST_NAME), QStringLiteral("אקמה"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblCustomer WHERE Customer_Name = 'אקמה'").toInt(), 1);
    // Both refusals share these opening words, so the count covers the price list and the customer
    // together. On a failure every message shown is printed.
    EXPECT_EQ(Messages().filter(QStringLiteral("קיים כבר")).size(), 2) << Messages().join(u'|').toStdString();
}
