/*
 * Checks which events the host gets from keys and mouse clicks, in which order and with which
 * numbers. Handlers write down what they hear while simulated input goes to the list's view, and
 * the record is then compared as a whole, so a missing, extra or misplaced event shows.
 */
#include "zqFileListTest.h"

#include <QAbstractItemView>
#include <QTest>

namespace {

using FileListEvents = FileListTest;

TEST_F(FileListEvents, KeysReachTheHostWhoMayKeepThemFromTheList)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        file(QString::fromLatin1(name));
    zqFileList& list = listed();
    QList<int> downs;
    QList<int> presses;
    QObject::connect(&list, &zqFileList::KeyDown, [&](qint16& keyCode, qint16& shift) {
        downs << keyCode << shift;
        // The key code is a reference, and setting it to 0 keeps the key from the list. Only Down
        // with Shift is stopped, so the plain Down before it still moves the row.
        if (keyCode == 40 && shift == 1)
            keyCode = 0;
    });
    QObject::connect(&list, &zqFileList::KeyPress, [&](qint16& keyAscii) { presses << keyAscii; });
    QAbstractItemView* view = list.hWnd();
    view->setFocus();

    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 1);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view->currentIndex().row(), 1) << "the host kept Shift+Down from the list";
    QTest::keyClick(view, Qt::Key_X);
    // The numbers come in pairs of key code and shift state. The letter reports 88, the code of
    // its key, while KeyPress below gives the character, a small x.
    EXPECT_EQ(downs, QList<int>({40, 0, 16, 1, 40, 1, 88, 0})) << "Shift itself comes first";
    // Neither the arrow nor Shift makes a character, so KeyPress is heard once.
    EXPECT_EQ(presses, QList<int>({'x'}));
}

TEST_F(FileListEvents, AClickOnARowGivesTheRowThenTheClick)
{
    file("a.txt");
    file("b.txt");
    zqFileList& list = listed();
    QStringList seen;
    QObject::connect(&list, &zqFileList::MouseDown, [&](qint16 button, qint16, float x, float y) {
        seen << QStringLiteral("MouseDown %1 %2 %3").arg(button).arg(x).arg(y);
    });
    QObject::connect(&list, &zqFileList::MouseUp, [&](qint16 button, qint16, float, float) {
        seen << QStringLiteral("MouseUp %1").arg(button);
    });
    QObject::connect(&list, &zqFileList::ItemClick,
                     [&](qint32 item) { seen << QStringLiteral("ItemClick %1").arg(item); });
    QObject::connect(&list, &zqFileList::Click, [&] { seen << "Click"; });

    QAbstractItemView* view = list.hWnd();
    const QRect second = view->visualRect(list.rows().index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, second.center().y()));
    // Positions are given in fifteen units a pixel, so x 10 becomes 150. The item counts from 1,
    // which makes row 1 item 2.
    EXPECT_EQ(seen, QStringList({QStringLiteral("MouseDown 1 150 %1").arg(second.center().y() * 15),
                                 "MouseUp 1", "ItemClick 2", "Click"}));
    seen.clear();
    // Five pixels above the bottom there is no row, so the click comes without an ItemClick.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, view->viewport()->height() - 5));
    EXPECT_EQ(seen,
              QStringList({QStringLiteral("MouseDown 1 150 %1").arg((view->viewport()->height() - 5) * 15),
                           "MouseUp 1", "Click"}));
}

} // namespace
