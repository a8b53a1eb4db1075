#include "platform/files/ShellFileOperation.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"
#include "platform/files/Trash.h"
#include "platform/files/Volumes.h"
#include "platform/testing/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using platform::ShellFunction;
using platform::ShellOperation;
using platform::ShellResult;
using namespace filejob_tests;

namespace {

QPushButton* ButtonCaptioned(QWidget& window, const QString& caption)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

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

class ShellFileOperation : public testing_support::TempHome {
protected:
    QString src() const { return root() + "/kilde"; }
    QString dst() const { return root() + "/mål"; }

    ShellResult run(ShellFunction function, const QStringList& from, const QString& to, int flags)
    {
        return platform::ShellFileOperation({nullptr, function, from, to, flags});
    }

    platform::ScopedDialogAnswerer answerer;
};

TEST_F(ShellFileOperation, DeleteToTrashAsksFirstAndANoKeepsTheItem)
{
    for (const int answer : {platform::vbYes, platform::vbNo}) {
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

    const ShellResult result =
        run(ShellFunction::Delete, {src() + "/album/", src() + "/b.txt"}, {}, platform::FOF_NOCONFIRMATION);

    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(ReadTree(src()), (Tree{{"c.txt", "c"}}));
    EXPECT_TRUE(answerer->questions().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dataHome() + "/Trash/files"));
}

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
    answerer->answerExec([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>()->setChecked(true);
        ButtonCaptioned(dialog, "&Behold begge")->click();
    });

    const ShellResult result = run(ShellFunction::Copy, {src() + "/a.txt", src() + "/b.txt"}, dst(), 0);

    EXPECT_TRUE(result.succeeded());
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
        QDir(dst()).removeRecursively();
        const int asked = static_cast<int>(answerer->questions().size());
        if (c.answer)
            answerer->answerExec(c.answer);

        const ShellResult result =
            run(ShellFunction::Copy, {src() + "/a.txt"}, dst() + "/ny/mappe/", c.flags);

        EXPECT_EQ(result.succeeded(), c.created);
        EXPECT_EQ(QFileInfo::exists(dst() + "/ny/mappe/a.txt"), c.created);
        EXPECT_EQ(answerer->questions().size(), asked + (c.answer ? 1 : 0));
    }
    EXPECT_EQ(answerer->questions().first().text,
              QStringLiteral("Mappen «%1/ny/mappe» finnes ikke.\n\nVil du opprette den?").arg(dst()));
}

TEST_F(ShellFileOperation, ErrorWindowNamesTheItemTheReasonAndItsNumber)
{
    WriteTree(src(), {{"a.txt", "a"}});
    QDir().mkpath(dst());
    answerer->answerExec(platform::vbIgnore);

    const ShellResult skipped = run(ShellFunction::Copy, {src() + "/borte.txt", src() + "/a.txt"}, dst(), 0);
    EXPECT_EQ(ReadTree(dst()), (Tree{{"a.txt", "a"}}));
    QDir(dst()).removeRecursively();
    QDir().mkpath(dst());
    const ShellResult silent =
        run(ShellFunction::Copy, {src() + "/borte.txt", src() + "/a.txt"}, dst(), platform::FOF_NOERRORUI);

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
    answerer->answerExec(platform::vbAbort);

    const ShellResult renamed = run(ShellFunction::Rename, {src() + "/a.txt"}, src() + "/c.txt", 0);
    const ShellResult taken = run(ShellFunction::Rename, {src() + "/c.txt"}, src() + "/b.txt", 0);

    EXPECT_TRUE(renamed.succeeded());
    EXPECT_EQ(taken.result, 58);
    EXPECT_EQ(ReadTree(src()), (Tree{{"b.txt", "b"}, {"c.txt", "a"}}));
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().title, "Feil ved endring av navn");
}

TEST_F(ShellFileOperation, MoveIntoAFolderWrittenWithATrailingSeparator)
{
    WriteTree(src(), {{"album/a.jpg", "a"}, {"b.txt", "b"}});
    WriteTree(dst(), {{"c.txt", "c"}});
    const QStringList list = platform::SplitFileList(src() + "/album" + QChar(u'\0') + src() + "/b.txt" +
                                                     QChar(u'\0') + QChar(u'\0'));

    const ShellResult result = run(ShellFunction::Move, list, dst() + "/", 0);

    EXPECT_EQ(list.size(), 2);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(ReadTree(dst()), (Tree{{"album/a.jpg", "a"}, {"b.txt", "b"}, {"c.txt", "c"}}));
    EXPECT_TRUE(ReadTree(src()).isEmpty());
    EXPECT_TRUE(answerer->questions().isEmpty());
}

TEST_F(ShellFileOperation, StopButtonOfTheProgressWindowEndsTheOperation)
{
    Tree files;
    QStringList sources;
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("fil%1.bin").arg(i, 2, 10, QChar(u'0'));
        files[name] = Bytes(1 << 20, char('a' + i));
        sources.append(src() + "/" + name);
    }
    WriteTree(src(), files);
    QDir().mkpath(dst());
    QString title;
    QTimer click;
    click.setSingleShot(true);
    QObject::connect(&click, &QTimer::timeout, [&title] {
        if (platform::ShellProgressWindow* window = ShownProgressWindow()) {
            title = window->windowTitle();
            QTest::mouseClick(window->stopButton(), Qt::LeftButton);
        }
    });
    click.start(0);

    ShellOperation operation{nullptr, ShellFunction::Copy, sources, dst(), 0};
    operation.progressDelayMs = 0;
    const ShellResult result = platform::ShellFileOperation(operation);

    EXPECT_EQ(title, "Kopierer...");
    EXPECT_EQ(result.result, 0);
    EXPECT_TRUE(result.anyOperationsAborted);
    EXPECT_LT(ReadTree(dst()).size(), files.size());
    EXPECT_TRUE(PartialFiles(dst()).isEmpty());
    EXPECT_EQ(ShownProgressWindow(), nullptr);
}

TEST(ShellProgress, WindowAppearsOnlyOnceTheOperationHasRunForAWhile)
{
    bool stopped = false;
    platform::ShellProgressPresenter shortOne(nullptr, platform::ShellVerb::Copy, [&] { stopped = true; });
    platform::ShellProgressPresenter longOne(
        nullptr, platform::ShellVerb::Trash, [&] { stopped = true; }, 0);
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
    QTest::keyClick(longOne.window(), Qt::Key_Escape);
    EXPECT_TRUE(stopped);
}
