#pragma once

#include <functional>

// Runs the event loop until done() holds or the time runs out; returns done(). Never a sleep. When the
// time runs out first the answer is false even if done() holds by the time the loop has returned: a
// wait stuck inside a nested loop (a print that waits for what the loop never delivers) only goes on
// once the time is up, and must show as the failure it is.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 20000);
