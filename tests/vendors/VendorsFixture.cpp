/*
 * Prepares the settings and rows the vendor tests build on. SetUp gives a test fixed values for
 * VAT and words per page, and the Add methods insert a row with plain SQL and return its code,
 * which the caller passes on to link further rows. Customers and vendors therefore have to be
 * added before the works that name them.
 */
#include "tests/vendors/VendorsFixture.h"

#include "resources/main/MainResources.h"

// The base setup runs first because the statements below need its database. The 250 words per page
// are what the tests' page and word prices are worked out from, such as 12.50 a page for 0.05 a
// word.
void VendorsTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
    SetVat(17);
    Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'WordsPerPage'"));
    Exec(QStringLiteral("INSERT INTO TblValue (Value_Desc, Value_IntValue) VALUES ('WordsPerPage', 250)"));
}

// Takes a percentage, 17 and not 0.17. Deleting before inserting keeps a single VAT row, so a test
// can call it again with another rate.
void VendorsTest::SetVat(double percent)
{
    Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'VAT'"));
    Exec(QStringLiteral("INSERT INTO TblValue (Value_Desc, Value_SngValue) VALUES ('VAT', ?)"), { percent });
}

long VendorsTest::AddVendor(const QString& name, int isVendor, int status, long expenseType, long code)
{
    // A code of 0 is passed as NULL, which leaves the choice to the database; any other value is
    // stored as given. Currency 1 and the two phone numbers are fixed, and the list tests compare
    // against them.
    Exec(QStringLiteral("INSERT INTO TblVendor (Vendor_Code, Vendor_Name, Vendor_IsVendor, Vendor_Status, "
                        "Vendor_ExpenseTypeCode, Vendor_CurrencyCode, Vendor_Phone, Vendor_Mobile) "
                        "VALUES (?, ?, ?, ?, ?, 1, '03-5555555', '050-1234567')"),
        { code == 0 ? QVariant() : QVariant(qint64(code)), name, isVendor, status, qint64(expenseType) });
    return LastCode(QStringLiteral("TblVendor"), QStringLiteral("Vendor_Code"));
}

long VendorsTest::AddSourceWork(
    long customer, long num, double wordRate, double wordRateEdit, double minimum, double finalCost)
{
    // The values are bound by position. The final cost is bound twice, so the calculated and the
    // final cost start out equal.
    Exec(QStringLiteral("INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_StatusCode, Work_CurrencyCode, "
                        "Work_IssueDate, Work_Desc, Work_CostPerWord, Work_CostPerWord_Edit, Work_MinPayment, "
                        "Work_CalculatedCost, Work_FinalCost) VALUES (?, ?, 1, 1, '2026-12-01 00:00:00', 'מקור', ?, "
                        "?, ?, ?, ?)"),
        { qint64(num), qint64(customer), wordRate, wordRateEdit, minimum, finalCost, finalCost });
    return LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
}

long VendorsTest::AddSubWork(long source, long contractor, double words, double wordsEdit, double finalCost,
    const QString& payDate, const QString& desc, long status, long currency)
{
    // Numbers follow the highest one in use; ifnull makes the first work in an empty table number
    // 1.
    const long num = Scalar(QStringLiteral("SELECT ifnull(max(Work_Num), 0) + 1 FROM TblWorkCont")).toLongLong();
    // No rates are written, so a test that needs them sets them itself. The pay date must come as
    // yyyy-MM-dd, since the time is appended to it.
    Exec(QStringLiteral("INSERT INTO TblWorkCont (Work_Num, Work_WorkCode, Work_ContractorCode, Work_WordsCount, "
                        "Work_WordsCount_Edit, Work_FinalCost, Work_PayDate, Work_DueDate, Work_IssueDate, Work_Desc, "
                        "Work_StatusCode, Work_CurrencyCode) VALUES (?, ?, ?, ?, ?, ?, ?, '2026-12-30 00:00:00', "
                        "'2026-12-01 00:00:00', ?, ?, ?)"),
        { qint64(num), qint64(source), qint64(contractor), words, wordsEdit, finalCost,
            payDate + QStringLiteral(" 00:00:00"), desc, qint64(status), qint64(currency) });
    return LastCode(QStringLiteral("TblWorkCont"), QStringLiteral("Work_Code"));
}

long VendorsTest::AddExpense(const QString& date, const QString& desc, double net, double vat, long type, long vendor)
{
    // VAT is an amount here, not a percentage, and the total is derived: 30 net and 5.1 VAT are
    // stored as 5.1 and 35.1.
    Exec(QStringLiteral("INSERT INTO TblExpense (Expense_Date, Expense_Desc, Expense_Vat, Expense_WithVat, "
                        "Expense_TypeCode, Expense_VendorCode) VALUES (?, ?, ?, ?, ?, ?)"),
        { date + QStringLiteral(" 00:00:00"), desc, vat, net + vat, qint64(type), qint64(vendor) });
    return LastCode(QStringLiteral("TblExpense"), QStringLiteral("Expense_Code"));
}
