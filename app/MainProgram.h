#pragma once

#include <functional>

class CVaroxApp;

// The main program from its first line to its last: the application with the Hebrew texts, fonts and
// pictures, the application object's start-up, the event loop and the exit. started, when given, sees the
// application object once it has started and before the event loop runs.
int RunMainProgram(int argc, char** argv, const std::function<void(CVaroxApp&)>& started = {});
