#pragma once

#include <QString>

// Compacts and checks a database file in place: the database is copied compactly beside itself
// (VACUUM INTO), the copy must pass an integrity check, and only then does it replace the original in
// one atomic rename. On any failure the original is left exactly as it was and no copy remains.
class DatabaseCompactor {
public:
    // The compacted copy's name: the database's name with "_comp" before its extension.
    static QString CopyPath(const QString& databasePath);

    // False when the file is missing or in use by another connection, the copy cannot be made, or the copy
    // fails its check; error (when given) then holds the reason.
    static bool Compact(const QString& databasePath, QString* error = nullptr);
};
