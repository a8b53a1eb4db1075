/*
 * Turns a caption's access key into a window-wide shortcut and passes its activation on as
 * Pressed.
 */
#include "controls/KontrollAccessKey.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

KontrollAccessKey::KontrollAccessKey(QWidget* control) : QObject(control), shortcut_(new QShortcut(control))
{
    shortcut_->setContext(Qt::WindowShortcut);
    shortcut_->setAutoRepeat(false);
    connect(shortcut_, &QShortcut::activated, this, &KontrollAccessKey::Pressed);
}

void KontrollAccessKey::setCaption(const QString& caption)
{
    const qsizetype ampersand = caption.indexOf(QLatin1Char('&'));
    // The size check keeps at() in range: for "Save&" the ampersand is at 4, 5 < 5 fails and the
    // key is null.
    key_ = ampersand >= 0 && ampersand + 1 < caption.size() ? caption.at(ampersand + 1) : QChar();
    shortcut_->setKey(key_.isNull() ? QKeySequence() : QKeySequence::mnemonic(QStringLiteral("&") + key_));
}
