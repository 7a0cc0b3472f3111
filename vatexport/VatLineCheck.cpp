/*
 * Decides which entry type a detail line of the VAT report is written with, and lists what would
 * get that line rejected or deserves a look. EntryType settles the type first; Check then judges
 * the line by that written type, not by the one the document came with. Both look at numbers
 * through HasNumber, so a field of zeros or plain text counts as no number. Nothing is kept
 * between calls.
 */
#include "vatexport/VatLineCheck.h"

namespace {

const QString kSalesTypes = QStringLiteral("SLMYI");
const QString kInputTypes = QStringLiteral("TKRPHC");
// Sales without the customer's number, exports, petty cash and imports.
const QString kTypesWithoutNumber = QStringLiteral("LYKR");

} // namespace

QString VatLineCheck::Digits(const QString& text)
{
    QString digits;
    // Only ASCII digits pass, which the subtraction of u'0' in HasValidCheckDigit relies on.
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

bool VatLineCheck::HasNumber(const QString& text)
{
    for (QChar c : text)
        if (c >= u'1' && c <= u'9')
            return true;
    return false;
}

// The weights 1, 2, 1, 2… over the nine digits (a shorter number has zeros in front); a product above 9
// counts as the sum of its digits; the sum is a multiple of 10.
bool VatLineCheck::HasValidCheckDigit(const QString& vatNumber)
{
    const QString digits = Digits(vatNumber);
    if (digits.size() > kVatNumberWidth)
        return false;
    // The padding fixes which weight each digit gets: "18" becomes 000000018, giving 1*2 + 8*1 =
    // 10, which passes. Text without digits becomes all zeros and passes too, so Check asks
    // HasNumber first.
    const QString padded = QString(kVatNumberWidth - digits.size(), u'0') + digits;
    int sum = 0;
    for (int i = 0; i < kVatNumberWidth; ++i) {
        const int product = (padded[i].unicode() - u'0') * (i % 2 + 1);
        sum += product > 9 ? product - 9 : product;
    }
    return sum % 10 == 0;
}

QString VatLineCheck::EntryType(Side side, const QString& dealType, const QString& vatNumber)
{
    // Even a number with a wrong check digit keeps the type, so Check reports the number instead
    // of the line turning into "L" or "K".
    if (HasNumber(vatNumber))
        return dealType;
    // A line that names no type at all is a regular one.
    if (side == Side::Sales && (dealType.isEmpty() || dealType == u"S"))
        return QStringLiteral("L");
    if (side == Side::Inputs && (dealType.isEmpty() || dealType == u"T"))
        return QStringLiteral("K");
    return dealType;
}

bool VatLineCheck::NumberMayBeEmpty(const QString& entryType)
{
    // The size test is needed because contains() is true for an empty string and for a run such as
    // "LY".
    return entryType.size() == 1 && kTypesWithoutNumber.contains(entryType);
}

VatLineCheck::Findings VatLineCheck::Check(
    Side side, const QString& entryType, const QString& vatNumber, const QString& reference)
{
    const bool sales = side == Side::Sales;
    const bool known = entryType.size() == 1 && (sales ? kSalesTypes : kInputTypes).contains(entryType);
    Findings findings;
    if (!known)
        findings.rejected << (sales ? QStringLiteral("סוג עסקה שאינו סוג של מכירות")
                                    : QStringLiteral("סוג עסקה שאינו סוג של תשומות"));
    // A line gets at most one reason about its number. A missing number is reported only for a
    // known type, since an unknown one doesn't tell whether a number is needed.
    if (HasNumber(vatNumber) && !HasValidCheckDigit(vatNumber))
        findings.rejected << QStringLiteral("מספר עוסק שגוי (ספרת ביקורת)");
    else if (known && !HasNumber(vatNumber) && !NumberMayBeEmpty(entryType))
        findings.rejected << (sales ? QStringLiteral("חסר מספר עוסק של הלקוח")
                                    : QStringLiteral("חסר מספר עוסק של הספק"));
    if (!HasNumber(reference))
        findings.rejected << (sales ? QStringLiteral("חסר מספר מסמך") : QStringLiteral("חסר מספר חשבונית"));
    if (!sales && entryType == u"K" && !HasNumber(vatNumber))
        findings.notices << QStringLiteral("קופה קטנה: המע\"מ נדרש ללא מספר עוסק של הספק");
    return findings;
}
