/*
 * Runs copies, moves, renames and deletes on real files below a temporary home and compares the
 * resulting trees, result numbers and questions with what is expected. A test writes a source and
 * often a target tree, queues the answers for the windows it expects, starts the operation and
 * then reads the trees back. Answers must be queued first, because the call returns only when the
 * operation is over. The record of questions grows through a whole test, so loops compare it with
 * the count from before the round. An error number and an aborted operation are separate facts and
 * are checked separately.
 */
#include "platform/files/ShellFileOperation.h"
#include "platform/files/Trash.h"
#include "platform/files/Volumes.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/NestedDoEvents.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::ShellFunction;
using platform::ShellOperation;
using platform::ShellResult;
using namespace filejob_tests;

namespace {

// The caption is compared with its "&" mnemonic included, so callers write "&Erstatt", not
// "Erstatt". They click the result without a null check, so the caption must match the window's
// text exactly.
QPushButton* ButtonCaptioned(QWidget& window, const QString& caption)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

// Each hostile name as a file at the top and again inside a folder with a Latin-1 name, plus
// an empty folder with one. Every file holds its own name's bytes, so a file taken for its
// twin ("x\xff" for "x\xef\xbf\xbd") shows in the result.
Tree HostileTree()
{
    Tree tree;
    const QString folder = HostileFolderName();
    for (const QString& name : HostileNames()) {
        // The copy inside the folder gets a prefix, so a file that ends up on the wrong level also
        // shows by its content.
        tree[name] = platform::EncodeFileName(name);
        tree[folder + u'/' + name] = "inne i mappen: " + platform::EncodeFileName(name);
    }
    // A key that ends in "/" stands for a folder without content; an empty folder would otherwise
    // leave no trace in the tree.
    tree[folder + u'/' + platform::DecodeFileName("tom \xe6") + u'/'] = {};
    return tree;
}

// The full paths of the items at the top of a folder.
QStringList TopLevelPaths(const QString& folder)
{
    QStringList paths;
    for (const platform::FolderEntry& entry : platform::ReadFolder(folder))
        paths.append(folder + u'/' + entry.name);
    return paths;
}

// A window that exists but is hidden counts as none. The stop test relies on this twice: to wait
// until the window shows and to check that it is gone afterwards.
platform::ShellProgressWindow* ShownProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<platform::ShellProgressWindow*>(widget);
            window && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

// Gives the tests a source and a target path below the temporary home, and answers the windows an
// operation opens. Neither folder is created here; a test that needs one writes it, and some leave
// the target out on purpose.
class ShellFileOperation : public testing_support::TempHome {
protected:
    QString src() const { return root() + "/kilde"; }
    QString dst() const { return root() + "/mål"; }

    // Leaves the progress delay at its default. The stop test fills in a ShellOperation itself
    // because it needs that delay to be 0.
    ShellResult run(ShellFunction function, const QStringList& from, const QString& to, int flags)
    {
        return platform::ShellFileOperation({nullptr, function, from, to, flags});
    }

    // Hands out queued answers in the order they were queued and records title and text of the
    // windows. It lives as long as the fixture, so the record starts empty in each test but not in
    // each round of a loop.
    platform::ScopedDialogAnswerer answerer;
};

// A no is not an error: the result stays 0 and only anyOperationsAborted tells that the file was
// kept. The file must then be found in exactly one of two places, its own folder or the trash.
TEST_F(ShellFileOperation, DeleteToTrashAsksFirstAndANoKeepsTheItem)
{
    for (const int answer : {platform::vbYes, platform::vbNo}) {
        // The answer is part of the name, so the file trashed in the first round cannot be taken
        // for the one of the second.
        const QString file = writeFile(QStringLiteral("kilde/a%1.txt").arg(answer), "a");
        answerer->answerExec(answer);

        const ShellResult result = run(ShellFunction::Delete, {file}, {}, platform::FOF_ALLOWUNDO);

        const bool yes = answer == platform::vbYes;
        EXPECT_EQ(result.result, 0);
        EXPECT_EQ(result.anyOperationsAborted, !yes);
        EXPECT_EQ(QFileInfo::exists(file), !yes);
        EXPECT_EQ(QFileInfo::exists(dataHome() + "/Trash/files/" + QFileInfo(file).fileName()), yes);
        EXPECT_EQ(answerer->questions().last().title, "Slett fil");
        EXPECT_EQ(answerer->questions().last().text,
                  QStringLiteral("Er du sikker på at du vil flytte filen «%1» til papirkurven?")
                      .arg(QFileInfo(file).fileName()));
    }
}

TEST_F(ShellFileOperation, PermanentDeleteWithoutQuestionBypassesTheTrash)
{
    WriteTree(src(), {{"album/a.jpg", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});

    // The closing "/" on the album must not change what is deleted: the folder itself goes, not
    // just its content. c.txt is not in the list and has to survive.
    const ShellResult result =
        run(ShellFunction::Delete, {src() + "/album/", src() + "/b.txt"}, {}, platform::FOF_NOCONFIRMATION);

    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(ReadTree(src()), (Tree{{"c.txt", "c"}}));
    EXPECT_TRUE(answerer->questions().isEmpty());
    // Without FOF_ALLOWUNDO the trash is not even set up, so its files folder must be missing, not
    // merely empty.
    EXPECT_FALSE(QFileInfo::exists(dataHome() + "/Trash/files"));
}

// The number in the question counts the items handed in, not what lies inside them: album,
// album/a.jpg and b.txt are three entries on disk, but the list has two, so the text says 2.
TEST_F(ShellFileOperation, DeleteOfSeveralItemsAsksOnceWithTheirNumber)
{
    WriteTree(src(), {{"album/a.jpg", "a"}, {"b.txt", "b"}});
    answerer->answerExec(platform::vbYes);

    const ShellResult result = run(ShellFunction::Delete, {src() + "/album", src() + "/b.txt"}, {}, 0);

    EXPECT_TRUE(result.succeeded());
    EXPECT_TRUE(ReadTree(src()).isEmpty());
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().title, "Slett flere elementer");
    EXPECT_EQ(answerer->questions().first().text,
              "Er du sikker på at du vil slette disse 2 elementene permanent?");
}

TEST_F(ShellFileOperation, CollisionWindowAnswerForAllSettlesEveryCollision)
{
    WriteTree(src(), {{"a.txt", "ny a"}, {"b.txt", "ny b"}});
    WriteTree(dst(), {{"a.txt", "gammel a"}, {"b.txt", "gammel b"}});
    // The box has to be ticked before the click, since the click settles the window and the answer
    // would then hold for a.txt alone. Only one answer is queued, so b.txt must be settled by the
    // same one.
    answerer->answerExec([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>()->setChecked(true);
        ButtonCaptioned(dialog, "&Behold begge")->click();
    });

    const ShellResult result = run(ShellFunction::Copy, {src() + "/a.txt", src() + "/b.txt"}, dst(), 0);

    EXPECT_TRUE(result.succeeded());
    // Keeping both leaves the old file its name and puts the number of the new one before the
    // extension: a.txt becomes "a (2).txt".
    EXPECT_EQ(
        ReadTree(dst()),
        (Tree{{"a.txt", "gammel a"}, {"a (2).txt", "ny a"}, {"b.txt", "gammel b"}, {"b (2).txt", "ny b"}}));
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().title, "Erstatt eller hopp over filer");
    EXPECT_TRUE(
        answerer->questions().first().text.startsWith("Målmappen har allerede en fil med navnet «a.txt»."));
}

TEST_F(ShellFileOperation, FlagsSettleCollisionsWithoutAsking)
{
    // The third case sets both flags and shows which wins: the rename, so the old file is not
    // overwritten even though confirmation is off.
    const struct {
        int flags;
        Tree expected;
    } cases[] = {
        {platform::FOF_RENAMEONCOLLISION, {{"a.txt", "gammel"}, {"a (2).txt", "ny"}}},
        {platform::FOF_NOCONFIRMATION, {{"a.txt", "ny"}}},
        {platform::FOF_NOCONFIRMATION | platform::FOF_RENAMEONCOLLISION,
         {{"a.txt", "gammel"}, {"a (2).txt", "ny"}}},
    };
    for (const auto& c : cases) {
        // Each case needs a target with the old a.txt alone; an "a (2).txt" left by the first case
        // would make the second one fail.
        QDir(dst()).removeRecursively();
        WriteTree(src(), {{"a.txt", "ny"}});
        WriteTree(dst(), {{"a.txt", "gammel"}});

        const ShellResult result = run(ShellFunction::Copy, {src() + "/a.txt"}, dst(), c.flags);

        EXPECT_TRUE(result.succeeded()) << c.flags;
        EXPECT_EQ(ReadTree(dst()), c.expected) << c.flags;
    }
    EXPECT_TRUE(answerer->questions().isEmpty());
}

TEST_F(ShellFileOperation, MissingTargetFolderIsCreatedOnlyWhenAllowed)
{
    const struct {
        int flags;
        int answer; // 0: no question expected
        bool created;
    } cases[] = {
        {0, platform::vbNo, false}, {0, platform::vbYes, true}, {platform::FOF_NOCONFIRMMKDIR, 0, true}};
    WriteTree(src(), {{"a.txt", "a"}});
    for (const auto& c : cases) {
        // Takes away the folder and its parents, so the operation has to create several levels,
        // and a folder made in one case cannot satisfy the next.
        QDir(dst()).removeRecursively();
        const int asked = static_cast<int>(answerer->questions().size());
        if (c.answer)
            answerer->answerExec(c.answer);

        const ShellResult result =
            run(ShellFunction::Copy, {src() + "/a.txt"}, dst() + "/ny/mappe/", c.flags);

        // A no to the creation counts as not succeeded, and nothing may be copied elsewhere
        // instead.
        EXPECT_EQ(result.succeeded(), c.created);
        EXPECT_EQ(QFileInfo::exists(dst() + "/ny/mappe/a.txt"), c.created);
        EXPECT_EQ(answerer->questions().size(), asked + (c.answer ? 1 : 0));
    }
    // The target was given with a closing "/", but the question shows the path without it.
    EXPECT_EQ(answerer->questions().first().text,
              QStringLiteral("Mappen «%1/ny/mappe» finnes ikke.\n\nVil du opprette den?").arg(dst()));
}

// A relative target is never offered for creation: the error window says why it is refused,
// and nothing is written below the folder the program runs in.
TEST_F(ShellFileOperation, ARelativeTargetIsRefusedWithItsReason)
{
    const QString latin = platform::DecodeFileName("r\xf8t.txt");
    WriteTree(src(), {{"a.txt", "a"}, {latin, "l"}});
    const Tree before = ReadTree(src());
    const QString work = root() + "/arbeid";
    QDir().mkpath(work);
    const QString previous = QDir::currentPath();
    // The program now runs in an empty folder of its own, so anything created by resolving "r1"
    // against the current folder would show up there.
    ASSERT_TRUE(QDir::setCurrent(work));
    const struct {
        ShellFunction function;
        const char* target;
        int flags;
        bool asked;
    } cases[] = {{ShellFunction::Copy, "r1/", 0, true},
                 {ShellFunction::Move, "r1", 0, true},
                 {ShellFunction::Copy, "r1/", platform::FOF_NOCONFIRMMKDIR | platform::FOF_NOERRORUI, false}};
    // The refusal gives 76 for copy and move, with or without a closing "/". In the third case
    // both window flags are set, so the same number must come back without any question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const int asked = static_cast<int>(answerer->questions().size());
        if (c.asked)
            answerer->answerExec(platform::vbAbort);
        const ShellResult result =
            run(c.function, {src() + "/a.txt", src() + u'/' + latin}, c.target, c.flags);
        EXPECT_EQ(result.result, 76);
        EXPECT_FALSE(result.succeeded());
        ASSERT_EQ(answerer->questions().size(), asked + (c.asked ? 1 : 0));
        if (c.asked) {
            EXPECT_TRUE(
                answerer->questions().last().text.contains(QStringLiteral("er ingen fullstendig sti.")))
                << qPrintable(answerer->questions().last().text);
        }
    }
    // The folder lies below the temporary home, so the process has to leave it before the home is
    // taken down; later tests would otherwise inherit a current folder that is gone.
    QDir::setCurrent(previous);
    EXPECT_TRUE(QDir(work).isEmpty());
    EXPECT_EQ(ReadTree(src()), before);
}

// The same list, a missing file followed by a present one, is copied twice. With a window answered
// by Ignore the copy goes on to a.txt; without error windows it ends at the first failure.
TEST_F(ShellFileOperation, ErrorWindowNamesTheItemTheReasonAndItsNumber)
{
    WriteTree(src(), {{"a.txt", "a"}});
    QDir().mkpath(dst());
    answerer->answerExec(platform::vbIgnore);

    const ShellResult skipped = run(ShellFunction::Copy, {src() + "/borte.txt", src() + "/a.txt"}, dst(), 0);
    EXPECT_EQ(ReadTree(dst()), (Tree{{"a.txt", "a"}}));
    // Emptied between the runs, or the a.txt of the first one would hide that the second copied
    // nothing.
    QDir(dst()).removeRecursively();
    QDir().mkpath(dst());
    const ShellResult silent =
        run(ShellFunction::Copy, {src() + "/borte.txt", src() + "/a.txt"}, dst(), platform::FOF_NOERRORUI);

    // Ignoring an error does not clear it: 53 is still returned although the rest was copied, and
    // the operation does not count as aborted.
    EXPECT_EQ(skipped.result, 53);
    EXPECT_FALSE(skipped.anyOperationsAborted);
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().title, "Feil ved kopiering");
    EXPECT_EQ(
        answerer->questions().first().text,
        QStringLiteral("Kan ikke kopiere «%1/borte.txt».\n\nFinner ikke filen eller mappen.\n(Feil nr. 53)")
            .arg(src()));
    EXPECT_EQ(silent.result, 53);
    EXPECT_TRUE(silent.anyOperationsAborted);
    EXPECT_TRUE(QDir(dst()).isEmpty());
}

TEST_F(ShellFileOperation, RenameGivesANewNameButNeverTakesAnExistingOne)
{
    WriteTree(src(), {{"a.txt", "a"}, {"b.txt", "b"}});
    // Meant for the second rename. The first must go through without a window, which the count of
    // one question confirms.
    answerer->answerExec(platform::vbAbort);

    const ShellResult renamed = run(ShellFunction::Rename, {src() + "/a.txt"}, src() + "/c.txt", 0);
    const ShellResult taken = run(ShellFunction::Rename, {src() + "/c.txt"}, src() + "/b.txt", 0);

    EXPECT_TRUE(renamed.succeeded());
    // The refused rename leaves both files as they were: b.txt keeps its content and c.txt still
    // holds the "a" it brought from a.txt.
    EXPECT_EQ(taken.result, 58);
    EXPECT_EQ(ReadTree(src()), (Tree{{"b.txt", "b"}, {"c.txt", "a"}}));
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().title, "Feil ved endring av navn");
}

TEST_F(ShellFileOperation, MoveIntoAFolderWrittenWithATrailingSeparator)
{
    WriteTree(src(), {{"album/a.jpg", "a"}, {"b.txt", "b"}});
    WriteTree(dst(), {{"c.txt", "c"}});
    // Each path ends in a null and one more null ends the list. The nulls are added as QChar
    // because a string literal would be cut at the first one. The empty pieces at the end must not
    // become items, hence the size of 2.
    const QStringList list = platform::SplitFileList(src() + "/album" + QChar(u'\0') + src() + "/b.txt" +
                                                     QChar(u'\0') + QChar(u'\0'));

    const ShellResult result = run(ShellFunction::Move, list, dst() + "/", 0);

    EXPECT_EQ(list.size(), 2);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(ReadTree(dst()), (Tree{{"album/a.jpg", "a"}, {"b.txt", "b"}, {"c.txt", "c"}}));
    EXPECT_TRUE(ReadTree(src()).isEmpty());
    EXPECT_TRUE(answerer->questions().isEmpty());
}

// The window's stop reaches the operation also when it was started from a handler that
// another loop's DoEvents runs (a drop during a search).
TEST_F(ShellFileOperation, StopButtonOfTheProgressWindowEndsTheOperation)
{
    const struct {
        const char* name;
        bool insideAnotherLoop;
        bool byEsc;
    } cases[] = {
        {"stop button", false, false},
        {"Esc, inside another loop", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveTree(dst());
        Tree files;
        QStringList sources;
        for (int i = 0; i < 20; ++i) {
            // Two digits filled with zeros, so the names run from fil00.bin to fil19.bin.
            const QString name = QStringLiteral("fil%1.bin").arg(i, 2, 10, QChar(u'0'));
            // Twenty files of 1 << 20 = 1048576 bytes leave work to do when the stop arrives; with
            // a few tiny files the copy could be over first.
            files[name] = Bytes(1 << 20, char('a' + i));
            sources.append(src() + "/" + name);
        }
        WriteTree(src(), files);
        QDir().mkpath(dst());
        // The stop comes once the window shows.
        QString title;
        // The copy blocks this function, so the timer can fire only while the operation handles
        // events. It must therefore be started before the call, and it polls at interval 0 until a
        // window is visible.
        QTimer click;
        QObject::connect(&click, &QTimer::timeout, [&title, &c, &click] {
            if (platform::ShellProgressWindow* window = ShownProgressWindow()) {
                // Stopped before the key or click is sent, so that a further timeout cannot send a
                // second stop.
                click.stop();
                // Read here because the window is gone once the operation has returned.
                title = window->windowTitle();
                if (c.byEsc)
                    QTest::keyClick(window, Qt::Key_Escape);
                else
                    QTest::mouseClick(window->stopButton(), Qt::LeftButton);
            }
        });
        click.start(0);

        ShellOperation operation{nullptr, ShellFunction::Copy, sources, dst(), 0};
        // With the default delay a quick copy could end without ever showing the window, and
        // nobody would press stop.
        operation.progressDelayMs = 0;
        ShellResult result;
        const auto copy = [&] { result = platform::ShellFileOperation(operation); };
        if (c.insideAnotherLoop)
            testing_support::RunInsideDoEvents(copy);
        else
            copy();

        EXPECT_EQ(title, "Kopierer...");
        // Stopping is no error either: the result stays 0 and the abort is told apart by its own
        // field.
        EXPECT_EQ(result.result, 0);
        EXPECT_TRUE(result.anyOperationsAborted);
        // Fewer files than the 20 sources proves that the stop came in time, and the next check
        // that the file being copied at that moment left no half-written remains.
        EXPECT_LT(ReadTree(dst()).size(), files.size());
        EXPECT_TRUE(PartialFiles(dst()).isEmpty());
        EXPECT_EQ(ShownProgressWindow(), nullptr);
    }
}

// Two presenters get the same single report right after they are built. One keeps the default
// delay and must show nothing yet; the other has a delay of 0 and must show its window at once.
TEST(ShellProgress, WindowAppearsOnlyOnceTheOperationHasRunForAWhile)
{
    bool stopped = false;
    platform::ShellProgressPresenter shortOne(nullptr, platform::ShellVerb::Copy, [&] { stopped = true; });
    platform::ShellProgressPresenter longOne(
        nullptr, platform::ShellVerb::Trash, [&] { stopped = true; }, 0);
    // The first two numbers appear as "3 av 10 elementer", and of the path only the last part,
    // bilde.jpg, is shown.
    const platform::FileJobProgress progress{3, 10, 300, 1000, "/mappe/bilde.jpg"};

    shortOne.report(progress);
    longOne.report(progress);

    EXPECT_EQ(shortOne.window(), nullptr);
    ASSERT_NE(longOne.window(), nullptr);
    EXPECT_TRUE(longOne.window()->isVisible());
    EXPECT_EQ(longOne.window()->windowTitle(), "Flytter til papirkurven...");
    QStringList texts;
    for (const QLabel* label : longOne.window()->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("bilde.jpg"));
    EXPECT_TRUE(texts.contains("3 av 10 elementer"));
    EXPECT_FALSE(stopped);
    // Both callbacks set the same flag, but only the second presenter has a window, so the key can
    // reach no other.
    QTest::keyClick(longOne.window(), Qt::Key_Escape);
    EXPECT_TRUE(stopped);
}

TEST_F(ShellFileOperation, NamesWhateverTheirBytesAreCopiedAndMovedWhole)
{
    // Empty when the machine offers no second volume to write to; the two cases that cross volumes
    // are then skipped.
    const QString otherVolume = OtherVolumeBase(root());
    const struct {
        const char* what;
        ShellFunction function;
        bool acrossVolumes;
    } cases[] = {
        {"copy", ShellFunction::Copy, false},
        {"move within the volume", ShellFunction::Move, false},
        {"copy to another volume", ShellFunction::Copy, true},
        {"move to another volume", ShellFunction::Move, true},
    };
    for (const auto& c : cases) {
        if (c.acrossVolumes && otherVolume.isEmpty())
            continue;
        SCOPED_TRACE(c.what);
        RemoveTree(src());
        // Written anew in each round because a move empties the source.
        WriteTree(src(), HostileTree());
        QTemporaryDir volume(otherVolume + "/mål-XXXXXX");
        const QString target = (c.acrossVolumes ? volume.path() : root()) + u'/' + HostileFolderName();
        RemoveTree(target);

        // The target does not exist yet and has an odd name itself. The flag lets it be created
        // without a question, which the check after the loop relies on.
        const ShellResult result =
            run(c.function, TopLevelPaths(src()), target, platform::FOF_NOCONFIRMMKDIR);

        EXPECT_EQ(result.result, 0);
        EXPECT_FALSE(result.anyOperationsAborted);
        EXPECT_EQ(ReadTree(target), HostileTree());
        // A copy must leave the source whole and a move must leave nothing behind, also across
        // volumes, where a plain rename cannot do the work.
        EXPECT_EQ(ReadTree(src()), c.function == ShellFunction::Copy ? HostileTree() : Tree{});
        EXPECT_TRUE(PartialFiles(target).isEmpty());
        RemoveTree(target);
    }
    EXPECT_TRUE(answerer->questions().isEmpty());
}

TEST_F(ShellFileOperation, NamesWhateverTheirBytesAreDeletedForGoodOrIntoTheTrashAndOutAgain)
{
    WriteTree(src(), HostileTree());
    // Collected once and used for all three deletes, since the same tree is written or put back at
    // the same paths.
    const QStringList items = TopLevelPaths(src());
    const ShellResult deleted = run(ShellFunction::Delete, items, {}, platform::FOF_NOCONFIRMATION);
    EXPECT_TRUE(deleted.succeeded());
    EXPECT_TRUE(platform::ReadFolder(src()).isEmpty());

    // Trashed, then put back by what the trash's listing says: every byte where it was.
    const int trashFlags = platform::FOF_NOCONFIRMATION | platform::FOF_ALLOWUNDO;
    WriteTree(src(), HostileTree());
    EXPECT_TRUE(run(ShellFunction::Delete, items, {}, trashFlags).succeeded());
    EXPECT_TRUE(platform::ReadFolder(src()).isEmpty());
    // The trash counts items as they were handed in: a folder is one, whatever it holds.
    EXPECT_EQ(platform::TrashCount(), items.size());
    for (const platform::TrashEntry& entry : platform::TrashEntries())
        platform::RenamePath(entry.filesPath(), entry.originalPath);
    EXPECT_EQ(ReadTree(src()), HostileTree());

    // Trashed again and emptied: nothing is left of the items nor of their info files.
    const QString trash = dataHome() + "/Trash";
    EXPECT_TRUE(run(ShellFunction::Delete, items, {}, trashFlags).succeeded());
    // The deletes above run without confirmation, so this answer waits for the emptying, which
    // does ask.
    answerer->answerExec(platform::vbYes);
    EXPECT_TRUE(platform::EmptyTrash(nullptr).succeeded());
    EXPECT_EQ(platform::TrashCount(), 0);
    EXPECT_TRUE(platform::ReadFolder(trash + "/files").isEmpty());
    EXPECT_TRUE(platform::ReadFolder(trash + "/info").isEmpty());
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().text,
              QStringLiteral("Er du sikker på at du vil slette alle disse %1 elementene permanent?")
                  .arg(items.size()));
}

// The bytes ef bf bd are the valid UTF-8 form of the replacement mark, which is what a lossy
// conversion would make of ff. A rename to "x\xff" that went through such a conversion would run
// into the twin already there.
TEST_F(ShellFileOperation, RenameToAndFromANameThatIsNotUtf8)
{
    const QString latin = platform::DecodeFileName("bl\xe5"
                                                   "b\xe6r.jpg");
    WriteTree(src(), {{"a.jpg", "a"}, {platform::DecodeFileName("x\xef\xbf\xbd"), "twin"}});

    // For a rename the target may be a bare name, which lands in the folder of the source; a copy
    // or move refuses a relative target.
    EXPECT_TRUE(run(ShellFunction::Rename, {src() + "/a.jpg"}, latin, 0).succeeded());
    EXPECT_EQ(ReadTree(src()), (Tree{{latin, "a"}, {platform::DecodeFileName("x\xef\xbf\xbd"), "twin"}}));
    EXPECT_TRUE(
        run(ShellFunction::Rename, {src() + u'/' + latin}, platform::DecodeFileName("x\xff"), 0).succeeded());
    EXPECT_EQ(ReadTree(src()), (Tree{{platform::DecodeFileName("x\xff"), "a"},
                                     {platform::DecodeFileName("x\xef\xbf\xbd"), "twin"}}));
}

// The windows show each byte that is not UTF-8 as a replacement mark; the operation still acts
// on the real file.
TEST_F(ShellFileOperation, QuestionsShowANameThatIsNotUtf8WithReplacementMarks)
{
    const QString latin = platform::DecodeFileName("bl\xe5"
                                                   "b\xe6r.jpg");
    WriteTree(src(), {{latin, "ny"}});
    WriteTree(dst(), {{latin, "gammel"}});
    // Queued in the order of the windows: the first answer is for the collision during the copy,
    // the second for the question before the delete.
    answerer->answerExec([](QDialog& dialog) { ButtonCaptioned(dialog, "&Erstatt")->click(); })
        .answerExec(platform::vbYes);

    EXPECT_TRUE(run(ShellFunction::Copy, {src() + u'/' + latin}, dst(), 0).succeeded());
    EXPECT_TRUE(run(ShellFunction::Delete, {src() + u'/' + latin}, {}, 0).succeeded());

    EXPECT_EQ(ReadTree(dst()), (Tree{{latin, "ny"}}));
    EXPECT_TRUE(ReadTree(src()).isEmpty());
    ASSERT_EQ(answerer->questions().size(), 2);
    EXPECT_TRUE(answerer->questions().at(0).text.startsWith(
        QStringLiteral(u"Målmappen har allerede en fil med navnet «bl\uFFFDb\uFFFDr.jpg».")));
    EXPECT_EQ(answerer->questions().at(1).text,
              QStringLiteral(u"Er du sikker på at du vil slette filen «bl\uFFFDb\uFFFDr.jpg» permanent?"));
}

// A name that is a FIFO, not a file, would block a copy that opened it for ever: it is
// reported (75) and the rest is copied; without error windows the operation ends there.
TEST_F(ShellFileOperation, AFifoAmongTheItemsIsReportedAndNeverWaitedOn)
{
    const QString fifo = platform::DecodeFileName("r\xf8r");
    for (const int flags : {0, int(platform::FOF_NOERRORUI)}) {
        SCOPED_TRACE(flags);
        RemoveTree(src());
        RemoveTree(dst());
        WriteTree(src(), {{"a.txt", "a"}, {"mappe/c.txt", "c"}});
        // Created through the system call with the encoded bytes, as its name is not UTF-8. It
        // lies inside a folder, so the copy meets it on the way down and not in its own list.
        ASSERT_EQ(::mkfifo(platform::EncodeFileName(src() + "/mappe/" + fifo).constData(), 0600), 0);
        const qsizetype asked = answerer->questions().size();
        if (flags == 0)
            answerer->answerExec(platform::vbIgnore);

        const ShellResult result = run(ShellFunction::Copy, {src() + "/a.txt", src() + "/mappe"}, dst(),
                                       platform::FOF_NOCONFIRMMKDIR | flags);

        EXPECT_EQ(result.result, 75);
        if (flags == 0) {
            EXPECT_FALSE(result.anyOperationsAborted);
            // The file next to the FIFO arrives as well: ignoring the error skips one entry, not
            // the whole folder.
            EXPECT_EQ(ReadTree(dst()), (Tree{{"a.txt", "a"}, {"mappe/c.txt", "c"}}));
            ASSERT_EQ(answerer->questions().size(), asked + 1);
            EXPECT_TRUE(answerer->questions().last().text.startsWith(
                QStringLiteral(u"Kan ikke kopiere «%1/mappe/r\uFFFDr».").arg(src())));
            EXPECT_TRUE(answerer->questions().last().text.endsWith("(Feil nr. 75)"));
        } else {
            EXPECT_TRUE(result.anyOperationsAborted);
            EXPECT_EQ(answerer->questions().size(), asked);
        }
        EXPECT_FALSE(platform::PathExists(dst() + "/mappe/" + fifo));
    }
}
