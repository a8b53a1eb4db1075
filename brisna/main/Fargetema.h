#pragma once

#include "controls/zqKontrollerFelles.h"

class QWidget;
class zqShadeBox;
class zqTButton;

namespace brisna {

// The pieces of the colour theme that the main window's areas share as they paint their
// own widgets.

// A panel of the box family (the tab strip, the bar above the lists, the pane headers): its
// style, colours and fades; the border when `kant`, the text colour when `tekst`.
void TemaPanel(zqShadeBox* panel, bool kant, bool tekst);
// A small button in the theme's small-button style.
void TemaLitenKnapp(zqTButton* knapp);
// The same on the given back colour.
void TemaLitenKnapp(zqTButton* knapp, zqKontrollerFelles::OleColor bakgrunn);
// A label's text in the colour; in the theme's text colour.
void Tekstfarge(QWidget* w, zqKontrollerFelles::OleColor farge);
void TemaTekstfarge(QWidget* w);

} // namespace brisna
