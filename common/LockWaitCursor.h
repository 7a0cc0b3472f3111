#pragma once

// What the user sees while the program waits for another program's lock on the database (LockWait): once the
// wait has lasted a moment, the wait cursor, and the window as the operation left it before it waited. Nothing the
// user clicks or types meanwhile is handled, and no timer or queued call of the program runs, until the operation
// is over; the wait cursor goes when the program's event loop runs again (the busy message, or the operation's
// end). A wait on another thread shows nothing.
class LockWaitCursor {
public:
    // From now on, for every connection of the program (safe to call again).
    static void Install();
};
