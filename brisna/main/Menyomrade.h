#pragma once

#include "brisna/main/Hovedmenyer.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QPointer>

class QMainWindow;
class zqTButton;

namespace brisna {

class iHovedvindu;

// The main window's menus and their command state: the File menu the others are added to,
// the twelve popup menus, the menus' pictures, which items and toolbar buttons apply to the
// tree's folder, the marked rows and the file, and the menu of recent selection lists. The
// areas connect their items and pop their menus up through iHovedmenyer.
class Menyomrade : public QObject, public iHovedmenyer {
public:
    // What the menus need of the main window besides iHovedvindu.
    struct iVert {
        // The toolbar's button of the index.
        virtual zqTButton* zqbTopp(int Index) = 0;
        // The open preview's buttons 1 to 6 off until the current file's handlers enable them.
        virtual void ForhandsvisningKnapperAv() = 0;
        // The open preview's copy and full-screen buttons by the current file's kind.
        virtual void ForhandsvisningRedigerKnapper(bool bTekst) = 0;
        // The icon of a recent document's menu item, by its path.
        virtual QPixmap SisteDokumentbilde(const QString& sNokkel) = 0;
        // Opens the saved selection list in a tab.
        virtual void UtvalgOpen(const QString& sFil) = 0;

    protected:
        ~iVert() = default;
    };

    // The menus are built in the window, which owns them, so that its items are found by
    // name among its children.
    Menyomrade(QMainWindow& vindu, iHovedvindu& hoved, iVert& vert);
    ~Menyomrade() override;

    // The menu bar's first menu, "&Fil", holding only "&Avslutt" until the file commands
    // add theirs above it.
    void LagMenylinje();
    QMenu* mnuFil() const { return mnuFil_; }
    QAction* mnuFilAvslutt() const { return mnuFilAvslutt_; }
    void LagPopupmenyer();
    // The menu bar's items take their pictures by name as each menu opens.
    void MenylinjeBilder();
    // The menus' pictures, read at the first menu shown (not at start: most are never seen).
    const QHash<QString, QPixmap>& imlMeny();

    // Which commands apply to the tree's folder, the marked rows and the active list.
    void KnappeStyring();
    // The file-specific items of the list menu: with -1 all six show; with 0 only those that
    // fit the current file.
    void MenyStyring(qint16 BareSynlig);
    void RedigerMenyStyring();
    // Fills the menu of recent selection lists.
    void UtvalgMenu(int Button);
    // A right-button release on a panel that explains itself: it becomes the panel the
    // "Og"/"Eller" boxes explain too, and the "Hva er dette?" menu pops up for it.
    void PanelHjelp(int Button, QWidget* panel);
    // "Hva er dette?" on a panel: the main window's help page at the part about the panel.
    void mnuMusehjelpHva_Click(const QWidget* panel);
    // The panel last right-clicked for "Hva er dette?".
    QPointer<QWidget> HjelpPanel;
    // The control whose help "Hva er dette?" asks for, while its menu is up.
    QPointer<QWidget> HjelpObjekt;

    // iHovedmenyer
    QAction* Meny(const char* navn) const override;
    void Koble(QAction* punkt, const std::function<void()>& kommando) override;
    QMenu* PopupMeny(const QString& sNokkel) const override;
    void VisPopupMeny(const PopupMenyInfo& info) override;

private:
    QMenu* LagPopupmeny(const QString& navn, const QString& nokkel);
    void MenyBilderLag();
    void MenyBilder(QMenu* meny);

    QMainWindow& vindu_;
    iHovedvindu& hoved_;
    iVert& vert_;

    QMenu* mnuFil_ = nullptr;
    QAction* mnuFilAvslutt_ = nullptr;
    QHash<QString, QMenu*> popupmenyer_;
    mutable QHash<QByteArray, QPointer<QAction>> menypunkter_;
    QList<QPair<QString, QImage>> imlCopy_;
    QHash<QString, QPixmap> imlMeny_;
    bool menyBilderLaget_ = false;
};

} // namespace brisna
