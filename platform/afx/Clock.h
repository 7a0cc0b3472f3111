#pragma once

#include <QDateTime>

// The one "now" of the program. C++ code and the SQL functions Date()/Now() read it,
// so tests can fix the day and every date the program computes follows.
class Clock {
public:
    static QDateTime Now();
    static QDate Today() { return Now().date(); }

    // Fixes "now" (tests); an invalid value returns to the system clock.
    static void Set(const QDateTime& fixed);
    static void Reset() { Set(QDateTime()); }
};
