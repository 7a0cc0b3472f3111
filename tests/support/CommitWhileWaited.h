#pragma once

class DbClientProcess;

// Another program's open transaction, committed the moment this program has waited a while for its lock (the lock
// wait's notice): the other's write lands between what this program looked at before it waited and what it
// writes, as another PC's write would. Held for the step under test; the program's own notice is back once it ends.
class CommitWhileWaited {
public:
    explicit CommitWhileWaited(DbClientProcess& other);
    ~CommitWhileWaited();
    CommitWhileWaited(const CommitWhileWaited&) = delete;
    CommitWhileWaited& operator=(const CommitWhileWaited&) = delete;

    // Whether the commit came while the program waited (else the step never waited for the other's lock).
    bool Committed() const;
};
