#pragma once

#include <QColor>
#include <QtGlobal>

class QPixmap;
class QString;
class QWidget;
class zqTButton;

namespace brisna {

// What the areas still get from the main window itself through the mediator: the frame's
// widgets and the routines that live on the window.
class iRamme {
public:
    // The toolbar's button of the index.
    virtual zqTButton* zqbTopp(int Index) = 0;
    // The panes take the window's size, and the navigation pane's controls its splitters' places.
    virtual void Form_Resize() = 0;
    virtual void shbTreeBox_Resize() = 0;
    // The folder tree went to another volume: the disk fields, the counts and the drive buttons.
    virtual void zqTree1_DriveChange() = 0;
    // Draws the path's small icon alone into picDriveIcon16; true when there was one.
    virtual bool TegnLiteIkon(const QString& sti, const QColor& bakgrunn = QColor()) = 0;
    virtual const QPixmap& picDriveIcon16() const = 0;
    // Opens the help window at a help page ("" the start page).
    virtual void VisHjelp(const QString& sHjelpefil) = 0;
    // Applies the current palette to the window.
    virtual void Tema() = 0;

protected:
    ~iRamme() = default;
};

} // namespace brisna
