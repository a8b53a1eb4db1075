// The cells of the overview's page on their own: plain widgets for the window's grid, real
// picture files in a temporary folder (only whether they are there counts), and a window that
// writes down what the cells tell it.
#include "brisna/overview/Oversiktceller.h"
#include "brisna/overview/tests/Nakneflater.h"

#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/TempHome.h"

#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

using brisna::Oversiktbilder;
using brisna::Oversiktceller;

// The window: writes down what the cells tell it, and says where the page starts in the list.
struct Cellevert : Oversiktceller::iVert {
    void AktivtBildeValgt(const QString& sSti) override { valgt << sSti; }
    void UtvTomHaker() override { ++tomHaker; }
    void MerkedeEndret() override { ++merkedeEndret; }
    int StartNr() const override { return startNr; }

    QStringList valgt;
    int tomHaker = 0;
    int merkedeEndret = 0;
    int startNr = 1;
};

class OversiktcellerTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        vindu_.resize(800, 600);
        oversikt_test::Nakneflater(flater_, vindu_);
        flater_.picBoksUt->resize(800, 600);
        flater_.picBoksInn->resize(800, 600);
        celler_ = std::make_unique<Oversiktceller>(vert_, bilder_, flater_, &hendelser_);
        celler_->SettStorrelse(60, 60);
    }

    void TearDown() override
    {
        celler_.reset();
        TempHome::TearDown();
    }

    // A picture file on disk; the cells only ask whether it is there.
    QString Fil(const QByteArray& navn)
    {
        return writeFile(QStringLiteral("bilder/") + platform::DecodeFileName(navn),
                         image_fixtures::Encoded(image_fixtures::Quarters(40, 30), "png"));
    }

    // The page of the list from StartNr on, each cell filled and placed as a read does.
    void Side(const QStringList& liste, int startNr, int antall)
    {
        bilder_.SettListe(liste);
        vert_.startNr = startNr;
        for (int n = 0; n < antall; ++n) {
            const QString sti = liste[startNr - 1 + n];
            const int i = celler_->LagCelle();
            celler_->Storrelse2(i, image_fixtures::Quarters(40, 30));
            celler_->PlasserCelle(i, QPoint(n * 70, 0), true, 0);
            bilder_.LeggTilSide(sti);
            celler_->VisCelle(i);
            celler_->VisTittel(i);
        }
    }

    // What the user sees of cell i: no thumbnail and the vanished caption, or a thumbnail.
    bool Borte(int i) const
    {
        return celler_->Minibilde(i)->pixmap().isNull() && !celler_->Minibilde(i)->isVisibleTo(&vindu_) &&
               celler_->Kopi(i).isNull() && celler_->Tittel(i)->text() == Oversiktbilder::Slettet;
    }
    bool Vises(int i) const
    {
        return !celler_->Minibilde(i)->pixmap().isNull() && celler_->Minibilde(i)->isVisibleTo(&vindu_) &&
               celler_->Tittel(i)->text() != Oversiktbilder::Slettet;
    }
    bool Ramme() const { return flater_.shp1->isVisibleTo(&vindu_); }

    QWidget vindu_;
    QObject hendelser_;
    brisna::Oversiktflater flater_;
    Oversiktbilder bilder_;
    Cellevert vert_;
    std::unique_ptr<Oversiktceller> celler_;
};

// The active picture is on a later page of a list that holds it twice: while its file is
// there nothing changes; once it went, only its own entry of the list becomes the vanished
// one, its cell empties, its mark and the blinking frame go, and the panel is told.
TEST_F(OversiktcellerTest, TheActivePictureGoneVanishesAtItsPlaceInTheList)
{
    const QString a = Fil("bl\xe5"
                          "b\xe6r.png");
    const QString b = Fil("b.png");
    const QString c = Fil("c.png");
    const QString d = Fil("d.png");
    const QStringList liste = {a, b, c, a, d};
    Side(liste, 3, 3);
    bilder_.Merk(a);
    celler_->VelgCelle(1);
    ASSERT_EQ(celler_->AktivBildefil(), a);
    ASSERT_TRUE(Ramme());

    celler_->MerkAktivSlettet();
    EXPECT_EQ(bilder_.Liste(), liste);
    EXPECT_TRUE(Vises(1));
    EXPECT_TRUE(Ramme());
    EXPECT_EQ(celler_->AktivBildefil(), a);
    EXPECT_EQ(bilder_.Merkede(), QStringList{a});
    EXPECT_EQ(vert_.tomHaker, 0);

    platform::RemoveFile(a);
    celler_->MerkAktivSlettet();
    EXPECT_EQ(bilder_.Liste(), QStringList({a, b, c, Oversiktbilder::Slettet, d}));
    EXPECT_TRUE(Borte(1));
    EXPECT_TRUE(Vises(0));
    EXPECT_TRUE(Vises(2));
    EXPECT_FALSE(Ramme());
    EXPECT_TRUE(celler_->AktivBildefil().isEmpty());
    EXPECT_TRUE(bilder_.Merkede().isEmpty());
    EXPECT_EQ(vert_.tomHaker, 1);
    EXPECT_EQ(vert_.merkedeEndret, 2);
}

// Every marked picture whose file went vanishes from the page and the list, on the page or
// past it, Latin-1 names too; a marked picture still there and an unmarked one that went stay
// as they are.
TEST_F(OversiktcellerTest, MarkedPicturesGoneVanishAndTheOthersStay)
{
    const QString umerket = Fil("umerket.png");
    const QString borte = Fil("borte.png");
    const QString latinBorte = Fil("bl\xe5"
                                   "b\xe6r.png");
    const QString latinHer = Fil("\xe6\xf8\xe5.png");
    const QString nesteSide = Fil("neste.png");
    Side({umerket, borte, latinBorte, latinHer, nesteSide}, 1, 4);
    for (const QString& sti : {borte, latinBorte, latinHer, nesteSide})
        bilder_.Merk(sti);
    celler_->VelgCelle(1);
    for (const QString& sti : {umerket, borte, latinBorte, nesteSide})
        platform::RemoveFile(sti);

    celler_->MerkMerkedeSlettet();
    EXPECT_EQ(bilder_.Liste(), QStringList({umerket, Oversiktbilder::Slettet, Oversiktbilder::Slettet,
                                            latinHer, Oversiktbilder::Slettet}));
    EXPECT_TRUE(Vises(0));
    EXPECT_TRUE(Borte(1));
    EXPECT_TRUE(Borte(2));
    EXPECT_TRUE(Vises(3));
    EXPECT_EQ(bilder_.Merkede(), QStringList{latinHer});
    EXPECT_FALSE(Ramme());
    EXPECT_TRUE(celler_->AktivBildefil().isEmpty());
    EXPECT_GE(vert_.tomHaker, 1);
    EXPECT_EQ(vert_.merkedeEndret, 1);
}

// The contact sheet gets the page's pictures in grid order without the vanished ones, and the
// marked sheet only the marked among them.
TEST_F(OversiktcellerTest, ContactSheetCellsLeaveOutVanishedAndForTheMarkedSheetUnmarked)
{
    const QString a = Fil("a.png");
    const QString b = Fil("b.png");
    const QString c = Fil("\xe6\xf8\xe5.png");
    const QString d = Fil("d.png");
    Side({a, Oversiktbilder::Slettet, b, c, d}, 1, 5);
    bilder_.Merk(c);
    bilder_.Merk(a);
    platform::RemoveFile(d);
    celler_->VelgCelle(4);
    celler_->MerkAktivSlettet();
    ASSERT_TRUE(Borte(4));

    const struct {
        bool merkede;
        QList<int> celler;
    } tilfeller[] = {{false, {0, 2, 3}}, {true, {0, 3}}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.merkede);
        QList<int> celler;
        for (const brisna::kontaktark::Celle& celle : celler_->Kontaktarkceller(t.merkede)) {
            celler << celle.k;
            EXPECT_EQ(celle.fil, bilder_.SideSti(celle.k));
            EXPECT_EQ(celle.navn, celler_->Tittel(celle.k)->text());
            EXPECT_EQ(celle.bilde.size(), QSize(40, 30));
        }
        EXPECT_EQ(celler, t.celler);
    }
}

// A chosen cell becomes the active one and the panel hears of its picture; the frame stands
// round its thumbnail. An index off the page changes nothing.
TEST_F(OversiktcellerTest, ChoosingACellReportsItsPictureAndOffThePageNothing)
{
    const QString a = Fil("a.png");
    const QString b = Fil("b.png");
    Side({a, b, Oversiktbilder::Slettet}, 1, 3);

    celler_->VelgCelle(1);
    EXPECT_EQ(celler_->AktivCelle(), 1);
    EXPECT_EQ(celler_->AktivBildefil(), b);
    EXPECT_EQ(vert_.valgt, QStringList{b});
    EXPECT_TRUE(Ramme());
    EXPECT_EQ(flater_.shp1->geometry(), celler_->Minibilde(1)->geometry());

    for (int i : {-1, 3, 100}) {
        SCOPED_TRACE(i);
        celler_->VelgCelle(i);
        EXPECT_EQ(celler_->AktivCelle(), 1);
        EXPECT_EQ(celler_->AktivBildefil(), b);
        EXPECT_EQ(vert_.valgt, QStringList{b});
        EXPECT_TRUE(Ramme());
    }

    // A vanished picture has no thumbnail to frame.
    celler_->VelgCelle(2);
    EXPECT_EQ(celler_->AktivCelle(), 2);
    EXPECT_FALSE(Ramme());
}

// The shown thumbnail fits the box keeping its shape and is never blown up; the cell keeps the
// picture it was given.
TEST_F(OversiktcellerTest, ThumbnailFitsTheBoxButASmallPictureKeepsItsSize)
{
    celler_->SettStorrelse(150, 100);
    const struct {
        QSize bilde;
        QSize vist;
    } tilfeller[] = {
        {{40, 30}, {40, 30}},    {{150, 100}, {150, 100}}, {{600, 300}, {150, 75}},
        {{200, 400}, {50, 100}}, {{160, 90}, {150, 84}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.bilde.width());
        const int i = celler_->LagCelle();
        const QImage bilde = image_fixtures::Quarters(t.bilde.width(), t.bilde.height());
        celler_->Storrelse2(i, bilde);
        EXPECT_EQ(celler_->Minibilde(i)->pixmap().size(), t.vist);
        EXPECT_EQ(celler_->Minibilde(i)->size(), t.vist);
        EXPECT_EQ(celler_->Kopi(i), bilde);
        // Still the picture: red at the top left, yellow at the bottom right.
        const QImage vist = celler_->Minibilde(i)->pixmap().toImage();
        EXPECT_EQ(vist.pixelColor(2, 2), QColor(Qt::red));
        EXPECT_EQ(vist.pixelColor(t.vist.width() - 3, t.vist.height() - 3), QColor(Qt::yellow));
    }
}

} // namespace
