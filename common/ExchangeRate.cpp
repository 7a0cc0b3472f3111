#include "common/ExchangeRate.h"

#include "platform/afx/WinApp.h"
#include "platform/inet/HttpRetriever.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
using Clock = std::chrono::steady_clock;

const QString kSection = QStringLiteral("General");
const QString kRateUrlKey = QStringLiteral("RateURL");
const QString kRateFreezeKey = QStringLiteral("RateFreeze");
const QString kRateHostKey = QStringLiteral("RateHost");
const QString kPublisherHostKey = QStringLiteral("PublisherHost");
const QString kRateServicePath = QStringLiteral("/heb.shearim/currency.php?rdate=");
const QString kAddressFilePath = QStringLiteral("/varox/rateurl.txt");
const QString kLastUpdateTag = QStringLiteral("<LAST_UPDATE>");
constexpr int kMaxTries = 5;
// A request is not begun with less time left than this: it could hardly be answered.
constexpr qint64 kShortestRequestMilliseconds = 1000;

QString profileString(const QString& key, const QString& def = QString())
{
    return AfxGetApp()->GetProfileString(kSection, key, def);
}

// "host", "host:port" or an address that already names its scheme, as the start of an address.
QString hostAddress(const QString& host)
{
    QString base = host.trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("http://"));
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString defaultRateUrl()
{
    const QString base = hostAddress(profileString(kRateHostKey));
    return base.isEmpty() ? QString() : base + kRateServicePath;
}

// The body of the answer; nothing for an address that is not set, a failed download, an answer too
// large, or too little time left before the deadline.
std::optional<QString> fetch(const QString& url, Clock::time_point deadline)
{
    if (url.isEmpty())
        return std::nullopt;
    const qint64 left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < kShortestRequestMilliseconds)
        return std::nullopt;
    CHttpRetriever retriever(kRateRequestTimeoutSeconds);
    retriever.SetTimeoutMilliseconds(std::min<qint64>(left, qint64(kRateRequestTimeoutSeconds) * 1000));
    retriever.SetMaxBodySize(kRateAnswerMaxBytes);
    const std::optional<QByteArray> body = retriever.Get(url);
    if (!body)
        return std::nullopt;
    // The service's markers are ASCII; each byte stands for itself.
    return QString::fromLatin1(*body);
}

bool isSingleWebAddress(const QString& text)
{
    static const QRegularExpression address(
        QStringLiteral("^https?://\\S+$"), QRegularExpression::CaseInsensitiveOption);
    return address.match(text).hasMatch();
}

// The text after "<LAST_UPDATE>" up to the next "</" (or to the end).
std::optional<QString> readLastUpdate(const QString& body)
{
    const qsizetype tag = body.indexOf(kLastUpdateTag);
    if (tag < 0)
        return std::nullopt;
    const qsizetype start = tag + kLastUpdateTag.size();
    const qsizetype end = body.indexOf(QLatin1String("</"), start);
    return body.mid(start, end < 0 ? -1 : end - start);
}

// The text of each <CURRENCY> element of the answer, in order.
QList<QStringView> currencyElements(const QString& body)
{
    static const QString open = QStringLiteral("<CURRENCY>");
    static const QString close = QStringLiteral("</CURRENCY>");
    QList<QStringView> elements;
    qsizetype from = body.indexOf(open);
    while (from >= 0) {
        const qsizetype start = from + open.size();
        const qsizetype end = body.indexOf(close, start);
        if (end < 0)
            break;
        elements.append(QStringView(body).mid(start, end - start));
        from = body.indexOf(open, end + close.size());
    }
    return elements;
}

// The text of the first <tag> inside the element.
std::optional<QString> childText(QStringView element, const QString& tag)
{
    const QString open = u'<' + tag + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    const qsizetype start = element.indexOf(open);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = element.indexOf(close, start + open.size());
    if (end < 0)
        return std::nullopt;
    return element.mid(start + open.size(), end - start - open.size()).toString();
}

// Whether an element inside holds the key as its whole text ("<X>Dollar</X>", not "<X>Dollars</X>").
bool holdsKey(QStringView element, const QString& key)
{
    const QRegularExpression whole(
        QStringLiteral(">\\s*") + QRegularExpression::escape(key) + QStringLiteral("\\s*</"));
    return whole.match(element.toString()).hasMatch();
}

bool looksLikeCurrencyCode(const QString& key)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{3}$"));
    return code.match(key).hasMatch();
}

// The element of the currency: by its code first when the key looks like one ("USD"), then the first
// element that holds the key as a whole text (its name: several currencies are named "Dollar").
std::optional<QStringView> findCurrency(const QList<QStringView>& elements, const QString& key)
{
    if (looksLikeCurrencyCode(key)) {
        for (QStringView element : elements) {
            const std::optional<QString> code = childText(element, QStringLiteral("CURRENCYCODE"));
            if (code && code->trimmed().compare(key, Qt::CaseInsensitive) == 0)
                return element;
        }
    }
    for (QStringView element : elements)
        if (holdsKey(element, key))
            return element;
    return std::nullopt;
}

// The leading decimal number of the text (blanks, sign, digits, "." and an exponent), as the C
// runtime reads it; what follows it does not count. No number at all is no rate, not a rate of 0.
std::optional<double> parseNumber(const QString& text)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The rate of one unit of the currency the element describes: its rate divided by its unit (1 when it
// names none). Nothing when the rate is not a positive number, or the unit is not one.
std::optional<double> rateOfOneUnit(QStringView element)
{
    const std::optional<QString> rateText = childText(element, QStringLiteral("RATE"));
    const std::optional<double> rate = rateText ? parseNumber(*rateText) : std::nullopt;
    if (!rate || *rate <= 0)
        return std::nullopt;
    double unit = 1;
    if (const std::optional<QString> unitText = childText(element, QStringLiteral("UNIT"))) {
        const std::optional<double> parsed = parseNumber(*unitText);
        if (!parsed || *parsed <= 0)
            return std::nullopt;
        unit = *parsed;
    }
    const double perUnit = *rate / unit;
    if (!std::isfinite(perUnit) || perUnit <= 0)
        return std::nullopt;
    return perUnit;
}

void refreshRateUrl(Clock::time_point deadline)
{
    const QString base = hostAddress(profileString(kPublisherHostKey));
    const std::optional<QString> body = fetch(base.isEmpty() ? QString() : base + kAddressFilePath, deadline);
    if (!body)
        return;
    const QString address = body->trimmed();
    if (isSingleWebAddress(address))
        AfxGetApp()->WriteProfileString(kSection, kRateUrlKey, address);
}

bool downloadExchangeRate(
    const QString& currencyKey, const QString& dateText, double& rate, QString& lastUpdate, Clock::time_point deadline)
{
    if (AfxGetApp()->GetProfileInt(kSection, kRateFreezeKey, 0) == 0)
        refreshRateUrl(deadline);

    const QString prefix = profileString(kRateUrlKey, defaultRateUrl());
    const std::optional<QString> body = fetch(prefix.isEmpty() ? QString() : prefix + dateText, deadline);
    if (!body || body->isEmpty())
        return false;

    if (const std::optional<QString> updated = readLastUpdate(*body))
        lastUpdate = *updated;

    const std::optional<QStringView> currency = findCurrency(currencyElements(*body), currencyKey);
    if (!currency)
        return false;
    const std::optional<double> value = rateOfOneUnit(*currency);
    if (!value)
        return false;
    rate = *value;
    return true;
}

// One try: the address file and the rate, each within its own request time.
Clock::time_point oneTryFromNow()
{
    return Clock::now() + std::chrono::seconds(2 * kRateRequestTimeoutSeconds);
}
}

void RefreshRateUrl()
{
    CWaitCursor wait;
    refreshRateUrl(Clock::now() + std::chrono::seconds(kRateRequestTimeoutSeconds));
}

bool DownloadExchangeRate(const QString& currencyKey, const QString& dateText, double& rate, QString& lastUpdate)
{
    CWaitCursor wait;
    return downloadExchangeRate(currencyKey, dateText, rate, lastUpdate, oneTryFromNow());
}

bool GetExchangeRate(const QString& currencyKey, const QDate& date, double& rate, QString& lastUpdate,
    std::chrono::milliseconds timeLimit)
{
    if (currencyKey.isEmpty())
        return false;
    CWaitCursor wait;
    const Clock::time_point deadline = Clock::now() + timeLimit;
    QDate day = date;
    for (int attempt = 0; attempt < kMaxTries && Clock::now() < deadline; ++attempt) {
        if (downloadExchangeRate(currencyKey, day.toString(QStringLiteral("yyyyMMdd")), rate, lastUpdate, deadline))
            return true;
        day = day.addDays(-1);
    }
    return false;
}
