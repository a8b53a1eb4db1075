#pragma once

#include "platform/ui/WindowSubclass.h"

#include <QObject>

class QWidget;

namespace brisna {

class iHovedvindu;

// The main window's watch over its own events: its least size, its moves and resizes, the
// mouse wheel, the pointer over the tab heads and the button columns, and the keys, which it
// sees before the control that has the focus (Esc stops what runs, F10 closes the media
// player, Alt+Enter shows the properties).
class Vindusvakt : public QObject, private platform::iKrokla {
public:
    // What the watch needs of the main window besides iHovedvindu.
    struct iVert {
        // The window's face changed its size.
        virtual void Form_Resize() = 0;
        // The open preview moves along with the window.
        virtual void FolgForhandsvisning() = 0;
        // The button columns lay their buttons out again for their new size.
        virtual void SpesListJuster() = 0;
        virtual void DriveListJuster() = 0;
        // The wheel over the tab heads (0 back, 1 on) and the button columns.
        virtual void FaneRull(int iRetning) = 0;
        virtual void SpesScroll(bool bOpp) = 0;
        virtual void DriveScroll(bool bOpp) = 0;
        // The File menu's properties command.
        virtual void mnuFilEgenskaper_Click() = 0;

    protected:
        ~iVert() = default;
    };

    // The watched controls, each wheel target with its area's flag that the pointer is over it.
    struct Ruter {
        QWidget* flate = nullptr;
        QWidget* shbFane2 = nullptr;
        bool* FaneRulling = nullptr;
        QWidget* picSpes = nullptr;
        bool* SpesRulling = nullptr;
        QWidget* picDrive = nullptr;
        bool* DriveRulling = nullptr;
    };

    // Starts watching the window's controls and its keys.
    Vindusvakt(const Ruter& ruter, iHovedvindu& hoved, iVert& vert);
    ~Vindusvakt() override;

    // Starts (bPa) or ends the watch over the window's size, moves and wheel.
    void SetSubclass(bool bPa);
    void Form_KeyUp(int KeyCode, int Shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;
    void HjulDreid(int avstand);
    bool SerTastenForst(QObject* watched) const;
    void VaktHendelser();
    void FokusByttet(QWidget* gammel, QWidget* ny);
    bool ErVaktet(const QWidget* w) const;

    Ruter ruter_;
    iHovedvindu& hoved_;
    iVert& vert_;
    platform::WindowSubclass krokla_;
};

} // namespace brisna
