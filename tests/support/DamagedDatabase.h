#pragma once

#include <QList>
#include <QString>

// Overwrites the pages that hold a table's rows with garbage, as a failing disk would: reading the table then
// fails with "database disk image is malformed", and SQLite's quick check finds the damage, while the other
// tables read and write as before. The program's idle connections to the file are closed first (opening the
// file beside them would drop their locks) and the log is emptied into the file, so the pages written are the
// ones read. False when the table was not found.
bool DamageTablePages(const QString& databasePath, const QString& table);

// The bytes of the database file and of its log, for a test that shows nothing was written (the idle
// connections to it closed first).
QByteArray DatabaseBytes(const QString& databasePath);

// The pages that hold a table's rows, for a table whose top page points straight to them (one level: a few
// thousand short rows), in key order; empty when the table is smaller or deeper. The idle connections to the
// file are closed and its log emptied into it first.
QList<qint64> TableLeafPages(const QString& databasePath, const QString& table);
// The keys of the rows stored on one such page.
QList<qint64> RowKeysOnPage(const QString& databasePath, qint64 page);
// Overwrites one page with garbage.
bool GarblePage(const QString& databasePath, qint64 page);
