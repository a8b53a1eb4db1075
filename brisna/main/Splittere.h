#pragma once

#include <QObject>

class QWidget;
class Splitterbilde;
class zqShadeBox;
class zqTree;

namespace brisna {

// The main window's four splitters: the main one between the navigation pane and the file
// area, and inside the navigation pane the one under the special folders and favourites
// (imgSplitterFav) and the ones beside the special-folder and drive columns. Each is dragged
// with the left button within its limits; where it stands is kept for the window's layout
// and stored at exit.
class Splittere : public QObject {
public:
    // What the splitters need of the main window.
    struct iVert {
        // The navigation pane's controls take the inner splitters' places.
        virtual void shbTreeBox_Resize() = 0;
        // The button columns lay their buttons out again for their new size.
        virtual void SpesListJuster() = 0;
        virtual void DriveListJuster() = 0;
        virtual void SpesKnappBredde() = 0;
        virtual void DriveKnappBredde() = 0;

    protected:
        ~iVert() = default;
    };

    // The window's controls the splitters stand among.
    struct Ruter {
        // The window's face: the main splitter stands on it, its size bounds the splitters.
        QWidget* flate = nullptr;
        zqShadeBox* shbTreeBox = nullptr;
        zqShadeBox* shbFileBox = nullptr;
        zqShadeBox* shbFane1 = nullptr;
        zqShadeBox* shbFavoritt = nullptr;
        // The special-folder and drive columns beside the inner splitters.
        QWidget* picSpes = nullptr;
        zqShadeBox* shbSpes = nullptr;
        QWidget* picDrive = nullptr;
        zqShadeBox* shbDrive = nullptr;
        zqTree* zqTree1 = nullptr;
    };

    // The main layout's gaps in pixels, and the inner splitters' width in twips.
    static constexpr int Kant = 7;
    static constexpr int Topp = 61;
    static constexpr int FaneHoyde = 35;
    static constexpr int SplitterBredde = 105;

    // Builds the four splitters in their panes and connects their mouse.
    Splittere(const Ruter& ruter, iVert& vert);
    ~Splittere() override;

    Splitterbilde* imgSplitter() const { return imgSplitter_; }
    Splitterbilde* imgSplitSpes() const { return imgSplitSpes_; }
    Splitterbilde* imgSplitterFav() const { return imgSplitterFav_; }
    Splitterbilde* imgSplitterDrive() const { return imgSplitterDrive_; }

    // The splitters' positions: the main one in pixels on the window, the others in twips
    // inside the left pane.
    int lblSplitter() const { return lblSplitter_; }
    int lblSplitSpes() const { return lblSplitSpes_; }
    int lblSplitterDrive() const { return lblSplitterDrive_; }
    int lblSplitterFav() const { return lblSplitterFav_; }
    // All four at once, as the session reads and stores them.
    struct Plass {
        int lblSplitter = 0;
        int lblSplitSpes = 0;
        int lblSplitterDrive = 0;
        int lblSplitterFav = 0;
    };
    Plass Plassen() const { return {lblSplitter_, lblSplitSpes_, lblSplitterDrive_, lblSplitterFav_}; }
    void SettPlassen(const Plass& plass);
    // The least place of the two inner splitters, in twips.
    static constexpr int MinInnerSplitter = 840;

    void imgSplitter_MouseDown(int Button, int Shift, float X, float Y);
    void imgSplitter_MouseMove(int Button, int Shift, float X, float Y);
    void imgSplitter_MouseUp(int Button, int Shift, float X, float Y);
    void imgSplitterFav_MouseDown(int Button, int Shift, float X, float Y);
    void imgSplitterFav_MouseMove(int Button, int Shift, float X, float Y);
    void imgSplitterFav_MouseUp(int Button, int Shift, float X, float Y);
    void imgSplitterDrive_MouseDown(int Button, int Shift, float X, float Y);
    void imgSplitterDrive_MouseMove(int Button, int Shift, float X, float Y);
    void imgSplitterDrive_MouseUp(int Button, int Shift, float X, float Y);
    void imgSplitSpes_MouseDown(int Button, int Shift, float X, float Y);
    void imgSplitSpes_MouseMove(int Button, int Shift, float X, float Y);
    void imgSplitSpes_MouseUp(int Button, int Shift, float X, float Y);

private:
    // The main splitter at `venstre` pixels, the panes on both sides following it.
    void FlyttHovedsplitter(int venstre);
    static int Tx();
    static int Ty();

    Ruter ruter_;
    iVert& vert_;

    Splitterbilde* imgSplitter_ = nullptr;
    Splitterbilde* imgSplitSpes_ = nullptr;
    Splitterbilde* imgSplitterFav_ = nullptr;
    Splitterbilde* imgSplitterDrive_ = nullptr;
    // The splitters' twin labels: where each splitter stands (see the accessors).
    int lblSplitter_ = 365;
    int lblSplitSpes_ = 1720;
    int lblSplitterDrive_ = 1720;
    int lblSplitterFav_ = 2700;
    qint16 SplitterDra = 0;
    int SplitterGrep = 0;
};

} // namespace brisna
