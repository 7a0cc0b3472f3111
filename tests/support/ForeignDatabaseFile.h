#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// A file that is no database at all, as a careless setting may name one (a text file, an empty file), alone in a
// folder of its own, with what that folder held and the file's modification time, set well in the past: what a
// test compares to show that nothing wrote to the file, or beside it.
struct ForeignDatabaseFile {
    const char* kind;
    QString path;
    QMap<QString, QByteArray> contents; // the folder's, the file's bytes among them
    QDateTime modified;

    // Whether the folder holds the same bytes, nothing added, and the file keeps its modification time.
    bool Unchanged() const;
};

// A text file and an empty file, each in its own new folder under folder.
QList<ForeignDatabaseFile> MakeForeignDatabaseFiles(const QString& folder);
