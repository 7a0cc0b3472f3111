#pragma once

#include <QList>
#include <QString>
#include <memory>

struct sqlite3;
class CADODatabase;

// The rows this program itself wrote while a recording runs, known from the writes themselves: every connection
// the program opens tells each row it inserts, updates or deletes, with the row's values before and after. A
// write counts once its transaction commits; a rolled-back one was never written. Recordings may nest and serve
// the whole program (every connection, every thread); while none runs, the connections note nothing.
//
// What it is for: after a step of the program's own (a dialog opened from another), the rows as they read now
// can be put back as they were before the step on a connection of its own, inside a transaction that is then
// rolled back. Whatever still differs from how they read before the step was written by another program.
class OwnWriteRecording {
public:
    // Starts recording.
    OwnWriteRecording();
    // Stops recording (see Stop).
    ~OwnWriteRecording();
    OwnWriteRecording(const OwnWriteRecording&) = delete;
    OwnWriteRecording& operator=(const OwnWriteRecording&) = delete;

    // Stops recording and keeps the writes committed since it started, in their order. Once is enough; later
    // calls change nothing.
    void Stop();
    // Whether any write was kept (after Stop).
    bool IsEmpty() const;

    // Inside the open transaction of db: undoes the kept writes, newest first, wherever a row still stands as
    // the write left it (an updated column that still holds the written value gets its earlier value back, an
    // inserted row that is unchanged is deleted, a deleted row is put back unless another stands in its place).
    // A row changed since by another program stays as that program left it. The connection's triggers do not
    // run meanwhile (what they wrote was noted as a write of its own). False when a statement failed (the
    // database busy, or a table whose rows have no row id): the caller then cannot tell, and rolls back.
    bool UndoOn(CADODatabase& db) const;

    // Makes a connection the program opened tell its writes. Called once for each connection when it opens.
    static void Attach(sqlite3* db);

    struct Write;

private:
    qsizetype m_start = 0; // where this recording's writes begin in the program's log
    bool m_stopped = false;
    QList<std::shared_ptr<const Write>> m_writes;
};
