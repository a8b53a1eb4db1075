#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

// Brisna's printing services: the print dialog that sets up the program's printer, and the
// print of pictures, one to a sheet.
namespace brisna {

class iHovedvindu;

// Print dialog flags.
inline constexpr qint32 PD_SELECTION = 0x1;
inline constexpr qint32 PD_NOSELECTION = 0x4;
inline constexpr qint32 PD_NOPAGENUMS = 0x8;
inline constexpr qint32 PD_RETURNDC = 0x100;
inline constexpr qint32 PD_HIDEPRINTTOFILE = 0x100000;

// Shows the print dialog over the program's printer, which takes the user's choices (the
// printer, copies, orientation, paper). With PD_SELECTION the dialog proposes printing only
// the selection; lFlaggUt then holds PD_SELECTION when the user kept that choice. False on
// Cancel.
bool ShowPrinter(QWidget* hWndEier, qint32 lFlagg, qint32* lFlaggUt = nullptr);

// The box every print shows when the printer fails (error 482).
void VisSkriverfeil(QWidget* eier);

// A picture as the print reads it: its pixels, and its size on paper when the file tells
// its resolution (a file that tells none counts as 96 dpi).
struct Utskriftsbilde {
    QImage bilde;
    bool harInfo = false;
    double breddeCm = 0;
    double hoydeCm = 0;
};
Utskriftsbilde LesUtskriftsbilde(const QString& sFil);

// Where a picture of W × H mm lands on a printable area, in mm; skip when it does not fit
// even shrunk a hundred times.
struct Bildeplass {
    bool skip = true;
    double divisor = 0;
    double x = 0;
    double y = 0;
    double bredde = 0;
    double hoyde = 0;
};
// The divisor is the smallest multiple of 0.001, from 0.001 when fitting to the sheet and
// from 1 otherwise, that leaves 10 mm free in each direction.
Bildeplass PlasserBilde(double W, double H, double printableBredde, double printableHoyde, bool bTilpass,
                        bool bMidtstill);

// Prints the pictures one to a sheet, each its own print job, after the print dialog and
// the print options (the options window when it exists, else the options as they stand).
// Esc in the main window (UtskriftAvbryt) stops the run between pictures.
void SkrivUtBilder(iHovedvindu& hoved, QWidget* hWndEier, const QStringList& cBilder);

} // namespace brisna
