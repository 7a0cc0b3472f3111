/*
 * Builds quotes and work orders from rows of the same work table and checks their pages in Hebrew
 * and English. AddSampleOrder stores the currency, the customer and the work, and returns the
 * work's key, which goes to CQuoteDocument or CWorkOrderDocument together with a flag for the
 * English page. Both write to the same page paths, so a test that compares two documents has to
 * keep the text of the first before it builds the second.
 */
#include "documents/DocumentPages.h"
#include "documents/QuoteDocument.h"
#include "documents/WorkOrderDocument.h"
#include "tests/documents/DocumentsFixture.h"

class OrderPagesTest : public DocumentsTest {
protected:
    // A quote or work (Work_IsOffer -1 or 0) number 42 with translation words, editing hours, days, an
    // extra charge and a minimum, made in the customer's currency.
    long AddSampleOrder(int isOffer, const QVariantMap& customer = {}, const QVariantMap& more = {})
    {
        // Inserted first, because its key goes into both the customer and the work below. Each
        // call adds another dollar row, so a test that calls this more than once has several.
        const long dollar = Insert(QStringLiteral("TblCurrency"),
            { { QStringLiteral("Currency_Name"), QStringLiteral("דולר") },
                { QStringLiteral("Currency_EngName"), QStringLiteral("USD") } });
        QVariantMap customerColumns { { QStringLiteral("Customer_CurrencyCode"), qlonglong(dollar) } };
        customerColumns.insert(customer);
        const long customerCode = AddCustomer(QStringLiteral("סטודיו גמא"), customerColumns);
        // The total is stored, not summed: 1500 x 0.1234 + 2 x 300 + 1.5 x 120 + 25 is 990.1,
        // while the pages show the 990.00 stored here. The work takes the customer's currency
        // unless a test changes one of the two.
        QVariantMap columns { { QStringLiteral("Work_IsOffer"), isOffer }, { QStringLiteral("Work_Num"), 42 },
            { QStringLiteral("Work_Desc"), QStringLiteral("תרגום קטלוג") }, { QStringLiteral("Work_WordsCount"), 1500 },
            { QStringLiteral("Work_CostPerWord"), 0.1234 }, { QStringLiteral("Work_DaysCount"), 2 },
            { QStringLiteral("Work_CostPerDay"), 300.0 }, { QStringLiteral("Work_HoursCount_Edit"), 1.5 },
            { QStringLiteral("Work_CostPerHour_Edit"), 120.0 }, { QStringLiteral("Work_ExtraSum_Cost"), 25.0 },
            { QStringLiteral("Work_ExtraSum_Desc"), QStringLiteral("דחיפות") },
            { QStringLiteral("Work_MinPayment"), 100.0 }, { QStringLiteral("Work_FinalCost"), 990.0 },
            { QStringLiteral("Work_IncludesVAT"), -1 },
            { QStringLiteral("Work_Comment"), QStringLiteral("בתוקף לחודש\r\nבברכה") },
            { QStringLiteral("Work_DueDate"), QStringLiteral("2026-12-31 00:00:00") },
            { QStringLiteral("Work_CurrencyCode"), qlonglong(dollar) } };
        columns.insert(more);
        return AddWork(customerCode, QStringLiteral("2026-12-10"), columns);
    }
};

TEST_F(OrderPagesTest, AQuoteWritesTheSamePageAsOriginalAndCopy)
{
    const long code = AddSampleOrder(-1);
    ASSERT_TRUE(CQuoteDocument().BuildDocument(code, 0));
    // The original and the copy are compared with one expected file, which is what makes them the
    // same page. With VAROX_UPDATE_GOLDEN=1 both are written to that file and the copy's bytes
    // remain.
    ExpectGoldenPages(QStringLiteral("quote-hebrew-original.htm"), QStringLiteral("quote-hebrew-original.htm"),
        QStringLiteral("quote-hebrew-mail.htm"));
}

TEST_F(OrderPagesTest, AQuoteForACustomerAbroadIsInEnglishOnly)
{
    const long code = AddSampleOrder(-1, { { QStringLiteral("Customer_IsAbroad"), -1 } });
    ASSERT_TRUE(CQuoteDocument().BuildDocument(code, 1));
    // The copy's expected file is named as the original, since the page of a quote abroad is not a
    // second language beside a Hebrew one.
    ExpectGolden(DocumentPages::CopyPath(), QStringLiteral("quote-english-original.htm"));
    ExpectGolden(DocumentPages::MailPath(), QStringLiteral("quote-english-mail.htm"));
}

TEST_F(OrderPagesTest, AWorkOrderIsTheQuotePageUnderItsOwnTitle)
{
    ASSERT_TRUE(CWorkOrderDocument().BuildDocument(AddSampleOrder(0), 0));
    ExpectGolden(DocumentPages::OriginalPath(), QStringLiteral("workorder-hebrew-original.htm"));
    // Kept now, because the quote built next overwrites this file.
    const QString order = Page(DocumentPages::OriginalPath());
    ASSERT_TRUE(CQuoteDocument().BuildDocument(AddSampleOrder(-1), 0));
    QString quote = Page(DocumentPages::OriginalPath());
    // The replacement changes the quote in place and gives it back, so the whole pages are
    // compared with just the title swapped. Both rows carry number 42 though their keys differ, so
    // the number does not get in the way.
    EXPECT_EQ(quote.replace(QStringLiteral("הצעת מחיר מספר "), QStringLiteral("הזמנת עבודה מספר ")), order);
    // Asked for in English, even the original page carries the English title.
    ASSERT_TRUE(CWorkOrderDocument().BuildDocument(AddSampleOrder(0), 1));
    EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(QStringLiteral("Job Order Number 42</span>")));
}

TEST_F(OrderPagesTest, WithoutCountsTheRatesAreListed)
{
    // With the counts at 0 each rate is still listed as a price per unit, and the stored total of
    // 990.00 still prints. The comment, the due date and the VAT flag are cleared so that the
    // expected text can run unbroken from the subject to the signature.
    const QVariantMap noCounts { { QStringLiteral("Work_WordsCount"), 0 }, { QStringLiteral("Work_DaysCount"), 0 },
        { QStringLiteral("Work_HoursCount_Edit"), 0 }, { QStringLiteral("Work_CostPerMisc"), 50.0 },
        { QStringLiteral("Work_IncludesVAT"), 0 }, { QStringLiteral("Work_Comment"), QString() },
        { QStringLiteral("Work_DueDate"), QVariant() } };
    struct Case {
        int abroad;
        QString list;
    };
    // The order of the lines and their decimals are part of the check: the word rate keeps four
    // decimals, 0.1234, and the other amounts have two. The miscellaneous unit has no name here,
    // so its line has a gap where the name would stand. The extra charge's description is the
    // order's own text and stays in Hebrew on the English page.
    const QList<Case> cases {
        { 0,
            QStringLiteral("נושא: <bdi>תרגום קטלוג</bdi><br>מחיר ל - תרגום: 50.00 <bdi>דולר</bdi><br>מחיר ליום עבודה - "
                           "תרגום: 300.00 <bdi>דולר</bdi>"
                           "<br>מחיר למילה - תרגום: 0.1234 <bdi>דולר</bdi><br>מחיר לשעת עבודה - עריכה: 120.00 "
                           "<bdi>דולר</bdi><br><bdi>דחיפות</bdi>: 25.00 "
                           "<bdi>דולר</bdi><br>מחיר מינימום: 100.00 <bdi>דולר</bdi><br>סה''כ: 990.00 "
                           "<bdi>דולר</bdi><br><br><br>חתימה:") },
        { 1,
            QStringLiteral("Re: <bdi>תרגום קטלוג</bdi><br>Translation - Cost Per : 50.00 <bdi>USD</bdi><br>Translation "
                           "- Cost Per Day: 300.00 "
                           "<bdi>USD</bdi><br>Translation - Cost Per Word: 0.1234 <bdi>USD</bdi><br>Editing - Cost Per "
                           "Hour: 120.00 <bdi>USD</bdi><br>"
                           "<bdi>דחיפות</bdi>: 25.00 <bdi>USD</bdi><br>Minimum Cost: 100.00 <bdi>USD</bdi><br>Total: "
                           "990.00 <bdi>USD</bdi><br><br><br>Signature:") },
    };
    for (const Case& c : cases) {
        // The flag in the customer's row and the one given to the build are set together, so both
        // say the same in each case.
        ASSERT_TRUE(CQuoteDocument().BuildDocument(
            AddSampleOrder(-1, { { QStringLiteral("Customer_IsAbroad"), c.abroad ? -1 : 0 } }, noCounts), c.abroad));
        EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(c.list))
            << Page(DocumentPages::OriginalPath()).toStdString();
    }
}

TEST_F(OrderPagesTest, AnOrderThatNoLongerExistsIsReported)
{
    // This test adds no work, so key 77 finds nothing. The message has to be announced before the
    // build that shows it.
    AnswerMessage(QStringLiteral("המסמך לא נמצא"));
    EXPECT_FALSE(CQuoteDocument().BuildDocument(77, 0));
}

// A quote's or work's amounts are in its own currency, the one it was made in, whatever the customer's
// currency is now: a dollar quote for a customer now billed in shekels, a shekel work (or one stored
// without a currency) for a dollar customer, in Hebrew and, for a customer abroad, in English.
TEST_F(OrderPagesTest, AnOrderNamesItsOwnCurrencyNotTheCustomers)
{
    // In each case the order and the customer have different currencies, so a page that took the
    // customer's would show the wrong name. The names are as the page writes them: the quote mark
    // in the Hebrew shekel name is escaped as &quot;. An order stored with 0 is expected to read
    // ILS, the same as the shekel.
    const struct {
        int isOffer;
        bool dollarCustomer;
        bool dollarOrder;
        int orderCurrency; // for a shekel order: 1, or 0 as rows stored without one hold
        bool abroad;
        const char* name;
    } cases[] = {
        { -1, false, true, 0, false, "דולר" },
        { 0, false, true, 0, true, "USD" },
        { -1, true, false, 1, false, "ש&quot;ח" },
        { 0, true, false, 0, true, "ILS" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long code = AddSampleOrder(c.isOffer, { { QStringLiteral("Customer_IsAbroad"), c.abroad ? -1 : 0 } });
        // Every round adds its own dollar row, and the highest code is the one AddSampleOrder has
        // just used.
        const qlonglong dollar = Scalar(QStringLiteral("SELECT max(Currency_Code) FROM TblCurrency")).toLongLong();
        // The customer's key was not handed back, so it is found through the work. Customer and
        // order both start in dollars and are set apart here, before the build reads them.
        Exec(QStringLiteral("UPDATE TblCustomer SET Customer_CurrencyCode = ? WHERE Customer_Code = (SELECT "
                            "Work_CustomerCode FROM TblWork WHERE Work_Code = ?)"),
            { c.dollarCustomer ? dollar : 1, qlonglong(code) });
        Exec(QStringLiteral("UPDATE TblWork SET Work_CurrencyCode = ? WHERE Work_Code = ?"),
            { c.dollarOrder ? dollar : qlonglong(c.orderCurrency), qlonglong(code) });
        // An offer is stored as -1, which counts as true, so quotes go to CQuoteDocument and
        // works, with 0, to CWorkOrderDocument.
        const bool built = c.isOffer ? CQuoteDocument().BuildDocument(code, c.abroad ? 1 : 0)
                                     : CWorkOrderDocument().BuildDocument(code, c.abroad ? 1 : 0);
        ASSERT_TRUE(built);
        const QString page = Page(c.abroad ? DocumentPages::CopyPath() : DocumentPages::OriginalPath());
        const QString named = QStringLiteral("<bdi>") + QString::fromUtf8(c.name) + QStringLiteral("</bdi>");
        // The name of the currency that must not appear, in the page's own language: a dollar
        // order abroad looks for ILS, a shekel order in Hebrew for the dollar's Hebrew name.
        const QString other = QStringLiteral("<bdi>")
            + QString::fromUtf8(c.dollarOrder ? (c.abroad ? "ILS" : "ש&quot;ח") : (c.abroad ? "USD" : "דולר"))
            + QStringLiteral("</bdi>");
        // The currency may follow the total, as in "990.00 <bdi>USD</bdi>", or stand in brackets
        // by itself; either form is accepted.
        EXPECT_TRUE(page.contains(QStringLiteral("990.00 ") + named) || page.contains(u'(' + named + u')'))
            << page.toStdString();
        EXPECT_FALSE(page.contains(other)) << page.toStdString();
    }
}
