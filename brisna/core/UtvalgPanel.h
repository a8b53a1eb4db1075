#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class zqShadeBox;
class zqTButton;
class zqTree;

namespace brisna {

class iHovedvindu;

// The list-of-lists panel the selection-list windows share: the list folders as a tree rooted
// at the folder of all lists ("Mine utvalgsmapper", with the new-folder button on its header),
// and beside it the lists of the current folder whose kinds the host asks for. Lists are renamed
// in place and deleted to the trash here; the host hears of folder changes, clicks on a list
// and rows that went away.
class UtvalgPanel : public QWidget {
    Q_OBJECT
public:
    // The tree follows the main folder tree's choice of showing hidden folders.
    UtvalgPanel(iHovedvindu& hoved, QWidget* forelder);

    // The tree column's width in pixels; the lists take the rest.
    void setTreBredde(int bredde);
    // The patterns of the lists shown ("*.zut", ...); compared without regard to case.
    void setMonstre(const QStringList& monstre);
    // Lets the rows be dragged out (copy or move) as a list of files.
    void setDraKilde(bool pa);

    // Roots the tree at the folder of all lists and makes sMappe the current folder; the tree
    // goes there when it is built.
    void Start(const QString& sMappe);
    // The current list folder, without a trailing "/".
    QString Mappe() const { return mappe_; }

    // Lists the lists of the folder (of the patterns), sorted by name; a hidden list is shown,
    // ghosted, only while the main tree shows hidden folders.
    void UtvFyllListe(const QString& sMappe);
    // Deletes the selected lists to the trash after the trash's own question.
    void UtvSlettListe();
    // Starts editing the name of the current list.
    void EndreNavn();

    // The path of the current row; "" when none.
    QString ValgtListe() const;
    QStringList ValgteLister() const;

    zqTree* zqTree1() const { return zqTree1_; }
    QListWidget* lvw1() const { return lvw1_; }
    zqShadeBox* shbTopp(int i) const { return shbTopp_.at(size_t(i)); }
    zqTButton* zqbNyMappe() const { return zqbNyMappe_; }
    QMenu* mnuMappe() const { return mnuMappe_; }
    QMenu* mnuListe() const { return mnuListe_; }
    QAction* mnuMappeA(int i) const { return mnuMappeA_.at(size_t(i)); }
    QAction* mnuListeEndre() const { return mnuListeEndre_; }
    QAction* mnuListeSlett() const { return mnuListeSlett_; }

    // The folder commands, also reached through the folder menu.
    void mnuMappeA_Click(int Index);
    // The end of a list's name edit: the file is renamed to the trimmed text and the old
    // extension in lower case.
    void lvw1_AfterLabelEdit(QListWidgetItem* rad);

signals:
    // The tree chose another folder; the list of lists is filled again right after.
    void MappeEndret(const QString& sMappe);
    // The list of lists is about to be filled again, and has been (with or without lists).
    void Fylles();
    void Fylt(bool bHarLister);
    // A mouse button (1 left, 2 right) was released on the list of lists; sListe is the
    // current row's path. The list menu pops up after the right button.
    void ListeKlikket(const QString& sListe, int Button);
    // A row was removed because its list is gone.
    void ListeFjernet();
    // A drag of lists out of the panel ended, dropped or not.
    void DraSlutt();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void LagKontroller();
    void LagMenyer();
    void Plasser();
    void zqTree1_PathChange(const QString& sSti);
    void zqTree1_MouseUp(int Button);
    bool HarListemonster(const QString& sNavn) const;
    void LeggTilRad(const QString& sSti, bool bSkjult);
    bool VisSkjulte() const;
    void DraLister();

    iHovedvindu& hoved_;
    QString mappe_;
    QStringList monstre_;
    int treBredde_ = 180;
    QListWidgetItem* redigeres_ = nullptr;
    QString gammeltNavn_;
    QPoint trykket_;

    std::array<zqShadeBox*, 2> shbTopp_{};
    zqTButton* zqbNyMappe_ = nullptr;
    zqTree* zqTree1_ = nullptr;
    QListWidget* lvw1_ = nullptr;
    QMenu* mnuMappe_ = nullptr;
    std::array<QAction*, 3> mnuMappeA_{};
    QMenu* mnuListe_ = nullptr;
    QAction* mnuListeEndre_ = nullptr;
    QAction* mnuListeSlett_ = nullptr;
};

} // namespace brisna
