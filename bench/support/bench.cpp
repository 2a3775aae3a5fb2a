#include "bench/support/bench.h"

#include "platform/base/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <iostream>

namespace orvane::bench {

QStringList arguments()
{
    return QCoreApplication::arguments().mid(2);
}

db::Engine engineArgument(int index)
{
    const QString name = arguments().value(index);
    if (name.isEmpty() || name == "sqlite")
        return db::Engine::SQLite;
    if (name == "postgresql")
        return db::Engine::PostgreSQL;
    throw Error("the engine is sqlite or postgresql, not " + name);
}

void report(const QString& key, double value)
{
    std::cout << key.toStdString() << '=' << QString::number(value, 'f', 3).toStdString() << std::endl;
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

double bestOf(int runs, const std::function<void()>& work)
{
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run)
        best = std::min(best, millisecondsOf(work));
    return best;
}

double median(QList<double> times)
{
    if (times.isEmpty())
        throw Error("nothing was measured");
    std::ranges::sort(times);
    return times[times.size() / 2];
}

namespace {

QString procFile(qint64 process, const char* name)
{
    return QString("/proc/%1/%2").arg(process == 0 ? QString("self") : QString::number(process), name);
}

} // namespace

/// A line of the process's status, such as "VmHWM", in megabytes.
double statusMegabytes(qint64 process, const QByteArray& name)
{
    QFile status(procFile(process, "status"));
    if (!status.open(QIODevice::ReadOnly))
        throw Error("the memory of the process cannot be read");
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    throw Error("the memory of the process cannot be read");
}

double peakMegabytes(qint64 process)
{
    return statusMegabytes(process, "VmHWM");
}

double residentMegabytes(qint64 process)
{
    return statusMegabytes(process, "VmRSS");
}

void forgetPeakMemory(qint64 process)
{
    QFile clear(procFile(process, "clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        throw Error("the peak memory of the process cannot be reset");
}

} // namespace orvane::bench
