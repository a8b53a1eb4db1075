#pragma once

#include "controls/KontrollTimer.h"
#include "controls/tree/zqTree.h"
#include "platform/files/Volumes.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <memory>

namespace zqTreeTesting {

// A tree over fake volumes whose roots are real folders in the test's temporary folder:
// "Data" at vol1 (a fixed disk) and an unnamed removable disk at vol2. Every event the
// tree raises is recorded as one line: the event's name and its arguments, "|"-separated.
// The tree's timers run on a manual clock: `tick` runs the watch once.
class TreeTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        vol1 = folder("vol1");
        vol2 = folder("vol2");
        useVolumes({volume(0, vol1, "Data", platform::DriveType::Fixed),
                    volume(1, vol2, "", platform::DriveType::Removable)});
    }

    void TearDown() override
    {
        tree.reset();
        platform::VolumeModel::install(std::move(previousModel_));
        TempHome::TearDown();
    }

    // A folder below the test's root, created with its parents.
    QString folder(const QString& relative) const
    {
        const QString full = root() + u'/' + relative;
        QDir().mkpath(full);
        return full;
    }

    static platform::Volume volume(int index, const QString& root, const QString& label,
                                   platform::DriveType type)
    {
        platform::Volume volume;
        volume.index = index;
        volume.root = root;
        volume.label = label;
        volume.type = type;
        return volume;
    }

    void useVolumes(QList<platform::Volume> volumes)
    {
        auto previous =
            platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(std::move(volumes)));
        if (!previousModel_)
            previousModel_ = std::move(previous);
    }

    // A tree not shown yet: the setters store design data.
    zqTree& makeTree()
    {
        tree = std::make_unique<zqTree>();
        tree->resize(320, 480);
        record();
        return *tree;
    }

    zqTree& showTree()
    {
        if (!tree)
            makeTree();
        tree->show();
        return *tree;
    }

    zqTreeView& view() const { return *tree->findChild<zqTreeView*>(); }
    QTreeWidgetItem* node(const QString& key) const { return view().node(key); }
    QStringList childKeys(const QString& key) const
    {
        QStringList keys;
        if (const QTreeWidgetItem* item = node(key))
            for (int i = 0; i < item->childCount(); ++i)
                keys << zqTreeView::keyOf(item->child(i));
        return keys;
    }
    QStringList childCaptions(const QString& key) const
    {
        QStringList captions;
        if (const QTreeWidgetItem* item = node(key))
            for (int i = 0; i < item->childCount(); ++i)
                captions << item->child(i)->text(0);
        return captions;
    }

    // A point on a node's caption, near its start, scrolling the node into view first. A row is
    // as wide as the tree's widest caption, so its centre may lie outside the viewport.
    QPoint onCaption(const QString& key) const
    {
        QTreeWidgetItem* item = node(key);
        EXPECT_NE(item, nullptr) << key.toStdString();
        if (!item)
            return {};
        view().scrollToItem(item);
        const QRect row = view().visualItemRect(item);
        return {row.left() + 24, row.center().y()};
    }

    // Presses and releases a mouse button on a node's caption.
    void click(const QString& key, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view().viewport(), button, modifiers, onCaption(key));
    }

    // Presses the left button on a node's caption and drags past the drag distance before letting go.
    void dragFrom(const QString& key)
    {
        const QPoint start = onCaption(key);
        QTest::mousePress(view().viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(view().viewport(), start + QPoint(5, 0));
        QTest::mouseMove(view().viewport(), start + QPoint(40, 0));
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 0));
    }

    void key(Qt::Key key) { QTest::keyClick(&view(), key); }

    // One tick of the watch (tmr1, once a second).
    void tick() { clock.advance(1000); }

    // The events of a kind, in order.
    QStringList eventsNamed(const QString& name) const
    {
        QStringList found;
        for (const QString& event : events)
            if (event.section(u'|', 0, 0) == name)
                found << event;
        return found;
    }
    // The names of the events, in order.
    QStringList eventNames() const
    {
        QStringList names;
        for (const QString& event : events)
            names << event.section(u'|', 0, 0);
        return names;
    }

    platform::ScopedDialogAnswerer answers;
    ManuellKlokke clock;
    std::unique_ptr<zqTree> tree;
    QStringList events;
    QString vol1;
    QString vol2;

private:
    void record()
    {
        zqTree* t = tree.get();
        const auto line = [](const QString& name, const QStringList& arguments = {}) {
            return (QStringList{name} + arguments).join(u'|');
        };
        QObject::connect(t, &zqTree::PathChange, t,
                         [=, this](const QString& path, const QString& previous, int shift) {
                             events << line("PathChange", {path, previous, QString::number(shift)});
                         });
        QObject::connect(t, &zqTree::DriveChange, t,
                         [=, this] { events << line("DriveChange", {tree->Drive()}); });
        QObject::connect(t, &zqTree::NodeClick, t, [=, this](const zqTreeNode& node, int shift) {
            events << line("NodeClick", {node.Key, QString::number(shift)});
        });
        QObject::connect(t, &zqTree::Expand, t,
                         [=, this](const zqTreeNode& node) { events << line("Expand", {node.Key}); });
        QObject::connect(t, &zqTree::Collapse, t,
                         [=, this](const zqTreeNode& node) { events << line("Collapse", {node.Key}); });
        QObject::connect(t, &zqTree::MouseDown, t, [=, this](int button, int shift, float, float) {
            events << line("MouseDown", {QString::number(button), QString::number(shift)});
        });
        QObject::connect(t, &zqTree::MouseUp, t, [=, this](int button, int shift, float, float) {
            events << line("MouseUp", {QString::number(button), QString::number(shift), tree->NodeText2()});
        });
        QObject::connect(t, &zqTree::Click, t, [=, this] { events << line("Click"); });
        QObject::connect(t, &zqTree::DriveCountChange, t, [=, this] { events << line("DriveCountChange"); });
        QObject::connect(t, &zqTree::SubFolderCountChange, t, [=, this](qint32 count) {
            events << line("SubFolderCountChange", {QString::number(count)});
        });
        QObject::connect(t, &zqTree::BeforeLabelEdit, t, [=, this](qint16& cancel) {
            events << line("BeforeLabelEdit", {QString::number(cancel)});
        });
        QObject::connect(t, &zqTree::AfterLabelEdit, t, [=, this](qint16& cancel, QString& newString) {
            events << line("AfterLabelEdit", {QString::number(cancel), newString});
        });
    }

    std::unique_ptr<platform::VolumeModel> previousModel_;
};

} // namespace zqTreeTesting
