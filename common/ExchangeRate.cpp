#include "common/ExchangeRate.h"

#include "platform/afx/WinApp.h"
#include "platform/inet/HttpRetriever.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {
const QString kSection = QStringLiteral("General");
const QString kRateUrlKey = QStringLiteral("RateURL");
const QString kRateFreezeKey = QStringLiteral("RateFreeze");
const QString kRateHostKey = QStringLiteral("RateHost");
const QString kPublisherHostKey = QStringLiteral("PublisherHost");
const QString kRateServicePath = QStringLiteral("/heb.shearim/currency.php?rdate=");
const QString kAddressFilePath = QStringLiteral("/varox/rateurl.txt");
const QString kLastUpdateTag = QStringLiteral("<LAST_UPDATE>");
const QString kRateTag = QStringLiteral("<RATE>");
const QString kRateEndTag = QStringLiteral("</RATE>");
constexpr int kMaxTries = 5;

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

// The body of the answer; nothing for an address that is not set or a failed download.
std::optional<QString> fetch(const QString& url)
{
    if (url.isEmpty())
        return std::nullopt;
    CHttpRetriever retriever(kRateRequestTimeoutSeconds);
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

// The position of the element whose whole text is the key ("<X>USD</X>", not "<X>USDX</X>").
qsizetype findKeyElement(const QString& body, const QString& key)
{
    const QRegularExpression element(
        QStringLiteral(">\\s*") + QRegularExpression::escape(key) + QStringLiteral("\\s*</"));
    const QRegularExpressionMatch match = element.match(body);
    return match.hasMatch() ? match.capturedStart() : -1;
}

// The text between the first "<RATE>" at or after from and the "</RATE>" that follows it.
std::optional<QString> readRateText(const QString& body, qsizetype from)
{
    const qsizetype tag = body.indexOf(kRateTag, from);
    if (tag < 0)
        return std::nullopt;
    const qsizetype start = tag + kRateTag.size();
    const qsizetype end = body.indexOf(kRateEndTag, start);
    if (end < 0)
        return std::nullopt;
    return body.mid(start, end - start);
}

// The leading decimal number of the text (blanks, sign, digits, "." and an exponent), as the C
// runtime reads it; what follows it does not count. No number at all is no rate, not a rate of 0.
std::optional<double> parseRate(const QString& text)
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
}

void RefreshRateUrl()
{
    const QString base = hostAddress(profileString(kPublisherHostKey));
    const std::optional<QString> body = fetch(base.isEmpty() ? QString() : base + kAddressFilePath);
    if (!body)
        return;
    const QString address = body->trimmed();
    if (isSingleWebAddress(address))
        AfxGetApp()->WriteProfileString(kSection, kRateUrlKey, address);
}

bool DownloadExchangeRate(const QString& currencyKey, const QString& dateText, double& rate, QString& lastUpdate)
{
    if (AfxGetApp()->GetProfileInt(kSection, kRateFreezeKey, 0) == 0)
        RefreshRateUrl();

    const QString prefix = profileString(kRateUrlKey, defaultRateUrl());
    const std::optional<QString> body = fetch(prefix.isEmpty() ? QString() : prefix + dateText);
    if (!body || body->isEmpty())
        return false;

    if (const std::optional<QString> updated = readLastUpdate(*body))
        lastUpdate = *updated;

    const qsizetype key = findKeyElement(*body, currencyKey);
    if (key < 0)
        return false;
    const std::optional<QString> rateText = readRateText(*body, key);
    if (!rateText)
        return false;
    const std::optional<double> value = parseRate(*rateText);
    if (!value)
        return false;
    rate = *value;
    return true;
}

bool GetExchangeRate(const QString& currencyKey, const QDate& date, double& rate, QString& lastUpdate)
{
    if (currencyKey.isEmpty())
        return false;
    QDate day = date;
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        if (DownloadExchangeRate(currencyKey, day.toString(QStringLiteral("yyyyMMdd")), rate, lastUpdate))
            return true;
        day = day.addDays(-1);
    }
    return false;
}
