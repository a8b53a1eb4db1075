#pragma once

#include <QPoint>

class QWidget;

namespace brisna {

// Where the pinned preview stands by the main window: its left edge 6700 twips left of the
// main window's right edge, its top under the main window's tool bar, so that it covers
// neither the title bar nor a button. Under the title bar where the main window has no tool
// bar. The preview's pin button and the main window's following of its moves both put it here.
QPoint Festeplass(const QWidget& hoved);

} // namespace brisna
