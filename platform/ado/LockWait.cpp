#include "platform/ado/LockWait.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <sqlite3.h>

namespace {
using Clock = std::chrono::steady_clock;

// The sleeps between two tries, growing as SQLite's own do, and never longer than the last: a lock let go is taken
// within a twentieth of a second.
constexpr int kSleepsMs[] = { 1, 2, 5, 10, 15, 20, 25, 25, 25, 50 };
constexpr int kSleepCount = int(std::size(kSleepsMs));

// Read by the connections of any thread (a check of the file runs beside the program's own).
std::atomic<void (*)()> observer = nullptr;
std::atomic<unsigned long (*)()> spanSource = nullptr;

// A thread waits for one lock at a time: the first try of a wait (count 0) starts its clock.
struct Wait {
    Clock::time_point start;
    bool told = false;
};
thread_local Wait current;
// The span whose waits give up at once (0: none).
thread_local unsigned long givenUpSpan = 0;

unsigned long currentSpan()
{
    unsigned long (*source)() = spanSource.load();
    return source ? source() : 0;
}

int waitForLock(void* limit, int count)
{
    const auto limitMs = static_cast<long long>(reinterpret_cast<std::intptr_t>(limit));
    const Clock::time_point now = Clock::now();
    if (count == 0) {
        if (givenUpSpan != 0 && givenUpSpan == currentSpan())
            return 0; // this span has waited once already
        current = { now, false };
    }
    const long long waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - current.start).count();
    if (waited >= limitMs)
        return 0; // the statement fails as busy
    if (!current.told && waited >= LockWait::kNoticeMs) {
        current.told = true;
        if (void (*tell)() = observer.load())
            tell();
    }
    const int sleep = kSleepsMs[std::min(count, kSleepCount - 1)];
    sqlite3_sleep(int(std::min<long long>(sleep, limitMs - waited)));
    return 1; // try again
}
}

void LockWait::Install(sqlite3* db, int limitMs)
{
    if (limitMs <= 0)
        sqlite3_busy_handler(db, nullptr, nullptr);
    else
        sqlite3_busy_handler(db, waitForLock, reinterpret_cast<void*>(std::intptr_t(limitMs)));
}

void LockWait::SetObserver(void (*installed)())
{
    observer = installed;
}

void LockWait::SetSpanSource(unsigned long (*current)())
{
    spanSource = current;
}

void LockWait::GiveUpSpan()
{
    givenUpSpan = currentSpan();
}
