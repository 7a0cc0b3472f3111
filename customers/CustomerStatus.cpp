/*
 * Maps status codes to display texts and back, with each text built once at its first use, so the
 * returned references stay valid while the program runs.
 */
#include "customers/CustomerStatus.h"

const QString& CCustomerStatus::Active()
{
    static const QString text = QStringLiteral("פעיל");
    return text;
}

const QString& CCustomerStatus::Inactive()
{
    static const QString text = QStringLiteral("לא פעיל");
    return text;
}

const QString& CCustomerStatus::Potential()
{
    static const QString text = QStringLiteral("פוטנציאלי");
    return text;
}

const QString& CCustomerStatus::Text(int status)
{
    return status == 0 ? Active() : (status == 1 ? Inactive() : Potential());
}

QUtf8StringView CCustomerStatus::Utf8Text(int status)
{
    // The view points into these static arrays, so it outlives the call. Status 7 takes index 2,
    // as Text does.
    static const QByteArray texts[] = { Active().toUtf8(), Inactive().toUtf8(), Potential().toUtf8() };
    return texts[status == 0 || status == 1 ? status : 2];
}

int CCustomerStatus::Code(const QString& text)
{
    return text == Active() ? 0 : (text == Inactive() ? 1 : 2);
}
