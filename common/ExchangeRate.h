#pragma once

#include <QDate>
#include <QString>
#include <chrono>

// The official rate of a foreign currency for a date, downloaded from the rate service over HTTP.
//
// INI settings, section "General":
//   "RateURL"        address prefix of the rate service; the date ("%Y%m%d") is appended to it.
//   "RateFreeze"     non-zero: "RateURL" is never refreshed from the publisher's address file.
//   "RateHost"       the rate service's host (an installation setting), which makes the default of
//                    "RateURL": http://<RateHost>/heb.shearim/currency.php?rdate=
//   "PublisherHost"  the publisher's web host (an installation setting) that serves the address file
//                    /varox/rateurl.txt.
// A host is "name" or "name:port", or starts with "http://" or "https://". A host that is not set
// means the address is unknown: nothing is fetched from it and that step fails as an unreachable
// server would.
//
// The answer lists each currency in its own <CURRENCY> element, with its <NAME>, <CURRENCYCODE>,
// <UNIT> and <RATE>. The rate asked for is looked for inside one such element: a three-letter key
// ("USD") is first taken as a currency code, then as a name; another key (the currency's foreign name,
// "Dollar") matches an element's whole text, the first currency that has it. The rate given is the
// rate of one unit: a currency quoted per 100 units (<UNIT>100</UNIT>) has its rate divided by 100.
// A rate that is not a positive number is no rate.
//
// The calls block the calling thread, with the wait cursor shown: one request for at most
// kRateRequestTimeoutSeconds, and GetExchangeRate, all its requests together, for at most
// kRateDownloadTimeLimitSeconds. An answer larger than kRateAnswerMaxBytes is a failed request.

inline constexpr int kRateRequestTimeoutSeconds = 15;
inline constexpr int kRateDownloadTimeLimitSeconds = 30;
inline constexpr qint64 kRateAnswerMaxBytes = 4 * 1024 * 1024;

// Asks for the rate of the currency (its foreign name or code, as the rate service lists it) for the
// date; when the service has none for that day (weekends, holidays), for the day before, five days at
// most, and no longer than the time limit in all. On true, rate holds the rate; lastUpdate holds the
// service's last-update text of the last answer that had one, whatever the result.
bool GetExchangeRate(const QString& currencyKey, const QDate& date, double& rate, QString& lastUpdate,
    std::chrono::milliseconds timeLimit = std::chrono::seconds(kRateDownloadTimeLimitSeconds));

// One try for one date text ("%Y%m%d"): true when the answer held a rate for the currency.
bool DownloadExchangeRate(const QString& currencyKey, const QString& dateText, double& rate, QString& lastUpdate);

// Fetches the publisher's address file and stores its text as "RateURL" when it is one line holding
// an http:// or https:// address; any other answer, or none, leaves "RateURL" as it was.
void RefreshRateUrl();
