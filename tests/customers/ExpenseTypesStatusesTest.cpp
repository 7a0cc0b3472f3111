/*
 * Runs the expense types dialog and the statuses dialog as a user would and checks both what they
 * show and what they leave in the database. A test first prepares rows and queues the answers to
 * the message boxes it expects, then passes Run a script that works the controls and ends by
 * closing the dialog. After that it reads the tables back with SQL. The statuses dialog edits
 * several tables, chosen by its kind combo, and the tests lean on names that are fixed in one
 * table and ordinary in another.
 */
#include "tests/customers/CustomersFixture.h"

#include "customers/ExpenseTypesDlg.h"
#include "customers/StatusesDlg.h"
#include "resources/main/resource.h"

class ReferenceFormsTest : public CustomersTest {
protected:
    // The script is handed to the driver before DoModal, because that call returns only when the
    // dialog has closed. The dialog type has to be named by the caller, as in Run<CStatusesDlg>,
    // since it cannot be deduced from a lambda. The result is the code the dialog ended with.
    template <class Dlg> int Run(std::function<int(Dlg&)> script)
    {
        driver.Answer<Dlg>(std::move(script));
        Dlg dlg;
        return dlg.DoModal();
    }
    // Gives one text for a whole status table, with name:open:default for a row and a space
    // between rows. The inner SELECT orders by code, so the expected text does not depend on the
    // name order of the dialog's list. A row with a NULL in one of the three columns would drop
    // out of the text, since || with NULL gives NULL and group_concat skips it.
    QString StatusesOf(const QString& table)
    {
        return Scalar(
            QStringLiteral("SELECT group_concat(Status_Name || ':' || Status_IsOpen || ':' || Status_Default, ' ') "
                           "FROM (SELECT * FROM %1 ORDER BY Status_Code)")
                .arg(table))
            .toString();
    }
};

TEST_F(ReferenceFormsTest, ExpenseTypesHideTheReservedOnesAndAddNewTypesAtTheEnd)
{
    // Two refusals are expected, in the order of the script: the first save has a name of blanks
    // alone, the second has a name but an empty percentage.
    AnswerMessage(QStringLiteral("חובה להקליד שם לסוג ההוצאה"));
    AnswerMessage(QStringLiteral("חובה להקליד ערך לאחוז ההכרה במע''מ"));
    const int result = Run<CExpenseTypesDlg>([](CExpenseTypesDlg& d) {
        // The database already holds the reserved types, yet the list starts empty, and the form
        // starts with the values of a new type: 100 percent and the expense choice.
        EXPECT_TRUE(Entries(d, IDC_EXPTYPE_LIST).isEmpty());
        EXPECT_EQ(d.Text(IDC_EXPTYPE_PERCENT), QStringLiteral("100"));
        EXPECT_TRUE(d.IsChecked(IDC_EXPTYPE_EXPENSE));
        d.Type(IDC_EXPTYPE_NAME, QStringLiteral("   "));
        d.Click(IDC_EXPTYPE_SAVE);
        d.Type(IDC_EXPTYPE_NAME, QStringLiteral("משרד"));
        d.Type(IDC_EXPTYPE_PERCENT, QString());
        d.Click(IDC_EXPTYPE_SAVE);
        // A percentage above 100 is accepted. The name typed before the refused save is still in
        // the form, so this save stores it together with 150.
        d.Type(IDC_EXPTYPE_PERCENT, QStringLiteral("150"));
        d.Click(IDC_EXPTYPE_SAVE);
        d.Click(IDC_EXPTYPE_NEW);
        EXPECT_FALSE(d.IsEnabled(IDC_EXPTYPE_DELETE));
        d.Type(IDC_EXPTYPE_NAME, QStringLiteral("א מחשב"));
        d.Click(IDC_EXPTYPE_ASSET);
        d.Click(IDC_EXPTYPE_SAVE);
        // During the session a new type goes to the end of the list, although its name begins with
        // an alef and would sort before the other one.
        EXPECT_EQ(Entries(d, IDC_EXPTYPE_LIST), (QStringList { QStringLiteral("משרד"), QStringLiteral("א מחשב") }));
        EXPECT_TRUE(d.IsEnabled(IDC_EXPTYPE_DELETE));
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Codes up to 1 are the reserved types and are left out. The first row has the typed 150 and
    // property flag 0. The second was saved with the percentage a new form offers, 100, and with
    // flag 1 from the asset choice.
    EXPECT_EQ(Scalar("SELECT group_concat(ExpenseType_Desc || ':' || ExpenseType_VATPercent || ':' || "
                     "ExpenseType_IsProperty, ' ') "
                     "FROM (SELECT * FROM TblExpenseType WHERE ExpenseType_Code > 1 ORDER BY ExpenseType_Code)")
                  .toString(),
        QStringLiteral("משרד:150.0:0 א מחשב:100.0:1"));
    // Opened again, the types stand in name order.
    Run<CExpenseTypesDlg>([](CExpenseTypesDlg& d) {
        // The first entry is selected on opening, so the controls show the asset type. A
        // percentage loaded from a row has two decimals, 100.00, unlike the plain 100 of a new
        // form.
        EXPECT_EQ(Entries(d, IDC_EXPTYPE_LIST), (QStringList { QStringLiteral("א מחשב"), QStringLiteral("משרד") }));
        EXPECT_TRUE(d.IsChecked(IDC_EXPTYPE_ASSET));
        EXPECT_EQ(d.Text(IDC_EXPTYPE_PERCENT), QStringLiteral("100.00"));
        return d.PressEscape();
    });
}

TEST_F(ReferenceFormsTest, ExpenseTypeUsedByAnExpenseStaysAndAFreeOneGoes)
{
    // The names begin with alef and bet to fix their places in the list: the type in use comes
    // first and is selected on opening, the free one has index 1.
    Exec("INSERT INTO TblExpenseType (ExpenseType_Desc, ExpenseType_VATPercent) VALUES ('א בשימוש', 100), ('ב חופשי', "
         "66.67)");
    Exec("INSERT INTO TblExpense (Expense_TypeCode) SELECT ExpenseType_Code FROM TblExpenseType WHERE ExpenseType_Desc "
         "= 'א בשימוש'");
    // The answers follow the clicks: the first deletion is confirmed and then refused because an
    // expense carries the type, the second is confirmed and goes through. The last click on Delete
    // has no answer here, as the button is disabled by then.
    AnswerMessage(QStringLiteral("האם למחוק את הפריט?"), IDOK);
    AnswerMessage(QStringLiteral("לא ניתן למחוק את סוג ההוצאה"));
    AnswerMessage(QStringLiteral("האם למחוק את הפריט?"), IDOK);
    Run<CExpenseTypesDlg>([](CExpenseTypesDlg& d) {
        d.Click(IDC_EXPTYPE_DELETE);
        d.SelectListBoxItem(IDC_EXPTYPE_LIST, 1);
        EXPECT_EQ(d.Text(IDC_EXPTYPE_PERCENT), QStringLiteral("66.67"));
        d.Click(IDC_EXPTYPE_DELETE);
        // The last entry was removed: the new last one is selected and shown.
        EXPECT_EQ(Entries(d, IDC_EXPTYPE_LIST), QStringList { QStringLiteral("א בשימוש") });
        EXPECT_EQ(d.Text(IDC_EXPTYPE_NAME), QStringLiteral("א בשימוש"));
        d.Click(IDC_EXPTYPE_NEW);
        d.Click(IDC_EXPTYPE_DELETE); // disabled after New
        return d.Click(IDOK);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblExpenseType").toInt(), 3); // the reserved two and the one in use
}

TEST_F(ReferenceFormsTest, ProtectedStatusesKeepTheirNameButChangeTheirState)
{
    Run<CStatusesDlg>([](CStatusesDlg& d) {
        EXPECT_EQ(d.GetKindTable(), QStringLiteral("Offer"));
        // Switching the kind reloads the list from the other table and selects its first entry,
        // which is why the checks on the unpaid status below need no selection of their own.
        d.SelectComboItem(IDC_STATUS_KIND, 1);
        EXPECT_EQ(d.GetKindTable(), QStringLiteral("Invoice"));
        EXPECT_EQ(Entries(d, IDC_STATUS_LIST),
            (QStringList { QStringLiteral("לא שולם"), QStringLiteral("מבוטל"), QStringLiteral("שולם") }));
        EXPECT_FALSE(d.IsEnabled(IDC_STATUS_NAME)); // "לא שולם" among the invoice statuses
        EXPECT_FALSE(d.IsEnabled(IDC_STATUS_DELETE));
        // Index 1 is the cancelled status. It cannot be deleted, but its state can be changed, and
        // saving that must not unlock the Delete button.
        d.SelectListBoxItem(IDC_STATUS_LIST, 1);
        EXPECT_FALSE(d.IsEnabled(IDC_STATUS_DELETE));
        d.Click(IDC_STATUS_OPEN);
        d.Click(IDC_STATUS_SAVE);
        EXPECT_FALSE(d.IsEnabled(IDC_STATUS_DELETE));
        // The name field was disabled for a fixed status, so New has to enable it again. Delete
        // stays disabled because there is no stored row yet.
        d.Click(IDC_STATUS_NEW);
        EXPECT_TRUE(d.IsEnabled(IDC_STATUS_NAME));
        EXPECT_FALSE(d.IsEnabled(IDC_STATUS_DELETE));
        return d.Click(IDOK);
    });
    // The rows stand in code order, not in the name order of the list. The open flag 1 of the last
    // row is the state saved in the script, and the three names are unchanged.
    EXPECT_EQ(StatusesOf("TblInvoiceStatus"), QStringLiteral("לא שולם:1:1 שולם:0:2 מבוטל:1:0"));
}

TEST_F(ReferenceFormsTest, UnpaidIsAnOrdinaryNameAmongWorkStatuses)
{
    Exec(QStringLiteral("INSERT INTO TblWorkStatus (Status_Name, Status_IsOpen) VALUES ('לא שולם', 1)"));
    Run<CStatusesDlg>([](CStatusesDlg& d) {
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("עבודות"));
        // The entry is looked up by its text, so the test does not depend on where the name order
        // puts it. The same name that is locked among the invoice statuses must be editable and
        // deletable here.
        d.SelectListBoxItem(IDC_STATUS_LIST, Entries(d, IDC_STATUS_LIST).indexOf(QStringLiteral("לא שולם")));
        EXPECT_EQ(d.Text(IDC_STATUS_NAME), QStringLiteral("לא שולם"));
        EXPECT_TRUE(d.IsEnabled(IDC_STATUS_NAME));
        EXPECT_TRUE(d.IsEnabled(IDC_STATUS_DELETE));
        return d.Click(IDOK);
    });
}

TEST_F(ReferenceFormsTest, ARoleBelongsToOneStatusOfItsTableOnly)
{
    Run<CStatusesDlg>([](CStatusesDlg& d) {
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("עבודות"));
        d.Click(IDC_STATUS_NEW);
        d.Type(IDC_STATUS_NAME, QStringLiteral("ממתין ללקוח"));
        // This role is stored as Status_Default 1. Saving it on the new status has to take it from
        // the status that held it before.
        d.Click(IDC_STATUS_ROLE_NEW);
        d.Click(IDC_STATUS_SAVE);
        EXPECT_EQ(Entries(d, IDC_STATUS_LIST).last(), QStringLiteral("ממתין ללקוח"));
        return d.Click(IDOK);
    });
    // With a single holder group_concat gives just its name; a second holder would add a comma and
    // another name, and the comparison would fail.
    EXPECT_EQ(Scalar("SELECT group_concat(Status_Name) FROM TblWorkStatus WHERE Status_Default = 1").toString(),
        QStringLiteral("ממתין ללקוח"));
    // The role is unique within a table and not across them, so the offer and the invoice statuses
    // must still have a holder each.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblOfferStatus WHERE Status_Default = 1").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceStatus WHERE Status_Default = 1").toInt(), 1);
}

TEST_F(ReferenceFormsTest, EmptyNamesAndSecondFixedNamesAreRefused)
{
    // One message for each refused save: an empty name, the fixed name among the offer statuses,
    // with which the dialog opens, and the fixed name among the invoice statuses.
    AnswerMessage(QStringLiteral("נא להזין את שם הסטטוס"));
    AnswerMessage(QStringLiteral("קיים כבר סטטוס בשם \"מבוטל\""));
    AnswerMessage(QStringLiteral("קיים כבר סטטוס בשם \"לא שולם\""));
    Run<CStatusesDlg>([](CStatusesDlg& d) {
        d.Click(IDC_STATUS_NEW);
        d.Click(IDC_STATUS_SAVE);
        d.Type(IDC_STATUS_NAME, QStringLiteral("מבוטל"));
        d.Click(IDC_STATUS_SAVE);
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("חשבוניות וקבלות"));
        d.Click(IDC_STATUS_NEW);
        d.Type(IDC_STATUS_NAME, QStringLiteral("לא שולם"));
        d.Click(IDC_STATUS_SAVE);
        // The refused save left the form on a new entry, so typing another name and saving adds a
        // row. That makes two rows with this name, counted below.
        d.Type(IDC_STATUS_NAME, QStringLiteral("שולם")); // an ordinary name may repeat
        d.Click(IDC_STATUS_SAVE);
        return d.Click(IDOK);
    });
    // The two refused saves on the offer statuses must not have added a row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblOfferStatus").toInt(), 4);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceStatus WHERE Status_Name = 'שולם'").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceStatus WHERE Status_Name = 'לא שולם'").toInt(), 1);
}

// The blanks around a name are no part of it: a status renamed " מבוטל " is the fixed name and refused, so is
// "מבוטל" where an older version stored the fixed name with a blank, and a name is stored without them.
TEST_F(ReferenceFormsTest, NamesAreComparedAndStoredWithoutTheirBlanks)
{
    // Only the work status with code 3 gets the trailing blank. Typing the plain fixed name for
    // another work status later has to collide with this stored spelling.
    Exec("UPDATE TblWorkStatus SET Status_Name = 'מבוטל ' WHERE Status_Code = 3");
    AnswerMessage(QStringLiteral("קיים כבר סטטוס בשם \"מבוטל\""));
    AnswerMessage(QStringLiteral("קיים כבר סטטוס בשם \"מבוטל\""));
    auto rename = [](CStatusesDlg& d, const QString& from, const QString& to) {
        d.SelectListBoxItem(IDC_STATUS_LIST, int(Entries(d, IDC_STATUS_LIST).indexOf(from)));
        d.Type(IDC_STATUS_NAME, to);
        d.Click(IDC_STATUS_SAVE);
    };
    Run<CStatusesDlg>([&](CStatusesDlg& d) {
        // Refused, so the offer status with code 2 keeps its old name. The New that follows leaves
        // the refused text behind and starts a separate entry.
        rename(d, QStringLiteral("אושרה"), QStringLiteral(" מבוטל "));
        d.Click(IDC_STATUS_NEW);
        d.Type(IDC_STATUS_NAME, QStringLiteral("  בהמתנה "));
        d.Click(IDC_STATUS_SAVE);
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("עבודות"));
        rename(d, QStringLiteral("הסתיימה"), QStringLiteral("מבוטל"));
        return d.Click(IDOK);
    });
    // Two messages are the two refused renames; saving the new name with blanks around it must
    // raise none.
    EXPECT_EQ(Messages().size(), 2);
    EXPECT_EQ(
        Scalar("SELECT Status_Name FROM TblOfferStatus WHERE Status_Code = 2").toString(), QStringLiteral("אושרה"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblOfferStatus WHERE Status_Name = 'בהמתנה'").toInt(), 1);
    EXPECT_EQ(
        Scalar("SELECT Status_Name FROM TblWorkStatus WHERE Status_Code = 2").toString(), QStringLiteral("הסתיימה"));
}

// Any Unicode blank around a name is no part of it either: a no-break space (as text pasted from a web page
// carries), a narrow one, a wide one or a direction mark. Typed around "מבוטל" it is refused; stored so by
// an older version it still counts; around a new name it is not stored.
TEST_F(ReferenceFormsTest, UnicodeBlanksAroundANameAreNoPartOfIt)
{
    Exec(QStringLiteral("UPDATE TblWorkStatus SET Status_Name = ? WHERE Status_Code = 3"),
        { QStringLiteral("מבוטל\u00A0") });
    const QString typed[]
        = { QStringLiteral("\u00A0מבוטל"), QStringLiteral("מבוטל\u202F"), QStringLiteral("\u2003מבוטל\u200F\u00A0") };
    // Three refusals are for the typed spellings among the invoice statuses. The fourth is for the
    // rename among the work statuses, where the stored name is the one with the no-break space.
    for (int i = 0; i < 4; ++i)
        AnswerMessage(QStringLiteral("קיים כבר סטטוס בשם \"מבוטל\""));
    Run<CStatusesDlg>([&](CStatusesDlg& d) {
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("חשבוניות וקבלות"));
        for (const QString& name : typed) {
            // New before each spelling makes it an attempt to add a status of its own, not a
            // correction of the one refused before.
            d.Click(IDC_STATUS_NEW);
            d.Type(IDC_STATUS_NAME, name);
            d.Click(IDC_STATUS_SAVE);
        }
        d.Click(IDC_STATUS_NEW);
        d.Type(IDC_STATUS_NAME, QStringLiteral("\u00A0בהמתנה\u202F"));
        d.Click(IDC_STATUS_SAVE);
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("עבודות"));
        d.SelectListBoxItem(IDC_STATUS_LIST, int(Entries(d, IDC_STATUS_LIST).indexOf(QStringLiteral("הסתיימה"))));
        d.Type(IDC_STATUS_NAME, QStringLiteral("מבוטל"));
        d.Click(IDC_STATUS_SAVE);
        return d.Click(IDOK);
    });
    EXPECT_EQ(Messages().size(), 4);
    // The pattern finds the name with anything around it, the next check only the exact name. Both
    // giving 1 means that the one row is the plain fixed name and no padded spelling was stored.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceStatus WHERE Status_Name LIKE '%מבוטל%'").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceStatus WHERE Status_Name = 'מבוטל'").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceStatus WHERE Status_Name = 'בהמתנה'").toInt(), 1);
    EXPECT_EQ(
        Scalar("SELECT Status_Name FROM TblWorkStatus WHERE Status_Code = 2").toString(), QStringLiteral("הסתיימה"));
}

// A blank inside a name, of any kind or width and however many, is one plain space, and an invisible format
// character inside it or around it is no part of it: "לא" and "שולם" with a no-break space, a tab or a wide space
// between them, with a zero-width space, a word joiner or a soft hyphen inside a word, or wrapped in a direction
// embedding or isolate (as some editors paste it), are the existing "לא שולם" and refused, also when the stored one
// was written so by an older version; a new name is stored with one plain space and without those characters, so
// that the lookups by name find it.
TEST_F(ReferenceFormsTest, BlanksInsideANameAreOnePlainSpace)
{
    // The text is complete with its closing full stop because Messages() is compared with it for
    // equality below.
    const QString taken = QStringLiteral("קיים כבר סטטוס בשם \"לא שולם\".");
    const struct {
        const char* name;
        QString stored; // the existing unpaid status as the database holds it
        QString typed;
    } cases[] = {
        { "a no-break space", QStringLiteral("לא שולם"), QStringLiteral("לא\u00A0שולם") },
        { "a tab and a wide space", QStringLiteral("לא שולם"), QStringLiteral("לא\t\u2003שולם") },
        { "a narrow no-break space and a mark", QStringLiteral("לא שולם"), QStringLiteral("לא\u202F\u200Fשולם") },
        { "an ideographic space", QStringLiteral("לא שולם"), QStringLiteral("לא\u3000שולם") },
        { "stored with a no-break space", QStringLiteral("לא\u00A0שולם"), QStringLiteral("לא שולם") },
        { "a zero-width space", QStringLiteral("לא שולם"), QStringLiteral("לא שו\u200Bלם") },
        { "a word joiner", QStringLiteral("לא שולם"), QStringLiteral("לא שו\u2060לם") },
        { "a soft hyphen", QStringLiteral("לא שולם"), QStringLiteral("לא שו\u00ADלם") },
        { "a right-to-left embedding", QStringLiteral("לא שולם"), QStringLiteral("\u202Bלא שולם\u202C") },
        { "a right-to-left isolate", QStringLiteral("לא שולם"), QStringLiteral("\u2067לא שולם\u2069") },
        { "stored with a zero-width joiner", QStringLiteral("לא\u200D שולם"), QStringLiteral("לא שולם") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Code 1 is the unpaid invoice status. Every round writes its spelling anew, so a round
        // does not depend on what the one before it stored.
        Exec(QStringLiteral("UPDATE TblInvoiceStatus SET Status_Name = ? WHERE Status_Code = 1"), { c.stored });
        AnswerMessage(taken);
        Run<CStatusesDlg>([&](CStatusesDlg& d) {
            d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("חשבוניות וקבלות"));
            d.Click(IDC_STATUS_NEW);
            d.Type(IDC_STATUS_NAME, c.typed);
            d.Click(IDC_STATUS_SAVE);
            // The stored one, however written, is the fixed name: it is neither renamed nor deleted.
            d.SelectListBoxItem(IDC_STATUS_LIST, int(Entries(d, IDC_STATUS_LIST).indexOf(c.stored)));
            EXPECT_FALSE(d.IsEnabled(IDC_STATUS_NAME));
            EXPECT_FALSE(d.IsEnabled(IDC_STATUS_DELETE));
            return d.Click(IDOK);
        });
        // Exactly one message a round: the typed spelling is refused, while selecting the stored
        // one and closing raise nothing. The log is cleared at the end of the round so that the
        // next comparison starts from an empty one.
        EXPECT_EQ(Messages(), QStringList { taken });
        EXPECT_EQ(Scalar("SELECT count(*) FROM TblInvoiceStatus WHERE Status_Name LIKE 'לא%'").toInt(), 1);
        driver.ClearLog();
    }

    Run<CStatusesDlg>([](CStatusesDlg& d) {
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("עבודות"));
        d.Click(IDC_STATUS_NEW);
        // The isolate marks and the blanks at both ends go, the zero-width space and the soft
        // hyphen vanish from inside their words, and the en space, no-break space and plain space
        // between the words become one space. What remains is the two-word name looked up below,
        // in the list and in the table.
        d.Type(IDC_STATUS_NAME, QStringLiteral("\u2067\u00A0ממתי\u200Bנה\u2002\u00A0 לאי\u00ADשור\u3000\u2069"));
        d.Click(IDC_STATUS_SAVE);
        EXPECT_TRUE(Entries(d, IDC_STATUS_LIST).contains(QStringLiteral("ממתינה לאישור")));
        return d.Click(IDOK);
    });
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWorkStatus WHERE Status_Name = 'ממתינה לאישור'").toInt(), 1);
}

TEST_F(ReferenceFormsTest, StatusInUseIsNotDeletedWhateverCarriesIt)
{
    // Each row names a kind, its status table and an insert that makes some other row carry the
    // status. TblWork appears twice because Work_IsOffer decides which table its status code
    // belongs to: 0 for the work statuses, -1 for the offer statuses.
    const struct {
        const char* kind;
        const char* table;
        const char* insert;
    } uses[] = {
        { "עבודות", "TblWorkStatus", "INSERT INTO TblWorkCont (Work_StatusCode) VALUES (%1)" },
        { "עבודות", "TblWorkStatus", "INSERT INTO TblWork (Work_IsOffer, Work_StatusCode) VALUES (0, %1)" },
        { "הצעות מחיר", "TblOfferStatus", "INSERT INTO TblWork (Work_IsOffer, Work_StatusCode) VALUES (-1, %1)" },
        { "חשבוניות וקבלות", "TblInvoiceStatus", "INSERT INTO TblInvoiceRec (Invoice_StatusCode) VALUES (%1)" },
        { "חשבוניות וקבלות", "TblInvoiceStatus", "INSERT INTO TblInvoiceDeal (Invoice_StatusCode) VALUES (%1)" },
    };
    for (const auto& use : uses) {
        // The leading alef puts the status first in the list, so choosing the kind selects it and
        // the script can click Delete at once. The check on the name field confirms this before
        // the click.
        Exec(QStringLiteral("INSERT INTO %1 (Status_Name) VALUES ('א בשימוש')").arg(use.table));
        const long code = LastCode(use.table, "Status_Code");
        Exec(QString::fromLatin1(use.insert).arg(code));
        // The user confirms the deletion first; the refusal comes after that, and the row must
        // still be there when the dialog has closed.
        AnswerMessage(QStringLiteral("האם למחוק את הסטטוס?"), IDOK);
        AnswerMessage(QStringLiteral("לא ניתן למחוק את הסטטוס"));
        const QString kind = QString::fromUtf8(use.kind);
        Run<CStatusesDlg>([kind](CStatusesDlg& d) {
            d.SelectComboText(IDC_STATUS_KIND, kind);
            EXPECT_EQ(d.Text(IDC_STATUS_NAME), QStringLiteral("א בשימוש"));
            d.Click(IDC_STATUS_DELETE);
            return d.Click(IDOK);
        });
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Status_Code = %2").arg(use.table).arg(code)).toInt(),
            1)
            << use.insert;
        // The row is removed directly so that the next round on the same table finds a single
        // status with this name, the one whose code it has just read.
        Exec(QStringLiteral("DELETE FROM %1 WHERE Status_Code = %2").arg(use.table).arg(code));
    }
}

TEST_F(ReferenceFormsTest, DeletingTheLastEntrySelectsTheNewLastOne)
{
    AnswerMessage(QStringLiteral("האם למחוק את הסטטוס?"), IDOK);
    Run<CStatusesDlg>([](CStatusesDlg& d) {
        d.SelectComboText(IDC_STATUS_KIND, QStringLiteral("הצעות מחיר"));
        const QStringList before = Entries(d, IDC_STATUS_LIST);
        d.SelectListBoxItem(IDC_STATUS_LIST, int(before.size()) - 1);
        // The name is taken from the form before the deletion, since afterwards the form shows the
        // status that has become the last one.
        const QString removed = d.Text(IDC_STATUS_NAME);
        d.Click(IDC_STATUS_DELETE);
        const QStringList after = Entries(d, IDC_STATUS_LIST);
        EXPECT_EQ(after.size(), before.size() - 1);
        EXPECT_FALSE(after.contains(removed));
        EXPECT_EQ(d.Text(IDC_STATUS_NAME), after.last());
        return d.Click(IDOK);
    });
}

TEST_F(ReferenceFormsTest, DeletingTheOnlyExpenseTypeLeavesAClearedFormAndASecondDeleteDoesNothing)
{
    // With nothing selected the form must not show a row: the reserved type 0 is no entry of the list.
    Exec("INSERT INTO TblExpenseType (ExpenseType_Desc, ExpenseType_VATPercent, ExpenseType_IsProperty) "
         "VALUES ('ציוד', 50, 1)");
    // One answer for each of the two clicks on Delete, the second of which comes when the list is
    // already empty.
    AnswerMessage(QStringLiteral("האם למחוק את הפריט?"), IDOK);
    AnswerMessage(QStringLiteral("האם למחוק את הפריט?"), IDOK);
    Run<CExpenseTypesDlg>([](CExpenseTypesDlg& d) {
        d.Click(IDC_EXPTYPE_DELETE);
        EXPECT_TRUE(Entries(d, IDC_EXPTYPE_LIST).isEmpty());
        // The deleted type had 50 percent and the property flag, so 100 and the expense choice
        // cannot be left over from it. They are the values of a cleared form, with 0 as its code.
        EXPECT_EQ(d.Text(IDC_EXPTYPE_NAME), QString());
        EXPECT_EQ(d.Text(IDC_EXPTYPE_CODE), QStringLiteral("0"));
        EXPECT_EQ(d.Text(IDC_EXPTYPE_PERCENT), QStringLiteral("100"));
        EXPECT_TRUE(d.IsChecked(IDC_EXPTYPE_EXPENSE));
        EXPECT_TRUE(d.IsEnabled(IDC_EXPTYPE_DELETE));
        d.Click(IDC_EXPTYPE_DELETE);
        return d.Click(IDOK);
    });
    // The cleared form shows code 0, which is also the code of a reserved type. The count proves
    // that the second Delete did not remove that row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblExpenseType").toInt(), 2); // the reserved two
}

// A look-alike of a fixed name that an older version stored (wrapped in direction isolates, or with a no-break
// space) beside the real one locks neither: the real one keeps its name and changes its default role; the look-alike
// is an ordinary status, whose state changes with its name kept as stored, which is refused the fixed name when
// typed, and which is renamed and, unused, deleted.
TEST_F(ReferenceFormsTest, ALookAlikeBesideAFixedNameLocksNeitherStatus)
{
    const struct {
        const char* kind;
        const char* table;
        QString fixed;
        QString lookAlike;
    } cases[] = {
        { "חשבוניות וקבלות", "TblInvoiceStatus", QStringLiteral("לא שולם"), QStringLiteral("\u2067לא שולם\u2069") },
        { "עבודות", "TblWorkStatus", QStringLiteral("מבוטל"), QStringLiteral("מבוטל\u00A0") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        Exec(QStringLiteral("INSERT INTO %1 (Status_Name, Status_IsOpen, Status_Default) VALUES (?, 1, 0)").arg(table),
            { c.lookAlike });
        const QString taken = QStringLiteral("קיים כבר סטטוס בשם \"%1\".").arg(c.fixed);
        // Only one refusal is expected, for typing the fixed name over the look-alike. The later
        // question belongs to the deletion of the renamed status.
        AnswerMessage(taken);
        AnswerMessage(QStringLiteral("האם למחוק את הסטטוס?"));
        Run<CStatusesDlg>([&](CStatusesDlg& d) {
            d.SelectComboText(IDC_STATUS_KIND, QString::fromUtf8(c.kind));
            // Entries are found by their exact stored text, which keeps the two similar names
            // apart. The check on the name field makes sure that the intended one is loaded before
            // the script changes anything.
            const auto select = [&d](const QString& name) {
                d.SelectListBoxItem(IDC_STATUS_LIST, int(Entries(d, IDC_STATUS_LIST).indexOf(name)));
                EXPECT_EQ(d.Text(IDC_STATUS_NAME), name);
            };
            select(c.fixed);
            EXPECT_FALSE(d.IsEnabled(IDC_STATUS_NAME));
            EXPECT_FALSE(d.IsEnabled(IDC_STATUS_DELETE));
            // The closed role is stored as Status_Default 2. The name field is locked, but the
            // role can still be saved, and it has to leave the status that held it before.
            d.Click(IDC_STATUS_ROLE_CLOSED);
            d.Click(IDC_STATUS_SAVE);

            select(c.lookAlike);
            EXPECT_TRUE(d.IsEnabled(IDC_STATUS_NAME));
            EXPECT_TRUE(d.IsEnabled(IDC_STATUS_DELETE));
            // Only the state changes here. The save must pass although the stored name amounts to
            // the fixed one, because the name itself was not edited.
            d.Click(IDC_STATUS_CLOSED);
            d.Click(IDC_STATUS_SAVE);
            // Now the name is edited into the fixed one, which is refused. The ordinary name typed
            // next is accepted for the same row, and as nothing uses that status it can then be
            // deleted.
            d.Type(IDC_STATUS_NAME, c.fixed);
            d.Click(IDC_STATUS_SAVE);
            d.Type(IDC_STATUS_NAME, QStringLiteral("ממתין לבירור"));
            d.Click(IDC_STATUS_SAVE);
            EXPECT_TRUE(Entries(d, IDC_STATUS_LIST).contains(QStringLiteral("ממתין לבירור")));
            d.Click(IDC_STATUS_DELETE);
            EXPECT_FALSE(Entries(d, IDC_STATUS_LIST).contains(QStringLiteral("ממתין לבירור")));
            return d.Click(IDOK);
        });
        // The list is exact, so it also shows that saving the role, the state and the new name
        // raised no message.
        EXPECT_EQ(Messages(), (QStringList { taken, QStringLiteral("האם למחוק את הסטטוס?") }));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Status_Default FROM %1 WHERE Status_Name = ?").arg(table), { c.fixed })
                      .toInt(),
            2);
        // The real status has taken the role over; a former holder that kept it would make the
        // count 2.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Status_Default = 2").arg(table)).toInt(), 1);
        // The pattern catches any name that contains the fixed one with something added, and the
        // inequality leaves out the fixed one itself. A look-alike still in the table would be
        // counted.
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Status_Name <> ? AND Status_Name LIKE ?").arg(table),
                { c.fixed, QStringLiteral("%") + c.fixed + QStringLiteral("%") })
                .toInt(),
            0)
            << "the look-alike is gone";
        driver.ClearLog();
    }
}
