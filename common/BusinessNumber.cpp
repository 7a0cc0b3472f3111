/*
 * Reads a business number and words the refusals for one that does not serve. ExportRefusal
 * expects text that went through Read, since blanks left around the digits would count in its
 * length.
 */
#include "common/BusinessNumber.h"

#include "common/TextHelpers.h"

#include <algorithm>

QString BusinessNumber::Read(const QString& text)
{
    return TrimAroundValue(text);
}

bool BusinessNumber::IsAuthorityDigits(const QString& text)
{
    // Compares with '0' to '9' because QChar::isDigit would also accept digits of other scripts.
    return text.size() >= kShortestDigits && text.size() <= kLongestDigits
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString BusinessNumber::RefusalText()
{
    return QStringLiteral("מספר העסק צריך להכיל 9 ספרות בלבד (או 8 ספרות, בלי האפס שבראשו)");
}

QString BusinessNumber::ExportRefusal(const QString& stored)
{
    const qsizetype length = stored.size();
    if (length == 0)
        return QStringLiteral("לא נמצא מספר עסק");
    // "12a" stops here as too short; "12345678a" passes and fails the digit test below.
    if (length < kShortestDigits)
        return QStringLiteral("מספר העסק קצר מדי");
    return IsAuthorityDigits(stored) ? QString() : StoredRefusalText();
}

QString BusinessNumber::StoredRefusalText()
{
    return QStringLiteral("מספר העסק שבפרטי העסק אינו תקין: ") + RefusalText()
        + QStringLiteral(".\nיש לתקן אותו בפרטי העסק (תפריט הגדרות) בתוכנה הראשית, ואז להפיק שוב.\nלא נכתב דבר.");
}
