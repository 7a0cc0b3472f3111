#pragma once

#include <QString>
#include <QStringList>

// Deletes one record that other records may name. The check whether any does (inUseSql returns a row
// while one does; empty: no check) and the DELETE run in one transaction, so no other program can start
// naming the record between the two. Returns true when the DELETE was committed (also when another
// program had deleted the row already). Otherwise nothing is deleted and the user has been told why:
// inUseMessage when a record names it, 61447 or 61446 when the database refused; a refused DELETE is
// never taken for done, so the caller keeps the record's row.
bool DeleteUnlessInUse(const QString& inUseSql, const QString& inUseMessage, const QString& deleteSql);
// The same for a record whose deletion takes several statements (its dependent rows first): all of them
// or none are done.
bool DeleteUnlessInUse(const QString& inUseSql, const QString& inUseMessage, const QStringList& deleteStatements);
