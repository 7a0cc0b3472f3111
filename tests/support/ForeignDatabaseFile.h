#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// A file that is no database of the program, as a careless setting may name one (a text file, an empty file, another
// program's database), alone in a folder of its own, with what that folder held and the file's modification time,
// set well in the past: what a test compares to show that nothing wrote to the file, or beside it.
struct ForeignDatabaseFile {
    const char* kind;
    QString path;
    QMap<QString, QByteArray> contents; // the folder's, the file's bytes among them
    QDateTime modified;

    // Whether the folder holds the same bytes, nothing added, and the file keeps its modification time (the
    // program's idle connections to it closed first, since reading it beside them would drop their locks).
    bool Unchanged() const;
    // Whether it is an SQLite file (another program's database), which the program's operations open.
    bool IsSqlite() const;
};

// A text file, an empty file, another program's database (SQLite, with the rollback journal, and in WAL mode, whose
// header says so), whole 512-byte blocks of random bytes, a tar archive, zeros, a PDF, a folder and a pipe (read, it
// would wait for a writer for good), each in its own new folder under folder.
QList<ForeignDatabaseFile> MakeForeignDatabaseFiles(const QString& folder);
