#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace brisna {

// The action menu of a file, folder or volume root, shown at a point of the main window's
// client area (pixels): open, open with, cut, copy, delete, rename and properties, each
// through the program's own routines. A root offers only what leaves it in place. The menu
// closes and deletes itself; a failing action shows nothing.
QMenu* DoExplorerMenu(QWidget* hWnd, const QString& sSti, int x, int y);

} // namespace brisna
