// How long Brisna takes from exec to the first paint of its main window, beside pcmanfm-qt
// from exec to its window being mapped and to its first paint, both started in turn (fifteen
// times each) on one private X server, on the same folder of 2,000 files and with an empty
// home folder each run. Each figure printed at the end names what it times on both sides.
// Once the clock has stopped, each start must go on to name the folder in its window's title.

#include "platform/testing/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

struct Oppsett {
    QString xvfbDisplay;
    QString sessionBus;
    QString brisna;
    QString folder;
    QString work;
    QProcess xvfb;
    QProcess dbus;
};

Oppsett& Felles()
{
    static Oppsett oppsett;
    return oppsett;
}

// Starts Xvfb on a display it picks itself; returns the display name, empty when it failed.
QString StartXvfb(QProcess& xvfb, const QString& work)
{
    const QString displayFile = work + "/display";
    xvfb.setStandardErrorFile(work + "/xvfb.log");
    xvfb.start(QStringLiteral("sh"),
               {"-c", QStringLiteral("exec Xvfb -displayfd 3 -nolisten tcp -noreset -br -dpi 96 "
                                     "-screen 0 1280x1024x24 3>'%1'")
                          .arg(displayFile)});
    for (int i = 0; i < 100; ++i) {
        QFile file(displayFile);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray line = file.readLine().trimmed();
            if (!line.isEmpty())
                return QStringLiteral(":") + QString::fromLatin1(line);
        }
        xvfb.waitForFinished(100);
        if (xvfb.state() == QProcess::NotRunning)
            break;
    }
    return {};
}

// pcmanfm-qt keeps to one instance through the session bus and ends at once without one,
// so both programs get the same private bus, started once before the clock runs.
QString StartSessionBus(QProcess& dbus)
{
    dbus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!dbus.waitForStarted(5000) || !dbus.waitForReadyRead(5000))
        return {};
    return QString::fromLocal8Bit(dbus.readLine().trimmed());
}

constexpr int kFilesInFolder = 2000;
constexpr int kStartsEach = 15;

void MakeFolder(const QString& folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < kFilesInFolder; ++i) {
        QFile file(QStringLiteral("%1/dokument%2.txt").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(QByteArray(100 + i, 'x'));
    }
}

// A window counts as painted once its pixels are no longer the one colour of an unpainted
// window on this server's black background. Three rows across it are read, which is cheap
// enough to ask every millisecond without slowing the program under test.
bool Painted(Display* display, Window window, int width, int height)
{
    bool varied = false;
    unsigned long first = 0;
    for (int row = 1; row <= 3 && !varied; ++row) {
        XImage* image = XGetImage(display, window, 0, height * row / 4, width, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        if (row == 1)
            first = XGetPixel(image, 0, 0);
        for (int x = 0; x < width && !varied; ++x)
            varied = XGetPixel(image, x, 0) != first;
        XDestroyImage(image);
    }
    return varied;
}

struct Shown {
    Window window = 0;
    int width = 0;
    int height = 0;
};

// Waits for the first top-level window at least `minWidth` wide to be mapped. Returns no
// window after 30 seconds.
Shown WaitForMap(Display* display, int minWidth)
{
    QElapsedTimer waited;
    waited.start();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (waited.elapsed() < 30000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width >= minWidth)
                return {event.xmap.window, attributes.width, attributes.height};
        }
        // The server's events end the wait at once; the timeout only bounds it, so the bench
        // does not wake every millisecond beside the program it times.
        ::poll(&connection, 1, 100);
    }
    return {};
}

// Waits until the mapped window shows something; false after 30 seconds. The server reports
// each drawing into the window (its damage extension), and the window is looked at once per
// drawing: reading its pixels over and over while the program draws would take the very
// processors the program shares with the server and the bench.
bool WaitForPaint(Display* display, const Shown& shown)
{
    int damageEvents = 0;
    int damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors))
        return false;
    const Damage damage = XDamageCreate(display, shown.window, XDamageReportNonEmpty);
    XSync(display, False);
    // What was drawn before the server watched the window shows now; anything later is reported.
    bool painted = Painted(display, shown.window, shown.width, shown.height);
    QElapsedTimer waited;
    waited.start();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!painted && waited.elapsed() < 30000) {
        bool drawn = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            drawn = drawn || event.type == damageEvents + XDamageNotify;
        }
        if (drawn) {
            XDamageSubtract(display, damage, None, None);
            painted = Painted(display, shown.window, shown.width, shown.height);
        } else {
            ::poll(&connection, 1, 100);
        }
    }
    XDamageDestroy(display, damage);
    return painted;
}

QString Title(Display* display, Window window)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
    }
    return title;
}

// What was timed must also be a started program: its window comes to name the folder it
// was given (Brisna once it has listed it). False after 30 seconds.
bool WaitForFolderInTitle(Display* display, Window window, const QString& folderName)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        if (Title(display, window).contains(folderName))
            return true;
        ::usleep(10000);
    }
    return false;
}

// The first paint of a program timed to its mapping (pcmanfm-qt), from exec, for the report.
QList<double>& PaintTimesOfMapped()
{
    static QList<double> times;
    return times;
}

enum class Until { Mapped, Painted };

// One start: the clock runs from just before exec until the window is there.
void TimeStart(benchmark::State& state, const QString& program, const QStringList& arguments, int minWidth,
               Until until)
{
    Oppsett& oppsett = Felles();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home(oppsett.work + "/home-XXXXXX");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("DISPLAY"), oppsett.xvfbDisplay);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + "/.config");
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/.local/share");
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + "/.cache");
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), oppsett.work + "/runtime");
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), oppsett.sessionBus);
        Display* display = XOpenDisplay(oppsett.xvfbDisplay.toLocal8Bit().constData());
        if (!display) {
            state.SkipWithError("cannot reach the X server");
            break;
        }
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        state.ResumeTiming();

        QElapsedTimer sinceExec;
        sinceExec.start();
        process.start(program, arguments);
        const Shown shown = WaitForMap(display, minWidth);
        if (until == Until::Mapped)
            state.PauseTiming();
        const bool painted = shown.window != 0 && WaitForPaint(display, shown);
        if (until == Until::Painted)
            state.PauseTiming();
        else if (painted)
            PaintTimesOfMapped().append(sinceExec.nsecsElapsed() / 1e6);
        const bool listed =
            painted && WaitForFolderInTitle(display, shown.window, QFileInfo(Felles().folder).fileName());
        process.kill();
        process.waitForFinished(5000);
        XCloseDisplay(display);
        if (!listed) {
            state.SkipWithError(!painted ? "no window was painted" : "the window never named the folder");
            break;
        }
        state.ResumeTiming();
    }
}

// The splash is smaller than 600 pixels; the main window starts at 1024.
void BM_Start_Brisna(benchmark::State& state)
{
    TimeStart(state, Felles().brisna, {Felles().folder}, 600, Until::Painted);
}

void BM_Start_PcmanfmQt(benchmark::State& state)
{
    TimeStart(state, QStringLiteral("pcmanfm-qt"), {Felles().folder}, 200, Until::Mapped);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const char* tool : {"Xvfb", "pcmanfm-qt", "dbus-daemon"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("%s is not installed (scripts/install-deps installs it): nothing to compare.\n",
                        tool);
            return 0;
        }

    QTemporaryDir work;
    Oppsett& oppsett = Felles();
    oppsett.work = work.path();
    oppsett.brisna = QCoreApplication::applicationDirPath() + "/../program/Brisna";
    oppsett.folder = work.path() + "/mappe";
    MakeFolder(oppsett.folder);
    QDir().mkdir(work.path() + "/runtime");
    QFile::setPermissions(work.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    oppsett.sessionBus = StartSessionBus(oppsett.dbus);
    if (oppsett.sessionBus.isEmpty())
        qFatal("the session bus did not start");
    oppsett.xvfbDisplay = StartXvfb(oppsett.xvfb, work.path());
    if (oppsett.xvfbDisplay.isEmpty())
        qFatal("Xvfb did not start");

    // The two programs take turns, so a busy moment of the machine falls on both alike.
    for (int pair = 0; pair < kStartsEach; ++pair) {
        bench_support::RegisterSingleRun("BM_Start_PcmanfmQt_ExecToMap", BM_Start_PcmanfmQt);
        bench_support::RegisterSingleRun("BM_Start_Brisna_ExecToPaint", BM_Start_Brisna);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printSpread("BM_Start_Brisna_ExecToPaint");
    reporter.printSpread("BM_Start_PcmanfmQt_ExecToMap");
    // The start's goal: both sides from exec to their window's first paint of the listed folder.
    QList<double> painted = PaintTimesOfMapped();
    std::sort(painted.begin(), painted.end());
    const double brisna = reporter.median(QStringLiteral("BM_Start_Brisna_ExecToPaint"));
    if (!painted.isEmpty() && brisna > 0) {
        const double theirs = painted.at(painted.size() / 2);
        std::printf("%-40s ours / %-10s = %.2f  (median %.1f ms / %.1f ms, %lld starts each)\n",
                    "Brisna paint / pcmanfm-qt paint:", "pcmanfm-qt", brisna / theirs, brisna, theirs,
                    static_cast<long long>(painted.size()));
    }
    // pcmanfm-qt maps its window a moment before it paints it.
    reporter.printRatio("Brisna paint / pcmanfm-qt map:", "BM_Start_Brisna_ExecToPaint",
                        "BM_Start_PcmanfmQt_ExecToMap", "pcmanfm-qt");

    for (QProcess* server : {&oppsett.xvfb, &oppsett.dbus}) {
        server->kill();
        server->waitForFinished(5000);
    }
    benchmark::Shutdown();
    return reporter.exitCode();
}
