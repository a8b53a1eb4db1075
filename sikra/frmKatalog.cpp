/*
 * Lets the user pick a folder in a tree, in a dialogue that remembers its place and size. The
 * constructor builds the controls, restores the placement and points the tree at the folder handed
 * in; the first showing then records where the tree really stands. Each move in the tree updates
 * the status line and decides whether OK can be pressed. OK stores the folder and whether it
 * differs from the recorded start, and every way of closing passes through done(), which drops the
 * choice unless it was accepted and saves the placement.
 */
#include "sikra/frmKatalog.h"

#include "sikra/Utseende.h"
#include "sikra/modBackup.h"

#include "common/CompactPath.h"
#include "common/FavorittPopup.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/Paths.h"
#include "platform/text/Format.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/WindowPlace.h"

#include <QShortcut>

namespace sikra {

namespace {

const QString kModul = QStringLiteral("frmKatalog");
const QString kSeksjon = QStringLiteral("KatalogVindu");

// The window's place and size in twips, and their values before anything is stored.
struct Plassering {
    // The name the value is stored under; changing it makes the dialogue forget what users have
    // stored and fall back to the default.
    const char* nokkel;
    int standard;
};
constexpr Plassering kVenstre{"Venstre", 0};
constexpr Plassering kTopp{"Topp", 0};
// At 96 dots per inch a pixel is 15 twips, so the default size is 4125 / 15 = 275 by 5700 / 15 =
// 380 pixels.
constexpr Plassering kBredde{"Bredde", 4125};
constexpr Plassering kHoyde{"Hoyde", 5700};

int LesPiksler(const Plassering& plassering)
{
    return platform::TwipsToPixels(static_cast<int>(
        platform::GetSettingLong(Tittel, kSeksjon, QLatin1String(plassering.nokkel), plassering.standard)));
}

// The reverse of LesPiksler. Storing twips keeps the value independent of the pixel size in use
// when it was saved.
void LagrePiksler(const Plassering& plassering, int piksler)
{
    platform::SaveSetting(Tittel, kSeksjon, QLatin1String(plassering.nokkel),
                          QString::number(platform::PixelsToTwips(piksler)));
}

// Gives folders the one form the backup window expects, ending in "/": "/data" becomes "/data/",
// while "/" stays as it is.
QString MedSkilletegn(const QString& mappe)
{
    return mappe.endsWith(u'/') ? mappe : mappe + u'/';
}

zqTButton* LagHodeknapp(QWidget* hode, const QString& navn, const QString& bilde, const QString& overskrift,
                        const QString& tekst, int forsinkelse)
{
    auto* knapp = new zqTButton(hode);
    knapp->setObjectName(navn);
    // The left position of 0 is only a start; resizeEvent moves the button to the right end of the
    // header.
    knapp->setGeometry(TwipsRect(0, 45, 330, 315));
    knapp->IconFromPNG(platform::ResFolder() + u'/' + bilde);
    knapp->setzqToolTipIcon(1);
    knapp->setzqToolTipHeader(overskrift);
    knapp->setzqToolTip(tekst);
    knapp->setzqToolTipDelayTime(forsinkelse);
    return knapp;
}

zqCommand* LagKnapp(QWidget* flate, const QString& navn, const QString& tekst, const QRect& plass)
{
    auto* knapp = new zqCommand(flate);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    knapp->setGeometry(plass);
    return knapp;
}

} // namespace

frmKatalog::frmKatalog(const QString& katalogValg, bool visFavoritter, QWidget* eier) : QDialog(eier)
{
    setObjectName(QStringLiteral("frmKatalog"));
    setWindowTitle(QStringLiteral("Velg mappe"));
    setFont(Vindusskrift());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Comes before the placement and the start folder, which need the controls to exist.
    LagKontroller(visFavoritter);
    // Smaller, the buttons would leave the window and the tree would have no height.
    setMinimumSize(TwipsRect(0, 0, 2625, 2400).size());
    LesPlassering();
    // resizeEvent uses bakgrunn_ without a test. Qt holds the resize event back until a hidden
    // window is shown, so nothing before this line may show the dialogue.
    bakgrunn_ = LagBakgrunn(this);
    // Without a folder to start from, the tree opens at the program's own folder.
    zqTree1_->setGoToPath(katalogValg.isEmpty() ? platform::ProgramFolder() : katalogValg);
    // The favourites button is hidden rather than left out, so resizeEvent can move both header
    // buttons without testing for them.
    zqbKatalog_[0]->setVisible(visFavoritter);
}

frmKatalog::~frmKatalog() = default;

void frmKatalog::LagKontroller(bool visFavoritter)
{
    picKatTre_ = new zqShadeBox(this);
    picKatTre_->setObjectName(QStringLiteral("picKatTre"));
    picKatTre_->setGeometry(TwipsRect(0, 0, 4305, 405));
    picKatTre_->setAlign(zqShadeBox::AlignTop);
    picKatTre_->setTextAlign(1);
    picKatTre_->setText(QStringLiteral("Mappetre"));

    zqbKatalog_[0] =
        LagHodeknapp(picKatTre_, QStringLiteral("zqbKatalog(0)"), QStringLiteral("Favoritter.png"),
                     QStringLiteral("Favorittmapper"),
                     QStringLiteral("Viser dine favorittmapper om disse er opprettet i Brisna."), 800);
    zqbKatalog_[1] = LagHodeknapp(picKatTre_, QStringLiteral("zqbKatalog(1)"), QStringLiteral("NyMappe.png"),
                                  QStringLiteral("Ny mappe"),
                                  QStringLiteral("Opprett ny undermappe i mappen du nå står i."), 700);
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended: 0 for favourites, 1 for a new folder.
    for (int i = 0; i < int(zqbKatalog_.size()); ++i)
        connect(zqbKatalog_[i], &zqTButton::MouseUp, this,
                [this, i](int button, int, float, float) { zqbKatalog_MouseUp(i, button); });

    zqTree1_ = new zqTree(this);
    zqTree1_->setObjectName(QStringLiteral("zqTree1"));
    zqTree1_->setGeometry(TwipsRect(15, 435, 4260, 3450));
    zqTree1_->setAppearance(0);
    zqTree1_->setShowHidden(true);
    zqTree1_->setShowSystem(true);
    zqTree1_->setAllowRenaming(true);
    connect(zqTree1_, &zqTree::PathChange, this, &frmKatalog::zqTree1_PathChange);

    zqbOk_ = LagKnapp(this, QStringLiteral("zqbOk"), QStringLiteral("&Ok"), TwipsRect(2055, 3975, 1050, 450));
    zqbAvbryt_ = LagKnapp(this, QStringLiteral("zqbAvbryt"), QStringLiteral("&Avbryt"),
                          TwipsRect(3165, 3975, 1050, 450));
    connect(zqbOk_, &zqCommand::Click, this, &frmKatalog::zqbOk_Click);
    connect(zqbAvbryt_, &zqCommand::Click, this, &frmKatalog::zqbAvbryt_Click);

    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setGeometry(TwipsRect(0, 4545, 4305, 300));
    shbStatus_->setAlign(zqShadeBox::AlignBottom);
    shbStatus_->setTextAlign(0);

    // Without favourites mnuFav_ is not created, and zqbKatalog_MouseUp tests for that before
    // using it.
    if (visFavoritter) {
        mnuFav_ = new common::FavorittPopup(KatalogFavoritter(), this);
        connect(mnuFav_, &common::FavorittPopup::mnuFavDrop_Click, this, &frmKatalog::mnuFavDrop_Click);
    }
    auto* oppdater = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(oppdater, &QShortcut::activated, zqTree1_, &zqTree::Refresh);
}

void frmKatalog::SkjulNyMappe()
{
    zqbKatalog_[1]->setVisible(false);
}

void frmKatalog::LesPlassering()
{
    platform::PlaceWindow(*this, QPoint(LesPiksler(kVenstre), LesPiksler(kTopp)),
                          QSize(LesPiksler(kBredde), LesPiksler(kHoyde)));
}

void frmKatalog::LagrePlassering()
{
    // Runs while the dialogue is closing, so a failure to store is only recorded and does not keep
    // it from closing.
    try {
        const QPoint ramme = platform::FramePosition(*this);
        LagrePiksler(kVenstre, ramme.x());
        LagrePiksler(kTopp, ramme.y());
        LagrePiksler(kBredde, width());
        LagrePiksler(kHoyde, height());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("Form_Unload"), feil);
    }
}

// The tree is built when it is first shown; only then does it know its folder.
void frmKatalog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once. Only the first time may set the start folder, or a
    // later showing would move the point that OK compares with.
    if (lastet_)
        return;
    lastet_ = true;
    // Taken from the tree and not from the constructor's argument, so the start is the folder the
    // tree actually opened.
    katalogValg_ = zqTree1_->Path();
    startMappe_ = MedSkilletegn(katalogValg_);
    VisStatus();
    OppdaterOk();
}

void frmKatalog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    bakgrunn_->Refresh();
    const int bredde = width();
    const int hoyde = height();
    // A window too small for the tree leaves everything where it was.
    if (bredde - 2 <= 0 || hoyde - 105 <= 0)
        return;
    // The tree gets the space left between the header and the buttons. At 275 by 380 pixels and 96
    // dots per inch it starts at 27 + 2 = 29 and is 380 - 105 = 275 high, so it ends at 304, above
    // the buttons at 322.
    zqTree1_->setGeometry(1, picKatTre_->y() + picKatTre_->height() + 2, bredde - 2, hoyde - 105);
    const int knappTopp = platform::TwipsToPixels(45);
    // Measured from the right edge, 720 and 390 twips are 48 and 26 pixels at 96 dots per inch.
    // With buttons 22 pixels wide they stand side by side, 4 pixels from the edge.
    zqbKatalog_[0]->move(picKatTre_->width() - platform::TwipsToPixels(720), knappTopp);
    zqbKatalog_[1]->move(picKatTre_->width() - platform::TwipsToPixels(390), knappTopp);
    // OK leaves room for both buttons. With 70 pixel buttons in a 275 pixel window it starts at
    // 275 - 150 = 125 and Avbryt at 275 - 75 = 200, which leaves 5 pixels between them.
    zqbOk_->move(bredde - (2 * zqbOk_->width() + 10), hoyde - (zqbOk_->height() + 28));
    zqbAvbryt_->move(bredde - (zqbAvbryt_->width() + 5), hoyde - (zqbAvbryt_->height() + 28));
    // How much of the path fits depends on the width, so the text is shortened anew after each
    // resize.
    VisStatus();
}

void frmKatalog::VisStatus()
{
    shbStatus_->setText(common::CompactPath(fontMetrics(), zqTree1_->Path(), shbStatus_->width() - 10));
}

void frmKatalog::zqTree1_PathChange()
{
    VisStatus();
    OppdaterOk();
}

// Only a folder can be picked: on the computer root ("Datamaskin"), which is no folder, OK is off.
void frmKatalog::OppdaterOk()
{
    zqbOk_->setEnabled(ErMappe(zqTree1_->Path()));
}

void frmKatalog::zqbKatalog_MouseUp(int index, int button)
{
    // Here button 1 is the left and 2 the right. The favourites menu is told which one was used,
    // while a new folder is created only with the left.
    if (index == 0 && mnuFav_ != nullptr) {
        const Qt::MouseButton knapp = button == 2 ? Qt::RightButton : Qt::LeftButton;
        mnuFav_->FavoritterMeny(knapp, QPoint(zqbKatalog_[0]->x(), zqTree1_->y() - 5));
    } else if (index == 1 && button == 1) {
        zqTree1_->CreateNewFolder();
    }
}

void frmKatalog::mnuFavDrop_Click(const QString& sti)
{
    // Choosing a favourite only moves the tree; the folder still has to be confirmed with OK.
    zqTree1_->setGoToPath(sti);
}

void frmKatalog::zqbOk_Click()
{
    // Asked again although OppdaterOk controls the button, because the folder may have disappeared
    // since the tree last moved.
    if (!ErMappe(zqTree1_->Path()))
        return;
    katalogValg_ = MedSkilletegn(zqTree1_->Path());
    // Both sides end in "/" and are compared by their keys, not as written. The backup window
    // marks the template as changed only when this is true.
    mappeEndret_ = platform::PathKey(katalogValg_) != platform::PathKey(startMappe_);
    accept();
}

void frmKatalog::zqbAvbryt_Click()
{
    reject();
}

void frmKatalog::done(int resultat)
{
    // showEvent put the start folder into katalogValg_, so a cancelled dialogue would otherwise
    // look as if that folder had been chosen.
    if (resultat != QDialog::Accepted)
        katalogValg_.clear();
    // Saved before QDialog::done hides the window, while its frame position can still be read from
    // the screen.
    LagrePlassering();
    QDialog::done(resultat);
}

} // namespace sikra
