#include "platform/ado/AdoError.h"

#include <sqlite3.h>

AdoError AdoError::FromConnection(sqlite3* db, int fallbackCode)
{
    AdoError error;
    error.source = QStringLiteral("SQLite");
    if (db) {
        error.code = sqlite3_extended_errcode(db);
        error.description = QString::fromUtf8(sqlite3_errmsg(db));
    }
    if (error.code == SQLITE_OK) {
        error.code = fallbackCode;
        error.description = QString::fromUtf8(sqlite3_errstr(fallbackCode));
    }
    return error;
}

AdoError AdoError::Refusal(const QString& description)
{
    return { SQLITE_MISUSE, QStringLiteral("SQLite database layer"), description };
}

QString AdoError::Describe(const QString& kitName) const
{
    return kitName + QStringLiteral(" Error\n\tCode = ") + QStringLiteral("%1").arg(uint(code), 8, 16, QLatin1Char('0'))
        + QStringLiteral("\n\tCode meaning = ") + QString::fromUtf8(sqlite3_errstr(code))
        + QStringLiteral("\n\tSource = ") + source + QStringLiteral("\n\tDescription = ") + description
        + QLatin1Char('\n');
}
