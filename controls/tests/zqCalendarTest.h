/*
 * Drives a calendar widget with hand-made Qt events and records what it emits. SetUp connects the
 * loggers only after the starting date is set and the window is exposed, so events holds nothing
 * from that preparation. A test then clicks or turns the wheel through the helpers and compares
 * the strings in events, one entry per emission. The slots run inside the emission, so an answer
 * such as cancelClicks must be set before the click is sent.
 */
#pragma once

#include "controls/zqCalendar.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

// A window with one calendar of 213 × 195 pixels showing 5 March 2019: its grid of
// 211 × 155 pixels starts 39 pixels down and has cells of 30 × 22 pixels. The
// calendar's events are logged in order.
class Calendar : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(400, 300);
        calendar = new zqCalendar(&form);
        calendar->setObjectName(QStringLiteral("calTest"));
        calendar->setGeometry(10, 10, 213, 195);
        calendar->setValue(QDate(2019, 3, 5));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        log();
    }

    void log()
    {
        // Only the pointer to the name is captured, so the name must outlive the connections, as a
        // string literal does.
        const auto mouse = [this](const char* event) {
            return [this, event](int button, int, float x, float y) {
                events << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(event)).arg(button).arg(x).arg(y);
            };
        };
        QObject::connect(calendar, &zqCalendar::MouseDown, mouse("MouseDown"));
        QObject::connect(calendar, &zqCalendar::MouseUp, mouse("MouseUp"));
        QObject::connect(calendar, &zqCalendar::SelChanged,
                         [this] { events << QStringLiteral("SelChanged"); });
        QObject::connect(calendar, &zqCalendar::DayClicked,
                         [this](int button, int, qint16 day, bool marked, bool& cancel) {
                             events << QStringLiteral("DayClicked %1 %2 %3").arg(button).arg(day).arg(marked);
                             // The write goes back to the emitter through the reference while the
                             // emission is still running.
                             cancel = cancelClicks;
                         });
        QObject::connect(calendar, &zqCalendar::DateChanged, [this](qint16 day, qint16 month, qint16 year) {
            events << QStringLiteral("DateChanged %1 %2 %3").arg(day).arg(month).arg(year);
        });
        QObject::connect(calendar, &zqCalendar::MouseOver, [this](qint16 day, qint16 month, qint16 year) {
            events << QStringLiteral("MouseOver %1 %2 %3").arg(day).arg(month).arg(year);
        });
    }

    static void send(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button)
    {
        // Qt reports the buttons held after the event, so a press includes its own button and the
        // release of a lone button has none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    static void click(QWidget* target, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(target, QEvent::MouseButtonPress, at, button);
        send(target, QEvent::MouseButtonRelease, at, button);
    }
    // The middle of a cell of the grid.
    static QPointF cellCentre(int index) { return QPointF(index % 7 * 30 + 15, index / 7 * 22 + 11); }
    void clickCell(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        // Index 16 is column 2 of row 2, so the click lands at (75, 55) in the grid's own
        // coordinates.
        click(calendar->grid(), cellCentre(index), button);
    }
    // The cell of a day of the shown month.
    int cellOfDay(int day) const
    {
        // The first row of seven cells is left out. Without a match the result is -1, which
        // clickCell would turn into a point left of the grid, (-15, 11).
        for (int i = 7; i < zqCalendar::CellCount; ++i) {
            if (calendar->CellKindAt(i) >= zqCalendar::KindDay &&
                calendar->CellText(i).trimmed() == QString::number(day))
                return i;
        }
        return -1;
    }
    // One wheel notch over a point of the calendar; a positive distance turns the wheel
    // away from the user.
    void wheel(QWidget* target, QPointF at, int distance)
    {
        // The distance goes in as the angle delta, where 120 is one notch of an ordinary wheel.
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, distance), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    QWidget form;
    // Owned by form, its parent, which deletes it.
    zqCalendar* calendar = nullptr;
    QStringList events;
    bool cancelClicks = false;
};
