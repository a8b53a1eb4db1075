#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace bench_support {

// What an installed program's package answers to a query, trimmed; empty when it fails.
inline QString PackageQuery(const QStringList& arguments)
{
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(QStringLiteral("dpkg-query"), arguments);
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// The version of one installed program, as its package states it: "pcmanfm-qt 1.2.0-1". The
// package is asked rather than the program, since programs tell their versions each its own way.
inline QString ProgramVersion(const QString& program)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return program + QStringLiteral(" (not installed)");
    // /bin and /sbin are links to /usr's folders: a package may own its program under either.
    const QString name = QFileInfo(path).fileName();
    for (const QString& owned : {QFileInfo(path).canonicalFilePath(), path, QStringLiteral("/bin/") + name,
                                 QStringLiteral("/sbin/") + name}) {
        const QString owner = PackageQuery({QStringLiteral("-S"), owned}).section(u':', 0, 0);
        if (owner.isEmpty())
            continue;
        const QString version = PackageQuery({QStringLiteral("-W"), QStringLiteral("-f=${Version}"), owner});
        if (!version.isEmpty())
            return QStringLiteral("%1 %2 (package %3)").arg(program, version, owner);
    }
    return program + QStringLiteral(" (version unknown)");
}

// The versions of the programs a peer names ("zip -r -5", "du + find", "sort+comm"):
// each word that is an installed program's name, once.
inline QString PeerVersions(const QString& peer)
{
    static QMap<QString, QString> known;
    QStringList versions;
    for (const QString& word : peer.split(QRegularExpression(QStringLiteral("[ +]")), Qt::SkipEmptyParts)) {
        if (word.startsWith(u'-') || QStandardPaths::findExecutable(word).isEmpty())
            continue;
        if (!known.contains(word))
            known.insert(word, ProgramVersion(word));
        if (!versions.contains(known.value(word)))
            versions.append(known.value(word));
    }
    return versions.isEmpty() ? QStringLiteral("version unknown") : versions.join(QStringLiteral(", "));
}

// The machine's load averages over 1, 5 and 15 minutes as the system gives them: a figure
// taken on a busy machine is read with that in mind.
inline QString MachineLoad()
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(loadavg.readLine()).section(u' ', 0, 2);
}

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
    // machine moved a single pair. A second line gives the other program's own median and
    // version, so a change on its side (a newer version, or one slowed by another desktop's
    // packages) shows there rather than passing for a change of ours, and the machine's load.
    void printRatio(const char* what, const QString& ours, const QString& theirs, const char* tool) const
    {
        printRatioOf(what, "ours", ours, theirs, tool, "");
    }

    // The same where ours was timed inside this running process and the other program as a
    // whole process, started and ended each run: the line says so, since our program's own
    // start and end are not in our figure.
    void printInProcessRatio(const char* what, const QString& ours, const QString& theirs,
                             const char* tool) const
    {
        printRatioOf(what, "ours in-process", ours, theirs, tool, " as a process");
    }

    void printRatioOf(const char* what, const char* side, const QString& ours, const QString& theirs,
                      const char* tool, const char* toolNote) const
    {
        const double mine = median(ours);
        const double other = median(theirs);
        const QByteArray peer = QByteArray(tool) + toolNote;
        const char* mark = failed_.contains(ours) || failed_.contains(theirs) ? "  FAILED CHECK" : "";
        if (mine <= 0 || other <= 0) {
            std::printf("%-24s %s / %-10s: no run passed its check%s\n", what, side, peer.constData(), mark);
            return;
        }
        std::printf("%-24s %s / %-10s = %.2f  (median %.1f ms / %.1f ms", what, side, peer.constData(),
                    mine / other, mine, other);
        const QList<double> pairs = pairRatios(ours, theirs);
        if (pairs.size() > 1)
            std::printf("; %lld pairs, ratios %.2f to %.2f", static_cast<long long>(pairs.size()),
                        pairs.first(), pairs.last());
        std::printf(")%s\n", mark);
        std::printf("%-24s %s: %.1f ms (median), %s; load average now %s\n", "", tool, other,
                    qPrintable(PeerVersions(QString::fromLatin1(tool))), qPrintable(MachineLoad()));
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
