#include "zqFileListTest.h"

#include "platform/files/NativeFiles.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/PaintedText.h"
#include "platform/testing/QtWarnings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

class FileListMouse : public FileListTest {
protected:
    zqFileList& threeFiles(const std::function<void(zqFileList&)>& design = {})
    {
        for (const char* name : {"a.txt", "b.txt", "et_langt_navn.txt"})
            file(QString::fromLatin1(name));
        return listed(design);
    }

    // The events of the pointer the host heard, in order.
    static void Listen(zqFileList& list, QStringList& seen)
    {
        QObject::connect(&list, &zqFileList::MouseUp, [&seen](qint16 button, qint16, float, float) {
            seen << QStringLiteral("MouseUp %1").arg(button);
        });
        QObject::connect(&list, &zqFileList::Click, [&seen] { seen << "Click"; });
    }

    static QPoint EmptySpace(const zqFileList& list) { return {10, list.hWnd()->viewport()->height() - 20}; }

    static QPoint RowText(const zqFileList& list, int row, int x = 30)
    {
        return {x, list.hWnd()->visualRect(list.rows().index(row, 0)).center().y()};
    }

    // The tip windows that exist for the list (those taken down are gone at once here).
    static int Tips(const zqFileList& list)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int tips = 0;
        for (const QWidget* child :
             list.hWnd()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            tips += child->windowType() == Qt::ToolTip ? 1 : 0;
        return tips;
    }

    static void MoveWithoutButton(QWidget* viewport, const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }

    static QLineEdit* Editor(const zqFileList& list) { return list.hWnd()->findChild<QLineEdit*>(); }
};

TEST_F(FileListMouse, APressOnEmptySpaceEndsWithReleaseAndClick)
{
    zqFileList& list = threeFiles();
    QStringList seen;
    Listen(list, seen);
    QWidget* viewport = list.hWnd()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, EmptySpace(list));
    QTest::mouseMove(viewport, RowText(list, 1));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowText(list, 1));
    MoveWithoutButton(viewport, RowText(list, 0));
    EXPECT_EQ(seen, QStringList({"MouseUp 1", "Click"})) << "once, not again at the next move";
}

TEST_F(FileListMouse, AReleaseTheListKeptComesWithTheNextMove)
{
    const struct {
        bool multiSelect;
        QStringList expected;
    } cases[] = {{true, {"MouseUp 2", "Click"}}, {false, {}}};
    for (const auto& c : cases) {
        zqFileList& list = threeFiles([&](zqFileList& list) { list.setMultiSelect(c.multiSelect); });
        QStringList seen;
        Listen(list, seen);
        QWidget* viewport = list.hWnd()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(EmptySpace(list)),
                          QPointF(viewport->mapToGlobal(EmptySpace(list))), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        MoveWithoutButton(viewport, EmptySpace(list));
        MoveWithoutButton(viewport, EmptySpace(list) - QPoint(0, 5));
        EXPECT_EQ(seen, c.expected) << c.multiSelect;
    }
}

TEST_F(FileListMouse, TheRowTipShowsOverARowsTextOnly)
{
    zqFileList& list = threeFiles([](zqFileList& list) {
        list.setzqToolTip("Tips");
        list.setzqToolTipDelayTime(1);
    });
    QWidget* viewport = list.hWnd()->viewport();
    const struct {
        const char* what;
        std::function<void()> step;
        int tips;
    } steps[] = {
        {"over the first name", [&] { MoveWithoutButton(viewport, RowText(list, 0)); }, 1},
        {"right of the name", [&] { MoveWithoutButton(viewport, RowText(list, 0, 400)); }, 0},
        {"back over it", [&] { MoveWithoutButton(viewport, RowText(list, 0)); }, 1},
        {"taken down", [&] { list.zqToolTipDestroy(); }, 0},
        {"the same row again", [&] { MoveWithoutButton(viewport, RowText(list, 0, 35)); }, 0},
        {"another row", [&] { MoveWithoutButton(viewport, RowText(list, 2)); }, 1},
        {"the first row after leaving it", [&] { MoveWithoutButton(viewport, RowText(list, 0)); }, 1},
        {"empty space", [&] { MoveWithoutButton(viewport, EmptySpace(list)); }, 0},
    };
    for (const auto& s : steps) {
        s.step();
        EXPECT_EQ(Tips(list), s.tips) << s.what;
    }
}

// A tip names the row it was made for: once the rows change or move under the pointer, or
// the host has no text for the row now under it, it goes, and a move brings the row's own.
TEST_F(FileListMouse, TheRowTipGoesWhenItsRowIsNoLongerUnderThePointer)
{
    for (int i = 0; i < 60; ++i)
        file(QStringLiteral("fil%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    const struct {
        const char* what;
        std::function<void(zqFileList&)> change;
    } cases[] = {
        {"its row removed", [](zqFileList& list) { list.RemoveFile(1); }},
        {"a row added", [this](zqFileList& list) { list.AddFile(file(QStringLiteral("aaa.txt")), 1); }},
        {"the list read again", [](zqFileList& list) { list.Refresh(); }},
        {"the rows sorted the other way", [](zqFileList& list) { list.SortColumn(0, 1); }},
        {"scrolled", [](zqFileList& list) { list.hWnd()->verticalScrollBar()->setValue(5); }},
        {"no text for the next row",
         [](zqFileList& list) {
             list.setzqToolTip({});
             MoveWithoutButton(list.hWnd()->viewport(), RowText(list, 2));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zqFileList& list = listed([](zqFileList& list) {
            list.setzqToolTip("Tips");
            list.setzqToolTipDelayTime(1);
        });
        QWidget* viewport = list.hWnd()->viewport();
        MoveWithoutButton(viewport, RowText(list, 0));
        ASSERT_EQ(Tips(list), 1);
        c.change(list);
        EXPECT_EQ(Tips(list), 0);
        const int top = list.hWnd()->indexAt(QPoint(30, 5)).row();
        MoveWithoutButton(viewport, RowText(list, top, 32));
        EXPECT_EQ(Tips(list), list.zqToolTip().isEmpty() ? 0 : 1) << "the row under the pointer";
    }
}

// A window over the list (a message box, a dialog) takes the pointer away from it, and gives
// it back without a move where it now stands when it goes: Qt marks the list as under the
// pointer, then tells it. A tip then shows for the row there only, not for the row it left.
TEST_F(FileListMouse, ThePointerComingBackShowsOnlyTheTipOfTheRowItStandsOn)
{
    zqFileList& list = threeFiles([](zqFileList& list) { list.setzqToolTipDelayTime(1); });
    // The host's tip names the row under the pointer, and there is none over empty space.
    QObject::connect(&list, &zqFileList::MouseMove, [&list](qint16, qint16, float x, float y) {
        const qint32 row = list.HitTest(x, y);
        list.setzqToolTip(row > 0 ? QStringLiteral("Tips %1").arg(row) : QString());
    });
    QWidget* viewport = list.hWnd()->viewport();
    // The tips that show once the pointer has rested well past the delay.
    const auto shownTips = [viewport] {
        const auto shown = [viewport] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QList<QWidget*> tips;
            for (QWidget* child : viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->windowType() == Qt::ToolTip && child->isVisible())
                    tips << child;
            return tips;
        };
        static_cast<void>(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 2000));
        QStringList texts;
        for (QWidget* tip : shown())
            texts << testing_support::PaintedTexts(*tip).join(u'|');
        return texts;
    };
    testing_support::QuietOffscreenNotices quiet;
    // The events tell the list where the pointer is; the system's pointer itself stands
    // away from the list, where no tip comes over it.
    QCursor::setPos(list.mapToGlobal(QPoint(list.width() + 100, list.height() + 100)));
    // What the system tells of that move reaches the windows before the test goes on.
    QCoreApplication::processEvents();
    viewport->setAttribute(Qt::WA_UnderMouse, true);
    MoveWithoutButton(viewport, RowText(list, 0));
    ASSERT_EQ(shownTips(), QStringList({"Tips 1"}));

    const struct {
        const char* where;
        QPoint at;
        QStringList tips;
    } cases[] = {
        {"empty space", EmptySpace(list), {}},
        {"another row", RowText(list, 2), {"Tips 3"}},
        {"right of the row's name", RowText(list, 2, 400), {}},
    };
    for (const auto& c : cases) {
        QEvent leave(QEvent::Leave);
        viewport->setAttribute(Qt::WA_UnderMouse, false);
        QApplication::sendEvent(viewport, &leave);
        viewport->setAttribute(Qt::WA_UnderMouse, true);
        QEnterEvent enter(QPointF(c.at), QPointF(c.at), QPointF(viewport->mapToGlobal(c.at)));
        QApplication::sendEvent(viewport, &enter);
        EXPECT_EQ(shownTips(), c.tips) << c.where;
    }
}

TEST_F(FileListMouse, NoTipWithoutTextOrTitle)
{
    zqFileList& list = threeFiles();
    MoveWithoutButton(list.hWnd()->viewport(), RowText(list, 0));
    EXPECT_EQ(Tips(list), 0);
}

TEST_F(FileListMouse, RenamingInPlaceAsksTheHostBeforeAndAfter)
{
    const struct {
        const char* what;
        qint16 cancelBefore, cancelAfter;
        bool escape;
        QStringList events;
        QString shown;
    } cases[] = {
        {"refused", 1, 0, false, {"Before"}, "b.txt"},
        {"taken", 0, 0, false, {"Before", "After nytt.txt"}, "nytt.txt"},
        {"cancelled by the host", 0, 1, false, {"Before", "After nytt.txt"}, "b.txt"},
        {"left with Esc", 0, 0, true, {"Before", "After "}, "b.txt"},
    };
    for (const auto& c : cases) {
        zqFileList& list = threeFiles();
        QStringList seen;
        QObject::connect(&list, &zqFileList::BeforeLabelEdit, [&](qint16& cancel) {
            seen << "Before";
            cancel = c.cancelBefore;
        });
        QObject::connect(&list, &zqFileList::AfterLabelEdit, [&](qint16& cancel, QString& text) {
            seen << "After " + text;
            cancel = c.cancelAfter;
        });
        ASSERT_TRUE(list.ListFind(folder() + "b.txt"));
        const QtWarnings warnings;
        list.StartLabelEdit();
        QLineEdit* editor = Editor(list);
        EXPECT_EQ(editor != nullptr, c.cancelBefore == 0) << c.what;
        if (editor != nullptr) {
            EXPECT_EQ(editor->text(), "b.txt");
            editor->selectAll();
            QTest::keyClicks(editor, "nytt.txt");
            QTest::keyClick(editor, c.escape ? Qt::Key_Escape : Qt::Key_Return);
            // Enter hands the text over once the editor has seen the key.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(seen, c.events) << c.what;
        EXPECT_EQ(list.GetItem(0, 2), c.shown) << c.what;
        EXPECT_EQ(warnings.caught(), QStringList()) << c.what;
    }
}

// A list destroyed while a name is being edited takes the edit with it: the file keeps its
// name, and the list, half gone, is not asked to rename it.
TEST_F(FileListMouse, AListDestroyedDuringALabelEditLeavesTheFileAsItWas)
{
    zqFileList& list = threeFiles();
    ASSERT_TRUE(list.ListFind(folder() + "b.txt"));
    list.StartLabelEdit();
    QLineEdit* editor = Editor(list);
    ASSERT_NE(editor, nullptr);
    editor->setText("nytt.txt");
    editor->setFocus();
    QCoreApplication::processEvents();

    destroyList();
    QCoreApplication::processEvents();

    EXPECT_TRUE(platform::IsFilePath(folder() + "b.txt"));
    EXPECT_FALSE(platform::PathExists(folder() + "nytt.txt"));
}

TEST_F(FileListMouse, AnAutomaticListEditsOnF2)
{
    zqFileList& list = threeFiles([](zqFileList& list) { list.setLabelEdit(0); });
    int before = 0;
    QObject::connect(&list, &zqFileList::BeforeLabelEdit, [&](qint16&) { ++before; });
    list.hWnd()->setFocus();
    QTest::keyClick(list.hWnd(), Qt::Key_F2);
    EXPECT_EQ(before, 1);
    EXPECT_NE(Editor(list), nullptr);
}

} // namespace
