#pragma once

#include <QObject>
#include <QTimer>

class QComboBox;
class QLabel;
class QLineEdit;
class zqCalendar;
class zqCheckBox;
class zqCommand;
class zqFileList;
class zqShadeBox;
class zqTButton;
class zqTimePicker;
class zqUpDown;

namespace brisna {

class iHovedvindu;
struct SeekFilInfo;

// The search tab's tool box and its criteria panel, and one search from start to end: the
// window waits while the engine walks, the hits fill the tab's list, and everything comes
// back when the walk ends or is stopped. The search's stop flags stay in Tilstand(), where
// Esc and the window's closing reach them.
class Sokeboks : public QObject {
public:
    // What the search needs of the main window besides iHovedvindu.
    struct iVert {
        // The list and the head of tab i.
        virtual zqFileList* Faneliste(int i) = 0;
        virtual zqCheckBox* chkFaneA(int i) const = 0;
        // The tabs' commands follow a search starting (true) and ending (false).
        virtual void SokPagar(bool pagar) = 0;
        // A right-button release on the panel makes it the panel "Hva er dette?" explains,
        // and pops the menu up for it.
        virtual void Panelhjelp(int Button, QWidget* panel) = 0;
        // The "Hva er dette?" menu for the panel last asked about.
        virtual void Hjelpmeny(int Button) = 0;
        // The active list's columns as wide as their contents.
        virtual void Kolonnetilpasning() = 0;

    protected:
        ~iVert() = default;
    };

    // The window's controls the search tool box stands among and works with.
    struct Ruter {
        zqShadeBox* shbFileBox = nullptr;
        // The search tool box (1) and the selection tool box (2) of the file pane.
        zqShadeBox* shbToolbox[3] = {};
        QComboBox* cbo1 = nullptr;
        QComboBox* cboSok = nullptr;
        QComboBox* cboSok1 = nullptr;
        zqTButton* zqbFilFiltre = nullptr;
        zqTButton* zqbUtvalg[5] = {};
        QLabel* lblSeekTreff = nullptr;
        QLabel* picSeekSkille = nullptr;
        zqTButton* zqbRoter = nullptr;
    };

    // Builds the tool box's buttons and scope boxes in the search tool box; the criteria
    // panel waits for LagKriteriepanel.
    Sokeboks(const Ruter& ruter, iHovedvindu& hoved, iVert& vert);
    ~Sokeboks() override;

    // The grey hints of the empty pattern boxes; the search text's comes with the criteria panel.
    void Initialize();
    // Builds the criteria panel, hidden until "Avansert" asks for it.
    void LagKriteriepanel();
    void SokeboksPlasser();
    void HoldKriteriepanelInne();
    void SokeboksUtvalgknapper(bool sok);

    // A tool-box button's command by its tag: "start" starts a search or stops the one
    // running, "kriterier" shows or hides the criteria panel as "Avansert" stands.
    void SeekButtons(const QString& sTag);
    // One whole search in the active tab; returns when it has ended or was stopped.
    void SeekStartVanligSok();
    // True (-1) when a search criterion is ticked.
    bool KriterierValgt() const;

    // The tab that receives the hits of the running search.
    int SeekFane() const { return SeekFane_; }
    zqTButton* zqbSok(int i) const { return zqbSok_[i]; }
    zqShadeBox* shbSeekBox() const { return shbSeekBox_; }
    // The spinner's timer: other long work of the window turns it too.
    QTimer& tmrSeek() { return tmrSeek_; }

    // Its widgets in the colours of the current theme.
    void Tema();

private:
    void Kriterierad(int bit, bool pa);
    // True while either date differs from today's.
    bool IkkeIdag() const;
    void SeekIkon();
    void chkSeekDate_Click();
    void chkSeekSize_Click();
    void chkSeekString_Click();
    void chkSeekAttr_Click();
    void chkSeekAttrValg_Click(int Index);
    void chkSok_Click(int Index);
    void tmpSeekFrom_Change();
    void tmpSeekSizeFrom_Change();
    void zqbLukk_Click(int Index);
    void cmdSeekDate_Click(int Index);
    void calSeekFrom_MouseUp(int Index, float y);
    void SkjulSokeboks();
    void tmrSeek_Timer();
    void SokForbered(zqFileList* liste);
    void SokGjenopprett(zqFileList* liste);
    void SeekFyllListeNy(zqFileList* liste, const SeekFilInfo& info, const QString& mappeType, bool langType,
                         int desimaler);

    Ruter ruter_;
    iHovedvindu& hoved_;
    iVert& vert_;

    zqTButton* zqbSok_[2] = {};
    zqCheckBox* chkSok_[2] = {};
    zqShadeBox* shbSeekBox_ = nullptr;
    zqCheckBox* chkAndOr_[2] = {};
    zqCheckBox* chkSeekDate_ = nullptr;
    zqCheckBox* chkSeekSize_ = nullptr;
    zqCheckBox* chkSeekString_ = nullptr;
    zqCheckBox* chkSeekAttr_ = nullptr;
    zqCheckBox* chkSeekAttrValg_[4] = {};
    zqTimePicker* tmpSeekFrom_[2] = {};
    zqTimePicker* tmpSeekSizeFrom_[2] = {};
    zqUpDown* updSeekSizeFrom_[2] = {};
    zqCommand* cmdSeekDate_[2] = {};
    zqCalendar* calSeekFrom_[2] = {};
    QLabel* lblSeek_[3] = {};
    zqTButton* zqbLukk_[3] = {};
    QLineEdit* txtSeekString_ = nullptr;
    QTimer tmrSeek_;
    // Where the spinner's cycle stands; a new run goes on from there.
    int RoterTeller = 0;
    int SeekFane_ = 0;
};

} // namespace brisna
