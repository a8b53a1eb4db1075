/*
 * Builds the comparison window and runs it from opening to closing. The constructor makes the
 * controls, restores the settings and starts a short timer, so the slow reading and decoding
 * happens in tmrScan_Timer, after the constructor has returned. From then on a toolbar click or a
 * resize places the boxes and lays the pictures out again from their stored copies; a change of
 * automatic rotation scans the files again first. Closing goes through Unload, which raises
 * lukket_ before anything else so that loading still under way stops, then saves the settings and
 * hands over the checked pictures.
 */
#include "brisna/image/frmCompare.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Utvalgsfane.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "controls/UpdatesLock.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"
#include "platform/ui/WindowPlace.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>

namespace brisna {

namespace {

const QString kModul = QStringLiteral("frmCompare");
const int kToppHoyde = 34;
const int kKnappStorrelse = 30;
// The room between the toolbar's groups, where the separator lines go.
const int kGruppeavstand = 8;

struct Verktoyknapp {
    const char* ikon;
    int storrelse;
    const char16_t* overskrift;
    const char16_t* tips;
};
// By index; they stand left to right as kRekkefolge says.
const std::array<Verktoyknapp, frmCompare::AntallKnapper> kKnapper = {{
    {"ToFire.png", 22, u"", u"Viser 2-6 bilder samtidig på skjermen."},
    {"VisFiler2.png", 22, u"", u"Viser bildene under hverandre."},
    {"Window.png", 22, u"", u"Roterer JPG-bilder etter EXIF info."},
    {"CheckMark.png", 20, u"Vis sjekkboks",
     u"Vis sjekkboks med filnavn ved hvert bilde, avkryssede bilder #blir overført til ny utvalgsliste når "
     u"vinduet stenges."},
    {"Krymp.png", 20, u"", u"Krymper bilder større enn skjermen ved klikk på thumbnail."},
    {"Help.png", 20, u"", u"Hjelp"},
}};
// The order differs from the index: button 3 (check boxes) stands before button 2 (rotation). The
// wide gaps and the separator lines are tied to this order, so moving a button means changing
// LagVerktoylinje and Tema too.
const std::array<int, frmCompare::AntallKnapper> kRekkefolge = {
    frmCompare::KnappSideVedSide, frmCompare::KnappUnder, frmCompare::KnappSjekkboks,
    frmCompare::KnappAutoRoter,   frmCompare::KnappKrymp, frmCompare::KnappHjelp};

// The open comparison windows, so that closing through the opener closes them all.
QList<QPointer<frmCompare>>& Apne()
{
    // The windows delete themselves on closing, which turns their QPointer null; the null entries
    // stay until an opener function clears them out.
    static QList<QPointer<frmCompare>> apne;
    return apne;
}

} // namespace

Vindusapner SammenligningApner()
{
    Vindusapner apner;
    apner.apne = [](iHovedvindu& hoved) {
        auto* vindu = new frmCompare(hoved, hoved.Eier());
        Apne().removeAll(nullptr);
        Apne().append(vindu);
        vindu->show();
    };
    apner.lukk = [] {
        // Walks a copy, since close() runs code that could change the list during the loop.
        for (const QPointer<frmCompare>& vindu : QList<QPointer<frmCompare>>(Apne()))
            if (vindu)
                vindu->close();
    };
    // The newest window that still exists, or nullptr when none is left.
    apner.vindu = []() -> QWidget* {
        Apne().removeAll(nullptr);
        return Apne().isEmpty() ? nullptr : Apne().constLast().data();
    };
    return apner;
}

// The controls must exist before Form_Load, which sets button values and colours through their
// pointers.
frmCompare::frmCompare(iHovedvindu& hoved, QWidget* eier) : QWidget(eier, Qt::Window), hoved_(hoved)
{
    setObjectName(kModul);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sammenlign bilder"));
    LagKontroller();
    Form_Load();
}

frmCompare::~frmCompare()
{
    // Needed for a window destroyed along with its owner, which gets no close event and so never
    // reaches Unload.
    krokla_.SetSubclass(false);
}

void frmCompare::LagKontroller()
{
    LagVerktoylinje();
    picBoksUt_ = new QWidget(this);
    picBoksUt_->setObjectName(QStringLiteral("picBoksUt"));
    // The inner box is a child of the outer one, which clips it; scrolling the column just moves
    // the inner box upwards.
    picBoksInn_ = new QWidget(picBoksUt_);
    picBoksInn_->setObjectName(QStringLiteral("picBoksInn"));
    vsc1_ = new QScrollBar(Qt::Vertical, picBoksUt_);
    vsc1_->setObjectName(QStringLiteral("vsc1"));
    // Without focus the scroll bar can't take the keys, so Escape and F1 still reach the window.
    vsc1_->setFocusPolicy(Qt::NoFocus);
    vsc1_->hide();
    connect(vsc1_, &QScrollBar::valueChanged, this, &frmCompare::vsc1_Change);
    tmrScan_.setSingleShot(true);
    tmrScan_.setInterval(10);
    connect(&tmrScan_, &QTimer::timeout, this, &frmCompare::tmrScan_Timer);
}

void frmCompare::LagVerktoylinje()
{
    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    shbTopp_->resize(shbTopp_->width(), kToppHoyde);
    int x = 4;
    // The buttons' left edges come out at 4, 35, 66, 104, 135 and 173: 30 pixels plus 1 between
    // neighbours, or plus 8 after the check box and shrink buttons.
    for (const int i : kRekkefolge) {
        const Verktoyknapp& k = kKnapper[size_t(i)];
        auto* knapp = new zqTButton(shbTopp_);
        knapp->setObjectName(QStringLiteral("zqbTopp(%1)").arg(i));
        knapp->setGeometry(x, (kToppHoyde - kKnappStorrelse) / 2, kKnappStorrelse, kKnappStorrelse);
        knapp->IconFromPNG(Tilstand().ResMappe + QString::fromLatin1(k.ikon), k.storrelse);
        knapp->setzqToolTipHeader(QString::fromUtf16(k.overskrift));
        knapp->setzqToolTip(QString::fromUtf16(k.tips));
        // The two layouts exclude each other and share one group; the other settings are
        // independent toggles, and help keeps the default mode because it holds no state.
        if (i == KnappSideVedSide || i == KnappUnder) {
            knapp->setMode(zqTButton::ModeOption);
            knapp->setGruppeID(QStringLiteral("a"));
        } else if (i != KnappHjelp) {
            knapp->setMode(zqTButton::ModeToggle);
        }
        connect(knapp, &zqTButton::Click, this, [this, i] { zqbTopp_Click(i); });
        zqbTopp_[size_t(i)] = knapp;
        x += kKnappStorrelse + (i == KnappSjekkboks || i == KnappKrymp ? kGruppeavstand : 1);
    }
    pgr1_ = new zqProgress(shbTopp_);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->setGeometry(x + platform::TwipsToPixels(210), 9, 120, kToppHoyde - 18);
    pgr1_->hide();
}

void frmCompare::Form_Load()
{
    Tema();
    // Positions and sizes are stored in twips. A negative top is raised to 0 so the title bar
    // isn't placed above the screen's origin.
    const int topp = std::max(0, platform::TwipsToPixels(int(LesTall(innstilling::SammenlignTopp))));
    platform::PlaceWindow(*this,
                          QPoint(platform::TwipsToPixels(int(LesTall(innstilling::SammenlignVenstre))), topp),
                          QSize(platform::TwipsToPixels(int(LesTall(innstilling::SammenlignBredde))),
                                platform::TwipsToPixels(int(LesTall(innstilling::SammenlignHoyde)))));
    krympBildet_ = LesBool(innstilling::SammenlignKrympBildet);
    showCheckBox_ = LesBool(innstilling::SammenlignShowCheckBox);
    autoRoter_ = LesBool(innstilling::SammenlignAutoRoter);
    zqbTopp_[KnappKrymp]->setValue(krympBildet_);
    zqbTopp_[KnappSjekkboks]->setValue(showCheckBox_);
    zqbTopp_[KnappAutoRoter]->setValue(autoRoter_);
    // The layout isn't among the saved settings, so each window starts side by side.
    zqbTopp_[KnappSideVedSide]->setValue(true);
    oppstilling_ = SideVedSide;
    tmrScan_.start();
    krokla_.SetSubclass(true);
}

void frmCompare::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    TemaHodepanel(shbTopp_, HodeKant);
    const zqTButton* sjekk = zqbTopp_[KnappSjekkboks];
    const zqTButton* krymp = zqbTopp_[KnappKrymp];
    // Each line falls inside an 8-pixel gap: 66 + 30 + 3 = 99 lies between 96 and 104, and 135 +
    // 30 + 3 = 168 between 165 and 173.
    shbTopp_->Lines({sjekk->x() + zqbTopp_[KnappUnder]->width() + 3, krymp->x() + sjekk->width() + 3},
                    p.TemaLinesColor);
    shbTopp_->Refresh();
    for (zqTButton* knapp : zqbTopp_) {
        knapp->setStyle(p.TemaToolbarButtonStyle);
        knapp->setForeColor(p.TemaTextColor);
    }
    pgr1_->setStyle(p.TemaProgressStyle);
    pgr1_->setBackColor(p.TemaProgressBackColor);
    pgr1_->setColorA(p.TemaProgressColorA);
    pgr1_->setColorB(p.TemaProgressColorB);
    SettBakgrunn(picBoksUt_, Qt::white);
    SettBakgrunn(picBoksInn_, Qt::white);
}

void frmCompare::After(qint32&, QWidget*, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    // Windows asks for the size limits while the user resizes; writing the minimum into the
    // structure behind lParam stops the window from shrinking below 225 × 210.
    if (uMsg == platform::kroklamsg::WM_GETMINMAXINFO) {
        platform::MinMaxInfoOf(lParam).ptMinTrackSize = {MinsteBredde, MinsteHoyde};
    } else if (uMsg == platform::kroklamsg::WM_MOUSEWHEEL) {
        // Only the column scrolls, and only while it is taller than the window.
        if (oppstilling_ == UnderHverandre && vsc1_->isVisible())
            Rull(platform::HiWord(wParam) > 0);
    }
}

// Once the window is up: the pictures are read and decoded, then laid out side by side.
void frmCompare::tmrScan_Timer()
{
    LesListe();
    Scan();
    // The window may have been closed in the meantime; Unload has then done the closing work and
    // nothing more may be laid out.
    if (lukket_)
        return;
    PlasserBokser();
    const QSize storrelse = picBoksInn_->size();
    // The argument lets this call past the guard in Juster, which turns away other layouts until
    // lastet_ is set.
    Juster(true);
    if (lukket_)
        return;
    lastet_ = true;
    // A resize while the first layout let events run left the earlier pictures behind.
    if (picBoksInn_->size() != storrelse)
        Juster();
    emit LastFerdig();
}

void frmCompare::zqbTopp_Click(int Index)
{
    // Holds back repainting until the function returns, so the pictures don't flicker into place
    // one by one.
    const UpdatesLock laas(this);
    switch (Index) {
    case KnappSideVedSide:
    case KnappUnder:
        // Works because the indexes of these two buttons, 0 and 1, equal the values of SideVedSide
        // and UnderHverandre.
        oppstilling_ = qint16(Index);
        PlasserBokser();
        Juster();
        break;
    case KnappAutoRoter:
        autoRoter_ = zqbTopp_[KnappAutoRoter]->Value();
        // Rotation affects the stored copies, so a new layout alone wouldn't show the change.
        Scan();
        if (lukket_)
            return;
        PlasserBokser();
        Juster();
        break;
    case KnappSjekkboks:
        showCheckBox_ = zqbTopp_[KnappSjekkboks]->Value();
        // The boxes keep their places here; the layout reaches PlasserMerk for each picture, which
        // shows or hides its check box.
        Juster();
        break;
    case KnappKrymp:
        // Just remembers the choice; the pictures in the window stay as they are.
        krympBildet_ = zqbTopp_[KnappKrymp]->Value();
        break;
    case KnappHjelp:
        hoved_.VisHjelp(QStringLiteral("Sammenlign bilder.rtf"));
        break;
    default:
        break;
    }
}

void frmCompare::keyPressEvent(QKeyEvent* hendelse)
{
    if (hendelse->key() == Qt::Key_Escape)
        close();
    else if (hendelse->key() == Qt::Key_F1)
        zqbTopp_Click(KnappHjelp);
    else
        QWidget::keyPressEvent(hendelse);
}

void frmCompare::resizeEvent(QResizeEvent* hendelse)
{
    QWidget::resizeEvent(hendelse);
    const UpdatesLock laas(this);
    // Before the first layout is done this places the boxes, while Juster returns at once.
    PlasserBokser();
    Juster();
}

void frmCompare::closeEvent(QCloseEvent* hendelse)
{
    Unload();
    QWidget::closeEvent(hendelse);
}

void frmCompare::Unload()
{
    // A second close must neither save again nor open another selection tab.
    if (lukket_)
        return;
    // Set first, because the layout loop and the timer function test it after letting events run.
    lukket_ = true;
    tmrScan_.stop();
    LagreInnstillinger();
    OverforMerkede();
    krokla_.SetSubclass(false);
}

void frmCompare::LagreInnstillinger()
{
    // A minimised or maximised window keeps the place saved earlier, so the next one opens at a
    // normal size.
    if (!isMinimized() && !isMaximized()) {
        // The position is that of the outer frame, while width() and height() leave the frame out.
        const QPoint ramme = platform::FramePosition(*this);
        Lagre(innstilling::SammenlignVenstre, platform::PixelsToTwips(ramme.x()));
        Lagre(innstilling::SammenlignTopp, platform::PixelsToTwips(ramme.y()));
        Lagre(innstilling::SammenlignBredde, platform::PixelsToTwips(width()));
        Lagre(innstilling::SammenlignHoyde, platform::PixelsToTwips(height()));
    }
    LagreBool(innstilling::SammenlignKrympBildet, krympBildet_);
    LagreBool(innstilling::SammenlignShowCheckBox, showCheckBox_);
    LagreBool(innstilling::SammenlignAutoRoter, autoRoter_);
}

// The checked pictures, in picture order, go to a new selection tab of the main window.
void frmCompare::OverforMerkede()
{
    QStringList merkede;
    // A picture has no check box until it is laid out, as when the window closes early or the
    // count is outside 2 to 6. A mark set earlier still counts while the boxes are hidden, since
    // just the value is tested.
    for (const Bilde& bilde : bilder_)
        if (bilde.chk != nullptr && bilde.chk->Value())
            merkede << bilde.sti;
    if (!merkede.isEmpty())
        TilNyUtvalgsfane(hoved_, merkede);
}

QStringList frmCompare::lstListe() const
{
    QStringList stier;
    for (const Bilde& bilde : bilder_)
        stier << bilde.sti;
    return stier;
}

QLabel* frmCompare::imgCompare(int i) const
{
    // An index outside the list gives nullptr, the same answer as for a picture without controls.
    return i >= 0 && i < int(bilder_.size()) ? bilder_[size_t(i)].img : nullptr;
}

zqCheckBox* frmCompare::chkMerk(int i) const
{
    return i >= 0 && i < int(bilder_.size()) ? bilder_[size_t(i)].chk : nullptr;
}

} // namespace brisna
