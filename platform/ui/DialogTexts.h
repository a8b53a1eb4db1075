#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>

// What the questions show and answer, shared by the real dialogs and the answerer.
namespace platform {

// The buttons of the style's set, left to right (an unknown set shows OK only).
QList<MsgBoxResult> MsgBoxButtons(int style);
// The button Enter presses: vbDefaultButton1..3, the first when the set is shorter.
MsgBoxResult MsgBoxDefaultResult(int style);
// The button Esc and the close box press; 0 for sets without one (Yes/No, Abort/Retry/Ignore).
int MsgBoxEscapeResult(int style);
// The button's caption as Norwegian Windows writes it, with its access key.
QString MsgBoxButtonText(MsgBoxResult result);
// The caption a question shows: the given title, else the dialog's standard caption
// ("Åpne", "Lagre som", ...; a message or input box shows the application's name).
QString DialogTitle(DialogQuestion::Kind kind, const QString& title);

} // namespace platform
