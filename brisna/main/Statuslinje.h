#pragma once

#include <QString>

class QLabel;
class QWidget;
class zqShadeBox;

namespace brisna {

// The main window's status line (shbStatus) at the bottom of its inner area: the volume's
// total, free and used space, the active list's content, and its marked rows (lblStatus 0
// to 4).
class Statuslinje {
public:
    // Builds the line in the window's inner area (flate).
    explicit Statuslinje(QWidget* flate);

    zqShadeBox* shbStatus() const { return shbStatus_; }
    QLabel* lblStatus(int Index) const { return lblStatus_[Index]; }

    // The status fields; the marked count keeps 400 twips right of the content field.
    void SettStatus(int Index, const QString& sTekst);

private:
    zqShadeBox* shbStatus_;
    QLabel* lblStatus_[5] = {};
};

} // namespace brisna
