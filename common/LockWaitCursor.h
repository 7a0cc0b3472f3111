#pragma once

// What the user sees while the program waits for another program's lock on the database (LockWait): once the
// wait has lasted a moment, the wait cursor, and the window as the operation left it before it waited. Nothing the
// user clicks or types meanwhile is handled, and no timer or queued call of the program runs, until the operation
// is over; the wait cursor goes when the program's event loop runs again (the busy message, or the operation's
// end). A wait on another thread shows nothing.
//
// The lock wait's spans are the user actions (AfxUserAction): once an operation of an action has failed as busy
// (DbOperation gives the span up), the action's further waits give up at once, and it ends as a busy one.
class LockWaitCursor {
public:
    // From now on, for every connection of the program (safe to call again).
    static void Install();
    // The wait cursor, now and until the program's event loop runs again, and the repaints asked for before the
    // wait: what the lock wait's observer does, also for a wait of the program's thread for another thread's work.
    // Runs nothing of the program's; on another thread it does nothing.
    static void Show();
};
