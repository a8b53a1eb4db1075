/*
 * Drives the properties window through its widgets for one file, several files and a whole volume,
 * and checks the reader of animated cursors that feeds its icon. The fixture makes files in a
 * temporary home, hands them over in an Egenskapsbestilling and finds the widgets by object name.
 * Handlers are mostly called directly, and the results are read from labels, from the files on
 * disk and from hoved_. Answers to message boxes must be queued in svar_ before the call that
 * asks; the questions are read afterwards through Spurt().
 */
#include "brisna/dialogs/frmEgenskaper.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/dialogs/AniLeser.h"

#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqTimePicker.h"
#include "platform/files/Attributes.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/system/Desktop.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/QtWarnings.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_egenskaper_test {

namespace {

using brisna::frmEgenskaper;

// A main window that remembers where the tree was sent and whether the list was checked.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    void GaTilMappe(const QString& sti) override { mapper.append(sti); }
    void SjekkListe(qint16 bBareFinnes) override { sjekket.append(bBareFinnes); }
    QStringList mapper;
    QList<qint16> sjekket;
};

class frmEgenskaperTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        auto svarer = std::make_unique<platform::DialogAnswerer>();
        svar_ = svarer.get();
        // install takes over the new service and returns the one it replaces. svar_ is a plain
        // pointer into the installed service, so it is good only while that service stays
        // installed.
        forrige_ = platform::DialogService::install(std::move(svarer));
    }
    void TearDown() override
    {
        // Puts the earlier service back, which ends the life of the answerer; svar_ must not be
        // used after this.
        platform::DialogService::install(std::move(forrige_));
        TempHome::TearDown();
    }

    // An MP3 under a Latin-1 name: sound bytes, then a record with the title "Vise" and a genre.
    QString Mp3(quint8 sjanger, bool medTag = true) const
    {
        QByteArray lyd(600, '\x33');
        // The record is 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes, with the genre as its last
        // byte. The title is filled with blanks and the artist with NULs, so that both kinds of
        // fill are read.
        if (medTag)
            lyd += QByteArray("TAG") + QByteArray("Vise").leftJustified(30, ' ') +
                   QByteArray("Kunstner").leftJustified(30, '\0') + QByteArray(30, ' ') + "1987" +
                   QByteArray(30, ' ') + char(sjanger);
        // The byte E5 alone is not valid UTF-8. The file must still be found by its raw name,
        // while the window shows U+FFFD in that place.
        return writeFile(QStringLiteral("musikk/") + platform::DecodeFileName("s\xe5ng.mp3"), lyd);
    }
    std::unique_ptr<frmEgenskaper> Vindu(const QStringList& filer, const QString& total = {})
    {
        brisna::Egenskapsbestilling bestilling;
        bestilling.Filer = filer;
        bestilling.Totalstorrelse = total;
        return std::make_unique<frmEgenskaper>(hoved_, bestilling);
    }
    template <class T> static T* Barn(const QWidget& vindu, const QString& navn)
    {
        T* barn = vindu.findChild<T*>(navn);
        // Reports the missing widget by name, since the callers use the pointer at once and a
        // crash would not tell which one was absent.
        EXPECT_NE(barn, nullptr) << navn.toStdString();
        return barn;
    }
    // Which tab heads show, as "0,2".
    static QString SynligeFaner(const frmEgenskaper& vindu)
    {
        QStringList synlige;
        for (int i = 0; i < 4; ++i)
            if (!vindu.Fanehode(i)->isHidden())
                synlige << QString::number(i);
        return synlige.join(u',');
    }
    QStringList Spurt() const
    {
        QStringList tekster;
        // Covers each question since the answerer was installed, so a test with several rounds
        // sees the earlier ones too.
        for (const platform::DialogQuestion& q : svar_->questions())
            tekster << q.text;
        return tekster;
    }
    static timespec Endret(const QString& sti) { return platform::PathStatus(sti)->st_mtim; }

    Hovedvindu hoved_;
    platform::DialogAnswerer* svar_ = nullptr;
    std::unique_ptr<platform::DialogService> forrige_;
};

TEST_F(frmEgenskaperTest, OneMp3ShowsItsTagInTheImageTabsPlaceAndSavesTheGenreChosen)
{
    const QString mp3 = Mp3(14);
    auto vindu = Vindu({mp3});
    EXPECT_EQ(SynligeFaner(*vindu), "0,2");
    // The tag tab takes over the place of the image tab's head, so the two heads must never show
    // together.
    EXPECT_EQ(vindu->Fanehode(2)->geometry(), vindu->Fanehode(1)->geometry());
    EXPECT_EQ(vindu->windowTitle(), QStringLiteral("Egenskaper for s\uFFFDng.mp3"));
    auto* sjanger = Barn<QComboBox>(*vindu, "cboGenre");
    auto* sjanger2 = Barn<QComboBox>(*vindu, "cboGenre2");
    // In this box the index is the genre number; cboGenre holds the names alphabetically, so there
    // the index says nothing about the byte in the file.
    ASSERT_EQ(sjanger2->count(), 148);
    EXPECT_EQ(sjanger2->itemText(67), "Psychadelic") << "number order";
    EXPECT_EQ(sjanger->itemText(0), "A cappella") << "alphabetical order";

    vindu->chkFane_Click(2);
    auto* tittel = Barn<QLineEdit>(*vindu, "txtTitle");
    EXPECT_EQ(tittel->text(), "Vise") << "trailing blanks removed";
    EXPECT_EQ(Barn<QLineEdit>(*vindu, "txtArtist")->text(), "Kunstner") << "NUL fill ends the text";
    EXPECT_EQ(Barn<QLineEdit>(*vindu, "txtYear")->text(), "1987");
    EXPECT_EQ(sjanger->currentText(), "R&b");
    EXPECT_EQ(sjanger2->currentIndex(), 14);
    auto* lagre = Barn<zqCommand>(*vindu, "zqtLagreTag");
    EXPECT_FALSE(lagre->isEnabled());

    sjanger->setCurrentIndex(sjanger->findText("Blues"));
    // Qt sends textActivated when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand.
    emit sjanger->textActivated("Blues");
    // Sends both press and release, and types an "r" after "Vise", which gives the "Viser" looked
    // for in the file.
    QTest::keyClick(tittel, Qt::Key_R);
    EXPECT_TRUE(lagre->isEnabled()) << "a key released in a field";
    // Shown first, since a window that was never shown would pass the last check without having
    // been closed.
    vindu->show();
    vindu->zqtLagreTag_Click();
    const QByteArray fil = readFile(mp3);
    // 600 sound bytes and 128 bytes of record: the old record is overwritten in place and no
    // second one is added. The title starts after "TAG", at 603.
    ASSERT_EQ(fil.size(), 728);
    EXPECT_EQ(fil.mid(603, 30), QByteArray("Viser").leftJustified(30, ' '));
    EXPECT_EQ(quint8(fil.back()), 0) << "Blues";
    EXPECT_FALSE(vindu->isVisible()) << "a save closes the window";
}

TEST_F(frmEgenskaperTest, AnMp3WithoutARecordShowsTheMessageAndCannotBeEdited)
{
    auto vindu = Vindu({Mp3(0, false)});
    vindu->chkFane_Click(2);
    auto* melding = Barn<QLabel>(*vindu, "lblNoTag");
    EXPECT_EQ(melding->text(), "Filen mangler TAG-elementet.");
    EXPECT_EQ(melding->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (const char* felt : {"txtTitle", "txtArtist", "txtAlbum", "txtYear", "txtComment"})
        EXPECT_FALSE(Barn<QLineEdit>(*vindu, felt)->isEnabled()) << felt;
    EXPECT_FALSE(Barn<QComboBox>(*vindu, "cboGenre")->isEnabled());
    // A key sent to a disabled field must not enable the save button.
    QTest::keyClick(Barn<QLineEdit>(*vindu, "txtTitle"), Qt::Key_A);
    EXPECT_FALSE(Barn<zqCommand>(*vindu, "zqtLagreTag")->isEnabled());
}

TEST_F(frmEgenskaperTest, AGenreByteWithoutANameSelectsNothingAndIsWrittenBackAsRead)
{
    // 200 lies past the 148 names, which are numbered 0 to 147.
    const QString mp3 = Mp3(200);
    auto vindu = Vindu({mp3});
    vindu->chkFane_Click(2);
    EXPECT_EQ(Barn<QComboBox>(*vindu, "cboGenre")->currentIndex(), -1);
    EXPECT_EQ(Barn<QComboBox>(*vindu, "cboGenre2")->currentIndex(), -1);
    // The handler is called directly, with no edit made. The byte must come from what was read:
    // the index -1 squeezed into a byte would give 255.
    vindu->zqtLagreTag_Click();
    EXPECT_EQ(quint8(readFile(mp3).back()), 200);
}

// "Åpnes i:" names the program as the desktop names it; its tooltip holds the program's path.
TEST_F(frmEgenskaperTest, ADocumentNamesTheProgramThatOpensItAsTheDesktopNamesIt)
{
    const platform::ScopedFakeDesktop desktop;
    platform::DesktopEntry redigerer;
    redigerer.id = QStringLiteral("redigerer.desktop");
    redigerer.name = QStringLiteral("Notatblokk");
    redigerer.exec = QStringLiteral("/usr/bin/notatblokk-gtk %F");
    desktop->setDefault(QStringLiteral("text/plain"), redigerer);
    const QString notat =
        writeFile(QStringLiteral("n") + platform::DecodeFileName("\xf8") + "tat.txt", "hei");
    auto vindu = Vindu({notat});
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblTilknyttet2")->text(), QStringLiteral("Notatblokk"));
    // The tooltip drops "%F", the desktop entry's placeholder for the files to open.
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblTilknyttet2")->toolTip(), QStringLiteral("/usr/bin/notatblokk-gtk"));
}

TEST_F(frmEgenskaperTest, OurOwnProgramShowsItsCompiledVersionAndNoOpeningProgram)
{
    // Makes this folder count as the program's own for the length of the test, so that the file in
    // it is taken for our program.
    const testing_support::ScopedProgramFolder programmappe(path("program"));
    // Three letters hold no version, so the version shown has to come from the compiled constants.
    const QString sikra = writeFile("program/Sikra", "ELF");
    auto vindu = Vindu({sikra});
    EXPECT_EQ(SynligeFaner(*vindu), "0,3");
    EXPECT_EQ(vindu->Fanehode(3)->geometry(), vindu->Fanehode(1)->geometry());
    EXPECT_TRUE(Barn<QLabel>(*vindu, "lblTilknyttet")->isHidden());
    EXPECT_TRUE(Barn<QLabel>(*vindu, "lblTilknyttet2")->isHidden());
    vindu->chkFane_Click(3);
    const QString versjon =
        brisna::VersjonsTekst(BRISNA_VERSJON_MAJOR, BRISNA_VERSJON_MINOR, 0, BRISNA_VERSJON_REVISJON);
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblFilversjon1")->text(), versjon);
    EXPECT_TRUE(
        Barn<QTextEdit>(*vindu, "txtInfo")->toPlainText().startsWith("Produkt versjon: \t" + versjon));

    // The version's parts as the tab writes them.
    EXPECT_EQ(brisna::VersjonsTekst(1, 2, 0, 30), "1.02.0030");
    // The second part is padded to two digits and the last to four. The third part appears here,
    // but is left out when it is 0, as in "1.02.0030".
    EXPECT_EQ(brisna::VersjonsTekst(10, 0, 19041, 1), "10.00.19041.0001");
}

TEST_F(frmEgenskaperTest, AnOtherFileHasOnlyTheGeneralTab)
{
    auto vindu = Vindu({writeFile(platform::DecodeFileName("notat-\xe6.txt"), "tekst\n")});
    EXPECT_EQ(SynligeFaner(*vindu), "0");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblFilnavn2")->text(), QStringLiteral("notat-\uFFFD.txt"));
    // 6 / 1024 is about 0.006, which rounds to 0,01 with two decimals.
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblKb")->text(), "0,01 KB");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblByte")->text(), "(6 byte)");
    EXPECT_FALSE(Barn<QLabel>(*vindu, "lblTilknyttet")->isHidden());
}

TEST_F(frmEgenskaperTest, AJpegShowsItsPixelsPrintSizeAndResolutionWithAPreview)
{
    // At 150 dots per inch, 300 pixels are 2 inches or 5,08 cm, and 200 pixels are 1.33 inches or
    // 3,39 cm.
    const QImage bilde = image_fixtures::WithDpi(image_fixtures::Quarters(300, 200), 150);
    const QString jpeg =
        writeFile(platform::DecodeFileName("bilder/bl\xe5.jpg"), image_fixtures::Encoded(bilde, "jpeg", 95));
    auto vindu = Vindu({jpeg});
    EXPECT_EQ(SynligeFaner(*vindu), "0,1");
    vindu->chkFane_Click(1);
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblPiksler")->text(), "Piks. (b x h):  300 x 200");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblCm(1)")->text(), "Utskrift i cm:  5,08 x 3,39");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblCm(2)")->text(), "Oppløsning i DPI:  150");
    EXPECT_TRUE(Barn<QLabel>(*vindu, "lblCm(0)")->text().startsWith("Filstørrelse: "));
    auto* forhandsvisning = Barn<QLabel>(*vindu, "picVis");
    const QImage vist = forhandsvisning->pixmap().toImage();
    // The longer side is brought to 147 and the other follows: 200 * 147 / 300 = 98.
    ASSERT_EQ(vist.size(), QSize(147, 98)) << "fitted into the preview's 147 pixels";
    // JPEG coding and scaling both shift colours a little, so each channel may be off by less than
    // 40.
    const auto nesten = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(nesten(vist.pixelColor(20, 20), Qt::red));
    // The points lie 20 pixels in from two opposite corners (147 - 20 and 98 - 20), well away from
    // the middle, where the quarters blend.
    EXPECT_TRUE(nesten(vist.pixelColor(127, 78), Qt::yellow));
}

TEST_F(frmEgenskaperTest, AnImpossibleDateIsRefusedAndNothingIsWritten)
{
    const QString fil = writeFile(platform::DecodeFileName("dato-\xf8.txt"), "x");
    const timespec for_ = Endret(fil);
    auto vindu = Vindu({fil});
    auto* dato = Barn<zqTimePicker>(*vindu, "dtp1");
    // Typed as the user types it: a day field takes 31 whatever the month.
    dato->txtData(2)->setText("2020");
    dato->txtData(1)->setText("02");
    // 2020 is a leap year, but February still ends at 29, so the three fields are valid one by one
    // and impossible together.
    dato->txtData(0)->setText("31");
    vindu->cmdSettFilDato_Click();
    // The refusal is the sole box: the date is checked before the user is asked to confirm, and so
    // no answer is queued.
    EXPECT_EQ(Spurt(), QStringList{"Datoen som er oppgitt er ikke en gyldig dato, prøv på nytt"});
    EXPECT_EQ(Endret(fil).tv_sec, for_.tv_sec);
}

TEST_F(frmEgenskaperTest, AValidDateIsAskedForAndSetsTheWriteAndAccessTimes)
{
    const QString fil = writeFile(platform::DecodeFileName("dato-\xf8.txt"), "x");
    auto vindu = Vindu({fil});
    vindu->show();
    auto* dato = Barn<zqTimePicker>(*vindu, "dtp1");
    auto* tid = Barn<zqTimePicker>(*vindu, "dtp2");
    dato->setcYear(2019);
    dato->setcMonth(12);
    dato->setcDay(24);
    tid->setcHour(18);
    tid->setcMinute(30);
    tid->setcSecond(15);
    // Queued before the click, because the handler asks its question and uses the answer within
    // the same call.
    svar_->answerMessage(platform::vbOK);
    vindu->cmdSettFilDato_Click();
    ASSERT_EQ(Spurt().size(), 1);
    EXPECT_EQ(Spurt().first().count(u'\n'), 2) << "the warning's three lines";
    // A QDateTime built from a date and a time is local time, so the fields of the window are
    // taken as local time too.
    const QDateTime ventet(QDate(2019, 12, 24), QTime(18, 30, 15));
    const struct stat status = *platform::PathStatus(fil);
    EXPECT_EQ(status.st_mtim.tv_sec, ventet.toSecsSinceEpoch());
    EXPECT_EQ(status.st_atim.tv_sec, ventet.toSecsSinceEpoch());
    EXPECT_FALSE(vindu->isVisible());
}

// Three files of which the second belongs to another user: one failure box; OK goes on to
// the third file, Cancel leaves it.
TEST_F(frmEgenskaperTest, AnAttributeWriteThatFailsAsksWhetherToGoOn)
{
    // Giving files to another owner needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "the files are handed to another owner";
    for (const int svar : {platform::vbOK, platform::vbCancel}) {
        const QString mappe = path(QStringLiteral("attr%1").arg(svar));
        QStringList filer;
        for (const char* navn : {"a-\xe6.txt", "b-\xe6.txt", "c-\xe6.txt"})
            filer << writeFile(QStringLiteral("attr%1/").arg(svar) + platform::DecodeFileName(navn), "x");
        // The first and third files go to user 65534 and the second stays with root. While the
        // call below runs, the second is the one whose attributes cannot be changed.
        for (const QString& fil : {filer[0], filer[2]})
            ASSERT_EQ(::chown(platform::EncodeFileName(fil).constData(), 65534, 65534), 0);
        auto vindu = Vindu(filer);
        Barn<QCheckBox>(*vindu, "chkAttr(0)")->click();
        // Answers are used in order: OK to setting the same attributes on all files, then the
        // answer under test to the failure box.
        svar_->answerMessage(platform::vbOK).answerMessage(svar);
        testing_support::WithReadOnlyFolder(mappe, [&] { vindu->cmdSettFilAttr_Click(); });
        const QStringList spurt = Spurt();
        ASSERT_EQ(spurt.size(), 2) << svar;
        EXPECT_EQ(spurt[0], "Er du sikker på at du vil sette like attributter på alle merkede filer?");
        EXPECT_TRUE(spurt[1].startsWith(platform::DisplayName(filer[1]) + "\n\nFår ingen tilgang til filen"));
        EXPECT_TRUE(platform::GetAttr(filer[0]) & platform::vbReadOnly);
        EXPECT_FALSE(platform::GetAttr(filer[1]) & platform::vbReadOnly);
        // Cancel leaves the third file alone but does not undo the first, which keeps its new
        // attribute in both rounds.
        EXPECT_EQ(bool(platform::GetAttr(filer[2]) & platform::vbReadOnly), svar == platform::vbOK) << svar;
        // A new answerer starts with no questions; with the old one, the second round would count
        // four. svar_ must move along with it, since installing the new service destroys the old.
        // forrige_ still holds the service from before the test.
        svar_ = new platform::DialogAnswerer;
        platform::DialogService::install(std::unique_ptr<platform::DialogService>(svar_));
    }
}

TEST_F(frmEgenskaperTest, SeveralFilesShowTheirCountAndSizeWithoutTabHeads)
{
    // Larger than the 32 pixels shown, so the picture has to be scaled down, and in one plain
    // colour that tells it came from this file.
    QImage ikon(48, 48, QImage::Format_RGB32);
    ikon.fill(Qt::blue);
    writeFile("Res/MangeFiler.png", image_fixtures::Encoded(ikon, "png"));
    // Points the program's picture folder at the one made here; the path ends with a slash.
    brisna::Tilstand().ResMappe = root() + QStringLiteral("/Res/");
    const QStringList filer{writeFile("a.txt", "1"), writeFile("b.txt", "22"), writeFile("c.txt", "333")};
    auto vindu = Vindu(filer, QStringLiteral("6 byte"));
    const QImage vist = Barn<QLabel>(*vindu, "imgIcon2")->pixmap().toImage();
    EXPECT_EQ(vist.size(), QSize(32, 32));
    EXPECT_EQ(vist.pixelColor(16, 16), QColor(Qt::blue)) << "MangeFiler.png";
    // No tab head shows for several files, not even the general one.
    EXPECT_EQ(SynligeFaner(*vindu), "");
    EXPECT_EQ(vindu->windowTitle(), "Egenskaper for mange filer");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblMsDosNavn")->text(), "Filnavn:");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblMsDosNavn2")->text(), "3 filer er merket.");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblType")->text(), "Størrelse:");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblType2")->text(), "6 byte");
    EXPECT_TRUE(Barn<QLabel>(*vindu, "lblFilnavn")->isHidden());
}

// Only what the user changed is written: a box the files disagree on starts undecided and
// leaves each file's attribute as it was.
TEST_F(frmEgenskaperTest, SeveralFilesKeepEveryAttributeTheUserDidNotChange)
{
    const QStringList filer{writeFile("a.txt", "1"), writeFile("b.txt", "2")};
    // The files now disagree on read-only but agree on archive, which a newly written file already
    // has.
    platform::SetAttr(filer[0], platform::vbReadOnly | platform::vbArchive);
    auto vindu = Vindu(filer);
    auto* skrivebeskyttet = Barn<QCheckBox>(*vindu, "chkAttr(0)");
    auto* arkiv = Barn<QCheckBox>(*vindu, "chkAttr(2)");
    EXPECT_EQ(skrivebeskyttet->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(arkiv->checkState(), Qt::Checked);
    svar_->answerMessage(platform::vbOK);
    // Saves with no box touched: the undecided box must neither set read-only on the second file
    // nor clear it on the first.
    vindu->cmdSettFilAttr_Click();
    EXPECT_EQ(platform::GetAttr(filer[0]) & (platform::vbReadOnly | platform::vbArchive),
              platform::vbReadOnly | platform::vbArchive);
    EXPECT_EQ(platform::GetAttr(filer[1]) & (platform::vbReadOnly | platform::vbArchive),
              platform::vbArchive);

    // A new window reads the attributes again, so its boxes start from what the first save left.
    auto nytt = Vindu(filer);
    // The box starts checked, so one click turns archive off for both files.
    Barn<QCheckBox>(*nytt, "chkAttr(2)")->click();
    svar_->answerMessage(platform::vbOK);
    nytt->cmdSettFilAttr_Click();
    EXPECT_EQ(platform::GetAttr(filer[0]) & (platform::vbReadOnly | platform::vbArchive),
              platform::vbReadOnly);
    EXPECT_EQ(platform::GetAttr(filer[1]) & (platform::vbReadOnly | platform::vbArchive), 0);
    // One call for each of the two saves, both with 0 for bBareFinnes.
    EXPECT_EQ(hoved_.sjekket, QList<qint16>({0, 0})) << "the list shows what changed";
}

class frmEgenskaperVolumTest : public frmEgenskaperTest {
protected:
    std::unique_ptr<frmEgenskaper> Disk(bool klar)
    {
        platform::Volume volum;
        volum.root = path("volum");
        volum.type = platform::DriveType::Removable;
        volum.mediaPresent = klar;
        // Keeps the model that was replaced so that TearDown can put it back. Call Disk at most
        // once in a test: a second call would store the first fake here and lose the real model.
        forrigeModell_ =
            platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(QList{volum}));
        brisna::Egenskapsbestilling bestilling;
        bestilling.Disk = volum.root;
        return std::make_unique<frmEgenskaper>(hoved_, bestilling);
    }
    void TearDown() override
    {
        // Empty when a test never called Disk, and then there is no model to put back.
        if (forrigeModell_)
            platform::VolumeModel::install(std::move(forrigeModell_));
        frmEgenskaperTest::TearDown();
    }
    std::unique_ptr<platform::VolumeModel> forrigeModell_;
};

TEST_F(frmEgenskaperVolumTest, TheWalkCountsEverythingOnTheVolumeWithoutFollowingLinks)
{
    writeFile(platform::DecodeFileName("volum/\xe6/a.bin"), QByteArray(1000, 'a'));
    writeFile("volum/b/c/d.bin", QByteArray(24, 'd'));
    writeFile("volum/.skjult", "");
    // The link leads to the folder that holds the volume, so following it would walk back into the
    // volume and count its contents again.
    ASSERT_EQ(::symlink(platform::EncodeFileName(root()).constData(),
                        platform::EncodeFileName(path("volum") + "/lenke").constData()),
              0);
    auto vindu = Disk(true);
    vindu->show();
    EXPECT_EQ(SynligeFaner(*vindu), "0");
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblType")->text(), "Disktype:");
    // Opptatt() is also false before the walk has begun, so the wait needs a file count as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->Opptatt() && vindu->Totaler().Filer > 0; }, 5000));
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblInneholder2")->text(), "4 filer, 3 mapper.") << "the link is a file";
    // The files hold 1000 + 24 + 0 bytes. The size of a symbolic link is the length of the path it
    // stores, here that of root().
    EXPECT_EQ(vindu->Totaler().Byte, 1024 + platform::EncodeFileName(root()).size()) << "a link's own size";
    EXPECT_TRUE(Barn<QLabel>(*vindu, "lblKatStorrelse2")->text().endsWith(" byte)"));
}

TEST_F(frmEgenskaperVolumTest, AVolumeThatIsNotReadySaysSoAndSendsTheTreeHome)
{
    path("volum");
    auto vindu = Disk(false);
    vindu->show();
    // The window closes itself once events run after show(), so the test waits for that instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->isVisible(); }, 5000));
    EXPECT_EQ(Spurt(), QStringList{"Enheten er ikke tilgjengelig."});
    EXPECT_EQ(hoved_.mapper, QStringList{home()});
}

// "&Lukk" while the walk runs only stops it: the totals so far stay, and the next one closes.
TEST_F(frmEgenskaperVolumTest, CloseDuringTheWalkStopsItAndKeepsTheWindow)
{
    writeFile("volum/a/1/x", "1");
    writeFile("volum/b/2/y", "2");
    auto vindu = Disk(true);
    vindu->show();
    QTimer lukk;
    // A timer of 0 ms fires each time the event loop comes round. It can catch the walk in
    // progress only because the walk lets events through, which is also what lets a user's click
    // in.
    QObject::connect(&lukk, &QTimer::timeout, [&] {
        if (vindu->Opptatt()) {
            vindu->cmdLukk_Click();
            lukk.stop();
        }
    });
    lukk.start(0);
    // The timer stops only after the click, so its being inactive proves that the walk was
    // interrupted and did not just end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lukk.isActive() && !vindu->Opptatt(); }, 5000));
    EXPECT_TRUE(vindu->isVisible());
    // Folders are counted when their parent is listed: a and b are in the total, but the folders
    // and files inside them are not.
    EXPECT_EQ(vindu->Totaler().Mapper, 2) << "the volume's own folder listed, none entered";
    EXPECT_EQ(Barn<QLabel>(*vindu, "lblInneholder2")->text(), "0 filer, 2 mapper.");
    vindu->cmdLukk_Click();
    EXPECT_FALSE(vindu->isVisible());
}

TEST_F(frmEgenskaperVolumTest, AStopEntersNoFurtherFolder)
{
    writeFile("volum/a/1/x", "1");
    writeFile("volum/b/2/y", "2");
    brisna::Volumtotaler totaler;
    int mapper = 0;
    // The callback is asked after a folder is listed. After the root the total is 2; after the
    // next folder it is 3, and the answer true then ends the walk with the result false.
    EXPECT_FALSE(brisna::TellVolumInnhold(path("volum") + u'/', totaler, [&] { return ++mapper == 2; }));
    EXPECT_EQ(mapper, 2);
    EXPECT_EQ(totaler.Mapper, 3) << "the root's two and the one listed before the stop";
}

// A RIFF chunk: its id, its length and its data, padded to an even length.
QByteArray Bit(const QByteArray& id, const QByteArray& data)
{
    QByteArray lengde(4, '\0');
    qToLittleEndian<quint32>(quint32(data.size()), lengde.data());
    // The length leaves out both the 8-byte head and the padding. Three bytes of data store the
    // length 3 but take 12 bytes in the file.
    return id + lengde + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// A 32 × 32 cursor of one colour.
QByteArray Peker(const QColor& farge)
{
    QImage bilde(32, 32, QImage::Format_ARGB32);
    bilde.fill(farge);
    return image_fixtures::Cursor(bilde);
}

// An animated cursor's file (RIFF and all) of these cursors as its frames.
QByteArray Ani(const QList<QByteArray>& pekere)
{
    // The list's type comes first in its data, ahead of the frames.
    QByteArray rammer = "fram";
    for (const QByteArray& peker : pekere)
        rammer += Bit("icon", peker);
    QByteArray anih(36, '\0');
    // The header starts with its own size, 36, followed by the number of frames; the other fields
    // stay zero.
    qToLittleEndian<quint32>(36, anih.data());
    qToLittleEndian<quint32>(quint32(pekere.size()), anih.data() + 4);
    return Bit("RIFF", "ACON" + Bit("anih", anih) + Bit("LIST", rammer));
}

// A frame whose picture the cursor's directory places past the frame's end cannot be
// decoded: it is left out, quietly, and the frames around it stay.
TEST(AniLeserTest, AFramePointingPastItsEndIsLeftOutQuietly)
{
    QByteArray utenfor = Peker(Qt::green);
    // The directory has a 6-byte head, and the picture's offset sits 12 bytes into the first
    // entry. The new value points 4096 bytes past the end of the frame.
    qToLittleEndian<quint32>(quint32(utenfor.size() + 4096), utenfor.data() + 6 + 12);
    // Must exist before the frames are read, so that a warning from Qt during decoding is caught.
    const QtWarnings advarsler;
    const QList<QImage> rammer = brisna::LesAniBilder(Ani({Peker(Qt::red), utenfor, Peker(Qt::blue)}));
    ASSERT_EQ(rammer.size(), 2);
    EXPECT_EQ(rammer[0].pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(rammer[1].pixelColor(16, 16), QColor(Qt::blue));
    EXPECT_TRUE(advarsler.caught().isEmpty()) << advarsler.caught().join(u'\n').toStdString();
}

// An animated cursor of three frames, made here: the window shows them in turn.
TEST_F(frmEgenskaperTest, AnAnimatedCursorAnimatesItsFrames)
{
    const QByteArray innhold = Ani({Peker(Qt::red), Peker(Qt::green), Peker(Qt::blue)});
    const QString ani = writeFile(platform::DecodeFileName("pil-\xe5.ani"), innhold);
    ASSERT_EQ(brisna::LesAniFil(ani).size(), 3);
    // With ten bytes gone the stored lengths reach past the data. The result is no frames at all,
    // although the first ones are still whole.
    EXPECT_TRUE(brisna::LesAniBilder(innhold.chopped(10)).isEmpty()) << "cut short";

    auto vindu = Vindu({ani});
    vindu->show();
    // The file has three frames, so a count of 4 means the animation has come round to the start
    // again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vindu->AniBilder() >= 4; }, 3000));
    const QImage vist = Barn<QLabel>(*vindu, "imgIcon")->pixmap().toImage();
    // No colour is checked, since which frame is up at this moment depends on timing.
    EXPECT_FALSE(vist.isNull());
    EXPECT_TRUE(Barn<QLabel>(*vindu, "imgIcon2")->isHidden());
}

} // namespace

} // namespace frm_egenskaper_test
