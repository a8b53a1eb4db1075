#pragma once

#include <QList>

class QComboBox;
class QWidget;
class zqCheckBox;
class zqFileList;
class zqShadeBox;

namespace brisna {

class iHovedvindu;

// The window's keyboard: Tab and Shift+Tab walk the folder tree, the active tab's head, its
// list and the fields of the tool box shown below it, and round again; the stop that has the
// keyboard is framed. The buttons, which the mouse and the shortcut keys serve and which
// show no focus, are no stops.
class Tastaturkjede {
public:
    // What the keyboard's way needs of the main window besides iHovedvindu.
    struct iVert {
        // The head and the list of tab i.
        virtual zqCheckBox* chkFaneA(int i) const = 0;
        virtual zqFileList* Faneliste(int i) = 0;
        // The search criteria panel, which keeps its own order among its fields (null until built).
        virtual zqShadeBox* shbSeekBox() = 0;

    protected:
        ~iVert() = default;
    };

    // The window's face and the tool boxes' fields among the stops.
    struct Ruter {
        QWidget* flate = nullptr;
        QComboBox* cbo1 = nullptr;
        QComboBox* cboSok = nullptr;
        QComboBox* cboSok1 = nullptr;
    };

    Tastaturkjede(const Ruter& ruter, iHovedvindu& hoved, iVert& vert);

    // The loaded window starts with the keyboard in the first tab's list.
    void SettTastaturkjede();
    // The stops in their order: those shown and enabled.
    QList<QWidget*> Tabstopp();
    // Tab (next) or Shift+Tab to the next stop; false where the window's own order holds.
    bool Tabulator(bool next);

private:
    Ruter ruter_;
    iHovedvindu& hoved_;
    iVert& vert_;
};

} // namespace brisna
