/*
 * Tests the panel that shows a folder tree beside the selection lists of the chosen folder, and
 * lets the user rename and delete them. Each test writes list files to a temporary folder, opens
 * the panel there and drives it through its rows, edit box and menu items, then checks both the
 * rows and the disk. Answers to dialogs are queued before the action that asks for them, and the
 * questions asked add up over the whole test. The suite runs twice, with a plain and a Latin-1
 * folder name.
 */
#include "brisna/core/UtvalgPanel.h"
#include "brisna/core/tests/UtvalgFixtur.h"

#include "controls/tree/zqTree.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/FileSystemFaults.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using utvalg_test::UtvalgFixtur;

// The panel shown over the list folder, its tree gone there.
class UtvalgPanelTest : public UtvalgFixtur {
protected:
    // Each call replaces the panel, so a reference returned earlier dangles after the next call.
    brisna::UtvalgPanel& Panel(const QStringList& monstre = common::UtvalgMonstre())
    {
        panel_ = std::make_unique<brisna::UtvalgPanel>(hoved, nullptr);
        panel_->resize(400, 240);
        // The patterns are set before Start, so the first filling of the list already goes by
        // them.
        panel_->setMonstre(monstre);
        panel_->Start(mappe);
        panel_->show();
        // The tree reaches the folder only as events run, so the helper waits until it reports the
        // path before a test touches the rows.
        EXPECT_TRUE(QTest::qWaitFor([this] { return panel_->zqTree1()->Path() == mappe; }));
        return *panel_;
    }
    // Edits the current row's name as the user does: the edit box, the text, Enter.
    void Omdop(brisna::UtvalgPanel& panel, const QString& tekst)
    {
        panel.EndreNavn();
        // The edit box exists only while a row is being edited, so it is looked up after the edit
        // has begun.
        auto* felt = panel.lvw1()->findChild<QLineEdit*>();
        ASSERT_NE(felt, nullptr);
        felt->setText(tekst);
        QTest::keyClick(felt, Qt::Key_Return);
        // The view takes the edited text in when the event loop next runs.
        QCoreApplication::processEvents();
        // processEvents() does not carry out deferred deletes here. Without this call the closed
        // edit box could linger, and the next rename would find it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString fil(const char* navn) const { return mappe + u'/' + platform::DecodeFileName(navn); }

    // Being a member of the derived class, the panel is destroyed before the main window in the
    // base fixture, which it was handed by reference.
    std::unique_ptr<brisna::UtvalgPanel> panel_;
};

// One case of the filling test: a label for failure messages, the patterns asked for, whether the
// tree shows hidden entries, and the rows expected in order.
struct Fyllsak {
    const char* hva;
    QStringList monstre;
    bool skjulte;
    QStringList rader;
};

TEST_P(UtvalgPanelTest, ListsOnlyTheKindsAskedForSortedByNameAndHiddenOnesOnlyWhenTheTreeShowsThem)
{
    liste(QStringLiteral("Ferie.ZUB"));
    liste(QStringLiteral("Hjem.zut"));
    liste(QStringLiteral("Musikk.zum"));
    liste(QStringLiteral(".Skjult.zub"));
    liste(platform::DecodeFileName("\xc5rsliste.zut"));
    // Two decoys that no case may list: a file of another kind, and a folder whose name ends like
    // a list.
    platform::WriteFileAtomically(fil("notat.txt"), "x");
    platform::MakeFolder(fil("Arkiv.zub"));

    // "Ferie.ZUB" is expected under "*.zub", so the pattern ignores case, and rows leave out the
    // extension. The Latin-1 name is expected in its display form, since its raw byte is not valid
    // text.
    const Fyllsak saker[] = {
        {"images only", {QStringLiteral("*.zub")}, false, {QStringLiteral("Ferie")}},
        {"all kinds",
         common::UtvalgMonstre(),
         false,
         {QStringLiteral("Ferie"), QStringLiteral("Hjem"), QStringLiteral("Musikk"),
          platform::DisplayName(platform::DecodeFileName("\xc5rsliste"))}},
        {"hidden shown",
         {QStringLiteral("*.zub")},
         true,
         {QStringLiteral(".Skjult"), QStringLiteral("Ferie")}},
    };
    for (const Fyllsak& sak : saker) {
        hoved.tre.setShowHidden(sak.skjulte);
        brisna::UtvalgPanel& panel = Panel(sak.monstre);
        EXPECT_EQ(rader(panel.lvw1()), sak.rader) << sak.hva;
        EXPECT_TRUE(panel.mnuListeSlett()->isEnabled()) << sak.hva;
    }
    // The panel left over is that of the last case, with hidden lists shown, so row 0 is
    // ".Skjult"; it must be drawn in the colour of disabled text.
    const QListWidgetItem* skjult = panel_->lvw1()->item(0);
    EXPECT_EQ(skjult->foreground().color(),
              panel_->lvw1()->palette().color(QPalette::Disabled, QPalette::Text));

    Panel({QStringLiteral("*.zum")});
    // The file is removed behind the panel's back and the list filled again by hand; with no rows
    // left the delete item must be disabled.
    platform::RemoveFile(fil("Musikk.zum"));
    panel_->UtvFyllListe(mappe);
    EXPECT_TRUE(rader(panel_->lvw1()).isEmpty());
    EXPECT_FALSE(panel_->mnuListeSlett()->isEnabled());
}

TEST_P(UtvalgPanelTest, RenamingTakesTheTrimmedNameAndTheOldExtensionInLowerCase)
{
    const QString ferie = liste(QStringLiteral("Ferie.ZUB"), {QStringLiteral("/a.jpg")});
    brisna::UtvalgPanel& panel = Panel();
    panel.lvw1()->setCurrentRow(0);
    Omdop(panel, QStringLiteral("  Sommer "));

    EXPECT_FALSE(platform::PathExists(ferie));
    // "Ferie.ZUB" becomes "Sommer.zub": the blanks are gone, the extension is kept but in lower
    // case, and the entries in the file are unchanged.
    EXPECT_EQ(common::UtvalgLes(fil("Sommer.zub")), QStringList{QStringLiteral("/a.jpg")});
    EXPECT_EQ(rader(panel.lvw1()), QStringList{QStringLiteral("Sommer")});
    // The renamed row stays the chosen one and must give the new path, or a later action would
    // work on a file that no longer exists.
    EXPECT_EQ(panel.ValgtListe(), fil("Sommer.zub"));

    // Blanks only put the old name back and touch nothing.
    Omdop(panel, QStringLiteral("   "));
    EXPECT_EQ(rader(panel.lvw1()), QStringList{QStringLiteral("Sommer")});
    EXPECT_TRUE(platform::PathExists(fil("Sommer.zub")));

    // A Latin-1 name is the file's name, byte for byte.
    const QString latin = platform::DecodeFileName("S\xf8r");
    Omdop(panel, latin);
    EXPECT_TRUE(platform::PathExists(fil("S\xf8r.zub")));
    EXPECT_EQ(panel.ValgtListe(), fil("S\xf8r.zub"));
    EXPECT_TRUE(sporsmal().isEmpty()) << sporsmal().join(u'\n').toStdString();
}

TEST_P(UtvalgPanelTest, ARenameThatFailsPutsTheOldNameBackAndSaysWhy)
{
    const QString ferie = liste(QStringLiteral("Ferie.zub"), {QStringLiteral("/ferie.jpg")});
    const QString hjem = liste(QStringLiteral("Hjem.zub"), {QStringLiteral("/hjem.jpg")});
    brisna::UtvalgPanel& panel = Panel();
    panel.lvw1()->setCurrentRow(0);
    (*svar)->answerExec(platform::vbAbort);
    Omdop(panel, QStringLiteral("Hjem"));

    ASSERT_EQ(sporsmal().size(), 1);
    // 58 is the Visual Basic error number for a file that already exists.
    EXPECT_TRUE(sporsmal().first().contains(QStringLiteral("58"))) << sporsmal().first().toStdString();
    EXPECT_EQ(rader(panel.lvw1()), (QStringList{QStringLiteral("Ferie"), QStringLiteral("Hjem")}));
    EXPECT_EQ(panel.ValgtListe(), ferie);
    // The contents are compared as well as the names, to show that the existing "Hjem" was not
    // overwritten by "Ferie".
    EXPECT_EQ(common::UtvalgLes(ferie), QStringList{QStringLiteral("/ferie.jpg")});
    EXPECT_EQ(common::UtvalgLes(hjem), QStringList{QStringLiteral("/hjem.jpg")});

    // A name that would move the list elsewhere is refused before the disk is touched.
    Omdop(panel, QStringLiteral("../Ferie"));
    // The count goes from 1 to 2: the refused name asks one question of its own.
    ASSERT_EQ(sporsmal().size(), 2);
    EXPECT_EQ(rader(panel.lvw1()), (QStringList{QStringLiteral("Ferie"), QStringLiteral("Hjem")}));
    EXPECT_TRUE(platform::PathExists(ferie));
}

TEST_P(UtvalgPanelTest, ADeleteTheUserStopsOrTheFolderRefusesKeepsTheRows)
{
    liste(QStringLiteral("Ferie.zub"));
    liste(QStringLiteral("Hjem.zut"));
    brisna::UtvalgPanel& panel = Panel();
    int fjernet = 0;
    // Counts the signals for removed lists; it must stay at 0 through both failed attempts and
    // then rise by one for each list.
    QObject::connect(&panel, &brisna::UtvalgPanel::ListeFjernet, [&fjernet] { ++fjernet; });
    velg(panel.lvw1(), {QStringLiteral("Ferie"), QStringLiteral("Hjem")});

    // The trash's question answered No.
    (*svar)->answerExec(platform::vbNo);
    (*svar)->answerMessage(platform::vbOK);
    panel.UtvSlettListe();
    // The first question is the trash's own, the second the notice that follows the No, in the
    // order the answers were queued.
    ASSERT_EQ(sporsmal().size(), 2);
    EXPECT_TRUE(sporsmal().at(0).contains(QStringLiteral("2 elementene til papirkurven")));
    EXPECT_EQ(sporsmal().at(1), QStringLiteral("Sletting avbrutt."));
    EXPECT_EQ(rader(panel.lvw1()).size(), 2);

    // The folder may not be written: the trash cannot take the lists.
    testing_support::WithReadOnlyFolder(mappe, [&] {
        (*svar)->answerExec(platform::vbYes);
        (*svar)->answerExec(platform::vbAbort);
        panel.UtvSlettListe();
    });
    // A failed delete must keep the rows in step with the disk: both files still exist, so both
    // rows stay.
    EXPECT_EQ(rader(panel.lvw1()).size(), 2);
    EXPECT_TRUE(platform::PathExists(fil("Ferie.zub")));
    EXPECT_TRUE(platform::PathExists(fil("Hjem.zut")));
    EXPECT_EQ(fjernet, 0);

    // Yes to the question: both go to the trash and their rows with them.
    (*svar)->answerExec(platform::vbYes);
    panel.UtvSlettListe();
    EXPECT_TRUE(rader(panel.lvw1()).isEmpty());
    EXPECT_FALSE(platform::PathExists(fil("Ferie.zub")));
    EXPECT_EQ(fjernet, 2);
}

TEST_P(UtvalgPanelTest, TheRootFolderCannotBeRenamedOrDeletedFromTheFolderMenu)
{
    brisna::UtvalgPanel& panel = Panel();
    zqTree* tre = panel.zqTree1();
    tre->setGoToPath(common::UtvalgMappe());
    // The move to another folder is not immediate; without the wait the menu would be judged for
    // the folder that was open before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Mappe() == common::UtvalgMappe(); }));
    // The signal is sent by hand in place of a real click, and the menu items are read after it.
    // The same step is repeated below for an ordinary folder, where the disabled items must come
    // back on.
    emit tre->MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(panel.mnuMappeA(0)->isEnabled());
    EXPECT_FALSE(panel.mnuMappeA(1)->isEnabled());
    EXPECT_FALSE(panel.mnuMappeA(2)->isEnabled());
    EXPECT_EQ(tre->NodeText2(), QStringLiteral("Mine utvalgsmapper"));

    tre->setGoToPath(mappe);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Mappe() == mappe; }));
    emit tre->MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(panel.mnuMappeA(1)->isEnabled());
    EXPECT_TRUE(panel.mnuMappeA(2)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Navn, UtvalgPanelTest, ::testing::ValuesIn(utvalg_test::kListemapper));

} // namespace
