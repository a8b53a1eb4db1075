#include "brisna/image/frmCompare.h"

#include "ExifFixtures.h"
#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/image/frmSkjermSpar.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/DecoderStandIn.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_compare_test {

namespace {

using brisna::frmCompare;
using brisna::Tilstand;
using namespace image_fixtures;

// A main window that keeps the tabs it is asked to open (into a real file list) and the help
// pages it is asked to show.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    QList<int> faner;
    QStringList hjelp;
    zqFileList liste;

    void FaneNy(int iType, const QString&, bool, bool) override { faner << iType; }
    zqFileList* AktivListe() override { return &liste; }
    void VisHjelp(const QString& sHjelpefil) override { hjelp << sHjelpefil; }
};

class frmCompareTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::ProgramMapperSett();
        brisna::FargeTemaSett(0);
    }
    void TearDown() override
    {
        for (const QPointer<frmCompare>& vindu : std::as_const(vinduer_))
            delete vindu.data();
        brisna::Vinduer().Fullskjerm = {};
        brisna::FargeTemaPalettTom();
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    // Pictures of four coloured quarters, landscape, in a folder of the test.
    QStringList Bilder(int antall, QSize storrelse = {400, 300})
    {
        QStringList filer;
        for (int i = 0; i < antall; ++i)
            filer << writeFile(QStringLiteral("bilder/bilde%1.png").arg(i),
                               Encoded(Quarters(storrelse.width(), storrelse.height()), "png"));
        return filer;
    }

    // Opens a comparison window over the files as the overview does, at a known size, and
    // waits for its first layout.
    frmCompare& Apne(const QStringList& filer, QSize storrelse = {600, 434})
    {
        Tilstand().Filbuffer = filer;
        auto* vindu = new frmCompare(hoved_, nullptr);
        vinduer_ << vindu;
        vindu->resize(storrelse);
        QSignalSpy lastet(vindu, &frmCompare::LastFerdig);
        vindu->show();
        EXPECT_TRUE(lastet.wait(20000));
        return *vindu;
    }

    static QImage Innhold(const frmCompare& vindu) { return vindu.picBoksInn()->grab().toImage(); }
    // True when the area of the inner box shows nothing but its white.
    static bool Hvitt(const QImage& bilde, const QRect& omrade)
    {
        for (int y = omrade.top(); y <= omrade.bottom(); ++y)
            for (int x = omrade.left(); x <= omrade.right(); ++x)
                if (bilde.pixelColor(x, y) != QColor(Qt::white))
                    return false;
        return true;
    }
    static bool Naer(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    }
    // The colour a quarter of the way into the shown picture from its top-left corner.
    static QColor OvreVenstre(const QLabel* bilde)
    {
        const QImage pixler = bilde->pixmap().toImage();
        return pixler.pixelColor(pixler.width() / 4, pixler.height() / 4);
    }
    static void Klikk(QWidget* kontroll) { QTest::mouseClick(kontroll, Qt::LeftButton, {}, QPoint(5, 5)); }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    Hovedvindu hoved_;
    QList<QPointer<frmCompare>> vinduer_;
};

// 2 fill the halves; 3 and 5 leave the last cell of the grid white; every picture sits in the
// middle of its cell, shrunk with the margin.
TEST_F(frmCompareTest, ShowsTwoToSixPicturesInAGridThatFillsTheWindow)
{
    const struct {
        int antall;
        int kolonner;
        int rader;
    } tilfeller[] = {{2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {6, 3, 2}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.antall);
        frmCompare& vindu = Apne(Bilder(t.antall));
        ASSERT_EQ(vindu.AntallBilder(), t.antall);
        const QSize boks = vindu.picBoksInn()->size();
        EXPECT_EQ(vindu.picBoksInn()->geometry(),
                  QRect(1, 1, vindu.picBoksUt()->width() - 2, vindu.picBoksUt()->height() - 2));
        const double celleBredde = boks.width() / double(t.kolonner);
        const double celleHoyde = boks.height() / double(t.rader);
        const QImage innhold = Innhold(vindu);
        for (int i = 0; i < t.antall; ++i) {
            const QRect bilde = vindu.imgCompare(i)->geometry();
            const QPointF midt((i % t.kolonner + 0.5) * celleBredde, (i / t.kolonner + 0.5) * celleHoyde);
            EXPECT_LE(std::abs(bilde.center().x() - midt.x()), 1.5) << i;
            EXPECT_LE(std::abs(bilde.center().y() - midt.y()), 1.5) << i;
            EXPECT_LE(bilde.width(), celleBredde - 15) << i;
            EXPECT_TRUE(Naer(innhold.pixelColor(bilde.x() + 3, bilde.y() + 3), Qt::red)) << i;
        }
        if (t.antall % t.kolonner != 0) {
            const QRect sisteCelle(int((t.kolonner - 1) * celleBredde) + 1, int(celleHoyde) + 1,
                                   int(celleBredde) - 2, int(celleHoyde) - 2);
            EXPECT_TRUE(Hvitt(innhold, sisteCelle));
        }
        vindu.close();
    }
}

TEST_F(frmCompareTest, OneOrSevenPicturesLayOutNothingAndHandNothingOver)
{
    for (const int antall : {1, 7}) {
        SCOPED_TRACE(antall);
        frmCompare& vindu = Apne(Bilder(antall));
        EXPECT_EQ(vindu.AntallBilder(), antall);
        EXPECT_EQ(vindu.imgCompare(0), nullptr);
        const QImage innhold = Innhold(vindu);
        EXPECT_TRUE(Hvitt(innhold, innhold.rect()));
        vindu.close();
    }
    EXPECT_TRUE(hoved_.faner.isEmpty());
}

// A missing file and a folder are dropped while reading the list; a text file named .jpg is
// left out after decoding, and the other pictures (one with a Latin-1 name) still load.
TEST_F(frmCompareTest, LeavesOutWhatItCannotReadAndShowsTheRest)
{
    QStringList filer = Bilder(2);
    const QString latin1 = writeFile(platform::DecodeFileName("bilder/bl\xe5"
                                                              "b\xe6r.png"),
                                     Encoded(Quarters(300, 200), "png"));
    const QString tekst = writeFile("bilder/tekst.jpg", QByteArray("bare tekst, ikke noe bilde\n"));
    QDir().mkpath(path("mappe.jpg"));
    filer = {filer[0], tekst, path("borte.png"), latin1, path("mappe.jpg"), filer[1]};

    frmCompare& vindu = Apne(filer);
    EXPECT_EQ(vindu.lstListe(), (QStringList{filer[0], latin1, filer[5]}));
    const QImage innhold = Innhold(vindu);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(
            Naer(innhold.pixelColor(vindu.imgCompare(i)->x() + 3, vindu.imgCompare(i)->y() + 3), Qt::red));
    EXPECT_EQ(vindu.chkMerk(1)->Caption(), platform::DisplayName(platform::DecodeFileName("bl\xe5"
                                                                                          "b\xe6r.png")));
    EXPECT_EQ(vindu.imgCompare(3), nullptr);
}

// A picture whose decoding process dies on it is left out like one that cannot be read.
TEST_F(frmCompareTest, LeavesOutAPictureThatEndsItsDecoder)
{
    const testing_support::ScopedCrashingDecoder standIn;
    const QStringList filer = {writeFile("bilder/a.psd", Psd(Quarters(300, 200))),
                               writeFile("bilder/krasj.psd", Psd(Quarters(300, 200))),
                               writeFile("bilder/c.pcx", Pcx(Quarters(300, 200)))};
    frmCompare& vindu = Apne(filer);
    EXPECT_EQ(vindu.lstListe(), (QStringList{filer[0], filer[2]}));
}

TEST_F(frmCompareTest, TurnsARightTopJpegUprightOnlyWithAutomaticTurning)
{
    using exif_fixtures::Blokk;
    const Blokk b(true);
    const QString hoyre = writeFile(
        "hoyre.jpg", Blokk::jpeg(b.exif({b.kort(274, 6)}), Encoded(Quarters(400, 300), "jpeg", 95)));
    frmCompare& vindu = Apne({hoyre, Bilder(1)[0]});
    ASSERT_TRUE(vindu.zqbTopp(frmCompare::KnappAutoRoter)->Value());
    QLabel* bilde = vindu.imgCompare(0);
    EXPECT_GT(bilde->height(), bilde->width());
    EXPECT_TRUE(Naer(OvreVenstre(bilde), Qt::blue));

    Klikk(vindu.zqbTopp(frmCompare::KnappAutoRoter));
    EXPECT_FALSE(vindu.zqbTopp(frmCompare::KnappAutoRoter)->Value());
    EXPECT_EQ(vindu.imgCompare(0), bilde);
    EXPECT_LT(bilde->height(), bilde->width());
    EXPECT_TRUE(Naer(OvreVenstre(bilde), Qt::red));
    vindu.close();
    EXPECT_FALSE(brisna::LesBool(brisna::innstilling::SammenlignAutoRoter));
}

// The checked pictures, in picture order, go to one new selection tab when the window closes.
TEST_F(frmCompareTest, ClosingHandsTheCheckedPicturesToANewSelectionTab)
{
    const QStringList filer = Bilder(4);
    frmCompare& vindu = Apne(filer);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(vindu.chkMerk(i)->isVisible());
    EXPECT_EQ(vindu.chkMerk(2)->Caption(), "bilde2.png");
    Klikk(vindu.chkMerk(3));
    Klikk(vindu.chkMerk(1));
    QTest::keyClick(&vindu, Qt::Key_Escape);
    EXPECT_EQ(hoved_.faner, QList<int>{2});
    ASSERT_EQ(hoved_.liste.GetCount(), 2);
    EXPECT_EQ(hoved_.liste.GetFile(1), filer[1]);
    EXPECT_EQ(hoved_.liste.GetFile(2), filer[3]);
}

TEST_F(frmCompareTest, CheckBoxesGiveWayToTooltipsWhenSwitchedOff)
{
    frmCompare& vindu = Apne(Bilder(2));
    Klikk(vindu.zqbTopp(frmCompare::KnappSjekkboks));
    EXPECT_FALSE(vindu.chkMerk(0)->isVisible());
    EXPECT_EQ(vindu.imgCompare(0)->toolTip(), "bilde0.png");
    Klikk(vindu.zqbTopp(frmCompare::KnappSjekkboks));
    EXPECT_TRUE(vindu.chkMerk(0)->isVisible());
    EXPECT_TRUE(vindu.imgCompare(0)->toolTip().isEmpty());
    const QRect bilde = vindu.imgCompare(0)->geometry();
    EXPECT_EQ(vindu.chkMerk(0)->geometry().bottom(), bilde.bottom() - 1);
    EXPECT_EQ(vindu.chkMerk(0)->width(), bilde.width() - 2);
}

// Under one another the column scrolls; one notch of the wheel moves half a large change.
TEST_F(frmCompareTest, UnderOneAnotherScrollsByHalfALargeChangePerNotch)
{
    frmCompare& vindu = Apne(Bilder(4, {200, 400}));
    Klikk(vindu.zqbTopp(frmCompare::KnappUnder));
    EXPECT_EQ(vindu.Oppstilling(), frmCompare::UnderHverandre);
    EXPECT_FALSE(vindu.zqbTopp(frmCompare::KnappSideVedSide)->Value());
    QScrollBar* vsc1 = vindu.vsc1();
    ASSERT_TRUE(vsc1->isVisible());
    const int forste = vindu.imgCompare(0)->height();
    EXPECT_EQ(vindu.imgCompare(0)->y(), 7);
    EXPECT_EQ(vindu.imgCompare(1)->y(), 7 + forste + 15);
    EXPECT_EQ(vsc1->pageStep(), platform::RoundHalfEven((forste + 15) / 1.5));
    EXPECT_EQ(vsc1->maximum(), vindu.picBoksInn()->height() - vindu.picBoksUt()->height());

    const auto hjul = [&vindu](int avstand) {
        QWheelEvent rull(QPointF(50, 50), vindu.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, avstand),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&vindu, &rull);
    };
    hjul(-120);
    const int halv = int(platform::RoundHalfEven(vsc1->pageStep() / 2.0));
    EXPECT_EQ(vsc1->value(), halv);
    EXPECT_EQ(vindu.picBoksInn()->y(), -halv);
    hjul(120);
    EXPECT_EQ(vsc1->value(), 0);
    for (int i = 0; i < 20; ++i)
        hjul(-120);
    EXPECT_EQ(vsc1->value(), vsc1->maximum());

    Klikk(vindu.zqbTopp(frmCompare::KnappSideVedSide));
    EXPECT_FALSE(vsc1->isVisible());
    EXPECT_EQ(vindu.picBoksInn()->pos(), QPoint(1, 1));
}

TEST_F(frmCompareTest, RefusesToBeMadeSmallerThan225By210)
{
    frmCompare& vindu = Apne(Bilder(2));
    // The bounds hold for the whole window, its frame included.
    vindu.resize(100, 90);
    EXPECT_EQ(vindu.frameGeometry().size(), QSize(225, 210));
    vindu.resize(300, 250);
    EXPECT_EQ(vindu.size(), QSize(300, 250));
    EXPECT_LE(vindu.imgCompare(1)->geometry().right(), vindu.picBoksInn()->width());
}

TEST_F(frmCompareTest, F1AndTheHelpButtonShowItsHelpPage)
{
    frmCompare& vindu = Apne(Bilder(2));
    QTest::keyClick(&vindu, Qt::Key_F1);
    Klikk(vindu.zqbTopp(frmCompare::KnappHjelp));
    EXPECT_EQ(hoved_.hjelp, (QStringList{"Sammenlign bilder.rtf", "Sammenlign bilder.rtf"}));
}

// With shrinking on a press shows the picture fitted, modally; with it off the view lasts only
// while the button is held.
TEST_F(frmCompareTest, PressShowsThePictureFullScreen)
{
    struct Visning {
        QString fil;
        qint16 panorer;
        qint16 modal;
        qint16 autoRoter;
    };
    QList<Visning> vist;
    int lukket = 0;
    brisna::Vinduer().Fullskjerm.apne = [&](brisna::iHovedvindu&, const brisna::FullskjermBestilling& b) {
        const auto flagg = [](bool pa) { return pa ? qint16(-1) : qint16(0); };
        vist << Visning{b.Fil, flagg(b.Panorer), flagg(b.Modal), flagg(b.AutoRoter)};
    };
    brisna::Vinduer().Fullskjerm.lukk = [&] { ++lukket; };
    QWidget fullskjerm;
    fullskjerm.show();
    brisna::Vinduer().Fullskjerm.vindu = [&]() -> QWidget* { return &fullskjerm; };
    const QStringList filer = Bilder(2) << writeFile("bilder/bilde.pcx", Pcx(Quarters(120, 80)));
    frmCompare& vindu = Apne(filer);
    ASSERT_EQ(vindu.AntallBilder(), 3);

    QTest::mouseClick(vindu.imgCompare(1), Qt::RightButton);
    EXPECT_TRUE(vist.isEmpty());
    QTest::mouseClick(vindu.imgCompare(1), Qt::LeftButton);
    ASSERT_EQ(vist.size(), 1);
    EXPECT_EQ(vist[0].fil, filer[1]);
    EXPECT_EQ(vist[0].panorer, 0);
    EXPECT_EQ(vist[0].modal, -1);
    EXPECT_EQ(vist[0].autoRoter, -1);
    EXPECT_EQ(lukket, 0) << "the fitted view stays until the user closes it";

    Klikk(vindu.zqbTopp(frmCompare::KnappKrymp));
    QTest::mousePress(vindu.imgCompare(0), Qt::LeftButton);
    ASSERT_EQ(vist.size(), 2);
    EXPECT_EQ(vist[1].fil, filer[0]);
    EXPECT_EQ(vist[1].panorer, 0);
    EXPECT_EQ(vist[1].modal, 0);
    EXPECT_EQ(lukket, 0);
    QTest::mouseRelease(vindu.imgCompare(0), Qt::LeftButton);
    EXPECT_EQ(lukket, 1);
    EXPECT_TRUE(fullskjerm.isHidden());

    // A FreeImage picture is held as a temporary BMP of its own, gone after the release.
    QTest::mousePress(vindu.imgCompare(2), Qt::LeftButton);
    ASSERT_EQ(vist.size(), 3);
    const QString bmp = vist[2].fil;
    EXPECT_TRUE(bmp.endsWith(".bmp"));
    EXPECT_TRUE(QFileInfo::exists(bmp));
    QTest::mouseRelease(vindu.imgCompare(2), Qt::LeftButton);
    EXPECT_EQ(lukket, 2);
    EXPECT_FALSE(QFileInfo::exists(bmp));
}

// A picture larger than the screen is shown at full size and follows the pointer ten pixels
// for each pixel, until the button is let go.
TEST_F(frmCompareTest, APressOnALargePicturePansItWhileHeld)
{
    brisna::Vinduer().Fullskjerm = brisna::SkjermSparApner();
    const QSize skjerm = QGuiApplication::primaryScreen()->geometry().size();
    const QStringList filer = {
        Bilder(1)[0],
        writeFile("stort.png", Encoded(Quarters(skjerm.width() + 400, skjerm.height() + 200), "png"))};
    frmCompare& vindu = Apne(filer);
    Klikk(vindu.zqbTopp(frmCompare::KnappKrymp));
    QLabel* bilde = vindu.imgCompare(1);
    QTest::mousePress(bilde, Qt::LeftButton, {}, QPoint(10, 10));
    auto* fullskjerm = qobject_cast<brisna::frmSkjermSpar*>(brisna::Vinduer().Fullskjerm.vindu());
    ASSERT_NE(fullskjerm, nullptr);
    EXPECT_TRUE(fullskjerm->Bestilling().Panorer);
    const QPoint start(Tilstand().FullskjermVenstre, Tilstand().FullskjermTopp);
    EXPECT_EQ(start, QPoint(-200, -100));
    const auto flytt = [bilde](QPoint til) {
        QMouseEvent hendelse(QEvent::MouseMove, til, bilde->mapToGlobal(til), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(bilde, &hendelse);
    };
    flytt({15, 12});
    EXPECT_EQ(fullskjerm->picFull()->pos(), start);
    flytt({20, 20});
    EXPECT_EQ(fullskjerm->picFull()->pos(), start + QPoint(60, 30));
    QTest::mouseRelease(bilde, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::qWait(1);
    EXPECT_EQ(brisna::Vinduer().Fullskjerm.vindu(), nullptr);
}

// The stored rectangle (twips) and toggles come back; a top above the screen opens at 0.
TEST_F(frmCompareTest, OpensAtTheStoredPlaceWithTheStoredToggles)
{
    using namespace brisna::innstilling;
    brisna::Lagre(SammenlignVenstre, 1500);
    brisna::Lagre(SammenlignTopp, -300);
    brisna::Lagre(SammenlignBredde, 6000);
    brisna::Lagre(SammenlignHoyde, 4500);
    brisna::LagreBool(SammenlignKrympBildet, false);
    Tilstand().Filbuffer = Bilder(2);
    auto* vindu = new frmCompare(hoved_, nullptr);
    vinduer_ << vindu;
    EXPECT_EQ(vindu->geometry(), QRect(100, 0, 400, 300));
    EXPECT_FALSE(vindu->zqbTopp(frmCompare::KnappKrymp)->Value());
    EXPECT_TRUE(vindu->zqbTopp(frmCompare::KnappSjekkboks)->Value());
    EXPECT_TRUE(vindu->zqbTopp(frmCompare::KnappSideVedSide)->Value());
    vindu->close();
    EXPECT_EQ(brisna::Les(SammenlignTopp), "0");
    EXPECT_EQ(brisna::Les(SammenlignBredde), "6000");
    EXPECT_EQ(brisna::Les(SammenlignKrympBildet), "False");
}

// Every opening makes a new window; closing through the opener closes them all.
TEST_F(frmCompareTest, TheOpenerMakesANewWindowEachTimeAndClosesThemAll)
{
    const brisna::Vindusapner apner = brisna::SammenligningApner();
    EXPECT_EQ(apner.vindu(), nullptr);
    Tilstand().Filbuffer = Bilder(2);
    apner.apne(hoved_);
    QPointer<QWidget> forste = apner.vindu();
    apner.apne(hoved_);
    QPointer<QWidget> andre = apner.vindu();
    ASSERT_NE(forste, nullptr);
    ASSERT_NE(andre, nullptr);
    EXPECT_NE(forste, andre);
    EXPECT_TRUE(forste->isVisible());
    EXPECT_EQ(forste->windowTitle(), "Sammenlign bilder");
    apner.LukkOmApen();
    QTest::qWait(1);
    EXPECT_EQ(forste, nullptr);
    EXPECT_EQ(andre, nullptr);
    EXPECT_EQ(apner.vindu(), nullptr);
}

// Under a real X server: four pictures side by side with their check boxes, kept as a
// screenshot for a look.
TEST_F(frmCompareTest, ScreenshotOfFourPicturesSideBySide)
{
    frmCompare& vindu = Apne(Bilder(4), {640, 480});
    QTest::qWait(200);
    const QImage bilde = vindu.grab().toImage();
    const QString mappe = QDir::cleanPath(platform::ProgramFolder() + "/../screenshots");
    platform::MakeFolderPath(mappe);
    EXPECT_TRUE(bilde.save(mappe + "/frmCompare.png"));
    EXPECT_NE(bilde.pixelColor(5, 5), bilde.pixelColor(bilde.width() / 4, bilde.height() / 3));
}

} // namespace

namespace {

// The box's mark as it shows now.
QImage Merket(zqCheckBox& boks)
{
    return boks.grab().toImage().copy(0, 0, zqCheckBox::MarkSize() + 2, boks.height());
}

// Clicked with the pointer resting on it, a box shows its tick at once, in every colour theme:
// its mark is no longer the one it showed unticked under the pointer.
TEST_F(frmCompareTest, ABoxClickedShowsItsTickWhileThePointerRestsOnIt)
{
    for (int tema = 0; tema < 4; ++tema) {
        SCOPED_TRACE(tema);
        brisna::FargeTemaSett(tema);
        frmCompare& vindu = Apne(Bilder(2));
        zqCheckBox* boks = vindu.chkMerk(0);
        ASSERT_FALSE(boks->Value());
        const QPoint over(boks->height() / 2, boks->height() / 2);
        QCursor::setPos(boks->mapToGlobal(over));
        QTest::mouseMove(boks, over);
        QTest::qWait(400);
        const QImage uten = Merket(*boks);
        QTest::mouseClick(boks, Qt::LeftButton, {}, over);
        ASSERT_TRUE(boks->Value());
        QTest::mouseMove(boks, over);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Merket(*boks) != uten; }, 2000));
        vindu.close();
    }
}

} // namespace

} // namespace frm_compare_test
