// What the benchmarks share: the figures that they print, clocks, and the memory that the process has held.
#pragma once

#include "database/archive.h"

#include <QStringList>

#include <functional>

namespace orvane::bench {

/// What the command line gives after the benchmark's name.
QStringList arguments();
/// The engine that the argument names, "sqlite" (also when there is none) or "postgresql". PostgreSQL needs the
/// environment of pg_virtualenv.
db::Engine engineArgument(int index);

/// Prints "key=value", with three decimals.
void report(const QString& key, double value);

/// The milliseconds that the work took.
double millisecondsOf(const std::function<void()>& work);
/// The fewest of several runs, which is the least disturbed by the rest of the computer.
double bestOf(int runs, const std::function<void()>& work);
/// The middle one of the measured times.
double median(QList<double> times);

/// The most memory that the process has held since it started, or since `forgetPeakMemory`. No process is this one.
double peakMegabytes(qint64 process = 0);
/// The memory that the process holds now.
double residentMegabytes(qint64 process = 0);
void forgetPeakMemory(qint64 process = 0);

} // namespace orvane::bench
