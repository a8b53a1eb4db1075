#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace bench_support {

// Prints the runs as the console does and keeps each benchmark's times, so the ratio of
// ours to another program's can be printed after the run. A run that failed the check of
// its result is left out of every figure (its place kept, so the pairs stay in turn) and
// marks its benchmark failed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const QString name = QString::fromStdString(run.benchmark_name()).section('/', 0, 0);
            if (run.error_occurred)
                failed_.insert(name);
            times_[name].append(run.error_occurred ? std::nan("") : run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The benchmarks whose result failed its check at least once; a bench's exit status.
    bool anyFailed() const { return !failed_.isEmpty(); }
    int exitCode() const
    {
        for (const QString& name : failed_)
            std::printf("FAILED: %s did not give the expected result\n", qPrintable(name));
        return anyFailed() ? 1 : 0;
    }

    // The ratio of the medians: other programs running now and then on the machine touch
    // single runs, not the middle one. The spread beside it is that of the ratios of the runs
    // taken in turn (the first of ours with the first of theirs, and so on): how far a busy
    // machine moved a single pair.
    void printRatio(const char* what, const QString& ours, const QString& theirs, const char* tool) const
    {
        printRatioOf(what, "ours", ours, theirs, tool);
    }

    // The same where ours was timed inside this running process and the other program as a
    // whole process, started and ended each run: the line says so, since our program's own
    // start and end are not in our figure.
    void printInProcessRatio(const char* what, const QString& ours, const QString& theirs,
                             const char* tool) const
    {
        printRatioOf(what, "ours in-process", ours, theirs, (QByteArray(tool) + " as a process").constData());
    }

    void printRatioOf(const char* what, const char* side, const QString& ours, const QString& theirs,
                      const char* tool) const
    {
        const double mine = median(ours);
        const double other = median(theirs);
        const char* mark = failed_.contains(ours) || failed_.contains(theirs) ? "  FAILED CHECK" : "";
        if (mine <= 0 || other <= 0) {
            std::printf("%-24s %s / %-10s: no run passed its check%s\n", what, side, tool, mark);
            return;
        }
        std::printf("%-24s %s / %-10s = %.2f  (median %.1f ms / %.1f ms", what, side, tool, mine / other,
                    mine, other);
        const QList<double> pairs = pairRatios(ours, theirs);
        if (pairs.size() > 1)
            std::printf("; %lld pairs, ratios %.2f to %.2f", static_cast<long long>(pairs.size()),
                        pairs.first(), pairs.last());
        std::printf(")%s\n", mark);
    }

    // The ratios of the runs taken in turn, smallest first.
    QList<double> pairRatios(const QString& ours, const QString& theirs) const
    {
        const QList<double> mine = times_.value(ours);
        const QList<double> other = times_.value(theirs);
        QList<double> ratios;
        for (qsizetype i = 0; i < std::min(mine.size(), other.size()); ++i) {
            if (other.at(i) > 0 && !std::isnan(mine.at(i)))
                ratios.append(mine.at(i) / other.at(i));
        }
        std::sort(ratios.begin(), ratios.end());
        return ratios;
    }

    // The spread of one benchmark's runs: a busy machine shows in it before the median moves.
    void printSpread(const QString& name) const
    {
        QList<double> times = passed(name);
        if (times.isEmpty())
            return;
        std::sort(times.begin(), times.end());
        std::printf("%-40s runs %2lld  min %7.1f  quartiles %7.1f %7.1f %7.1f  max %7.1f ms\n",
                    qPrintable(name), static_cast<long long>(times.size()), times.first(),
                    times.at(times.size() / 4), times.at(times.size() / 2), times.at(times.size() * 3 / 4),
                    times.last());
    }

    double median(const QString& name) const
    {
        QList<double> times = passed(name);
        std::sort(times.begin(), times.end());
        return times.isEmpty() ? 0.0 : times.at(times.size() / 2);
    }

private:
    QList<double> passed(const QString& name) const
    {
        QList<double> times = times_.value(name);
        times.removeIf([](double time) { return std::isnan(time); });
        return times;
    }

    QMap<QString, QList<double>> times_;
    QSet<QString> failed_;
};

// One run of a benchmark per registration, timed in milliseconds of wall time: the runs of
// two sides are registered in turn, so each pair meets the machine in the same state.
inline void RegisterSingleRun(const char* name, void (*run)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, run)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace bench_support
