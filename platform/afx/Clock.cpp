/*
 * Holds one replaceable time for the whole process; while it is invalid, Now() reads the system
 * clock.
 */
#include "platform/afx/Clock.h"

namespace {
QDateTime& fixedNow()
{
    static QDateTime value;
    return value;
}
}

QDateTime Clock::Now()
{
    const QDateTime& fixed = fixedNow();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void Clock::Set(const QDateTime& fixed)
{
    fixedNow() = fixed;
}
