#pragma once

#include <QtGlobal>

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
    // Applies the current palette to the window.
    virtual void Tema() = 0;

protected:
    ~iRamme() = default;
};

} // namespace brisna
