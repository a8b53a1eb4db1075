#pragma once

#include "brisna/main/Hurtigfilterliste.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QMimeData;
class zqCheckBox;
class zqShadeBox;
class zqTButton;

namespace brisna {

class Filterboksmodell;
class iHovedmenyer;
class iHovedvindu;

// Quick filters: named file patterns saved from the pattern box of a folder tab (cbo1) or a
// search tab (cboSok), picked again from the box's list, and kept in "Hurtigfilter.flt";
// the button beside the box (zqbFilFiltre) empties it or opens the filters' menu. A QObject
// so that the boxes' signals stop reaching it once it is gone.
class Hurtigfilteromrade : public QObject {
public:
    // What the quick filters need of the main window beyond iHovedvindu.
    struct iVert {
        // The head of tab i, which keeps the tab's pattern.
        virtual zqCheckBox* chkFaneA(int i) const = 0;
        // The marked count and the content field follow a new pattern.
        virtual void Merket() = 0;
        virtual void KatalogInnhold() = 0;

    protected:
        ~iVert() = default;
    };

    // Builds the button in the folder tab's tool box (shbToolbox), which stands in the file
    // box (shbFileBox); cbo1 and cboSok are the window's pattern boxes.
    Hurtigfilteromrade(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, zqShadeBox* shbFileBox,
                       zqShadeBox* shbToolbox, QComboBox* cbo1, QComboBox* cboSok);

    // Gives the boxes the saved filters and connects them, the button and the menu's items,
    // once the window's menus are made.
    void KobleHurtigfilter();

    zqTButton* zqbFilFiltre() const { return zqbFilFiltre_; }
    // Puts a tab's pattern back into cbo1 without applying it to the list.
    void FilterGjenopprett(const QString& sFilter);
    // The button's picture tells whether the pattern box of the tab kind shown holds a pattern.
    void FilterKnappBilde();

    void HurtigFilterMenyLes();
    // Button: the mouse button pressed on the filter button's arrow (1 left, 2 right, 4 middle).
    void HurtigFilterMenu(int Button);
    void HurtigFilterSave();
    // Adds a filter and sorts the list; false when the name or the pattern is blank or the
    // name is taken.
    bool HurtigFilterAdd(const QString& sNavn, const QString& sFilter);
    void HurtigFilterStatus();
    void mnuFilterLagre_Click();
    // Rename and delete filter Index + 1 of the list.
    void mnuFilterD2_Click(int Index);
    void mnuFilterD_Click(int Index);
    void mnuFilterSletteAlle_Click();
    void cbo1_Change();
    void zqbFilFiltre_Click();

    // Its widgets in the colours of the current theme.
    void Tema();

private:
    QWidget* Eier() const;
    void HurtigFilterListeInit();
    // The pattern boxes' lists follow the saved filters.
    void FilterbokserOppdater();
    // The box of the active tab kind: cbo1 in a folder tab, cboSok in a search tab.
    QComboBox* Filterboks() const;
    // False, after telling the user, when the file cannot carry the name or the pattern.
    bool FilterKanLagres(const QString& sNavn, const QString& sFilter);
    void FilterboksSlipp(QComboBox* boks, const QMimeData* Data);
    void cboSok_Change();

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    zqShadeBox* shbFileBox_;
    zqShadeBox* shbToolbox_;
    QComboBox* cbo1_;
    QComboBox* cboSok_;
    zqTButton* zqbFilFiltre_ = nullptr;
    Hurtigfilterliste lvwFilter_;
    Filterboksmodell* filterboksmodell_ = nullptr;
    QStringList FilterMonstre;
    int ValgtFilterIndeks = 0;
    // Set while the boxes' text is put back rather than typed: no filter is applied then.
    bool FilterGjenopprettes = false;
};

} // namespace brisna
