#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>

#include <functional>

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

    // Told after a step of the dialog's own changed what the version covers: the record row's columns that
    // changed, with their new values (empty when only the rows that hang on it changed). It returns whether
    // the dialog took every one of them; when it could not, the version stays as it was, so that the save
    // is refused rather than writing the dialog's older values over what the step wrote.
    using OwnWrites = std::function<bool(const QVariantHash& changedColumns)>;
    // Runs a step of the dialog's own that may write the record: a dialog or an action opened from it (a
    // follow-up document, a print, the customer of a contact). What the step writes is the dialog's own, so
    // that only another program's change refuses the save: when the record still read as read just before
    // the step, the version becomes what it reads after it, and take is told what changed, so that the
    // dialog shows (and saves) the new values. When another program had changed the record before the step,
    // the version stays as it was and the save is refused as before. A version never read runs the step
    // alone. A read that fails (its message shown) leaves the version as it was.
    void RunOwnStep(const std::function<void()>& step, const OwnWrites& take = {});

    // The message of a record found changed.
    static QString ChangedText();

private:
    struct Part {
        QString sql;
        QStringList ignored;
        bool isRecordRow = false; // the record's own row (AddRow)
        QList<QVariantList> rows;
        QStringList columns; // the names of the values in each row
    };
    static bool readRows(
        DbOperation& db, const Part& part, QList<QVariantList>& rows, bool quiet, QStringList* columns = nullptr);
    // Every part's rows as they read now; false after a failed read (its message shown).
    bool readNow(QList<QList<QVariantList>>& now, QList<QStringList>& columns) const;

    QList<Part> m_parts;
    bool m_read = false;
};
