#pragma once

#include "common/Money.h"

#include <QString>

// The rate at which a subcontractor work's requested sum becomes shekels. A subcontractor work keeps no
// rate of its own: one in the home currency counts as it is (rate 1); one in another currency takes the
// rate of the customer's work it belongs to when that work is in the same currency and holds a rate, and
// otherwise its currency's current rate (0 when the currency has none). The lists, the expenses made from
// works and the reports all convert by this one rule.
class SubcontractorWorkRate {
public:
    // The rate as an SQL expression over a row of TblWorkCont and its joined TblWork (which may be
    // missing: a left join).
    static QString RateSql();
    // The requested sum in shekels, rounded to the agora, as an SQL expression over the same row (for the
    // reports, which sum in the statement).
    static QString ShekelCostSql();

    // A requested sum in the work's own currency (a code of 0 or 1 is the shekel).
    static Money OwnCost(double cost, long currency);
    // That sum in shekels at the rate RateSql gives; invalid when a foreign work's currency has no rate.
    static Money Shekels(const Money& own, double rate);
};
