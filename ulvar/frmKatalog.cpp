/*
 * Asks for a target folder and extraction options, then runs the extraction of the current archive
 * into that folder. The constructor builds every control and then lets Form_Load set the choices
 * from the marked members and the stored folder. Each path change in the tree decides whether the
 * extract button can be used and what the status bar shows. cmdOk_Click fixes the target, stores
 * it and calls PakkUt, and it closes the dialog only when the run returns UnzipOk. The archive's
 * path, its folder and the picture folder come from the shared Ulvar() state, which must be filled
 * in before the dialog is made.
 */
#include "ulvar/frmKatalog.h"

#include "ulvar/Utseende.h"
#include "ulvar/mod1.h"
#include "ulvar/modUlvar.h"

#include "common/FavorittPopup.h"
#include "controls/KlikkbarKontroll.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"
#include "platform/zip/ZipArchiveReader.h"

namespace ulvar {

namespace {

using platform::TwipsRect;

// Serves as the dialog's object name, as the module name in error reports and as a parameter of
// the favourites menu.
const QString kModul = QStringLiteral("frmKatalog");
// Form_Load reads this key and cmdOk_Click writes it; both must use the same one, or the last
// target is not offered again.
const QString kPakkUtKatalog = QStringLiteral("PakkUtKatalog");

// More marked members than this are refused: the user is asked to mark anew.
constexpr int kMaksMerkede = 100;
constexpr zqKontrollerFelles::OleColor kTreRamme = 12164479;
// The tree's KeyUp passes Visual Basic key codes, so the Delete key is compared with 46 and not
// with Qt::Key_Delete.
constexpr int kVbKeyDelete = 46;

// Only the left edge varies, so the buttons of one header share top and size. ResMappe is joined
// to the picture's name as it stands and so must end in a slash.
zqTButton* LagHodeknapp(QWidget* hode, const QString& navn, int venstre, const QString& bilde,
                        const QString& tips)
{
    auto* knapp = new zqTButton(hode);
    knapp->setObjectName(navn);
    knapp->setGeometry(TwipsRect(venstre, 30, 330, 300));
    knapp->IconFromPNG(Ulvar().ResMappe + bilde);
    knapp->setzqToolTip(tips);
    return knapp;
}

// The style makes it a tick box or an option button. Options exclude each other only through the
// group the caller gives them, as LagValg does.
zqCheckBox* LagBoks(QWidget* flate, const QString& navn, int stil, const QRect& plass, const QString& tekst,
                    const QString& tips)
{
    auto* valg = new zqCheckBox(flate);
    valg->setObjectName(navn);
    valg->setStyle(stil);
    valg->setGeometry(plass);
    valg->setCaption(tekst);
    valg->setzqToolTip(tips);
    valg->setTransparentBG(true);
    return valg;
}

zqCommand* LagKnapp(QWidget* flate, const QString& navn, const QRect& plass, const QString& tekst)
{
    auto* knapp = new zqCommand(flate);
    knapp->setObjectName(navn);
    knapp->setGeometry(plass);
    knapp->setCaption(tekst);
    return knapp;
}

// Colours and style come from the shared appearance constants, so the dialog's panels look alike;
// text alignment is left to the caller.
zqShadeBox* LagPanel(QWidget* flate, const QString& navn, const QRect& plass, const QString& tekst)
{
    auto* panel = new zqShadeBox(flate);
    panel->setObjectName(navn);
    panel->setGeometry(plass);
    panel->setColorA(PanelFargeA);
    panel->setColorB(PanelFargeB);
    panel->setStyle(PanelStil);
    panel->setText(tekst);
    return panel;
}

} // namespace

// Form_Load uses the option buttons, the background and the tree without testing for null, so
// LagKontroller has to run first.
frmKatalog::frmKatalog(const QStringList& merkede, QWidget* eier) : QDialog(eier), merkede_(merkede)
{
    setObjectName(kModul);
    setWindowTitle(QStringLiteral("Velg utpakkingsmappe"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The size is fixed because the controls are placed at fixed twip positions and nothing
    // rearranges them.
    setFixedSize(TwipsRect(0, 0, 6825, 6540).size());
    LagKontroller();
    Form_Load();
}

frmKatalog::~frmKatalog() = default;

void frmKatalog::LagKontroller()
{
    zqShadeForm1_ = new zqShadeForm(this);
    zqShadeForm1_->setObjectName(QStringLiteral("zqShadeForm1"));
    zqShadeForm1_->setDestinasjon(1);
    zqShadeForm1_->setBoxName(this);
    LagTopp();

    zqTree1_ = new zqTree(this);
    zqTree1_->setObjectName(QStringLiteral("zqTree1"));
    zqTree1_->setGeometry(TwipsRect(75, 540, 4650, 5595));
    zqTree1_->setAppearance(0);
    zqTree1_->setBorderColor(kTreRamme);
    zqTree1_->setHotTracking(true);
    zqTree1_->setFullRowSelect(true);
    zqTree1_->setExplorerStyle(true);
    // The handler uses cmdOk_ and stb1_, which are made further down. The tree must not be given a
    // path before they exist; Form_Load does that once all are built.
    connect(zqTree1_, &zqTree::PathChange, this, [this](const QString& sti) { zqTree1_Change(sti); });
    connect(zqTree1_, &zqTree::KeyUp, this, [this](int tast, int) {
        if (tast == kVbKeyDelete)
            zqTree1_->DeleteSelectedFolder();
    });

    LagValg();

    cmdOk_ =
        LagKnapp(this, QStringLiteral("cmdOk"), TwipsRect(5505, 5160, 1230, 450), QStringLiteral("&Pakk ut"));
    cmdOk_->setzqToolTip(QStringLiteral("Start utpakking til valgt mappe."));
    cmdAvbryt_ = LagKnapp(this, QStringLiteral("cmdAvbryt"), TwipsRect(5505, 5625, 1230, 450),
                          QStringLiteral("&Avbryt"));
    connect(cmdOk_, &zqCommand::Click, this, &frmKatalog::cmdOk_Click);
    // Cancel goes straight to reject, so a folder the user only browsed to is not stored.
    connect(cmdAvbryt_, &zqCommand::Click, this, &QDialog::reject);

    stb1_ = LagPanel(this, QStringLiteral("stb1"), TwipsRect(0, 6240, 6825, 300), {});
    stb1_->setTextAlign(0);

    mnuFav_ = new common::FavorittPopup(
        common::FavorittOppsett{common::Favorittfil(), Tittel, kModul, false, FeilLogg()}, this);
    connect(mnuFav_, &common::FavorittPopup::mnuFavDrop_Click, this, &frmKatalog::mnuFavDrop_Click);
}

// The buttons are children of the panel, so their positions count from its left edge. They stand
// 330 twips apart, which is also their width: 3645, 3975 and 4305, the last ending at 4635 inside
// the panel's 4665.
void frmKatalog::LagTopp()
{
    shbTopp_ =
        LagPanel(this, QStringLiteral("shbTopp"), TwipsRect(60, 150, 4665, 360), QStringLiteral("Mappetre"));
    shbTopp_->setTextAlign(1);
    zqbKildemappe_ = LagHodeknapp(shbTopp_, QStringLiteral("zqbKildemappe"), 3645, QStringLiteral("Goto.png"),
                                  QStringLiteral("Gå til mappen som ZIP-filen ble åpnet fra."));
    zqbFavoritt_ =
        LagHodeknapp(shbTopp_, QStringLiteral("zqbFavoritt"), 3975, QStringLiteral("Favoritter.png"),
                     QStringLiteral("Viser dine favorittmapper om disse er opprettet i Brisna."));
    zqbNyMappe_ = LagHodeknapp(shbTopp_, QStringLiteral("zqbNyMappe"), 4305, QStringLiteral("NyMappe.png"),
                               QStringLiteral("Opprett en ny undermappe i mappen du står i."));
    connect(zqbKildemappe_, &zqTButton::Click, this, &frmKatalog::zqbKildemappe_Click);
    // MouseUp is used here instead of Click because the handler needs to know which mouse button
    // was released.
    connect(zqbFavoritt_, &KlikkbarKontroll::MouseUp, this,
            [this](int knapp, int, float, float) { zqbFavoritt_MouseUp(knapp); });
    connect(zqbNyMappe_, &KlikkbarKontroll::MouseUp, this,
            [this](int knapp, int, float, float) { zqbNyMappe_MouseUp(knapp); });
}

void frmKatalog::LagValg()
{
    shbFiler_ = LagPanel(this, QStringLiteral("shbFiler"), TwipsRect(4875, 150, 1860, 1125),
                         QStringLiteral("Pakk ut"));
    optFiler_[0] = LagBoks(shbFiler_, QStringLiteral("optFiler(0)"), zqCheckBox::StyleOptionClassic,
                           TwipsRect(195, 405, 1575, 255), QStringLiteral("Alle filer."),
                           QStringLiteral("Pakker ut alle filer fra ZIP-pakken."));
    optFiler_[1] = LagBoks(shbFiler_, QStringLiteral("optFiler(1)"), zqCheckBox::StyleOptionClassic,
                           TwipsRect(195, 675, 1575, 255), QStringLiteral("Merkede filer."),
                           QStringLiteral("Pakker ut bare merkede filer fra ZIP-pakken."));
    // The common group identifier ties the two options together as one choice.
    for (zqCheckBox* valg : optFiler_)
        valg->setGruppeID(QStringLiteral("pakk ut"));
    // All files is the starting choice; Form_Load moves it to the marked files when there are any.
    optFiler_[0]->setValue(true);

    chkOverskriv_ =
        LagBoks(this, QStringLiteral("chkOverskriv"), zqCheckBox::StyleCheckClassic,
                TwipsRect(4890, 1515, 1860, 255), QStringLiteral("Bekreft overskrivning."),
                QStringLiteral("Sett kryss om du vil ha spørsmål før eksisterende filer overskrives."));
    chkKatalog_ = LagBoks(this, QStringLiteral("chkKatalog"), zqCheckBox::StyleCheckClassic,
                          TwipsRect(4890, 1815, 1860, 255), QStringLiteral("Bruk mappenavn."),
                          QStringLiteral("Sett kryss for å pakke ut til stien som er pakket med filen."));
    chkSkip_ =
        LagBoks(this, QStringLiteral("chkSkip"), zqCheckBox::StyleCheckClassic,
                TwipsRect(4890, 2115, 1860, 255), QStringLiteral("Utelat eldre filer."),
                QStringLiteral("Sett kryss for å ikke pakke ut filer som finnes i nyere utgaver på disk."));
    // Asking before overwriting and using stored folder names are on from the start; skipping
    // older files is left for the user to turn on.
    chkOverskriv_->setValue(true);
    chkKatalog_->setValue(true);
}

// An error is logged and the dialog still opens, but the steps after the failing one are skipped.
void frmKatalog::Form_Load()
{
    try {
        const bool merket = !merkede_.isEmpty();
        // Without marked members the second option cannot be chosen. This matters because PakkUt
        // passes an empty list of names to mean every member.
        optFiler_[1]->setEnabled(merket);
        if (merket) {
            optFiler_[1]->setValue(true);
            optFiler_[0]->setValue(false);
        }
        zqShadeForm1_->setColorA(BakgrunnFargeA);
        zqShadeForm1_->setColorB(BakgrunnFargeB);
        zqShadeForm1_->Refresh();
        // Until a target has been stored, the program's own folder is the suggestion.
        utpakkMappe_ = platform::GetSetting(Tittel, HovedVinduSeksjon, kPakkUtKatalog, platform::ProgramFolder());
        zqTree1_->setGoToPath(utpakkMappe_);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("Form_Load"), feil.number(), feil.description());
    }
}

void frmKatalog::zqTree1_Change(const QString& sti)
{
    try {
        const platform::Timeglass timeglass;
        const bool mappe = ErMappe(sti);
        // The button follows the path on each change, so it is usable only while the tree stands
        // on an existing folder.
        cmdOk_->setEnabled(mappe);
        if (mappe)
            VisStatus();
        else
            stb1_->setText({});
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kModul, QStringLiteral("zqTree1_Change"), feil.number(), feil.description());
    }
}

// The path shortened to the window's inner width; the whole path in the status bar's tooltip.
void frmKatalog::VisStatus()
{
    // Only the display text is shortened. The extraction takes its target from the tree's own
    // path, never from the status bar.
    const QString sti = zqTree1_->Path();
    stb1_->setText(CompactPath(fontMetrics(), platform::DisplayName(sti), width() - 24));
    stb1_->setToolTip(platform::DisplayName(sti));
}

void frmKatalog::zqbKildemappe_Click()
{
    zqTree1_->setGoToPath(Ulvar().ZipMappe);
}

void frmKatalog::zqbFavoritt_MouseUp(int knapp)
{
    // Button 2 is the right button in Visual Basic's numbering; any other number is passed on as
    // the left one.
    mnuFav_->FavoritterMeny(knapp == 2 ? Qt::RightButton : Qt::LeftButton,
                            QPoint(zqbFavoritt_->x(), zqTree1_->y() - 5));
}

void frmKatalog::mnuFavDrop_Click(const QString& sti)
{
    zqTree1_->setGoToPath(sti);
    // Focus moves to the tree so the user can go on from the chosen favourite with the keyboard.
    zqTree1_->setFocus();
}

void frmKatalog::zqbNyMappe_MouseUp(int knapp)
{
    // Only button 1, the left one, makes a folder.
    if (knapp != 1)
        return;
    try {
        zqTree1_->CreateNewFolder();
    } catch (const platform::VbError&) {
        // A folder that cannot be made is no reason to stop the dialog; the tree says why.
    }
}

void frmKatalog::cmdOk_Click()
{
    const QString sti = zqTree1_->Path();
    // Checked again although the button is disabled for other paths: the folder may have vanished
    // since the last path change, and this slot can also be called directly.
    if (!ErMappe(sti))
        return;
    // The target always ends in exactly the slash it needs: "/home/a" becomes "/home/a/", while
    // "/" stays as it is.
    utpakkMappe_ = sti.endsWith(u'/') ? sti : sti + u'/';
    // The limit concerns marked files only: 100 pass, 101 are refused, and extracting all has no
    // limit here.
    if (optFiler_[1]->Value() && merkede_.size() > kMaksMerkede) {
        platform::MsgBox(
            QStringLiteral("Det kan pakkes ut maks 100 merkede filer på en gang,\ndu har merket ") +
                QString::number(merkede_.size()) +
                QStringLiteral(" filer. Trykk OK slik at du kan merke på nytt."),
            platform::vbExclamation, Tittel, this);
        return;
    }
    int resultat = 0;
    {
        // The inner block ends the hourglass before the result is dealt with below.
        const platform::Timeglass timeglass;
        try {
            // The folder is stored before the run, so it is remembered even when the extraction
            // fails. A failed save is logged and does not stop the extraction.
            platform::SaveSetting(Tittel, HovedVinduSeksjon, kPakkUtKatalog, utpakkMappe_);
        } catch (const platform::VbError& feil) {
            FeilRegistrer(kModul, QStringLiteral("cmdOk_Click"), feil.number(), feil.description());
        }
        // The extraction runs inside this call, so the text can only be painted when DoEvents
        // handles the waiting events below.
        stb1_->setText(QStringLiteral("Pakker ut filer, vennligst vent..."));
        // Closed meanwhile: nothing is extracted behind the user's back.
        if (!platform::DoEvents(this))
            return;
        resultat = PakkUt();
    }
    // A failed run was told in a box; the dialog stays, so the user can choose again.
    if (resultat != platform::UnzipOk) {
        // Puts the folder's path back in place of the wait text.
        VisStatus();
        return;
    }
    accept();
}

int frmKatalog::PakkUt()
{
    // An empty list stands for every member, so the marked names are passed only when their option
    // is chosen.
    const QStringList navn = optFiler_[1]->Value() ? merkede_ : QStringList();
    // The three switches are, in order, skip older files, ask before overwriting and use stored
    // folders. All are bool, so the compiler would not notice a swap. The preparation must come
    // before KjorUnzip, which takes no choices itself.
    ForberedMappeUtpakking(Ulvar().ZipFil, utpakkMappe_, navn, chkSkip_->Value(), chkOverskriv_->Value(),
                           chkKatalog_->Value());
    return KjorUnzip(this);
}

} // namespace ulvar
