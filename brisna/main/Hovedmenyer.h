#pragma once

#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace brisna {

// A popup menu to show: the window that owns it, the menu (its title is its key), where it
// stands among the menu bar's menus while shown, the popup flags (2: right-button tracking)
// and the point in the owner's client area in pixels (the cursor when either is 0).
struct PopupMenyInfo {
    QWidget* Eier = nullptr;
    QMenu* Meny = nullptr;
    qint32 Posisjon = 6;
    qint32 Flagg = 0;
    qint32 X = 0;
    qint32 Y = 0;
};

// The main window's menus as its areas reach them: the window builds every menu once, and
// an area connects the items of its commands and pops up its menus through the window.
class iHovedmenyer {
public:
    // The item of the name among the window's menus.
    virtual QAction* Meny(const char* navn) const = 0;
    // Connects an item to its command; an item without one stays disabled.
    virtual void Koble(QAction* punkt, const std::function<void()>& kommando) = 0;
    // The popup menu of a key ("Mus", "Drive", "Kat", ...).
    virtual QMenu* PopupMeny(const QString& sNokkel) const = 0;
    virtual void VisPopupMeny(const PopupMenyInfo& info) = 0;

protected:
    ~iHovedmenyer() = default;
};

// Enables an item as the command state asks, once it has a command; the asked state stays
// in its "Styrt" property.
void Styr(QAction* punkt, bool aktiv);

} // namespace brisna
