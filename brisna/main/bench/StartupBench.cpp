// How long Brisna takes from exec to showing the files of the folder it was given, beside
// pcmanfm-qt on the same folder of 2,000 files, both started in turn (fifteen times each) with
// an empty home folder each run, on one private X server under a window manager (openbox,
// through scripts/with-window-manager), as on a user's desktop.
//
// Both clocks stop at the same outside signal: the first drawing on the screen after which the
// program's window shows a file name of the folder. The server reports every drawing (its
// damage extension, watched on the whole screen); the window's picture is taken at each one,
// and once the start has settled the pictures are read (tesseract) for the folder's file
// names: the first picture that shows one stops the clock. A picture of the first pixels, or
// of a window still listing, never does. Reading the pictures happens after the clock, so it
// costs neither side anything; taking them costs both alike.
//
// Run it on two CPUs: taskset -c 0,1 build-dev/bench/brisna_start_bench
// (BRISNA_START_BILDER=FOLDER keeps each start's stopping picture there, to look at.)

#include "platform/testing/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace {

struct Oppsett {
    QString xvfbDisplay;
    QString sessionBus;
    QString brisna;
    QString folder;
    QString work;
    QString bilder;
    int starts = 0;
    QProcess xvfb;
    QProcess dbus;
    QProcess windowManager;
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

// The project's window manager on the bench's display, kept until its input closes; false
// when it did not take the display.
bool StartWindowManager(QProcess& wm, const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    wm.setProcessEnvironment(environment);
    wm.start(QStringLiteral(SCRIPTS_DIR "/with-window-manager"),
             {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo klar; exec cat >/dev/null")});
    return wm.waitForReadyRead(30000) && wm.readLine().trimmed() == "klar";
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

struct Shown {
    Window window = 0;
    int width = 0;
    int height = 0;
    double firstWindowMs = 0; // the first top-level window of any size: Brisna's splash
    double mappedMs = 0;
};

// Waits for the first top-level window at least `minWidth` wide to be mapped (under the window
// manager, its frame). Returns no window after 30 seconds.
Shown WaitForMap(Display* display, int minWidth, const QElapsedTimer& sinceExec)
{
    double firstWindowMs = 0;
    QElapsedTimer waited;
    waited.start();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (waited.elapsed() < 30000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(display))
                continue;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, event.xmap.window, &attributes) || attributes.override_redirect)
                continue;
            const double now = sinceExec.nsecsElapsed() / 1e6;
            if (firstWindowMs == 0)
                firstWindowMs = now;
            if (attributes.width >= minWidth)
                return {event.xmap.window, attributes.width, attributes.height, firstWindowMs, now};
        }
        // The server's events end the wait at once; the timeout only bounds it, so the bench
        // does not wake every millisecond beside the program it times.
        ::poll(&connection, 1, 100);
    }
    return {};
}

using Picture = std::shared_ptr<XImage>;

// The window's picture as it is on the screen now, its frame's children included, kept as the
// server gave it: it is looked at after the clock. None when the window has gone.
Picture TakePicture(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    return image ? Picture(image, [](XImage* taken) { XDestroyImage(taken); }) : Picture();
}

QImage AsImage(const Picture& picture)
{
    if (!picture)
        return {};
    QImage image(picture->width, picture->height, QImage::Format_RGB32);
    for (int y = 0; y < picture->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture->width; ++x)
            line[x] = QRgb(XGetPixel(picture.get(), x, y)) | 0xff000000u;
    }
    return image;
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

// The title of the program's window inside the frame: the first window below it that has one.
QString TitleWithin(Display* display, Window window)
{
    const QString own = Title(display, window);
    if (!own.isEmpty())
        return own;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    QString title;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && title.isEmpty(); ++i)
            title = TitleWithin(display, children[i]);
        if (children)
            XFree(children);
    }
    return title;
}

// A picture of the window, taken at a drawing, with the time since exec.
struct Snapshot {
    double ms = 0;
    Picture picture;
};

// Watches the whole screen's drawing from the window's mapping on, and takes the window's
// picture at each drawing, until the window has named the folder in its title and nothing has
// been drawn for a second and a half, or 30 seconds have passed.
QList<Snapshot> WatchDrawing(Display* display, const Shown& shown, int damageEvents,
                             const QElapsedTimer& sinceExec, const QString& folderName)
{
    QList<Snapshot> snapshots;
    const Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
    XSync(display, False);
    // What was drawn before the screen was watched shows now; anything later is reported.
    snapshots.append({sinceExec.nsecsElapsed() / 1e6, TakePicture(display, shown.window)});
    QElapsedTimer quiet;
    quiet.start();
    bool named = false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (sinceExec.elapsed() < 30000 && !(named && quiet.elapsed() > 1500)) {
        bool drawn = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            drawn = drawn || event.type == damageEvents + XDamageNotify;
        }
        if (drawn) {
            XDamageSubtract(display, damage, None, None);
            snapshots.append({sinceExec.nsecsElapsed() / 1e6, TakePicture(display, shown.window)});
            quiet.restart();
        } else {
            ::poll(&connection, 1, 100);
        }
        named = named || TitleWithin(display, shown.window).contains(folderName);
    }
    XDamageDestroy(display, damage);
    return named ? snapshots : QList<Snapshot>{};
}

// Whether the picture shows one of the folder's file names ("dokument0123.txt"), as tesseract
// reads it from the picture grown twice over (the list's small text reads better so). An
// icon view breaks a name over two lines, after its first digits.
bool ShowsAFileName(const Picture& taken, const QString& work)
{
    const QImage picture = AsImage(taken);
    if (picture.isNull())
        return false;
    const QString file = work + "/bilde.png";
    picture.convertToFormat(QImage::Format_Grayscale8)
        .scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(file);
    QProcess tesseract;
    tesseract.setStandardErrorFile(QProcess::nullDevice());
    // On a busy machine its threads only wait for each other: one reads a picture in seconds.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    tesseract.setProcessEnvironment(environment);
    tesseract.start(QStringLiteral("tesseract"),
                    {file, QStringLiteral("stdout"), QStringLiteral("--psm"), QStringLiteral("11")});
    tesseract.waitForFinished(60000);
    // The digits' zeros may read as the letter.
    static const QRegularExpression name(QStringLiteral("dokument[0-9oO]{2}"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name.match(QString::fromUtf8(tesseract.readAllStandardOutput())).hasMatch();
}

// The first snapshot that shows a file name: the pictures after it show the list too, so the
// search halves the run each time. None when even the last one does not.
std::optional<qsizetype> FirstShowingFiles(const QList<Snapshot>& snapshots, const QString& work)
{
    if (snapshots.isEmpty() || !ShowsAFileName(snapshots.last().picture, work))
        return std::nullopt;
    qsizetype low = 0;
    qsizetype high = snapshots.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (ShowsAFileName(snapshots.at(middle).picture, work))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

QProcessEnvironment StartEnvironment(const QString& home)
{
    const Oppsett& oppsett = Felles();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), oppsett.xvfbDisplay);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + "/.config");
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + "/.local/share");
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + "/.cache");
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), oppsett.work + "/runtime");
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), oppsett.sessionBus);
    return environment;
}

// Each start's phases, by program and phase, in milliseconds since exec: where a difference
// in the whole start comes from.
QMap<QString, QMap<QString, QList<double>>>& Phases()
{
    static QMap<QString, QMap<QString, QList<double>>> phases;
    return phases;
}

void PrintPhases()
{
    for (auto program = Phases().cbegin(); program != Phases().cend(); ++program)
        for (auto phase = program->cbegin(); phase != program->cend(); ++phase) {
            QList<double> times = *phase;
            std::sort(times.begin(), times.end());
            std::printf("%-12s %-22s median %7.1f ms  (%7.1f to %7.1f)\n", qPrintable(program.key()),
                        qPrintable(phase.key()), times.at(times.size() / 2), times.first(), times.last());
        }
}

// One start: the clock runs from just before exec until the first drawing after which the
// window shows the folder's files.
void TimeStart(benchmark::State& state, const QString& program, const QStringList& arguments, int minWidth)
{
    Oppsett& oppsett = Felles();
    for (auto _ : state) {
        QTemporaryDir home(oppsett.work + "/home-XXXXXX");
        Display* display = XOpenDisplay(oppsett.xvfbDisplay.toLocal8Bit().constData());
        int damageEvents = 0;
        int damageErrors = 0;
        if (!display || !XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
            state.SkipWithError("cannot reach the X server or its damage extension");
            break;
        }
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
        QProcess process;
        process.setProcessEnvironment(StartEnvironment(home.path()));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());

        QElapsedTimer sinceExec;
        sinceExec.start();
        process.start(program, arguments);
        const Shown shown = WaitForMap(display, minWidth, sinceExec);
        const QList<Snapshot> snapshots =
            shown.window != 0
                ? WatchDrawing(display, shown, damageEvents, sinceExec, QFileInfo(oppsett.folder).fileName())
                : QList<Snapshot>{};
        process.kill();
        process.waitForFinished(5000);
        XCloseDisplay(display);
        const std::optional<qsizetype> first = FirstShowingFiles(snapshots, oppsett.work);
        if (!first) {
            state.SkipWithError(shown.window == 0     ? "no window was mapped"
                                : snapshots.isEmpty() ? "the window never named the folder"
                                                      : "no picture of the window shows a file name");
            break;
        }
        if (!oppsett.bilder.isEmpty())
            AsImage(snapshots.at(*first).picture)
                .save(QStringLiteral("%1/%2-%3.png")
                          .arg(oppsett.bilder, QFileInfo(program).fileName())
                          .arg(++oppsett.starts, 2, 10, QLatin1Char('0')));
        QMap<QString, QList<double>>& phases = Phases()[QFileInfo(program).fileName()];
        phases[QStringLiteral("1 first window mapped")].append(shown.firstWindowMs);
        phases[QStringLiteral("2 main window mapped")].append(shown.mappedMs);
        phases[QStringLiteral("3 files shown")].append(snapshots.at(*first).ms);
        state.SetIterationTime(snapshots.at(*first).ms / 1000.0);
    }
}

// The splash is smaller than 600 pixels; the main window starts at 1024.
void BM_Start_Brisna(benchmark::State& state)
{
    TimeStart(state, Felles().brisna, {Felles().folder}, 600);
}

void BM_Start_PcmanfmQt(benchmark::State& state)
{
    TimeStart(state, QStringLiteral("pcmanfm-qt"), {Felles().folder}, 200);
}

void RegisterStart(const char* name, void (*run)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, run)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const char* tool : {"Xvfb", "pcmanfm-qt", "dbus-daemon", "openbox", "xprop", "tesseract"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("%s is not installed (scripts/install-deps installs it): nothing to compare.\n",
                        tool);
            return 0;
        }

    QTemporaryDir work;
    Oppsett& oppsett = Felles();
    oppsett.work = work.path();
    oppsett.bilder = qEnvironmentVariable("BRISNA_START_BILDER");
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
    if (!StartWindowManager(oppsett.windowManager, oppsett.xvfbDisplay))
        qFatal("the window manager did not take the display");

    // The two programs take turns, so a busy moment of the machine falls on both alike.
    for (int pair = 0; pair < kStartsEach; ++pair) {
        RegisterStart("BM_Start_PcmanfmQt_ExecToFiles", BM_Start_PcmanfmQt);
        RegisterStart("BM_Start_Brisna_ExecToFiles", BM_Start_Brisna);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printSpread("BM_Start_Brisna_ExecToFiles");
    reporter.printSpread("BM_Start_PcmanfmQt_ExecToFiles");
    reporter.printRatio("start to the files shown:", "BM_Start_Brisna_ExecToFiles",
                        "BM_Start_PcmanfmQt_ExecToFiles", "pcmanfm-qt");
    std::printf("\nPhases of the starts that showed the files:\n");
    PrintPhases();

    oppsett.windowManager.closeWriteChannel();
    oppsett.windowManager.waitForFinished(5000);
    for (QProcess* server : {&oppsett.xvfb, &oppsett.dbus}) {
        server->kill();
        server->waitForFinished(5000);
    }
    benchmark::Shutdown();
    return reporter.exitCode();
}
