// The overview's list commands on their own: real pictures in a temporary folder, the pictures'
// list and marks, and a reader and cells that only write down what they are asked.
#include "brisna/overview/Oversiktkommandoer.h"
#include "brisna/overview/tests/Nakneflater.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using brisna::Oversiktkommandoer;
using namespace brisna::oversiktverktoy;

const QString kUstottet = QStringLiteral("Ustøttet filtype for JPEG-konvertering.");

class OversiktkommandoerTest : public testing_support::TempHome, protected Oversiktkommandoer::iVert {
protected:
    Oversiktkommandoer::iVert& Vert() { return *this; }

    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::Tilstand().DataMappe = path(QStringLiteral("data"));
        oversikt_test::Nakneflater(flater_, vindu_, {"mnuMenyKopierTilUtvalg"});
        kommandoer_ = std::make_unique<Oversiktkommandoer>(Vert(), hoved_, bilder_, flater_);
    }

    void TearDown() override
    {
        kommandoer_.reset();
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    void Scan(QStringList liste) override
    {
        hendelser_ << QStringLiteral("Scan");
        skannet_ << liste;
        if (feil_)
            throw platform::VbError(*feil_);
    }
    void NullstillSide() override { hendelser_ << QStringLiteral("NullstillSide"); }
    void NesteSide() override { hendelser_ << QStringLiteral("NesteSide"); }
    void Stopp() override { hendelser_ << QStringLiteral("Stopp"); }
    void TomSiden() override { hendelser_ << QStringLiteral("TomSiden"); }
    QString AktivBildefil() const override { return aktiv_; }
    void SettAktivBildefil(const QString& sSti) override { aktiv_ = sSti; }
    void SettAktivCelle(int) override {}
    void VisMerkedeAntall() override { hendelser_ << QStringLiteral("VisMerkedeAntall"); }
    void FjernMerking() override { hendelser_ << QStringLiteral("FjernMerking"); }
    void SammenlignBilder() override {}
    void SettKrympBildet(bool) override {}
    void SettAutoRoter(bool) override {}
    void VisTrepanel(bool) override {}
    void VisUtvalgpanel(bool) override {}
    QStringList TreeFyllListe(const QString&) const override { return {}; }
    bool Kontaktarkkommando(const QString&) override { return false; }
    void Egenskaper() override {}
    void Bildevisning() override {}

    // A real picture of the kind its name ends in (a PNG under a name whose kind Qt cannot
    // write), in the test's picture folder; the name may carry Latin-1 bytes.
    QString Bilde(const QByteArray& navn) const
    {
        const QByteArray endelse = navn.mid(navn.lastIndexOf('.') + 1).toLower();
        const QByteArray format = endelse == "jpg" || endelse == "ico" ? endelse : QByteArray("png");
        return writeFile(QStringLiteral("bilder/") + platform::DecodeFileName(navn),
                         image_fixtures::Encoded(image_fixtures::Quarters(32, 32), format.constData()));
    }

    QString Logg() const { return path(QStringLiteral("data/ERROR_Brisna.txt")); }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    brisna_test::FalskHovedvindu hoved_;
    QWidget vindu_;
    brisna::Oversiktflater flater_;
    brisna::Oversiktbilder bilder_;
    std::unique_ptr<Oversiktkommandoer> kommandoer_;
    QString aktiv_;
    std::optional<int> feil_;
    QStringList hendelser_;
    QList<QStringList> skannet_;
};

// Filbuffer holds whatever the main window had listed: only the pictures still on disk go into
// the overview, in their order, a Latin-1 name and an upper-case ending among them.
TEST_F(OversiktkommandoerTest, LesListeKeepsTheExistingPicturesOfFilbufferInOrder)
{
    const QString c = Bilde("c.png");
    const QString latin = Bilde("bl\xe5"
                                "b\xe6r.jpg");
    const QString a = Bilde("A.JPG");
    const QString tekst = writeFile(QStringLiteral("bilder/notat.txt"), "ikke et bilde");
    const QString borte = path(QStringLiteral("bilder/borte.png"));
    // A folder named like a picture is no picture.
    const QString mappe = path(QStringLiteral("bilder/album.png"));
    platform::MakeFolderPath(mappe);
    brisna::Tilstand().Filbuffer = {c, borte, tekst, mappe, latin, a};
    bilder_.SettListe({QStringLiteral("gammel.png")});

    kommandoer_->LesListe();
    EXPECT_EQ(bilder_.Liste(), QStringList({c, latin, a}));
}

// What goes to the converter: the marked pictures, or the active one without marks; the icon,
// cursor and plain bitmap kinds never.
TEST_F(OversiktkommandoerTest, TheConverterGetsTheMarksOrTheActivePictureButNoUnsupportedKind)
{
    const QMap<QString, QString> fil = {
        {"jpg", Bilde("a.jpg")}, {"png", Bilde("f.png")}, {"latin", Bilde("s\xf8l.jpg")},
        {"ico", Bilde("b.ico")}, {"cur", Bilde("c.cur")}, {"dib", Bilde("d.dib")},
        {"rle", Bilde("e.rle")}, {"Ico", Bilde("g.Ico")},
    };
    const struct {
        const char* navn;
        QString aktiv;
        QStringList merkede;
        bool fylt;
        QStringList filer;
        bool melding;
    } tilfeller[] = {
        {"no active picture", {}, {}, false, {}, false},
        {"no active picture though marks", {}, {fil["jpg"]}, false, {}, false},
        {"the active JPEG", fil["jpg"], {}, true, {fil["jpg"]}, false},
        {"the active ICO", fil["ico"], {}, false, {}, true},
        {"the active CUR", fil["cur"], {}, false, {}, true},
        {"the active DIB", fil["dib"], {}, false, {}, true},
        {"the active RLE", fil["rle"], {}, false, {}, true},
        {"the active icon with a mixed-case ending", fil["Ico"], {}, false, {}, true},
        {"marks before the active picture, the unsupported left out",
         fil["ico"],
         {fil["png"], fil["ico"], fil["latin"], fil["cur"], fil["jpg"]},
         true,
         {fil["png"], fil["latin"], fil["jpg"]},
         false},
        {"every mark unsupported", fil["jpg"], {fil["rle"], fil["dib"]}, false, {}, false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        aktiv_ = t.aktiv;
        bilder_.FjernMerkene();
        for (const QString& sti : t.merkede)
            bilder_.Merk(sti);
        brisna::Tilstand().KonverterFiler = {QStringLiteral("forrige.jpg")};
        const qsizetype spurt = svar_->questions().size();

        EXPECT_EQ(kommandoer_->FyllKonverterFiler(), t.fylt);
        if (t.fylt) {
            EXPECT_EQ(brisna::Tilstand().KonverterFiler, t.filer);
        }
        const QList<platform::DialogQuestion> sporsmal = svar_->questions().mid(spurt);
        ASSERT_EQ(sporsmal.size(), t.melding ? 1 : 0);
        if (t.melding) {
            EXPECT_EQ(sporsmal.first().text, kUstottet);
        }
    }
}

// "Neste" reads the next page of what is shown: the marked pictures while only they are shown,
// the whole list otherwise; "Første" is offered again.
TEST_F(OversiktkommandoerTest, NesteReadsTheNextPageOfTheListShown)
{
    const QStringList liste = {Bilde("a.png"), Bilde("b.png"), Bilde("c.png")};
    const struct {
        const char* navn;
        bool bareMerkede;
        QStringList lest;
    } tilfeller[] = {
        {"whole list", false, liste},
        {"marked only", true, {liste[2], liste[0]}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        kommandoer_ = std::make_unique<Oversiktkommandoer>(Vert(), hoved_, bilder_, flater_);
        bilder_.SettListe(liste);
        bilder_.FjernMerkene();
        bilder_.Merk(liste[2]);
        bilder_.Merk(liste[0]);
        if (t.bareMerkede)
            kommandoer_->mnuVisMerkede_Click();
        hendelser_.clear();
        skannet_.clear();
        flater_.zqbTopp[Forste]->setEnabled(false);

        kommandoer_->Knapp(QStringLiteral("neste"));
        EXPECT_EQ(hendelser_, QStringList({"NesteSide", "TomSiden", "Scan"}));
        EXPECT_EQ(skannet_, QList<QStringList>{t.lest});
        EXPECT_TRUE(flater_.zqbTopp[Forste]->isEnabled());
    }
}

// "Vis bare merkede bilder" switches between the marked pictures and the whole list, from the
// first page, and the menu item's tick follows; the note search's finds bring the whole list
// back.
TEST_F(OversiktkommandoerTest, VisMerkedeTogglesBetweenTheMarksAndTheWholeList)
{
    const QStringList liste = {Bilde("a.png"), Bilde("b.png"), Bilde("c.png")};
    bilder_.SettListe(liste);
    bilder_.Merk(liste[1]);
    const QStringList fraForsteSide = {"NullstillSide", "VisMerkedeAntall", "TomSiden", "Scan"};

    flater_.mnuVisMerkede->trigger();
    EXPECT_EQ(hendelser_, fraForsteSide);
    EXPECT_EQ(skannet_.last(), QStringList{liste[1]});
    EXPECT_TRUE(kommandoer_->VisMerkede());
    EXPECT_TRUE(flater_.mnuVisMerkede->isChecked());

    hendelser_.clear();
    kommandoer_->mnuVisMerkede_Click();
    EXPECT_EQ(hendelser_, fraForsteSide);
    EXPECT_EQ(skannet_.last(), liste);
    EXPECT_FALSE(kommandoer_->VisMerkede());
    EXPECT_FALSE(flater_.mnuVisMerkede->isChecked());

    kommandoer_->mnuVisMerkede_Click();
    ASSERT_TRUE(flater_.mnuVisMerkede->isChecked());
    brisna::Tilstand().Filbuffer = {liste[2], liste[0]};
    kommandoer_->ScanMerknadSok();
    EXPECT_EQ(skannet_.last(), QStringList({liste[2], liste[0]}));
    EXPECT_FALSE(kommandoer_->VisMerkede());
    EXPECT_FALSE(flater_.mnuVisMerkede->isChecked());
    skannet_.clear();
    kommandoer_->Knapp(QStringLiteral("neste"));
    EXPECT_EQ(skannet_, QList<QStringList>{QStringList({liste[2], liste[0]})});
}

// The user's stop (error 340) ends the read quietly; any other error of a command is logged and
// shown once, and the reader is left alone.
TEST_F(OversiktkommandoerTest, AStopThrownByTheCommandStopsTheReaderInsteadOfLogging)
{
    bilder_.SettListe({Bilde("a.png")});
    const struct {
        int nummer;
        bool stoppet;
        bool logget;
    } tilfeller[] = {{340, true, false}, {53, false, true}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.nummer);
        feil_ = t.nummer;
        hendelser_.clear();
        const qsizetype spurt = svar_->questions().size();
        EXPECT_NO_THROW(kommandoer_->Knapp(QStringLiteral("skan")));
        EXPECT_EQ(hendelser_.contains(QStringLiteral("Stopp")), t.stoppet);
        EXPECT_EQ(svar_->questions().size() - spurt, t.logget ? 1 : 0);
        const QByteArray logg = readFile(Logg());
        EXPECT_EQ(logg.count("General_Knapp"), t.logget ? 1 : 0) << logg.constData();
    }
}

} // namespace
