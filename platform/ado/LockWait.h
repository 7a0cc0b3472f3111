#pragma once

struct sqlite3;

// How a connection waits for the lock another connection holds (mostly another program's, on this computer or
// another): in short sleeps, up to a limit, after which its statement fails as busy. SQLite's own wait is replaced
// so that a wait that lasts can be shown: once a wait has lasted kNoticeMs, the observer the program installs is
// told, once for that wait, and the wait goes on.
//
// The observer runs on the waiting thread, inside SQLite's call on the waiting connection, which must not be used
// meanwhile: it may show that the program waits, and do nothing else (no statement on any connection, no user
// input, no timer or queued call of the program's). The wait ends when the statement returns.
//
// Waits may belong to spans of the program's work, numbered by a source the program installs (0: no span). Once the
// program has given a span up (a wait of it ran out, and the program has said so), every further wait of that span
// on that thread gives up at once: the span waits for another's lock at most once.
class LockWait {
public:
    static constexpr int kNoticeMs = 300;

    // Makes db wait up to limitMs for a lock; 0: a statement that meets a held lock fails as busy at once.
    static void Install(sqlite3* db, int limitMs);
    // Told when a wait has lasted kNoticeMs (nullptr: nobody).
    static void SetObserver(void (*observer)());
    // The number of the span the calling thread works in, 0 for none (nullptr: no spans, every wait waits).
    static void SetSpanSource(unsigned long (*current)());
    // The current span's further waits on this thread give up at once (nothing when there is no span).
    static void GiveUpSpan();
};
