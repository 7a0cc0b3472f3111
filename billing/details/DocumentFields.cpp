#include "billing/details/DocumentFields.h"

#include "common/TextHelpers.h"

#include <QByteArray>
#include <cstdlib>

DocumentFields::~DocumentFields() = default;

double DocumentFields::GetFloatItem(int id)
{
    if (FieldText(id).isEmpty())
        SetFieldText(id, QStringLiteral("0"));
    return ParseNumber(FieldText(id));
}

void DocumentFields::SetFloatItem(int id, double value)
{
    SetFieldText(id, FloatToText(value, 2));
}

double DocumentFields::ParseNumber(const QString& text)
{
    // As the C library reads a number: leading blanks skipped, stopping at the first character
    // that does not belong to it.
    const QByteArray latin = text.toLatin1();
    return std::strtod(latin.constData(), nullptr);
}
