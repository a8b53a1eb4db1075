#include "scan/frmMain.h"
#include "scan/modScan.h"

#include "brisna/image/tests/ExifFixtures.h"
#include "common/Minibildebuffer.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/image/ImageFileReader.h"
#include "platform/system/Process.h"
#include "platform/testing/AddressSpaceCap.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DecoderStandIn.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/ScopedProcessors.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace image_fixtures;
namespace Minibildebuffer = common::Minibildebuffer;

// The child's run: its arguments are the kind of run, the answers to its questions (a comma
// list of "retry" and "cancel") and the command line. Every question asked is reported as
// "title|text" before "ferdig".
int KjorScan(const QStringList& argumenter, QFile& rapport)
{
    const QString modus = argumenter.value(0);
    platform::ScopedDialogAnswerer svar;
    for (const QString& s : argumenter.value(1).split(',', Qt::SkipEmptyParts))
        svar->answerMessage(s == "retry" ? platform::vbRetry : platform::vbCancel);
    const QString kommandolinje = platform::JoinCommandLine(argumenter.mid(2));
    auto kjor = [&] { scan::frmMain().Form_Load(kommandolinje); };
    if (modus == "skrivebeskyttet") {
        testing_support::WithReadOnlyFolder(platform::WithoutTrailingSeparator(kommandolinje), kjor);
    } else if (modus == "minnegrense") {
        // As `ulimit -v` caps a user's programs: an allocation past it fails.
        const rlimit grense{rlim_t(testing_support::TwoGigabytes), rlim_t(testing_support::TwoGigabytes)};
        ::setrlimit(RLIMIT_AS, &grense);
        kjor();
        rusage bruk{};
        ::getrusage(RUSAGE_SELF, &bruk);
        rapport.write("topp " + QByteArray::number(qint64(bruk.ru_maxrss) * 1024) + "\n");
    } else if (modus == "full") {
        const testing_support::FileSizeLimit full(300);
        kjor();
    } else {
        kjor();
    }
    for (const platform::DialogQuestion& q : svar->questions())
        rapport.write((q.title + "|" + q.text).toUtf8().replace('\n', "\\n") + "\n");
    rapport.write("ferdig\n");
    return 0;
}

[[maybe_unused]] const bool registrert = platform_tests::RegisterChildJob("scan", KjorScan);

// Sets a file's last write to a whole second.
void SettTid(const QString& fil, qint64 sekunder)
{
    const timespec tider[2] = {{sekunder, 0}, {sekunder, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, platform::EncodeFileName(fil).constData(), tider, 0), 0);
}

QByteArray MedRetning(const QImage& bilde, quint16 retning)
{
    using exif_fixtures::Blokk;
    const Blokk b(true);
    return Blokk::jpeg(b.exif({b.kort(274, retning)}), Encoded(bilde, "jpeg", 95));
}

class ScanTest : public testing_support::TempHome {
protected:
    QString rot() const { return home() + "/.ZOLK/"; }
    QString skanfil() const { return dataHome() + "/Brisna/Data/ScanFile.tmp"; }
    QString minibilde(const QString& bilde) const { return Minibildebuffer::Minibildenavn(rot(), bilde); }

    // "ScanFile.tmp" as Brisna writes it: one quoted path a line.
    void skrivListe(const QStringList& stier) const
    {
        QByteArray tekst;
        for (const QString& sti : stier)
            tekst += "\"" + platform::EncodeFileName(sti) + "\"\r\n";
        platform::MakeFolderPath(dataHome() + "/Brisna/Data");
        platform::WriteFileAtomically(skanfil(), tekst);
    }

    // Runs Scan in a child process with the answers; the questions it asked.
    QStringList skann(const QString& modus, const QString& svar, const QStringList& kommandolinje) const
    {
        platform_tests::ChildProcess barn("scan", QStringList{modus, svar} + kommandolinje);
        EXPECT_TRUE(barn.waitForFinished(60000));
        QStringList linjer = barn.reportLines();
        if (linjer.isEmpty() || linjer.last() != "ferdig") {
            ADD_FAILURE() << "the run did not end: " << qPrintable(linjer.join('/'));
            return linjer;
        }
        linjer.removeLast();
        return linjer;
    }

    QSize storrelse(const QString& fil) const { return platform::ImageFileReader(fil).size(); }

    // Scan in this process over the list into the root; no question may be asked.
    static void skannHer(const QString& rot, const QStringList& liste)
    {
        platform::ScopedDialogAnswerer svar;
        scan::frmMain vindu;
        vindu.setMinibildeMappe(rot);
        vindu.setListe(liste);
        vindu.Scan();
        EXPECT_TRUE(svar->questions().isEmpty()) << qPrintable(svar->questions().value(0).text);
    }
};

const QString Nektet = "Nektet tilgang|Enheten er kanskje skrivebeskyttet,\\nvil du prøve på nytt?";

} // namespace

TEST(ScanBildetype, GroupsTheExtensionsItsOwnWay)
{
    const struct {
        const char* endelse;
        int type;
    } tilfeller[] = {{"PNG", 0}, {"ICO", 0}, {"JPG", 1}, {"JPEG", 1}, {"TIF", 1}, {"TIFF", 1}, {"BMP", 1},
                     {"PSD", 1}, {"PCX", 1}, {"NEF", 1}, {"3FR", 1},  {"GIF", 2}, {"WMF", 2},  {"EMF", 2},
                     {"DIB", 2}, {"CUR", 2}, {"RLE", 2}, {"TXT", 3},  {"", 3},    {"jpg", 3}};
    for (const auto& t : tilfeller)
        EXPECT_EQ(scan::ScanBildetype(t.endelse), t.type) << t.endelse;
    EXPECT_EQ(scan::LastFlagg("PSD"), 0);
    EXPECT_EQ(scan::LastFlagg("PCX"), 0);
    EXPECT_EQ(scan::LastFlagg("NEF"), 1);
    EXPECT_EQ(scan::LastFlagg("JPG") & 0xFFFF, 8);
    EXPECT_EQ(scan::LastFlagg("JPEG") >> 16, 300);
}

TEST_F(ScanTest, MakesTheMissingAndOutdatedThumbnailsOfTheList)
{
    const qint64 t = 1700000000;
    QStringList bilder;
    for (int i = 0; i < 10; ++i) {
        const QString fil =
            writeFile(QString("bilder/Ferie %1/IMG_%2.jpg").arg(i / 5).arg(i),
                      i == 0 ? MedRetning(Quarters(400, 300), 6) : Encoded(Quarters(800, 600), "jpeg"));
        SettTid(fil, t);
        bilder.append(fil);
    }
    // Four are fresh: their thumbnails are as new as the images, or newer.
    for (int i = 6; i < 10; ++i) {
        Minibildebuffer::Skriv(minibilde(bilder[i]), Quarters(10, 10), 85);
        SettTid(minibilde(bilder[i]), i % 2 ? t : t + 5);
    }
    // One is outdated: its image was changed a second after it.
    Minibildebuffer::Skriv(minibilde(bilder[5]), Quarters(10, 10), 85);
    SettTid(minibilde(bilder[5]), t - 1);
    skrivListe(bilder);

    EXPECT_TRUE(skann("vanlig", "", {rot()}).isEmpty());

    EXPECT_FALSE(platform::PathExists(skanfil()));
    for (int i = 0; i < 10; ++i) {
        const QSize ventet = i == 0 ? QSize(225, 300) : i < 6 ? QSize(300, 225) : QSize(10, 10);
        EXPECT_EQ(storrelse(minibilde(bilder[i])), ventet) << i;
    }
    // The JPEG whose orientation says Right-Top is stored turned right: red at the top right.
    const QImage snudd = platform::ImageFileReader(minibilde(bilder[0])).read();
    EXPECT_GT(snudd.pixelColor(215, 10).red(), 200);
    EXPECT_LT(snudd.pixelColor(215, 10).green(), 60);
    EXPECT_GT(snudd.pixelColor(10, 290).red(), 200);
    EXPECT_GT(snudd.pixelColor(10, 290).green(), 200);
    EXPECT_TRUE(Minibildebuffer::ErGyldig(minibilde(bilder[5]), bilder[5]));
    EXPECT_FALSE(platform::PathExists(rot() + "Info.txt"));
}

// Thumbnails show what private pictures hold: the run opens the root for its user alone, also
// one that was there already, and writes every thumbnail for that user alone.
TEST_F(ScanTest, TheCacheIsItsUsersAlone)
{
    const QString bilde =
        writeFile(platform::DecodeFileName("bilder/\xe6.jpg"), Encoded(Quarters(40, 30), "jpeg"));
    platform::MakeFolderPath(rot(), 0755);
    ASSERT_EQ(::chmod(platform::EncodeFileName(rot()).constData(), 0755), 0);
    skannHer(rot(), {bilde});
    EXPECT_EQ(platform::PathStatus(rot())->st_mode & 07777, 0700u);
    ASSERT_TRUE(platform::PathExists(minibilde(bilde)));
    EXPECT_EQ(platform::PathStatus(minibilde(bilde))->st_mode & 07777, 0600u);
}

TEST_F(ScanTest, SkipsWhatItDoesNotDrawAndGoesOn)
{
    const QString png = writeFile("b/bilde.png", Encoded(Quarters(40, 30), "png"));
    const QString ico = writeFile("b/ikon.ico", Encoded(Quarters(32, 32), "ico"));
    const QString gif = writeFile("b/odelagt.gif", "GIF89a ikke mer");
    const QString tekst = writeFile("b/notat.txt", "tekst");
    const QString borte = root() + "/b/borte.jpg";
    const QString utenfor = path("b") + "/../b/liten.jpg";
    const QString liten = writeFile("b/liten.jpg", Encoded(Quarters(200, 150), "jpeg"));
    const QString stor = writeFile("b/stor.jpg", Encoded(Quarters(3000, 2000), "jpeg"));
    const QString bmp = writeFile("b/bilde.bmp", Encoded(Quarters(600, 300), "bmp"));
    const QString gifBra = path("b/bra.gif");
    ASSERT_TRUE(WriteWithFreeImage(Quarters(100, 400), platform::FiGif, gifBra, true));
    skrivListe({png, ico, gif, tekst, borte, utenfor, "relativ/sti.jpg", liten, stor, bmp, gifBra});

    EXPECT_TRUE(skann("vanlig", "", {rot()}).isEmpty());

    for (const QString& fil : {png, ico, gif, tekst, borte})
        EXPECT_FALSE(platform::PathExists(minibilde(fil))) << qPrintable(fil);
    EXPECT_EQ(storrelse(minibilde(liten)), QSize(200, 150));
    EXPECT_EQ(storrelse(minibilde(stor)), QSize(300, 200));
    EXPECT_EQ(storrelse(minibilde(bmp)), QSize(300, 150));
    EXPECT_EQ(storrelse(minibilde(gifBra)), QSize(75, 300));
    // The path with ".." in it got no thumbnail of its own; only the one under its plain name.
    EXPECT_EQ(platform::ReadFolder(rot() + path("b").mid(1)).size(), 4);
    EXPECT_FALSE(platform::PathExists(platform::DataFolderPath() + "/ERROR_Scan.txt"));
}

// Small files that state a huge picture are refused before anything is allocated: under a
// capped address space the run ends normally, every ordinary picture gets its thumbnail, each
// liar none, and the log tells of each liar without a box to stop the run. Among them are files
// that state no more pixels than 4 bytes a pixel of the budget, whose decodes took 0.8 to 1.6 GB
// (deeper pixels, the copies of the chain, a progressive JPEG's coefficients): with a worker for
// every processor the run stays under 600 MB.
TEST_F(ScanTest, PicturesThatStateAHugeSizeAreLoggedAndGetNoThumbnail)
{
    const QStringList loggnere = {
        writeFile("b/stor.psd", liars::Psd(30000, 30000)),
        writeFile("b/stor.tif", liars::Tiff(30000, 30000)),
        writeFile("b/stor.bmp", liars::Bmp(30000, 30000)),
        writeFile("b/stor.pcx", liars::Pcx(30000, 30000)),
        writeFile("b/stor.wmf", liars::Wmf(32000, 32000)),
        writeFile("b/middels.wmf", liars::Wmf(9000, 9000)),
        writeFile("b/stor.jp2", liars::Jp2(30000, 30000)),
        writeFile("b/progressiv.jpg", liars::Jpeg(20000, 20000, true)),
        writeFile("b/progressiv-stor.jpg", liars::Jpeg(28000, 28000, true)),
        writeFile("b/dyp-32.bmp", liars::Bmp(8000, 8000, 32)),
        writeFile("b/dyp-16.tif", liars::Tiff(8000, 8000, 16, 3)),
        writeFile("b/flyt.tif", liars::Tiff(8000, 8000, 32, 3, true)),
        writeFile("b/dyp-16.psd", liars::Psd(8000, 8000, 3, 16)),
        writeFile("b/dyp-32.psd", liars::Psd(8000, 8000, 3, 32)),
        writeFile("b/kanaler.psd", liars::Psd(8000, 8000, 56, 8)),
        writeFile("b/dyp-16.jp2", liars::Jp2(8000, 8000, 16)),
    };
    const QStringList vanlige = {
        writeFile("b/vanlig.jpg", Encoded(Quarters(600, 400), "jpeg")),
        writeFile("b/vanlig.tif", Encoded(Quarters(600, 400), "tiff")),
        writeFile("b/vanlig.bmp", Encoded(Quarters(600, 400), "bmp")),
        writeFile("b/vanlig.psd", Psd(Quarters(600, 400))),
        writeFile("b/vanlig.pcx", Pcx(Quarters(600, 400))),
        writeFile("b/vanlig.wmf", Wmf(600, 400, QRect(0, 0, 300, 200), Qt::red)),
    };
    // A phone's photo of 108 megapixels is decoded at an eighth of its sides, well within.
    const QString foto = writeFile("b/foto.jpg", liars::Jpeg(12000, 9000));
    skrivListe(loggnere + vanlige + QStringList{foto});

    const QStringList linjer = skann("minnegrense", "", {rot()});
    ASSERT_EQ(linjer.size(), 1) << qPrintable(linjer.join('/'));
    ASSERT_TRUE(linjer[0].startsWith("topp ")) << qPrintable(linjer[0]);
    EXPECT_LT(linjer[0].mid(5).toLongLong(), 600LL * 1024 * 1024);

    for (const QString& fil : vanlige)
        EXPECT_EQ(storrelse(minibilde(fil)), QSize(300, 200)) << qPrintable(fil);
    EXPECT_EQ(storrelse(minibilde(foto)), QSize(300, 225));
    for (const QString& fil : loggnere)
        EXPECT_FALSE(platform::PathExists(minibilde(fil))) << qPrintable(fil);
    const QString logg = QString::fromUtf8(readFile(platform::DataFolderPath() + "/ERROR_Scan.txt"));
    EXPECT_EQ(logg.count("Bildet er for stort"), loggnere.size()) << qPrintable(logg);
    EXPECT_EQ(logg.count("Feil nr: 481"), loggnere.size());
    for (const QString& fil : loggnere)
        EXPECT_TRUE(logg.contains(fil)) << qPrintable(fil);
    EXPECT_TRUE(logg.contains("(30000 × 30000 bildepunkter)")) << qPrintable(logg);
}

TEST_F(ScanTest, TheCommandLineGivesTheRoot)
{
    const QString bilde = writeFile("b/a.jpg", Encoded(Quarters(40, 30), "jpeg"));
    const struct {
        QStringList kommandolinje;
        QString rot;
    } tilfeller[] = {
        {{home() + "/cache blå"}, home() + "/cache blå/"},              // no final "/": one is added
        {{"\"" + home() + "/med", "blank/\""}, home() + "/med blank/"}, // quotes dropped
    };
    for (const auto& c : tilfeller) {
        skrivListe({bilde});
        EXPECT_TRUE(skann("vanlig", "", c.kommandolinje).isEmpty());
        EXPECT_EQ(storrelse(Minibildebuffer::Minibildenavn(c.rot, bilde)), QSize(40, 30))
            << qPrintable(c.rot);
    }
}

TEST_F(ScanTest, ARootNamedInLatin1KeepsItsBytes)
{
    const QString bilde = writeFile("b/a.jpg", Encoded(Quarters(40, 30), "jpeg"));
    const QString rot = platform::DecodeFileName(platform::EncodeFileName(home()) + "/cache bl\xe5");
    skrivListe({bilde});
    platform::ScopedDialogAnswerer svar;

    scan::frmMain().Form_Load(rot);

    EXPECT_EQ(storrelse(Minibildebuffer::Minibildenavn(rot, bilde)), QSize(40, 30));
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(ScanTest, TheProgramWithoutAnArgumentLeavesTheListAlone)
{
    const QString bilde = writeFile("b/a.jpg", Encoded(Quarters(40, 30), "jpeg"));
    skrivListe({bilde});
    const QByteArray liste = readFile(skanfil());
    QProcess scan;
    scan.start(platform::SuiteProgramPath("Scan"), {});
    ASSERT_TRUE(scan.waitForFinished(30000));
    EXPECT_EQ(scan.exitCode(), 0);
    EXPECT_EQ(readFile(skanfil()), liste);

    // With the root it reads the list, deletes it and makes the thumbnail.
    scan.start(platform::SuiteProgramPath("Scan"), {rot()});
    ASSERT_TRUE(scan.waitForFinished(30000));
    EXPECT_FALSE(platform::PathExists(skanfil()));
    EXPECT_EQ(storrelse(minibilde(bilde)), QSize(40, 30));
    // A second run without a list does nothing.
    scan.start(platform::SuiteProgramPath("Scan"), {rot()});
    ASSERT_TRUE(scan.waitForFinished(30000));
    EXPECT_EQ(scan.exitCode(), 0);
}

TEST_F(ScanTest, AReadOnlyCacheAsksAndCancelEndsTheRun)
{
    const QString a = writeFile("b/a.jpg", Encoded(Quarters(40, 30), "jpeg"));
    const QString b = writeFile("c/b.jpg", Encoded(Quarters(40, 30), "jpeg"));
    platform::MakeFolderPath(rot());
    // The run takes another identity than the folders' owner: it may still take the list.
    platform::MakeFolderPath(dataHome() + "/Brisna/Data");
    QFile::setPermissions(dataHome() + "/Brisna/Data", QFile::Permissions(0x7777));

    skrivListe({a, b});
    EXPECT_EQ(skann("skrivebeskyttet", "cancel", {rot()}), QStringList{Nektet});
    EXPECT_TRUE(platform::ReadFolder(rot()).isEmpty());

    // Retry asks again at the same step; the second Cancel ends it.
    skrivListe({a, b});
    EXPECT_EQ(skann("skrivebeskyttet", "retry,cancel", {rot()}), QStringList({Nektet, Nektet}));
    EXPECT_TRUE(platform::ReadFolder(rot()).isEmpty());
    EXPECT_FALSE(platform::PathExists(skanfil()));
}

TEST_F(ScanTest, AFullDiskLeavesNoThumbnailAndIsLogged)
{
    const QString a = writeFile("b/a.jpg", Encoded(Quarters(800, 600), "jpeg"));
    const QString b = writeFile("b/b.jpg", Encoded(Quarters(800, 600), "jpeg"));
    Minibildebuffer::Skriv(minibilde(a), Quarters(10, 10), 85);
    SettTid(minibilde(a), 1000);
    skrivListe({a, b});

    const QStringList spurt = skann("full", "", {rot()});

    // The outdated thumbnail was deleted; the new one could not be written whole.
    EXPECT_FALSE(platform::PathExists(minibilde(a)));
    EXPECT_TRUE(platform::ReadFolder(rot() + path("b").mid(1)).isEmpty());
    EXPECT_FALSE(platform::PathExists(minibilde(b)));
    ASSERT_EQ(spurt.size(), 1);
    EXPECT_TRUE(spurt[0].startsWith("En feil har oppstått. Programversion: 1.0.0")) << qPrintable(spurt[0]);
    const QStringList logg =
        QString::fromUtf8(readFile(platform::DataFolderPath() + "/ERROR_Scan.txt")).split("\r\n");
    ASSERT_GE(logg.size(), 6);
    EXPECT_TRUE(logg[0].startsWith("*** Feil registrert ")) << qPrintable(logg[0]);
    EXPECT_TRUE(logg[0].endsWith(" på Scan 1.0.0 (0) ***")) << qPrintable(logg[0]);
    EXPECT_EQ(logg[1], QString(69, '-'));
    EXPECT_EQ(logg[2], "Feil nr: 61");
    EXPECT_TRUE(logg[3].startsWith("Beskrivelse: "));
    EXPECT_EQ(logg[4], "Modul: frmMain");
    EXPECT_EQ(logg[5], "Prosedyre: General_Scan");
}

TEST_F(ScanTest, AnUnreadableListIsLoggedAndKeptWithWhatItRead)
{
    const QString a = writeFile("b/a.jpg", Encoded(Quarters(40, 30), "jpeg"));
    platform::MakeFolderPath(dataHome() + "/Brisna/Data");
    platform::WriteFileAtomically(skanfil(), "\"" + platform::EncodeFileName(a) + "\"\r\n\"uten slutt");

    const QStringList spurt = skann("vanlig", "", {rot()});

    ASSERT_EQ(spurt.size(), 1);
    EXPECT_TRUE(platform::PathExists(skanfil()));
    EXPECT_EQ(storrelse(minibilde(a)), QSize(40, 30));
    EXPECT_TRUE(QString::fromUtf8(readFile(platform::DataFolderPath() + "/ERROR_Scan.txt"))
                    .contains("Prosedyre: General_LesListe"));
}

// Many images at once, of every kind Scan draws, with damaged and unreadable ones among them
// and a name in Latin-1, give byte for byte the cache that one image at a time gives.
TEST_F(ScanTest, ManyImagesAtOnceGiveTheThumbnailsOneAtATimeGives)
{
    QStringList bilder;
    auto legg = [&](const QString& navn, const QByteArray& innhold) {
        bilder.append(writeFile("b/" + navn, innhold));
    };
    for (int i = 0; i < 16; ++i)
        legg(QString("IMG_%1.jpg").arg(i), Encoded(Quarters(500 + 40 * i, 300 + 50 * (i % 5)), "jpeg"));
    legg("snudd.jpg", MedRetning(Quarters(400, 300), 6));
    legg("stor.jpeg", Encoded(Quarters(3000, 2000), "jpeg"));
    legg("bilde.bmp", Encoded(Quarters(600, 300), "bmp"));
    legg("bilde.dib", Encoded(Quarters(320, 640), "bmp"));
    legg("bilde.tif", Encoded(Quarters(700, 500), "tiff"));
    legg("bilde.psd", Psd(Quarters(500, 400)));
    legg("bilde.pcx", Pcx(Quarters(450, 350)));
    legg("kamera.dng", Dng(Quarters(640, 480)));
    legg("tegning.wmf", Wmf(800, 600, QRect(100, 100, 400, 300), Qt::red));
    legg("peker.cur", Cursor(Quarters(32, 32)));
    const QString gif = path("b/bilde.gif");
    ASSERT_TRUE(WriteWithFreeImage(Quarters(100, 400), platform::FiGif, gif, true));
    bilder.append(gif);
    const QByteArray jpeg = Encoded(Quarters(900, 700), "jpeg");
    legg("halv.jpg", jpeg.left(jpeg.size() / 2));
    legg("tom.bmp", "");
    for (const char* navn : {"tull.jpg", "tull.tif", "tull.gif", "tull.wmf", "tull.psd", "tull.dng"})
        legg(navn, "ikke et bilde");
    legg("bilde.png", Encoded(Quarters(40, 30), "png"));
    legg("notat.txt", "tekst");
    const QString latin1 = platform::DecodeFileName(platform::EncodeFileName(path("b")) + "/bl\xe5.jpg");
    platform::WriteFileAtomically(latin1, Encoded(Quarters(800, 600), "jpeg"));
    bilder.append(latin1);
    bilder.append(root() + "/b/borte.jpg");
    bilder.append("relativ/sti.jpg");

    const QString enAvGangen = home() + "/en/";
    const QString alleSammen = home() + "/alle/";
    // Both caches start alike: one thumbnail outdated, one fresh.
    for (const QString& cache : {enAvGangen, alleSammen}) {
        Minibildebuffer::Skriv(Minibildebuffer::Minibildenavn(cache, bilder[3]), Quarters(10, 10), 85);
        SettTid(Minibildebuffer::Minibildenavn(cache, bilder[3]), 1000);
        Minibildebuffer::Skriv(Minibildebuffer::Minibildenavn(cache, bilder[4]), Quarters(10, 10), 85);
    }

    for (const QString& bilde : std::as_const(bilder))
        skannHer(enAvGangen, {bilde});
    skannHer(alleSammen, bilder);

    const filejob_tests::Tree ventet = filejob_tests::ReadTree(enAvGangen);
    EXPECT_EQ(filejob_tests::ReadTree(alleSammen), ventet);
    EXPECT_GE(ventet.size(), 28);
    EXPECT_EQ(storrelse(Minibildebuffer::Minibildenavn(alleSammen, latin1)), QSize(300, 225));
    EXPECT_EQ(storrelse(Minibildebuffer::Minibildenavn(alleSammen, bilder[3])), QSize(300, 218));
    EXPECT_EQ(storrelse(Minibildebuffer::Minibildenavn(alleSammen, bilder[4])), QSize(10, 10));
}

// The workers are as many as the processors: one or eight make the same thumbnails of a list
// with pictures it passes over and fails on among them.
TEST_F(ScanTest, OneProcessorOrEightGiveTheSameThumbnails)
{
    QStringList bilder;
    for (int i = 0; i < 12; ++i)
        bilder.append(
            writeFile(QString("b/IMG_%1.jpg").arg(i), Encoded(Quarters(400 + 30 * i, 300), "jpeg")));
    bilder.append(writeFile("b/bilde.png", Encoded(Quarters(500, 200), "png")));
    bilder.append(writeFile("b/tull.jpg", "ikke et bilde"));
    bilder.append(root() + "/b/borte.jpg");

    const auto skannPa = [&](int prosessorer, const QString& cache) {
        const testing_support::ScopedProcessors begrenset(prosessorer);
        skannHer(cache, bilder);
        return filejob_tests::ReadTree(cache);
    };
    const filejob_tests::Tree paEn = skannPa(1, home() + "/en/");
    EXPECT_EQ(paEn.size(), 12) << "a thumbnail of each JPEG: " << qPrintable(paEn.keys().join(' '));
    EXPECT_EQ(skannPa(8, home() + "/atte/"), paEn);
}

// A picture decoded with 24 bits a pixel (as every JPEG is) reaches its thumbnail by another
// way than one of 32 bits: both give the same thumbnail, the right way up and in its colours.
TEST_F(ScanTest, APictureOf24Or32BitsGivesTheSameThumbnail)
{
    const QImage bilde = Quarters(37, 23);
    const QString bmp24 = writeFile("b/tjuefire.bmp", Encoded(bilde, "bmp"));
    const QString bmp32 = path("b") + "/trettito.bmp";
    ASSERT_TRUE(platform::FreeImageBitmap::FromImage(bilde).Save(platform::FiBmp, bmp32));
    ASSERT_EQ(platform::FreeImageBitmap::Load(platform::FiBmp, bmp24).bitsPerPixel(), 24);
    ASSERT_EQ(platform::FreeImageBitmap::Load(platform::FiBmp, bmp32).bitsPerPixel(), 32);

    skannHer(rot(), {bmp24, bmp32});

    EXPECT_EQ(readFile(minibilde(bmp24)), readFile(minibilde(bmp32)));
    const QImage mini = platform::ImageFileReader(minibilde(bmp24)).read();
    ASSERT_EQ(mini.size(), QSize(37, 23));
    const struct {
        QPoint punkt;
        QColor farge;
    } hjorner[] = {{{3, 3}, Qt::red}, {{33, 3}, Qt::green}, {{3, 19}, Qt::blue}, {{33, 19}, Qt::yellow}};
    for (const auto& h : hjorner) {
        const QColor farge = mini.pixelColor(h.punkt);
        EXPECT_LT(std::abs(farge.red() - h.farge.red()) + std::abs(farge.green() - h.farge.green()) +
                      std::abs(farge.blue() - h.farge.blue()),
                  60)
            << h.punkt.x() << "," << h.punkt.y();
    }
}

// A failure that stops the run (here a full disk, logged) lets the images under way end
// without a thumbnail and starts no further image: the ones after them keep their outdated
// thumbnails, and no partial file is left.
TEST_F(ScanTest, AStoppingFailureStartsNoFurtherImageAndLeavesNoPartialThumbnail)
{
    const int antall = 40;
    QStringList bilder;
    for (int i = 0; i < antall; ++i) {
        bilder.append(writeFile(QString("b/IMG_%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                                Encoded(Quarters(800, 600), "jpeg")));
        Minibildebuffer::Skriv(minibilde(bilder.last()), Quarters(10, 10), 85);
        SettTid(minibilde(bilder.last()), 1000);
    }
    skrivListe(bilder);

    const QStringList spurt = skann("full", "", {rot()});

    ASSERT_EQ(spurt.size(), 1);
    EXPECT_TRUE(spurt[0].startsWith("En feil har oppstått.")) << qPrintable(spurt[0]);
    // The images are taken in the list's order: those begun lost their old thumbnail. At most
    // two were under way on each core, one being written and the next being drawn.
    int begynt = 0;
    while (begynt < antall && !platform::PathExists(minibilde(bilder[begynt])))
        ++begynt;
    EXPECT_GE(begynt, 1);
    EXPECT_LE(begynt, 2 * std::max(1, QThread::idealThreadCount()));
    for (int i = begynt; i < antall; ++i)
        EXPECT_EQ(storrelse(minibilde(bilder[i])), QSize(10, 10)) << i;
    EXPECT_EQ(platform::ReadFolder(rot() + path("b").mid(1)).size(), antall - begynt);
    const QString logg = QString::fromUtf8(readFile(platform::DataFolderPath() + "/ERROR_Scan.txt"));
    EXPECT_EQ(logg.count("*** Feil registrert "), 1);
}

// Scan as Brisna starts it, with a decoding program beside it that dies in the middle of two
// pictures of the list: the run ends normally, every other picture gets its thumbnail, and the
// two are in the log, each with how its decoder ended.
TEST_F(ScanTest, APictureThatEndsItsDecoderIsLoggedAndTheOthersGetTheirThumbnails)
{
    const QString program = root() + "/program";
    platform::MakeFolderPath(program);
    ASSERT_TRUE(QFile::copy(platform::SuiteProgramPath("Scan"), program + "/Scan"));
    ASSERT_TRUE(QFile::copy(testing_support::CrashingDecoderProgram(), program + "/Bildetolk"));
    const QStringList vanlige = {
        writeFile("b/foto.jpg", Encoded(Quarters(600, 400), "jpeg")),
        writeFile("b/bilde.psd", Psd(Quarters(600, 400))),
        writeFile("b/bilde.pcx", Pcx(Quarters(600, 400))),
        writeFile("b/bilde.tif", Encoded(Quarters(600, 400), "tiff")),
        writeFile("b/bilde.bmp", Encoded(Quarters(600, 400), "bmp")),
    };
    const QStringList krasjer = {writeFile("b/krasj.jpg", Encoded(Quarters(600, 400), "jpeg")),
                                 writeFile("b/avbryt.psd", Psd(Quarters(600, 400)))};
    // Scan draws no PNG: it stays without a thumbnail, as ever.
    const QString png = writeFile("b/bilde.png", Encoded(Quarters(600, 400), "png"));
    skrivListe(QStringList{vanlige[0], krasjer[0], vanlige[1], vanlige[2], krasjer[1]} + vanlige.mid(3) +
               QStringList{png});

    QProcess scan;
    scan.start(program + "/Scan", {rot()});
    ASSERT_TRUE(scan.waitForFinished(60000));
    EXPECT_EQ(scan.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(scan.exitCode(), 0);

    for (const QString& fil : vanlige)
        EXPECT_EQ(storrelse(minibilde(fil)), QSize(300, 200)) << qPrintable(fil);
    for (const QString& fil : krasjer + QStringList{png})
        EXPECT_FALSE(platform::PathExists(minibilde(fil))) << qPrintable(fil);
    const QString logg = QString::fromUtf8(readFile(platform::DataFolderPath() + "/ERROR_Scan.txt"));
    EXPECT_EQ(logg.count("Bildet kan ikke leses"), 2) << qPrintable(logg);
    EXPECT_TRUE(logg.contains("signal 11")) << qPrintable(logg);
    EXPECT_TRUE(logg.contains("signal 6")) << qPrintable(logg);
    for (const QString& fil : krasjer)
        EXPECT_TRUE(logg.contains(fil)) << qPrintable(fil);
    EXPECT_EQ(logg.count("Feil nr: 481"), 2);
}
