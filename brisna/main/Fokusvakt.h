#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace brisna {

// Tells when a widget gets the focus (true) and loses it (false): the GotFocus and
// LostFocus events of the window's panes.
class Fokusvakt : public QObject {
public:
    Fokusvakt(QWidget* widget, std::function<void(bool)> varsle) : QObject(widget), varsle_(std::move(varsle))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A popup menu or another window taking the keyboard for a while is no loss of focus.
        if (event->type() == QEvent::FocusIn) {
            varsle_(true);
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason grunn = static_cast<QFocusEvent*>(event)->reason();
            if (grunn != Qt::PopupFocusReason && grunn != Qt::ActiveWindowFocusReason)
                varsle_(false);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> varsle_;
};

} // namespace brisna
