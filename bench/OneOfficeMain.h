#pragma once

#include <QString>

// The one generated office the single-office benchmarks read (works, billing documents): made once in a
// temporary program folder whose "varox.ini" names it, before the benchmarks run.
QString OneOfficeDatabase();
