/*
 * Reads the embedded schema script as UTF-8, or returns an empty string when it cannot be opened.
 */
#include "resources/db/Schema.h"

#include <QFile>

QString DatabaseSchemaScript()
{
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
