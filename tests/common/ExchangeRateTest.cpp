/*
 * Exercises the exchange rate download against a local HTTP server instead of the real service.
 * The fixture points the rate address setting at that server; a test then serves bodies for chosen
 * days, asks for a rate, and compares the returned flag, the two output values and the ordered
 * list of requests the server saw. Answers have to be served before the call, since it blocks
 * until the download ends. GetExchangeRate walks back over several days and may refresh the
 * address on the way, DownloadExchangeRate makes a single try for one day, and CHttpRetriever is
 * also tested by itself.
 */
#include "common/ExchangeRate.h"
#include "platform/inet/HttpRetriever.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/VaroxFixture.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// The day is appended directly as eight digits, year first, so the address has to end where the
// date begins.
const QString kRatePath = QStringLiteral("/heb.shearim/currency.php?rdate=");
const QString kAddressFile = QStringLiteral("/varox/rateurl.txt");

// An answer of the rate service with two currencies.
QByteArray rateAnswer(const char* lastUpdate, const char* dollarRate, const char* euroRate = "4.0125")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<CURRENCIES>\r\n") + "  <LAST_UPDATE>" + lastUpdate
        + "</LAST_UPDATE>\r\n"
        + "  <CURRENCY>\r\n    <NAME>Dollar</NAME>\r\n    <UNIT>1</UNIT>\r\n    <CURRENCYCODE>USD</CURRENCYCODE>\r\n"
        + "    <RATE>" + dollarRate + "</RATE>\r\n    <CHANGE>-0.143</CHANGE>\r\n  </CURRENCY>\r\n"
        + "  <CURRENCY>\r\n    <NAME>Euro</NAME>\r\n    <UNIT>1</UNIT>\r\n    <CURRENCYCODE>EUR</CURRENCYCODE>\r\n"
        + "    <RATE>" + euroRate + "</RATE>\r\n  </CURRENCY>\r\n</CURRENCIES>\r\n";
}

// Starts with a frozen address that leads to the local server, so a test sees rate requests alone
// unless it turns the refresh on itself.
class ExchangeRateTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        SetIni(QStringLiteral("RateURL"), server.Address(kRatePath));
        SetIni(QStringLiteral("RateFreeze"), 1);
    }

    static QString ratePath(const char* day) { return kRatePath + QLatin1String(day); }

    // Turns the address refresh on with an address file that names the rate service at newPath.
    void refreshFrom(const QString& newPath)
    {
        // Both settings are needed: with the freeze on, or without a publisher host, the address
        // file is not asked for. The line end added to the address has to be trimmed off by the
        // reader.
        SetIni(QStringLiteral("RateFreeze"), 0);
        SetIni(QStringLiteral("PublisherHost"), server.Host());
        server.Serve(kAddressFile, (server.Address(newPath) + QStringLiteral("\r\n")).toLatin1());
    }

    LocalHttpServer server;
    // No accepted rate is negative, so -1 shows that a failed call left the caller's value
    // untouched.
    double rate = -1;
    QString lastUpdate;
};

TEST_F(ExchangeRateTest, EmptyCurrencyKeyAsksNothing)
{
    // The refresh is made possible here so that the empty request list proves more: an empty key
    // has to end the call before the address file is asked for, not just before the rate is.
    SetIni(QStringLiteral("RateFreeze"), 0);
    SetIni(QStringLiteral("PublisherHost"), server.Host());
    EXPECT_FALSE(GetExchangeRate(QString(), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(ExchangeRateTest, AnswerForTheDayGivesItsRateAndLastUpdate)
{
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_DOUBLE_EQ(rate, 3.712);
    EXPECT_EQ(lastUpdate, QStringLiteral("2026-12-16"));
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Euro"), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_DOUBLE_EQ(rate, 4.0125);
    // The same day is asked for twice because an answer is not kept between calls, even though the
    // first one already held both currencies.
    EXPECT_EQ(server.Requests(), QStringList({ ratePath("20261216"), ratePath("20261216") }));
}

// Saturday 19 December: no answer for Saturday (empty), Friday (404) and Thursday (no such currency).
TEST_F(ExchangeRateTest, GoesBackDayByDayToTheFirstDayWithARate)
{
    server.Serve(ratePath("20261219"), QByteArray());
    // This answer is well formed and has a date but no currency. The walk has to go on past it,
    // and the date given back must be that of the 16th, where the rate was found, not the 17th.
    server.Serve(ratePath("20261217"), "<CURRENCIES><LAST_UPDATE>2026-12-17</LAST_UPDATE></CURRENCIES>");
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.705"));
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 19), rate, lastUpdate));
    EXPECT_DOUBLE_EQ(rate, 3.705);
    EXPECT_EQ(lastUpdate, QStringLiteral("2026-12-16"));
    EXPECT_EQ(server.Requests(),
        QStringList({ ratePath("20261219"), ratePath("20261218"), ratePath("20261217"), ratePath("20261216") }));
}

TEST_F(ExchangeRateTest, GivesUpAfterFiveDays)
{
    server.Serve(ratePath("20261214"), rateAnswer("2026-12-14", "3.7")); // a sixth day is never asked
    EXPECT_FALSE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 19), rate, lastUpdate));
    EXPECT_EQ(rate, -1);
    // The day asked for counts as the first of the five tries, so a call for the 19th ends with
    // the 15th.
    EXPECT_EQ(server.Requests(),
        QStringList({ ratePath("20261219"), ratePath("20261218"), ratePath("20261217"), ratePath("20261216"),
            ratePath("20261215") }));
}

TEST_F(ExchangeRateTest, RefreshesTheAddressBeforeEveryTry)
{
    const QString newPath = QStringLiteral("/rates/new?day=");
    refreshFrom(newPath);
    // The 19th is not served under the new address, so the first try fails and a second follows.
    // The old address is absent from the requests, which shows that the refresh takes effect
    // before the first try and not only after a failure.
    server.Serve(newPath + QStringLiteral("20261218"), rateAnswer("2026-12-18", "3.69"));
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 19), rate, lastUpdate));
    EXPECT_DOUBLE_EQ(rate, 3.69);
    EXPECT_EQ(Ini(QStringLiteral("RateURL")), server.Address(newPath));
    EXPECT_EQ(server.Requests(),
        QStringList({ kAddressFile, newPath + QStringLiteral("20261219"), kAddressFile,
            newPath + QStringLiteral("20261218") }));
}

TEST_F(ExchangeRateTest, TenRequestsAtMostWithTheRefreshOn)
{
    // The refresh names the same address again, and no day is served. Five tries, each with one
    // request for the address file and one for the rate, make the ten.
    refreshFrom(kRatePath);
    EXPECT_FALSE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 19), rate, lastUpdate));
    EXPECT_EQ(server.Requests().size(), 10);
    EXPECT_EQ(server.Requests().count(kAddressFile), 5);
}

TEST_F(ExchangeRateTest, FrozenAddressIsNeverRefreshed)
{
    refreshFrom(QStringLiteral("/elsewhere?d="));
    // Has to come after refreshFrom, which turns the freeze off. The address file stays served, so
    // a refresh made by mistake would succeed and change the setting checked below.
    SetIni(QStringLiteral("RateFreeze"), 1);
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_EQ(Ini(QStringLiteral("RateURL")), server.Address(kRatePath));
    EXPECT_FALSE(server.Requests().contains(kAddressFile));
}

TEST_F(ExchangeRateTest, OnlyOneLineWithAWebAddressReplacesTheAddress)
{
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        bool replaces;
    };
    const QByteArray address = server.Address(QStringLiteral("/moved?d=")).toLatin1();
    // Surrounding white space is allowed, but a second line, another scheme, a page of markup or
    // an error status leaves the old address in place. The 404 row has a usable address as its
    // body, so the status alone must refuse it.
    const Case cases[] = {
        { "one line", address, 200, true },
        { "one line with its line end", address + "\r\n", 200, true },
        { "https", "https://rates.example.test/x?d=\n", 200, true },
        { "empty", "", 200, false },
        { "blank", " \r\n", 200, false },
        { "two lines", address + "\r\nhttp://other.test/?d=", 200, false },
        { "not a web address", "ftp://rates.example.test/", 200, false },
        { "an error page", "<html>Not Found</html>", 200, false },
        { "404 with an address as its body", address, 404, false },
    };
    // RateFreeze is still 1 from SetUp, and the address is expected to change all the same: a
    // direct call of RefreshRateUrl does not heed the freeze, which GetExchangeRate does.
    SetIni(QStringLiteral("PublisherHost"), server.Host());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = QStringLiteral("http://before.test/?d=");
        // Set anew for every case, since a case that replaces the address would otherwise leave
        // its own for the next one.
        SetIni(QStringLiteral("RateURL"), before);
        server.Serve(kAddressFile, c.body, c.status);
        RefreshRateUrl();
        EXPECT_EQ(Ini(QStringLiteral("RateURL")), c.replaces ? QString::fromLatin1(c.body).trimmed() : before);
    }
}

TEST_F(ExchangeRateTest, WithoutAPublisherHostNothingIsFetched)
{
    // The refresh is on, but this test gives no publisher host. The address in the settings is
    // then used as it is, and the rate is still found.
    SetIni(QStringLiteral("RateFreeze"), 0);
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_EQ(server.Requests(), QStringList({ ratePath("20261216") }));
}

TEST_F(ExchangeRateTest, AnswerWithoutTheCurrencyFailsButKeepsItsLastUpdate)
{
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    // A single try for one day, without the walk back. The date is read even when the currency is
    // missing, so a filled lastUpdate does not mean that a rate was found; the returned flag tells
    // that.
    EXPECT_FALSE(DownloadExchangeRate(QStringLiteral("Yen"), QStringLiteral("20261216"), rate, lastUpdate));
    EXPECT_EQ(lastUpdate, QStringLiteral("2026-12-16"));
    EXPECT_EQ(rate, -1);
}

TEST_F(ExchangeRateTest, CurrencyIsFoundByItsWholeName)
{
    struct Case {
        const char* key;
        QByteArray body;
        bool found;
        double rate;
    };
    const auto currency = [](const QByteArray& inside) { return "<CURRENCY>" + inside + "</CURRENCY>"; };
    // The longer name comes first and contains the key, so a search for part of a name would
    // wrongly give 99.5 instead of 3.71.
    const QByteArray twoDollars
        = currency("<NAME>US Dollar Index</NAME><RATE>99.5</RATE>") + currency("<NAME>Dollar</NAME><RATE>3.71</RATE>");
    // A rate is read as far as it is a number, sign and exponent included: "+37.5e-1x" gives 3.75.
    // A missing closing tag fails the currency, and so do a value too large for a double and a
    // unit of 0, by which the rate could not be divided. A currency without a unit element counts
    // as quoted per one unit, as the first rows show.
    const Case cases[] = {
        { "Dollar", twoDollars, true, 3.71 },
        { "Dollar", currency("<NAME> Dollar </NAME><RATE> 3.72 </RATE>"), true, 3.72 },
        { "Dol", twoDollars, false, 0 },
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>3.7150 NIS</RATE>"), true, 3.715 }, // its leading number
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>+37.5e-1x</RATE>"), true, 3.75 },
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>3.</RATE>"), true, 3 },
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>n/a</RATE>"), false, 0 },
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>-.</RATE>"), false, 0 },
        { "Dollar", currency("<NAME>Dollar</NAME><RATE></RATE>"), false, 0 },
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>3.7"), false, 0 },
        { "Dollar", currency("<NAME>Dollar</NAME>"), false, 0 },
        // A rate must be a positive number.
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>0</RATE>"), false, 0 },
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>-3.7</RATE>"), false, 0 },
        { "Dollar", currency("<NAME>Dollar</NAME><RATE>1e999</RATE>"), false, 0 },
        { "Dollar", currency("<NAME>Dollar</NAME><UNIT>0</UNIT><RATE>3.7</RATE>"), false, 0 },
        // Outside a <CURRENCY> element nothing counts.
        { "Dollar", "<C><NAME>Dollar</NAME><RATE>3.71</RATE></C>", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        server.Serve(ratePath("20261216"), c.body);
        // A case that succeeds leaves its rate behind, so the mark is set again before each call;
        // otherwise a failing case could not show that it wrote nothing.
        rate = -1;
        EXPECT_EQ(DownloadExchangeRate(QLatin1String(c.key), QStringLiteral("20261216"), rate, lastUpdate), c.found);
        EXPECT_DOUBLE_EQ(rate, c.found ? c.rate : -1);
    }
}

// The service's answer as it comes: several currencies, two of them named "Dollar", the yen quoted per
// 100 units, and a currency without a rate of its own just before another one.
TEST_F(ExchangeRateTest, RealAnswerGivesTheRateOfOneUnitOfTheRightCurrency)
{
    const auto currency = [](const char* name, const char* unit, const char* code, const char* country,
                              const char* rate) {
        QByteArray element = QByteArray("  <CURRENCY>\r\n    <NAME>") + name + "</NAME>\r\n    <UNIT>" + unit
            + "</UNIT>\r\n    <CURRENCYCODE>" + code + "</CURRENCYCODE>\r\n    <COUNTRY>" + country + "</COUNTRY>\r\n";
        // An empty rate leaves the whole element out, which is how the Danish krone comes to have
        // none.
        if (*rate)
            element += QByteArray("    <RATE>") + rate + "</RATE>\r\n";
        return element + "    <CHANGE>0.12</CHANGE>\r\n  </CURRENCY>\r\n";
    };
    const QByteArray answer = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
                                         "<CURRENCIES>\r\n  <LAST_UPDATE>2026-12-16</LAST_UPDATE>\r\n")
        + currency("Dollar", "1", "USD", "USA", "3.712") + currency("Pound", "1", "GBP", "Great Britain", "4.9581")
        + currency("Yen", "100", "JPY", "Japan", "2.4830") + currency("Euro", "1", "EUR", "EMU", "4.0125")
        + currency("Dollar", "1", "AUD", "Australia", "2.4563") + currency("Krone", "1", "DKK", "Denmark", "")
        + currency("Krone", "1", "NOK", "Norway", "0.3588") + currency("Dollar", "1", "CAD", "Canada", "2.7012")
        + "</CURRENCIES>\r\n";
    server.Serve(ratePath("20261216"), answer);
    struct Case {
        const char* key;
        bool found;
        double rate;
    };
    // A key may be the name, the code in either letter case, or the country. USD, AUD and CAD
    // share the name Dollar, so the latter two are reached by code here. The rate is divided by
    // the unit: 2.4830 for 100 yen gives 0.024830. For DKK the search has to stop at the end of
    // its own element, or it would run on to the 0.3588 of the next krone.
    const Case cases[] = {
        { "Dollar", true, 3.712 }, // the first currency of that name
        { "USD", true, 3.712 },
        { "AUD", true, 2.4563 },
        { "cad", true, 2.7012 },
        { "Yen", true, 0.024830 },
        { "JPY", true, 0.024830 },
        { "Japan", true, 0.024830 },
        { "DKK", false, 0 }, // never Norway's rate
        { "Denmark", false, 0 },
        { "CHF", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        rate = -1;
        EXPECT_EQ(DownloadExchangeRate(QLatin1String(c.key), QStringLiteral("20261216"), rate, lastUpdate), c.found);
        EXPECT_DOUBLE_EQ(rate, c.found ? c.rate : -1);
        // Checked for the failing keys as well, since the date belongs to the whole answer and not
        // to a currency.
        EXPECT_EQ(lastUpdate, QStringLiteral("2026-12-16"));
    }
}

// An answer of several megabytes is refused, not read into memory whole.
TEST_F(ExchangeRateTest, AnAnswerTooLargeIsAFailedRequest)
{
    const QByteArray answer = rateAnswer("2026-12-16", "3.712");
    // Both bodies begin with the same valid answer and are padded with spaces, so the size alone
    // decides. The first is over the limit by the length of the answer and is refused; the second
    // is exactly at the limit and is accepted.
    server.Serve(ratePath("20261216"), answer + QByteArray(kRateAnswerMaxBytes, ' '));
    server.Serve(ratePath("20261215"), answer + QByteArray(kRateAnswerMaxBytes - answer.size(), ' '));
    EXPECT_FALSE(DownloadExchangeRate(QStringLiteral("Dollar"), QStringLiteral("20261216"), rate, lastUpdate));
    EXPECT_EQ(rate, -1);
    EXPECT_TRUE(DownloadExchangeRate(QStringLiteral("Dollar"), QStringLiteral("20261215"), rate, lastUpdate));
    CHttpRetriever retriever;
    // The same boundary on the retriever itself: eleven bytes fail under a limit of 10 and pass
    // under a limit of 11.
    retriever.SetMaxBodySize(10);
    server.Serve(QStringLiteral("/eleven"), "12345678901");
    EXPECT_EQ(retriever.Get(server.Address(QStringLiteral("/eleven"))), std::nullopt);
    retriever.SetMaxBodySize(11);
    EXPECT_EQ(retriever.Get(server.Address(QStringLiteral("/eleven"))), std::optional<QByteArray>("12345678901"));
}

// A server that never answers holds the caller only until the one time limit of the whole download:
// the tries that would follow are not made.
TEST_F(ExchangeRateTest, OneTimeLimitHoldsForAllTries)
{
    // All five days are silent, so a limit counted separately for each try would show up as
    // further requests after the first.
    for (const char* day : { "20261219", "20261218", "20261217", "20261216", "20261215" })
        server.Silent(ratePath(day));
    EXPECT_FALSE(GetExchangeRate(
        QStringLiteral("Dollar"), QDate(2026, 12, 19), rate, lastUpdate, std::chrono::milliseconds(1500)));
    EXPECT_EQ(server.Requests(), QStringList({ ratePath("20261219") }));
}

TEST_F(ExchangeRateTest, TheWaitCursorShowsWhileTheRateIsFetched)
{
    bool waitCursorShown = false;
    // Set before the download starts, because the cursor can be observed only while the request is
    // being handled; the call has put it back by the time it returns.
    server.OnRequest([&waitCursorShown] {
        // The program's thread is blocked in the download meanwhile.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        waitCursorShown = cursor && cursor->shape() == Qt::WaitCursor;
    });
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_TRUE(waitCursorShown);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Without "RateURL" the address is made from the rate service's host.
class ExchangeRateDefaultAddressTest : public ExchangeRateTest {
protected:
    // Calls the base of its parent and skips the parent's own SetUp, which would set "RateURL" and
    // so hide the default address tested here.
    void SetUp() override
    {
        VaroxTest::SetUp();
        SetIni(QStringLiteral("RateFreeze"), 1);
    }
};

TEST_F(ExchangeRateDefaultAddressTest, RateHostMakesTheDefaultAddress)
{
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    // With neither an address nor a host the call fails without sending a request, although the
    // day's answer is ready on the server.
    EXPECT_FALSE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate)); // no host yet
    EXPECT_TRUE(server.Requests().isEmpty());
    SetIni(QStringLiteral("RateHost"), server.Host());
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_DOUBLE_EQ(rate, 3.712);
    EXPECT_EQ(server.Requests(), QStringList({ ratePath("20261216") }));
}

TEST_F(ExchangeRateTest, RequestsGoDirectlyWithTheRetrieversName)
{
    // A null value means the variable was not set. It is then removed again below, not left behind
    // as an empty one.
    const QByteArray proxy = qgetenv("http_proxy");
    qputenv("http_proxy", "http://127.0.0.1:9"); // a proxy that would refuse
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    // The result is kept and the environment restored before the checks, so later tests in the
    // same process do not inherit the proxy.
    const bool found = GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate);
    if (proxy.isNull())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", proxy);
    EXPECT_TRUE(found);
    EXPECT_EQ(server.LastHeader("User-Agent"), QStringLiteral("Nimo Software HTTP Retriever 1.0"));
}

// A body is given back for a successful status alone. Error pages have bodies too, but they come
// back as no value, and the status can still be read from the retriever afterwards.
TEST_F(ExchangeRateTest, RetrieverGivesOnlySuccessfulBodies)
{
    server.Serve(QStringLiteral("/ok"), "body");
    server.Serve(QStringLiteral("/missing"), "not here", 404);
    server.Serve(QStringLiteral("/broken"), "oops", 500);
    server.Silent(QStringLiteral("/silent"));
    CHttpRetriever retriever(1);
    EXPECT_EQ(retriever.Get(server.Address(QStringLiteral("/ok"))), std::optional<QByteArray>("body"));
    EXPECT_EQ(retriever.Get(server.Address(QStringLiteral("/missing"))), std::nullopt);
    EXPECT_EQ(retriever.LastResponseCode(), 404);
    EXPECT_EQ(retriever.Get(server.Address(QStringLiteral("/broken"))), std::nullopt);
    EXPECT_EQ(retriever.Get(server.Address(QStringLiteral("/silent"))), std::nullopt); // the timeout ends it
    // An address that is not a web address gives no value, whether or not such a file exists on
    // the machine.
    EXPECT_EQ(retriever.Get(QStringLiteral("file:///etc/hostname")), std::nullopt);
}
}
