#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class CADORecordset;
class DbOperation;

// What a details dialog read of its record, so that its save can tell whether another program (another
// office PC) has changed the record since. The version is a few statements: the record's row and, where
// the dialog shows them, the rows that hang on it (a document's works). Their rows are kept when the record
// is loaded and read again in the save's transaction; a record that reads differently, or is gone, is not
// saved over. A version never read (a new record) always passes.
class RecordVersion {
public:
    // The row of table whose keyColumn is key, every column except those named in ignored (columns that
    // other operations keep up to date and the dialog neither shows nor saves, such as a stored count).
    void AddRow(const QString& table, const QString& keyColumn, qint64 key, const QStringList& ignored = {});
    // The rows of a statement, in its order.
    void AddRows(const QString& sql);

    // Reads and keeps the rows of every statement. Call before the dialog's own values are read, on the
    // same connection: a change that falls between the two then refuses the save rather than being lost.
    // False after a database failure (shown).
    bool Read(DbOperation& db);
    bool IsRead() const { return m_read; }

    // Inside the save's transaction, before anything is written: true when the version was never read or
    // every statement still gives the rows it gave. Otherwise the transaction is rolled back, the user is
    // told once (that the record was changed on another computer, or the database's own message when the
    // read failed) and false is returned: the caller writes nothing and shows nothing more. A record whose
    // row another program deleted passes: the save finds no row to write and says so, as it always has.
    bool StillAsRead(DbOperation& db) const;

    // The message of a record found changed.
    static QString ChangedText();

private:
    struct Part {
        QString sql;
        QStringList ignored;
        bool isRecordRow = false; // the record's own row (AddRow)
        QList<QVariantList> rows;
    };
    static bool readRows(DbOperation& db, const Part& part, QList<QVariantList>& rows, bool quiet);

    QList<Part> m_parts;
    bool m_read = false;
};
