#pragma once

#include <QString>

struct sqlite3;

// One failure of the database layer, kept by a connection or a record set until the next one.
// Code is SQLite's (extended) result code; the layer's own refusals use SQLITE_ERROR or SQLITE_MISUSE.
struct AdoError {
    int code = 0;
    QString source;
    QString description;

    static AdoError FromConnection(sqlite3* db, int fallbackCode);
    static AdoError Refusal(const QString& description);

    // "<kitName> Error", then the code (eight hex digits), its meaning, the source and the description.
    QString Describe(const QString& kitName) const;
};
