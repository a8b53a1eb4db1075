/*
 * Drives the film player's list through its window: tests open the player with files or read a
 * play list into it, act on rows as a user would, then compare the rows shown with the list file
 * on disk. Opening comes first, since the fixture's window pointer is what the later steps work
 * on. Lengths and playback arrive asynchronously, so tests wait before they look at the length
 * column, the row colour or the sortable header. Two smaller tests at the end check length
 * formatting and sound measuring without a window.
 */
#include "brisna/media/tests/FilmFixtur.h"

#include "brisna/media/Spilleliste.h"
#include "controls/zqShadeBox.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/testing/FileSystemFaults.h"

#include <QAction>
#include <QDialog>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

namespace {

using film_test::FilmFixtur;

// Adds two shortcuts to the shared fixture: one writes a play list and reads it into the open
// player, the other plays out a drag and drop. Both need Apne() to have run, because they go
// through vindu.
class frmFilmListeTest : public FilmFixtur {
protected:
    // A play list of the entries, read into the player.
    QString spilleliste(const QStringList& oppforinger)
    {
        // The returned path lets a test read the file again after the player has rewritten it.
        const QString sti = liste(QStringLiteral("Kveld.zum"), oppforinger);
        vindu->LesSpilleliste(sti);
        return sti;
    }
    void slipp(const QStringList& stier)
    {
        // Both events below hold only a plain pointer to this data, so it has to outlive them.
        std::unique_ptr<QMimeData> data(platform::FileListMimeData(stier, false));
        QWidget* flate = vindu->lvw1->viewport();
        const QPointF midt = QRectF(flate->rect()).center();
        // A drop is preceded by a drag entering the widget, so both events go to the viewport, in
        // that order. The enter event takes whole pixels and the drop event fractions, hence
        // toPoint() for the first only.
        QDragEnterEvent inn(midt.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(flate, &inn);
        QDropEvent slipp(midt, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(flate, &slipp);
    }
};

// Six paths go in and three rows come out: the picture, the text file and the path borte.wav,
// which is never created here, are left out, and the order of the rest is kept. The extension is
// matched without regard to case, as b.MP3 shows. A file without a title tag shows its file name
// instead, and a sound without tags leaves artist and album blank.
TEST_P(frmFilmListeTest, TakesOnlyTheExistingMediaFilesOfTheSelection)
{
    // The files lie in the folder named by the test's bytes.
    const QString a = mp3(QStringLiteral("Å sang.mp3"), "Sang", "Artisten", "Plata", mappe);
    const QString b = mp3(QStringLiteral("b.MP3"), "", "Ingen", "Tittel", mappe);
    const QString c = wav(QStringLiteral("C.wav"), 1500, mappe);
    brisna::frmFilm& f =
        Apne({a, mappe + QStringLiteral("/bilde.jpg"), b, tekstfil(QStringLiteral("notat.txt")), c,
              mappe + QStringLiteral("/borte.wav")});
    // The length column and the total in the header are read further down, so the measuring has to
    // finish first.
    ventPaLengder();
    EXPECT_EQ(stier(), (QStringList{a, b, c}));
    EXPECT_EQ(kolonne(0), (QStringList{"Sang", "b.MP3", "C.wav"}));
    EXPECT_EQ(kolonne(1), (QStringList{"Artisten", "Ingen", ""}));
    EXPECT_EQ(kolonne(2), (QStringList{"Plata", "Tittel", ""}));
    // The 1500 ms sound shows as 0:02, not 0:01, and the header's total agrees with the rows: 6 +
    // 6 + 2 = 14 seconds.
    EXPECT_EQ(kolonne(3), (QStringList{"0:06", "0:06", "0:02"}));
    EXPECT_EQ(f.shbListHeader->Text(), QStringLiteral("Mappen %1 (3 filer, 0:00:14)")
                                           .arg(platform::DisplayName(platform::DecodeFileName(GetParam()))));
    // The first row plays and shows its tag's texts in turn; a list from the main window can be
    // sorted once its lengths are in.
    EXPECT_EQ(f.Motor().AktivFil, a);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.shbTimeBox->Text() == QStringLiteral("Tittel: Sang"); }, 4000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.shbTimeBox->Text() == QStringLiteral("Artist: Artisten"); }, 4000));
    EXPECT_TRUE(f.lvw1->header()->sectionsClickable());
    f.lvw1_ColumnClick(0);
    // Sorting ignores case: by character code "C.wav" would come before "Sang" and "b.MP3" last. A
    // second call on the same column turns the order round.
    EXPECT_EQ(kolonne(0), (QStringList{"b.MP3", "C.wav", "Sang"}));
    f.lvw1_ColumnClick(0);
    EXPECT_EQ(kolonne(0), (QStringList{"Sang", "C.wav", "b.MP3"}));
}

// The file holds four entries but the window shows three, so row numbers and file positions
// differ. A rewrite leaves the missing entry in its own position, second here, and fills the
// positions around it with the shown rows in their new order.
TEST_P(frmFilmListeTest, APlayListShowsItsExistingFilesAndKeepsTheMissingOnesWhenRewritten)
{
    const QString a = wav(QStringLiteral("a.wav")), b = wav(QStringLiteral("b.wav")),
                  c = wav(QStringLiteral("c.wav"));
    const QString borte = filmappe + QStringLiteral("/borte/d.wav");
    Apne();
    const QString sti = spilleliste({a, borte, b, c});
    brisna::frmFilm& f = *vindu;
    EXPECT_EQ(stier(), (QStringList{a, b, c}));
    EXPECT_EQ(f.Motor().AktivFil, a);
    EXPECT_TRUE(f.Motor().Spiller);
    ventPaSpill();
    // The colour is set some time after playback starts, and the removal below is meant to hit a
    // row that is already green.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.RadFarge(1) == brisna::RadGronn; }, 3000));
    ventPaLengder();
    // A play list has an order of its own that is written back to disk, and its columns stay
    // unsortable even when the lengths are in.
    EXPECT_FALSE(f.lvw1->header()->sectionsClickable());
    EXPECT_TRUE(f.shbListHeader->Text().startsWith(QStringLiteral("Spillelisten Kveld (3 filer, ")));

    // Removing the green row rewrites the list and plays the new first row.
    f.VelgRad(1);
    f.mnuMeny2Fjern_Click();
    // From {a, borte, b, c}, taking out a gives {b, borte, c}: borte stays second, and b moves
    // past it to the front.
    EXPECT_EQ(common::UtvalgLes(sti), (QStringList{b, borte, c}));
    EXPECT_EQ(stier(), (QStringList{b, c}));
    EXPECT_EQ(f.Motor().AktivFil, b);

    // The last row cannot go further down; the first moves down and the list follows.
    f.lvw1->clearSelection();
    f.VelgRad(2);
    f.Flytt(1);
    EXPECT_EQ(stier(), (QStringList{b, c}));
    EXPECT_EQ(common::UtvalgLes(sti), (QStringList{b, borte, c}));
    f.lvw1->clearSelection();
    f.VelgRad(1);
    f.Flytt(1);
    EXPECT_EQ(stier(), (QStringList{c, b}));
    // The mark follows the moved row from 1 to 2, so repeated moves keep acting on the same file.
    EXPECT_EQ(f.ValgtRad(), 2);
    EXPECT_EQ(common::UtvalgLes(sti), (QStringList{c, borte, b}));
}

// A failed rewrite does not undo the move in the window: the rows read {b, a} while the file still
// reads {a, b}, and the user gets a message naming the list.
TEST_P(frmFilmListeTest, APlayListThatCannotBeRewrittenIsToldAndKeptAsItWas)
{
    const QString a = wav(QStringLiteral("a.wav")), b = wav(QStringLiteral("b.wav"));
    Apne();
    const QString sti = spilleliste({a, b});
    vindu->lvw1->clearSelection();
    vindu->VelgRad(1);
    // Only the move runs inside the callback; the list was written and read before it, so the
    // rewrite alone meets the read-only folder.
    testing_support::WithReadOnlyFolder(mappe, [&] { vindu->Flytt(1); });
    EXPECT_EQ(stier(), (QStringList{b, a}));
    EXPECT_EQ(common::UtvalgLes(sti), (QStringList{a, b}));
    EXPECT_EQ(sporsmal().last(), QStringLiteral("Spillelisten Kveld kunne ikke lagres."));
}

// The first drop holds two folders and a text file, and neither the rows nor the file change. The
// second holds one sound, which is added last in the window and in the list file alike.
TEST_P(frmFilmListeTest, DropsAddOnlyMediaFilesAndGoIntoThePlayList)
{
    const QString a = wav(QStringLiteral("a.wav"));
    Apne();
    const QString sti = spilleliste({a});
    const QString ny = mp3(QStringLiteral("ø ny.mp3"), "Ny", "", "");
    slipp({filmappe, mappe, tekstfil(QStringLiteral("x.txt"))});
    EXPECT_EQ(stier(), QStringList{a});
    EXPECT_EQ(common::UtvalgLes(sti), QStringList{a});
    slipp({ny});
    EXPECT_EQ(stier(), (QStringList{a, ny}));
    EXPECT_EQ(common::UtvalgLes(sti), (QStringList{a, ny}));
    ventPaLengder();
    EXPECT_EQ(kolonne(3), (QStringList{"0:03", "0:06"}));
}

// The player opens with one row, so the empty list afterwards shows that a failed read also clears
// what was there before.
TEST_P(frmFilmListeTest, AMissingPlayListIsToldAndLeavesTheListEmpty)
{
    Apne({wav(QStringLiteral("a.wav"))});
    vindu->LesSpilleliste(mappe + QStringLiteral("/borte.zum"));
    EXPECT_EQ(vindu->lvw1->topLevelItemCount(), 0);
    EXPECT_TRUE(sporsmal().contains(QStringLiteral("Finner ikke den valgte listen.")));
}

TEST_P(frmFilmListeTest, CopiesTheMarkedRowsToANewSelectionTab)
{
    const QString a = wav(QStringLiteral("a.wav")), b = wav(QStringLiteral("b.wav")),
                  c = wav(QStringLiteral("c.wav"));
    brisna::frmFilm& f = Apne({a, b, c});
    // VelgRad counts rows from 1 while topLevelItem counts from 0, so these two lines mark the
    // first and third rows, a and c. GetFile below counts from 1 as well.
    f.VelgRad(1);
    f.lvw1->topLevelItem(2)->setSelected(true);
    QTest::keyClick(f.lvw1, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(hoved.faner, QStringList{QStringLiteral("2||1")});
    EXPECT_EQ(hoved.liste.GetCount(), 2);
    EXPECT_EQ(hoved.liste.GetFile(1), a);
    EXPECT_EQ(hoved.liste.GetFile(2), c);
    EXPECT_EQ(hoved.lagtTil, 1);
}

// The search goes into subfolders and takes .ZUM as well as .zum, but not .zub. The click handler
// returns the number of lists found, two here, and they are shown by name without folder or
// extension.
TEST_P(frmFilmListeTest, TheDropDownOffersEveryPlayListBelowTheListFolder)
{
    const QString dypt = mappe + QStringLiteral("/Dypt");
    platform::MakeFolder(dypt);
    common::UtvalgSkriv(dypt + QStringLiteral("/Natt.ZUM"), {});
    liste(QStringLiteral("Dag.zum"));
    liste(QStringLiteral("Bilder.zub"));
    brisna::frmFilm& f = Apne();
    EXPECT_EQ(f.cmdLister_Click(), 2);
    ASSERT_TRUE(f.lvw2->isVisible());
    EXPECT_EQ(f.lvw2->topLevelItem(0)->text(0), QStringLiteral("Dag"));
    EXPECT_EQ(f.lvw2->topLevelItem(1)->text(0), QStringLiteral("Natt"));
    EXPECT_LE(f.lvw2->width(), 200);
    // The drop-down must be tall enough to show both rows without scrolling.
    EXPECT_GE(f.lvw2->height(), 2 * f.lvw2->sizeHintForRow(0));
}

// The marked rows travel through the shared collection that SpillelisteFiler() returns. It is
// emptied when the dialog closes, so it has to be read while the dialog is up.
TEST_P(frmFilmListeTest, AddingToAPlayListHandsTheMarkedRowsToTheManager)
{
    const QString a = wav(QStringLiteral("a.wav")), b = wav(QStringLiteral("b.wav")),
                  c = wav(QStringLiteral("c.wav"));
    brisna::frmFilm& f = Apne({a, b, c});
    f.VelgRad(2);
    f.lvw1->topLevelItem(2)->setSelected(true);
    QStringList tilbudt;
    bool leggTilVist = false;
    (*svar)->answerExec([&](QDialog& dialog) {
        tilbudt = brisna::SpillelisteFiler();
        leggTilVist = !dialog.findChild<QWidget*>(QStringLiteral("cmdLagre"))->isHidden() &&
                      dialog.findChild<QWidget*>(QStringLiteral("cmdApne"))->isHidden();
    });
    f.mnuMeny2LeggTil->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tilbudt.isEmpty(); }, 2000));
    EXPECT_EQ(tilbudt, (QStringList{b, c}));
    EXPECT_TRUE(leggTilVist);
    // The manager empties the collection when it closes.
    EXPECT_TRUE(brisna::SpillelisteFiler().isEmpty());
}

// Runs the window tests once for each folder name in the table; the fixture takes the name through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Mapper, frmFilmListeTest, testing::ValuesIn(utvalg_test::kListemapper));

// ---- Apart from the window ------------------------------------------------------------------

TEST(SpillelisteLengdeTest, ShowsHoursFromAnHour)
{
    const struct {
        qint64 ms;
        const char* tekst;
    } tilfeller[] = {{0, "0:00"},
                     {187'000, "3:07"},
                     {3'599'000, "59:59"},
                     {3'600'000, "1:00:00"},
                     {4'500'000, "1:15:00"},
                     {36'061'000, "10:01:01"}};
    for (const auto& t : tilfeller)
        EXPECT_EQ(brisna::LengdeTekst(t.ms), QString::fromUtf8(t.tekst)) << t.ms;
}

class SpillelisteMaalingTest : public testing_support::TempHome {};

// A length comes back in milliseconds, and -1 stands for a file that cannot be opened as sound,
// here plain text with an .mp3 name.
TEST_F(SpillelisteMaalingTest, MeasuresALongSoundAndTellsWhatItCannotOpen)
{
    // 75 minutes of 8-bit silence at 8000 samples a second, its samples left as a hole.
    const QString lang = path(QStringLiteral("lang\xe5.wav"));
    {
        // One byte a sample in one channel makes 8000 bytes a second, so 4500 seconds take
        // 36,000,000 bytes.
        constexpr quint32 bytes = 75 * 60 * 8000;
        QByteArray hode("RIFF");
        // Appends the n lowest bytes of v, lowest first, as the RIFF format stores its numbers.
        const auto ord = [&hode](quint32 v, int n) {
            for (int i = 0; i < n; ++i)
                hode.append(char((v >> (8 * i)) & 0xff));
        };
        // The RIFF size leaves out its own 8 leading bytes: the header is 44 bytes long, so 36 of
        // them count along with the samples.
        ord(36 + bytes, 4);
        hode += "WAVEfmt ";
        // Size of the format block, then PCM, one channel, 8000 samples and 8000 bytes a second, 1
        // byte a frame and 8 bits a sample.
        ord(16, 4), ord(1, 2), ord(1, 2), ord(8000, 4), ord(8000, 4), ord(1, 2), ord(8, 2);
        hode += "data";
        ord(bytes, 4);
        QFile fil;
        platform::OpenFile(fil, lang, QIODevice::WriteOnly);
        fil.write(hode);
        // Growing the file to its full 36,000,044 bytes makes it agree with the sizes in the
        // header without writing the samples. The file closes at the end of this block, before it
        // is measured.
        fil.resize(hode.size() + bytes);
    }
    platform::MciInterpreter mci;
    const qint64 lengde = brisna::FinnLengdeMs(mci, lang);
    EXPECT_EQ(brisna::LengdeTekst(lengde), QStringLiteral("1:15:00"));
    const QString tekst = path(QStringLiteral("tekst.mp3"));
    platform::WriteFileAtomically(tekst, "ikke lyd");
    EXPECT_EQ(brisna::FinnLengdeMs(mci, tekst), -1);
}

} // namespace
