#pragma once

#include "controls/GdiPaint.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqKontrollerFelles.h"

#include <QColor>
#include <QList>
#include <QTreeWidgetItemIterator>

// What the favourites tree's nodes are: a group's key is "#" and its name, a favourite's a
// number that only keeps the nodes apart; a favourite keeps its folder in its data and
// its group's name in its tag.
namespace brisna::favoritt {

constexpr int StiRolle = Qt::UserRole + 100;

// The pictures: a group, a favourite, a favourite whose folder is missing.
inline const QString Gruppebilde = QStringLiteral("favoritt");
inline const QString Stedbilde = QStringLiteral("favorittsted");
inline const QString Bortebilde = QStringLiteral("favorittsteddis");

inline bool ErGruppe(const QTreeWidgetItem* node)
{
    return zqTreeView::keyOf(node).startsWith(u'#');
}

inline QString GruppeNavn(const QTreeWidgetItem* gruppe)
{
    return zqTreeView::keyOf(gruppe).mid(1);
}

inline QString Sti(const QTreeWidgetItem* node)
{
    return node != nullptr ? node->data(0, StiRolle).toString() : QString();
}

// The text colour of a favourite whose folder is missing: the system's button shadow.
inline QColor Knappeskygge()
{
    return zqKontrollerFelles::OleToQColor(0x80000010);
}

inline QList<QTreeWidgetItem*> Barn(const QTreeWidgetItem* node)
{
    QList<QTreeWidgetItem*> barn;
    for (int i = 0; i < node->childCount(); ++i)
        barn.append(node->child(i));
    return barn;
}

inline QList<QTreeWidgetItem*> Toppnoder(const QTreeWidget* tre)
{
    QList<QTreeWidgetItem*> noder;
    for (int i = 0; i < tre->topLevelItemCount(); ++i)
        noder.append(tre->topLevelItem(i));
    return noder;
}

// The nodes of the tree in the order they stand, collapsed branches included.
inline QList<QTreeWidgetItem*> Noder(QTreeWidget* tre)
{
    QList<QTreeWidgetItem*> noder;
    for (QTreeWidgetItemIterator it(tre); *it != nullptr; ++it)
        noder << *it;
    return noder;
}

} // namespace brisna::favoritt
