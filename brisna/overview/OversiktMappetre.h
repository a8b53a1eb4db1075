#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QMenu;
class QMimeData;
class zqShadeBox;
class zqTButton;
class zqTree;

namespace brisna {

class iHovedvindu;

// What the folder tree asks of the overview it stands in.
class iMappetreEier {
public:
    // The active image ("" for none): the tree goes to its folder.
    virtual QString AktivBildefil() const = 0;
    // The overview shows the pictures of the folder (ending in "/").
    virtual void LesMappe(const QString& sMappe) = 0;
    // A new overview shows them.
    virtual void LesMappeINyttVindu(const QString& sMappe) = 0;

protected:
    ~iMappetreEier() = default;
};

// The overview's own folder tree at its left edge ("picTree"): a click reads a folder's
// pictures into the overview, Ctrl+click opens them in a new one, the favourites jump to a
// folder, and folders and files are dragged out of it and dropped onto it.
class OversiktMappetre : public QWidget {
    Q_OBJECT
public:
    OversiktMappetre(iHovedvindu& hoved, iMappetreEier& eier, QWidget* forelder);

    // The tree follows the main window's choice of hidden and system folders and opens at the
    // active image's folder.
    void VisMappetre();
    // The pictures of the folder, in name order; none when it cannot be read.
    QStringList TreeFyllListe(const QString& sMappe) const;
    zqTree* zqTree1() const { return zqTree1_; }

protected:
    void resizeEvent(QResizeEvent* hendelse) override;

private:
    void picTree_Resize();
    void zqtTree_MouseUp(int Index, int Button);
    void zqTree1_NodeClick(const QString& sNokkel, int Shift);
    void mnuFavDrop_Click(const QString& sSti);
    void zqTree1_OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);
    void zqTree1_OLESetData(QMimeData* Data);
    void zqTree1_OLEDragDrop(const QMimeData* Data, int Shift);
    // The overview's name in the error log.

    iHovedvindu& hoved_;
    iMappetreEier& eier_;
    zqShadeBox* shbToppC_ = nullptr;
    std::array<zqTButton*, 4> zqtTree_{};
    zqTree* zqTree1_ = nullptr;
    QMenu* mnuFav_ = nullptr;
};

} // namespace brisna
