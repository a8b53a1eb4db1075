#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

// What the clickable buttons raise, written down as lines "name Event ..." in the order raised,
// and the pointer moves their tests send.
namespace click_log {

// A handler for a mouse event: "name Event button shift x y".
inline auto MouseLine(QStringList& events, const QString& name, const char* event)
{
    return [&events, name, event](int button, int shift, float x, float y) {
        events << QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(name, QLatin1String(event))
                      .arg(button)
                      .arg(shift)
                      .arg(x)
                      .arg(y);
    };
}

// Click, MouseLeave, MouseDown, MouseUp and KeyDown (with its key code) of a button, under
// its object name.
template <class Button> void LogButton(QStringList& events, Button* target)
{
    const QString name = target->objectName();
    QObject::connect(target, &Button::Click, [&events, name] { events << name + " Click"; });
    QObject::connect(target, &Button::MouseLeave, [&events, name] { events << name + " MouseLeave"; });
    QObject::connect(target, &Button::MouseDown, MouseLine(events, name, "MouseDown"));
    QObject::connect(target, &Button::MouseUp, MouseLine(events, name, "MouseUp"));
    QObject::connect(target, &Button::KeyDown, [&events, name](int code, int) {
        events << name + QStringLiteral(" KeyDown %1").arg(code);
    });
}

// A pointer move with these buttons held, straight to the widget.
inline void SendMove(QWidget* target, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace click_log
