#pragma once

#include <QString>

struct sqlite3;

// Connections kept open between operations. Every database operation opens its own connection and closes
// it at its end; a real open costs far more than a small statement (the file's schema is parsed again, the
// page cache starts cold), so a closed connection is kept idle and the next open of the same file takes it
// back. A connection is kept only with no transaction and no statement open, and is taken back only while
// its path still names the very file it was opened on; otherwise the caller opens afresh, with every check
// of a first open. The connections of one thread stay with that thread, and the application's thread closes
// its idle ones as soon as its event loop runs again: they are kept through one piece of work, not between
// the user's actions.
namespace ConnectionPool {
// An idle connection to the file at path opened with the same SQLite flags, ready as a fresh one would be
// (no last insert id), or nullptr.
sqlite3* Take(const QString& path, int flags);
// Keeps a connection that its user has closed for the next Take of path with the same flags, or closes it.
// busyTimeoutMs is the connection's own, kept while it empties its log.
void Keep(const QString& path, int flags, int busyTimeoutMs, sqlite3* db);
// Closes the idle connections to the file at path: before the file is replaced, no connection may
// still hold the old one.
void CloseIdle(const QString& path);
}
