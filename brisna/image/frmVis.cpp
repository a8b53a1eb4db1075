#include "brisna/image/frmVis.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Festeplass.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/VisNettleser.h"

#include "common/Mediaendelser.h"
#include "controls/GdiPaint.h"
#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqKontrollerFelles.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Timeglass.h"
#include "platform/ui/WindowPlace.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextEdit>

namespace brisna {

namespace {

const QString kVisModul = QStringLiteral("frmVis");

// The one preview; cleared while it unloads, so the main window no longer reaches it.
QPointer<frmVis> apen;

struct VisVerktoyknapp {
    const char16_t* tag;
    const char16_t* tekst;
    const char* ikon;
    const char16_t* tips;
};
const std::array<VisVerktoyknapp, 7> kVisKnapper = {{
    {u"feste", u"Feste", "Feste.png", u"Fest vinduet i øvre høyre hjørne."},
    {u"skriv ut", u"Skriv ut", "FilePrint.png", u"Skriv ut"},
    {u"innstill", u"Innstill", "FramePrint.png", u"Innstillinger for bildeutskrift"},
    {u"kopier", u"Kopier", "EditCopy.png", u"Kopier bildet/merket tekst til utklippstavlen"},
    {u"fullskjerm", u"Fullskjerm", "Fullskjerm.png", u"Vis i fullskjerm"},
    {u"rediger", u"Rediger", "Edit.png", u"Rediger"},
    {u"film", u"Film", "Cam2.png", u"Spill av film/musikk"},
}};

// The toolbar's groups: pinning | printing | the rest, parted by lines at these places (twips).
const QList<int> kSkillelinjer = {720, 2115};
// The narrowest button: its picture with the margins round it.
const int kMinsteBredde = 30;
const int kKnappHoyde = 34;
const int kIkonKant = 2;
const int kVisToppHoyde = platform::TwipsToPixels(570);
const int kStatusHoyde = platform::TwipsToPixels(300);
const QSize kMinste(335, 130);
// The pinned size (twips).
const QSize kFesteStorrelse(5150, 3300);
// Resizes a pinned window takes before it lets go of its pin.
const int kFesteResizer = 6;
const int kGjenopprettAvstand = 30;

QFont Tahoma()
{
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    return skrift;
}

} // namespace

Handtaksapner<iForhandsvisning> VisningApner()
{
    Handtaksapner<iForhandsvisning> apner;
    apner.apne = [](iHovedvindu& hoved) {
        if (apen) {
            apen->raise();
            return;
        }
        auto* vindu = new frmVis(hoved, hoved.Eier());
        vindu->setAttribute(Qt::WA_DeleteOnClose);
        apen = vindu;
        // A preview the user keeps pinned opens at its place and size by the main window:
        // pressing the pin button puts it there before it shows, so the window system is never
        // asked to take a frame off a window it is still framing.
        vindu->zqbTopp(0)->setValue(Tilstand().VisningFeste);
        vindu->show();
    };
    apner.lukk = [] {
        if (apen)
            apen->close();
    };
    apner.vindu = []() -> QWidget* { return apen.data(); };
    apner.handtak = []() -> iForhandsvisning* { return apen.data(); };
    return apner;
}

frmVis::frmVis(iHovedvindu& hoved, QWidget* eier)
    : QWidget(eier, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), hoved_(hoved)
{
    setObjectName(kVisModul);
    setWindowTitle(QStringLiteral(" Forhåndsvisning"));
    setFont(Tahoma());
    LagKontroller();
    Form_Load();
}

frmVis::~frmVis()
{
    Unload(false);
}

void frmVis::LagKontroller()
{
    LagVerktoylinje();

    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setStatusBar(true);
    shbStatus_->setBorder(false);
    shbStatus_->setTextAlign(0);
    shbStatus_->setTextFromEdge(6);
    shbStatus_->setFont(Tahoma());

    picBoks_ = new QWidget(this);
    picBoks_->setObjectName(QStringLiteral("picBoks"));
    picBilde_ = new QWidget(picBoks_);
    picBilde_->setObjectName(QStringLiteral("picBilde"));
    picBilde_->installEventFilter(this);
    picOriginal_ = new QWidget(this);
    picOriginal_->setObjectName(QStringLiteral("picOriginal"));
    picOriginal_->hide();

    rtfTekst_ = new QTextEdit(picBilde_);
    rtfTekst_->setObjectName(QStringLiteral("rtfTekst"));
    rtfTekst_->setReadOnly(true);
    rtfTekst_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtfTekst_->hide();
    auto* nett = new VisNettleser(picBilde_);
    nett->setObjectName(QStringLiteral("WebBrowser1"));
    nett->hide();
    brw1_ = nett;
    for (QWidget* visning : {static_cast<QWidget*>(rtfTekst_), static_cast<QWidget*>(brw1_)})
        visning->installEventFilter(this);

    tmrResizeBildet_.setInterval(500);
    tmrResizeBildet_.setSingleShot(true);
    connect(&tmrResizeBildet_, &QTimer::timeout, this, &frmVis::tmrResizeBildet_Timer);
}

void frmVis::LagVerktoylinje()
{
    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    int x = 2;
    for (size_t i = 0; i < kVisKnapper.size(); ++i) {
        const VisVerktoyknapp& k = kVisKnapper[i];
        auto* knapp = new zqTButton(shbTopp_);
        knapp->setObjectName(QStringLiteral("zqbTopp(%1)").arg(i));
        knapp->setTag(QString::fromUtf16(k.tag));
        knapp->setCaption(QString::fromUtf16(k.tekst));
        knapp->setzqToolTip(QString::fromUtf16(k.tips));
        knapp->setIconAlign(1);
        // The caption's line, descenders included, fits between the picture and the button's
        // lower edge.
        knapp->setIconEdgeSpace(kIkonKant);
        knapp->setIconTextSpace(0);
        knapp->setFont(Tahoma());
        // A group's line stands at its place in the design, or right after the group before
        // it where that group's captions made it wider.
        if (i == 1 || i == 3) {
            const int linje = std::max(platform::TwipsToPixels(kSkillelinjer[skillelinjer_.size()]), x + 1);
            skillelinjer_ << platform::PixelsToTwips(linje);
            x = linje + 2;
        }
        // Each button is as wide as its caption, so that the caption is read whole.
        const int bredde = std::max(kMinsteBredde, knapp->CaptionWidth() + 2 * knapp->AlignSpace());
        knapp->setGeometry(x, 2, bredde, kKnappHoyde);
        x += bredde;
        connect(knapp, &zqTButton::Click, this, [this, knapp] { VisKommando(knapp->Tag()); });
        zqbTopp_[i] = knapp;
    }
    zqbTopp_[0]->setMode(zqTButton::ModeToggle);
    zqbTopp_[5]->setEnabled(false);
    zqbTopp_[6]->setEnabled(false);
    zqbGjenopprett_ = new zqTButton(shbTopp_);
    zqbGjenopprett_->setObjectName(QStringLiteral("zqbGjenopprett"));
    zqbGjenopprett_->resize(24, 24);
    zqbGjenopprett_->hide();
    connect(zqbGjenopprett_, &zqTButton::Click, this, [this] { VisKommando(QStringLiteral("fullskjerm")); });
}

// Loading: the theme, the stored place, the open flag and the offsets, the icons, the hooks.
void frmVis::Form_Load()
{
    BrisnaTilstand& t = Tilstand();
    try {
        Tema();
        platform::PlaceWindow(*this,
                              QPoint(platform::TwipsToPixels(int(LesTall(innstilling::VisningVenstre))),
                                     platform::TwipsToPixels(int(LesTall(innstilling::VisningTopp)))),
                              QSize(platform::TwipsToPixels(int(LesTall(innstilling::VisningBredde))),
                                    platform::TwipsToPixels(int(LesTall(innstilling::VisningHoyde)))));
        t.VisningApen = true;
        HuskAvstand();
        for (size_t i = 0; i < kVisKnapper.size(); ++i)
            zqbTopp_[i]->IconFromPNG(t.ResMappe + QString::fromLatin1(kVisKnapper[i].ikon));
        zqbGjenopprett_->IconFromPNG(t.ResMappe + QStringLiteral("Fullskjerm.png"));
        krokla_.SetSubclass(true);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kVisModul, QStringLiteral("Form_Load"), feil);
    }
    lastet_ = true;
}

void frmVis::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    const QColor bakgrunn = zqKontrollerFelles::OleToQColor(p.TemaFormColorA);
    for (QWidget* flate : {static_cast<QWidget*>(this), picBoks_, picBilde_})
        SettBakgrunn(flate, bakgrunn);
    TemaHodepanel(shbTopp_, HodeKant);
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbTopp_->Lines(skillelinjer_, p.TemaLinesColor, 200);
    shbStatus_->setTextColor(p.TemaTextColor);
    for (zqTButton* knapp : zqbTopp_) {
        knapp->setForeColor(p.TemaTextColor);
        knapp->setStyle(p.TemaToolbarButtonStyle);
    }
    zqbGjenopprett_->setForeColor(p.TemaTextColor);
    zqbGjenopprett_->setStyle(p.TemaToolbarButtonStyle);
    shbTopp_->Refresh();
    shbStatus_->Refresh();
}

void frmVis::resizeEvent(QResizeEvent* hendelse)
{
    QWidget::resizeEvent(hendelse);
    if (lastet_)
        Form_Resize();
}

// A window manager may maximize or restore the window without resizing it (one already as
// large as the screen), so the restore button follows the state itself too.
void frmVis::changeEvent(QEvent* hendelse)
{
    QWidget::changeEvent(hendelse);
    if (hendelse->type() == QEvent::WindowStateChange && lastet_)
        GjenopprettKnapp();
}

void frmVis::GjenopprettKnapp()
{
    zqbGjenopprett_->setVisible(isMaximized());
    if (isMaximized())
        zqbGjenopprett_->move(width() - kGjenopprettAvstand, (kVisToppHoyde - zqbGjenopprett_->height()) / 2);
    else
        zqbTopp_[0]->setEnabled(true);
}

// A pinned window that is resized over and over is taken as one the user wants free again.
void frmVis::Form_Resize()
{
    BrisnaTilstand& t = Tilstand();
    try {
        if (++resizeteller_ > kFesteResizer && t.VisningFeste) {
            resizeteller_ = 0;
            // Releasing the pin button runs its command, which unpins.
            zqbTopp_[0]->setValue(false);
            return;
        }
        GjenopprettKnapp();
        shbTopp_->setGeometry(0, 0, width(), kVisToppHoyde);
        shbStatus_->setGeometry(0, height() - kStatusHoyde, width(), kStatusHoyde);
        picBoks_->setGeometry(0, kVisToppHoyde, width(),
                              std::max(0, height() - kVisToppHoyde - kStatusHoyde));
        picBilde_->hide();
        PlasserBilde();
        picBilde_->show();
        TegnRamme();
        if (FinnBildetype(FinnFilendelsen(Gjeldende())) <= 2)
            tmrResizeBildet_.start();
    } catch (const platform::VbError& feil) {
        if (feil.number() != 5 && feil.number() != 35601)
            FeilRegistrer(kVisModul, QStringLiteral("Form_Resize"), feil);
    }
}

// The one-pixel frame round the preview area, in the palette's border colour.
void frmVis::TegnRamme()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    QImage flate(picBoks_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    flate.fill(zqKontrollerFelles::OleToQColor(p.TemaFormColorA));
    QPainter dc(&flate);
    dc.setPen(zqKontrollerFelles::OleToQColor(p.TemaBorderColor));
    dc.drawRect(flate.rect().adjusted(0, 0, -1, -1));
    dc.end();
    PersistentSurface::Keep(picBoks_, flate);
}

// The picture surface 4 pixels inside the frame, the text and web views filling it.
void frmVis::PlasserBilde()
{
    picBilde_->setGeometry(4, 4, std::max(0, picBoks_->width() - 8), std::max(0, picBoks_->height() - 8));
    rtfTekst_->setGeometry(picBilde_->rect());
    brw1_->setGeometry(picBilde_->rect());
}

void frmVis::tmrResizeBildet_Timer()
{
    tmrResizeBildet_.stop();
    Størrelse();
}

void frmVis::After(qint32&, QWidget*, qint32 uMsg, qintptr, qintptr lParam)
{
    using namespace platform::kroklamsg;
    if (uMsg == WM_GETMINMAXINFO) {
        platform::MinMaxInfoOf(lParam).ptMinTrackSize = {kMinste.width(), kMinste.height()};
    } else if (uMsg == WM_MOVING) {
        const platform::KroklaRect& plass = platform::KroklaRectOf(lParam);
        if (const QWidget* hoved = hoved_.Eier()) {
            Tilstand().VisningAvstandX = platform::PixelsToTwips(plass.left - hoved->x());
            Tilstand().VisningAvstandY = platform::PixelsToTwips(plass.top - hoved->y());
        }
    }
}

// The preview's place against the main window, which moves it along by these.
void frmVis::HuskAvstand()
{
    const QWidget* hoved = hoved_.Eier();
    if (hoved == nullptr)
        return;
    Tilstand().VisningAvstandX = platform::PixelsToTwips(x() - hoved->x());
    Tilstand().VisningAvstandY = platform::PixelsToTwips(y() - hoved->y());
}

// The file previewed: the active list's current file, or the hand-over path where there is
// no list.
void frmVis::KnappPa(Knapp knapp, bool bPa)
{
    zqbTopp_[size_t(knapp)]->setEnabled(bPa);
}

bool frmVis::ViserNettside() const
{
    return brw1_->isVisible();
}

QString frmVis::Gjeldende() const
{
    if (zqFileList* liste = hoved_.AktivListe()) {
        const QString fil = liste->GetFile();
        if (!fil.isEmpty() && fil != QStringLiteral("-1"))
            return fil;
    }
    return Tilstand().AktivFil;
}

void frmVis::VisKommando(const QString& sKommando)
{
    const BrisnaTilstand& t = Tilstand();
    QString endelse = FinnFilendelsen(Gjeldende());
    if (endelse.isEmpty())
        endelse = QStringLiteral("HTML");
    shbTopp_->setEnabled(false);
    try {
        if (sKommando == QStringLiteral("skriv ut")) {
            if (t.VisningTekst)
                SkrivUtTekst();
            else
                SkrivUtBilder(hoved_, hoved_.Eier(), {Gjeldende()});
        } else if (sKommando == QStringLiteral("innstill")) {
            Vinduer().Utskriftsvalg.apne(hoved_);
        } else if (sKommando == QStringLiteral("kopier")) {
            Kopier();
        } else if (sKommando == QStringLiteral("fullskjerm")) {
            Fullskjerm();
        } else if (sKommando == QStringLiteral("rediger")) {
            Rediger(Gjeldende());
        } else if (sKommando == QStringLiteral("film")) {
            Film(endelse);
        } else if (sKommando == QStringLiteral("feste")) {
            Feste(zqbTopp_[0]->Value());
        }
    } catch (const platform::VbError&) {
        // A command that fails leaves the preview as it was.
    }
    shbTopp_->setEnabled(true);
}

void frmVis::Feste(bool bNed)
{
    BrisnaTilstand& t = Tilstand();
    if (!bNed) {
        t.VisningFeste = false;
        SkjulTittellinje(this, false);
        return;
    }
    t.VisningFeste = true;
    // Out of full screen, but not shown before its place is set.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    SkjulTittellinje(this, true);
    if (const QWidget* hoved = hoved_.Eier())
        move(Festeplass(*hoved));
    resize(platform::TwipsToPixels(kFesteStorrelse.width()),
           platform::TwipsToPixels(kFesteStorrelse.height()));
    HuskAvstand();
    // The pin's own moves and resizes are not the user's.
    resizeteller_ = 0;
}

void frmVis::Fullskjerm()
{
    if (isMaximized()) {
        showNormal();
        zqbTopp_[0]->setEnabled(true);
        return;
    }
    zqbTopp_[0]->setEnabled(false);
    showMaximized();
}

void frmVis::Film(const QString& sEndelse)
{
    if (common::ErMediaEndelse(common::Mediasett::Filmknapp, sEndelse))
        NyttFilmVindu(hoved_);
}

bool frmVis::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (hendelse->type() == QEvent::KeyPress) {
        const int tast = static_cast<QKeyEvent*>(hendelse)->key();
        if (tast == Qt::Key_Escape || tast == Qt::Key_F4) {
            Tast(tast);
            return true;
        }
    }
    if (objekt == picBilde_ && hendelse->type() == QEvent::MouseButtonRelease) {
        const auto* mus = static_cast<QMouseEvent*>(hendelse);
        if (mus->button() == Qt::LeftButton && picBilde_->rect().contains(mus->position().toPoint())) {
            picBilde_Click();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, hendelse);
}

void frmVis::keyPressEvent(QKeyEvent* hendelse)
{
    if (hendelse->key() == Qt::Key_Escape || hendelse->key() == Qt::Key_F4)
        Tast(hendelse->key());
    else
        QWidget::keyPressEvent(hendelse);
}

// Esc stops a print under way; F4 closes the preview as the main window's F4 does.
void frmVis::Tast(int KeyCode)
{
    if (KeyCode == Qt::Key_Escape)
        Tilstand().UtskriftAvbryt = true;
    else
        close();
}

void frmVis::picBilde_Click()
{
    try {
        if (!FilEllerMappeFinnes(Gjeldende()))
            return;
        VisFullskjerm(hoved_, Gjeldende(), true);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kVisModul, QStringLiteral("picBilde_Click"), feil);
    }
}

void frmVis::closeEvent(QCloseEvent* hendelse)
{
    Unload(true);
    QWidget::closeEvent(hendelse);
}

// Unloading: the place stored unless maximized, the open flag down, the views emptied, the
// main window told (not when it is going itself).
void frmVis::Unload(bool bMeld)
{
    if (utlastet_)
        return;
    utlastet_ = true;
    tmrResizeBildet_.stop();
    krokla_.SetSubclass(false);
    if (!isMaximized()) {
        const QPoint ramme = platform::FramePosition(*this);
        Lagre(innstilling::VisningVenstre, platform::PixelsToTwips(ramme.x()));
        Lagre(innstilling::VisningTopp, platform::PixelsToTwips(ramme.y()));
        Lagre(innstilling::VisningBredde, platform::PixelsToTwips(width()));
        Lagre(innstilling::VisningHoyde, platform::PixelsToTwips(height()));
    }
    Tilstand().VisningApen = false;
    brw1_->hide();
    PersistentSurface::Clear(picBilde_);
    PersistentSurface::Clear(picBoks_);
    if (apen == this)
        apen = nullptr;
    if (bMeld)
        hoved_.VisningLukket();
}

} // namespace brisna
