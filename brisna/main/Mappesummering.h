#pragma once

#include <QtGlobal>

class zqFileList;
class zqProgress;
class zqTButton;

namespace brisna {

class iHovedvindu;
struct MappeTotaler;

// Folder sizes in the active list: every folder row gets the size of all the files below it
// and the count of its folders and files. Summing sets the search's busy flag, so that the
// window's closing and Esc stop it as they stop a search.
class Mappesummering {
public:
    // What summing needs of the main window besides iHovedvindu.
    struct iVert {
        // The active list's columns as wide as their contents.
        virtual void Kolonnetilpasning() = 0;

    protected:
        ~iVert() = default;
    };

    // zqbVisMapper1: the button that starts summing, off while it runs; pgrFane: the tab
    // bar's progress over the folder rows.
    Mappesummering(iHovedvindu& hoved, iVert& vert, zqTButton* zqbVisMapper1, zqProgress* pgrFane);

    // Sums the sizes of the active list's folder rows into their columns.
    void SummerMapper();

private:
    // Writes a folder row's totals into its size and type columns.
    static void SummerRad(zqFileList* liste, qint32 rad, const MappeTotaler& totaler);

    iHovedvindu& hoved_;
    iVert& vert_;
    zqTButton* zqbVisMapper1_;
    zqProgress* pgrFane_;
};

} // namespace brisna
