#pragma once

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class zqProgress;
class zqShadeBox;
class zqShadeForm;
class zqTButton;

namespace ulvar {

// Ulvar's only window: the members of one zip archive in a list, opened from the command
// line, the open dialog or a drop. Closing it ends the program.
class frmUlvar : public QMainWindow {
    Q_OBJECT
public:
    // The columns of the member list.
    enum Kolonne { KolNavn, KolType, KolEndret, KolStorrelse, KolPakket, KolRatio, KolSti };

    // `kommandolinje`: the archive to open, quoted or not; `forsteInstans`: no other Ulvar
    // runs (a further one opens 400 twips right of and below the last stored place).
    frmUlvar(const QString& kommandolinje, bool forsteInstans, QWidget* parent = nullptr);
    ~frmUlvar() override;

    // The command line as a path: without its first and last characters when it begins with
    // a double quote, else whole.
    static QString ArkivFraKommandolinje(const QString& kommandolinje);

    QTreeWidget* lvw1() const { return lvw1_; }
    zqShadeBox* shbStatus() const { return shbStatus_; }
    QLabel* lblStatus() const { return lblStatus_; }
    zqTButton* zqbPakkUt() const { return zqbPakkUt_; }
    QMenu* mnuFil() const { return mnuFil_; }
    QMenu* mnuMus() const { return mnuMus_; }
    // The paths of the members' copies in the temporary folder, in row order: after a
    // filling those every row would have, after an extraction those it wrote.
    const QStringList& TempFiler() const { return tempFiler_; }
    // The stored name (folder part and name) of a row, every byte kept.
    static QString Medlemsnavn(const QTreeWidgetItem* rad);
    // The stored names of the marked rows, in the list's order.
    QStringList MerkedeNavn() const;
    QTimer* tmrPakkUt() const { return tmrPakkUt_; }

public slots:
    // The open dialog, then the archive chosen.
    void ApneZipfil();
    // Lists the archive into the member list.
    void ApneArkiv(const QString& sti);

    // The member list (frmUlvarListe.cpp).
    void FyllListe();
    void HentIkoner();
    // Sets TempFiler; gives every row's copy in row order, "" for a row that has none.
    QStringList PutAllToColl();
    void Merket();
    int Merket2() const;
    void FjernMerking();
    bool MerkAlle(bool bInverter);
    void lvw1_ColumnClick(int kolonne);
    void SettFont();

    // The member actions (frmUlvarHandlinger.cpp): each works on copies of the marked members
    // in the temporary folder.
    // Extracts the marked members there (all when none is marked) and sets TempFiler to
    // the paths of the copies it wrote.
    void UnzipSelToTemp();
    // Opens each marked member with its program; an archive in a further Ulvar.
    void mnuMusApne_Click();
    // Opens one marked member with a program the user chooses.
    void mnuMusApneI_Click();
    // Shows the properties of one marked member.
    void mnuMusEgenskaper_Click();
    // The extract-to-folder dialog, modal; started through tmrPakkUt.
    void PakkUt();
    // The data of a drag out of the list: the marked members, extracted when the drop
    // target asks for them.
    std::unique_ptr<QMimeData> lvw1_OLEStartDrag();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The module name the window's error reports carry.
    static inline const QString kModul = QStringLiteral("frmUlvar");
    void LagKontroller();
    void LagTopp();
    void LagListe();
    void LagStatus();
    void LagMenyer();
    void Form_Load(bool forsteInstans);
    void LesPlassering(bool forsteInstans);
    void LagrePlassering();
    void Ordne();
    void mnuFil_Click();
    void mnuMus_Click();
    // The list's mouse button up: the properties item follows the marking, and the right
    // button opens the context menu.
    void lvw1_MouseUp(Qt::MouseButton knapp, const QPoint& plass);
    // A drop onto the list: the first zip archive among the files opens.
    bool lvw1_OLEDragDrop(QDropEvent* slipp);
    void VisVenteTekst();
    void StartUtdrag();
    // Lists the archive; from the command line the status is painted first.
    void ApneArkiv(const QString& sti, bool fraKommandolinje, bool visVent);

    // Sorts by the sort column and order; dates sort in their order, not by the day first.
    void Sorter();
    // Marks the rows of `merket`; `rader` are the list's rows in order.
    void Merk(const QList<QTreeWidgetItem*>& rader, const QSet<QTreeWidgetItem*>& merket);
    // The list's icons by the type of a member's file name, one per type.
    QIcon Ikon(const QString& navn);

    QString kommandolinje_;
    QStringList tempFiler_;
    QString sisteSortering_;
    int sorteringsKolonne_ = KolNavn;
    Qt::SortOrder sorteringsRekkefolge_ = Qt::AscendingOrder;
    QHash<QString, QIcon> ikoner_;

    QWidget* flate_ = nullptr;
    zqShadeForm* zqShadeForm1_ = nullptr;
    zqShadeBox* shbTopp_ = nullptr;
    zqTButton* zqbApne_ = nullptr;
    zqTButton* zqbPakkUt_ = nullptr;
    zqTButton* zqbAvslutt_ = nullptr;
    QTreeWidget* lvw1_ = nullptr;
    zqShadeBox* shbStatus_ = nullptr;
    zqProgress* pgr1_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QTimer* tmrRefresh_ = nullptr;
    QTimer* tmrMerket_ = nullptr;
    QTimer* tmrPakkUt_ = nullptr;

    QMenu* mnuFil_ = nullptr;
    QAction* mnuFilApne_ = nullptr;
    QAction* mnuFilPakkUt_ = nullptr;
    QAction* mnuFilMerkAlt_ = nullptr;
    QAction* mnuFilInverter_ = nullptr;
    QMenu* mnuHjelpOm_ = nullptr;
    QAction* mnuOmUlvar_ = nullptr;
    QMenu* mnuMus_ = nullptr;
    QAction* mnuMusApne_ = nullptr;
    QAction* mnuMusApneI_ = nullptr;
    QAction* mnuMusPakkUt_ = nullptr;
    QAction* mnuMusMerkAlt_ = nullptr;
    QAction* mnuMusInverter_ = nullptr;
    QAction* mnuMusEgenskaper_ = nullptr;
};

} // namespace ulvar
