/*
 * Turns Qt's mouse events on a splitter strip into signals that carry a button mask, a modifier
 * mask and the pointer's place in twips. A press or release passes the single button that changed,
 * a move the whole set held down, so a listener that tests for exactly 1 ignores a move with a
 * second button down.
 */
#include "brisna/main/Splitterbilde.h"

#include "brisna/core/Tilstand.h"

#include <QMouseEvent>

namespace {

int Knapp(Qt::MouseButtons knapper)
{
    int verdi = 0;
    if (knapper & Qt::LeftButton)
        verdi |= 1;
    if (knapper & Qt::RightButton)
        verdi |= 2;
    if (knapper & Qt::MiddleButton)
        verdi |= 4;
    return verdi;
}

int Skift(Qt::KeyboardModifiers taster)
{
    // Shift is 1, Control 2 and Alt 4, added together: Control with Alt gives 6.
    return ((taster & Qt::ShiftModifier) ? 1 : 0) | ((taster & Qt::ControlModifier) ? 2 : 0) |
           ((taster & Qt::AltModifier) ? 4 : 0);
}

float TwipsX(const QMouseEvent* event)
{
    return float(event->position().x() * brisna::Tilstand().TwipsPerPixelX);
}

float TwipsY(const QMouseEvent* event)
{
    return float(event->position().y() * brisna::Tilstand().TwipsPerPixelY);
}

} // namespace

Splitterbilde::Splitterbilde(const QString& navn, Qt::CursorShape peker, QWidget* parent) : QWidget(parent)
{
    setObjectName(navn);
    setCursor(peker);
}

void Splitterbilde::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(Knapp(event->button()), Skift(event->modifiers()), TwipsX(event), TwipsY(event));
}

void Splitterbilde::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(Knapp(event->buttons()), Skift(event->modifiers()), TwipsX(event), TwipsY(event));
}

void Splitterbilde::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(Knapp(event->button()), Skift(event->modifiers()), TwipsX(event), TwipsY(event));
}
