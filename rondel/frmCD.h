#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QListWidget;
class QMenu;

namespace platform {
class MciSender;
}

namespace rondel {

class BildeKnapp;

// Rondel's one window, styled as a CD player: the display with times, track and seek bar,
// the picture buttons under a sliding lid, and the lower part with the repeat buttons and
// the track list. It drives the CD device by command strings on the alias "cd" and polls
// it on a timer.
class frmCD : public QWidget {
    Q_OBJECT
public:
    // The command line is the program's arguments joined with blanks; its characters 10
    // and 11 may name the start track.
    frmCD(platform::MciSender& mci, QString kommandolinje, QWidget* parent = nullptr);
    ~frmCD() override;

    // Opens the device and starts polling; false (after the device's error was shown)
    // when no device opens.
    bool Form_Load();

    // The line under the error of an opening that failed: the drive or disc image tried.
    static QString Enhetslinje();
    // Sends a command; with bVisFeil a failure shows the device's error text. True when it ran.
    bool MCI_Send(const QString& sKommando, bool bVisFeil);
    // One poll of the device: the disc, the track data, the display, the A-B loop, the repeats.
    void Update();

    // The transport.
    void Play_Click();
    void pause_Click();
    void stopbtn_Click();
    void ftrack_Click();
    void btrack_Click();
    void eject_Click();
    void lyd_Click();
    void GaTilSpor(int nSpor);
    void cmdRepeatAB_Click();
    void chkRepeat_Click(int nIndex);
    void AvbrytAB();

    // The window.
    void imgLukk_Click();
    // True while the lid slides.
    bool LokkGlir() const { return tmrLokk_.isActive(); }
    void imgLukk2_Click();
    void spor_Click();
    void cmdMinimer_Click();
    void steng_Click();
    void FyllSporListe();
    void VisNedreDel(bool vis);
    // Fills the track menu "Spor", the current track its default item.
    void FyllSporMeny();
    QMenu* sporMeny() const { return mnuSpor_; }

    // What the indicators show: a picture key of the image list, or "" for none.
    const QString& statusBilde() const { return statusBilde_; }
    const QString& repeatBilde() const { return repeatBilde_; }
    int aktivtSpor() const { return iSpor_; }
    int repeatModus() const { return iRepeat_; }
    int abStatus() const { return iAB_; }
    bool spiller() const { return bSpiller_; }
    bool lastet() const { return bLastet_; }
    int timerIntervall() const { return Timer1.interval(); }

    // The text of a track in the list and the menu: "Spor 03.  (04:12)".
    static QString SporTekst(int nSpor, const QString& sLengde);
    // A duration in seconds as "h:Nn:Ss" (with hours) or "Nn:Ss".
    static QString Varighet(qint64 sekunder, bool medTimer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct UlesbartSvar {};

    // One tick of the lid's slide; at its end the lid is framed, or hidden.
    void lokkSteg();
    static QImage lokkFlate();

    void lagKontroller();
    void lagKnapper();
    void lagNedreDel();
    QLabel* lagEtikett(const QString& navn, const QRect& sted, const QColor& farge, const QString& tips,
                       Qt::Alignment justering = Qt::AlignLeft);
    BildeKnapp* lagKnapp(const QString& navn, const QString& bilde, const QRect& twips, const QString& tips);
    void lesPlass();
    // One status query: the reply (its first characters count), "" on failure.
    QString status(const QString& sKommando);
    // A whole number from a reply's characters (1-based); throws UlesbartSvar when they
    // do not read as one.
    static int Tall(const QString& sSvar, int nFra, int nAntall);
    void oppdaterEnGang();
    void ingenPlate();
    bool lastPlate();
    void visPosisjon();
    void abLokke();
    void visSpilletid();
    void tegnSokelinje();
    void sluttPaPlate();
    void settKnapper(bool bPaa);
    void settStatus(const QString& sBilde);
    // The disc's total time beside the elapsed time; without it the elapsed time's line
    // ("Venter på CD...") has the display's width.
    void visTotaltid(bool vis);
    void settRepeatBilde(const QString& sBilde);
    void sokMus(int x, bool bSlipp);
    void flyttStart(const QPoint& globalt);

    platform::MciSender& mci_;
    QString kommandolinje_;
    QTimer Timer1;
    QTimer tmrLokk_;
    QHash<QString, QPixmap> imlCD;

    // The player's state.
    quint32 lFeil_ = 0;
    bool bLastet_ = false, bSpiller_ = false, bMute_ = false, bSkip_ = false, bDrar_ = false;
    int iAntallSpor_ = 0;
    QStringList sSporLengde_; // "mm:ss:ff" per track, track 1 first
    int iSpor_ = 1, iMin_ = 0, iSek_ = 0, iSporVist_ = 0;
    int iRepeat_ = 0;
    int iAB_ = 0;
    qint64 lA_ = 0, lB_ = 0;
    int iForsok_ = 0;
    QString statusBilde_, repeatBilde_;
    bool bSporMeny_ = false;
    bool bLokkNede_ = false;
    // The lid's height at the end of its slide: 0 when it slides off the buttons.
    int lokkMal_ = 0;
    int iHoydeTwips_ = 1175;
    QPoint flyttFra_;
    bool bFlytter_ = false;

    // The controls.
    QLabel* TimeWindow = nullptr;
    QWidget* picGraf = nullptr;
    QLabel* TrackTime = nullptr;
    QLabel* TrackWindow = nullptr;
    QLabel* imgRepStatus = nullptr;
    QLabel* imgStatus = nullptr;
    QLabel* lblSpilletid = nullptr;
    QLabel* TotalPlay = nullptr;
    QLabel* lblLogo = nullptr;
    QLabel* picDisplay = nullptr;
    BildeKnapp *play = nullptr, *pause = nullptr, *stopbtn = nullptr, *eject = nullptr, *cmdMinimer = nullptr,
               *steng = nullptr, *btrack = nullptr, *ftrack = nullptr, *lyd = nullptr, *spor = nullptr;
    QLabel* imgLukk = nullptr;
    QLabel* imgLukk2 = nullptr;
    QLabel* picLokk = nullptr;
    QLabel* lblLogo2 = nullptr;
    QWidget* picRepeat = nullptr;
    BildeKnapp* chkRepeat[2] = {nullptr, nullptr};
    BildeKnapp* cmdRepeatAB = nullptr;
    QListWidget* lstSpor = nullptr;
    QMenu* mnuSpor_ = nullptr;
};

} // namespace rondel
