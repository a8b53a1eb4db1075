#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class zqShadeBox;
class zqTButton;

namespace brisna {

class iHovedvindu;

// What the image-list panel asks of the overview it stands in.
class iUtvalgEier {
public:
    // The active image ("" for none) and the marked ones: what goes into a list or out of it.
    virtual QString AktivBildefil() const = 0;
    virtual const QStringList& Merkede() const = 0;
    virtual void FjernMerking() = 0;
    // The paths of the page, and the marks set to exactly these paths.
    virtual QStringList SideFiler() const = 0;
    virtual void SettMerkede(const QStringList& stier) = 0;
    // The overview shows the list from its first page, under the title when one is given.
    virtual void VisListe(const QStringList& liste, const QString& sTittel) = 0;
    virtual bool Leser() const = 0;
    virtual void MerknadSok() = 0;
    // Status field 0.
    virtual void Statustekst(const QString& sTekst) = 0;
    // Renames the file, and its row in the main window's active list.
    virtual bool EndreFilnavn(const QString& sGammel, const QString& sNy) = 0;

protected:
    ~iUtvalgEier() = default;
};

// The overview's image-list panel at its right edge ("picUtvalg"): the tree of list folders
// over the lists of the current folder. Ticking a list puts the active image (or the marked
// ones) into it; the lists open, cross-checked or not, in the overview or a new one.
class OversiktUtvalg : public QWidget {
    Q_OBJECT
public:
    OversiktUtvalg(iHovedvindu& hoved, iUtvalgEier& eier, QWidget* forelder);

    // The lists ticked or the folder chosen when the overview last closed come back.
    void UtvalgLast();
    void UtvalgLukk();
    // Rebuilds the list-folder tree: its two roots and two levels of folders.
    void UtvLesDisk();
    // Selects, expands and shows the list folder sMappe (the folder of all lists when there
    // is no such node).
    void UtvDirekteTil(const QString& sMappe);
    // Ticks the lists that hold the image and puts them first; "" unticks every list.
    void UtvFinnesAllerede(const QString& sBilde);
    void UtvTomHaker();
    // Lists the image lists of the folder (emptying the list first unless bLeggTil); the folder
    // becomes the current list folder.
    void UtvLesValgtMappe(const QString& sMappe, bool bLeggTil);
    // Appends every image list at and below the folder, depth first.
    void UtvLesAlleMapper(const QString& sStart);
    // Counts the living and dead entries of the list and offers to drop the dead ones.
    void ListeInfo(const QString& sListe);
    void UtvKnappeStyring();
    // A hidden panel keeps no copied lists.
    void GlemKopierte() { kopierteLister_.clear(); }
    QString UtvKatalog() const { return utvKatalog_; }
    // The height of the folder tree, which the user drags.
    int SplitterMid() const { return splitterMid_; }
    void setSplitterMid(int iHoyde) { splitterMid_ = iHoyde; }

    QTreeWidget* tvwUtvalg() const { return tvwUtvalg_; }
    QTreeWidget* lsv1() const { return lsv1_; }
    zqTButton* zqbLister(int i) const { return zqbLister_[size_t(i)]; }
    zqShadeBox* shbToppB(int i) const { return shbToppB_[size_t(i)]; }
    QMenu* mnuUtvalg1() const { return mnuUtvalg1_; }
    QMenu* mnuUtvalg2() const { return mnuUtvalg2_; }

protected:
    void resizeEvent(QResizeEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    // What the panel keeps on its nodes and rows: the path, the node's kind and the tick the
    // panel itself gave (a change from it is the user's).
    static constexpr int UtvNokkel = Qt::UserRole;
    static constexpr int UtvTag = Qt::UserRole + 1;
    static constexpr int UtvHaket = Qt::UserRole + 2;
    static inline const QString UtvAlleLister = QStringLiteral("alle lister");
    static inline const QString UtvMappe = QStringLiteral("mappe");

    // Building and placing (OversiktUtvalg.cpp).
    void LagUtvalgknapper();
    void LagUtvalgmenyer();
    void PlasserUtvalg();
    bool UtvalgHendelse(QObject* objekt, QEvent* hendelse);
    // The folder tree.
    QTreeWidgetItem* UtvNode(const QString& sNokkel) const;
    QTreeWidgetItem* LeggTilMappenode(QTreeWidgetItem* forelder, const QString& sMappe);
    void FyllEttNivaFram(const QString& sMappe);
    void tvwUtvalg_Expand(QTreeWidgetItem* node);
    void tvwUtvalg_Collapse(QTreeWidgetItem* node);
    void tvwUtvalg_NodeClick(QTreeWidgetItem* node);
    void tvwUtvalg_NodeCheck(QTreeWidgetItem* node);
    void tvwUtvalg_AfterLabelEdit(QTreeWidgetItem* node);
    void VisAlleLister();
    void FyllFraAvkryssede();
    void VisLikeNavn();
    // The rows of lsv1.
    void LeggTilListerad(const QString& sSti);
    void SettHaket(QTreeWidgetItem* rad, bool bHaket);
    QStringList ValgteLister() const;
    QStringList ValgteListenavn() const;
    // The list commands (OversiktUtvalgKommandoer.cpp).
    void zqbLister_Click(int Index);
    void UtvApne(bool bKryss);
    // The entries of the list whose pictures exist.
    QStringList LesUtvalgListe(const QString& sListe);
    // The pictures of the list that every chosen list holds.
    QStringList UtvKryssSjekk(const QStringList& bilder);
    void UtvMerkFunnet();
    void UtvApneNyttVindu();
    void UtvNyBildeliste();
    void UtvEndreListenavn();
    void UtvKopier();
    void UtvLimInn();
    void UtvSlettLister();
    void UtvRediger();
    void UtvNyMappe();
    void UtvSlettMappe();
    bool UtvGyldigNavn(const QString& sNavn);
    void tvwUtvalg_Drop(QDropEvent* hendelse);
    void tvwUtvalg_DragMove(QDragMoveEvent* hendelse);
    void UtvDraSlutt();
    void UtvFjernDropMal();
    // The check events of lsv1 (OversiktUtvalgSjekk.cpp).
    void lsv1_ItemChanged(QTreeWidgetItem* rad);
    void lsv1_ItemCheck(QTreeWidgetItem* rad);
    void lsv1_ItemClick(QTreeWidgetItem* rad);
    void lsv1_DblClick();
    void lsv1_MouseUp(const QPoint& pos);
    void lsv1_Dra();
    // The marked images, in order, when the user chose them over the active one.
    std::optional<QStringList> UtvBilderForEndring(const QString& sListenavn, bool bLeggTil);

    iHovedvindu& hoved_;
    iUtvalgEier& eier_;
    std::array<zqShadeBox*, 2> shbToppB_{};
    QTreeWidget* tvwUtvalg_ = nullptr;
    QLabel* lblSplitterMid_ = nullptr;
    QTreeWidget* lsv1_ = nullptr;
    std::array<zqTButton*, 5> zqbLister_{};
    QMenu* mnuUtvalg1_ = nullptr;
    QMenu* mnuUtvalg2_ = nullptr;
    // The current list folder: where its lists come from and new lists and folders go.
    QString utvKatalog_;
    // Copied lists, each followed by a NUL, and one more NUL at the end.
    QString kopierteLister_;
    // Ticks, fonts and colours set by the panel itself are no user's tick.
    bool utvStille_ = false;
    QTreeWidgetItem* utvDropMal_ = nullptr;
    int lsv1MusX_ = 0;
    QPoint lsv1Trykk_;
    int splitterMid_ = 80;
    int splitterMidStart_ = 0;
};

} // namespace brisna
