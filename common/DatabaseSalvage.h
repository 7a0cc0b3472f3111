#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// Brings back what can still be read from a damaged database file. A new file is made from the schema the
// program ships with, and every table's rows that SQLite can still read from the damaged file are copied into it
// with their keys: the rows are read in the order of their key from the first on; where reading fails (a damaged
// page), the next key from which reading works again is sought (each AutoNumber up to the table's highest in turn,
// by widening steps beyond it) and reading goes on from there. The rows on damaged pages, and every row of a table
// whose top page is damaged, are lost.
// The new file is checked whole; then the damaged file is kept beside it under a dated name and the new one takes
// its place. Nothing else may have the file open meanwhile. A path through symbolic links (to the file, or to a
// folder on its way) leads to the real file: that one is salvaged and replaced, its damaged copy is kept beside it,
// and the links stay links to it.
class DatabaseSalvage {
public:
    enum class Result {
        Salvaged,
        InUse, // another connection has the file open; nothing was changed
        NotDatabase, // the file plainly is no database (empty, or a file of another kind); nothing was changed
        Failed, // the file could not be read at all, or the new file could not be made or checked; nothing changed
    };

    struct Table {
        QString name;
        qint64 rows = 0; // the rows brought back
        bool partial = false; // some of its rows could not be read (or stored)
    };

    explicit DatabaseSalvage(const QString& databasePath);

    // error (when given) holds the reason of a result other than Salvaged.
    Result Run(QString* error = nullptr);

    // After Salvaged: every table of the schema with the rows brought back, in the schema's order, and the name
    // the damaged file is kept under.
    const QList<Table>& Tables() const { return m_tables; }
    QString KeptPath() const { return m_strKeptPath; }

    // The name a damaged file is kept under beside the database: "_damaged_" and the time before the extension.
    static QString KeptPathFor(const QString& databasePath, const QDateTime& when);

private:
    QString m_strPath;
    QString m_strKeptPath;
    QList<Table> m_tables;
};
