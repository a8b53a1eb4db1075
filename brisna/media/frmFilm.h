#pragma once

#include "brisna/core/Vinduer.h"
#include "brisna/media/FilmMotor.h"
#include "brisna/media/iFilmVisning.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class zqShadeBox;
class zqSlider;
class zqTButton;

namespace platform {
class MciSender;
}

namespace brisna {

class iHovedvindu;

// The media player: a frameless window with its own title bar, the volume panel on the left,
// the tool panel on the right, the video area, the play list beside it behind a splitter, and
// at the bottom the times, the seek bar and the transport buttons. The playback engine drives
// its controls through iFilmVisning; only one player window is open at a time.
class frmFilm : public QWidget, public iFilmVisning {
    Q_OBJECT
public:
    frmFilm(iHovedvindu& hoved, platform::MciSender& mci, QWidget* eier = nullptr);
    ~frmFilm() override;

    // Reads the settings, applies the theme, shows the window, fills the list from Filbuffer
    // and plays its first row.
    void Form_Load();

    FilmMotor& Motor() { return motor_; }

    // ---- The play list ---------------------------------------------------------------------
    void LesFilbuffer();
    void Fyll_lvw1(const QString& sSti);
    // Replaces the list by the entries of a play-list file and plays the first.
    void LesSpilleliste(const QString& sSti);
    // Writes the current play-list file again from the rows, keeping the entries whose files
    // are missing where they stood.
    void LagreSpilleliste();
    void mnuMeny2LeggTil_Click();
    void mnuMeny2Fjern_Click();
    void Flytt(int retning);
    void mnuMeny2Utvalgsfane_Click();
    void lvw1_ColumnClick(int kolonne);
    // Adds the dropped paths that are media files; with a current play-list file, saves it.
    void SlippFiler(const QStringList& stier);
    // Shows the play-list manager modally, in open mode or in add mode.
    void VisSpillelister(bool bLeggTil);
    // The drop-down of play lists below `cmdLister`; its row count.
    int cmdLister_Click();
    bool LengdeFylles() const { return tmrTid_.isActive(); }
    QString Spillelistefil() const { return spillelistefil_; }

    // ---- Window commands -------------------------------------------------------------------
    void VisFullskjerm(bool bPa);
    bool Fullskjerm() const { return fullskjerm_; }
    void VisListe(bool bVis);
    void StrekkFilm(bool bPa);
    // Moves the splitter to x (in the window); the limits keep both sides usable.
    void FlyttSplitter(int x);
    void Maksimer();
    void PassTilFilm();

    // ---- Controls (named as the window's own) ------------------------------------------------
    zqShadeBox* shbTop = nullptr;
    std::array<zqTButton*, 5> imgButton{};
    zqShadeBox* shbLeft = nullptr;
    zqShadeBox* shbLeftBox = nullptr;
    std::array<zqTButton*, 2> imgLydJuster{};
    zqSlider* sldVolume = nullptr;
    zqShadeBox* shbRight = nullptr;
    zqShadeBox* shbRightBox = nullptr;
    zqTButton* cmdSpor = nullptr;
    zqTButton* cmdLister = nullptr;
    zqTButton* zqbSpillelister = nullptr;
    zqTButton* chkRepeatAB = nullptr;
    zqTButton* chkRepeat = nullptr;
    zqTButton* zqbRepeatAlt = nullptr;
    zqTButton* cmdFullskjerm = nullptr;
    zqTButton* chkStrekkFilm = nullptr;
    zqShadeBox* shbBunn = nullptr;
    zqShadeBox* shbTimeBox = nullptr;
    zqShadeBox* shbButtonBox = nullptr;
    QLabel* lblPos = nullptr;
    QLabel* lblPos2 = nullptr;
    QLabel* lblTotal = nullptr;
    zqSlider* jsl1 = nullptr;
    zqTButton* cmdPlay = nullptr;
    zqTButton* cmdStopp = nullptr;
    zqTButton* cmdforrige = nullptr;
    zqTButton* cmdNeste = nullptr;
    zqTButton* cmdTilbake = nullptr;
    zqTButton* cmdFrem = nullptr;
    std::array<zqTButton*, 3> cmdSpeed{};
    QWidget* picFilm = nullptr;
    QLabel* lblSplitter = nullptr;
    QWidget* picListe = nullptr;
    zqShadeBox* shbListHeader = nullptr;
    std::array<zqTButton*, 2> zqbPos{};
    QTreeWidget* lvw1 = nullptr;
    QTreeWidget* lvw2 = nullptr;

    QMenu* mnuControl = nullptr;
    QMenu* mnuMeny = nullptr;
    QMenu* mnuMeny2 = nullptr;
    QAction* mnuControlGjenopprett = nullptr;
    QAction* mnuControlMinimer = nullptr;
    QAction* mnuControlMaksimer = nullptr;
    QAction* mnuControlLukk = nullptr;
    QAction* mnuMenyStart = nullptr;
    QAction* mnuMenyStopp = nullptr;
    QAction* mnuMenyNeste = nullptr;
    QAction* mnuMenyForrige = nullptr;
    QAction* mnuMenyAutoLukk = nullptr;
    QAction* mnuMenyFullskjerm = nullptr;
    QAction* mnuMenyStrekk = nullptr;
    QAction* mnuMeny2Avspill = nullptr;
    QAction* mnuMeny2LeggTil = nullptr;
    QAction* mnuMeny2Fjern = nullptr;
    QAction* mnuMeny2Opp = nullptr;
    QAction* mnuMeny2Ned = nullptr;
    QAction* mnuMeny2Utvalgsfane = nullptr;

    // ---- iFilmVisning ---------------------------------------------------------------------
    void Aktiver(FilmKontroll kontroll, bool aktiv) override;
    void Vis(FilmKontroll kontroll, bool synlig) override;
    void SettTekst(FilmKontroll kontroll, const QString& tekst) override;
    QString Tekst(FilmKontroll kontroll) const override;
    void SettBilde(FilmKontroll kontroll, const QString& bilde, int storrelse = 0) override;
    void SettTooltip(FilmKontroll kontroll, const QString& tekst) override;
    void SettVerdi(FilmKontroll kontroll, qint32 verdi) override;
    qint32 Verdi(FilmKontroll kontroll) const override;
    void SettMaks(FilmKontroll kontroll, qint32 maks) override;
    void SettModus(FilmKontroll kontroll, qint32 modus) override;
    QWidget* FilmOmrade() override;
    QSize FilmOmradeStorrelse() const override;
    void TomFilmOmrade() override;
    void SkrivIFilmOmrade(const QStringList& linjer) override;
    QString RadSti(int rad) const override;
    QColor RadFarge(int rad) const override;
    void SettRadFarge(int rad, const QColor& farge) override;
    int ValgtRad() const override;
    void VelgRad(int rad) override;
    void StartTagVisning(const QString& fil) override;
    void StoppTagVisning() override;
    void LukkVindu() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Building (frmFilm.cpp).
    void LagKontroller();
    void LagTittellinje();
    void LagSidepaneler();
    void LagBunn();
    void LagListepanel();
    void LagMenyer();
    // The heights of the title and bottom bars and the widths of the side panels, in pixels.
    void SettPaneler(int tittel, int hoyre, int bunn, int venstre);
    void KobleKontroller();
    void LesInnstillinger();
    void Tema();
    void TittelTema(bool bAktiv);
    void Form_Unload();
    // Layout.
    void Plasser();
    void PlasserBunn();
    void PlasserTittelknapper();
    void PlasserListe();
    int ListeBredde() const;
    // Keys that reach the window before its controls; true when taken.
    bool Tast(QKeyEvent* tast);
    void imgButton_Click(int index);
    void mnuControl_Vis();

    // The play list (frmFilmListe.cpp).
    void LagListe();
    // The list's own mouse, drag and drop events and the drop-down's choice; true when taken.
    bool ListeFilter(QObject* objekt, QEvent* hendelse);
    QTreeWidgetItem* Rad(int rad) const;
    void StartLengdefyll(int fraRad);
    void tmrTid_Timer();
    void tmrMP3_Timer();
    void mnuMeny2_Vis(const QPoint& punkt);
    void FlatHode(bool bFlat);
    void DraRader();
    void lvw2_Valgt();
    void tmrHover_Timer();
    QStringList ValgteStier() const;

    iHovedvindu& hoved_;
    platform::MciSender& mci_;
    FilmMotor motor_;

    // Window state.
    int listeBredde_ = 385;
    bool listeVist_ = true;
    bool fullskjerm_ = false;
    bool strekk_ = false;
    int splitterStart_ = -1;
    bool lukkes_ = false;
    QPoint draStart_;
    QStringList filmTekst_;
    QLabel* filmTekstFelt_ = nullptr;

    // Play-list state.
    QString spillelistefil_;
    QStringList spillelisteOppforinger_;
    bool fraSpilleliste_ = false;
    QString kildeTekst_;
    qint64 total_ = 0;
    int fylt_ = 0;
    int sortKolonne_ = -1;
    QStringList dropLister_;
    QString tagFil_;
    int tagFelt_ = 0;
    QTimer tmrTid_;
    QTimer tmrMP3_;
    QTimer tmrHover_;
};

// The opener of the player: one window at a time, owned by the main window, playing through
// the media interpreter with the user's sound and a video widget in its video area.
Vindusapner MediaspillerApner();

} // namespace brisna
