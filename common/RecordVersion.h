#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class CADORecordset;
class DbOperation;
class OwnWriteRecording;

// What a details dialog read of its record, so that its save can tell whether another program (another
// office PC), or another window of this one, has changed the record since. The version is a few statements:
// the record's row and, where the dialog shows them, the rows that hang on it (a document's works). Their
// rows are kept when the record is loaded and read again in the save's transaction; a record that reads
// differently, or is gone, is not saved over. A version never read (a new record) always passes.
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
    // told once (that the record was changed on another computer, or in another window of this program when
    // a step of the dialog's own changed it so, or the database's own message when the read failed) and false
    // is returned: the caller writes nothing and shows nothing more. A record whose row another program
    // deleted passes: the save finds no row to write and says so, as it always has.
    bool StillAsRead(DbOperation& db) const;

    // A column of the record's row that a step of the dialog's own changed: its value before and after.
    struct Change {
        QVariant was;
        QVariant now;
    };
    using Changes = QHash<QString, Change>; // by column name
    // Told after a step of the dialog's own changed what the version covers: the record row's columns that
    // changed (none when only the rows that hang on it changed). It shows the new values, except in a field
    // the user typed into since it showed the old one (the typed value is the newer intent, and the save
    // writes it), and returns whether the dialog took every column. When it could not take one, the version
    // stays as it was, so that the save is refused rather than writing the dialog's older values over what
    // the step wrote; the refusal then says that another window of this program changed the record.
    using OwnWrites = std::function<bool(const Changes& changed)>;
    // Runs a step of the dialog's own that may write the record: a dialog or an action opened from it (a
    // follow-up document, a print, the customer of a contact). The database layer records every row this
    // program writes while the step runs (OwnWriteRecording). When the record and its rows read differently
    // after the step, those writes are undone, on a connection of its own inside a transaction that holds the
    // write lock and is rolled back, and the record read again there: when it then reads as the version, every
    // change was this program's own, the version becomes what was read after the step, and take is told the
    // record row's changed columns. When anything else differs (another program changed the record, or the rows
    // that hang on it, before or during the step), the version stays as it was and the save is refused as any
    // other program's change is. A check that cannot be made as the step ends (another program holds the write
    // lock, or any failure) is no answer: it stays open, nothing is shown, and SettleOwnSteps makes it at the
    // Save. A version never read runs the step alone.
    void RunOwnStep(const std::function<void()>& step, const OwnWrites& take = {});
    // As a Save begins, before the dialog reads what was typed: makes the check that steps of the dialog's own
    // left open, step by step as RunOwnStep would have (each step's take told what that step changed, a typed
    // field kept). True when no check is left open, whatever it found (the save's own check then refuses what
    // another program changed). False when it still cannot be made: the database's message (busy, after the
    // program's wait) has been shown, and the dialog stays open as it stands; the next Save tries again.
    bool SettleOwnSteps();

    // The message of a record found changed by another program.
    static QString ChangedText();
    // The message of a record that a step of the dialog's own changed in a way the dialog could not take
    // (the same record edited and saved again in another window of this program).
    static QString ChangedHereText();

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
    using PartRows = QList<QList<QVariantList>>; // every part's rows
    // Every part's rows as they read now on db; false after a failed read (its message shown unless quiet).
    bool readAll(DbOperation& db, PartRows& now, QList<QStringList>& columns, bool quiet) const;
    // Every part's rows as they read now on a connection of its own; false after a failed read (nothing shown).
    bool readNow(PartRows& now, QList<QStringList>& columns) const;
    bool isVersion(const PartRows& rows) const;
    // Makes the check of the open steps: atSave, with the program's whole wait for the write lock and the
    // database's message when it cannot be made; else without a message, and with a wait too short to show.
    // False when it could not be made (the steps stay open).
    bool checkOpenSteps(bool atSave);
    // What the open steps wrote, as the record read after each: the rows as they read now, then with the writes of
    // the last step undone, then of the one before…, inside db's transaction. False when a read failed; *explained
    // false when an undo failed (the writes are not known to be all there is).
    bool readStepByStep(DbOperation& db, QList<PartRows>& rows, QList<QStringList>& columns, bool* explained) const;
    // Takes what each step wrote, given the rows after each (rows[0]: before the first).
    void takeStepByStep(const QList<PartRows>& rows, const QList<QStringList>& columns);
    // The record row's columns that differ between the version and after.
    Changes changedColumns(const PartRows& after, const QList<QStringList>& columns) const;

    // A step of the dialog's own whose check could not be made yet: what it wrote, and what takes it.
    struct OwnStep {
        std::shared_ptr<const OwnWriteRecording> writes;
        OwnWrites take;
    };

    QList<Part> m_parts;
    bool m_read = false;
    bool m_changedHere = false; // a step of the dialog's own changed the record in a way it could not take
    QList<OwnStep> m_openSteps; // in their order
};
