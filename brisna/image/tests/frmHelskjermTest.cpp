#include "brisna/image/frmHelskjerm.h"

#include "ExifFixtures.h"
#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/image/Effekt.h"
#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/testing/ToolStripReach.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Trash.h"
#include "platform/files/Volumes.h"
#include "platform/testing/DecoderStandIn.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <FreeImage.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_helskjerm_test {

namespace {

using brisna::Effekt;
using brisna::frmHelskjerm;
using brisna::Tilstand;
using namespace image_fixtures;

// The main window as the viewer sees it: it records the list checks it is asked for.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    void SjekkListe(qint16 bBareFinnes) override { sjekk.append(bBareFinnes); }
    void VisHjelp(const QString& side) override { hjelp = side; }
    QList<qint16> sjekk;
    QString hjelp;
};

QImage Ensfarget(int bredde, int hoyde, const QColor& farge)
{
    QImage bilde(bredde, hoyde, QImage::Format_RGB32);
    bilde.fill(farge);
    return bilde;
}

bool Naer(const QColor& a, const QColor& b, int grense = 40)
{
    return std::abs(a.red() - b.red()) < grense && std::abs(a.green() - b.green()) < grense &&
           std::abs(a.blue() - b.blue()) < grense;
}

class frmHelskjermTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
    }
    void TearDown() override
    {
        vindu_.reset();
        brisna::Vinduer().Slett = {};
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    QString Bilde(const QString& navn, const QImage& bilde, const char* format = "png")
    {
        return writeFile(navn, Encoded(bilde, format, 95));
    }
    // Pictures of one colour each, named a.png, b.png, ...
    QStringList Bilder(const QList<QColor>& farger)
    {
        QStringList filer;
        for (int i = 0; i < farger.size(); ++i)
            filer << Bilde(QString(QChar(u'a' + i)) + QStringLiteral(".png"), Ensfarget(200, 100, farger[i]));
        return filer;
    }

    // Opens the viewer over the files and waits for its first picture.
    frmHelskjerm& Apne(const QStringList& filer)
    {
        vindu_.reset();
        Tilstand().Filbuffer = filer;
        vindu_ = std::make_unique<frmHelskjerm>(hoved_, nullptr);
        vindu_->show();
        if (vindu_->AntallBilder() > 0) {
            EXPECT_TRUE(
                QTest::qWaitFor([this] { return !PersistentSurface::Kept(vindu_->picVis()).isNull(); }));
        }
        return *vindu_;
    }

    QColor Midt() const
    {
        const QImage flate = PersistentSurface::Picture(vindu_->picVis());
        return flate.pixelColor(flate.width() / 2, flate.height() / 2);
    }
    QImage Flate() const { return PersistentSurface::Picture(vindu_->picVis()); }
    QRect Vist() const
    {
        const brisna::Bildevending& v = vindu_->Vending();
        return {v.BildeX, v.BildeY, v.BildeBredde, v.BildeHoyde};
    }

    Hovedvindu hoved_;
    std::unique_ptr<frmHelskjerm> vindu_;
};

TEST_F(frmHelskjermTest, WithoutPicturesOnlyTheCaptionSaysSoAndEveryCommandButTheListsIsOff)
{
    const QString tekst = writeFile("notat.txt", "tekst");
    frmHelskjerm& v = Apne({tekst, root() + "/borte.jpg", writeFile("falsk.doc", "x")});
    EXPECT_EQ(v.AntallBilder(), 0);
    EXPECT_EQ(v.windowTitle(), "Fant ingen bilder");
    // Only the list button is left: the image lists stay within reach.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(v.zqbTopp(i)->isEnabled(), i == 18) << i;
    QTest::keyClick(&v, Qt::Key_Right);
    QTest::keyClick(&v, Qt::Key_Z);
    EXPECT_EQ(v.BildeNr(), 0);
    EXPECT_TRUE(PersistentSurface::Kept(v.picVis()).isNull());
}

TEST_F(frmHelskjermTest, OnePictureLeavesNavigationAndTheShowOff)
{
    frmHelskjerm& v = Apne(Bilder({Qt::red}));
    for (int i = 0; i <= 6; ++i)
        EXPECT_FALSE(v.zqbTopp(i)->isEnabled()) << i;
    for (const char* navn :
         {"mnuMenyStart", "mnuMenyNeste", "mnuMenyForrige", "mnuMenySiste", "mnuMenyForste"})
        EXPECT_FALSE(v.Meny(navn)->isEnabled()) << navn;
    for (const Qt::Key tast : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down})
        QTest::keyClick(&v, tast);
    EXPECT_FALSE(v.tmr1()->isActive());
    EXPECT_EQ(v.BildeNr(), 1);
    EXPECT_EQ(v.windowTitle(), "a.png  (1 av 1)");
    EXPECT_TRUE(Naer(Midt(), Qt::red));
}

// Only existing pictures of the kinds the viewer shows are taken, in the hand-over's order and
// whatever bytes their names hold; stepping wraps at both ends.
TEST_F(frmHelskjermTest, StepsWrapAroundBothEndsAndTheCaptionCounts)
{
    QStringList filer;
    QList<QColor> farger;
    for (int i = 0; i < 12; ++i) {
        const QColor farge = QColor::fromHsv(i * 30, 255, 255);
        farger << farge;
        const QByteArray navn =
            i == 2 ? QByteArray("bl\xe5") + "b\xe6r.png" : "bilde" + QByteArray::number(i) + ".png";
        filer << Bilde(platform::DecodeFileName(navn), Ensfarget(300, 200, farge));
        if (i == 5)
            filer << writeFile("ikke-bilde.txt", "x");
    }
    frmHelskjerm& v = Apne(filer);
    ASSERT_EQ(v.AntallBilder(), 12);
    QTest::keyClick(&v, Qt::Key_Left);
    EXPECT_EQ(v.BildeNr(), 12);
    EXPECT_TRUE(Naer(Midt(), farger[11]));
    QTest::keyClick(&v, Qt::Key_Right);
    EXPECT_EQ(v.BildeNr(), 1);
    v.Kommando("frem");
    v.Kommando("frem");
    EXPECT_EQ(v.Bildefil(), filer[2]);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("bl\uFFFDb\uFFFDr.png  (3 av 12)"));
    EXPECT_TRUE(Naer(Midt(), farger[2]));
    QTest::keyClick(&v, Qt::Key_Down);
    EXPECT_EQ(v.BildeNr(), 12);
    QTest::keyClick(&v, Qt::Key_Up);
    EXPECT_EQ(v.BildeNr(), 1);
    // The wheel turned towards the user steps on, away from the user back.
    QWheelEvent hjul(QPointF(50, 50), v.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&v, &hjul);
    EXPECT_EQ(v.BildeNr(), 2);
}

struct Timerforlop {
    qint16 forfra;
    QList<qint16> bildeNr; // BildeNr after each tick
    bool gaarFortsatt;
    const char* tekst;
};

// "Raskt" steps every millisecond; the show ends after the last picture, or with "Begynn forfra"
// gives one tick without a picture and then the first picture again.
TEST_F(frmHelskjermTest, TheShowStopsAfterTheLastPictureOrBeginsAgainAfterOneBlankTick)
{
    const Timerforlop tilfeller[] = {
        {0, {2, 3, 0}, false, "Stoppet"},
        {1, {2, 3, 0, 1, 2}, true, "a.png  (1 av 3)"},
    };
    const QStringList filer = Bilder({Qt::red, Qt::green, Qt::blue});
    for (const Timerforlop& t : tilfeller) {
        SCOPED_TRACE(t.forfra);
        frmHelskjerm& v = Apne(filer);
        if (t.forfra != 0)
            v.zqbTopp(7)->setValue(true);
        v.Meny("mnuTid(0)")->trigger();
        QList<qint16> nr;
        QList<QString> fil;
        QObject::connect(v.tmr1(), &QTimer::timeout, &v, [&] {
            nr << v.BildeNr();
            fil << v.Bildefil();
            if (nr.size() == t.bildeNr.size())
                v.Kommando("pause");
        });
        QTest::keyClick(&v, Qt::Key_Return);
        EXPECT_TRUE(v.zqbTopp(0)->Value());
        EXPECT_TRUE(QTest::qWaitFor([&] { return nr.size() >= t.bildeNr.size() || !v.tmr1()->isActive(); }));
        EXPECT_EQ(nr.mid(0, t.bildeNr.size()), t.bildeNr);
        if (t.forfra != 0) {
            EXPECT_EQ(fil[2], filer[2]) << "the blank tick shows nothing new";
            EXPECT_EQ(fil[3], filer[0]);
        } else {
            EXPECT_FALSE(v.tmr1()->isActive());
            EXPECT_FALSE(v.zqbTopp(0)->Value());
            EXPECT_FALSE(v.zqbTopp(1)->isEnabled());
            EXPECT_TRUE(v.Meny("mnuMenyStart")->isEnabled());
            EXPECT_EQ(v.windowTitle(), t.tekst);
        }
    }
}

struct Lagret {
    const char* nokkel;
    const char* verdi;
    const char* merket; // the menu item that reads it
    const char* lagresSom;
};

// Values out of range are corrected at load, and written back corrected only once a setting
// was changed in the window.
TEST_F(frmHelskjermTest, StoredSettingsAreCorrectedAndSavedOnlyAfterAChange)
{
    const Lagret tilfeller[] = {
        {"EffektNr", "7", "mnuEffektType(3)", "3"},
        {"EffektStep", "0", "mnuEffektNormal", "20"},
        {"TimerTid", "1", "mnuTid(2)", "2"},
    };
    const auto innstilling = [](const char* nokkel) {
        return brisna::Innstilling{QStringLiteral("HelskjermVindu"), QString::fromUtf8(nokkel), {}};
    };
    for (const Lagret& t : tilfeller)
        brisna::Lagre(innstilling(t.nokkel), QString::fromUtf8(t.verdi));
    brisna::Lagre(brisna::innstilling::HelskjermTopp, qint64(-300));
    const QStringList filer = Bilder({Qt::red, Qt::green});

    for (const bool endre : {false, true}) {
        SCOPED_TRACE(endre);
        frmHelskjerm& v = Apne(filer);
        EXPECT_EQ(v.y(), 0);
        for (const Lagret& t : tilfeller)
            EXPECT_TRUE(v.Meny(t.merket)->isChecked()) << t.nokkel;
        if (endre)
            v.zqbTopp(7)->setValue(true);
        v.close();
        for (const Lagret& t : tilfeller)
            EXPECT_EQ(brisna::Les(innstilling(t.nokkel)), endre ? t.lagresSom : t.verdi) << t.nokkel;
        EXPECT_EQ(brisna::Les(brisna::innstilling::HelskjermTimerForfra), endre ? "1" : "0");
    }
}

TEST_F(frmHelskjermTest, EscLeavesFullScreenWithTheToolbarBackAndThenClosesTheWindow)
{
    frmHelskjerm& v = Apne(Bilder({Qt::red, Qt::green}));
    QTest::keyClick(&v, Qt::Key_PageUp);
    EXPECT_TRUE(v.shbTopp()->isHidden());
    EXPECT_EQ(v.ToppHoyde(), 0);
    EXPECT_EQ(v.picVis()->y(), 0);
    EXPECT_TRUE(v.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(v.Meny("mnuMenyFullskjerm")->text(), "Vis i &vindu\t[Page Down]");
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.isMaximized(); }));
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.isMaximized());
    EXPECT_FALSE(v.shbTopp()->isHidden());
    EXPECT_EQ(v.ToppHoyde(), 32);
    EXPECT_EQ(v.picVis()->y(), 32);
    EXPECT_FALSE(v.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(v.Meny("mnuMenyFullskjerm")->text(), "Vis i &fullskjerm\t[Page Up]");
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

// In full screen the toolbar comes over the picture when the pointer touches the top row and
// slides away once the pointer is well below it.
TEST_F(frmHelskjermTest, InFullScreenTheToolbarSlidesInAtTheTopRowAndAwayBelowIt)
{
    frmHelskjerm& v = Apne(Bilder({Qt::red, Qt::green}));
    v.Kommando("fullskjerm");
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.isMaximized(); }));
    QTest::mouseMove(v.picVis(), QPoint(200, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.shbTopp()->isVisible(); }));
    EXPECT_EQ(v.shbTopp()->y(), 0);
    EXPECT_EQ(v.ToppHoyde(), 0) << "it takes no room from the picture";
    QTest::mouseMove(v.picVis(), QPoint(200, 100));
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.shbTopp()->isHidden(); }));
    EXPECT_EQ(v.shbTopp()->y(), 0);
}

TEST_F(frmHelskjermTest, F1OpensTheHelpPageAndTheFullStopHidesTheDisplay)
{
    frmHelskjerm& v = Apne(Bilder({Qt::red}));
    QTest::keyClick(&v, Qt::Key_F1);
    EXPECT_EQ(hoved_.hjelp, "Bildevisning.rtf");
    QTest::keyClick(&v, Qt::Key_Period);
    EXPECT_FALSE(v.picVis()->isVisible());
    QTest::keyClick(&v, Qt::Key_Period);
    EXPECT_TRUE(v.picVis()->isVisible());
}

// A file of a kind the viewer takes whose content the engine does not recognise is named in a
// warning, and the show goes on.
// A file the engine cannot read, also one whose decoding process dies on it, is named in the
// warning, and the next picture shows.
TEST_F(frmHelskjermTest, AFileTheEngineDoesNotRecogniseIsNamedInAWarning)
{
    const testing_support::ScopedCrashingDecoder standIn;
    const struct {
        QByteArray navn;
        QByteArray innhold;
    } tilfeller[] = {{"t\xf8ys.psd", "ikke et bilde"}, {"krasj t\xf8ys.psd", Psd(Quarters(200, 100))}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn.constData());
        platform::ScopedDialogAnswerer svar;
        const QString psd = writeFile(platform::DecodeFileName(t.navn), t.innhold);
        Tilstand().Filbuffer = {psd, Bilde("b.png", Ensfarget(200, 100, Qt::green))};
        vindu_ = std::make_unique<frmHelskjerm>(hoved_, nullptr);
        frmHelskjerm& v = *vindu_;
        v.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !svar->questions().isEmpty(); }));
        EXPECT_EQ(svar->questions()[0].text,
                  QStringLiteral("Gjenkjenner ikke formatet på dette bildet...\n") +
                      platform::DisplayName(platform::DecodeFileName(t.navn)));
        EXPECT_TRUE(PersistentSurface::Kept(v.picVis()).isNull());
        v.Kommando("frem");
        EXPECT_TRUE(Naer(Midt(), Qt::green));
    }
}

// Deleting always asks through the delete dialog, also for a picture on a removable volume,
// unless the user chose in that dialog to be asked no more.
class frmHelskjermSlettTest : public frmHelskjermTest {
protected:
    void SetUp() override
    {
        frmHelskjermTest::SetUp();
        platform::Volume flyttbar;
        flyttbar.root = root();
        flyttbar.type = platform::DriveType::Removable;
        forrige_ = platform::VolumeModel::install(
            std::make_unique<platform::FakeVolumeModel>(QList<platform::Volume>{flyttbar}));
        brisna::Vinduer().Slett.apne = [](brisna::iHovedvindu&, const brisna::SlettForesporsel& foresporsel) {
            QDialog sporsmal;
            const int svar =
                platform::DialogService::current().exec(sporsmal, QStringLiteral("Slett"), foresporsel.Navn);
            // Confirmed with "Ikke spør om bekreftelser" ticked: the deletion asks nothing more.
            const bool ok = svar == QDialog::Accepted;
            return brisna::SlettSvar{ok, false, ok};
        };
    }
    void TearDown() override
    {
        frmHelskjermTest::TearDown();
        platform::VolumeModel::install(std::move(forrige_));
    }

    std::unique_ptr<platform::VolumeModel> forrige_;
    platform::ScopedDialogAnswerer svar_;
};

TEST_F(frmHelskjermSlettTest, DeleteOnARemovableVolumeAsksFirst)
{
    const QString latin = Bilde(platform::DecodeFileName("r\xf8\x64.png"), Ensfarget(200, 100, Qt::red));
    const QStringList filer = {latin, Bilde("gronn.png", Ensfarget(200, 100, Qt::green)),
                               Bilde("bla.png", Ensfarget(200, 100, Qt::blue))};
    frmHelskjerm& v = Apne(filer);

    svar_->answerCancel();
    QTest::keyClick(&v, Qt::Key_Delete);
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].text, platform::DecodeFileName("r\xf8\x64.png"));
    EXPECT_TRUE(platform::PathExists(latin));
    EXPECT_EQ(v.AntallBilder(), 3);

    svar_->answerExec(QDialog::Accepted);
    QTest::keyClick(&v, Qt::Key_Delete);
    EXPECT_EQ(svar_->questions().size(), 2);
    EXPECT_FALSE(platform::PathExists(latin));
    EXPECT_EQ(platform::TrashCount(), 1);
    EXPECT_EQ(v.AntallBilder(), 2);
    EXPECT_EQ(v.Bildefil(), filer[1]);
    EXPECT_TRUE(Naer(Midt(), Qt::green));
    EXPECT_EQ(hoved_.sjekk, (QList<qint16>{-1, -1}));
}

TEST_F(frmHelskjermSlettTest, NoQuestionOnceTheUserChoseToBeAskedNoMore)
{
    brisna::LagreBool(brisna::innstilling::SlettBekreft, true);
    const QStringList filer = Bilder({Qt::red});
    frmHelskjerm& v = Apne(filer);
    QTest::keyClick(&v, Qt::Key_Delete);
    EXPECT_TRUE(svar_->questions().isEmpty());
    EXPECT_FALSE(platform::PathExists(filer[0]));
    EXPECT_EQ(v.AntallBilder(), 0);
    EXPECT_EQ(v.windowTitle(), "Listen er tom");
    // Only the list button is left: the image lists stay within reach.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(v.zqbTopp(i)->isEnabled(), i == 18) << i;
}

struct Visning {
    bool ramme;
    bool filnavn;
    QSize bilde;
    QRect vist; // centred, halves to the even neighbour
};

// The display is 640 × 448 (the window's 640 × 480 less the toolbar); a large picture is fitted
// into it less the room of the frame (8) and the file name (46), a small one is never enlarged.
TEST_F(frmHelskjermTest, PicturesFitIntoTheDisplayLessTheMarginAndAreNeverEnlarged)
{
    const Visning tilfeller[] = {
        {false, false, {2000, 1000}, {0, 64, 640, 320}}, {true, false, {2000, 1000}, {4, 66, 632, 316}},
        {true, true, {2000, 1000}, {27, 78, 586, 293}},  {false, true, {1000, 2000}, {220, 23, 201, 402}},
        {true, true, {100, 80}, {270, 184, 100, 80}},
    };
    for (const Visning& t : tilfeller) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(t.ramme).arg(t.filnavn).arg(t.bilde.width()).toStdString());
        brisna::LagreBool(brisna::innstilling::HelskjermRamme, t.ramme);
        brisna::LagreBool(brisna::innstilling::HelskjermVisFilnavn, t.filnavn);
        frmHelskjerm& v = Apne({Bilde("stor.png", Ensfarget(t.bilde.width(), t.bilde.height(), Qt::red))});
        ASSERT_EQ(v.picVis()->size(), QSize(640, 448));
        EXPECT_EQ(v.Marg(), (t.ramme ? 8 : 0) + (t.filnavn ? 46 : 0));
        EXPECT_EQ(Vist(), t.vist);
        EXPECT_EQ(v.lblFilnavn()->isVisible(), t.filnavn);
        if (t.filnavn) {
            EXPECT_EQ(v.lblFilnavn()->text(), " stor.png ");
            EXPECT_LT(v.lblFilnavn()->geometry().bottom(), Vist().top());
        }
        if (t.ramme) {
            const QImage flate = Flate();
            const QRect r = Vist();
            EXPECT_EQ(flate.pixelColor(r.left() - 1, r.center().y()), QColor(Qt::white));
            EXPECT_EQ(flate.pixelColor(r.left(), r.center().y()), QColor(Qt::black));
            EXPECT_EQ(flate.pixelColor(r.right() + 1, r.center().y()), QColor(Qt::black));
            EXPECT_EQ(flate.pixelColor(r.right() + 2, r.center().y()), QColor(Qt::white));
        }
    }
}

// A reduced picture leaves out its outer two pixels on the left and top and one on the right and
// bottom, where the reduction blends in the background; a picture at its own size is whole.
TEST_F(frmHelskjermTest, AReducedPictureIsCopiedInsetByTwoPixels)
{
    Apne({Bilde("stor.jpg", Ensfarget(1600, 800, Qt::red), "jpeg")});
    QImage flate = Flate();
    QRect r = Vist();
    const int y = r.center().y();
    EXPECT_EQ(flate.pixelColor(r.left() + 1, y), QColor(Qt::black));
    EXPECT_TRUE(Naer(flate.pixelColor(r.left() + 2, y), Qt::red));
    EXPECT_EQ(flate.pixelColor(r.right(), y), QColor(Qt::black));
    EXPECT_TRUE(Naer(flate.pixelColor(r.right() - 1, y), Qt::red));
    EXPECT_EQ(flate.pixelColor(r.center().x(), r.top() + 1), QColor(Qt::black));

    Apne({Bilde("liten.jpg", Ensfarget(300, 200, Qt::red), "jpeg")});
    flate = Flate();
    r = Vist();
    EXPECT_TRUE(Naer(flate.pixelColor(r.left(), r.center().y()), Qt::red));
    EXPECT_TRUE(Naer(flate.pixelColor(r.right(), r.center().y()), Qt::red));
}

// "Left-Bottom" turns the picture left; the re-fit draws the frame around the upright picture,
// and none is drawn around the picture as it lay before.
TEST_F(frmHelskjermTest, ALeftBottomJpegIsTurnedAndFramedOnce)
{
    using exif_fixtures::Blokk;
    brisna::LagreBool(brisna::innstilling::HelskjermRamme, true);
    const Blokk b(true);
    const QString fil = writeFile(
        "venstre.jpg", Blokk::jpeg(b.exif({b.kort(274, 8)}), Encoded(Quarters(400, 300), "jpeg", 95)));
    frmHelskjerm& v = Apne({fil});
    EXPECT_EQ(v.AutoVendt(), 2);
    EXPECT_EQ(Vist(), QRect(170, 24, 300, 400));
    const QImage flate = Flate();
    EXPECT_EQ(flate.pixelColor(169, 200), QColor(Qt::white));
    EXPECT_EQ(flate.pixelColor(471, 200), QColor(Qt::white));
    EXPECT_EQ(flate.pixelColor(300, 23), QColor(Qt::white));
    // Where the frame of the landscape picture would have been.
    EXPECT_EQ(flate.pixelColor(119, 100), QColor(Qt::black));
    // Turned left, the green quarter (top right) comes to the top left.
    EXPECT_TRUE(Naer(flate.pixelColor(200, 100), Qt::green));
    EXPECT_TRUE(Naer(flate.pixelColor(440, 400), Qt::blue));
}

struct Trinntilfelle {
    int effekt;
    int fase;
    int S;
    int H;
    int antall;
    int forste;
    int siste;
};

TEST(Effekt, EachKindAndSpeedStepsThroughItsValues)
{
    const Trinntilfelle tilfeller[] = {
        {Effekt::Rullegardin, 0, 20, 600, 33, 0, 640}, {Effekt::Rullegardin, 1, 20, 600, 33, 650, 10},
        {Effekt::Rullegardin, 0, 10, 600, 66, 0, 650}, {Effekt::Rullegardin, 0, 30, 600, 22, 0, 630},
        {Effekt::SkyvNed, 1, 20, 600, 32, 0, 620},     {Effekt::ToneNedOpp, 0, 10, 600, 52, 0, 255},
        {Effekt::ToneNedOpp, 1, 20, 600, 26, 0, 250},  {Effekt::ToneNedOpp, 1, 30, 600, 18, 0, 255},
        {Effekt::MykOvergang, 1, 20, 600, 26, 0, 250},
    };
    for (const Trinntilfelle& t : tilfeller) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(t.effekt).arg(t.fase).arg(t.S).toStdString());
        const QList<int> trinn = Effekt::Trinn(t.effekt, t.fase, t.S, t.H);
        ASSERT_EQ(trinn.size(), t.antall);
        EXPECT_EQ(trinn.first(), t.forste);
        EXPECT_EQ(trinn.last(), t.siste);
    }
    EXPECT_TRUE(Effekt::Trinn(Effekt::SkyvNed, 0, 20, 600).isEmpty());
    EXPECT_TRUE(Effekt::Trinn(Effekt::MykOvergang, 0, 20, 600).isEmpty());
}

class frmHelskjermOvergangTest : public frmHelskjermTest {
protected:
    frmHelskjerm& ApneMedOverganger(int iEffekt, int iSteg, const QStringList& filer)
    {
        brisna::LagreBool(brisna::innstilling::HelskjermEffektOn, true);
        brisna::Lagre(brisna::innstilling::HelskjermEffektNr, iEffekt);
        brisna::Lagre(brisna::innstilling::HelskjermEffektStep, iSteg);
        frmHelskjerm& v = Apne(filer);
        QObject::connect(&v.Overgang(), &Effekt::Steg, &v, [this, &v](int verdi) {
            steg_ << verdi;
            gardin_ << (v.txtEffekt()->isVisible() ? v.txtEffekt()->height() : -1);
        });
        return v;
    }
    QList<int> steg_;
    QList<int> gardin_;
};

TEST_F(frmHelskjermOvergangTest, TheCurtainComesDownPastTheDisplayAndGoesUpAgain)
{
    frmHelskjerm& v = ApneMedOverganger(Effekt::Rullegardin, 20, Bilder({Qt::red, Qt::green}));
    EXPECT_TRUE(steg_.isEmpty()) << "the first picture comes without a transition";
    v.Kommando("frem");
    const int H = v.picVis()->height();
    const QList<int> ventet = Effekt::Trinn(0, 0, 20, H) + Effekt::Trinn(0, 1, 20, H);
    EXPECT_EQ(steg_, ventet);
    EXPECT_EQ(gardin_, ventet);
    EXPECT_FALSE(v.txtEffekt()->isVisible());
    EXPECT_TRUE(Naer(Midt(), Qt::green));
}

TEST_F(frmHelskjermOvergangTest, AFadeEndsOnItsLastAlphaWithTheNewPictureShowingFully)
{
    frmHelskjerm& v = ApneMedOverganger(Effekt::ToneNedOpp, 20, Bilder({Qt::red, Qt::green}));
    v.Kommando("frem");
    ASSERT_EQ(steg_.size(), 52);
    EXPECT_EQ(steg_[25], 250);
    EXPECT_EQ(steg_.last(), 250);
    EXPECT_FALSE(v.picSkyv()->isVisible());
    EXPECT_TRUE(Naer(Midt(), Qt::green));
    // A re-fit afterwards works on the picture, not on the whole display.
    QTest::keyClick(&v, Qt::Key_F);
    EXPECT_EQ(Vist(), QRect(Vist().topLeft(), QSize(200, 100)));
}

TEST_F(frmHelskjermOvergangTest, OffOrReloadingTheSamePictureRunsNoTransition)
{
    frmHelskjerm& v = ApneMedOverganger(Effekt::MykOvergang, 30, Bilder({Qt::red, Qt::green}));
    QTest::keyClick(&v, Qt::Key_F5);
    v.Kommando("refresh");
    v.showMaximized();
    QTest::qWait(700);
    EXPECT_TRUE(steg_.isEmpty());
    v.Meny("mnuEffektBruk")->trigger();
    v.Kommando("frem");
    EXPECT_TRUE(steg_.isEmpty());
    EXPECT_TRUE(Naer(Midt(), Qt::green));
}

// A key that changes the picture while a transition plays: the running change ends at once and
// the new one follows, so one picture shows, with the caption and the list position it belongs to.
TEST_F(frmHelskjermOvergangTest, AKeyDuringATransitionLeavesOneConsistentPicture)
{
    const QList<QColor> farger = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    frmHelskjerm& v = ApneMedOverganger(Effekt::MykOvergang, 10, Bilder(farger));
    // The key comes once the first transition has taken a few steps, however late the timers
    // fire on a loaded machine.
    QTimer tast;
    tast.setInterval(5);
    QObject::connect(&tast, &QTimer::timeout, &v, [&] {
        if (steg_.size() < 5)
            return;
        tast.stop();
        QTest::keyClick(&v, Qt::Key_Right);
    });
    tast.start();
    v.Kommando("frem");
    EXPECT_EQ(v.BildeNr(), 3);
    EXPECT_EQ(v.windowTitle(), "c.png  (3 av 4)");
    EXPECT_TRUE(Naer(Midt(), Qt::blue));
    EXPECT_FALSE(v.picSkyv()->isVisible());
    EXPECT_FALSE(v.Overgang().Kjorer());
    EXPECT_GT(steg_.size(), 52) << "the second change played its own transition";
}

// A 480 × 480 picture of red and white columns one pixel wide.
QImage Striper()
{
    QImage bilde(480, 480, QImage::Format_RGB32);
    for (int x = 0; x < 480; ++x)
        for (int y = 0; y < 480; ++y)
            bilde.setPixelColor(x, y, x % 2 ? Qt::white : Qt::red);
    return bilde;
}

// Colours on the middle row of the zoomed area.
QSet<QRgb> Farger(const QImage& flate, const QRect& omrade)
{
    QSet<QRgb> farger;
    for (int x = omrade.left(); x <= omrade.right(); ++x)
        farger.insert(flate.pixel(x, omrade.center().y()));
    return farger;
}

// A click with the zoom armed fills the display with a 48 × 48 area of the full picture;
// with Shift its pixels stay hard, without they are smoothed. The next click reloads.
TEST_F(frmHelskjermTest, AZoomClickFillsTheDisplayWith48By48Pixels)
{
    const QString fil = Bilde("striper.png", Striper());
    for (const bool shift : {true, false}) {
        SCOPED_TRACE(shift);
        frmHelskjerm& v = Apne({fil});
        const QRect vist = Vist();
        ASSERT_EQ(vist.size(), QSize(448, 448)) << "reduced to the display";
        QTest::keyPress(&v, Qt::Key_Z);
        QTest::mouseClick(v.picVis(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                          vist.center());
        EXPECT_TRUE(v.Zoomet());
        const QImage flate = Flate();
        const QRect fylt(96, 0, 448, 448);
        EXPECT_EQ(flate.pixelColor(fylt.left() - 1, 200), QColor(Qt::black));
        EXPECT_NE(flate.pixelColor(fylt.left() + 1, 2), QColor(Qt::black));
        EXPECT_NE(flate.pixelColor(fylt.right() - 1, 445), QColor(Qt::black));
        const QSet<QRgb> farger = Farger(flate, fylt.adjusted(5, 0, -5, 0));
        if (shift) {
            EXPECT_EQ(farger, (QSet<QRgb>{QColor(Qt::red).rgb(), QColor(Qt::white).rgb()}));
        } else {
            EXPECT_GT(farger.size(), 2);
        }
        EXPECT_FALSE(v.zqbTopp(19)->isEnabled());
        QTest::keyRelease(&v, Qt::Key_Z);
        QTest::mouseClick(v.picVis(), Qt::LeftButton, {}, vist.center());
        EXPECT_FALSE(v.Zoomet());
        EXPECT_EQ(Vist(), vist);
        EXPECT_TRUE(v.zqbTopp(19)->isEnabled());
    }
}

TEST_F(frmHelskjermTest, AfterATurnZDoesNothingAndAGifIsNotZoomed)
{
    frmHelskjerm& v = Apne({Bilde("a.png", Striper()), Bilde("b.png", Ensfarget(300, 200, Qt::green))});
    QTest::keyClick(&v, Qt::Key_V);
    EXPECT_FALSE(v.zqbTopp(19)->isEnabled());
    QTest::keyPress(&v, Qt::Key_Z);
    QTest::mouseClick(v.picVis(), Qt::LeftButton, {}, QPoint(320, 224));
    QTest::keyRelease(&v, Qt::Key_Z);
    EXPECT_FALSE(v.Zoomet());
    EXPECT_EQ(v.BildeNr(), 2) << "the click stepped on instead";
    EXPECT_TRUE(v.zqbTopp(19)->isEnabled()) << "a new picture unlocks the zoom";

    const QString gif = path("grønn.gif");
    ASSERT_TRUE(WriteWithFreeImage(Ensfarget(300, 200, Qt::green), FIF_GIF, gif, true));
    Apne({gif});
    const QImage for_ = Flate();
    vindu_->zqbTopp(19)->setValue(true);
    QTest::mouseClick(vindu_->picVis(), Qt::LeftButton, {}, QPoint(320, 224));
    EXPECT_TRUE(vindu_->Zoomet());
    EXPECT_EQ(Flate(), for_);
    QTest::mouseClick(vindu_->picVis(), Qt::LeftButton, {}, QPoint(320, 224));
    EXPECT_FALSE(vindu_->Zoomet());
}

TEST_F(frmHelskjermTest, MasksArePulledInFromTheEdgesAndTheNextPictureClearsThem)
{
    frmHelskjerm& v = Apne(Bilder({Qt::red, Qt::green}));
    QTest::keyClick(&v, Qt::Key_M);
    EXPECT_TRUE(v.Maskering());
    EXPECT_FALSE(v.zqbTopp(19)->isEnabled());
    QWidget* vis = v.picVis();
    QTest::mousePress(vis, Qt::LeftButton, {}, QPoint(300, 10));
    QMouseEvent dra(QEvent::MouseMove, QPointF(300, 120), vis->mapToGlobal(QPointF(300, 120)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vis, &dra);
    QTest::mouseRelease(vis, Qt::LeftButton, {}, QPoint(300, 120));
    EXPECT_TRUE(v.picMaske(0)->isVisible());
    EXPECT_EQ(v.picMaske(0)->geometry(), QRect(0, 32, 640, 120));
    EXPECT_EQ(v.BildeNr(), 1) << "a click while masking does not step on";

    QTest::mousePress(vis, Qt::LeftButton, {}, QPoint(630, 200));
    QMouseEvent hoyre(QEvent::MouseMove, QPointF(500, 200), vis->mapToGlobal(QPointF(500, 200)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vis, &hoyre);
    QTest::mouseRelease(vis, Qt::LeftButton, {}, QPoint(500, 200));
    EXPECT_TRUE(v.picMaske(1)->isVisible());
    EXPECT_EQ(v.picMaske(1)->x(), 500);

    v.Kommando("frem");
    EXPECT_FALSE(v.Maskering());
    EXPECT_FALSE(v.zqbTopp(10)->Value());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(v.picMaske(i)->isVisible()) << i;
    EXPECT_TRUE(v.zqbTopp(19)->isEnabled());
}

TEST_F(frmHelskjermTest, EveryOpeningMakesAnotherViewer)
{
    const brisna::Vindusapner apner = brisna::HelskjermApner();
    Tilstand().Filbuffer = Bilder({Qt::red});
    apner.apne(hoved_);
    QPointer<QWidget> forste = apner.vindu();
    apner.apne(hoved_);
    QPointer<QWidget> andre = apner.vindu();
    ASSERT_TRUE(forste && andre);
    EXPECT_NE(forste, andre);
    EXPECT_TRUE(forste->isVisible() && andre->isVisible());
    EXPECT_FALSE(andre->isModal());
    apner.lukk();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !forste && !andre; }));
}

} // namespace

// At the size it opens at and at its smallest, every tool bar button is in reach: shown whole
// on the bar, or offered by the bar's overflow button.
TEST_F(frmHelskjermTest, EveryToolBarButtonIsInReachAtTheFirstAndTheSmallestSize)
{
    frmHelskjerm& v = Apne(Bilder({Qt::red, Qt::green}));
    auto* bar = v.findChild<QWidget*>(QStringLiteral("shbTopp"));
    ASSERT_NE(bar, nullptr);
    QList<QWidget*> knapper;
    for (int i = 0; i < 20; ++i)
        knapper << v.findChild<QWidget*>(QStringLiteral("zqbTopp(%1)").arg(i));
    ASSERT_FALSE(knapper.contains(nullptr));
    for (const QSize storrelse : {v.size(), v.minimumSize()}) {
        v.resize(storrelse);
        ASSERT_EQ(v.size(), storrelse);
        EXPECT_TRUE(tool_strip_reach::EveryControlReachable(v, *bar, knapper));
    }
}

} // namespace frm_helskjerm_test
