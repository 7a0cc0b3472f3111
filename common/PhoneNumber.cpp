#include "common/PhoneNumber.h"

#include "common/TextHelpers.h"

QString PhoneNumber::Read(const QString& text, int width)
{
    return TrimAroundValue(TrimAndCut(TrimAroundValue(text), width));
}
