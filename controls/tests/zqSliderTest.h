/*
 * Drives a slider with synthetic Qt events and records the signals it emits as strings, so that a
 * test can compare a whole sequence at once. SetUp shows the form and waits for it before
 * connecting the log, which keeps signals from construction and layout out of the list. The
 * helpers hand each event straight to the widget with sendEvent, so its signals are already logged
 * when the helper returns.
 */
#pragma once

#include "controls/zqSlider.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

// A window with one horizontal slider 130 pixels long (Style 1, Min 0, Max 10) whose
// events are logged in order.
class Slider : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        form.resize(300, 200);
        slider = new zqSlider(&form);
        slider->setObjectName(QStringLiteral("sldTest"));
        slider->setGeometry(20, 50, 130, 40);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        log();
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    void log()
    {
        // Builds a slot for either mouse signal; a logged line holds the name, button, x and y,
        // and the second argument is dropped.
        const auto mouse = [this](const char* event) {
            return [this, event](int button, int, float x, float y) {
                events << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(event)).arg(button).arg(x).arg(y);
            };
        };
        QObject::connect(slider, &zqSlider::Change, [this] { events << QStringLiteral("Change"); });
        QObject::connect(slider, &zqSlider::Scroll, [this] { events << QStringLiteral("Scroll"); });
        QObject::connect(slider, &zqSlider::Click, [this] { events << QStringLiteral("Click"); });
        QObject::connect(slider, &zqSlider::MouseDown, mouse("MouseDown"));
        QObject::connect(slider, &zqSlider::MouseUp, mouse("MouseUp"));
        QObject::connect(slider, &zqSlider::KeyDown,
                         [this](int code, int) { events << QStringLiteral("KeyDown %1").arg(code); });
        QObject::connect(slider, &zqSlider::KeyUp,
                         [this](int code, int) { events << QStringLiteral("KeyUp %1").arg(code); });
    }

    static void send(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                     Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        // A move without a button comes first, so the slider has seen the pointer at this point
        // before it is pressed.
        send(slider, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        send(slider, QEvent::MouseButtonPress, at, button, button);
    }
    // A move event has no button of its own; the left button in the set of held buttons is what
    // makes it a drag.
    void drag(QPointF at) { send(slider, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The set of held buttons is the state after the event, so the released button is no
        // longer in it.
        send(slider, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // One wheel notch: a positive distance turns the wheel away from the user.
    void wheel(int distance)
    {
        const QPointF at(60, 14);
        QWheelEvent event(at, slider->mapToGlobal(at), QPoint(), QPoint(0, distance), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &event);
    }
    void key(QEvent::Type type, int key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(slider, &event);
    }

    ManuellKlokke clock;
    QWidget form;
    // Owned by form, its parent, which deletes it.
    zqSlider* slider = nullptr;
    QStringList events;
};
