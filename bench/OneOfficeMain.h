#pragma once

#include "platform/afx/ModalDriver.h"

#include <QString>
#include <benchmark/benchmark.h>

// The one generated office the single-office benchmarks read (works, billing documents): made once in a
// temporary program folder whose "varox.ini" names it, before the benchmarks run. VAROX_BENCH_OFFICE names
// a kept one instead: the larger office size is one that "varox_fill_office <folder> 50000" made.
QString OneOfficeDatabase();

// The three figures of a list fill on that office. The floor: the bare library preparing the statement
// and stepping through its rows on a connection opened once (BenchOffices::BareSelect).
void OneOfficeFloor(benchmark::State& state, const QString& sql);
// Our database layer's read alone: one operation running the statement, every value of every row read.
void OneOfficeLayerRead(benchmark::State& state, const QString& sql);
// The list itself: the dialog runs modally and fill(list) fills it again on every iteration.
template <class List, class Fill> void OneOfficeListFill(benchmark::State& state, Fill fill)
{
    ModalDriver driver;
    driver.Answer<List>([&state, &fill](List& d) {
        for (auto _ : state)
            fill(d);
        return d.PressEscape();
    });
    List list;
    list.DoModal();
}
