#pragma once

struct sqlite3;

// Registers on one connection the Jet functions the program's statements use, with Jet's meaning:
//   Nz(v[, default])        v, or default ('' without one) when v is NULL
//   Switch(c1, v1, ...)     the value after the first true condition; NULL when none is true
//   Date(), Now()           the program's clock: "yyyy-MM-dd 00:00:00", "yyyy-MM-dd HH:mm:ss"
//   Year(d), Month(d), Day(d), DatePart(interval, d)
//   DateAdd(interval, n, d) the date moved by n intervals (n rounded to a whole number; month ends kept in range)
//   DateDiff(interval, d1, d2)  the number of interval boundaries from d1 to d2 ('d': calendar days)
//   JetDatePlus(d, n), JetDateMinus(d, n)  d + or - n days (a fraction of a day moves the time); JetDateMinus(d1, d2)
//                           the days from d2 to d1 (with their fraction): what Jet's + and - do with a date
//   Int(x)                  the largest whole number not above x (Int(-8.4) = -9)
//   Format(v, f)            f of the form "0" or "0.00" (fixed decimals, half away from zero), or a date
//                           picture made of yyyy, yy, mm, m, dd, d, hh, h, nn, ss and other characters
//                           ("dd/mm/yyyy"); any other form gives v's text
// Intervals: "yyyy", "q", "m", "y", "d", "w", "ww" (DateAdd only), "h", "n", "s". Dates are the stored text;
// NULL in gives NULL out. SQLite's own iif (lazy, as Jet's IIf) and abs serve IIf and Abs.
bool RegisterJetFunctions(sqlite3* db);
