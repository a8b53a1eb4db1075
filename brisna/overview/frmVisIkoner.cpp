/*
 * Shows the icons of one file as a scrolling grid of tiles and saves, opens or prints them. A
 * timer starts ScanDLL, which reads icon by icon, paints each into the image of picBoksInn_ and
 * lays a mouse target and an index label over it; Slutt then ends the read and starts the timer
 * for Juster, which sets the final height and draws the grid. Events are handled during the read,
 * so leser_ marks a read in progress and stopp_ asks a loop to end. Tiles must be removed with
 * FjernRuter before a new read. The open viewers share a register that decides who loads and
 * stores the window place.
 */
#include "brisna/overview/frmVisIkoner.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modCdl.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/overview/Ikonfil.h"
#include "brisna/overview/Ikonlagring.h"
#include "brisna/overview/StillOpp.h"

#include "controls/GdiPaint.h"
#include "controls/Verktoyoverflyt.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/print/VbPrinter.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"
#include "platform/ui/WindowPlace.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryFile>

namespace brisna {

// The white surface the tiles are drawn on; it keeps what was drawn (persistent drawing).
class Tegneflate : public QWidget {
public:
    using QWidget::QWidget;
    // The reading code draws straight into this image and replaces it when the surface grows. The
    // widget does not follow by itself: whoever assigns a new image must also resize the widget
    // and ask for an update.
    QImage bilde;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, bilde); }
};

namespace {

// Serves both as the object name and as the module name in error reports.
const QString kModul = QStringLiteral("frmVisIkoner");
// The tool buttons stand 2 pixels inside the header bar, their 18-pixel icon above their caption.
constexpr int kVisIkonerToppHoyde = 48;
constexpr int kStatusHoyde = 22;
constexpr int kKnappBredde = 64;
constexpr int kKnappHoyde = 44;
constexpr int kRullefelt = 18;
// The grid: cells 40 wide and 50 high, the index label 33 below the cell's top.
constexpr int kCelleBredde = 40;
// The first row takes 48 and each further one 50, so three rows make 148. A 32-pixel icon and its
// label, from 33 to 45, fit within the 48.
constexpr int kCelleHoyde = 50;
constexpr int kForsteHoyde = 48;
// The page step of the scroll bar. The wheel moves half of it, 25 pixels, and jumps to the end
// when less than 50 remain.
constexpr int kLargeChange = 50;
constexpr int kMinBredde = 225;
constexpr int kMinHoyde = 210;
// A mouse-up this near the status bar's right end reads the icons again.
constexpr int kStatusHjorne = 13;

// Backgrounds under an icon that is saved. The second differs from pure white by one step in blue,
// so white icon pixels and background keep different values.
const QColor kGra(128, 128, 128);
const QColor kNestenHvit(255, 255, 254);

const QString kShiftHint = QStringLiteral(".  SHIFT+DobbelClick åpner valgt ikon i 32bit om det finnes.");

// The tag is what Knapp compares with to find the command, so a changed tag must be changed there
// too.
struct Verktoyknapp {
    const char16_t* tag;
    const char16_t* caption;
    const char16_t* ikon;
    const char16_t* tips;
};
// The order matters: SettKnapper switches the first three, index 2 gets a new caption when the
// size changes, and index 3 stands after the separator.
const Verktoyknapp kKnapper[] = {
    {u"lagre", u"Lagre alle", u"FileSave.png", u"Lagre alle ikonene i valgt mappe"},
    {u"skriv ut", u"Skriv ut", u"FilePrint.png", u"Skriv ut minibildene."},
    {u"LargeSmall", u"Små", u"Icons.png", u"Vis små ikoner."},
    {u"Hjelp", u"Hjelp", u"Help.png", u"Vis hjelpesiden"},
};

// The tiles' background: 4-pixel squares in two light greys.
QImage Sjakkbrett()
{
    // One pixel larger than the largest tile, which copies 32 by 32 from the corner. Pixel (0, 0)
    // gives sum 0 and the darker grey, pixel (4, 0) sum 1 and the lighter one.
    QImage brett(33, 33, QImage::Format_RGB32);
    for (int y = 0; y < brett.height(); ++y)
        for (int x = 0; x < brett.width(); ++x)
            brett.setPixel(x, y, ((x / 4 + y / 4) % 2 == 0) ? 0xFFEAEAEA : 0xFFFEFEFE);
    return brett;
}

// The open viewers, in register order.
QList<QWidget*> Register()
{
    // Slots may be null, so users of the list have to test for it, as AndreApne does.
    return Tilstand().Ikonvinduer.Plasser();
}

} // namespace

Vindusapner IkonviserApner()
{
    // Shared by the two lambdas that need it. The viewer deletes itself when closed, and the
    // QPointer then turns null, so vindu answers null instead of a dead pointer. Only the viewer
    // opened last is remembered.
    auto siste = std::make_shared<QPointer<frmVisIkoner>>();
    Vindusapner apner;
    apner.apne = [siste](iHovedvindu& hoved) {
        zqFileList* liste = hoved.AktivListe();
        // Without an active list the viewer gets an empty path.
        const QString fil = liste != nullptr ? liste->GetFile() : QString();
        auto* vindu = new frmVisIkoner(hoved, fil, hoved.Eier());
        *siste = vindu;
        vindu->show();
    };
    // Closes every viewer in the register, not just the one remembered above.
    apner.lukk = [] { StillOpp(StillOppLukkAlle, Register()); };
    apner.vindu = [siste]() -> QWidget* { return siste->data(); };
    return apner;
}

frmVisIkoner::frmVisIkoner(iHovedvindu& hoved, const QString& sIkonFil, QWidget* eier)
    : QWidget(eier, Qt::Window), hoved_(hoved), ikonFil_(sIkonFil)
{
    setObjectName(kModul);
    // The window owns itself: IkonviserApner keeps no owning pointer, and an accepted close leads
    // to deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ikon oversikt"));
    resize(platform::TwipsToPixels(9600), platform::TwipsToPixels(7200));
    LagKontroller();
    Form_Load();
}

frmVisIkoner::~frmVisIkoner()
{
    // Covers a viewer that is destroyed without a close event, for instance together with its
    // owner; closeEvent makes the same call on a normal close.
    krokla_.SetSubclass(false);
}

void frmVisIkoner::LagKontroller()
{
    LagVerktoylinje();
    picBoksUt_ = new QWidget(this);
    picBoksUt_->setObjectName(QStringLiteral("picBoksUt"));
    picBoksUt_->setAutoFillBackground(true);
    QPalette hvit = picBoksUt_->palette();
    hvit.setColor(QPalette::Window, Qt::white);
    picBoksUt_->setPalette(hvit);
    // picBoksUt_ is the fixed frame that clips, and the surface is its child. Scrolling moves the
    // surface to a negative y inside the frame.
    picBoksInn_ = new Tegneflate(picBoksUt_);
    picBoksInn_->setObjectName(QStringLiteral("picBoksInn"));
    picBoksInn_->setFocusPolicy(Qt::StrongFocus);
    picBoksInn_->installEventFilter(this);
    vsc1_ = new QScrollBar(Qt::Vertical, picBoksUt_);
    vsc1_->setObjectName(QStringLiteral("vsc1"));
    vsc1_->setSingleStep(10);
    vsc1_->setPageStep(kLargeChange);
    vsc1_->setFocusPolicy(Qt::NoFocus);
    vsc1_->hide();
    connect(vsc1_, &QScrollBar::valueChanged, this, &frmVisIkoner::vsc1_Change);
    // Made once and copied under each icon by TegnRute.
    pic1_ = Sjakkbrett();

    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setAlign(zqShadeBox::AlignBottom);
    shbStatus_->setTextFromEdge(6);
    shbStatus_->setTextAlign(0);
    shbStatus_->installEventFilter(this);
    pgr1_ = new zqProgress(shbStatus_);
    pgr1_->setObjectName(QStringLiteral("pgr1"));
    pgr1_->hide();

    // The first read waits for the event loop, so the constructor and the caller's show() are
    // finished before ScanDLL measures the window and starts handling events.
    tmrScan_.setSingleShot(true);
    tmrScan_.setInterval(10);
    connect(&tmrScan_, &QTimer::timeout, this, [this] { ScanDLL(true); });
    // Started at the end of each read; starting it again while it runs begins the 250 milliseconds
    // anew.
    tmrJuster_.setSingleShot(true);
    tmrJuster_.setInterval(250);
    connect(&tmrJuster_, &QTimer::timeout, this, &frmVisIkoner::Juster);
    LagMeny();
}

void frmVisIkoner::LagVerktoylinje()
{
    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    shbTopp_->setAlign(zqShadeBox::AlignTop);
    for (int i = 0; i < 4; ++i) {
        const Verktoyknapp& k = kKnapper[i];
        auto* knapp = new zqTButton(shbTopp_);
        knapp->setObjectName(QStringLiteral("zqbTopp(%1)").arg(i));
        // Gives x positions 4, 68, 132 and 204. The 8 extra pixels before the last button make
        // room for the separator, and (48 - 44) / 2 gives the 2 pixels above.
        knapp->setGeometry(4 + i * kKnappBredde + (i >= 3 ? 8 : 0), (kVisIkonerToppHoyde - kKnappHoyde) / 2,
                           kKnappBredde, kKnappHoyde);
        knapp->setTag(QString::fromUtf16(k.tag));
        knapp->setCaption(QString::fromUtf16(k.caption));
        knapp->setzqToolTip(QString::fromUtf16(k.tips));
        knapp->setIconAlign(1);
        knapp->IconFromPNG(Tilstand().ResMappe + QString::fromUtf16(k.ikon), 18);
        // The header bar is disabled while a command runs, so a second click waits for it.
        connect(knapp, &zqTButton::Click, this, [this, knapp] {
            shbTopp_->setEnabled(false);
            // Saving handles events, so the window can be closed inside this call. lukket_ then
            // keeps the header bar from being enabled again.
            Knapp(knapp->Tag());
            if (!lukket_)
                shbTopp_->setEnabled(true);
        });
        zqbTopp_[size_t(i)] = knapp;
    }
    // Printing and changing size need tiles that have been read; Slutt enables both buttons when
    // the first read ends.
    zqbTopp_[1]->setEnabled(false);
    zqbTopp_[2]->setEnabled(false);
    new Verktoyoverflyt(shbTopp_, {zqbTopp_.begin(), zqbTopp_.end()});
    connect(shbTopp_, &zqShadeBox::Resize, this, [this] {
        for (zqTButton* knapp : zqbTopp_)
            knapp->Refresh();
    });
}

// The tile's menu, and the commands on every open viewer after a separator at its end.
void frmVisIkoner::LagMeny()
{
    mnuFil_ = new QMenu(this);
    mnuFil_->setObjectName(QStringLiteral("mnuFil"));
    // The object name given here is the one VisMeny looks an item up by.
    const auto punkt = [this](const char* navn, const QString& tekst, const std::function<void()>& kommando) {
        QAction* a = mnuFil_->addAction(tekst);
        a->setObjectName(QString::fromLatin1(navn));
        connect(a, &QAction::triggered, this, kommando);
    };
    // valgtIkon_ is read when the item is chosen, not when the menu is built, so VisMeny must have
    // set it first.
    punkt("mnuFilApne", QStringLiteral("Åpne"), [this] { ApneIkon(valgtIkon_, shiftNede_); });
    punkt("mnuFilLagre", QStringLiteral("Lagre..."), [this] { SaveAsIcon(valgtIkon_); });
    mnuFil_->addSeparator();
    punkt("mnuStillOppHorisontalt", QStringLiteral("Still opp horisontalt"),
          [] { StillOpp(StillOppHorisontalt, Register()); });
    punkt("mnuStillOppVertikalt", QStringLiteral("Still opp vertikalt"),
          [] { StillOpp(StillOppVertikalt, Register()); });
    mnuFil_->addSeparator();
    punkt("mnuLukkAlle", QStringLiteral("Lukk alle"), [] { StillOpp(StillOppLukkAlle, Register()); });
}

void frmVisIkoner::Form_Load()
{
    // A slot of its own at the end of the register. The first viewer takes the stored place;
    // the others only the stored size.
    Tilstand().Ikonvinduer.Registrer(this);
    // Sizes and places are stored in twips, and LagrePlassering converts the other way.
    const QSize storrelse(platform::TwipsToPixels(int(LesTall(innstilling::IkonerBredde))),
                          platform::TwipsToPixels(int(LesTall(innstilling::IkonerHoyde))));
    // This window is already in the register, but AndreApne leaves itself out, so the first viewer
    // still gets false here.
    if (!AndreApne())
        platform::PlaceWindow(*this,
                              QPoint(platform::TwipsToPixels(int(LesTall(innstilling::IkonerVenstre))),
                                     platform::TwipsToPixels(int(LesTall(innstilling::IkonerTopp)))),
                              storrelse);
    else
        resize(storrelse);
    Tema();
    Plasser();
    krokla_.SetSubclass(true);
    tmrScan_.start();
}

void frmVisIkoner::Plasser()
{
    shbTopp_->setGeometry(0, 0, width(), kVisIkonerToppHoyde);
    shbStatus_->setGeometry(0, height() - kStatusHoyde, width(), kStatusHoyde);
    // The progress bar takes the right half of the status bar and leaves 20 pixels free at its
    // end.
    pgr1_->setGeometry(width() / 2, 4, width() / 2 - 20, kStatusHoyde - 8);
    const int topp = kVisIkonerToppHoyde + 3;
    // The header and a gap of 3 take 51 pixels and the status bar 22: a window 480 high leaves 407
    // for the icons. The lower bound of 0 covers windows smaller than the bars.
    picBoksUt_->setGeometry(0, topp, std::max(0, width() - 2), std::max(0, height() - topp - kStatusHoyde));
    const int bredde = picBoksUt_->width() - (vsc1_->isVisible() ? kRullefelt : 0);
    // Happens on the first call only; later the image belongs to ScanDLL, NyRad and Juster.
    if (picBoksInn_->bilde.isNull()) {
        picBoksInn_->bilde = QImage(std::max(1, bredde), kForsteHoyde, QImage::Format_RGB32);
        picBoksInn_->bilde.fill(Qt::white);
    }
    // Keeping y preserves the scrolled position while the window changes size. The height comes
    // from the image, since it is the content that sets it.
    picBoksInn_->setGeometry(0, picBoksInn_->y(), std::max(1, bredde), picBoksInn_->bilde.height());
    vsc1_->setGeometry(picBoksUt_->width() - kRullefelt, 0, kRullefelt, picBoksUt_->height());
    // Shortens the text anew from the full version, so a wider window shows more of it.
    VisStatus(statusTekst_);
}

void frmVisIkoner::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    QPalette bakgrunn = palette();
    bakgrunn.setColor(QPalette::Window, zqKontrollerFelles::OleToQColor(p.TemaFormColorA));
    setPalette(bakgrunn);
    setAutoFillBackground(true);
    TemaHodepanel(shbTopp_, HodeKant);
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    // The separator between the commands and "Hjelp", 3 pixels right of button 2 (in twips).
    shbTopp_->Lines({(zqbTopp_[2]->x() + zqbTopp_[2]->width() + 3) * Tilstand().TwipsPerPixelX},
                    p.TemaLinesColor);
    shbStatus_->setTextColor(p.TemaTextColor);
    for (zqTButton* knapp : zqbTopp_) {
        knapp->setStyle(p.TemaToolbarButtonStyle);
        knapp->setForeColor(p.TemaTextColor);
    }
    pgr1_->setStyle(p.TemaProgressStyle);
    pgr1_->setBackColor(p.TemaProgressBackColor);
    pgr1_->setColorA(p.TemaProgressColorA);
    pgr1_->setColorB(p.TemaProgressColorB);
    shbTopp_->Refresh();
    shbStatus_->Refresh();
}

void frmVisIkoner::After(qint32&, QWidget*, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    switch (uMsg) {
    case platform::kroklamsg::WM_GETMINMAXINFO:
        // Limits how small the window can be dragged, in pixels.
        platform::MinMaxInfoOf(lParam).ptMinTrackSize = {kMinBredde, kMinHoyde};
        break;
    case platform::kroklamsg::WM_MOUSEWHEEL:
        // The high word of wParam holds the wheel movement, positive when the wheel is turned away
        // from the user.
        Hjul(platform::HiWord(wParam));
        break;
    // Windows sends this once when a drag ends, after a plain move as well as a resize, so the
    // whole read is not repeated for each step of the drag.
    case platform::kroklamsg::WM_EXITSIZEMOVE:
        // A new width gives new rows: the icons are laid out again in the size they show.
        if (!leser_)
            LesPaNytt();
        break;
    default:
        break;
    }
}

// ---- Reading ---------------------------------------------------------------------------

void frmVisIkoner::ScanDLL(bool bStore)
{
    // Reads the file and builds all tiles, in 32 pixels or in 16. Expects earlier tiles to be
    // gone, since TegnRute only appends. Whether the loop completes, is stopped or ends in a
    // VbError, Slutt runs at the end.
    storeIkoner_ = bStore;
    const int s = bStore ? 32 : 16;
    // Small icons are moved in by 8, which centres them in the 32-pixel place (8 + 16 + 8), so
    // both sizes use the same grid.
    const int o = bStore ? 0 : 8;
    setWindowTitle(QStringLiteral("Ikoner i filen ") + platform::DisplayName(FinnFilnavn(ikonFil_)));
    picBoksInn_->bilde = QImage(std::max(1, picBoksInn_->width()), kForsteHoyde, QImage::Format_RGB32);
    picBoksInn_->bilde.fill(Qt::white);
    picBoksInn_->resize(picBoksInn_->bilde.size());
    picBoksInn_->move(0, 0);
    // Must be set before the first events are handled: from here on a close or Escape only stops
    // the read, and the calls to LesPaNytt from the drag and the status bar are held back.
    leser_ = true;
    vsc1_->hide();
    vsc1_->setValue(0);
    VisStatus(QString());
    try {
        const Ikonfil fil(ikonFil_);
        antallIkoner_ = fil.Antall();
        // A file without icons still gives the progress bar a maximum of 1.
        pgr1_->setMaxValue(std::max(1, antallIkoner_));
        pgr1_->setValue(0);
        pgr1_->show();
        QPoint celle(0, 0);
        int hoyde = kForsteHoyde;
        const platform::LongLoop lesing("ScanDLL");
        // i counts from 1 for the status text and the progress bar, while icon numbers start at 0;
        // the text "Antall ikoner 5" belongs to tile 4.
        for (int i = 1; i <= antallIkoner_; ++i) {
            VisStatus(QStringLiteral("Antall ikoner ") + QString::number(i));
            pgr1_->setValue(i);
            TegnRute(fil, i - 1, celle, s, o);
            celle.rx() += kCelleBredde;
            // A new row starts when the next cell would not fit whole. In a frame 638 wide the
            // limit is 598: the fifteenth icon stands at 560, and 600 is too far. The test on i
            // avoids an empty row after the last icon.
            if (celle.x() > picBoksUt_->width() - kCelleBredde && i < antallIkoner_) {
                celle = QPoint(0, celle.y() + kCelleHoyde);
                NyRad(hoyde);
            }
            // Lets the window repaint and take keys and clicks. Escape or a close sets stopp_
            // here, and the loop ends after the icon just drawn.
            platform::DoEvents(this);
            if (stopp_)
                break;
        }
    } catch (const platform::VbError& feil) {
        // 53 is "File not found": the list may be older than the disk, so the user gets advice
        // instead of an error report.
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Støtte på et filnavn på listen som ikke finnes på disken,") +
                                 u'\n' +
                                 QStringLiteral("det anbefales at du oppdaterer listen og prøver på nytt."),
                             platform::vbExclamation, {}, this);
        else
            FeilRegistrer(kModul, QStringLiteral("General_ScanDLL"), feil);
    }
    // Reached after a caught error too; without it leser_ would stay set and the window could not
    // be closed.
    Slutt();
}

// The tile: the checkerboard, the icon stretched over it, the click target over it and the
// index label under it.
void frmVisIkoner::TegnRute(const Ikonfil& fil, int i, const QPoint& celle, int s, int o)
{
    // The icon is drawn over a piece of the checkerboard, so its transparent parts show the
    // pattern.
    QImage rute = pic1_.copy(0, 0, s, s);
    {
        QPainter maler(&rute);
        maler.drawImage(0, 0, fil.Ikon(i, s));
    }
    {
        QPainter maler(&picBoksInn_->bilde);
        maler.drawImage(celle.x() + o, celle.y() + o, rute);
    }
    // Repaints just this tile rather than the whole surface.
    picBoksInn_->update(QRect(celle + QPoint(o, o), QSize(s, s)));

    // An empty widget that paints nothing, so the image shows through; it is there to receive the
    // mouse. The property "ikon" tells eventFilter which icon it stands for.
    auto* mini = new QWidget(picBoksInn_);
    mini->setObjectName(QStringLiteral("imgMini(%1)").arg(i));
    mini->setProperty("ikon", i);
    mini->setGeometry(celle.x() + o, celle.y() + o, s, s);
    mini->installEventFilter(this);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    mini->show();
    imgMini_.append(mini);

    auto* tittel = new QLabel(QString::number(i), picBoksInn_);
    tittel->setObjectName(QStringLiteral("lblTittel(%1)").arg(i));
    tittel->setProperty("ikon", i);
    QFont liten(QStringLiteral("Tahoma"));
    liten.setPointSizeF(6.75);
    tittel->setFont(liten);
    tittel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label stands 2 pixels left of its cell. In the first column those pixels would lie
    // outside the surface: there it starts at the surface's edge, its text centred where it was.
    const QRect plass(celle.x() - 2, celle.y() + 33, 35, 13);
    // In the first column x is -2, so 2 pixels are cut off on the left and 2 added as right
    // margin. The text is centred in 0 to 31, that is at 15.5, just as in the full 35 pixels from
    // -2.
    const int utenfor = std::max(0, -plass.x());
    tittel->setGeometry(plass.adjusted(utenfor, 0, 0, 0));
    tittel->setContentsMargins(0, 0, utenfor, 0);
    tittel->setToolTip(QStringLiteral("IconID: ") + QString::number(i));
    tittel->installEventFilter(this);
    tittel->show();
    lblTittel_.append(tittel);
}

// A new row of 50 below the last one; the scroll bar shows once the surface is taller than
// what is visible.
void frmVisIkoner::NyRad(int& hoyde)
{
    // The first new row takes the height from 48 to 98. An image cannot grow in place, so a taller
    // one is filled with white and the old content copied to its top. hoyde is the caller's
    // running total.
    hoyde += kCelleHoyde;
    QImage storre(picBoksInn_->bilde.width(), hoyde, QImage::Format_RGB32);
    storre.fill(Qt::white);
    QPainter(&storre).drawImage(0, 0, picBoksInn_->bilde);
    picBoksInn_->bilde = storre;
    picBoksInn_->resize(picBoksInn_->width(), hoyde);
    VisRullefelt(hoyde);
}

void frmVisIkoner::VisRullefelt(int hoyde)
{
    const int over = hoyde - picBoksUt_->height();
    if (over > 0) {
        // At the maximum the bottom edge of the surface meets the bottom of the frame: 548 of
        // surface in 407 of frame gives 141.
        vsc1_->setMaximum(over);
        vsc1_->show();
    } else {
        vsc1_->setValue(0);
        vsc1_->hide();
        // valueChanged comes only when the value really changes, so the surface is also moved back
        // directly.
        picBoksInn_->move(0, 0);
    }
}

void frmVisIkoner::Slutt()
{
    // Ends the reading state in one place. The stop request is cleared too; otherwise the next
    // loop would end after its first icon.
    tmrJuster_.start();
    pgr1_->hide();
    leser_ = false;
    stopp_ = false;
    SettKnapper(true);
    // Appends to the text the read left behind. ScanDLL empties the text when it starts, so the
    // hint is not added twice.
    VisStatus(statusTekst_ + kShiftHint);
}

// The status bar has the height of one line: a text wider than the bar ends in "..." on that
// line, measured in the font and room the bar draws it in.
void frmVisIkoner::VisStatus(const QString& sTekst)
{
    // The full text is kept, so it can be shortened again for another width or extended by Slutt.
    statusTekst_ = sTekst;
    shbStatus_->setText(sTekst);
    shbStatus_->hDC();
    // The full text is set first and then measured with the font and room reported for it; a
    // second setText follows only when it has to be shortened. With nothing reported, the full
    // text stays.
    const QList<platform::DrawnText> tekster =
        static_cast<const platform::DrawsOwnTexts&>(*shbStatus_).DrawnTexts();
    if (tekster.isEmpty())
        return;
    const platform::DrawnText& vist = tekster.first();
    const QString linje = QFontMetrics(vist.font).elidedText(sTekst, Qt::ElideRight, vist.room.width());
    if (linje != sTekst)
        shbStatus_->setText(linje);
}

void frmVisIkoner::SettKnapper(bool bPa)
{
    // "Hjelp", the fourth button, is left out and keeps its state.
    for (int i = 0; i < 3; ++i)
        zqbTopp_[size_t(i)]->setEnabled(bPa);
}

void frmVisIkoner::FjernRuter()
{
    // qDeleteAll deletes the widgets but leaves the pointers in the lists, so the lists are
    // emptied as well. Their sizes also count the icons for Juster and the printout.
    qDeleteAll(imgMini_);
    qDeleteAll(lblTittel_);
    imgMini_.clear();
    lblTittel_.clear();
}

void frmVisIkoner::LesPaNytt()
{
    // Updates are held back so that the tiles vanish in one repaint, and let through again before
    // the read, which shows its progress.
    setUpdatesEnabled(false);
    FjernRuter();
    setUpdatesEnabled(true);
    ScanDLL(storeIkoner_);
}

// After a read: the surface's height for the icons it holds, and the grid lines between the
// cells.
void frmVisIkoner::Juster()
{
    setUpdatesEnabled(false);
    // 40 is the width of a cell; with the scroll bar showing, its 18 pixels come on top and give
    // 58.
    const int grense = picBoksUt_->width() - (vsc1_->isVisible() ? 58 : 40);
    int x = 0;
    int hoyde = kForsteHoyde;
    // Starts at 1 because the first icon already has its place in row one. Forty icons with
    // fifteen to a row wrap twice and give 48 + 2 * 50 = 148.
    for (int i = 1; i < int(imgMini_.size()); ++i) {
        x += kCelleBredde;
        if (x > grense) {
            x = 0;
            hoyde += kCelleHoyde;
        }
    }
    QImage ny(picBoksInn_->width(), hoyde, QImage::Format_RGB32);
    ny.fill(Qt::white);
    QPainter maler(&ny);
    maler.drawImage(0, 0, picBoksInn_->bilde);
    maler.setPen(zqKontrollerFelles::OleToQColor(FargeTemaPalettet().TemaGridLineColor));
    // Lines at 35, 75, 115 and so on, in the gap to the right of the 32-pixel icons.
    for (int lx = 35; lx < ny.width(); lx += kCelleBredde)
        maler.drawLine(lx, 0, lx, ny.height());
    // Lines at 46, 96 and so on, directly under the labels, which end at 45.
    for (int ly = 46; ly < ny.height(); ly += kCelleHoyde)
        maler.drawLine(0, ly, ny.width() - 7, ly);
    // The painter must let go of the image before the surface takes it over.
    maler.end();
    picBoksInn_->bilde = ny;
    picBoksInn_->resize(ny.size());
    VisRullefelt(hoyde);
    setUpdatesEnabled(true);
    picBoksInn_->update();
}

QImage frmVisIkoner::Flate() const
{
    return picBoksInn_->bilde;
}

// ---- Scrolling -------------------------------------------------------------------------

void frmVisIkoner::vsc1_Change(int verdi)
{
    picBoksInn_->move(0, -verdi);
}

void frmVisIkoner::Hjul(int delta)
{
    // Only the direction of delta counts, not its size. With a maximum of 141, a value of 80 goes
    // down to 105 and then, with 36 left, straight to 141; upwards 60 becomes 35 and then 0.
    if (!vsc1_->isVisible())
        return;
    const int verdi = vsc1_->value();
    if (delta >= 0)
        vsc1_->setValue(verdi < kLargeChange ? 0 : verdi - kLargeChange / 2);
    else
        vsc1_->setValue(vsc1_->maximum() - verdi < kLargeChange ? vsc1_->maximum()
                                                                : verdi + kLargeChange / 2);
}

// ---- Commands --------------------------------------------------------------------------

void frmVisIkoner::Knapp(const QString& sTag)
{
    if (sTag == QStringLiteral("skriv ut")) {
        UtskriftDLL();
    } else if (sTag == QStringLiteral("lagre")) {
        SaveAsIcons();
    } else if (sTag == QStringLiteral("LargeSmall")) {
        // The old tiles have to go before the size changes, as ScanDLL adds new ones without
        // removing any.
        FjernRuter();
        storeIkoner_ = !storeIkoner_;
        // The caption names the size the next click gives, not the one on show: large icons give
        // "Små".
        zqbTopp_[2]->setCaption(storeIkoner_ ? QStringLiteral("Små") : QStringLiteral("Store"));
        zqbTopp_[2]->setzqToolTip(storeIkoner_ ? QStringLiteral("Vis små ikoner")
                                               : QStringLiteral("Vis store ikoner"));
        ScanDLL(storeIkoner_);
    } else if (sTag == QStringLiteral("Hjelp")) {
        VisHjelpSide();
    }
}

void frmVisIkoner::VisHjelpSide()
{
    VisHjelp(hoved_, this, Tilstand().HlpMappe + QStringLiteral("Innkapslede ikoner.rtf"), false, {}, false);
}

// Composes the icon in the size on show over a solid colour, so the result has no transparent
// pixels left. The file is opened anew for each call.
QImage frmVisIkoner::IkonOver(int iIkon, const QColor& bakgrunn) const
{
    const int s = storeIkoner_ ? 32 : 16;
    QImage bilde(s, s, QImage::Format_ARGB32);
    bilde.fill(bakgrunn);
    QPainter maler(&bilde);
    maler.drawImage(0, 0, Ikonfil(ikonFil_).Ikon(iIkon, s));
    return bilde;
}

void frmVisIkoner::SaveAsIcon(int iIkon)
{
    // Turns away -1, which VisMeny stores when the click hit no tile.
    if (iIkon < 0 || iIkon >= antallIkoner_)
        return;
    try {
        // Pairs of description and pattern, each part ended by a null character, as the Windows
        // file dialogs expect.
        const QString filter = QStringLiteral("ICO 32bit (*.ico)") + QChar(0) + QStringLiteral("*.ico") +
                               QChar(0) + QStringLiteral("ICO 24bit (*.ico)") + QChar(0) +
                               QStringLiteral("*.ico") + QChar(0) + QStringLiteral("BMP (*.bmp)") + QChar(0) +
                               QStringLiteral("*.bmp") + QChar(0) + QStringLiteral("GIF gråtoner (*.gif)") +
                               QChar(0) + QStringLiteral("*.gif") + QChar(0) + QStringLiteral("PNG (*.png)") +
                               QChar(0) + QStringLiteral("*.png") + QChar(0);
        int indeks = 1;
        const QString mal = ShowSave(this, QStringLiteral("Ikon.ico"), {}, filter, indeks,
                                     QStringLiteral(".ico"), GetSpecialFolder(40), OFN_OVERWRITEPROMPT);
        // indeks holds the number of the chosen filter, counted from 1, and becomes the format
        // directly. The order of the pairs above must therefore follow the values of Ikonformat.
        const Ikonformat format = Ikonformat(std::clamp(indeks, 1, 5));
        const QColor bakgrunn = (format == IkonIco32 || format == IkonPng) ? kGra : kNestenHvit;
        // A failed write is raised as an error, so it is reported by the same handler as the
        // others.
        if (!LagreIkon(IkonOver(iIkon, bakgrunn), format, mal))
            throw platform::VbError(75);
    } catch (const platform::VbError& feil) {
        // 32755 is the common dialog's cancel, so a user who backs out gets no error report.
        if (feil.number() != 32755)
            FeilRegistrer(kModul, QStringLiteral("General_SaveAsIcon"), feil);
    }
}

// Saves without a dialog and leaves reporting to the caller: false means the write failed.
// ApneIkon uses it for its temporary file.
bool frmVisIkoner::SaveAsIcon(const QString& sMal, int iIkon, bool b32bit)
{
    return LagreIkon(IkonOver(iIkon, b32bit ? kGra : kNestenHvit), b32bit ? IkonIco32 : IkonIco24, sMal);
}

void frmVisIkoner::SaveAsIcons()
{
    BrisnaTilstand& t = Tilstand();
    // Emptied first, so that an empty value after the folder window means nothing was chosen and
    // no earlier folder is reused.
    t.ValgtMappe.clear();
    Vinduer().Katalog.apne(hoved_);
    const QString mappe = t.ValgtMappe;
    if (mappe.isEmpty())
        return;
    if (!platform::IsFolderPath(mappe)) {
        platform::MsgBox(QStringLiteral("Finner ikke valgt mappe."), platform::vbExclamation, {}, this);
        return;
    }
    const int svar = platform::MsgBox(
        QStringLiteral("Trykk Ja for å lagre ikonene i 32bit, trykk Nei for å lagre i 24bit.") + u'\n' +
            QStringLiteral("OBS: Lagring i 32bit blir mislykket om originalen ikke er 32bit."),
        platform::vbYesNoCancel + platform::vbInformation, {}, this);
    if (svar == platform::vbCancel)
        return;
    const bool b32 = svar == platform::vbYes;
    const QString stamme = (mappe.endsWith(u'/') ? mappe : mappe + u'/') + FinnFilnavn(ikonFil_);
    const QString storrelse = storeIkoner_ ? QStringLiteral("_Large") : QStringLiteral("_Small");
    // Events are handled between the files, so the commands are switched off until the loop is
    // over.
    SettKnapper(false);
    pgr1_->setMaxValue(std::max(1, antallIkoner_));
    pgr1_->show();
    try {
        const Ikonfil fil(ikonFil_);
        const platform::LongLoop lagring("SaveAsIcons");
        for (int i = 1; i <= antallIkoner_; ++i) {
            VisStatus(QStringLiteral("Lagrer ikon ") + QString::number(i));
            pgr1_->setValue(i);
            // The number is filled to three digits: the fifth large icon ends in _004_Large.ico.
            // From 1000 on it simply gets longer.
            const QString navn = stamme + u'_' + QStringLiteral("%1").arg(i - 1, 3, 10, QChar(u'0')) +
                                 storrelse + QStringLiteral(".ico");
            // The first file that fails ends the whole run; files already written stay in the
            // folder.
            if (!LagreIkonMedMaske(fil.Ikon(i - 1, storeIkoner_ ? 32 : 16), b32, navn))
                throw platform::VbError(75);
            platform::DoEvents(this);
            // leser_ is false while saving, so Escape or a close reaches the accepting part of
            // closeEvent, which sets stopp_ and ends the loop after the current file.
            if (stopp_)
                break;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("General_SaveAsIcons"), feil);
    }
    pgr1_->hide();
    stopp_ = false;
    SettKnapper(true);
}

// The icon goes to a temporary file of its own, which the desktop's program for icon files
// opens; two viewers, or two openings, never share a file.
void frmVisIkoner::ApneIkon(int iIkon, bool bShift)
{
    if (iIkon < 0 || iIkon >= antallIkoner_)
        return;
    try {
        QTemporaryFile fil(GetTempFolder() + QStringLiteral("Testikon_XXXXXX.ico"));
        // The other program opens the file after this method has returned, so it must not vanish
        // together with the QTemporaryFile object.
        fil.setAutoRemove(false);
        if (!fil.open())
            throw platform::VbError(75);
        const QString sti = fil.fileName();
        // The object only reserves a unique name; it is closed before SaveAsIcon writes to the
        // same path.
        fil.close();
        if (!SaveAsIcon(sti, iIkon, bShift))
            throw platform::VbError(75);
        if (!ApneFil(this, GetTempFolder(), FinnFilnavn(sti), false))
            platform::MsgBox(
                QStringLiteral("Finner ikke en ikon editor på denne pc som kan vise det valgte ikonet."),
                platform::vbInformation, {}, this);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("imgMini_DblClick"), feil);
    }
}

void frmVisIkoner::VisMeny(int iIkon, const QPoint& sted)
{
    // popup() returns at once and the item is chosen later, so the icon number must be stored
    // before the menu shows.
    valgtIkon_ = iIkon;
    // A click beside the tiles brings -1: opening and saving are greyed out, while the commands
    // for all viewers stay available.
    const bool rute = iIkon >= 0;
    for (const char* navn : {"mnuFilApne", "mnuFilLagre"})
        if (QAction* a = mnuFil_->findChild<QAction*>(QString::fromLatin1(navn)))
            a->setEnabled(rute);
    mnuFil_->popup(sted);
}

// ---- Printing --------------------------------------------------------------------------

void frmVisIkoner::UtskriftDLL()
{
    // Prints the tiles already on the surface, without reading the file again. After a stopped
    // read only the tiles made so far are printed.
    if (!ShowPrinter(this, PD_NOSELECTION | PD_HIDEPRINTTOFILE))
        return;
    platform::VbPrinter& skriver = platform::Printer();
    try {
        platform::Timeglass timeglass;
        skriver.setDrawWidth(2);
        skriver.setFontBold(false);
        // All positions and sizes below are in points.
        skriver.setScaleMode(platform::vbPoints);
        skriver.setFontName(QStringLiteral("Arial"));
        pgr1_->setMaxValue(std::max(1, int(imgMini_.size())));
        pgr1_->show();
        skriver.setCurrentX(20);
        skriver.setCurrentY(20);
        skriver.setFontSize(14);
        skriver.Print(QStringLiteral("Ikoner i filen: ") + platform::DisplayName(FinnFilnavn(ikonFil_)));
        skriver.setFontSize(6);
        // Has to run before NewPage or EndDoc, while the page it numbers is still the current one.
        const auto bunntekst = [&skriver] {
            skriver.setCurrentX(skriver.ScaleWidth() / 2);
            skriver.setCurrentY(skriver.ScaleHeight() - 10);
            skriver.Print(QStringLiteral("Side ") + QString::number(skriver.Page()));
        };
        double x = 10;
        double y = 50;
        for (int i = 0; i < int(imgMini_.size()); ++i) {
            pgr1_->setValue(i + 1);
            const QWidget* mini = imgMini_[i];
            // The tile as the window shows it; a pixel is three quarters of a point.
            const QImage bilde = picBoksInn_->bilde.copy(mini->geometry());
            skriver.Box(x + 10, y, x + 35, y + 35);
            // A 32-pixel tile becomes 24 points and starts at x + 10, y + 8, just below the line
            // under the number. A 16-pixel tile becomes 12 points and starts at x + 18, y + 16.
            skriver.PaintPicture(bilde, x + 26 - bilde.width() / 2.0, y + 24 - bilde.height() / 2.0,
                                 bilde.width() * 0.75, bilde.height() * 0.75);
            skriver.setCurrentX(x + 12);
            skriver.setCurrentY(y + 1);
            skriver.Print(QString::number(i));
            skriver.Line(x + 10, y + 7, x + 35, y + 7);
            x += 45;
            // With a page width of 595 the limit is 523: the twelfth tile stands at 505, and 550
            // starts a new row.
            if (x > skriver.ScaleWidth() - 72) {
                x = 10;
                y += 55;
            }
            // Tested against the next row's position; no page is started when the last tile has
            // been printed. Later pages begin at 20 instead of 50, as they have no title.
            if (y > skriver.ScaleHeight() - 32 && i + 1 < int(imgMini_.size())) {
                bunntekst();
                skriver.NewPage();
                y = 20;
            }
        }
        bunntekst();
        skriver.EndDoc();
    } catch (const platform::VbError& feil) {
        // Drops the unfinished print job before the error is shown; 482 is the printer error and
        // has its own message.
        skriver.KillDoc();
        if (feil.number() == 482)
            VisSkriverfeil(this);
        else
            FeilRegistrer(kModul, QStringLiteral("General_UtskriftDLL"), feil);
    }
    pgr1_->hide();
}

// ---- Window events ---------------------------------------------------------------------

bool frmVisIkoner::eventFilter(QObject* watched, QEvent* event)
{
    // Tiles and labels carry this property, so one filter serves them all; the surface and the
    // status bar are told apart by their pointers.
    const QVariant ikon = watched->property("ikon");
    if (ikon.isValid()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mus = static_cast<QMouseEvent*>(event);
            if (mus->button() == Qt::RightButton) {
                VisMeny(ikon.toInt(), mus->globalPosition().toPoint());
                // Stops the event here. Otherwise the unhandled press would go on to the surface,
                // and the menu would open again with -1.
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick &&
                   watched->objectName().startsWith(u"imgMini")) {
            auto* mus = static_cast<QMouseEvent*>(event);
            if (mus->button() == Qt::LeftButton) {
                ApneIkon(ikon.toInt(), shiftNede_ || mus->modifiers().testFlag(Qt::ShiftModifier));
                return true;
            }
        }
    } else if (watched == picBoksInn_ && event->type() == QEvent::MouseButtonPress) {
        auto* mus = static_cast<QMouseEvent*>(event);
        if (mus->button() == Qt::RightButton)
            VisMeny(-1, mus->globalPosition().toPoint());
    } else if (watched == shbStatus_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mus = static_cast<QMouseEvent*>(event);
        // Not while reading, since LesPaNytt deletes the tiles that the running loop is still
        // making.
        if (!leser_ && mus->position().x() >= shbStatus_->width() - kStatusHjorne)
            LesPaNytt();
    }
    return QWidget::eventFilter(watched, event);
}

void frmVisIkoner::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The first Escape stops a running read, the next one closes the window.
        if (leser_)
            stopp_ = true;
        else
            close();
        return;
    case Qt::Key_Shift:
        // Remembered for the menu item "Åpne", which gets no key state of its own when it is
        // chosen.
        shiftNede_ = true;
        return;
    case Qt::Key_F1:
        VisHjelpSide();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void frmVisIkoner::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        shiftNede_ = false;
    QWidget::keyReleaseEvent(event);
}

void frmVisIkoner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the frames follow the new size here; the icons are laid out again when the drag ends,
    // in After.
    Plasser();
}

void frmVisIkoner::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Gives the keyboard to the surface when the window becomes active. Keys it has no use for
    // pass up to keyPressEvent above.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        picBoksInn_->setFocus();
}

bool frmVisIkoner::AndreApne() const
{
    // Empty slots and this window itself do not count, so the answer is the same before and after
    // it leaves the register.
    for (const QWidget* vindu : Register())
        if (vindu != nullptr && vindu != this)
            return true;
    return false;
}

// A left edge beyond the work area's width, or a top beyond its height, is stored as 0.
void frmVisIkoner::LagrePlassering()
{
    const int venstre = x() > GetWorkArea(0) ? 0 : x();
    const int topp = y() > GetWorkArea(1) ? 0 : y();
    Lagre(innstilling::IkonerVenstre, platform::PixelsToTwips(venstre));
    Lagre(innstilling::IkonerTopp, platform::PixelsToTwips(topp));
    Lagre(innstilling::IkonerBredde, platform::PixelsToTwips(width()));
    Lagre(innstilling::IkonerHoyde, platform::PixelsToTwips(height()));
}

// A close while the icons are read only stops the reading; the window stays.
void frmVisIkoner::closeEvent(QCloseEvent* event)
{
    if (leser_) {
        stopp_ = true;
        // The close is dropped, not postponed: the user has to close again once the read has
        // stopped.
        event->ignore();
        return;
    }
    // Ends a save loop that may still be running further up the call stack.
    stopp_ = true;
    // Only the last open viewer stores its place, and not while minimised or maximised, as that
    // size is not the one to restore.
    if (!AndreApne() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        LagrePlassering();
    Tilstand().Ikonvinduer.Avregistrer(this);
    krokla_.SetSubclass(false);
    lukket_ = true;
    event->accept();
}

} // namespace brisna
