#pragma once

#include <QString>

// The SQL trace: while the INI key "Debug" is non-zero, the statement about to run is kept in
// "LastQuery" and the last error text in "LastError". "Debug" is read at every call.
void LogLastQuery(const QString& text);
void LogLastError(const QString& text);
