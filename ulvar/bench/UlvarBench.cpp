// How fast Ulvar opens an archive of 200,000 members until its window's list is filled,
// beside `unzip -l` writing its listing to a file, and extracts an archive of 20,000 members
// into an empty folder beside `unzip -q -o`, with the ratios printed at the end of one run.
// The opening and the extraction are timed inside this running process; the opening is also
// timed as a program of its own (started with the archive on its command line as Ulvar starts,
// its window shown with every member listed, and ended), as the user waits for it. The
// archives are made under $ULVAR_BENCH_DIR (the temporary folder when unset). Run it on two
// CPUs: taskset -c 0,1 build-dev/bench/ulvar_bench

#include "ulvar/frmUlvar.h"
#include "ulvar/mod1.h"
#include "ulvar/modUlvar.h"

#include "platform/files/Folders.h"
#include "platform/system/SingleInstance.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/RatioReporter.h"
#include "platform/testing/ZipFixtures.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kMedlemmer = 20000;
constexpr int kListeMedlemmer = 200000;

QString& Base()
{
    static QString base;
    return base;
}

QString Arkiv()
{
    return Base() + "/arkiv.zip";
}

QString ListeArkiv()
{
    return Base() + "/stort.zip";
}

QString ListeUtskrift()
{
    return Base() + "/liste.txt";
}

// The stored names of the large archive's members, in its order.
QStringList& ListeNavn()
{
    static QStringList navn;
    return navn;
}

QString Mappe()
{
    return Base() + "/ut";
}

// The members as plain files, for comparing what each side extracted.
QString Kilde()
{
    return Base() + "/kilde";
}

void SkrivKilde(const QString& navn, const QByteArray& innhold)
{
    const QString sti = Kilde() + u'/' + navn;
    QDir().mkpath(QFileInfo(sti).path());
    QFile fil(sti);
    if (!fil.open(QIODevice::WriteOnly) || fil.write(innhold) != innhold.size())
        qFatal("cannot write %s", qPrintable(sti));
}

// 20,000 members of 256 bytes to 8 KiB in 200 folders two levels deep, with the folders'
// own records; one member in twenty holds random bytes (packed data such as photos), the
// rest text of made-up words.
void LagArkiv()
{
    QRandomGenerator tilfeldig(20);
    static const char* const ord[] = {"arkiv", "mappe",   "fil",  "bilde",  "dokument",
                                      "og",    "i",       "til",  "sommer", "vinter",
                                      "2018",  "rapport", "side", "tabell", "kopi"};
    QByteArray tekst;
    while (tekst.size() < (1 << 20)) {
        tekst += ord[tilfeldig.bounded(int(std::size(ord)))];
        tekst += tilfeldig.bounded(12) == 0 ? '\n' : ' ';
    }
    QByteArray stoy(8 << 10, Qt::Uninitialized);
    QList<zip_fixtures::Member> medlemmer;
    for (int m = 0; m < 20; ++m) {
        medlemmer.append(zip_fixtures::Folder(QStringLiteral("mappe%1/").arg(m).toUtf8()));
        for (int u = 0; u < 10; ++u) {
            const QString mappe = QStringLiteral("mappe%1/under%2").arg(m).arg(u);
            medlemmer.append(zip_fixtures::Folder((mappe + u'/').toUtf8()));
            // The archive's folder records make folders that no member fills: the tree the
            // extraction is compared with has them too.
            QDir().mkpath(Kilde() + u'/' + mappe);
        }
    }
    qint64 totalt = 0;
    for (int i = 0; i < kMedlemmer; ++i) {
        const int storrelse = 256 + tilfeldig.bounded((8 << 10) - 256);
        QByteArray innhold;
        if (i % 20 == 0) {
            tilfeldig.fillRange(reinterpret_cast<quint32*>(stoy.data()), stoy.size() / 4);
            innhold = stoy.left(storrelse);
        } else {
            innhold = tekst.mid(tilfeldig.bounded(int(tekst.size()) - storrelse), storrelse);
        }
        const QString navn = QStringLiteral("mappe%1/under%2/fil%3.%4")
                                 .arg(i % 20)
                                 .arg(i % 10)
                                 .arg(i)
                                 .arg(i % 20 == 0 ? "jpg" : "txt");
        medlemmer.append(zip_fixtures::File(navn.toUtf8(), innhold));
        SkrivKilde(navn, innhold);
        totalt += storrelse;
    }
    if (!zip_fixtures::WriteZip(Arkiv(), medlemmer))
        qFatal("cannot write %s", qPrintable(Arkiv()));
    std::printf("archive: %s, %d members, %.1f MB unpacked\n", qPrintable(Arkiv()), kMedlemmer,
                double(totalt) / 1e6);
    ::sync();
}

// 200,000 small members in 400 folders, without folder records: every member is a row. Each
// has a time of its own and sizes vary, as in an archive of real files.
void LagListeArkiv()
{
    const QDateTime start(QDate(2019, 3, 7), QTime(9, 5));
    QList<zip_fixtures::Member> medlemmer;
    for (int i = 0; i < kListeMedlemmer; ++i) {
        const QString navn = QStringLiteral("mappe%1/under%2/dokument %3.%4")
                                 .arg(i % 20)
                                 .arg(i % 400 / 20)
                                 .arg(i)
                                 .arg(i % 3 == 0 ? "jpg" : "txt");
        ListeNavn().append(navn);
        zip_fixtures::Member medlem =
            zip_fixtures::File(navn.toUtf8(), QByteArray(i * 13 % 1000, char('a' + i % 26)));
        medlem.modified = start.addSecs(60 * qint64(i));
        medlemmer.append(medlem);
    }
    if (!zip_fixtures::WriteZip(ListeArkiv(), medlemmer))
        qFatal("cannot write %s", qPrintable(ListeArkiv()));
    std::printf("archive: %s, %d members\n", qPrintable(ListeArkiv()), kListeMedlemmer);
}

void TomMappe(benchmark::State& state)
{
    state.PauseTiming();
    filejob_tests::RemoveTree(Mappe());
    ::sync();
    state.ResumeTiming();
}

bool KjorVerktoy(const QString& verktoy, const QStringList& argumenter, QByteArray* utskrift = nullptr)
{
    QProcess prosess;
    if (!utskrift)
        prosess.setStandardOutputFile(QProcess::nullDevice());
    prosess.start(verktoy, argumenter);
    const bool ferdig = prosess.waitForFinished(-1);
    if (utskrift)
        *utskrift = prosess.readAllStandardOutput();
    return ferdig && prosess.exitStatus() == QProcess::NormalExit && prosess.exitCode() == 0;
}

// The extracted tree holds every member with its content, and nothing else; false (the run
// marked failed) when it does not.
bool KontrollerUtpakking(benchmark::State& state)
{
    state.PauseTiming();
    QByteArray forskjell;
    const bool lik = KjorVerktoy(QStringLiteral("diff"), {"-r", "-q", Kilde(), Mappe()}, &forskjell);
    if (!lik)
        std::fprintf(stderr, "%s\n", forskjell.left(600).constData());
    state.ResumeTiming();
    if (!lik)
        state.SkipWithError("the extraction differs from the members");
    return lik;
}

// The first question the program asked, for the failure's message.
std::string ForsteSporsmal(platform::ScopedDialogAnswerer& svar)
{
    const platform::DialogQuestion sporsmal = svar->questions().value(0);
    return (QStringLiteral("the extraction asked: ") + sporsmal.title + QStringLiteral(": ") + sporsmal.text)
        .toStdString();
}

// The window's rows hold every member's stored name, each once.
bool ListenErHel(const ulvar::frmUlvar& vindu)
{
    const QTreeWidget* liste = vindu.lvw1();
    if (liste->topLevelItemCount() != kListeMedlemmer)
        return false;
    QStringList navn;
    navn.reserve(kListeMedlemmer);
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        navn.append(ulvar::frmUlvar::Medlemsnavn(liste->topLevelItem(i)));
    navn.sort();
    QStringList ventet = ListeNavn();
    ventet.sort();
    return navn == ventet;
}

// The stored names of rows, summed as hashes that do not depend on the process: the same sum
// for the same names in any order.
quint64 Navnesum(const QTreeWidget& liste)
{
    quint64 sum = 0;
    for (int i = 0; i < liste.topLevelItemCount(); ++i)
        sum += qHash(ulvar::frmUlvar::Medlemsnavn(liste.topLevelItem(i)), 0);
    return sum;
}

quint64 Navnesum(const QStringList& navn)
{
    quint64 sum = 0;
    for (const QString& ett : navn)
        sum += qHash(ett, 0);
    return sum;
}

// From the archive chosen to the window's list filled and painted, as the open dialog starts it.
void BM_List_Ulvar(benchmark::State& state)
{
    platform::ScopedDialogAnswerer svar;
    for (auto _ : state) {
        state.PauseTiming();
        auto vindu = std::make_unique<ulvar::frmUlvar>(QString(), true);
        vindu->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        vindu->ApneArkiv(ListeArkiv());
        // The rows are painted too.
        QCoreApplication::processEvents();
        state.PauseTiming();
        const bool hel = svar->questions().isEmpty() && ListenErHel(*vindu);
        vindu.reset();
        state.ResumeTiming();
        if (!hel) {
            state.SkipWithError("the window does not list every member");
            break;
        }
    }
}

// unzip -l writes three lines above the members and two below them; each member's line ends
// in its name.
void BM_List_InfoZip(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess prosess;
        prosess.setStandardOutputFile(ListeUtskrift());
        prosess.start(QStringLiteral("unzip"), {QStringLiteral("-l"), ListeArkiv()});
        const bool ferdig = prosess.waitForFinished(-1) && prosess.exitStatus() == QProcess::NormalExit &&
                            prosess.exitCode() == 0;
        state.PauseTiming();
        QFile fil(ListeUtskrift());
        const QStringList linjer =
            fil.open(QIODevice::ReadOnly) ? QString::fromUtf8(fil.readAll()).split(u'\n') : QStringList();
        bool hel = ferdig && linjer.size() == kListeMedlemmer + 6;
        for (int i = 0; hel && i < kListeMedlemmer; ++i)
            hel = linjer[i + 3].endsWith(ListeNavn()[i]);
        state.ResumeTiming();
        if (!hel) {
            state.SkipWithError("unzip -l did not list every member");
            break;
        }
    }
}

// The program run: started as Ulvar starts, with the archive on its command line; ends with 0
// once its list shows every member (as many rows as `antall`, their names summing to `sum`) and
// is painted, 1 when it did not within a minute or shows others.
int ApneSomProgram(int argc, char** argv, const QString& arkiv, int antall, quint64 sum)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::InstallNorwegianTranslations();
    platform::InstallFontSubstitutes();
    QApplication::setApplicationName(ulvar::Tittel);
    const platform::SingleInstance instans(ulvar::Tittel);
    ulvar::frmUlvar vindu(arkiv, instans.isFirst());
    vindu.show();
    QElapsedTimer ventet;
    ventet.start();
    while (vindu.lvw1()->topLevelItemCount() < antall && ventet.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The rows are painted too.
    QCoreApplication::processEvents();
    const bool hel = vindu.lvw1()->topLevelItemCount() == antall && Navnesum(*vindu.lvw1()) == sum;
    if (!hel)
        std::fprintf(stderr, "the program lists %d rows of other names\n", vindu.lvw1()->topLevelItemCount());
    return hel ? 0 : 1;
}

// The archive opened by a program of its own, from its start to its end, with settings of its
// own each run.
void BM_Apne_Program(benchmark::State& state)
{
    const QStringList argumenter = {QStringLiteral("--program"), ListeArkiv(),
                                    QString::number(kListeMedlemmer), QString::number(Navnesum(ListeNavn()))};
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir hjem;
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        miljo.insert(QStringLiteral("XDG_CONFIG_HOME"), hjem.filePath(QStringLiteral("config")));
        miljo.insert(QStringLiteral("XDG_DATA_HOME"), hjem.filePath(QStringLiteral("data")));
        // Without a runtime folder Qt warns at every start.
        if (!miljo.contains(QStringLiteral("XDG_RUNTIME_DIR")))
            miljo.insert(QStringLiteral("XDG_RUNTIME_DIR"), hjem.path());
        QProcess program;
        program.setProcessEnvironment(miljo);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        state.ResumeTiming();
        program.start(QCoreApplication::applicationFilePath(), argumenter);
        const bool listet = program.waitForFinished(-1) && program.exitStatus() == QProcess::NormalExit &&
                            program.exitCode() == 0;
        if (!listet) {
            state.SkipWithError("the program did not list every member");
            break;
        }
    }
}

void BM_Extract_KjorUnzip(benchmark::State& state)
{
    platform::ScopedDialogAnswerer svar;
    for (auto _ : state) {
        TomMappe(state);
        ulvar::ForberedMappeUtpakking(Arkiv(), Mappe() + u'/', {}, false, false, true);
        ulvar::KjorUnzip();
        if (!svar->questions().isEmpty()) {
            state.SkipWithError(ForsteSporsmal(svar).c_str());
            break;
        }
        if (!KontrollerUtpakking(state))
            break;
    }
}

void BM_Extract_InfoZip(benchmark::State& state)
{
    for (auto _ : state) {
        TomMappe(state);
        if (!KjorVerktoy(QStringLiteral("unzip"), {"-q", "-o", Arkiv(), "-d", Mappe()})) {
            state.SkipWithError("unzip -q -o failed");
            break;
        }
        if (!KontrollerUtpakking(state))
            break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's pictures as the built program finds them beside itself.
    platform::SetProgramFolder(QStringLiteral(ULVAR_PROGRAM_DIR));
    if (argc == 5 && qstrcmp(argv[1], "--program") == 0)
        return ApneSomProgram(argc, argv, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                              QByteArray(argv[4]).toULongLong());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        std::printf("Info-ZIP's unzip is not installed: nothing to compare with.\n");
        return 0;
    }
    Base() = QDir(qEnvironmentVariable("ULVAR_BENCH_DIR", QDir::tempPath()))
                 .filePath(QStringLiteral("ulvarbenk-%1").arg(::getpid()));
    QDir().mkpath(Base());
    LagArkiv();
    LagListeArkiv();

    // The two sides take turns, so a busy moment of the machine falls on both alike.
    for (int par = 0; par < 7; ++par) {
        bench_support::RegisterSingleRun("BM_List_InfoZip", BM_List_InfoZip);
        bench_support::RegisterSingleRun("BM_List_Ulvar", BM_List_Ulvar);
        bench_support::RegisterSingleRun("BM_Apne_Program", BM_Apne_Program);
    }
    for (int par = 0; par < 5; ++par) {
        bench_support::RegisterSingleRun("BM_Extract_InfoZip", BM_Extract_InfoZip);
        bench_support::RegisterSingleRun("BM_Extract_KjorUnzip", BM_Extract_KjorUnzip);
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("list, 200,000 members:", "BM_List_Ulvar", "BM_List_InfoZip", "unzip -l");
    reporter.printRatio("open as a program:", "BM_Apne_Program", "BM_List_InfoZip", "unzip -l");
    reporter.printInProcessRatio("extract, 20,000 members:", "BM_Extract_KjorUnzip", "BM_Extract_InfoZip",
                                 "unzip -q -o");

    filejob_tests::RemoveTree(Base());
    benchmark::Shutdown();
    return reporter.exitCode();
}
