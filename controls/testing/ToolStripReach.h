#pragma once

#include "controls/KlikkbarKontroll.h"
#include "controls/Verktoyoverflyt.h"
#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

// Whether each control of a tool strip can be reached by the user: it is shown whole inside
// the strip, or the strip's overflow button is shown whole and its menu names the control.
namespace tool_strip_reach {

// What the overflow menu calls a control: its caption, else its tool tip's heading, else the
// tool tip's first line.
inline QString Name(const QWidget& control)
{
    QString name;
    if (const auto* button = qobject_cast<const zqTButton*>(&control))
        name = button->Caption();
    else if (const auto* box = qobject_cast<const zqCheckBox*>(&control))
        name = box->Caption();
    if (name.trimmed().isEmpty())
        if (const auto* clickable = qobject_cast<const KlikkbarKontroll*>(&control))
            name = clickable->zqToolTipHeader().trimmed().isEmpty()
                       ? clickable->zqToolTip().section(QLatin1Char('#'), 0, 0)
                       : clickable->zqToolTipHeader();
    return name.trimmed();
}

inline Verktoyoverflyt* OverflowOf(const QWidget& strip)
{
    for (QObject* child : strip.children())
        if (auto* overflow = dynamic_cast<Verktoyoverflyt*>(child))
            return overflow;
    return nullptr;
}

inline bool WholeInside(const QWidget& control, const QWidget& strip)
{
    return control.isVisibleTo(&strip) && strip.rect().contains(control.geometry());
}

// Every control of `controls` (children of `strip`, the strip shown inside `window`) is reachable.
inline ::testing::AssertionResult EveryControlReachable(const QWidget& window, const QWidget& strip,
                                                        const QList<QWidget*>& controls)
{
    const QRect stripInWindow(strip.mapTo(&window, QPoint(0, 0)), strip.size());
    if (!strip.isVisibleTo(&window) || !window.rect().contains(stripInWindow))
        return ::testing::AssertionFailure() << "the strip does not lie whole in its window";
    QStringList offered;
    Verktoyoverflyt* overflow = OverflowOf(strip);
    if (overflow != nullptr && WholeInside(*overflow->cmdOverflyt(), strip)) {
        overflow->FyllMeny();
        for (QAction* item : overflow->mnuOverflyt()->actions())
            offered << item->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    QStringList unreachable;
    for (const QWidget* control : controls) {
        if (WholeInside(*control, strip))
            continue;
        // A control the menu offers as commands of its own is reached through every one of them.
        const QStringList names =
            overflow != nullptr ? overflow->Menypunkter(*control) : QStringList{Name(*control)};
        const bool inMenu =
            !names.isEmpty() && std::all_of(names.cbegin(), names.cend(),
                                            [&](const QString& name) { return offered.contains(name); });
        if (control->isVisibleTo(&strip) || !inMenu)
            unreachable << control->objectName() + QStringLiteral(" \"") + names.join(u'/') +
                               QLatin1Char('"');
    }
    if (unreachable.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "out of reach at " << window.width() << " x " << window.height() << ": "
           << unreachable.join(QStringLiteral(", ")).toStdString()
           << "; the overflow menu offers: " << offered.join(QStringLiteral(", ")).toStdString();
}

} // namespace tool_strip_reach
