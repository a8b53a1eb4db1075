// The page reader on its own: real pictures in a temporary folder, the thumbnail cache below
// it, plain widgets for the window's, and cells that write down what the reader asks of them.
#include "brisna/overview/OversiktLeser.h"
#include "brisna/overview/tests/Nakneflater.h"
#include "brisna/overview/tests/OversiktFixtur.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "common/Minibildebuffer.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/DecoderStandIn.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/ScopedProcessors.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using brisna::Oversiktbilder;
using brisna::OversiktLeser;
namespace verktoy = brisna::oversiktverktoy;

constexpr int Miniboks = 60;

// Stands for the cells and the panes: each cell keeps the picture it was handed, and the
// reader's other requests are written down in the order they came.
struct Leservert : OversiktLeser::iVert {
    int LagCelle() override
    {
        kopier.emplace_back();
        return int(kopier.size()) - 1;
    }
    int AntallCeller() const override { return int(kopier.size()); }
    int MiniBredde() const override { return Miniboks; }
    int MiniHoyde() const override { return Miniboks; }
    void Storrelse2(int i, const QImage& kopi) override
    {
        if (i == kastVed)
            throw std::runtime_error("celle");
        kopier[size_t(i)] = kopi;
        satt << i;
    }
    void PlasserCelle(int i, QPoint origo, bool, int) override
    {
        plassert << i;
        origoer << origo;
    }
    void VisTittel(int) override {}
    void TomCelle(int) override {}
    int AktivCelle() const override { return aktiv; }
    void VelgCelle(int i) override { valgt << i; }
    void SettAktivBildefil(const QString&) override {}
    void Rullefelt(int) override {}
    void JusterSnart() override {}
    void VisMerkene() override {}
    void MerknadMarker() override {}
    void SammenlignKnapp() override {}
    void UtvalgPa(bool bPa) override { utvalgPa << bPa; }
    void UtvTomHaker() override {}

    // The page goes, as the window empties it before the next read.
    void TomSiden()
    {
        kopier.clear();
        satt.clear();
        plassert.clear();
        origoer.clear();
        valgt.clear();
    }

    std::vector<QImage> kopier;
    QList<int> satt;
    QList<int> plassert;
    QList<QPoint> origoer;
    QList<int> valgt;
    QList<bool> utvalgPa;
    int aktiv = 0;
    // The cell whose picture the window fails to take; -1 none.
    int kastVed = -1;
};

// The window's widgets the reader works in, on a bare window that is never shown; the tool
// buttons start off, so that what the read turns on shows.
struct Leserflater {
    Leserflater()
    {
        oversikt_test::Nakneflater(flater, vindu);
        for (zqTButton* knapp : flater.zqbTopp)
            knapp->setEnabled(false);
        flater.picBoksUt->resize(600, 400);
    }

    QWidget vindu;
    brisna::Oversiktflater flater;
};

class OversiktLeserTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        oversikt_test::OversiktStart(Rot(), path(QStringLiteral("data")));
        leser_ = std::make_unique<OversiktLeser>(vert_, hoved_, bilder_, flater_.flater);
        leser_->ForberedMinibildemappe();
    }

    void TearDown() override
    {
        leser_.reset();
        TempHome::TearDown();
    }

    // A reader whose pictures' thumbnails come through `henter`.
    void BrukHenter(OversiktLeser::Henter henter)
    {
        leser_ = std::make_unique<OversiktLeser>(vert_, hoved_, bilder_, flater_.flater, std::move(henter));
        leser_->ForberedMinibildemappe();
        flater_.flater.zqbTopp[verktoy::Neste]->setEnabled(false);
    }

    QString Rot() const { return path(QStringLiteral("cache/")); }

    // A picture whose width tells it from the others.
    QString Bilde(const QString& navn, int bredde)
    {
        return writeFile(QStringLiteral("bilder/") + navn,
                         image_fixtures::Encoded(image_fixtures::Quarters(bredde, 30), "png"));
    }

    // Pictures 40, 41, 42, ... pixels wide, in list order.
    QStringList Bilder(int antall)
    {
        QStringList filer;
        for (int i = 0; i < antall; ++i)
            filer << Bilde(QStringLiteral("bilde%1.png").arg(i, 2, 10, QLatin1Char('0')), 40 + i);
        return filer;
    }

    // The widths of the pictures the cells were handed, 0 for a cell that got none.
    QList<int> Bredder() const
    {
        QList<int> bredder;
        for (const QImage& kopi : vert_.kopier)
            bredder << kopi.width();
        return bredder;
    }

    // The cache file of the picture holds no picture, but is newer than it: the cache takes it
    // as valid and cannot decode it.
    void OdeleggMinibilde(const QString& fil)
    {
        const QString minibilde = common::Minibildebuffer::Minibildenavn(Rot(), fil);
        platform::MakeFolderPath(minibilde.left(minibilde.lastIndexOf(u'/')));
        platform::WriteFileAtomically(minibilde, QByteArray("ikke et bilde"));
    }

    // A read of the list from the reader's page on; the number of LestFerdig it sent.
    int Les(const QStringList& liste)
    {
        QSignalSpy ferdig(leser_.get(), &OversiktLeser::LestFerdig);
        leser_->Scan(liste);
        return int(ferdig.count());
    }

    // The first page again, or the next one, after the window has emptied the one shown.
    int LesForste(const QStringList& liste)
    {
        TomSiden();
        leser_->NullstillSide();
        return Les(liste);
    }
    int LesNeste(const QStringList& liste)
    {
        TomSiden();
        leser_->NesteSide();
        return Les(liste);
    }
    void TomSiden()
    {
        vert_.TomSiden();
        bilder_.TomSide();
    }

    bool Pa(int knapp) const { return flater_.flater.zqbTopp[size_t(knapp)]->isEnabled(); }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    oversikt_test::Hovedvindu hoved_;
    Leservert vert_;
    Oversiktbilder bilder_;
    Leserflater flater_;
    std::unique_ptr<OversiktLeser> leser_;
};

// A picture whose decoding process dies in a worker costs its own thumbnail only: the page goes
// on, shows the pictures before and after it, and Brisna's log tells of it without a box.
TEST_F(OversiktLeserTest, APictureThatEndsItsDecoderLeavesTheOthersShown)
{
    const testing_support::ScopedCrashingDecoder standIn;
    brisna::LoggUlesteBilder();
    const auto psd = [this](const QString& navn, int bredde) {
        return writeFile(QStringLiteral("bilder/") + navn,
                         image_fixtures::Psd(image_fixtures::Quarters(bredde, 30)));
    };
    const QStringList filer = {
        psd("a.psd", 40), psd("krasj.psd", 41),
        writeFile("bilder/c.pcx", image_fixtures::Pcx(image_fixtures::Quarters(42, 30))), psd("d.psd", 43)};

    EXPECT_EQ(Les(filer), 1);
    QCoreApplication::processEvents();
    platform::SetDecodeFailureSink({});

    EXPECT_EQ(Bredder(), QList<int>({40, 0, 42, 43}));
    EXPECT_EQ(leser_->LestNr(), 4);
    EXPECT_TRUE(svar_->questions().isEmpty());
    EXPECT_FALSE(platform::PathExists(common::Minibildebuffer::Minibildenavn(Rot(), filer[1])));
    const QString logg = QString::fromUtf8(readFile(brisna::BrisnaFeillogg().variant().logFile));
    EXPECT_EQ(logg.count(QStringLiteral("Bildet kan ikke leses")), 1) << qPrintable(logg);
    EXPECT_TRUE(logg.contains(filer[1])) << qPrintable(logg);
}

// Reading order: each picture of the list goes to its own cell, in turn, placed after the one
// before, and the page holds the list's entries; one LestFerdig at the end. A Latin-1 name is
// read and cached like any other.
TEST_F(OversiktLeserTest, APageGivesEachPictureItsCellInListOrder)
{
    QStringList filer = Bilder(4);
    filer.insert(2, Bilde(platform::DecodeFileName("bl\xe5"
                                                   "b\xe6r.png"),
                          70));
    bilder_.Merk(filer[3]);
    flater_.flater.mnuVisMerkede->setChecked(true);

    EXPECT_EQ(Les(filer), 1);
    EXPECT_EQ(Bredder(), QList<int>({40, 41, 70, 42, 43}));
    EXPECT_EQ(vert_.satt, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(vert_.plassert, QList<int>({0, 1, 2, 3, 4}));
    for (int i = 1; i < vert_.origoer.size(); ++i) {
        const QPoint forrige = vert_.origoer[i - 1];
        const QPoint denne = vert_.origoer[i];
        EXPECT_TRUE(denne.y() > forrige.y() || (denne.y() == forrige.y() && denne.x() > forrige.x()))
            << i << " stands at " << denne.x() << "," << denne.y();
    }
    EXPECT_EQ(bilder_.SideFiler(), filer);
    for (const QString& fil : filer)
        EXPECT_TRUE(platform::PathExists(common::Minibildebuffer::Minibildenavn(Rot(), fil)))
            << qPrintable(platform::DisplayName(fil));

    EXPECT_EQ(leser_->StartNr(), 1);
    EXPECT_EQ(leser_->SideAntall(), 5);
    EXPECT_EQ(leser_->LestNr(), 5);
    EXPECT_FALSE(leser_->Leser());
    EXPECT_EQ(flater_.flater.lblStatus[2]->text(), QStringLiteral("5"));
    EXPECT_EQ(flater_.flater.lblStatus[1]->text(), QStringLiteral("100%"));
    // The panel and the main window's lists are held for the read and let go after it.
    EXPECT_EQ(vert_.utvalgPa, QList<bool>({false, true}));
    EXPECT_EQ(hoved_.autoOppdatering, QList<bool>({false, true}));
    EXPECT_TRUE(Pa(verktoy::Skan));
    EXPECT_TRUE(flater_.flater.updSize->isEnabled());
    // The view of the marked images ends with a read; the item stays on while images are marked.
    EXPECT_FALSE(flater_.flater.mnuVisMerkede->isChecked());
    EXPECT_TRUE(flater_.flater.mnuVisMerkede->isEnabled());
    EXPECT_TRUE(Pa(verktoy::FjernMerkingKnapp));
}

// Thumbnails show what private pictures hold: the overview opens the cache root for its user
// alone, also one that was there already, and writes every thumbnail for that user alone.
TEST_F(OversiktLeserTest, TheCacheIsItsUsersAlone)
{
    const auto modus = [](const QString& sti) { return platform::PathStatus(sti)->st_mode & 07777; };
    EXPECT_EQ(modus(Rot()), 0700u);
    ASSERT_EQ(::chmod(platform::EncodeFileName(Rot()).constData(), 0755), 0);
    leser_->ForberedMinibildemappe();
    EXPECT_EQ(modus(Rot()), 0700u);

    const QStringList filer{Bilde(platform::DecodeFileName("bl\xe5.png"), 50)};
    EXPECT_EQ(Les(filer), 1);
    const QString minibilde = common::Minibildebuffer::Minibildenavn(Rot(), filer[0]);
    ASSERT_TRUE(platform::PathExists(minibilde));
    EXPECT_EQ(modus(minibilde), 0600u);
}

// A picture that went away keeps its cell as a grey box of the thumbnail's size, and every
// picture after it still reaches its own cell: after one vanished entry, and after a run of
// them longer than the reader makes thumbnails ahead.
TEST_F(OversiktLeserTest, AVanishedEntryGetsAGreyBoxAndTheReadGoesOn)
{
    const QStringList filer = Bilder(3);
    const QString& slettet = Oversiktbilder::Slettet;
    const struct {
        const char* navn;
        QStringList liste;
    } tilfeller[] = {
        {"single and paired", {slettet, filer[0], slettet, slettet, filer[1], filer[2]}},
        {"a long run", QStringList{filer[0]} + QStringList(90, slettet) + QStringList{filer[1], filer[2]}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        EXPECT_EQ(LesForste(t.liste), 1);
        ASSERT_EQ(vert_.kopier.size(), size_t(t.liste.size()));
        for (int i = 0; i < int(t.liste.size()); ++i) {
            const QImage& kopi = vert_.kopier[size_t(i)];
            if (t.liste[i] != slettet) {
                EXPECT_EQ(kopi.width(), 40 + filer.indexOf(t.liste[i])) << "cell " << i;
                continue;
            }
            EXPECT_EQ(kopi.size(), QSize(Miniboks, Miniboks)) << "cell " << i;
            EXPECT_EQ(kopi.pixelColor(Miniboks / 2, Miniboks / 2),
                      QApplication::palette().color(QPalette::Button))
                << "cell " << i;
        }
        EXPECT_EQ(vert_.plassert.size(), t.liste.size());
        EXPECT_EQ(bilder_.SideFiler(), t.liste);
        EXPECT_EQ(leser_->LestNr(), t.liste.size());
    }
}

// A page holds MaxThumbnails pictures: each next page starts after the last one read, "Første"
// is on past the first page, "Neste" while pictures follow, and the first page comes back.
TEST_F(OversiktLeserTest, PagesOfMaxThumbnailsFollowTheList)
{
    brisna::Tilstand().MaxThumbnails = 3;
    const QStringList filer = Bilder(7);
    const struct {
        int startNr;
        QList<int> bredder;
        QString prosent;
        bool forste;
        bool neste;
    } sider[] = {
        {1, {40, 41, 42}, QStringLiteral("43%"), false, true},
        {4, {43, 44, 45}, QStringLiteral("86%"), true, true},
        {7, {46}, QStringLiteral("100%"), true, false},
    };
    for (const auto& side : sider) {
        SCOPED_TRACE(side.startNr);
        EXPECT_EQ(side.startNr == 1 ? Les(filer) : LesNeste(filer), 1);
        EXPECT_EQ(leser_->StartNr(), side.startNr);
        EXPECT_EQ(leser_->SideAntall(), side.bredder.size());
        EXPECT_EQ(leser_->LestNr(), side.startNr + side.bredder.size() - 1);
        EXPECT_EQ(Bredder(), side.bredder);
        EXPECT_EQ(bilder_.SideFiler(), filer.mid(side.startNr - 1, side.bredder.size()));
        EXPECT_EQ(flater_.flater.lblStatus[1]->text(), side.prosent);
        EXPECT_EQ(Pa(verktoy::Forste), side.forste);
        EXPECT_EQ(Pa(verktoy::Neste), side.neste);
    }

    EXPECT_EQ(LesForste(filer), 1);
    EXPECT_EQ(leser_->StartNr(), 1);
    EXPECT_EQ(Bredder(), QList<int>({40, 41, 42}));
    EXPECT_FALSE(Pa(verktoy::Forste));
    EXPECT_TRUE(Pa(verktoy::Neste));
}

// After a read the active cell stays where it was when the page has it, else the first cell
// is; an empty list chooses none and leaves the buttons that need pictures off.
TEST_F(OversiktLeserTest, TheActiveCellIsChosenOnThePageRead)
{
    const QStringList filer = Bilder(3);
    const struct {
        const char* navn;
        int aktiv;
        int antall;
        QList<int> valgt;
    } tilfeller[] = {
        {"the active cell on the page", 2, 3, {2}},
        {"the active cell past the page", 3, 3, {0}},
        {"an empty list", 1, 0, {}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        vert_.aktiv = t.aktiv;
        EXPECT_EQ(LesForste(filer.mid(0, t.antall)), 1);
        EXPECT_EQ(vert_.valgt, t.valgt);
        EXPECT_EQ(Pa(verktoy::Skan), t.antall > 0);
        EXPECT_EQ(flater_.flater.updSize->isEnabled(), t.antall > 0);
    }
}

// A stop while the read lets events through ends it once the picture under way is in its
// cell; the next page goes on from there to the end.
TEST_F(OversiktLeserTest, StopDuringTheReadEndsItAfterThePictureUnderWay)
{
    const QStringList filer = Bilder(10);
    bool underLesing = false;
    QMetaObject::invokeMethod(
        leser_.get(),
        [&] {
            underLesing = leser_->Leser();
            leser_->Stopp();
        },
        Qt::QueuedConnection);

    EXPECT_EQ(Les(filer), 1);
    EXPECT_TRUE(underLesing) << "the stop came only after the read";
    EXPECT_EQ(leser_->LestNr(), 1);
    EXPECT_EQ(leser_->SideAntall(), 1);
    EXPECT_EQ(Bredder(), QList<int>{40});
    EXPECT_EQ(vert_.plassert, QList<int>{0});
    EXPECT_FALSE(leser_->Leser());
    EXPECT_TRUE(Pa(verktoy::Neste));

    EXPECT_EQ(LesNeste(filer), 1);
    EXPECT_EQ(leser_->StartNr(), 2);
    EXPECT_EQ(leser_->LestNr(), 10);
    EXPECT_EQ(Bredder(), QList<int>({41, 42, 43, 44, 45, 46, 47, 48, 49}));
    EXPECT_FALSE(Pa(verktoy::Neste));
}

// A picture whose thumbnail cannot be decoded asks the user, naming it: Avbryt ends the read
// with its cell, OK leaves its cell empty and reads on.
TEST_F(OversiktLeserTest, AnUndecodablePictureAsksWhetherToGoOn)
{
    const struct {
        const char* navn;
        int svar;
        QList<int> bredder;
        bool neste;
    } tilfeller[] = {
        {"Avbryt", platform::vbCancel, {40, 0}, true},
        {"OK", platform::vbOK, {40, 0, 41, 42}, false},
    };
    QStringList filer = Bilder(3);
    filer.insert(1, Bilde(platform::DecodeFileName("bl\xe5"
                                                   "b\xe6r.png"),
                          70));
    OdeleggMinibilde(filer[1]);
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        platform::ScopedDialogAnswerer svar;
        svar->answerMessage(t.svar);

        EXPECT_EQ(LesForste(filer), 1);
        ASSERT_EQ(svar->questions().size(), 1);
        EXPECT_EQ(svar->questions()[0].text,
                  QStringLiteral("Gjenkjenner ikke formatet på dette bildet, trykk Avbryt for å stoppe "
                                 "lesing av mappen.\nbl\uFFFDb\uFFFDr.png"));
        EXPECT_EQ(Bredder(), t.bredder);
        EXPECT_EQ(leser_->LestNr(), t.bredder.size());
        EXPECT_EQ(Pa(verktoy::Neste), t.neste);
        EXPECT_FALSE(leser_->Leser());
    }
}

// A picture's work that throws on a worker, beyond the failures it reports itself, ends the
// read at that picture: the pictures before it are shown, its cell stays empty, and it is
// reported and logged as the failures the reader does not know are.
TEST_F(OversiktLeserTest, AThrowInAPicturesWorkOnAWorkerEndsTheReadAndIsLogged)
{
    const QStringList filer = Bilder(6);
    const QThread* vindu = QThread::currentThread();
    std::atomic<bool> kastetPaArbeider{false};
    std::atomic<bool> tredjeBegynt{false};
    BrukHenter([&](const QString& rot, const QString& sti) {
        if (sti == filer[2]) {
            tredjeBegynt = true;
            if (QThread::currentThread() != vindu) {
                kastetPaArbeider = true;
                throw std::runtime_error("kaputt");
            }
        }
        // The first picture waits until a worker has begun the third, so that it is a worker's.
        for (int i = 0; sti == filer[0] && !tredjeBegynt && i < 2000; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return brisna::oversiktminibilde::HentMinibilde(rot, sti);
    });

    EXPECT_EQ(Les(filer), 1);
    ASSERT_TRUE(kastetPaArbeider);
    EXPECT_EQ(Bredder(), QList<int>({40, 41, 0}));
    EXPECT_EQ(leser_->LestNr(), 3);
    EXPECT_FALSE(leser_->Leser());
    EXPECT_TRUE(Pa(verktoy::Neste));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_TRUE(svar_->questions()[0].text.contains(QStringLiteral("kaputt")))
        << qPrintable(svar_->questions()[0].text);
    const QString logg = QString::fromUtf8(readFile(brisna::BrisnaFeillogg().variant().logFile));
    EXPECT_TRUE(logg.contains(QStringLiteral("kaputt"))) << qPrintable(logg);
}

// The window failing to take a picture ends the read as any end does, and the failure goes on
// to whoever started the read; the next read reads the whole page.
TEST_F(OversiktLeserTest, AThrowOnTheWindowsSideEndsTheReadAndReachesTheCaller)
{
    const QStringList filer = Bilder(4);
    vert_.kastVed = 1;
    QSignalSpy ferdig(leser_.get(), &OversiktLeser::LestFerdig);
    EXPECT_THROW(leser_->Scan(filer), std::runtime_error);
    EXPECT_EQ(ferdig.count(), 1);
    EXPECT_FALSE(leser_->Leser());
    EXPECT_TRUE(Pa(verktoy::Skan));

    vert_.kastVed = -1;
    EXPECT_EQ(LesForste(filer), 1);
    EXPECT_EQ(Bredder(), QList<int>({40, 41, 42, 43}));
}

// A stop ends the work ahead too: once the read has ended no worker begins another picture,
// beyond those it had begun when the stop came.
TEST_F(OversiktLeserTest, AStopBeginsNoMorePicturesAhead)
{
    const QStringList filer = Bilder(40);
    std::atomic<bool> stoppet{false};
    std::atomic<int> etterStopp{0};
    BrukHenter([&](const QString& rot, const QString& sti) {
        etterStopp += stoppet ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return brisna::oversiktminibilde::HentMinibilde(rot, sti);
    });
    QMetaObject::invokeMethod(
        leser_.get(),
        [&] {
            stoppet = true;
            leser_->Stopp();
        },
        Qt::QueuedConnection);

    EXPECT_EQ(Les(filer), 1);
    EXPECT_LT(leser_->LestNr(), 40);
    leser_.reset();
    EXPECT_LE(etterStopp, testing_support::ScopedProcessors::count())
        << "only the pictures the workers may run ahead begin after the stop";
}

// The workers are as many as the processors: one or eight read the same page and cache.
TEST_F(OversiktLeserTest, OneProcessorOrEightReadTheSamePage)
{
    QStringList filer = Bilder(7);
    filer.insert(3, Oversiktbilder::Slettet);
    OdeleggMinibilde(filer[5]);
    svar_->answerMessage(platform::vbOK).answerMessage(platform::vbOK);
    const auto lesPa = [&](int prosessorer) {
        const testing_support::ScopedProcessors begrenset(prosessorer);
        const QString forste = common::Minibildebuffer::Minibildenavn(Rot(), filer[0]);
        if (platform::PathExists(forste))
            platform::RemoveFile(forste);
        EXPECT_EQ(LesForste(filer), 1);
        return Bredder();
    };
    const QList<int> paEn = lesPa(1);
    EXPECT_EQ(paEn, QList<int>({40, 41, 42, Miniboks, 43, 0, 45, 46}));
    EXPECT_EQ(lesPa(8), paEn);
}

} // namespace
