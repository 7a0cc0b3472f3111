#include "common/ExchangeRate.h"
#include "platform/inet/HttpRetriever.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/VaroxFixture.h"

namespace {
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
        SetIni(QStringLiteral("RateFreeze"), 0);
        SetIni(QStringLiteral("PublisherHost"), server.Host());
        server.Serve(kAddressFile, (server.Address(newPath) + QStringLiteral("\r\n")).toLatin1());
    }

    LocalHttpServer server;
    double rate = -1;
    QString lastUpdate;
};

TEST_F(ExchangeRateTest, EmptyCurrencyKeyAsksNothing)
{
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
    EXPECT_EQ(server.Requests(), QStringList({ ratePath("20261216"), ratePath("20261216") }));
}

// Saturday 19 December: no answer for Saturday (empty), Friday (404) and Thursday (no such currency).
TEST_F(ExchangeRateTest, GoesBackDayByDayToTheFirstDayWithARate)
{
    server.Serve(ratePath("20261219"), QByteArray());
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
    EXPECT_EQ(server.Requests(),
        QStringList({ ratePath("20261219"), ratePath("20261218"), ratePath("20261217"), ratePath("20261216"),
            ratePath("20261215") }));
}

TEST_F(ExchangeRateTest, RefreshesTheAddressBeforeEveryTry)
{
    const QString newPath = QStringLiteral("/rates/new?day=");
    refreshFrom(newPath);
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
    refreshFrom(kRatePath);
    EXPECT_FALSE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 19), rate, lastUpdate));
    EXPECT_EQ(server.Requests().size(), 10);
    EXPECT_EQ(server.Requests().count(kAddressFile), 5);
}

TEST_F(ExchangeRateTest, FrozenAddressIsNeverRefreshed)
{
    refreshFrom(QStringLiteral("/elsewhere?d="));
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
    SetIni(QStringLiteral("PublisherHost"), server.Host());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = QStringLiteral("http://before.test/?d=");
        SetIni(QStringLiteral("RateURL"), before);
        server.Serve(kAddressFile, c.body, c.status);
        RefreshRateUrl();
        EXPECT_EQ(Ini(QStringLiteral("RateURL")), c.replaces ? QString::fromLatin1(c.body).trimmed() : before);
    }
}

TEST_F(ExchangeRateTest, WithoutAPublisherHostNothingIsFetched)
{
    SetIni(QStringLiteral("RateFreeze"), 0);
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_EQ(server.Requests(), QStringList({ ratePath("20261216") }));
}

TEST_F(ExchangeRateTest, AnswerWithoutTheCurrencyFailsButKeepsItsLastUpdate)
{
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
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
    const QByteArray twoDollars = "<C><NAME>US Dollar Index</NAME><RATE>99.5</RATE></C>"
                                  "<C><NAME>Dollar</NAME><RATE>3.71</RATE></C>";
    const Case cases[] = {
        { "Dollar", twoDollars, true, 3.71 },
        { "Dollar", "<C><NAME> Dollar </NAME><RATE> 3.72 </RATE></C>", true, 3.72 },
        { "Dol", twoDollars, false, 0 },
        { "Dollar", "<C><NAME>Dollar</NAME><RATE>3.7150 NIS</RATE></C>", true, 3.715 }, // its leading number
        { "Dollar", "<C><NAME>Dollar</NAME><RATE>+37.5e-1x</RATE></C>", true, 3.75 },
        { "Dollar", "<C><NAME>Dollar</NAME><RATE>3.</RATE></C>", true, 3 },
        { "Dollar", "<C><NAME>Dollar</NAME><RATE>n/a</RATE></C>", false, 0 },
        { "Dollar", "<C><NAME>Dollar</NAME><RATE>-.</RATE></C>", false, 0 },
        { "Dollar", "<C><NAME>Dollar</NAME><RATE></RATE></C>", false, 0 },
        { "Dollar", "<C><NAME>Dollar</NAME><RATE>3.7</C>", false, 0 },
        { "Dollar", "<C><NAME>Dollar</NAME></C>", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        server.Serve(ratePath("20261216"), c.body);
        rate = -1;
        EXPECT_EQ(DownloadExchangeRate(QLatin1String(c.key), QStringLiteral("20261216"), rate, lastUpdate), c.found);
        EXPECT_DOUBLE_EQ(rate, c.found ? c.rate : -1);
    }
}

// Without "RateURL" the address is made from the rate service's host.
class ExchangeRateDefaultAddressTest : public ExchangeRateTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        SetIni(QStringLiteral("RateFreeze"), 1);
    }
};

TEST_F(ExchangeRateDefaultAddressTest, RateHostMakesTheDefaultAddress)
{
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    EXPECT_FALSE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate)); // no host yet
    EXPECT_TRUE(server.Requests().isEmpty());
    SetIni(QStringLiteral("RateHost"), server.Host());
    ASSERT_TRUE(GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate));
    EXPECT_DOUBLE_EQ(rate, 3.712);
    EXPECT_EQ(server.Requests(), QStringList({ ratePath("20261216") }));
}

TEST_F(ExchangeRateTest, RequestsGoDirectlyWithTheRetrieversName)
{
    const QByteArray proxy = qgetenv("http_proxy");
    qputenv("http_proxy", "http://127.0.0.1:9"); // a proxy that would refuse
    server.Serve(ratePath("20261216"), rateAnswer("2026-12-16", "3.712"));
    const bool found = GetExchangeRate(QStringLiteral("Dollar"), QDate(2026, 12, 16), rate, lastUpdate);
    if (proxy.isNull())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", proxy);
    EXPECT_TRUE(found);
    EXPECT_EQ(server.LastHeader("User-Agent"), QStringLiteral("Nimo Software HTTP Retriever 1.0"));
}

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
    EXPECT_EQ(retriever.Get(QStringLiteral("file:///etc/hostname")), std::nullopt);
}
}
