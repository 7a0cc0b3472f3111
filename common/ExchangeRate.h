#pragma once

#include <QDate>
#include <QString>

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
// Every request blocks the calling thread for at most kRateRequestTimeoutSeconds.

inline constexpr int kRateRequestTimeoutSeconds = 15;

// Asks for the rate of the currency (its foreign name, as the rate service lists it) for the date;
// when the service has none for that day (weekends, holidays), for the day before, five days at most.
// On true, rate holds the rate; lastUpdate holds the service's last-update text of the last answer
// that had one, whatever the result.
bool GetExchangeRate(const QString& currencyKey, const QDate& date, double& rate, QString& lastUpdate);

// One try for one date text ("%Y%m%d"): true when the answer held a rate for the currency.
bool DownloadExchangeRate(const QString& currencyKey, const QString& dateText, double& rate, QString& lastUpdate);

// Fetches the publisher's address file and stores its text as "RateURL" when it is one line holding
// an http:// or https:// address; any other answer, or none, leaves "RateURL" as it was.
void RefreshRateUrl();
