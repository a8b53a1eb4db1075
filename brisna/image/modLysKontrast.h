#pragma once

class QWidget;

// The black-and-white view of the viewers: a picture box's colourfulness, from -100 (black
// and white) to 100, applied when its picture is redrawn onto itself.
namespace brisna {

// Sets the box's colourfulness; a value below -100 or above 100 changes nothing.
void SettFargejustering(QWidget* picBoks, int lVerdi);
// The box's colourfulness; 0 for a box never adjusted.
int Fargejustering(const QWidget* picBoks);
// Redraws the box's whole picture in black and white and shows it.
void LagSortHvitt(QWidget* picBoks);

} // namespace brisna
