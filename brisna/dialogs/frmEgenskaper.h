#pragma once

#include "brisna/core/ID3Tag.h"
#include "brisna/core/Vinduer.h"
#include "brisna/dialogs/Volumvandring.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QTimer;
class zqCalendar;
class zqCheckBox;
class zqCommand;
class zqProgress;
class zqShadeBox;
class zqShadeForm;
class zqTimePicker;
class zqUpDown;

namespace brisna {

class iHovedvindu;

// The properties opener: a new window at each opening, modeless and owned by the main
// window, on the marked rows of the active list or on the tree's volume root.
Vindusapner EgenskaperApner();

// What one properties window shows, taken from the main window when it opens.
struct Egenskapsbestilling {
    // The entries, in list order; the first is "the file" of every one-file display.
    QStringList Filer;
    // The volume root when the window shows a volume instead of list entries.
    QString Disk;
    // The marked rows' total size as the list reports it (several entries).
    QString Totalstorrelse;
    // The main window's active tab when the window opened.
    int EgenFane = 0;
};

// The request the main window's state makes: the marked rows of the active list, or the
// tree's folder when it is a volume root.
Egenskapsbestilling EgenskaperFraHovedvindu(iHovedvindu& hoved);

// "Egenskaper for ...": the properties of one file (names, type, program, size, time
// stamps, attributes; an image, MP3 or version tab where the file has one), of several
// marked files, or of a volume with a count of everything on it. Attributes and time
// stamps can be written; an MP3 file's tag can be edited.
class frmEgenskaper : public QDialog {
    Q_OBJECT
public:
    frmEgenskaper(iHovedvindu& hoved, Egenskapsbestilling bestilling, QWidget* eier = nullptr);

    // Tab heads 0 "Generelt", 1 "Bilde", 2 "MP3", 3 "Versjon".
    zqCheckBox* Fanehode(int i) const { return chkFane_[size_t(i)]; }
    int AktivFanen() const { return aktivFane_; }
    // Frames of the animated cursor shown so far.
    int AniBilder() const { return aniBilder_; }
    // The volume walk's totals so far, and whether it still runs.
    const Volumtotaler& Totaler() const { return totaler_; }
    bool Opptatt() const { return opptatt_; }

    void chkFane_Click(int Index);
    void cmdLukk_Click();
    void cmdSettFilAttr_Click();
    void cmdSettFilDato_Click();
    void chkDate_Click();
    void zqtLagreTag_Click();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building (frmEgenskaper.cpp).
    void LagKontroller();
    void LagGenerelt();
    void LagDatoredigering(QWidget* boks);
    void LagBilde();
    void LagMP3();
    void LagVersjon();
    void Tema();
    void Form_Load();
    void LesFlereFiler();
    void LesDisk();
    // One file (frmEgenskaper.cpp).
    void FinnData();
    void FinnFilInfo();
    void FinnAttributter();
    void SettIkon(const QString& sSti);
    QLabel* Gruppe(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted);
    // The writes (frmEgenskaperSkriv.cpp).
    void AttributtBoksKlikket(int i);
    bool SkrivAttributter(const QString& sFil);
    void DatofeltEndret();
    void SettDatofelt(const QDateTime& dDato);
    void updTime_MouseDown();
    void updTime_Change();
    void cmdCal_Click();
    void zqCal_MouseUp(float y);
    // The volume walk (frmEgenskaperDisk.cpp).
    void FindFilesStart();
    void tmrByte_Timer();
    void VisTotaler(bool bFerdig);
    // The image, MP3 and version tabs (frmEgenskaperFaner.cpp).
    void Storrelse();
    void VisForhandsvisning(const QImage& bilde);
    void FyllSjangre();
    void LesMP3Tag();
    void VisSjanger();
    void FinnVersjon();
    void FinnANIIcon();

    iHovedvindu& hoved_;
    Egenskapsbestilling bestilling_;
    bool endret_ = false;
    int aktivFane_ = 0;
    // The attribute boxes' states at load; only a box moved away from it is written.
    std::array<Qt::CheckState, 4> attributtStart_{};
    qint16 iDag_ = 0, iMnd_ = 0, iAar_ = 0, iTime_ = 0, iMin_ = 0, iSek_ = 0;
    bool opptatt_ = false;
    bool stopp_ = false;
    Volumtotaler totaler_;
    ID3v1 tag_;
    QList<QImage> aniRammer_;
    int aniBilder_ = 0;

    zqShadeForm* bakgrunn_ = nullptr;
    std::array<zqCheckBox*, 4> chkFane_{};
    std::array<zqShadeBox*, 4> shbBoks_{};
    QList<QLabel*> grupper_;
    zqCommand* cmdHjelp_ = nullptr;
    zqCommand* cmdLukk_ = nullptr;
    // General.
    QLabel* imgIcon2_ = nullptr;
    QLabel* imgIcon_ = nullptr;
    QLabel* lblFilnavn_ = nullptr;
    QLabel* lblFilnavn2_ = nullptr;
    QLabel* lblMsDosNavn_ = nullptr;
    QLabel* lblMsDosNavn2_ = nullptr;
    QLabel* lblType_ = nullptr;
    QLabel* lblType2_ = nullptr;
    QLabel* lblTilknyttet_ = nullptr;
    QLabel* lblTilknyttet2_ = nullptr;
    zqShadeBox* shbSti_ = nullptr;
    QLabel* lblSti_ = nullptr;
    QLineEdit* txtSti_ = nullptr;
    zqShadeBox* shbFil_ = nullptr;
    QLabel* lblKb_ = nullptr;
    QLabel* lblByte_ = nullptr;
    std::array<QLabel*, 3> lblDato_{};
    std::array<QLabel*, 3> lblDato2_{};
    zqShadeBox* shbKatInnhold_ = nullptr;
    QLabel* lblInneholder2_ = nullptr;
    QLabel* lblKatStorrelse2_ = nullptr;
    zqProgress* pgr1_ = nullptr;
    zqShadeBox* shbAttributter_ = nullptr;
    std::array<QCheckBox*, 4> chkAttr_{};
    zqCommand* cmdSettFilAttr_ = nullptr;
    zqTimePicker* dtp1_ = nullptr;
    zqTimePicker* dtp2_ = nullptr;
    zqUpDown* updTime_ = nullptr;
    zqCommand* cmdCal_ = nullptr;
    zqCalendar* zqCal_ = nullptr;
    zqCheckBox* chkDate_ = nullptr;
    zqCommand* cmdSettFilDato_ = nullptr;
    QTimer* tmrSeek_ = nullptr;
    QTimer* tmrByte_ = nullptr;
    QTimer* tmrANI_ = nullptr;
    // Image.
    QLabel* lblPiksler_ = nullptr;
    std::array<QLabel*, 3> lblCm_{};
    zqShadeBox* shbVis_ = nullptr;
    QLabel* picVis_ = nullptr;
    // MP3.
    QLabel* lblNoTag_ = nullptr;
    QLineEdit* txtTitle_ = nullptr;
    QLineEdit* txtArtist_ = nullptr;
    QLineEdit* txtAlbum_ = nullptr;
    QLineEdit* txtYear_ = nullptr;
    QLineEdit* txtComment_ = nullptr;
    QComboBox* cboGenre_ = nullptr;
    QComboBox* cboGenre2_ = nullptr;
    zqCommand* zqtLagreTag_ = nullptr;
    // Version.
    QLabel* lblFilversjon1_ = nullptr;
    QLabel* lblBeskrivelse1_ = nullptr;
    QLabel* lblOpphavsrett1_ = nullptr;
    QTextEdit* txtInfo_ = nullptr;
};

} // namespace brisna
