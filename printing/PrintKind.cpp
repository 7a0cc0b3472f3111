/*
 * Holds the fixed descriptions of the printable kinds, each a static built on first use and
 * returned by reference, so callers share one object that lasts until the program ends. Title
 * picks one of a kind's four titles on each call, so a changed switch shows the next time it is
 * asked.
 */
#include "printing/PrintKind.h"

#include "common/DocumentKinds.h"

QString PrintKind::Title(bool english) const
{
    // A kind without a switch key counts as on, which is why such kinds can leave their two off
    // titles empty.
    const bool on = switchKey.isEmpty() || DocumentKinds::IsOn(switchKey);
    if (english)
        return on ? englishTitle : englishTitleOff;
    return on ? hebrewTitle : hebrewTitleOff;
}

const PrintKind& PrintKind::Deal()
{
    // The values follow the field order of PrintKind; all are strings, so a swapped pair would
    // still compile.
    static const PrintKind kind { QStringLiteral("TblInvoiceDeal"), QStringLiteral("ProformaAsInvoice"),
        QStringLiteral("חשבונית עסקה"), QStringLiteral("Pro-Forma Invoice"), QStringLiteral("חשבון עסקה"),
        QStringLiteral("Pro-Forma Invoice") };
    return kind;
}

const PrintKind& PrintKind::Tax()
{
    static const PrintKind kind { QStringLiteral("TblInvoice"), QString(), QStringLiteral("חשבונית מס"),
        QStringLiteral("Invoice"), QString(), QString() };
    return kind;
}

const PrintKind& PrintKind::Receipt()
{
    // With SecondDoc off, the English title is "Invoice/Receipt" instead of "Receipt".
    static const PrintKind kind { QStringLiteral("TblInvoiceRec"), QStringLiteral("SecondDoc"), QStringLiteral("קבלה"),
        QStringLiteral("Receipt"), QStringLiteral("חשבונית מס/קבלה"), QStringLiteral("Invoice/Receipt") };
    return kind;
}

const PrintKind& PrintKind::OfBillingIndex(int index)
{
    // Any index other than 0 or 1, even a negative one, gives the receipt.
    return index == 0 ? Deal() : index == 1 ? Tax() : Receipt();
}

// Quotes and work orders show the same Hebrew title in both languages.
const PrintKind& PrintKind::Quote()
{
    // The empty table keeps CPrintHandOff from marking this kind or reprinting its draft as an
    // original.
    static const PrintKind kind { QString(), QString(), QStringLiteral("הצעת מחיר"), QStringLiteral("הצעת מחיר"),
        QString(), QString() };
    return kind;
}

const PrintKind& PrintKind::WorkOrder()
{
    static const PrintKind kind { QString(), QString(), QStringLiteral("הזמנת עבודה"), QStringLiteral("הזמנת עבודה"),
        QString(), QString() };
    return kind;
}

// The subcontractor's order is written in Hebrew only.
const PrintKind& PrintKind::SubcontractorWork()
{
    static const PrintKind kind { QString(), QString(), QStringLiteral("עבודת קבלן משנה"),
        QStringLiteral("עבודת קבלן משנה"), QString(), QString() };
    return kind;
}
