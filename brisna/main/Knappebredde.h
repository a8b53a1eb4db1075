#pragma once

#include <QString>

class QWidget;
class zqTButton;

namespace brisna {

// How wide a text is drawn in the control's font, rounded up to whole pixels.
int Tekstbredde(const QWidget* kontroll, const QString& tekst);

// How wide a button of the main window's tool boxes must be for its whole caption: with room
// for a 16-pixel icon beside the caption when it has one.
int Knappebredde(const zqTButton* knapp, const QString& tekst, bool ikon);

} // namespace brisna
