#pragma once

#include <QString>
#include <functional>

class CADODatabase;

// The quick check of the database file when a program starts, and what it found. The check runs on a thread of
// its own, with a connection of its own, while the program's window comes up and its first lists are read; only a
// write waits for its verdict (Settle), so nothing is written before it is in. A damaged file is only read from
// then on: every operation opens it for reading, so nothing more is written to it, until a repair finds it sound
// (or the settings name another file). Reading it, and repairing it, stay possible. A statement of any operation
// that meets damage in the file marks it so as well (WatchStatements).
class DatabaseCheck {
public:
    enum class Result {
        Sound,
        Damaged,
        NotDatabase, // no database of the program: empty, a file of another kind, or another program's database
        NotChecked, // the database did not open, or could not be read (busy): left to the first operation
    };

    // Starts checking the database the settings name. When the verdict is in, a damaged file is marked and show is
    // given the message that says so and names the repair command, once (SayDamaged); show may be empty for a check
    // that says nothing. A file without SQLite's header is no database at all (empty, text, an archive, noise:
    // CADODatabase::IsForeignFile): it is found so at once, before anything else reads it: show is given
    // the message that names the file and the setting that names it (DbOperation::NotDatabaseText), and nothing is
    // marked, since no repair can help. A sound database that holds none of the program's tables (another program's,
    // or a new empty one) is no database of the program either: told when the verdict is in, with the same words.
    static void Begin(const std::function<void(const QString&)>& show);
    // The same with the program's message box.
    static void Begin();
    // Waits for the check under way and acts on its verdict (at once when none is under way); the last verdict.
    static Result Settle();
    // Whether a check is under way whose verdict has not been acted on yet.
    static bool InProgress();

    // From now on, every statement of this program that finds a file damaged marks it, and no connection turns
    // another program's database to the rollback journal (safe to call again).
    static void WatchStatements();

    static bool IsDamaged(const QString& path);
    // Marks the file damaged or sound; a file marked sound (repaired) is said damaged again when it is found so.
    static void SetDamaged(const QString& path, bool damaged);
    // Shows the message that the file is damaged, which names the repair command, unless this program has shown it
    // for that file already (the check of the start, an earlier refused run): once per run of the program.
    static void SayDamaged(const QString& path, const std::function<void(const QString&)>& show);
    // Whether the last check of the file found it to be no database of the program; marks it so, or not (a check
    // that finds it sound, after a backup was brought back in its place).
    static bool IsNotDatabase(const QString& path);
    static void SetNotDatabase(const QString& path, bool notDatabase);
    // Whether the file is a sound SQLite database of another program: one that holds none of the program's tables.
    // Read on a connection of its own, closed at once (false when its tables cannot be read).
    static bool IsOtherDatabase(const QString& path);
    // The same for the file of an open connection, read on that connection.
    static bool IsOtherDatabase(CADODatabase& db);
    // Whether any file was found damaged: a quick test before the path is worked out.
    static bool AnyDamaged();
};
