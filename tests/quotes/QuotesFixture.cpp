/*
 * Extends VaroxTest for the quotes' tests: it registers the main resources, inserts quotes and
 * works by plain SQL, and runs the list modally under a script. Both builders write to TblWork and
 * return the new row's code, which a test uses to address the row later.
 */
#include "tests/quotes/QuotesFixture.h"

#include "quotes/QuoteListDlg.h"
#include "resources/main/MainResources.h"

void QuotesTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
}

long QuotesTest::AddQuote(long customer, long num, long status, const QString& issue, const QString& due)
{
    // Yes is stored as -1; AddWork puts 0 in the same column.
    Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_Num, Work_CustomerCode, Work_StatusCode, "
                        "Work_IssueDate, Work_DueDate, Work_Desc, Work_CurrencyCode) VALUES (-1, %1, %2, %3, ?, ?, "
                        "'הצעה', 1)")
             .arg(num)
             .arg(customer)
             .arg(status),
        { issue + QStringLiteral(" 00:00:00"), due + QStringLiteral(" 00:00:00") });
    return LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
}

long QuotesTest::AddWork(long customer, long num, const QVariant& offer)
{
    Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_Num, Work_CustomerCode, Work_StatusCode, "
                        "Work_OfferCode, Work_IssueDate) VALUES (0, %1, %2, 1, ?, '2026-12-01 00:00:00')")
             .arg(num)
             .arg(customer),
        { offer });
    return LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
}

void QuotesTest::RunList(const std::function<void(CQuoteListDlg&)>& mode, std::function<int(CQuoteListDlg&)> script)
{
    // Registered before DoModal, which does not return until the script has closed the list.
    driver.Answer<CQuoteListDlg>(std::move(script));
    CQuoteListDlg list;
    // Set before mode runs, so mode can still change it.
    list.m_bIsOffer = 1;
    if (mode)
        mode(list);
    list.DoModal();
}
