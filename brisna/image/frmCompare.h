#pragma once

#include "brisna/core/Vinduer.h"
#include "common/modFreeImage.h"
#include "platform/ui/WindowSubclass.h"

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QScrollBar;
class zqCheckBox;
class zqProgress;
class zqShadeBox;
class zqTButton;

namespace platform {
class VbError;
}

namespace brisna {

class iHovedvindu;

// The comparison window's opener: every opening makes a new window over the pictures of
// Filbuffer, owned by the main window. Closing closes every open comparison window.
Vindusapner SammenligningApner();

// "Sammenlign bilder": two to six pictures side by side in a grid that fills the window, or
// under one another in a scrolling column. Each picture is decoded once, at most at the
// screen's size, and every later layout only stretches that copy. A press shows the picture
// full screen; the checked pictures go to a new selection tab when the window closes.
class frmCompare : public QWidget, private platform::iKrokla {
    Q_OBJECT
public:
    // Oppstilling: the pictures side by side, or under one another.
    enum : qint16 { SideVedSide = 0, UnderHverandre = 1 };
    // The toolbar buttons by index.
    enum : int {
        KnappSideVedSide = 0,
        KnappUnder = 1,
        KnappAutoRoter = 2,
        KnappSjekkboks = 3,
        KnappKrymp = 4,
        KnappHjelp = 5,
        AntallKnapper = 6
    };
    // The smallest window, in pixels.
    static constexpr int MinsteBredde = 225;
    static constexpr int MinsteHoyde = 210;

    frmCompare(iHovedvindu& hoved, QWidget* eier);
    ~frmCompare() override;

    // The pictures shown, in their order (lstListe).
    QStringList lstListe() const;
    qint16 AntallBilder() const { return qint16(bilder_.size()); }
    qint16 Oppstilling() const { return oppstilling_; }
    // The picture's image control and check box (0-based), nullptr while it is not laid out.
    QLabel* imgCompare(int i) const;
    zqCheckBox* chkMerk(int i) const;
    zqTButton* zqbTopp(int i) const { return zqbTopp_[size_t(i)]; }
    QWidget* picBoksUt() const { return picBoksUt_; }
    QWidget* picBoksInn() const { return picBoksInn_; }
    QScrollBar* vsc1() const { return vsc1_; }
    // True once the pictures are decoded and first laid out.
    bool Lastet() const { return lastet_; }

signals:
    void LastFerdig();

protected:
    void keyPressEvent(QKeyEvent* hendelse) override;
    void closeEvent(QCloseEvent* hendelse) override;
    void resizeEvent(QResizeEvent* hendelse) override;
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    // One picture: its path, its decoded copy and, once laid out, its controls.
    struct Bilde {
        QString sti;
        QImage picKrymp;
        QLabel* img = nullptr;
        zqCheckBox* chk = nullptr;
    };

    // frmCompare.cpp: the window, its settings and its closing.
    void LagKontroller();
    void LagVerktoylinje();
    void Form_Load();
    void Tema();
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;
    void tmrScan_Timer();
    void zqbTopp_Click(int Index);
    void LagreInnstillinger();
    void Unload();
    void OverforMerkede();

    // frmCompareScan.cpp: reading the list and decoding the pictures.
    void LesListe();
    void Scan();
    QImage Dekod(const QString& sFil, const QSize& skjerm) const;
    static void Vend(qint16 iKode, QImage& picKrymp);

    // frmCompareLayout.cpp: the layouts, the check boxes and scrolling.
    void PlasserBokser();
    void Juster(bool bForste = false);
    void LagBildekontroller(Bilde& bilde);
    void PlasserSideVedSide(int iKolonner, int iRader, bool bForste);
    void PlasserUnder();
    void Vis(Bilde& bilde, const QRect& plass);
    void PlasserMerk(Bilde& bilde);
    void vsc1_Change(int Value);
    void Rull(bool bOpp);

    // frmCompareTrykk.cpp: a press shows the picture full screen.
    void imgCompare_MouseDown(const Bilde& bilde, QMouseEvent* hendelse);
    void imgCompare_MouseMove(QMouseEvent* hendelse);
    void imgCompare_MouseUp(QMouseEvent* hendelse);
    void Trykkfeil(const platform::VbError& feil);

    iHovedvindu& hoved_;
    std::vector<Bilde> bilder_;
    qint16 oppstilling_ = SideVedSide;
    bool krympBildet_ = true;
    bool showCheckBox_ = true;
    bool autoRoter_ = true;
    bool lastet_ = false;
    bool lukket_ = false;
    // The held full-screen view: where the press was and how far the pointer has gone since.
    QPoint trykk_;
    QPoint forskyvning_;
    bool holdt_ = false;
    // The held view shows the picture at full size, panned by the pointer.
    bool panorerer_ = false;
    common::MidlertidigBmp midlertidig_;

    zqShadeBox* shbTopp_ = nullptr;
    std::array<zqTButton*, AntallKnapper> zqbTopp_{};
    zqProgress* pgr1_ = nullptr;
    QWidget* picBoksUt_ = nullptr;
    QWidget* picBoksInn_ = nullptr;
    QScrollBar* vsc1_ = nullptr;
    QTimer tmrScan_;
    platform::WindowSubclass krokla_{
        this, this, {platform::kroklamsg::WM_GETMINMAXINFO, platform::kroklamsg::WM_MOUSEWHEEL}};
};

} // namespace brisna
