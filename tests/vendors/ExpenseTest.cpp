/*
 * Drives the expense details and the expenses list through scripted dialogs and compares what they
 * show with what is stored in TblExpense. The details are reached through the list: OpenExpense
 * opens an existing record, AddThroughDialog a new one, and RunList works on the list itself.
 * Scripts and message answers have to be queued before DoModal, which returns only when the dialog
 * has closed. The expected amounts rest on a VAT rate of 17%, and the expected rows on a current
 * date in December 2026.
 */
#include "tests/vendors/VendorsFixture.h"

#include "resources/main/resource.h"
#include "vendors/ExpenseDlg.h"
#include "vendors/ExpenseListDlg.h"

// The expenses list and the expense details: amounts completed at the VAT percent, the checks of a
// save, the vendor's preset type, and the rows of the period.
class ExpenseTest : public VendorsTest {
protected:
    // This standing answer serves the tests that script only the details. RunList queues its own
    // script for the same dialog class and relies on that one being used first.
    void SetUp() override
    {
        VendorsTest::SetUp();
        // A list left open after its details closes with its Close button.
        driver.AnswerAlways<CExpenseListDlg>([](CExpenseListDlg& d) { return d.Click(IDCANCEL); });
    }
    // The expense's details at once, as the subcontractor work's form opens them.
    void OpenExpense(long code)
    {
        CExpenseListDlg list;
        list.m_nOpenCode = code;
        list.DoModal();
    }
    // The preset runs on the list object before it opens, so it can set members that the opening
    // reads. It is tested first because calling an empty std::function throws.
    void RunList(std::function<int(CExpenseListDlg&)> script, std::function<void(CExpenseListDlg&)> preset = {})
    {
        driver.Answer<CExpenseListDlg>(std::move(script));
        CExpenseListDlg list;
        if (preset)
            preset(list);
        list.DoModal();
    }
    // A new expense typed into its details, through the list's add-at-once mode.
    void AddThroughDialog(std::function<int(CExpenseDlg&)> script)
    {
        driver.Answer<CExpenseDlg>(std::move(script));
        CExpenseListDlg list;
        list.m_bAddNew = true;
        list.DoModal();
    }
    // Joins the stored columns in this order: description, net, VAT, total, type, vendor, not-paid
    // flag, deal type, date. The net is worked out as total less VAT, for example 117 - 17 = 100.
    QString Stored(long code)
    {
        return Scalar(
            QStringLiteral("SELECT Expense_Desc || '|' || printf('%.2f', Expense_WithVat - Expense_Vat) || '|' "
                           "|| printf('%.2f', Expense_Vat) || '|' || printf('%.2f', Expense_WithVat) || '|' || "
                           "Expense_TypeCode || '|' || Expense_VendorCode || '|' || Expense_NotPaid || '|' || "
                           "Expense_DealTypeCode || '|' || Expense_Date FROM TblExpense WHERE Expense_Code = ")
            + QString::number(code))
            .toString();
    }
};

TEST_F(ExpenseTest, AmountsCompleteEachOtherAtTheVatPercent)
{
    struct Case {
        int field;
        QString typed;
        QString net, vat, total;
    };
    // The typed field keeps its text as typed, while the completed ones get two decimals. From a
    // total the net is the total divided by 1.17: 1000 gives 854.70, and the VAT is the remaining
    // 145.30.
    const QList<Case> cases = {
        { IDC_EXP_NET, QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("17.00"),
            QStringLiteral("117.00") },
        { IDC_EXP_TOTAL, QStringLiteral("117"), QStringLiteral("100.00"), QStringLiteral("17.00"),
            QStringLiteral("117") },
        { IDC_EXP_TOTAL, QStringLiteral("1000"), QStringLiteral("854.70"), QStringLiteral("145.30"),
            QStringLiteral("1000") },
        // 1.785 of VAT is half an agora: rounded once, up, and the total is the net plus the VAT shown.
        { IDC_EXP_NET, QStringLiteral("10.50"), QStringLiteral("10.50"), QStringLiteral("1.79"),
            QStringLiteral("12.29") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        AddThroughDialog([&c](CExpenseDlg& d) {
            EXPECT_EQ(d.Text(IDC_EXP_VAT_RATE), QStringLiteral("17.00%"));
            d.Type(c.field, c.typed);
            EXPECT_EQ(d.Text(IDC_EXP_NET), c.net);
            EXPECT_EQ(d.Text(IDC_EXP_VAT), c.vat);
            EXPECT_EQ(d.Text(IDC_EXP_TOTAL), c.total);
            // Cancelled, so that none of these cases stores a row; the count at the end of the
            // test relies on it.
            return d.Click(IDCANCEL);
        });
    }
    // With a total already there, leaving the amount changes nothing; only Save catches the mismatch.
    AnswerMessage(QStringLiteral("הסכומים לא תואמים"));
    // The total of 117 first fills in a net of 100 and a VAT of 17. Typing 200 over the net leaves
    // that VAT alone, where 17% of 200 would be 34. Save then finds 200 + 17 = 217 against 117 and
    // refuses.
    AddThroughDialog([](CExpenseDlg& d) {
        d.Type(IDC_EXP_DESC, QStringLiteral("נייר"));
        d.Type(IDC_EXP_TOTAL, QStringLiteral("117"));
        d.Type(IDC_EXP_NET, QStringLiteral("200"));
        EXPECT_EQ(d.Text(IDC_EXP_VAT), QStringLiteral("17.00"));
        d.Click(IDOK);
        EXPECT_FALSE(d.HasEnded());
        return d.Click(IDCANCEL);
    });
    EXPECT_TRUE(Messages().contains(QStringLiteral("הסכומים לא תואמים")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt(), 0);
}

TEST_F(ExpenseTest, SaveChecksTheDescriptionAndTheAmountsWithinOne)
{
    struct Case {
        QString desc, net, vat, total;
        QString message; // empty: saved
    };
    // Net plus VAT may differ from the total by up to 1, inclusive: 117 against 118 is saved, 117
    // against 118.01 is refused. A VAT of 0 is accepted when the net equals the total, but amounts
    // that are all zero get the same message as a missing description.
    const QList<Case> cases = {
        { QString(), QStringLiteral("100"), QStringLiteral("17"), QStringLiteral("117"),
            QStringLiteral("יש להקליד תיאור וסכומים להוצאה") },
        { QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("יש להקליד תיאור וסכומים להוצאה") },
        { QStringLiteral("x"), QStringLiteral("100"), QStringLiteral("17"), QStringLiteral("118.01"),
            QStringLiteral("הסכומים לא תואמים") },
        { QStringLiteral("x"), QStringLiteral("100"), QStringLiteral("17"), QStringLiteral("118"), QString() },
        { QStringLiteral("x"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("100"), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.desc + u'/' + c.total).toStdString());
        const int before = Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt();
        // The message log grows over the cases, so the count before the save is also the index of
        // the first message this case adds.
        const int messages = int(Messages().size());
        if (!c.message.isEmpty())
            AnswerMessage(c.message);
        AddThroughDialog([&c](CExpenseDlg& d) {
            d.Type(IDC_EXP_DESC, c.desc);
            // The total goes first because it completes the other two: 118 would give 100.85 and
            // 17.15. The VAT and the net are then typed over those values, and with a total
            // already there they no longer change it.
            d.Type(IDC_EXP_TOTAL, c.total);
            d.Type(IDC_EXP_VAT, c.vat);
            d.Type(IDC_EXP_NET, c.net);
            d.Click(IDOK);
            // A refused save leaves the dialog open and it must still be closed; after a
            // successful one it has already ended, and its own result is passed on.
            return d.HasEnded() ? d.Result() : d.Click(IDCANCEL);
        });
        const int after = Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt();
        if (c.message.isEmpty()) {
            EXPECT_EQ(after, before + 1);
            EXPECT_EQ(Messages().size(), messages);
        } else {
            EXPECT_EQ(after, before);
            // QList::value gives an empty string when the index is past the end, so a message that
            // never came fails the comparison instead of stopping the run.
            EXPECT_EQ(Messages().value(messages), c.message);
        }
    }
}

TEST_F(ExpenseTest, NewExpenseTakesTheFirstVendorsTypeAndIsStoredWithTodaysDate)
{
    Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Code, ExpenseType_Desc, ExpenseType_VATPercent) "
                        "VALUES (7, 'רכב', 66.67)"));
    // The two vendors have different preset types, 7 and 1, so the type shown tells which vendor
    // it was taken from.
    AddVendor(QStringLiteral("אלף"), 1, 0, 7);
    AddVendor(QStringLiteral("בית"), 0, 0, 1);
    AddThroughDialog([](CExpenseDlg& d) {
        // No vendor is chosen yet, but the type is already that of the first vendor.
        EXPECT_EQ(d.Text(IDC_EXP_VENDOR), QString());
        EXPECT_EQ(d.Text(IDC_EXP_TYPE), QStringLiteral("רכב"));
        EXPECT_EQ(d.Text(IDC_EXP_DEAL_TYPE), QString());
        // Deleting and showing related works need a stored expense, and a new one has no code yet.
        EXPECT_FALSE(d.IsEnabled(IDC_LIST_DELETE));
        EXPECT_FALSE(d.IsEnabled(IDC_EXP_RELATED_WORKS));
        d.SelectComboText(IDC_EXP_VENDOR, QStringLiteral("בית"));
        EXPECT_EQ(d.Text(IDC_EXP_TYPE), QStringLiteral("כללי"));
        // The spaces around the description are dropped when it is stored.
        d.Type(IDC_EXP_DESC, QStringLiteral("  תרגום  "));
        d.Type(IDC_EXP_NET, QStringLiteral("100"));
        d.Click(IDC_EXP_NOT_PAID);
        return d.Click(IDOK);
    });
    const long vendor = LastCode(QStringLiteral("TblVendor"), QStringLiteral("Vendor_Code"));
    // Type 1 came with the second vendor, the not-paid flag is 1 from the click, and the deal type
    // left empty is stored as 0. The date was never typed: it is the program's current date, which
    // this test expects to be 2026-12-16.
    EXPECT_EQ(Stored(LastCode(QStringLiteral("TblExpense"), QStringLiteral("Expense_Code"))),
        QStringLiteral("תרגום|100.00|17.00|117.00|1|%1|1|0|2026-12-16 00:00:00").arg(vendor));
}

// An expense made from subcontractor works has the type with code 0, "קבלני משנה": opened to type the
// subcontractor's invoice number, it shows that type, not its vendor's, and a plain Save keeps it.
TEST_F(ExpenseTest, AnExpenseOfTheSubcontractorsTypeKeepsItsTypeWhenSaved)
{
    Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Code, ExpenseType_Desc, ExpenseType_VATPercent) "
                        "VALUES (3, 'משרד', 50)"));
    // The vendor's preset type is 3 while the expense has type 0, so taking the vendor's type on
    // opening or on saving would show.
    const long vendor = AddVendor(QStringLiteral("מתרגמת"), 0, 0, 3);
    const long expense = AddExpense(QStringLiteral("2026-12-10"), QStringLiteral("עבודות תרגום"), 100, 17, 0, vendor);
    driver.Answer<CExpenseDlg>([](CExpenseDlg& d) {
        EXPECT_EQ(d.Text(IDC_EXP_TYPE), QStringLiteral("קבלני משנה"));
        d.Type(IDC_EXP_INVOICE_NO, QStringLiteral("4711"));
        return d.Click(IDOK);
    });
    OpenExpense(expense);
    // Only the invoice number was edited; type 0, the vendor, the amounts and the date must come
    // through the save unchanged.
    EXPECT_EQ(
        Stored(expense), QStringLiteral("עבודות תרגום|100.00|17.00|117.00|0|%1|0|0|2026-12-10 00:00:00").arg(vendor));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Expense_InvoiceNo FROM TblExpense")).toString(), QStringLiteral("4711"));
}

// The list's type filter "קבלני משנה" is that type alone; "הכל" and no choice are every type.
TEST_F(ExpenseTest, TheSubcontractorsTypeFilterListsThatTypeAlone)
{
    // Type code 0 is a real type here, so the filter has to tell it apart from having no type
    // chosen.
    AddExpense(QStringLiteral("2026-12-01"), QStringLiteral("מעבודות"), 100, 17, 0);
    AddExpense(QStringLiteral("2026-12-02"), QStringLiteral("כללית"), 100, 17, 1);
    RunList([](CExpenseListDlg& d) {
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "כללית", "מעבודות" }));
        d.SelectComboText(IDC_EXL_TYPE, QStringLiteral("קבלני משנה"));
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), QStringList { "מעבודות" });
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 1"));
        d.SelectComboText(IDC_EXL_TYPE, QStringLiteral("הכל"));
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3).size(), 2);
        // Clearing the filter must bring back both rows, just as choosing the entry for all types
        // does.
        d.Click(IDC_LIST_CLEAR);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3).size(), 2);
        return d.Click(IDCANCEL);
    });
}

TEST_F(ExpenseTest, ListShowsTheMonthLatestFirstAndKeepsRowsWhoseTypeOrVendorIsGone)
{
    const long vendor = AddVendor(QStringLiteral("ספק"), 1);
    AddExpense(QStringLiteral("2026-12-01"), QStringLiteral("ראשונה"), 100, 17, 1, vendor);
    // Neither type 99 nor vendor 555 exists. The row must still be listed, with those two columns
    // blank.
    AddExpense(QStringLiteral("2026-12-31"), QStringLiteral("אחרונה"), 12.8, 0, 99, 555);
    // One day before the month the list opens with, so it appears only once the start date is
    // moved back.
    AddExpense(QStringLiteral("2026-11-30"), QStringLiteral("קודם"), 5, 0);
    RunList([vendor](CExpenseListDlg& d) {
        // The amount column is the net: the older row shows 100.00, not its total of 117.
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS),
            (QList<QStringList> { { "2", "12.80", "", "אחרונה", "", "31/12/2026" },
                { "1", "100.00", "כללי", "ראשונה", "ספק", "01/12/2026" } }));
        EXPECT_EQ(d.Text(IDC_LIST_COUNT), QStringLiteral("כמות תוצאות: 2"));
        d.SelectComboText(IDC_EXL_VENDOR, QStringLiteral("ספק"));
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), QStringList { "ראשונה" });
        d.SetDate(IDC_EXL_FROM, QDate(2026, 1, 1));
        // Item 0 lifts the vendor filter, so the row with the unknown vendor is back along with
        // the November one.
        d.SelectComboItem(IDC_EXL_VENDOR, 0);
        d.Click(IDC_LIST_FILTER);
        EXPECT_EQ(Column(d, IDC_LIST_ROWS, 3), (QStringList { "אחרונה", "ראשונה", "קודם" }));
        // Clear also resets the dates, not just the vendor: the November row disappears again and
        // two remain.
        d.Click(IDC_LIST_CLEAR);
        EXPECT_EQ(Rows(d, IDC_LIST_ROWS).size(), 2);
        return d.Click(IDCANCEL);
    });
}

TEST_F(ExpenseTest, DeletingAnExpenseUnlinksTheSubcontractorWorksMadeIntoIt)
{
    const long customer = AddCustomer(QStringLiteral("לקוח"));
    const long source = AddSourceWork(customer, 1);
    const long work = AddSubWork(source, AddVendor(QStringLiteral("קבלן")));
    const long expense = AddExpense(QStringLiteral("2026-12-10"), QStringLiteral("עבודה"), 100, 17);
    // Links the work by hand, as a booking would. The update needs no WHERE because this is the
    // only work in the table.
    Exec(QStringLiteral("UPDATE TblWorkCont SET Work_ExpenseCode = %1").arg(expense));
    driver.Answer<CExpenseDlg>([](CExpenseDlg& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_EXP_RELATED_WORKS));
        EXPECT_EQ(d.Text(IDC_EXP_NET), QStringLiteral("100"));
        return d.Click(IDC_LIST_DELETE);
    });
    // The delete asks first, so the confirmation is queued before the details are opened.
    AnswerMessage(QStringLiteral("האם למחוק את ההוצאה?"), IDOK);
    OpenExpense(expense);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt(), 0);
    // The work itself is kept with its link back at 0, the value of a work that has no expense.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Work_ExpenseCode FROM TblWorkCont WHERE Work_Code = %1").arg(work)).toInt(), 0);
}

TEST_F(ExpenseTest, AVendorCodedAboveAThousandIsChosenAsItselfWithItsType)
{
    Exec(QStringLiteral("INSERT INTO TblExpenseType (ExpenseType_Code, ExpenseType_Desc) VALUES (3, 'משרד')"));
    AddVendor(QStringLiteral("קטן"), 1, 0, 1, 1);
    AddVendor(QStringLiteral("גדול"), 1, 0, 3, 1001);
    // Stored with type 1 although its vendor's preset type is 3, so a type of 3 at the end can
    // only come from choosing the vendor.
    const long expense = AddExpense(QStringLiteral("2026-12-10"), QStringLiteral("ציוד"), 100, 17, 1, 1001);
    driver.Answer<CExpenseDlg>([](CExpenseDlg& d) {
        EXPECT_EQ(d.Text(IDC_EXP_VENDOR), QStringLiteral("גדול"));
        // Choosing the other vendor and then this one again makes the form look up the type anew
        // for code 1001.
        d.SelectComboText(IDC_EXP_VENDOR, QStringLiteral("קטן"));
        d.SelectComboText(IDC_EXP_VENDOR, QStringLiteral("גדול"));
        EXPECT_EQ(d.Text(IDC_EXP_TYPE), QStringLiteral("משרד"));
        return d.Click(IDOK);
    });
    OpenExpense(expense);
    // The vendor code is stored whole, as 1001, and the type has changed from 1 to 3 with the
    // choice.
    EXPECT_EQ(Stored(expense), QStringLiteral("ציוד|100.00|17.00|117.00|3|1001|0|0|2026-12-10 00:00:00"));
}

TEST_F(ExpenseTest, SavingAnExpenseDeletedMeanwhileShowsTheRecordError)
{
    const long expense = AddExpense(QStringLiteral("2026-12-10"), QStringLiteral("ציוד"), 100, 17);
    driver.Answer<CExpenseDlg>([this, expense](CExpenseDlg& d) {
        // Runs after the form has loaded the record, so the save finds no row to update.
        Exec(QStringLiteral("DELETE FROM TblExpense WHERE Expense_Code = %1").arg(expense));
        EXPECT_EQ(d.Click(IDOK), 0); // the dialog stays open
        return d.Click(IDCANCEL);
    });
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"));
    OpenExpense(expense);
    // The messages are joined and searched, so the test also passes when the error text is part of
    // a longer message.
    EXPECT_TRUE(Messages().join(u'|').contains(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה")));
    // The failed save must not bring the deleted expense back as a new row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblExpense")).toInt(), 0);
}
