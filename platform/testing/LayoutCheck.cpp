#include "platform/testing/LayoutCheck.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLayout>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

QString NameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

QString PathBelow(const QWidget& window, const QWidget& control)
{
    QStringList names;
    for (const QWidget* w = &control; w != nullptr && w != &window; w = w->parentWidget())
        names.prepend(NameOf(*w));
    return names.join(QLatin1Char('/'));
}

QString Text(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool IsExempt(const QWidget& container, const QList<LayoutExemption>& exempt)
{
    for (const LayoutExemption& e : exempt)
        if (container.objectName() == e.container)
            return true;
    return false;
}

class Walk {
public:
    Walk(const QWidget& window, const QList<LayoutExemption>& exempt) : window_(window), exempt_(exempt) {}

    QList<LayoutFault> faults;

    void Children(const QWidget& parent)
    {
        // A scrolling view's viewport and bars are Qt's; what it shows moves under its frame.
        if (&parent != &window_ && qobject_cast<const QAbstractScrollArea*>(&parent) != nullptr)
            return;
        if (IsExempt(parent, exempt_))
            return;
        for (QObject* child : parent.children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control == nullptr || control->isWindow() || !control->isVisibleTo(&window_))
                continue;
            Check(parent, *control);
            Children(*control);
        }
    }

private:
    void Check(const QWidget& parent, const QWidget& control)
    {
        const QRect place = control.geometry();
        if (place.isEmpty())
            return;
        if (!parent.rect().contains(place)) {
            Note(control, QStringLiteral("%1 lies outside its parent %2 %3")
                              .arg(Text(place), NameOf(parent), Text(parent.rect())));
            return;
        }
        const QRect inWindow(control.mapTo(&window_, QPoint(0, 0)), place.size());
        if (!window_.rect().contains(inWindow))
            Note(control,
                 QStringLiteral("%1 lies outside the window %2").arg(Text(inWindow), Text(window_.rect())));
    }

    void Note(const QWidget& control, const QString& problem)
    {
        faults.append({NameOf(window_), PathBelow(window_, control), problem});
    }

    const QWidget& window_;
    const QList<LayoutExemption>& exempt_;
};

QSize MinimumSize(const QWidget& window)
{
    QSize minimum = window.minimumSize();
    if (window.layout() != nullptr)
        minimum = minimum.expandedTo(window.minimumSizeHint());
    return minimum;
}

void AddAt(QList<LayoutFault>& all, QList<LayoutFault> found, const QString& size)
{
    for (LayoutFault& fault : found) {
        fault.problem += QStringLiteral(" at ") + size;
        all.append(fault);
    }
}

} // namespace

QList<LayoutFault> ControlsOutsideTheirParents(const QWidget& window, const QList<LayoutExemption>& exempt)
{
    Walk walk(window, exempt);
    walk.Children(window);
    return walk.faults;
}

void SettleLayout()
{
    // Anchored controls follow their container on a 10 ms timer; a few of its ticks suffice.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QTest::qWait(20);
    }
}

QList<LayoutFault> LayoutFaultsAtDefaultAndMinimumSize(QWidget& window, const QList<LayoutExemption>& exempt)
{
    if (!window.isVisible())
        window.show();
    SettleLayout();
    QList<LayoutFault> all;
    const QSize standard = window.size();
    AddAt(all, ControlsOutsideTheirParents(window, exempt),
          QStringLiteral("the default size %1x%2").arg(standard.width()).arg(standard.height()));
    const QSize minimum = MinimumSize(window);
    if (minimum.isEmpty()) {
        all.append({NameOf(window), QString(),
                    QStringLiteral("the window has no minimum size: its controls can be cut off")});
        return all;
    }
    if (minimum == standard)
        return all;
    window.resize(minimum);
    SettleLayout();
    AddAt(all, ControlsOutsideTheirParents(window, exempt),
          QStringLiteral("the minimum size %1x%2").arg(window.width()).arg(window.height()));
    return all;
}

QString Describe(const QList<LayoutFault>& faults)
{
    QStringList lines;
    for (const LayoutFault& f : faults)
        lines.append(QStringLiteral("%1: %2 %3").arg(f.window, f.control, f.problem));
    return lines.join(QLatin1Char('\n'));
}

void ExpectLaidOutWhole(QWidget& window)
{
    const QList<LayoutFault> faults = LayoutFaultsAtDefaultAndMinimumSize(window);
    EXPECT_TRUE(faults.isEmpty()) << Describe(faults).toStdString();
}

void ExpectEveryWindowLaidOutWhole(const QList<WindowToCheck>& windows)
{
    for (const WindowToCheck& w : windows) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        ExpectLaidOutWhole(*window);
    }
}

} // namespace testing_support
