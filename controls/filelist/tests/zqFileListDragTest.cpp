/*
 * Plays drags into, over and out of the file list and checks which effect is offered, what the
 * host hears and how paths travel as a URI list. Incoming drags are made of single events sent to
 * the viewport, while a drag out starts from simulated mouse moves and is checked inside the
 * OLEStartDrag handler, when the list counts itself as dragging. The DragFiles tests use mime data
 * without a list, and the scrolling test steps a manual clock.
 */
#include "zqFileListTest.h"

#include "controls/KontrollTimer.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileListDragData.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMimeData>
#include <QUrl>

namespace {

class FileListDrag : public FileListTest {
protected:
    struct Outcome {
        bool accepted = false;
        Qt::DropAction action = Qt::IgnoreAction;
    };

    // One drag event, as the platform hands it to the list view, at a point of the view.
    // Moves and the drop go where the drag entered, so a drag begins with DragEnter.
    static Outcome Send(const zqFileList& list, QEvent::Type type, const QPoint& at,
                        Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // Drag events keep only a pointer to their data, so the one static object serves all
        // events of a drag and outlives each of them.
        static QMimeData data;
        // Both copy and move are permitted, so the action read back shows which of them the list
        // chose.
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QWidget* viewport = list.hWnd()->viewport();
        // Enter and move events derive from QDropEvent, so one pointer holds all three kinds. A
        // type other than those two is sent as a drop.
        std::unique_ptr<QDropEvent> event;
        if (type == QEvent::DragEnter)
            event = std::make_unique<QDragEnterEvent>(at, actions, &data, buttons, Qt::NoModifier);
        else if (type == QEvent::DragMove)
            event = std::make_unique<QDragMoveEvent>(at, actions, &data, buttons, Qt::NoModifier);
        else
            event = std::make_unique<QDropEvent>(QPointF(at), actions, &data, buttons, Qt::NoModifier);
        // sendEvent delivers before it returns, so the acceptance and the action can be read from
        // the event straight away.
        QApplication::sendEvent(viewport, event.get());
        return {event->isAccepted(), event->dropAction()};
    }

    static QPoint RowPoint(const zqFileList& list, int row)
    {
        return list.hWnd()->visualRect(list.rows().index(row, 0)).center();
    }

    // This point is below the last row only while the listing is short, as with the three rows of
    // folderAndFiles.
    static QPoint Empty(const zqFileList& list) { return {10, list.hWnd()->viewport()->height() - 60}; }

    static int FirstVisibleRow(const zqFileList& list) { return list.hWnd()->indexAt(QPoint(1, 1)).row(); }

    // The rows (from 1) the host heard OLEDragOver for, with the effect offered.
    struct Heard {
        QList<std::pair<int, int>> overs;
        // The handler keeps references to this object and to the list, so both must live as long
        // as events can arrive.
        void listen(zqFileList& list)
        {
            QObject::connect(
                &list, &zqFileList::OLEDragOver,
                [this, &list](const QMimeData*, qint32& effect, qint16, qint16, float x, float y, qint16) {
                    // The event gives its position in pixels while HitTest takes fifteen units a
                    // pixel, hence the factor. The effect is noted as the list offers it, before
                    // any change by the host.
                    overs.append({list.HitTest(x * 15, y * 15), effect});
                });
        }
    };

    // The folder is listed first, so rows 0, 1 and 2 are mappe, a.txt and b.txt. The control's own
    // numbers start at 1, which makes the folder item 1.
    zqFileList& folderAndFiles()
    {
        subfolder("mappe");
        file("a.txt");
        file("b.txt");
        return listed([](zqFileList& list) {
            list.setShowFolders(true);
            list.setOLEDragMode(1);
        });
    }
};

TEST_F(FileListDrag, ADragFromElsewhereDropsOnFolderRowsAndTheList)
{
    zqFileList& list = folderAndFiles();
    Heard heard;
    heard.listen(list);

    Outcome outcome = Send(list, QEvent::DragEnter, RowPoint(list, 0));
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.action, Qt::CopyAction);
    EXPECT_EQ(list.GetHighlightItem(), 1) << "the folder is the drop target";

    outcome = Send(list, QEvent::DragMove, RowPoint(list, 1));
    EXPECT_TRUE(outcome.accepted) << "copying onto the list is offered";
    // 0 stands for no highlighted item, since items count from 1.
    EXPECT_EQ(list.GetHighlightItem(), 0);

    outcome = Send(list, QEvent::DragMove, Empty(list));
    EXPECT_TRUE(outcome.accepted);
    // Each pair is an item and its effect: the folder and then a.txt, both with 1 for copy. The
    // third event, over empty space, adds no pair.
    EXPECT_EQ(heard.overs, (QList<std::pair<int, int>>{{1, 1}, {2, 1}})) << "empty space raises nothing";
}

TEST_F(FileListDrag, TheHostChoosesTheEffectAndGetsTheDrop)
{
    zqFileList& list = folderAndFiles();
    QObject::connect(&list, &zqFileList::OLEDragOver,
                     [](const QMimeData*, qint32& effect, qint16, qint16 shift, float, float, qint16) {
                         // The effect is passed by reference, and the 2 written here comes back
                         // from the drag event as a move.
                         effect = 2;
                         Q_UNUSED(shift);
                     });
    QList<int> highlightAtDrop;
    QList<int> effects;
    QObject::connect(&list, &zqFileList::OLEDragDrop,
                     [&](const QMimeData* data, qint32& effect, qint16, qint16, float, float) {
                         EXPECT_NE(data, nullptr);
                         // The highlight must be read inside the handler, because it is gone once
                         // the drop has been handled.
                         highlightAtDrop << list.GetHighlightItem();
                         effects << effect;
                         // An effect of 0 refuses the drop, which leaves the drop event
                         // unaccepted.
                         effect = 0;
                     });
    EXPECT_EQ(Send(list, QEvent::DragEnter, RowPoint(list, 1)).action, Qt::MoveAction);
    EXPECT_EQ(Send(list, QEvent::DragMove, RowPoint(list, 0)).action, Qt::MoveAction);
    const Outcome dropped = Send(list, QEvent::Drop, RowPoint(list, 0));
    EXPECT_EQ(highlightAtDrop, QList<int>({1})) << "the target folder is known to the host";
    EXPECT_EQ(list.GetHighlightItem(), 0) << "and removed after the drop";
    EXPECT_FALSE(dropped.accepted) << "the host refused it";
    EXPECT_EQ(effects.size(), 1);
}

TEST_F(FileListDrag, ADragOutOfTheListIsNeverDroppedOnItsOwnFiles)
{
    zqFileList& list = folderAndFiles();
    Heard heard;
    heard.listen(list);
    QStringList seen;
    // This handler runs in the middle of the mouse move that starts the drag, so the events sent
    // from it meet a list that knows the drag is its own.
    QObject::connect(&list, &zqFileList::OLEStartDrag, [&](QMimeData* data, qint32& allowed) {
        // The allowed effects arrive as 3, which is copy (1) and move (2) together.
        seen << QStringLiteral("OLEStartDrag %1 %2").arg(allowed).arg(list.IsDragActive());
        EXPECT_NE(qobject_cast<zqFileListDragData*>(data), nullptr);
        // The result is not checked, but the enter event has to come first for the moves to reach
        // the view.
        Send(list, QEvent::DragEnter, RowPoint(list, 2));
        EXPECT_FALSE(Send(list, QEvent::DragMove, RowPoint(list, 2)).accepted) << "its own file";
        EXPECT_TRUE(Send(list, QEvent::DragMove, RowPoint(list, 0)).accepted) << "a folder of it";
        EXPECT_EQ(list.GetHighlightItem(), 1);
        EXPECT_FALSE(Send(list, QEvent::DragMove, Empty(list)).accepted);
        EXPECT_FALSE(Send(list, QEvent::Drop, RowPoint(list, 1)).accepted);
    });
    QObject::connect(&list, &zqFileList::OLECompleteDrag,
                     [&](qint32&) { seen << QStringLiteral("OLECompleteDrag %1").arg(list.IsDragActive()); });

    QWidget* viewport = list.hWnd()->viewport();
    const QPoint from = RowPoint(list, 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // A stock Qt item view enters its dragging state on one move and starts the drag on a later
    // one beyond the start distance, so a short move is followed by a long one.
    QTest::mouseMove(viewport, from + QPoint(5, 5));
    QTest::mouseMove(viewport, from + QPoint(30, 30));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(30, 30));

    // The list still counts as dragging while OLECompleteDrag is raised, and stops only after it.
    EXPECT_EQ(seen, QStringList({"OLEStartDrag 3 1", "OLECompleteDrag 1"}));
    EXPECT_FALSE(list.IsDragActive());
    // Entering and moving over b.txt offer 0 each, and the folder then offers 1. Neither the empty
    // space nor the refused drop raises OLEDragOver.
    EXPECT_EQ(heard.overs, (QList<std::pair<int, int>>{{3, 0}, {3, 0}, {1, 1}}));
}

TEST_F(FileListDrag, AnnouncedDataIsAskedOfTheHostWhenATargetTakesIt)
{
    int asked = 0;
    // The callback stands in for the host and fills the data object it is handed, for the format
    // it is asked about.
    zqFileListDragData data([&](zqFileListDragData* data, qint16& format) {
        ++asked;
        EXPECT_EQ(format, zqFileListDragData::vbCFFiles);
        data->setUrls({QUrl::fromLocalFile("/d/a.txt")});
    });
    EXPECT_FALSE(data.GetFormat(zqFileListDragData::vbCFFiles));
    // Without a value this only announces the format: it is listed from now on, but its content is
    // fetched later.
    data.SetData(zqFileListDragData::vbCFFiles);
    EXPECT_TRUE(data.GetFormat(zqFileListDragData::vbCFFiles));
    EXPECT_TRUE(data.formats().contains("text/uri-list"));
    EXPECT_EQ(asked, 0) << "not before a target takes it";
    EXPECT_EQ(data.urls(), QList<QUrl>({QUrl::fromLocalFile("/d/a.txt")}));
    // The second reading must use what the first one fetched, so the count stays at 1.
    EXPECT_EQ(data.urls().size(), 1);
    EXPECT_EQ(asked, 1);
}

// The file manager announces the file list when the drag starts and fills it with the
// selected rows' paths when a target asks.
TEST_F(FileListDrag, TheFilesOfADragNameTheExactBytesOfTheirPaths)
{
    for (const QString& name : filejob_tests::HostileNames())
        platform::WriteFileAtomically(folder() + name, "x");
    zqFileList& list = listed([](zqFileList& list) { list.setOLEDragMode(1); });
    list.ListSelectAll();
    QStringList selected;
    list.GetSelectedFilesCollection(selected);
    // All the files must be listed and selected, or the later comparison would leave some names
    // untested.
    ASSERT_EQ(selected.size(), filejob_tests::HostileNames().size());
    // This is the answering side: it runs when the announced file list is asked for and puts the
    // selected paths into the data.
    QObject::connect(&list, &zqFileList::OLESetData,
                     [&](QMimeData* data, qint16&) { DragFiles::Add(*data, selected); });
    QByteArray carried;
    QStringList dropped;
    QObject::connect(&list, &zqFileList::OLEStartDrag, [&](QMimeData* data, qint32&) {
        // Only the format is announced here. The call to DragFiles::Files on the next line is what
        // makes the host fill in the paths.
        qobject_cast<zqFileListDragData*>(data)->SetData(zqFileListDragData::vbCFFiles);
        dropped = DragFiles::Files(*data);
        // The bytes are copied out inside the handler, since the data object need not outlive the
        // drag.
        carried = data->data("text/uri-list");
    });
    QWidget* viewport = list.hWnd()->viewport();
    const QPoint from = list.hWnd()->visualRect(list.rows().index(0, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(5, 5));
    QTest::mouseMove(viewport, from + QPoint(30, 30));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(30, 30));

    EXPECT_EQ(dropped, selected) << "a drop target reads every file back under its own bytes";
    // The slashes are kept as they are while other special bytes become percent codes, so the
    // folder part matches the form the URLs have.
    const QByteArray folderUrl = "file://" + platform::EncodeFileName(folder()).toPercentEncoding("/");
    // The line end belongs to the search text, so that a name cannot match as the start of a
    // longer one. The byte FF and the replacement character EF BF BD must stay two different
    // names.
    for (const char* name : {"bl%E5b%E6r.jpg", "x%FF", "x%EF%BF%BD", "linje%0Askift.txt", "-r", "100%25.txt"})
        EXPECT_TRUE(carried.contains(folderUrl + name + "\r\n")) << name;
}

TEST(DragFiles, PathsTravelAsTheirBytesAndComeBackAsTheyWere)
{
    const struct {
        const char* what;
        // Where a letter such as b follows the byte, the escape is octal: it ends after three
        // digits, while a hexadecimal one would take the b as a further digit. \345 is the byte
        // E5.
        QByteArray path;
        QByteArray url;
    } cases[] = {
        {"Latin-1 folder and file", "/m\xf8/bl\345b\346r.jpg", "file:///m%F8/bl%E5b%E6r.jpg"},
        {"UTF-8 name", "/bl\303\245b\303\246r.jpg", "file:///bl%C3%A5b%C3%A6r.jpg"},
        {"a byte that is no UTF-8", "/x\xff", "file:///x%FF"},
        {"its U+FFFD twin", "/x\xef\xbf\xbd", "file:///x%EF%BF%BD"},
        {"line break, blank and percent", "/a b\n100%", "file:///a%20b%0A100%25"},
        {"reserved marks", "/#?;", "file:///%23%3F%3B"},
    };
    QMimeData data;
    QStringList paths;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The path is a string made from raw bytes, and FileUrl must get the same bytes back: /x
        // followed by FF has to end in x%FF.
        const QString path = platform::DecodeFileName(c.path);
        EXPECT_EQ(DragFiles::FileUrl(path), c.url);
        paths << path;
    }
    // The six paths are added in two calls, two and then four, so the second call has to append
    // and keep the order.
    DragFiles::Add(data, paths.mid(0, 2));
    DragFiles::Add(data, paths.mid(2));
    EXPECT_EQ(DragFiles::Files(data), paths) << "added after the files there were";
}

TEST(DragFiles, ListsOfOtherProgramsReadAsLocalFilesOnly)
{
    QMimeData data;
    // Comment lines, blank lines, other schemes and other hosts are passed over. An empty host,
    // localhost and the form with one slash all count as local, and a line may end in a bare line
    // feed.
    data.setData("text/uri-list", "# a comment\r\n"
                                  "file:///tmp/a.txt\r\n"
                                  "file://localhost/tmp/b.txt\r\n"
                                  "file:/tmp/c.txt\n"
                                  "\r\n"
                                  "https://example.org/d.txt\r\n"
                                  "file://annen-maskin/tmp/e.txt\r\n" +
                                      QUrl::fromLocalFile(QString::fromUtf8("/tmp/blåbær.jpg")).toEncoded() +
                                      "\r\n");
    EXPECT_EQ(DragFiles::Files(data),
              (QStringList{"/tmp/a.txt", "/tmp/b.txt", "/tmp/c.txt", QString::fromUtf8("/tmp/blåbær.jpg")}));
    EXPECT_TRUE(DragFiles::Files(QMimeData()).isEmpty());
}

TEST_F(FileListDrag, ADragRestingNearAnEdgeScrollsALineEachTwoHundredMilliseconds)
{
    // Time is stepped by hand, so the limit of 200 milliseconds can be checked to the millisecond
    // without waiting.
    ManuellKlokke clock;
    // The numbers are padded to three digits so that name order is number order, with f099 before
    // f100.
    for (int i = 0; i < 200; ++i)
        file(QStringLiteral("f%1.txt").arg(i, 3, 10, QChar(u'0')));
    zqFileList& list = listed();
    // Starting in the middle leaves room to scroll both ways, so a step of 0 cannot be caused by
    // the end of the list.
    list.hWnd()->scrollTo(list.rows().index(100, 0), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(FirstVisibleRow(list), 100);
    const int height = list.hWnd()->viewport()->height();
    Send(list, QEvent::DragEnter, QPoint(10, height / 2));

    // Each case goes on from where the last one stopped: the top row goes from 100 to 99, 98 and
    // back to 99, where it stays. Three moves within one interval still scroll one line, and the
    // very edge at y 0 and the right button scroll none.
    const struct {
        int y;
        Qt::MouseButtons buttons;
        int moves;
        int lines;
    } cases[] = {
        {20, Qt::LeftButton, 1, -1},        {20, Qt::LeftButton, 3, -1}, {height - 20, Qt::LeftButton, 2, 1},
        {height / 2, Qt::LeftButton, 1, 0}, {0, Qt::LeftButton, 1, 0},   {20, Qt::RightButton, 1, 0},
    };
    for (const auto& c : cases) {
        const int before = FirstVisibleRow(list);
        for (int move = 0; move < c.moves; ++move)
            Send(list, QEvent::DragMove, QPoint(10, c.y), c.buttons);
        // After 199 milliseconds nothing may have moved; the one that follows completes the
        // interval.
        clock.advance(199);
        EXPECT_EQ(FirstVisibleRow(list), before) << "y " << c.y;
        clock.advance(1);
        EXPECT_EQ(FirstVisibleRow(list), before + c.lines) << "y " << c.y << ", " << c.moves << " moves";
    }
}

} // namespace
