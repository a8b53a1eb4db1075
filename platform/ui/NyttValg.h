#pragma once

#include <QString>

class QAction;
class QMenu;

namespace platform {

// Adds an entry to a menu under the control's name the windows know it by; `avkrysning`
// gives it a check mark that its clicks turn on and off.
QAction* NyttValg(QMenu* meny, const QString& tekst, const QString& navn, bool avkrysning = false);

} // namespace platform
