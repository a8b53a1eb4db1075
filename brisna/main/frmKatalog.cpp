/*
 * Shows a modal folder picker and hands its answer back through ValgtMappe in the shared state,
 * which also carries the start folder in. The opener builds a fresh dialog on the stack; its
 * constructor makes the controls, then loads the stored placement, theme, icons and start folder.
 * While it is open, each path change in the tree updates ValgtMappe and the status bar. Closing
 * goes through done, which writes the final answer, stores the placement with Unload and then lets
 * QDialog finish. The pointer apen lets the opener's other two functions reach the picker while it
 * is open.
 */
#include "brisna/main/frmKatalog.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/tree/zqTree.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"

#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace brisna {

namespace {

// Serves both as the dialog's object name and as the module name in its error reports.
const QString kModul = QStringLiteral("frmKatalog");

// Sizes in pixels (the window's scale).
const int kToppHoyde = platform::TwipsToPixels(405);
// At 15 twips to the pixel the header is 27 pixels high, the status bar 20, a small button 30 x 21
// and a command button 70 x 30.
const int kStatusHoyde = platform::TwipsToPixels(300);
const QSize kLitenKnapp(platform::TwipsToPixels(450), platform::TwipsToPixels(315));
const QSize kKommando(platform::TwipsToPixels(1050), platform::TwipsToPixels(450));

// The picker shown now: one at a time, as every showing is modal.
QPointer<frmKatalog> apen;

// The fractional size needs setPointSizeF, as setPointSize takes whole points only.
QFont KatalogTahoma()
{
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    return skrift;
}

// The tree's folder as the picker's answer. The computer root is no folder to answer with.
QString SomSvar(const QString& sti)
{
    // Only paths that start with "/" count as folders. "/home/bilder" becomes "/home/bilder/", "/"
    // stays as it is, and anything else, the empty path included, gives "".
    if (!sti.startsWith(u'/'))
        return {};
    return sti.endsWith(u'/') ? sti : sti + u'/';
}

} // namespace

Vindusapner KatalogApner()
{
    Vindusapner apner;
    apner.apne = [](iHovedvindu& hoved) {
        // The window that asked is the one modal now; the main window asks from no modal one.
        QWidget* eier = QApplication::activeModalWidget();
        // The dialog lives on the stack and is gone when the opener returns, which is why the
        // answer has to lie in ValgtMappe.
        frmKatalog vindu(hoved, eier != nullptr ? eier : hoved.Eier());
        platform::DialogService::current().exec(vindu, vindu.windowTitle(), QString());
    };
    // reject ends in done with Rejected, so closing from outside clears the answer just as Avbryt
    // does. With no picker open nothing happens.
    apner.lukk = [] {
        if (apen)
            apen->reject();
    };
    apner.vindu = []() -> QWidget* { return apen.data(); };
    return apner;
}

// The controls must exist before Form_Load, which sets their theme, icons and path. apen is set
// last, so the opener's functions find the picker only once it is built.
frmKatalog::frmKatalog(iHovedvindu& hoved, QWidget* eier)
    : QDialog(eier, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), hoved_(hoved)
{
    setObjectName(kModul);
    setWindowTitle(QStringLiteral("Velg mappe"));
    setFont(KatalogTahoma());
    LagKontroller();
    Form_Load();
    apen = this;
}

frmKatalog::~frmKatalog()
{
    // Covers a picker destroyed without passing through done. utlastet_ keeps the placement from
    // being stored twice.
    if (!utlastet_)
        Unload();
}

void frmKatalog::LagKontroller()
{
    shfForm_ = new zqShadeForm(this);
    shfForm_->setFadeType(1);

    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    shbTopp_->setText(QStringLiteral("Mappetre"));
    shbTopp_->setTextColor(0xFFFFFF);
    shbTopp_->setTextAlign(1);
    shbTopp_->setTextFromTop(6);
    shbTopp_->setFont(KatalogTahoma());
    // The order matches the button indices: 0 is the favourites button, 1 the new-folder button.
    const std::array<const char16_t*, 2> tips = {u"Vis favorittmappemenyen. Høyreklikk for å se hele stien.",
                                                 u"Opprett ny katalog i katalogen du står i."};
    for (int i = 0; i < 2; ++i) {
        auto* knapp = new zqTButton(shbTopp_);
        knapp->setObjectName(QStringLiteral("zqbKatalog(%1)").arg(i));
        knapp->resize(kLitenKnapp);
        knapp->setzqToolTip(QString::fromUtf16(tips[size_t(i)]));
        knapp->setzqToolTipStyle(1);
        // MouseUp is used because it tells which mouse button was released, and zqbKatalog_MouseUp
        // needs that for both buttons.
        connect(knapp, &zqTButton::MouseUp, this,
                [this, i](int Button, int, float, float) { zqbKatalog_MouseUp(i, Button); });
        zqbKatalog_[size_t(i)] = knapp;
    }

    zqTree1_ = new zqTree(this);
    zqTree1_->setObjectName(QStringLiteral("zqTree1"));
    zqTree1_->setAppearance(0);
    zqTree1_->setAllowRenaming(true);
    zqTree1_->setBorderColor(0x80000006);
    connect(zqTree1_, &zqTree::PathChange, this, &frmKatalog::zqTree1_PathChange);

    cmdOk_ = new zqCommand(this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setCaption(QStringLiteral("&Ok"));
    cmdOk_->setIconSpace(6);
    cmdAvbryt_ = new zqCommand(this);
    cmdAvbryt_->setObjectName(QStringLiteral("cmdAvbryt"));
    cmdAvbryt_->setCaption(QStringLiteral("&Avbryt"));
    cmdAvbryt_->setIconSpace(4);
    for (zqCommand* kommando : {cmdOk_, cmdAvbryt_}) {
        kommando->resize(kKommando);
        kommando->setFont(KatalogTahoma());
    }
    connect(cmdOk_, &zqCommand::Click, this, &frmKatalog::cmdOk_Click);
    connect(cmdAvbryt_, &zqCommand::Click, this, &frmKatalog::cmdAvbryt_Click);

    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setStatusBar(true);
    shbStatus_->setBorder(false);
    shbStatus_->setTextAlign(0);
    shbStatus_->setTextFromEdge(6);
    shbStatus_->setFont(KatalogTahoma());

    // The favourites menu the main window fills and pops up over the tree.
    mnuFav_ = new QMenu(QStringLiteral("Fav"), this);
    mnuFav_->setObjectName(QStringLiteral("mnuFav"));
    // One connection serves every action in the menu, including those added later. An action's
    // data holds its folder path; actions without one, such as headings, are passed over.
    connect(mnuFav_, &QMenu::triggered, this, [this](QAction* valg) {
        if (!valg->data().toString().isEmpty())
            mnuFavDrop_Click(valg->data().toString());
    });
}

// Loading: the stored rectangle, the theme, the main tree's rules, the icons, the start
// folder, the size bounds.
void frmKatalog::Form_Load()
{
    // A VbError in any step is logged and skips the steps after it, but the constructor goes on
    // and the dialog can still open.
    try {
        platform::PlaceWindow(*this,
                              QPoint(platform::TwipsToPixels(int(LesTall(innstilling::KatalogVenstre))),
                                     platform::TwipsToPixels(int(LesTall(innstilling::KatalogTopp)))),
                              QSize(platform::TwipsToPixels(int(LesTall(innstilling::KatalogBredde))),
                                    platform::TwipsToPixels(int(LesTall(innstilling::KatalogHoyde)))));
        Tema();
        const zqTree* hovedtre = hoved_.Mappetre();
        // The main window may have no tree. The picker's tree then keeps its own settings for
        // hidden and system folders.
        if (hovedtre != nullptr) {
            zqTree1_->setShowHidden(hovedtre->ShowHidden());
            zqTree1_->setShowSystem(hovedtre->ShowSystem());
        }
        zqTree1_->setShowLocaleName(Tilstand().VisLokaleMappenavn);
        // The tree builds itself with these rules when the window shows, and then goes to
        // the start folder.
        const QString& res = Tilstand().ResMappe;
        cmdOk_->IconFromPNG(res + QStringLiteral("Ok.png"));
        cmdAvbryt_->IconFromPNG(res + QStringLiteral("Cancel.png"));
        zqbKatalog_[0]->IconFromPNG(res + QStringLiteral("FavorittPilNed.png"));
        zqbKatalog_[1]->IconFromPNG(res + QStringLiteral("MappeNy.png"));
        // A folder in ValgtMappe wins over the main tree's path. If it is empty and there is no
        // main tree either, the empty path is passed on.
        const QString start = Tilstand().ValgtMappe;
        zqTree1_->setGoToPath(!start.isEmpty() || hovedtre == nullptr ? start : hovedtre->Path());
        // Message handling starts here, so the size bounds in After do not apply while the stored
        // rectangle is being set above.
        krokla_.SetSubclass(true);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("Form_Load"), feil);
    }
}

void frmKatalog::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    shfForm_->setColorA(p.TemaFormColorA);
    shfForm_->setColorB(p.TemaFormColorB);
    shbTopp_->setStyle(p.TemaBoxStyle);
    shbTopp_->setTextColor(p.TemaTextColor);
    shbTopp_->setColorA(p.TemaBoxColorA);
    shbTopp_->setColorB(p.TemaBoxColorB);
    shbTopp_->setFadeDouble(p.TemaBoxFadeDouble);
    shbTopp_->setFadeDoublePoint(p.TemaBoxFadeDoublePoint);
    shbTopp_->setFadeType(p.TemaBoxFadeType);
    shbTopp_->setBorder(p.TemaBoxBorder);
    shbTopp_->Refresh();
    // The text colour is set after the shared header theming, so the palette's TemaTextColor is
    // the one that stands.
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->setTextColor(p.TemaTextColor);
    shbStatus_->Refresh();
    for (zqTButton* knapp : zqbKatalog_) {
        knapp->setStyle(p.TemaSmallButtonStyle);
        knapp->setBackColor(p.TemaSmallButtonBackColor);
    }
    cmdOk_->setStyle(p.TemaCommandStyle);
    cmdAvbryt_->setStyle(p.TemaCommandStyle);
    shfForm_->Refresh();
}

void frmKatalog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmKatalog::Form_Resize()
{
    // With the header at 27 pixels, the tree starts at 32 and ends at h - 78, the commands fill h
    // - 60 to h - 30, and the status bar takes the last 20. max keeps the sizes from turning
    // negative in a very small window.
    const int b = width();
    const int h = height();
    shfForm_->Refresh();
    shbTopp_->setGeometry(1, 2, std::max(0, b - 2), kToppHoyde);
    zqTree1_->setGeometry(1, shbTopp_->y() + shbTopp_->height() + 3, std::max(0, b - 2),
                          std::max(0, h - 110));
    const int knappTopp = (kToppHoyde - kLitenKnapp.height()) / 2;
    // The buttons sit side by side, 2 pixels from the header's right end. In a window 300 wide the
    // header is 298, which puts them at 236 and 266.
    zqbKatalog_[0]->move(shbTopp_->width() - 2 * kLitenKnapp.width() - 2, knappTopp);
    zqbKatalog_[1]->move(shbTopp_->width() - kLitenKnapp.width() - 2, knappTopp);
    // Measured from the right edge: in a window 300 wide, with buttons of 70, Ok stands at 150 and
    // Avbryt at 225, with 5 pixels between them and 5 to the edge.
    cmdOk_->move(b - (2 * cmdOk_->width() + 10), h - (cmdOk_->height() + 30));
    cmdAvbryt_->move(b - (cmdAvbryt_->width() + 5), h - (cmdAvbryt_->height() + 30));
    shbStatus_->setGeometry(0, h - kStatusHoyde, b, kStatusHoyde);
}

void frmKatalog::zqTree1_PathChange(const QString& Path, const QString&, int)
{
    try {
        // ValgtMappe follows the selection while the picker is open, so its start value is
        // overwritten at the first change. done decides what remains.
        Tilstand().ValgtMappe = SomSvar(zqTree1_->Path());
        qint32 mapper = 0;
        // TellFiler returns the number of files and delivers the number of folders through mapper.
        const qint32 filer = TellFiler(Path, nullptr, false, mapper);
        shbStatus_->setText(QStringLiteral("Inneholder %1 filer. + %2 mapper.").arg(filer).arg(mapper));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("zqTree1_PathChange"), feil);
    }
}

void frmKatalog::cmdOk_Click()
{
    done(QDialog::Accepted);
}

void frmKatalog::cmdAvbryt_Click()
{
    done(QDialog::Rejected);
}

void frmKatalog::done(int result)
{
    // The answer is taken from the tree while it still exists. Unload comes before QDialog::done,
    // so the frame position is read before the dialog is hidden.
    Tilstand().ValgtMappe = result == QDialog::Accepted ? SomSvar(zqTree1_->Path()) : QString();
    if (!utlastet_)
        Unload();
    QDialog::done(result);
}

void frmKatalog::keyPressEvent(QKeyEvent* event)
{
    // F5 rereads the tree and stops here. Other keys go on to QDialog, where Esc becomes reject
    // and thus an empty answer.
    if (event->key() == Qt::Key_F5) {
        zqTree1_->Refresh();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmKatalog::zqbKatalog_MouseUp(int Index, int Button)
{
    try {
        // The favourites button passes any mouse button on to the main window, then gives the tree
        // the focus. The new-folder button reacts only to button 1, the left one.
        if (Index == 0) {
            hoved_.FavoritterMeny(this, Button);
            zqTree1_->setFocus();
        } else if (Button == 1) {
            zqTree1_->CreateNewFolder();
        }
    } catch (const platform::VbError& feil) {
        // Error number 5 is dropped without a report; other errors are logged.
        if (feil.number() != 5)
            FeilRegistrer(kModul, QStringLiteral("zqbKatalog_MouseUp"), feil);
    }
}

// A favourite whose folder has gone since the menu was filled leaves the tree where it is.
void frmKatalog::mnuFavDrop_Click(const QString& Tag)
{
    try {
        if (!ErMappe(Tag)) {
            platform::MsgBox(QStringLiteral("Finner ikke mappen.\n\n") + platform::DisplayName(Tag),
                             platform::vbInformation, {}, this);
            return;
        }
        zqTree1_->setGoToPath(Tag);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("mnuFavDrop_Click"), feil);
    }
}

// krokla_ calls this for the window's messages. The bounds are written straight into the structure
// that lParam refers to, so the limits hold while the user drags the border.
void frmKatalog::After(qint32&, QWidget*, qint32 uMsg, qintptr, qintptr lParam)
{
    if (uMsg != platform::kroklamsg::WM_GETMINMAXINFO)
        return;
    platform::MinMaxInfo& info = platform::MinMaxInfoOf(lParam);
    info.ptMinTrackSize = {MinStorrelse.width(), MinStorrelse.height()};
    info.ptMaxTrackSize = {MaxStorrelse.width(), MaxStorrelse.height()};
}

// The next showing opens where this one was left.
void frmKatalog::Unload()
{
    // Set first, so that neither done nor the destructor runs the unloading again.
    utlastet_ = true;
    // The position is that of the frame, while width and height are the dialog's own. Values are
    // stored in twips, and Form_Load turns them back into pixels.
    const QPoint ramme = platform::FramePosition(*this);
    Lagre(innstilling::KatalogVenstre, platform::PixelsToTwips(ramme.x()));
    Lagre(innstilling::KatalogTopp, platform::PixelsToTwips(ramme.y()));
    Lagre(innstilling::KatalogBredde, platform::PixelsToTwips(width()));
    Lagre(innstilling::KatalogHoyde, platform::PixelsToTwips(height()));
    krokla_.SetSubclass(false);
    // The object outlives its closing until the opener returns. Clearing apen here keeps lukk from
    // rejecting a picker that has already finished.
    if (apen == this)
        apen = nullptr;
}

} // namespace brisna
