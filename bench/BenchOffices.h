#pragma once

#include <QString>
#include <benchmark/benchmark.h>

struct sqlite3;

// The generated offices the benchmarks read: one database per size (number of customers), made once
// in a temporary program folder whose "varox.ini" the program's own code reads.
namespace BenchOffices {
// Makes the program folder, its profile and one office per size. False, with the reason in error.
bool Prepare(std::initializer_list<int> sizes, QString* error);
// Points the profile's "MDBFile" at the office of that size: every operation after it reads that office.
void Use(int customers);
// A plain connection to the office of that size, opened once and kept: the floor reads through it.
sqlite3* BareConnection(int customers);
// The floor of a list fill: the bare library preparing the statement and stepping through its rows,
// reading every column's value as stored. Returns the number of rows (-1 when the statement failed).
int BareSelect(sqlite3* db, const QString& sql);
// The sizes every benchmark runs at: 5,000 and 50,000 customers.
void Sizes(benchmark::internal::Benchmark* b);
}
