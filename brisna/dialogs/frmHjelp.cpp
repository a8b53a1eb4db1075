/*
 * Shows help pages in one shared window, with the page on the right and, on the left, an optional
 * panel holding the topics, the index or the result of a search through the whole help. Requests
 * come in through HjelpApner, which gets the window from Standard, loads the page with
 * VisHjelpVindu and then shows the window with Vis. Clicks in the lists end in the same
 * VisHjelpVindu, using the path, mark or position stored on each entry. The toolbar toggles decide
 * which list shows, and with it what the search box searches. Form_Load has to run after the
 * constructor, since it fills controls built there, and Unload runs once per window, storing place
 * and panel width and letting go of the shared pointer.
 */
#include "brisna/dialogs/frmHjelp.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modClipboard.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/HjelpIndeks.h"

#include "controls/GdiPaint.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ShippedPicture.h"
#include "platform/rtf/RtfReader.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlace.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

namespace brisna {

// The one help window, or null. Unload clears it while the old window still waits for deletion, so
// a new request in between builds a new window instead of reviving the closing one.
QPointer<frmHjelp> frmHjelp::standard_;

namespace {

const QString kHjelpModul = QStringLiteral("frmHjelp");

// Most windows name their page alone; the page is then one of the help folder's, wherever
// the program happens to run from.
QString Sidesti(const QString& side)
{
    // A bare name such as "start.rtf" becomes HlpMappe followed by that name, so HlpMappe has to
    // end in its separator. The result must match the keys FyllListe stores character for
    // character, or MerkAktivSide will not find the page in the topic list.
    return side.contains(u'/') ? side : Tilstand().HlpMappe + side;
}

// Heights and widths in pixels.
const int kHjelpToppHoyde = platform::TwipsToPixels(660);
const int kSokHoyde = platform::TwipsToPixels(435);
const int kStatusHoyde = platform::TwipsToPixels(300);
const int kKnappBredde = platform::TwipsToPixels(645);
const int kKnappHoyde = platform::TwipsToPixels(570);
// The splitter's width counts in Plasser as well: the page area begins this far to the right of
// the panel.
constexpr int kSplitterBredde = 4;
constexpr int kTittelHoyde = 40;
// The least panel width, applied both to the stored width when loading and to every drag of the
// splitter.
constexpr int kMinPanel = 50;
constexpr int kMinVindu = 400;

// The toolbar buttons by their number, left to right, with what each one shows.
struct Knapp {
    // The place in zqbTopp_, which differs from the order on screen: the row reads 0, 3, 4, 1, 2.
    // Code that picks a button uses this number.
    int index;
    const char16_t* caption;
    // The word VisPanel acts on. It has to equal a tag in that method's table, or one of the two
    // words it tests for afterwards, otherwise a click does nothing.
    const char16_t* tag;
    // True for the three buttons that hold a panel open and stay down; false for print and copy,
    // which act once.
    bool toggle;
    const char16_t* tips;
    const char* ikon;
};
const Knapp kKnapper[] = {
    {0, u"Emner", u"emner", true, u"Vis alle emner i hjelp", "VisUtvalg.png"},
    {3, u"Indeks", u"indeks", true, u"Vis indeksliste", "VisIndex.png"},
    {4, u"Søk", u"sok", true, u"Søk i hele hjelp", "Vis1.png"},
    {1, u"Skriv ut", u"skriv ut", false, u"Skriv ut hele dokumentet", "FilePrint.png"},
    {2, u"Kopier", u"kopier", false, u"Kopier hele dokumentet.", "EditCopy.png"},
};

// What the two slots hold depends on the list. Topics and page nodes keep the page's path in
// Nokkel and leave Merkelapp empty. Index entries keep the mark in Nokkel and the path in
// Merkelapp. Match nodes keep page name plus position in Nokkel and the position alone, as text,
// in Merkelapp.
enum Rolle { Nokkel = Qt::UserRole, Merkelapp = Qt::UserRole + 1 };

QIcon Ikon(const char* fil)
{
    // A picture that cannot be read gives an empty icon, so the lists still work without it.
    try {
        return QIcon(platform::ShippedPixmap(Tilstand().ResMappe + fil));
    } catch (const platform::VbError&) {
        return {};
    }
}

// "hlp" and "hlp2" of the lists: a page, and the page shown.
const QIcon& SideIkon(bool aktiv)
{
    // Both icons are read at the first call and kept for the rest of the run, so ResMappe must be
    // set before any entry is made. The returned references stay valid between calls.
    static const QIcon side = Ikon("hlp.png");
    static const QIcon aktivSide = Ikon("hlp2.png");
    return aktiv ? aktivSide : side;
}

// A page node of the result tree: "hlp", and "hlp2" while selected.
QIcon NodeIkon()
{
    // This is a copy: adding the selected pictures detaches it and leaves the icon shared by the
    // other lists unchanged.
    QIcon ikon = SideIkon(false);
    for (const QSize& storrelse : SideIkon(true).availableSizes())
        ikon.addPixmap(SideIkon(true).pixmap(storrelse), QIcon::Selected);
    return ikon;
}

// The characters that end the word under the pointer.
bool ErSkilletegn(QChar ch)
{
    // Control characters and the space end a word, and so does everything above ø (U+00F8), such
    // as long dashes and the paragraph separator. The letters æ and å lie below that limit and
    // stay inside words.
    return ch.unicode() <= u' ' || ch == u'{' || ch.unicode() > u'ø';
}

bool ErUrl(const QString& ord)
{
    static const QStringList kSkjema = {"http", "https", "ftp", "ftps", "mailto", "file", "news", "nntp"};
    const qsizetype kolon = ord.indexOf(u':');
    return kolon > 1 && kSkjema.contains(ord.left(kolon), Qt::CaseInsensitive) && kolon + 1 < ord.size();
}

QTreeWidget* LagListe(QWidget* forelder, const QString& navn, bool tre)
{
    auto* liste = new QTreeWidget(forelder);
    liste->setObjectName(navn);
    liste->setColumnCount(1);
    liste->setHeaderHidden(true);
    liste->setRootIsDecorated(tre);
    liste->setUniformRowHeights(true);
    liste->setIconSize(QSize(16, 16));
    // Without tracking, mouse moves arrive only while a button is held, and ListeTips would not
    // see the pointer pass over an entry.
    liste->setMouseTracking(true);
    // The lists start hidden; VisPanel shows one when its toolbar button is down.
    liste->hide();
    return liste;
}

// The lists sort as list views do on the system the help was written for: letter case
// does not count.
class HjelpPost : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& annen) const override
    {
        // Letter case decides only between texts that are otherwise equal, which keeps their order
        // fixed. "adresse" comes before "Zip", though Z has the lower code, while "Fil" and "fil"
        // tie in the first comparison and the second puts "Fil" first.
        const int c = text(0).compare(annen.text(0), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : text(0) < annen.text(0);
    }
};

// Makes an entry that belongs to no list yet; the caller must add it to a list or a parent node,
// which then owns it.
QTreeWidgetItem* LagPost(const QString& nokkel, const QString& tekst, const QString& merkelapp)
{
    auto* post = new HjelpPost(QStringList{tekst});
    post->setData(0, Nokkel, nokkel);
    post->setData(0, Merkelapp, merkelapp);
    post->setIcon(0, SideIkon(false));
    return post;
}

} // namespace

Bestillingsapner<HjelpBestilling> HjelpApner()
{
    Bestillingsapner<HjelpBestilling> apner;
    // The page is loaded before the window is shown. A request without an owner of its own gets
    // the main window's, and visIndeks is passed on as -1, the value VisHjelpVindu tests for.
    apner.apne = [](iHovedvindu& hoved, const HjelpBestilling& b) {
        frmHjelp& hjelp = frmHjelp::Standard();
        hjelp.VisHjelpVindu(b.side, b.finnOrd, b.visIndeks ? -1 : 0, 0);
        hjelp.Vis(b.eier != nullptr ? b.eier : hoved.Eier(), b.modal ? 1 : 0);
    };
    // Asks Apen and not Standard, so closing the help when none is open does not build a window
    // just to close it.
    apner.lukk = [] {
        if (frmHjelp* hjelp = frmHjelp::Apen())
            hjelp->close();
    };
    apner.vindu = []() -> QWidget* { return frmHjelp::Apen(); };
    return apner;
}

frmHjelp& frmHjelp::Standard()
{
    // The pointer is set before Form_Load runs, so a call arriving during the load, for instance
    // while one of its message boxes is up, gets this window and does not start a second one.
    if (!standard_) {
        standard_ = new frmHjelp();
        standard_->Form_Load();
    }
    return *standard_;
}

// Gives the window if there is one and null if not; unlike Standard it does not create any.
frmHjelp* frmHjelp::Apen()
{
    return standard_.data();
}

frmHjelp::frmHjelp() : QDialog(nullptr)
{
    setObjectName(kHjelpModul);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    LagKontroller();
}

// Covers a window that goes away without done(), such as one deleted together with its owner. The
// flag keeps the settings from being stored twice.
frmHjelp::~frmHjelp()
{
    if (!utlastet_)
        Unload();
}

void frmHjelp::LagKontroller()
{
    LagVerktoylinje();
    LagSokelinje();
    LagArbeidsflate();
    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setGeometry(0, height() - kStatusHoyde, width(), kStatusHoyde);
    shbStatus_->setAlign(zqShadeBox::AlignBottom);
    shbStatus_->setStatusBar(true);
    shbStatus_->setTextFromEdge(6);
}

void frmHjelp::LagVerktoylinje()
{
    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    shbTopp_->setGeometry(0, 0, width(), kHjelpToppHoyde);
    shbTopp_->setAlign(zqShadeBox::AlignTop);
    // With 15 twips to the pixel a button is 43 pixels wide, so the five begin at 4, 47, 90, 141
    // and 184; the step from 90 to 141 includes the 8 pixels of the gap.
    int x = 4;
    for (const Knapp& k : kKnapper) {
        auto* knapp = new zqTButton(shbTopp_);
        knapp->setObjectName(QStringLiteral("zqbTopp(%1)").arg(k.index));
        knapp->setGeometry(x, (kHjelpToppHoyde - kKnappHoyde) / 2, kKnappBredde, kKnappHoyde);
        knapp->setCaption(QString::fromUtf16(k.caption));
        knapp->setTag(QString::fromUtf16(k.tag));
        knapp->setMode(k.toggle ? zqTButton::ModeToggle : zqTButton::ModePush);
        knapp->setzqToolTip(QString::fromUtf16(k.tips));
        knapp->setIconAlign(1);
        // The number is captured by value, because k changes with each turn of the loop while the
        // connection lives on.
        connect(knapp, &zqTButton::Click, this, [this, i = k.index] { zqbTopp_Click(i); });
        zqbTopp_[size_t(k.index)] = knapp;
        // A gap for the separator after "Søk".
        x += kKnappBredde + (k.index == 4 ? 8 : 0);
    }
    // Connected after the loop, when every button exists: the handler goes through the whole array
    // and calls each entry without testing for null.
    connect(shbTopp_, &zqShadeBox::Resize, this, [this] {
        for (zqTButton* knapp : zqbTopp_)
            knapp->Refresh();
    });
}

void frmHjelp::LagSokelinje()
{
    shbSok_ = new zqShadeBox(this);
    shbSok_->setObjectName(QStringLiteral("shbSok"));
    // This bar is given no alignment, so Form_Resize has to set its width each time the window
    // changes size.
    shbSok_->setGeometry(0, kHjelpToppHoyde, width(), kSokHoyde);
    txtSok_ = new QLineEdit(shbSok_);
    txtSok_->setObjectName(QStringLiteral("txtSok"));
    txtSok_->setGeometry(4, 4, 180, kSokHoyde - 8);
    txtSok_->setPlaceholderText(QStringLiteral("Søk på siden"));
    // The filter lets Enter in the box start the search when the key is released.
    txtSok_->installEventFilter(this);
    zqbSok_ = new zqTButton(shbSok_);
    zqbSok_->setObjectName(QStringLiteral("zqbSok(0)"));
    zqbSok_->setGeometry(188, 3, 50, kSokHoyde - 6);
    zqbSok_->setCaption(QStringLiteral("Søk"));
    zqbSok_->setzqToolTip(QStringLiteral("Start søk"));
    connect(zqbSok_, &zqTButton::Click, this, &frmHjelp::zqbSok_Click);
    const std::pair<const char16_t*, const char16_t*> boksene[] = {
        {u"Hele ord", u"Søker etter hele ord, ikke del av ord."},
        {u"Match", u"Skiller mellom store og små tegn"}};
    // The bar holds the search box, its button and both boxes within the window's least width.
    int x = 246;
    for (int i = 0; i < 2; ++i) {
        auto* boks = new zqCheckBox(shbSok_);
        boks->setObjectName(QStringLiteral("chkHeleOrd(%1)").arg(i));
        boks->setCaption(QString::fromUtf16(boksene[i].first));
        boks->setzqToolTip(QString::fromUtf16(boksene[i].second));
        boks->setTransparentBG(true);
        // The first box spans 246 to 326 and the second 330 to 396, which just fits the least
        // window width of 400. A longer caption or another box would need a larger kMinVindu.
        boks->setGeometry(x, (kSokHoyde - 19) / 2, i == 0 ? 80 : 66, 19);
        connect(boks, &zqCheckBox::Click, this, [this, i] { chkHeleOrd_Click(i); });
        chkHeleOrd_[size_t(i)] = boks;
        x += 84;
    }
    // The bar paints itself after announcing its new size; its see-through controls then
    // take their background from the new picture.
    connect(
        shbSok_, &zqShadeBox::Resize, this,
        [this] {
            zqbSok_->Refresh();
            for (zqCheckBox* boks : chkHeleOrd_)
                boks->Refresh();
        },
        Qt::QueuedConnection);
}

void frmHjelp::LagArbeidsflate()
{
    picBoks_ = new QWidget(this);
    picBoks_->setObjectName(QStringLiteral("picBoks"));
    // The filter paints this area itself, background and border, in the theme's colours.
    picBoks_->installEventFilter(this);
    lvw1_ = LagListe(picBoks_, QStringLiteral("lvw1"), false);
    lvw2_ = LagListe(picBoks_, QStringLiteral("lvw2"), false);
    tvw1_ = LagListe(picBoks_, QStringLiteral("tvw1"), true);
    for (QTreeWidget* liste : {lvw1_, lvw2_, tvw1_}) {
        // Keys go to the list and mouse events to its viewport, so both are watched: the first for
        // updating the button tips, the second for the tooltips of wide entries.
        liste->installEventFilter(this);
        liste->viewport()->installEventFilter(this);
    }
    // itemClicked is not sent when code selects an entry. MerkAktivSide and SokIndeks can
    // therefore call setCurrentItem without loading a page, and without the page load calling
    // itself in a circle.
    connect(lvw1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* post) { lvw1_ItemClick(post); });
    connect(lvw2_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* post) { lvw2_ItemClick(post); });
    connect(tvw1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvw1_NodeClick(node); });

    lblSplitterLeft_ = new QWidget(picBoks_);
    lblSplitterLeft_->setObjectName(QStringLiteral("lblSplitterLeft"));
    lblSplitterLeft_->setCursor(Qt::SizeHorCursor);
    lblSplitterLeft_->setAutoFillBackground(true);
    QPalette gra = lblSplitterLeft_->palette();
    gra.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    lblSplitterLeft_->setPalette(gra);
    lblSplitterLeft_->installEventFilter(this);

    picBilde_ = new QWidget(picBoks_);
    picBilde_->setObjectName(QStringLiteral("picBilde"));
    picBilde_->setAutoFillBackground(true);
    QPalette vindu = picBilde_->palette();
    // The text starts 10 pixels inside this area; giving the area the text's own background colour
    // makes that margin look like part of the page.
    vindu.setColor(QPalette::Window, vindu.color(QPalette::Base));
    picBilde_->setPalette(vindu);
    shbTitle_ = new zqShadeBox(picBilde_);
    shbTitle_->setObjectName(QStringLiteral("shbTitle"));
    QFont tittel(QStringLiteral("Calibri"));
    tittel.setPointSizeF(20.25);
    shbTitle_->setFont(tittel);
    shbTitle_->setTextAlign(1);
    shbTitle_->setTextAlpha(true);
    shbTitle_->setShadow(true);
    rtfTekst_ = new QTextEdit(picBilde_);
    rtfTekst_->setObjectName(QStringLiteral("rtfTekst"));
    rtfTekst_->setReadOnly(true);
    rtfTekst_->setFrameShape(QFrame::NoFrame);
    rtfTekst_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The pointer shape changes over web addresses, which needs mouse moves without a button held.
    rtfTekst_->viewport()->setMouseTracking(true);
    rtfTekst_->viewport()->setCursor(Qt::IBeamCursor);
    rtfTekst_->installEventFilter(this);
    rtfTekst_->viewport()->installEventFilter(this);
}

// Loading: theme, caption, place, icons, panel width, the three lists, subclassing.
void frmHjelp::Form_Load()
{
    Tema();
    setWindowTitle(QStringLiteral("Hjelp for ") + ProgramTittel);
    // Place and size are stored in twips and turned back into pixels here, the reverse of what
    // Unload does.
    platform::PlaceWindow(*this,
                          QPoint(platform::TwipsToPixels(int(LesTall(innstilling::HjelpVenstre))),
                                 platform::TwipsToPixels(int(LesTall(innstilling::HjelpTopp)))),
                          QSize(platform::TwipsToPixels(int(LesTall(innstilling::HjelpBredde))),
                                platform::TwipsToPixels(int(LesTall(innstilling::HjelpHoyde)))));
    for (const Knapp& k : kKnapper)
        zqbTopp_[size_t(k.index)]->IconFromPNG(Tilstand().ResMappe + k.ikon, 19);
    // The panel width is stored in pixels, unlike the window's place and size, so it is not
    // converted. A stored 0 becomes 50.
    panelBredde_ = std::max(kMinPanel, int(LesTall(innstilling::HjelpSplitterLeft)));
    FyllListe();
    QList<HjelpMerke> utelatt;
    // Has to come before FavoritterLes, which reads the index into the list. The entries that
    // could not be stored come back in utelatt and are reported to the user by page and word.
    LagHjelpIndeks(Tilstand().HlpMappe, &utelatt);
    QStringList ord;
    for (const HjelpMerke& m : utelatt)
        ord << platform::DisplayName(m.side) + QStringLiteral(": ") + m.ord;
    VisUtelatte(QStringLiteral("Disse stikkordene kan ikke lagres i indeksen og ble ikke tatt med:"), ord);
    FavoritterLes();
    ReadSeekFile();
    Form_Resize();
    // From here on After receives the window messages, which is what enforces the least size.
    krokla_.SetSubclass(true);
    // Set last, so that a window which did not finish loading does not overwrite the stored place
    // with its starting values.
    lastet_ = true;
}

// Tells which entries a data file could not hold.
void frmHjelp::VisUtelatte(const QString& hva, const QStringList& utelatt)
{
    if (!utelatt.isEmpty())
        platform::MsgBox(hva + QStringLiteral("\r\n") + utelatt.join(QStringLiteral("\r\n")),
                         platform::vbExclamation, {}, this);
}

void frmHjelp::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    TemaHodepanel(shbTopp_, HodeKant);
    TemaHodepanel(shbSok_, HodeKant);
    TemaHodepanel(shbStatus_, HodeKant | HodeDelepunkt);
    shbStatus_->setTextColor(p.TemaTextColor);
    const int tx = Tilstand().TwipsPerPixelX;
    // The separator lines are given in twips. At 15 twips to the pixel button 4 ends at 133, so
    // its line falls at 136, or 2040 twips, inside the gap before the next button at 141.
    const auto hoyreKant = [tx](const zqTButton* knapp) { return (knapp->x() + knapp->width() + 3) * tx; };
    shbTopp_->Lines({hoyreKant(zqbTopp_[4]), hoyreKant(zqbTopp_[2])}, p.TemaLinesColor);
    shbTitle_->setColorA(p.TemaToolboxColorA);
    shbTitle_->setColorB(p.TemaToolboxColorB);
    for (zqTButton* knapp : zqbTopp_) {
        knapp->setForeColor(p.TemaTextColor);
        knapp->setStyle(p.TemaToolbarButtonStyle);
    }
    zqbSok_->setForeColor(p.TemaTextColor);
    zqbSok_->setStyle(p.TemaToolbarButtonStyle);
    for (zqCheckBox* boks : chkHeleOrd_) {
        boks->setForeColor(p.TemaTextColor);
        boks->setStyle(p.TemaCheckBoxStyle);
    }
    // Redrawn once at the end, after colours and lines are all set.
    for (zqShadeBox* panel : {shbTopp_, shbSok_, shbStatus_, shbTitle_})
        panel->Refresh();
    picBoks_->update();
}

// The window keeps itself at least 400 x 400 pixels.
void frmHjelp::After(qint32&, QWidget*, qint32 uMsg, qintptr, qintptr lParam)
{
    // lParam points to size limits only in this message, so it must not be read as such for any
    // other.
    if (uMsg == platform::kroklamsg::WM_GETMINMAXINFO)
        platform::MinMaxInfoOf(lParam).ptMinTrackSize = {kMinVindu, kMinVindu};
}

void frmHjelp::Unload()
{
    // Set first, so that done() followed by the destructor stores and unhooks once.
    utlastet_ = true;
    if (lastet_) {
        // A minimized or maximized window has no ordinary size to remember, so the place stored
        // earlier is kept. The panel width is stored in either case.
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
            // The position is that of the frame, while width() and height() leave the frame out.
            // PlaceWindow gets the same pair in Form_Load, so the window does not creep from one
            // run to the next.
            const QPoint ramme = platform::FramePosition(*this);
            Lagre(innstilling::HjelpVenstre, platform::PixelsToTwips(ramme.x()));
            Lagre(innstilling::HjelpTopp, platform::PixelsToTwips(ramme.y()));
            Lagre(innstilling::HjelpBredde, platform::PixelsToTwips(width()));
            Lagre(innstilling::HjelpHoyde, platform::PixelsToTwips(height()));
        }
        Lagre(innstilling::HjelpSplitterLeft, panelBredde_);
    }
    if (standard_ == this)
        standard_ = nullptr;
    krokla_.SetSubclass(false);
}

void frmHjelp::done(int result)
{
    // Runs before the base class hides the window, so the place is read while it still shows.
    // After this the window is spent: the next request for help builds another.
    if (!utlastet_)
        Unload();
    QDialog::done(result);
    // Deletion waits for the event loop, because this can be called from inside one of the
    // window's own event handlers.
    deleteLater();
}

void frmHjelp::Vis(QWidget* eier, int iModal)
{
    // A window already open without blocking cannot be turned into a blocking one, so the call
    // fails with VB error 400. The opposite request, a plain show of an open window, just brings
    // it to the front.
    if (iModal == 1 && isVisible() && !isModal())
        throw platform::VbError(400, QStringLiteral("Form already displayed; can't show modally"));
    if (eier != nullptr && parentWidget() != eier) {
        // A new owner makes a new native window: the frame stays where it was placed.
        const QPoint ramme = pos();
        const QSize storrelse = size();
        // setParent hides the window and would drop the window flags if they were not passed
        // along; the calls further down show it again.
        setParent(eier, windowFlags());
        platform::PlaceWindow(*this, ramme, storrelse);
    }
    if (iModal == 1) {
        // Returns when the window has closed. By then done() has asked for its deletion, so
        // nothing here touches the window afterwards.
        platform::DialogService::current().exec(*this, windowTitle(), QString());
        return;
    }
    show();
    raise();
    activateWindow();
}

// Showing a page: load it, find the word, show its title, mark it in the lists.
void frmHjelp::VisHjelpVindu(const QString& Hjelpefil, const QString& sFindWord, int bShowIndex,
                             int iSeekFrom)
{
    // Kept as a full path, since both MerkAktivSide and the delayed scroll below compare against
    // it.
    hjelpefil_ = Sidesti(Hjelpefil);
    shbStatus_->setText(FinnFilFornavn(platform::DisplayName(FinnFilnavn(hjelpefil_))));
    try {
        // The page stays hidden while it is replaced and scrolled, so the reader does not see it
        // jump. Both the normal end and the error branch show it again.
        rtfTekst_->hide();
        rtfTekst_->clear();
        // Title and text are emptied before the read, so a page that fails to load does not stand
        // under the previous page's title.
        sideTittel_.clear();
        VisTittel();
        platform::ReadRtf(platform::ReadWholeFile(hjelpefil_), *rtfTekst_->document());
        rtfTekst_->moveCursor(QTextCursor::Start);
        // The search ignores the two check boxes and accepts hidden text, because index marks are
        // hidden. A word that is not found leaves the page at its start, without a message.
        if (!sFindWord.isEmpty() && FinnOgMerk(sFindWord, iSeekFrom, 0, AlleTreff)) {
            // A mark stands just before the paragraph it names: that paragraph opens at the top,
            // once more after the window has taken its size.
            const int funnet = rtfTekst_->textCursor().selectionStart();
            VisOverst(funnet);
            QTimer::singleShot(0, this, [this, side = hjelpefil_, funnet] {
                // If another page was loaded before the timer fired, the position belongs to the
                // old page and is dropped.
                if (hjelpefil_ == side)
                    VisOverst(funnet);
            });
        }
        sideTittel_ = FinnSideTittel(platform::DocumentPlainText(*rtfTekst_->document()));
        VisTittel();
        rtfTekst_->show();
        MerkAktivSide();
    } catch (const platform::VbError& feil) {
        // A page that is gone shows nothing; that is no fault of the user's.
        rtfTekst_->show();
        // 53, 75 and 76 are the VB errors for a file not found, a path or file that cannot be
        // accessed and a path not found. Any other is recorded. The lists keep their earlier
        // marking, as MerkAktivSide was not reached.
        if (feil.number() != 53 && feil.number() != 75 && feil.number() != 76)
            FeilRegistrer(kHjelpModul, QStringLiteral("General_VisHjelpVindu"), feil);
    }
    if (bShowIndex == -1) {
        // VisPanel reads the button's value to choose between showing and hiding, so the button
        // must be down before the call.
        zqbTopp_[0]->setValue(true);
        VisPanel(QStringLiteral("emner"));
    }
}

// Every entry gets "hlp"; the page shown gets "hlp2" in the topic list, and so does the
// selected entry of the index.
void frmHjelp::MerkAktivSide()
{
    // All entries are reset first, since the one marked last time is not remembered anywhere.
    for (QTreeWidget* liste : {lvw1_, lvw2_})
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            liste->topLevelItem(i)->setIcon(0, SideIkon(false));
    if (QTreeWidgetItem* valgt = lvw2_->currentItem())
        valgt->setIcon(0, SideIkon(true));
    for (int i = 0; i < lvw1_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* post = lvw1_->topLevelItem(i);
        // A page from outside the help folder matches no entry, and the topic list then keeps its
        // current selection without the page-shown icon.
        if (post->data(0, Nokkel).toString() == hjelpefil_) {
            lvw1_->setCurrentItem(post);
            post->setIcon(0, SideIkon(true));
            return;
        }
    }
}

// Finds text in the page from a position and selects it; the page's plain text counts
// positions as the page does. The marks a help call asks for are hidden text; a search the user
// types finds only what the page shows.
bool frmHjelp::FinnOgMerk(const QString& sok, int fra, int valg, Treff treff)
{
    const QTextDocument* dokument = rtfTekst_->document();
    const QString tekst = platform::DocumentPlainText(*dokument);
    qint64 p = FinnTekst(tekst, sok, fra, valg);
    // A hit in a hidden paragraph is passed over by searching again one character further on: a
    // hidden hit at 40 continues from 41, until a visible one turns up or the text ends.
    while (treff == VisteTreff && p >= 0 && !dokument->findBlock(int(p)).isVisible())
        p = FinnTekst(tekst, sok, int(p + 1), valg);
    // Selection and scroll position are left alone on a miss, so the reader stays where they were.
    if (p < 0)
        return false;
    QTextCursor markor(rtfTekst_->document());
    // The first call sets both ends of the selection and the second moves only the caret: a hit at
    // 120 for a three-letter word selects 120 to 123.
    markor.setPosition(int(p));
    markor.setPosition(int(p + sok.size()), QTextCursor::KeepAnchor);
    rtfTekst_->setTextCursor(markor);
    rtfTekst_->ensureCursorVisible();
    return true;
}

// Scrolls the page so that the line holding a position is its top line; a position in a
// hidden paragraph puts the paragraph after it there.
void frmHjelp::VisOverst(int posisjon)
{
    QTextDocument* dokument = rtfTekst_->document();
    // The page is laid out as far as it is asked about: all of it, so the scroll bar reaches
    // the position.
    dokument->documentLayout()->blockBoundingRect(dokument->lastBlock());
    QTextBlock avsnitt = dokument->findBlock(posisjon);
    // Remembered before the loop moves on, because the position only makes sense inside the
    // paragraph it came from.
    const bool skjult = !avsnitt.isVisible();
    while (avsnitt.isValid() && !avsnitt.isVisible())
        avsnitt = avsnitt.next();
    // Nothing visible follows the position, so there is nowhere to scroll.
    if (!avsnitt.isValid())
        return;
    qreal y = dokument->documentLayout()->blockBoundingRect(avsnitt).top();
    if (!skjult) {
        // The line is looked up by its offset within the paragraph: position 260 in a paragraph
        // starting at 200 asks for offset 60. After a skip from a hidden paragraph the new
        // paragraph's own top is used instead.
        const QTextLine linje = avsnitt.layout()->lineForTextPosition(posisjon - avsnitt.position());
        if (linje.isValid())
            y += linje.y();
    }
    // The scroll bar limits the value to its range, so a line near the end of the page may stay
    // below the top.
    rtfTekst_->verticalScrollBar()->setValue(qRound(y));
}

// The topic list: every page of the help folder, sorted.
void frmHjelp::FyllListe()
{
    lvw1_->clear();
    // Sorting is off while entries are added and done once at the end, so each addition does not
    // reorder the list.
    lvw1_->setSortingEnabled(false);
    for (const QString& side : HjelpSider(Tilstand().HlpMappe))
        lvw1_->addTopLevelItem(
            LagPost(Tilstand().HlpMappe + side, FinnFilFornavn(platform::DisplayName(side)), QString()));
    lvw1_->setColumnWidth(0, KolonneBredde(lvw1_));
    lvw1_->sortItems(0, Qt::AscendingOrder);
}

// The widest entry, measured in the font the lists were designed for, and a margin.
int frmHjelp::KolonneBredde(QTreeWidget* liste) const
{
    QFont malefont(QStringLiteral("Calibri"));
    malefont.setPointSizeF(11.25);
    const QFontMetrics lblSize(malefont);
    int bredest = 0;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        bredest = std::max(bredest, lblSize.horizontalAdvance(liste->topLevelItem(i)->text(0)));
    // The same 30 pixels are added in ListeTips when it judges whether an entry fits. An empty
    // list gives just these 30.
    return bredest + 30;
}

// The index list from "HelpIndex.txt". The marks are the entries' keys: a mark used twice
// stops the reading there.
void frmHjelp::FavoritterLes()
{
    lvw2_->clear();
    lvw2_->setSortingEnabled(false);
    try {
        QSet<QString> nokler;
        for (const HjelpMerke& m : LesHjelpIndeks()) {
            // The entries read before the repeated mark stay in the list and are still sorted
            // below.
            if (nokler.contains(m.merke)) {
                platform::MsgBox(
                    QStringLiteral("Fikk ikke lest inn alle indeksnøklene fordi noen ID'er var identisk."),
                    platform::vbCritical, {}, this);
                break;
            }
            nokler.insert(m.merke);
            // Key and label are swapped compared with the topic list: here the key is the mark to
            // find and the label is the page it stands in.
            lvw2_->addTopLevelItem(LagPost(m.merke, m.ord, Tilstand().HlpMappe + m.side));
        }
    } catch (const platform::VbError& feil) {
        // 52 and 62, a bad file name or number and a read past the end of the file, pass without a
        // record.
        if (feil.number() != 52 && feil.number() != 62)
            FeilRegistrer(kHjelpModul, QStringLiteral("General_FavoritterLes"), feil);
    }
    lvw2_->setColumnWidth(0, KolonneBredde(lvw2_));
    lvw2_->sortItems(0, Qt::AscendingOrder);
}

// Selects the first entry, in the list's order, whose words begin with the text.
void frmHjelp::SokIndeks(const QString& sok)
{
    for (int i = 0; i < lvw2_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* post = lvw2_->topLevelItem(i);
        // The list is sorted, so this is the first match in alphabetical order, and repeating the
        // search gives the same entry. An empty text matches the first entry; an empty list only
        // beeps. The page is not opened until the entry is clicked.
        if (post->text(0).startsWith(sok, Qt::CaseInsensitive)) {
            lvw2_->setCurrentItem(post);
            lvw2_->scrollToItem(post);
            return;
        }
    }
    QApplication::beep();
}

// The result tree from "SeekResult.txt": one node per page, under it one per occurrence.
void frmHjelp::ReadSeekFile()
{
    tvw1_->clear();
    try {
        const QList<HjelpTreff> treff = LesSokeResultat();
        const QString mappe = Tilstand().HlpMappe;
        QHash<QString, QTreeWidgetItem*> sider;
        QSet<QString> nokler;
        const QIcon ikon = NodeIkon();
        QString forrige;
        for (const HjelpTreff& t : treff) {
            // Matches of one page are expected in a row. A, A, B gives the nodes A and B; A, B, A
            // stops at the third with error 35602, leaving both page nodes in the tree but no
            // matches under them.
            if (t.side == forrige)
                continue;
            forrige = t.side;
            if (sider.contains(mappe + t.side))
                throw platform::VbError(35602, QStringLiteral("Key is not unique in collection"));
            auto* side = LagPost(mappe + t.side, FinnFilFornavn(platform::DisplayName(t.side)), QString());
            side->setIcon(0, ikon);
            tvw1_->addTopLevelItem(side);
            sider.insert(mappe + t.side, side);
        }
        for (const HjelpTreff& t : treff) {
            QTreeWidgetItem* side = sider.value(mappe + t.side);
            if (t.side.isEmpty() || side == nullptr)
                continue;
            // Page and position together identify a match. A repeated pair stops the filling, and
            // the matches added before it remain.
            const QString nokkel = t.side + QString::number(t.posisjon);
            if (nokler.contains(nokkel))
                throw platform::VbError(35602, QStringLiteral("Key is not unique in collection"));
            nokler.insert(nokkel);
            // The excerpt is more than a caption: tvw1_NodeClick searches the page for this very
            // text, starting at the position kept as the label.
            auto* node = LagPost(nokkel, t.utdrag, QString::number(t.posisjon));
            node->setIcon(0, ikon);
            side->addChild(node);
        }
    } catch (const platform::VbError& feil) {
        // A key used twice, thrown above, and a missing or exhausted result file leave the tree as
        // far as it came, without a record.
        if (feil.number() != 35602 && feil.number() != 52 && feil.number() != 62 && feil.number() != 35603)
            FeilRegistrer(kHjelpModul, QStringLiteral("General_ReadSeekFile"), feil);
    }
    tvw1_->update();
}

void frmHjelp::zqbTopp_Click(int index)
{
    VisPanel(zqbTopp_[size_t(index)]->Tag());
}

void frmHjelp::VisPanel(const QString& tag)
{
    // The toolbar is disabled until the work is done, so no second button can be pressed while,
    // for example, the print dialog is open.
    shbTopp_->setEnabled(false);
    struct Panel {
        const char16_t* tag;
        int knapp;
        QTreeWidget* liste;
        // Whether the two check boxes apply. The index search compares beginnings without regard
        // to case and does not use them, so they are hidden there.
        bool valg;
        const char16_t* tips;
        const char16_t* hint;
    };
    // The order matters: a row's place becomes sokeModus_, which zqbSok_Click uses to choose
    // between page, index and whole help.
    const Panel paneler[] = {
        {u"emner", 0, lvw1_, true, u"Start søk på siden", u"Søk på siden"},
        {u"indeks", 3, lvw2_, false, u"Start søk i indekslisten", u"Søk i indekslisten"},
        {u"sok", 4, tvw1_, true, u"Start søk i hele hjelp", u"Søk i hele hjelp"},
    };
    for (int modus = 0; modus < 3; ++modus) {
        const Panel& panel = paneler[modus];
        if (tag != QString::fromUtf16(panel.tag))
            continue;
        // A button that was just released hides its list but leaves sokeModus_ alone, so the
        // search box goes on searching what it searched last.
        if (zqbTopp_[size_t(panel.knapp)]->Value()) {
            sokeModus_ = modus;
            for (const Panel& annen : paneler) {
                if (&annen == &panel)
                    continue;
                // Keeps at most one panel button down. The others must be released before
                // Form_Resize, which looks at the buttons to decide whether a panel takes up
                // space.
                zqbTopp_[size_t(annen.knapp)]->setValue(false);
                annen.liste->hide();
            }
            panel.liste->show();
            panel.liste->update();
            for (zqCheckBox* boks : chkHeleOrd_)
                boks->setVisible(panel.valg);
            zqbSok_->setzqToolTip(QString::fromUtf16(panel.tips));
            txtSok_->setPlaceholderText(QString::fromUtf16(panel.hint));
        } else {
            panel.liste->hide();
        }
        Form_Resize();
    }
    if (tag == QLatin1String("skriv ut"))
        SkrivUtTekst();
    else if (tag == QLatin1String("kopier"))
        Kopier();
    shbTopp_->setEnabled(true);
}

void frmHjelp::zqbSok_Click()
{
    const QString sok = txtSok_->text();
    switch (sokeModus_) {
    case 0:
        // Moving the focus to the page shows the hit as an active selection and lets the keyboard
        // scroll from there.
        rtfTekst_->setFocus();
        FinnNeste();
        break;
    case 1:
        lvw2_->setFocus();
        SokIndeks(sok);
        break;
    default:
        try {
            QStringList utelatt;
            // A false return means the text was refused, which is told to the user; pages whose
            // hits could not be stored are listed after a search that ran.
            if (!SokIHjelp(Tilstand().HlpMappe, sok, finnValg_, &utelatt))
                platform::MsgBox(QStringLiteral("Søketeksten kan ikke inneholde anførselstegn."),
                                 platform::vbExclamation, {}, this);
            else
                VisUtelatte(
                    QStringLiteral("Treff i disse sidene ble ikke lagret fordi navnene ikke kan lagres "
                                   "i søkeresultatet:"),
                    utelatt);
        } catch (const platform::VbError& feil) {
            FeilRegistrer(kHjelpModul, QStringLiteral("General_SokIHjelp"), feil);
        }
        // The tree is read again from the stored result after a refused or failed search too, so
        // it reflects what is stored and not what was typed.
        ReadSeekFile();
        break;
    }
}

void frmHjelp::chkHeleOrd_Click(int index)
{
    const int verdi = index == 0 ? HeleOrd : SkillStoreSma;
    // Each box owns one bit. With both on, clearing the first removes HeleOrd and leaves
    // SkillStoreSma in place.
    finnValg_ = chkHeleOrd_[size_t(index)]->Value() ? (finnValg_ | verdi) : (finnValg_ & ~verdi);
}

void frmHjelp::FinnNeste()
{
    const QTextCursor markor = rtfTekst_->textCursor();
    // The search goes on from the end of the selection: a hit at 120 of three characters continues
    // from 123, so repeated clicks step through the page. Without a selection it starts at the
    // caret. It does not wrap round, and at the end the last hit stays selected.
    const int fra = markor.selectionStart() + int(markor.selectedText().size());
    if (!FinnOgMerk(txtSok_->text(), fra, finnValg_, VisteTreff))
        platform::MsgBox(QStringLiteral("Ferdig med å søke i dokumentet."), platform::vbInformation, {},
                         this);
}

// Prints the marked text, or the whole page, on the printer the user chooses.
void frmHjelp::SkrivUtTekst()
{
    try {
        QPrinter skriver(QPrinter::HighResolution);
        const QTextCursor markor = rtfTekst_->textCursor();
        // Set beforehand so the print dialog opens with the marked text as its choice; the user
        // may still change it.
        if (markor.hasSelection())
            skriver.setPrintRange(QPrinter::Selection);
        if (!platform::DialogService::current().print(this, skriver))
            return;
        if (!skriver.isValid())
            throw platform::VbError(482);
        // The page's marks are hidden paragraphs: what is printed is what the page shows.
        const bool merket = skriver.printRange() == QPrinter::Selection && markor.hasSelection();
        platform::ShownCopy(*rtfTekst_->document(), merket ? markor.selectionStart() : 0,
                            merket ? markor.selectionEnd() : -1)
            ->print(&skriver);
        // Printing itself reports no failure, so the printer's state is asked afterwards and
        // turned into 482, the VB printer error, which gets the message below.
        if (skriver.printerState() == QPrinter::Error)
            throw platform::VbError(482);
    } catch (const platform::VbError& feil) {
        if (feil.number() == 482)
            platform::MsgBox(QStringLiteral("Det oppstod en feil ved forsøk på utskrift, sjekk at skriver og "
                                            "skriverdrivere er riktig installert."),
                             platform::vbCritical, {}, this);
        else if (feil.number() != 5 && feil.number() != 481)
            FeilRegistrer(kHjelpModul, QStringLiteral("General_SkrivUtTekst"), feil);
    }
}

// The marked text, or the whole page, as rich text on the clipboard.
void frmHjelp::Kopier()
{
    ClipboardCopyRtf(*rtfTekst_);
}

void frmHjelp::OppdaterTips()
{
    // Must be called after anything that can change the selection, hence the calls on key and
    // mouse release.
    const bool merket = rtfTekst_->textCursor().hasSelection();
    zqbTopp_[1]->setzqToolTip(merket ? QStringLiteral("Skriv ut merket tekst.")
                                     : QStringLiteral("Skriv ut hele dokumentet."));
    zqbTopp_[2]->setzqToolTip(merket ? QStringLiteral("Kopier merket tekst.")
                                     : QStringLiteral("Kopier hele dokumentet."));
}

QString frmHjelp::OrdVedPeker(const QPoint& punkt) const
{
    // The point is relative to the visible part, while the layout counts from the top of the page:
    // y 30 with the page scrolled 400 down becomes 430.
    const QPoint iDokument =
        punkt + QPoint(rtfTekst_->horizontalScrollBar()->value(), rtfTekst_->verticalScrollBar()->value());
    // An exact hit gives -1 outside the text, so the empty area beside or below it yields no word.
    const int p = rtfTekst_->document()->documentLayout()->hitTest(iDokument, Qt::ExactHit);
    if (p < 0)
        return {};
    const QString tekst = platform::DocumentPlainText(*rtfTekst_->document());
    int start = p;
    // The word grows both ways from the hit. In "se fil her" position 4 moves back to 3 and on to
    // 6, which gives "fil". On a separator with no word right before it the result is empty.
    while (start > 0 && !ErSkilletegn(tekst.at(start - 1)))
        --start;
    int slutt = p;
    while (slutt < tekst.size() && !ErSkilletegn(tekst.at(slutt)))
        ++slutt;
    return tekst.mid(start, slutt - start);
}

void frmHjelp::rtfTekst_MouseMove(const QPoint& punkt)
{
    rtfTekst_->viewport()->setCursor(ErUrl(OrdVedPeker(punkt)) ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

// A click on an underlined web address offers to open it.
void frmHjelp::rtfTekst_MouseUp(const QPoint& punkt)
{
    OppdaterTips();
    const QString ord = OrdVedPeker(punkt);
    // The underline is read at the caret, not at the pointer, so this must run after the release
    // has moved the caret; eventFilter delays the call for that reason.
    if (!ErUrl(ord) || !rtfTekst_->textCursor().charFormat().fontUnderline())
        return;
    if (platform::MsgBox(QStringLiteral("Vil du åpne denne koblingen?\r\n\r\n") + ord,
                         platform::vbExclamation + platform::vbYesNo, QStringLiteral("Åpne kobling"),
                         this) != platform::vbYes)
        return;
    if (!QDesktopServices::openUrl(QUrl(ord)))
        platform::MsgBox(QStringLiteral("Fikk ikke åpnet koblingen.\r\n") + ord, platform::vbInformation, {},
                         this);
}

void frmHjelp::lvw1_ItemClick(QTreeWidgetItem* post)
{
    VisHjelpVindu(post->data(0, Nokkel).toString(), QString(), 0, 0);
}

void frmHjelp::lvw2_ItemClick(QTreeWidgetItem* post)
{
    // The page comes from the label and the mark from the key, and the mark is found as hidden
    // text to open the page at the right paragraph.
    VisHjelpVindu(post->data(0, Merkelapp).toString(), post->data(0, Nokkel).toString(), 0, 0);
}

// A match shows its page with the snippet found from its position; a page node shows the
// page from its start.
void frmHjelp::tvw1_NodeClick(QTreeWidgetItem* node)
{
    if (QTreeWidgetItem* side = node->parent())
        VisHjelpVindu(side->data(0, Nokkel).toString(), node->text(0), 0, node->data(0, Merkelapp).toInt());
    else
        VisHjelpVindu(node->data(0, Nokkel).toString(), QString(), 0, 0);
}

// A list entry wider than the panel shows its whole text as the list's tooltip.
void frmHjelp::ListeTips(QTreeWidget* liste, const QPoint& punkt)
{
    const QTreeWidgetItem* post = liste->itemAt(punkt);
    // With a panel of 200 pixels an entry 171 wide gets the tooltip, as 201 exceeds 200, while one
    // of 170 does not. Empty space below the entries clears the tip.
    const bool bred =
        post != nullptr && liste->fontMetrics().horizontalAdvance(post->text(0)) + 30 > panelBredde_;
    liste->setToolTip(bred ? post->text(0) : QString());
}

bool frmHjelp::PanelVises() const
{
    return zqbTopp_[0]->Value() || zqbTopp_[3]->Value() || zqbTopp_[4]->Value();
}

void frmHjelp::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmHjelp::Form_Resize()
{
    shbSok_->setGeometry(0, kHjelpToppHoyde, width(), kSokHoyde);
    const int topp = kHjelpToppHoyde + kSokHoyde;
    // The work area takes what the two bars above and the status bar below leave, and not less
    // than zero in a very low window.
    picBoks_->setGeometry(0, topp, width(), std::max(0, height() - topp - kStatusHoyde));
    lblSplitterLeft_->setGeometry(panelBredde_, 5, kSplitterBredde, std::max(0, picBoks_->height() - 10));
    Plasser();
    picBoks_->update();
}

// Steps 2 and 3 of the layout: the panel and the page area, the banner and the page.
void frmHjelp::Plasser()
{
    const int bredde = picBoks_->width();
    const int hoyde = picBoks_->height();
    QRect side;
    if (PanelVises()) {
        // In an area 800 wide with a panel of 200, the page runs from 204 for 592 pixels and ends
        // at 796, 4 short of the edge. The lists fill 4 to 200.
        side = QRect(panelBredde_ + kSplitterBredde, 4, bredde - panelBredde_ - 8, hoyde - 8);
        for (QTreeWidget* liste : {lvw1_, lvw2_, tvw1_})
            liste->setGeometry(4, 4, panelBredde_ - 4, hoyde - 8);
        lblSplitterLeft_->show();
    } else {
        side = QRect(4, 4, bredde - 8, hoyde - 8);
        for (QTreeWidget* liste : {lvw1_, lvw2_, tvw1_})
            liste->hide();
        lblSplitterLeft_->hide();
    }
    picBilde_->setGeometry(side);
    shbTitle_->setGeometry(0, 0, side.width(), kTittelHoyde);
    rtfTekst_->setGeometry(10, kTittelHoyde, side.width() - 12, side.height() - kTittelHoyde);
    // The banner has a new width, so the title must be shortened anew from its full text.
    VisTittel();
}

// Centred in a banner too narrow for it, a title would lose both its ends ("ildekonverterin");
// shortened at its end it still reads from its first letter. The drawing keeps a sixth of the
// font's height free at either side.
void frmHjelp::VisTittel()
{
    const QFontMetricsF mal(shbTitle_->font());
    const qreal rom = shbTitle_->width() - 2 * shbTitle_->TextFromEdge() - mal.height() / 3;
    // sideTittel_ keeps the whole title and only the shown text is cut, so a wider window brings
    // the rest back.
    shbTitle_->setText(mal.elidedText(sideTittel_, Qt::ElideRight, std::max<qreal>(0, rom)));
}

// The splitter bar follows the pointer, between 50 pixels and half the work area.
void frmHjelp::SplitterFlytt(int x)
{
    // Subtracting the grip point keeps the grabbed pixel under the pointer. In an area 800 wide,
    // gripped at 2, the pointer at 252 gives 250, while 500 would give 498 and is held at 400. The
    // upper limit is itself at least 50, because std::clamp requires it not to fall below the
    // lower one.
    const int venstre =
        std::clamp(x - splitterAvstand_, kMinPanel, std::max(kMinPanel, picBoks_->width() / 2));
    panelBredde_ = venstre;
    lblSplitterLeft_->move(venstre, lblSplitterLeft_->y());
    Plasser();
}

void frmHjelp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes the same way as the window's close button: closing a visible QDialog rejects it,
        // which ends in done().
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmHjelp::keyReleaseEvent(QKeyEvent* event)
{
    OppdaterTips();
    QDialog::keyReleaseEvent(event);
}

bool frmHjelp::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == picBoks_ && type == QEvent::Paint) {
        QPainter maler(picBoks_);
        const FargeTemaPalett& p = FargeTemaPalettet();
        maler.fillRect(picBoks_->rect(), zqKontrollerFelles::OleToQColor(p.TemaFormColorB));
        maler.setPen(zqKontrollerFelles::OleToQColor(p.TemaHeaderBorderColor));
        // An outline drawn with a thin pen reaches one pixel past the rectangle's width and
        // height, so it is drawn one smaller to keep the right and bottom edges visible.
        maler.drawRect(picBoks_->rect().adjusted(0, 0, -1, -1));
        // The event ends here, so the widget does no painting of its own over this.
        return true;
    }
    if (type == QEvent::KeyRelease) {
        OppdaterTips();
        const int tast = static_cast<QKeyEvent*>(event)->key();
        // Acts on release, and returns false so that the box still handles the key itself.
        if (watched == txtSok_ && (tast == Qt::Key_Return || tast == Qt::Key_Enter))
            zqbSok_Click();
        return false;
    }
    if (watched == lblSplitterLeft_) {
        auto* mus = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && mus->button() == Qt::LeftButton) {
            // Where on the bar it was gripped, used by SplitterFlytt until the button is let go.
            splitterAvstand_ = int(mus->position().x());
            splitterDras_ = true;
        } else if (type == QEvent::MouseMove && splitterDras_) {
            // Measured against the work area, because the bar moves under the pointer during the
            // drag and its own coordinates move with it.
            SplitterFlytt(lblSplitterLeft_->mapTo(picBoks_, mus->position().toPoint()).x());
        } else if (type == QEvent::MouseButtonRelease && splitterDras_) {
            splitterDras_ = false;
            tvw1_->update();
        }
        return false;
    }
    if (type == QEvent::MouseMove) {
        auto* mus = static_cast<QMouseEvent*>(event);
        if (watched == rtfTekst_->viewport())
            rtfTekst_MouseMove(mus->position().toPoint());
        else if (watched == lvw1_->viewport() || watched == lvw2_->viewport())
            ListeTips(watched == lvw1_->viewport() ? lvw1_ : lvw2_, mus->position().toPoint());
    } else if (type == QEvent::MouseButtonRelease && watched == rtfTekst_->viewport()) {
        auto* mus = static_cast<QMouseEvent*>(event);
        if (mus->button() == Qt::LeftButton) {
            const QPoint punkt = mus->position().toPoint();
            // The release moves the caret first, as the page's own handling does.
            QTimer::singleShot(0, this, [this, punkt] { rtfTekst_MouseUp(punkt); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace brisna
