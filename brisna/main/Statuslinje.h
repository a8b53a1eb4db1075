#pragma once

#include <QString>

class QLabel;
class QWidget;
class zqShadeBox;

namespace brisna {

class iHovedvindu;

// The main window's status line (shbStatus) at the bottom of its inner area: the volume's
// total, free and used space, the active list's content, and its marked rows (lblStatus 0
// to 4).
class Statuslinje {
public:
    // What the line needs of the main window besides iHovedvindu.
    struct iVert {
        // The Edit menu's items follow the marked rows.
        virtual void RedigerMenyStyring() = 0;

    protected:
        ~iVert() = default;
    };

    // Builds the line in the window's inner area (flate).
    Statuslinje(QWidget* flate, iHovedvindu& hoved, iVert& vert);

    zqShadeBox* shbStatus() const { return shbStatus_; }
    QLabel* lblStatus(int Index) const { return lblStatus_[Index]; }

    // The status fields; the marked count keeps 400 twips right of the content field.
    void SettStatus(int Index, const QString& sTekst);
    // The active list's marked rows counted into their field (while the window shows).
    void Merket();
    // The active list's files, their size and its folders counted into their field.
    void KatalogInnhold();
    // Rows were added to the active list: both counts again.
    void RaderLagtTil();

    // Its widgets in the colours of the current theme.
    void Tema();

private:
    iHovedvindu& hoved_;
    iVert& vert_;
    zqShadeBox* shbStatus_;
    QLabel* lblStatus_[5] = {};
};

} // namespace brisna
