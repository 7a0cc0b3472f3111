#pragma once

#include <functional>

// Runs the event loop until done() holds or the time runs out; returns done(). Never a sleep.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 20000);
