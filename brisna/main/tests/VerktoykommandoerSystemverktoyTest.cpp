/*
 * Runs the system part of the Tools menu in a started Brisna window: its place and enabled items,
 * the desktop's text editor, the emptying of the trash and the wording of the menu texts. The
 * fixture swaps the platform's desktop for a fake that records launches and can be told to fail,
 * and an answerer replies to the dialogs. Answers are queued before the item is triggered, since
 * the question comes up during the trigger. The window has to go before the desktop is swapped
 * back.
 */
#include "platform/testing/OffscreenNotices.h"
#include "brisna/main/tests/Brisnastart.h"

#include "platform/files/PathCodec.h"
#include "platform/files/Trash.h"
#include "platform/system/Desktop.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using brisna::frmBrisna;

class frmBrisnaVerktoyTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        auto skrivebord = std::make_unique<platform::FakeDesktop>();
        // The ownership moves to the platform on the next line; this pointer is kept to set up and
        // read the fake, and is valid as long as the fake is installed.
        skrivebord_ = skrivebord.get();
        forrige_ = platform::Desktop::install(std::move(skrivebord));
    }

    void TearDown() override
    {
        // The window is destroyed while the fake desktop is still installed, so nothing it does on
        // closing reaches the real one.
        vindu_.reset();
        platform::Desktop::install(std::move(forrige_));
        Brisnastart::TearDown();
    }

    static QAction* Punkt(frmBrisna& v, int i)
    {
        // Gives null when no item has that index, which the tests use to show that an item is not
        // offered.
        return v.findChild<QAction*>(QStringLiteral("mnuVerktøyWindowsDrop(%1)").arg(i));
    }

    void SettRedigerer(const QString& navn)
    {
        platform::DesktopEntry redigerer;
        redigerer.id = QStringLiteral("redigerer.desktop");
        redigerer.name = navn;
        redigerer.exec = QStringLiteral("redigerer %F");
        // The editor is whatever the desktop has as its default for text/plain, so setting it
        // again replaces the earlier one.
        skrivebord_->setDefault(QStringLiteral("text/plain"), redigerer);
    }

    platform::FakeDesktop* skrivebord_ = nullptr;
    std::unique_ptr<platform::Desktop> forrige_;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaVerktoyTest, TheToolsMenuStandsBeforeTheTabsMenuWithWhatWorksHereEnabled)
{
    frmBrisna& v = Start();
    QStringList menyer;
    for (const QAction* meny : v.menuBar()->actions())
        menyer.append(meny->text());
    // indexOf gives -1 for a text that is not in the list, and -1 + 1 = 0 could then match the
    // first menu, so the presence is checked first.
    ASSERT_TRUE(menyer.contains(QStringLiteral("V&erktøy")));
    EXPECT_EQ(menyer.indexOf(QStringLiteral("V&erktøy")) + 1, menyer.indexOf(QStringLiteral("F&aner")));

    for (const int i : {0, 5})
        EXPECT_TRUE(Punkt(v, i)->isEnabled()) << i;
    for (const int i : {2, 3, 6})
        EXPECT_FALSE(Punkt(v, i)->isEnabled()) << i;
    EXPECT_EQ(Punkt(v, 1), nullptr);
    // The system's own search is not offered: it has no counterpart here.
    EXPECT_EQ(Punkt(v, 7), nullptr);

    // The editor's item is named as its menu opens.
    auto* system = v.findChild<QMenu*>(QStringLiteral("mnuVerktøyWindows"));
    // Emitting the signal by hand runs the renaming without opening a menu on screen. No editor is
    // set yet, so the general name is expected.
    emit system->aboutToShow();
    EXPECT_EQ(Punkt(v, 5)->text(), QStringLiteral("&Tekstredigeringsprogrammet"));

    // The desktop's editor may change while the program runs: the menu shows the one now.
    SettRedigerer(QStringLiteral("Tekst & kode"));
    emit system->aboutToShow();
    // The first ampersand marks the shortcut letter; the one in the editor's name is doubled so
    // that it shows as a character.
    EXPECT_EQ(Punkt(v, 5)->text(), QStringLiteral("&Tekst && kode"));
}

TEST_F(frmBrisnaVerktoyTest, TheEditorItemStartsTheDesktopsEditorOrSaysItIsMissing)
{
    SettRedigerer(QStringLiteral("Notater"));
    frmBrisna& v = Start();
    Punkt(v, 5)->trigger();
    ASSERT_EQ(skrivebord_->launches().size(), 1);
    // The entry's "%F" stands for files, and none are handed over, so just the program name is
    // left.
    EXPECT_EQ(skrivebord_->launches()[0].arguments, QStringList({"redigerer"}));
    EXPECT_EQ(answerer->questions().size(), 0);

    // From here a launch fails, and the one answer queued below is for the message that tells it.
    skrivebord_->setFailing(true);
    answerer->answerMessage(platform::vbOK);
    Punkt(v, 5)->trigger();
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions()[0].title, QStringLiteral("Åpning av Notater feilet"));
    EXPECT_EQ(answerer->questions()[0].text,
              QStringLiteral("Finner ikke Notater.\n\nSjekk at programmet er installert."));
}

TEST_F(frmBrisnaVerktoyTest, EmptyingTheTrashAsksAndADeclineLeavesItWithoutAFaultMessage)
{
    const QString mappe = root() + QStringLiteral("/kast");
    // The byte \xe5 alone is not valid UTF-8, so this name shows that the emptying also handles
    // files whose names are not plain text.
    filejob_tests::WriteTree(mappe,
                             {{QStringLiteral("a.txt"), "a"}, {platform::DecodeFileName("bl\xe5.txt"), "b"}});
    platform::MoveToTrash(mappe + QStringLiteral("/a.txt"));
    platform::MoveToTrash(mappe + u'/' + platform::DecodeFileName("bl\xe5.txt"));
    ASSERT_EQ(platform::TrashCount(), 2);
    frmBrisna& v = Start();

    answerer->answerExec(platform::vbNo);
    Punkt(v, 0)->trigger();
    EXPECT_EQ(platform::TrashCount(), 2);
    // One question in all: declining brings no second message.
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions()[0].title, QStringLiteral("Tøm papirkurven"));

    answerer->answerExec(platform::vbYes);
    Punkt(v, 0)->trigger();
    EXPECT_EQ(platform::TrashCount(), 0);
    const QString papirkurv = dataHome() + QStringLiteral("/Trash");
    // A trashed item is kept as a file in one folder and a record in the other, so both must be
    // empty.
    EXPECT_TRUE(platform::ReadFolder(papirkurv + QStringLiteral("/files")).isEmpty());
    EXPECT_TRUE(platform::ReadFolder(papirkurv + QStringLiteral("/info")).isEmpty());
    EXPECT_EQ(answerer->questions().size(), 2);
    // Both queued answers were used, so the second round asked as well.
    EXPECT_EQ(answerer->remaining(), 0);
}


// The menus name what is true here: the desktop's file manager, not the system the program
// first ran on.
TEST_F(frmBrisnaVerktoyTest, NoMenuItemNamesWindowsOwnPrograms)
{
    frmBrisna& v = Start();
    // The search goes down through the whole window, so items in submenus are checked too.
    for (const QAction* punkt : v.findChildren<QAction*>()) {
        // The system's own folders, which have none here, stay hidden.
        if (!punkt->isVisible())
            continue;
        const std::string navn = punkt->objectName().toStdString();
        EXPECT_FALSE(punkt->text().contains(QStringLiteral("Utforsker"))) << navn;
        EXPECT_FALSE(punkt->text().contains(QStringLiteral("Windows"))) << navn;
    }
    EXPECT_EQ(v.findChild<QAction*>(QStringLiteral("mnuKatUtforsker"))->text(),
              QStringLiteral("Å&pne i filbehandler"));
}

} // namespace
