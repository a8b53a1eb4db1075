/*
 * Tests the dialog that edits the list of excluded file types, from the file it loads to the file
 * it writes. A test usually writes that file, opens the dialog, types and clicks as a user would,
 * then compares three places: the dialog's entries, the fixture's list object and the bytes on
 * disk. The dialog's edits stay its own until OK has saved them; Cancel or a failed save leaves
 * the other two as they were.
 */
#include "sikra/frmUtelat.h"

#include "sikra/UtelatListe.h"
#include "sikra/Utseende.h"
#include "sikra/modBackup.h"
#include "sikra/tests/Vinduhjelp.h"

#include "controls/zqCommand.h"
#include "platform/ui/Dialogs.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using platform::ScopedDialogAnswerer;
using sikra::frmUtelat;
using sikra_test::Finn;
using sikra_test::Klikk;

// Holds the list object that the dialogs of one test share, so a second dialog meets what the
// first one left in it. The dialogs are locals of the test bodies and are gone before the list is.
class frmUtelatTest : public testing_support::TempHome {
protected:
    static void skrivUtelat(const QByteArray& bytes)
    {
        // The file is closed and flushed when fil goes out of scope, so a dialog opened afterwards
        // reads the full content. A failed ASSERT leaves only this helper, not the calling test.
        QFile fil(sikra::BackupUtelatFil());
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(bytes);
    }
    static QByteArray utelatfil() { return readFile(sikra::BackupUtelatFil()); }

    std::unique_ptr<frmUtelat> apne()
    {
        auto dialog = std::make_unique<frmUtelat>(liste_, nullptr);
        sikra_test::Vis(*dialog);
        return dialog;
    }

    static QLineEdit* boks(const frmUtelat& d) { return Finn<QLineEdit>(d, "txtFiltype"); }
    static QListWidget* liste(const frmUtelat& d) { return Finn<QListWidget>(d, "lstFiltyper"); }
    static zqCommand* knapp(const frmUtelat& d, int i)
    {
        // The index picks the button: 0 adds, 1 removes, 2 is OK and 3 is Cancel.
        return Finn<zqCommand>(d, QStringLiteral("cmdKnapp(%1)").arg(i));
    }
    static void skriv(const frmUtelat& d, const QString& tekst)
    {
        boks(d)->clear();
        // Sends real key events, so the box's length limit and its reaction to typing take part,
        // as they do for a user.
        QTest::keyClicks(boks(d), tekst);
    }

    sikra::UtelatListe liste_;
};

TEST_F(frmUtelatTest, OpensWithTheTypesOfTheFile)
{
    skrivUtelat("\"exe\"\r\n\"tmp\"\r\n");
    const auto dialog = apne();
    EXPECT_EQ(dialog->windowTitle(), "Utelat filtyper");
    // At 15 twips to a pixel, 4785 / 15 = 319 and 3975 / 15 = 265.
    EXPECT_EQ(dialog->size(), QSize(319, 265)) << "4785 x 3975 twips";
    EXPECT_EQ(dialog->Oppforinger(), (QStringList{"exe", "tmp"}));
    EXPECT_EQ(liste_.Oppforinger(), (QStringList{"exe", "tmp"}));
    EXPECT_FALSE(knapp(*dialog, 0)->isEnabled()) << "nothing typed yet";
    EXPECT_EQ(boks(*dialog)->maxLength(), 20);
}

TEST_F(frmUtelatTest, LaysOutItsControlsInTwips)
{
    const auto dialog = apne();
    // Some values are no whole number of pixels, such as 2676 / 15 = 178.4, so the rounding is
    // left to TwipsRect.
    const struct {
        const char* navn;
        QRect twips;
    } plasser[] = {
        {"fraTopp", {0, 0, 4785, 945}},
        {"lblTopp(0)", {1020, 135, 2850, 225}},
        {"lblTopp(2)", {0, 870, 4785, 75}},
        {"txtFiltype", {1185, 1065, 1950, 285}},
        {"lstFiltyper", {1185, 1440, 1950, 1620}},
        {"cmdKnapp(0)", {3240, 1065, 855, 300}},
        {"cmdKnapp(1)", {3240, 1440, 855, 300}},
        {"cmdKnapp(2)", {2676, 3396, 948, 408}},
        {"cmdKnapp(3)", {3672, 3396, 948, 408}},
    };
    for (const auto& p : plasser) {
        const QRect forventet = sikra::TwipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height());
        EXPECT_EQ(Finn<QWidget>(*dialog, p.navn)->geometry(), forventet) << p.navn;
    }
    const QStringList tekster = {"&Tilføy", "&Fjern", "&Ok", "&Avbryt"};
    for (int i = 0; i < tekster.size(); ++i)
        EXPECT_EQ(knapp(*dialog, i)->Caption(), tekster[i]);
    // This label is not in the table above; it is held to two rules instead, being centred and
    // tall enough for its wrapped text.
    const QLabel* forklaring = Finn<QLabel>(*dialog, "lblTopp(1)");
    EXPECT_EQ(forklaring->geometry().center().x(), dialog->width() / 2) << "centred over the band";
    EXPECT_LE(forklaring->heightForWidth(forklaring->width()), forklaring->height())
        << "the whole instruction shows";
}

TEST_F(frmUtelatTest, AddsTrimmedLowerCaseTypesOnce)
{
    skrivUtelat("\"exe\"\r\n");
    // The rows share one dialog and build on each other. "Exe" is lowered to "exe", which the list
    // already has, so nothing is added and the text stays in the box. The dot of ".jpg" is kept.
    const struct {
        const char* skrevet;
        bool kanTilfoye;
        QStringList etterpa;
        const char* boksEtterpa;
    } tilfeller[] = {
        {"  ", false, {"exe"}, "  "},
        {" TMP ", true, {"exe", "tmp"}, ""},
        {"Exe", true, {"exe", "tmp"}, "Exe"},
        {".jpg", true, {"exe", "tmp", ".jpg"}, ""},
    };
    const auto dialog = apne();
    for (const auto& t : tilfeller) {
        skriv(*dialog, t.skrevet);
        EXPECT_EQ(knapp(*dialog, 0)->isEnabled(), t.kanTilfoye) << t.skrevet;
        // In the first row the button is disabled, so the click must change neither the list nor
        // the two blanks in the box.
        Klikk(knapp(*dialog, 0));
        EXPECT_EQ(dialog->Oppforinger(), t.etterpa) << t.skrevet;
        EXPECT_EQ(boks(*dialog)->text(), t.boksEtterpa) << t.skrevet;
    }
}

TEST_F(frmUtelatTest, RemovingSelectsTheEntryThatMovedUp)
{
    skrivUtelat("\"a\"\r\n\"b\"\r\n\"c\"\r\n");
    const auto dialog = apne();
    QListWidget* l = liste(*dialog);
    Klikk(knapp(*dialog, 1));
    EXPECT_EQ(l->count(), 3) << "nothing selected, nothing removed";
    // Removing "b" from row 1 moves "c" up from row 2 into its place, and "c" becomes the
    // selection. The next click can then remove it without a new choice; as it was last, nothing
    // is selected afterwards and "a" stays.
    l->setCurrentRow(1);
    Klikk(knapp(*dialog, 1));
    EXPECT_EQ(dialog->Oppforinger(), (QStringList{"a", "c"}));
    // An ASSERT, because the next lines dereference the current item.
    ASSERT_NE(l->currentItem(), nullptr);
    EXPECT_EQ(l->currentItem()->text(), "c");
    EXPECT_TRUE(l->currentItem()->isSelected());
    Klikk(knapp(*dialog, 1));
    EXPECT_EQ(dialog->Oppforinger(), QStringList{"a"});
    EXPECT_TRUE(l->selectedItems().isEmpty()) << "the last entry of the list was removed";
}

TEST_F(frmUtelatTest, OkStoresTheListAndCancelLeavesTheFile)
{
    skrivUtelat("\"exe\"\r\n");
    {
        const auto dialog = apne();
        skriv(*dialog, "bak");
        Klikk(knapp(*dialog, 0));
        // The added "bak" exists only in the dialog at this point, so cancelling must leave no
        // trace of it in the file or in liste_.
        Klikk(knapp(*dialog, 3));
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_EQ(utelatfil(), "\"exe\"\r\n");
    EXPECT_EQ(liste_.Oppforinger(), QStringList{"exe"});
    {
        const auto dialog = apne();
        // liste_ still holds "exe" from the first dialog when the file is loaded again.
        EXPECT_EQ(dialog->Oppforinger(), QStringList{"exe"}) << "opening again adds nothing twice";
        liste(*dialog)->setCurrentRow(0);
        Klikk(knapp(*dialog, 1));
        Klikk(knapp(*dialog, 2));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    EXPECT_EQ(utelatfil(), "") << "an empty list is an empty file";
    EXPECT_TRUE(liste_.Oppforinger().isEmpty());
}

TEST_F(frmUtelatTest, AFailedSaveKeepsTheDialogOpenWithItsEdits)
{
    skrivUtelat("\"exe\"\r\n");
    const auto dialog = apne();
    skriv(*dialog, "tmp");
    Klikk(knapp(*dialog, 0));
    // Set up before the click, so that the error message is answered at once and does not wait for
    // a user.
    ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    // The folder is read-only only while the callback runs, which lets the second OK below
    // succeed.
    testing_support::WithReadOnlyFolder(sikra::DataMappe(), [&] { Klikk(knapp(*dialog, 2)); });
    // Must stop the test when no message came, since the next line indexes the first one.
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_TRUE(svar->questions()[0].text.startsWith("Kunne ikke lagre filen"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Oppforinger(), (QStringList{"exe", "tmp"}));
    EXPECT_EQ(utelatfil(), "\"exe\"\r\n");
    // The list object must not run ahead of the file: "tmp" is in neither until a save succeeds.
    EXPECT_EQ(liste_.Oppforinger(), QStringList{"exe"});

    // The same dialog saves the kept edits without anything being typed again.
    Klikk(knapp(*dialog, 2));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(utelatfil(), "\"exe\"\r\n\"tmp\"\r\n");
}

} // namespace
