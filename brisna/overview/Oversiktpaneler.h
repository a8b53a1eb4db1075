#pragma once

#include <QObject>

class QEvent;

namespace brisna {

class OversiktMappetre;
class OversiktUtvalg;
struct Oversiktflater;

// The overview's two side panes, the folder tree at the left and the image lists at the right:
// whether they show, how wide they stand, and the splitters that widen them.
class Oversiktpaneler : public QObject {
    Q_OBJECT
public:
    class iVert {
    public:
        virtual int MiniBredde() const = 0;
        // The thumbnails take the grid's new width, at that many more (or fewer) columns.
        virtual void Juster(double dKolonner) = 0;
        // The window lays its areas out again.
        virtual void Form_Resize() = 0;

    protected:
        ~iVert() = default;
    };

    Oversiktpaneler(iVert& vert, const Oversiktflater& flater, OversiktMappetre& tre, OversiktUtvalg& utvalg);

    // The splitters' places stored when the last overview closed; the first start puts the
    // right one 200 pixels from the window's right edge.
    void LesInnstillinger();
    void LagreInnstillinger() const;
    void VisTrepanel(bool bVis);
    void VisUtvalgpanel(bool bVis);
    // The splitters follow the mouse; true when the event was one of theirs.
    bool SplitterHendelse(QObject* objekt, QEvent* hendelse);
    // The width of each pane, negative while it is hidden.
    int TreBredde() const { return treBredde_; }
    int UtvalgBredde() const { return utvalgBredde_; }
    // The window laid the right splitter out at x.
    void HoyreSplitterLagtUt(int x);

private:
    void SplitterFlytt(QObject* splitter, int x);

    iVert& vert_;
    const Oversiktflater& flater_;
    OversiktMappetre& tre_;
    OversiktUtvalg& utvalg_;
    int treBredde_ = -5;
    int utvalgBredde_ = -5;
    int splitterLeft_ = 150;
    int splitterRight_ = 0;
    int splitterStart_ = 0;
};

} // namespace brisna
