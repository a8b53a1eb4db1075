/*
 * Copies or moves a set of files to a folder the user picks in a tree, in a small tool window of
 * which KopiApner keeps one at a time. An opening stores the request in bestilling_, shows the
 * window and lets Form_Activate set the option buttons and the caption from it. The choice between
 * copying and moving lives in bestilling_.Flytt, which VelgHandling writes and both Start and a
 * drop on the file list read. Start runs the request and closes the window, while a drop copies at
 * once and leaves it open. Place, size and last target folder carry over through the settings and
 * Tilstand: Form_Load reads them, and Form_Unload, run once per window, writes back place, size
 * and the state of the file list.
 */
#include "brisna/dialogs/frmKopi.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/frmTooltip.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/Volumes.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/WindowPlace.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QTreeWidget>

namespace brisna {

namespace {

// Serves both as the window's object name and as the module name in registered errors.
const QString kKopiModul = QStringLiteral("frmKopi");

// The window's size bounds in pixels.
constexpr QSize kMinste{275, 380};
constexpr QSize kStorste{450, 800};
constexpr int kVerktoyHoyde = 46;
constexpr int kHodeHoyde = 24;
constexpr int kKopiStatusHoyde = 20;
constexpr int kKopiKnappBredde = 40;
// The separator lines stand this far right of the button before them.
constexpr int kLinjeavstand = 4;
// Indexes into both kVerktoy and zqbTopp_, so the numbers must follow the order of the rows in
// kVerktoy.
constexpr int kStart = 0;
constexpr int kKopier = 1;
constexpr int kFlytt = 2;
constexpr int kOppdater = 3;
constexpr int kFiler = 4;
constexpr int kHjelp = 5;
// The bit for Ctrl in the Shift argument of the drag events.
constexpr int kCtrl = 2;
// An invalid argument: a new folder where none can be made.
constexpr qint32 kUgyldigArgument = 5;

// One toolbar button; venstre is its left edge in pixels within the bar.
struct Verktoyknapp {
    const char16_t* caption;
    const char16_t* tag;
    const char* ikon;
    int ikonstorrelse;
    int venstre;
};
// The buttons are 40 wide, so those of one group stand 2 pixels apart (Kopier ends at 90, Flytt
// begins at 92) and groups stand 8 apart (Start ends at 42, Kopier begins at 50). The wide gaps
// leave room for the separators that Tema draws 4 pixels after a button, so moving a button means
// checking these sums again.
const Verktoyknapp kVerktoy[6] = {
    {u"Start", u"start", "RightArrow.png", 24, 2}, {u"Kopier", u"kopier", "Kopier.png", 24, 50},
    {u"Flytt", u"flytt", "Flytt.png", 24, 92},     {u"Oppd.", u"oppdater", "Refresh.png", 24, 140},
    {u"Filer", u"vis", "VisFiler.png", 18, 182},   {u"Hjelp", u"hjelp", "Help.png", 24, 230},
};

// Gives the path exactly one added slash when it has none at its end: "D:/foto" becomes
// "D:/foto/", and "D:/foto/" stays as it is. An empty path would become "/", so the callers test
// the folder with ErMappe first.
QString MedSkilletegn(const QString& mappe)
{
    return mappe.endsWith(u'/') ? mappe : mappe + u'/';
}

// The shell's file list: each path followed by a NUL.
QString Filliste(const QStringList& stier)
{
    QString liste;
    // Two paths give two NULs, one of them at the very end; an empty list gives an empty string.
    for (const QString& sti : stier)
        liste += sti + QChar(0);
    return liste;
}

} // namespace

Bestillingsapner<KopiBestilling> KopiApner()
{
    // Shared by the three functions below; the QPointer turns null by itself when the window is
    // deleted.
    static QPointer<frmKopi> apen;
    Bestillingsapner<KopiBestilling> apner;
    apner.apne = [](iHovedvindu& hoved, const KopiBestilling& bestilling) {
        // Deletion after a close is deferred, so the pointer can still lead to a window that has
        // already unloaded. Such a window must not be shown again, and a new one takes its place.
        if (!apen || apen->Utlastet()) {
            apen = new frmKopi(hoved, hoved.Eier());
            apen->setAttribute(Qt::WA_DeleteOnClose);
        }
        // The request must be in place before the window is shown or activated, because
        // Form_Activate reads it.
        apen->Bestill(bestilling);
        if (apen->isMinimized()) {
            apen->showNormal();
        } else {
            apen->show();
            apen->raise();
            apen->activateWindow();
        }
        // A window that is already active gets no new WindowActivate event, so the new request is
        // applied here as well.
        apen->Form_Activate();
    };
    apner.lukk = [] {
        if (apen)
            apen->close();
    };
    // A closed window is gone even before it is deleted.
    apner.vindu = []() -> QWidget* { return apen && !apen->Utlastet() ? apen.data() : nullptr; };
    return apner;
}

// The controls must exist before Form_Load, which fills, themes and places them without testing
// for null.
frmKopi::frmKopi(iHovedvindu& hoved, QWidget* eier) : QDialog(eier), hoved_(hoved)
{
    setObjectName(kKopiModul);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    LagKontroller();
    Form_Load();
}

frmKopi::~frmKopi()
{
    // A window closed while hidden, as at the end of Start, does not pass through QDialog's reject
    // and done, so its settings are saved here. The buttons that Form_Unload reads still exist,
    // since child widgets are deleted later, by the base class.
    if (!utlastet_)
        Form_Unload();
}

void frmKopi::LagKontroller()
{
    bakgrunn_ = new zqShadeForm(this);
    LagVerktoylinje();
    LagHode();

    zqTree1_ = new zqTree(this);
    zqTree1_->setObjectName(QStringLiteral("zqTree1"));
    zqTree1_->setAllowRenaming(true);
    zqTree1_->setOLEDropMode(1);
    connect(zqTree1_, &zqTree::PathChange, this, &frmKopi::zqTree1_PathChange);
    connect(zqTree1_, &zqTree::OLEDragOver, this,
            [this](const QMimeData*, qint32&, int, int Shift, float, float, int) { DraOver(Shift); });
    connect(zqTree1_, &zqTree::OLEDragDrop, this,
            [this](const QMimeData* Data, qint32&, int, int Shift, float, float) {
                zqTree1_OLEDragDrop(Data, Shift);
            });

    zqFileList1_ = new zqFileList(this);
    zqFileList1_->setObjectName(QStringLiteral("zqFileList1"));
    zqFileList1_->setFullRowSelect(true);
    zqFileList1_->setMultiSelect(false);
    zqFileList1_->setFlatHeader(true);
    zqFileList1_->setOLEDropMode(1);
    // Form_Resize shows the list once the Filer button is on.
    zqFileList1_->hide();
    connect(
        zqFileList1_, &zqFileList::OLEDragOver, this,
        [this](const QMimeData*, qint32&, qint16, qint16 Shift, float, float, qint16) { DraOver(Shift); });
    connect(zqFileList1_, &zqFileList::OLEDragDrop, this,
            [this](const QMimeData* Data, qint32&, qint16, qint16, float, float) {
                zqFileList1_OLEDragDrop(Data);
            });

    shbStatus_ = new zqShadeBox(this);
    shbStatus_->setObjectName(QStringLiteral("shbStatus"));
    shbStatus_->setStatusBar(true);
    shbStatus_->setTextFromEdge(6);

    mnuFav_ = new QMenu(this);
    mnuFav_->setObjectName(QStringLiteral("mnuFav"));
    // The folder path travels in the action's data, not in its text; an action without data gives
    // an empty string, which mnuFavDrop_Click ignores.
    connect(mnuFav_, &QMenu::triggered, this,
            [this](QAction* punkt) { mnuFavDrop_Click(punkt->data().toString()); });

    // F5 and F1 do the same as the buttons Oppd. and Hjelp.
    auto* oppdater = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(oppdater, &QShortcut::activated, this, &frmKopi::Oppdater);
    auto* hjelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hjelp, &QShortcut::activated, this, &frmKopi::VisHjelpSide);
}

void frmKopi::LagVerktoylinje()
{
    shbTopp_ = new zqShadeBox(this);
    shbTopp_->setObjectName(QStringLiteral("shbTopp"));
    for (int i = 0; i < 6; ++i) {
        const Verktoyknapp& k = kVerktoy[i];
        auto* knapp = new zqTButton(shbTopp_);
        knapp->setObjectName(QStringLiteral("zqbTopp(%1)").arg(i));
        knapp->setCaption(QString::fromUtf16(k.caption));
        knapp->setTag(QString::fromUtf16(k.tag));
        knapp->setIconAlign(1);
        knapp->setGeometry(k.venstre, 2, kKopiKnappBredde, kVerktoyHoyde - 4);
        connect(knapp, &zqTButton::Click, this, [this, i] { zqbTopp_Click(i); });
        zqbTopp_[size_t(i)] = knapp;
    }
    // Copying and moving exclude each other, so the two buttons share one option group.
    for (int i : {kKopier, kFlytt}) {
        zqbTopp_[size_t(i)]->setMode(zqTButton::ModeOption);
        zqbTopp_[size_t(i)]->setGruppeID(QStringLiteral("handling"));
    }
    zqbTopp_[kFiler]->setMode(zqTButton::ModeToggle);
    zqbTopp_[kFiler]->setzqToolTip(QStringLiteral("Vis filer"));
}

void frmKopi::LagHode()
{
    shbTopp2_ = new zqShadeBox(this);
    shbTopp2_->setObjectName(QStringLiteral("shbTopp2"));
    shbTopp2_->setText(QStringLiteral("Velg destinasjonsmappe"));
    shbTopp2_->setTextFromEdge(6);
    // The heading reads from the left, clear of the two buttons at the bar's right end.
    shbTopp2_->setTextAlign(0);
    const QString tips[2] = {QStringLiteral("Vis favorittmappemenyen. Høyreklikk for å se hele stien."),
                             QStringLiteral("Opprett ny mappe.")};
    for (int i = 0; i < 2; ++i) {
        auto* knapp = new zqTButton(shbTopp2_);
        knapp->setObjectName(QStringLiteral("zqbKatalog(%1)").arg(i));
        knapp->setzqToolTip(tips[i]);
        // Only the size is set here; the position depends on the window's width and is set in
        // Form_Resize.
        knapp->resize(22, kHodeHoyde - 4);
        // MouseUp is used because it tells which mouse button was released: the favourites button
        // passes that on, and the new-folder button answers to the left one only.
        connect(knapp, &zqTButton::MouseUp, this,
                [this, i](int Button, int, float, float) { zqbKatalog_MouseUp(i, Button); });
        zqbKatalog_[size_t(i)] = knapp;
    }
}

void frmKopi::Form_Load()
{
    BrisnaTilstand& t = Tilstand();
    try {
        // The settings hold twips and the window works in pixels; at 96 dpi a pixel is 15 twips,
        // so a stored width of 4500 gives 300 pixels.
        platform::PlaceWindow(*this,
                              QPoint(platform::TwipsToPixels(int(LesTall(innstilling::KopiVenstre))),
                                     platform::TwipsToPixels(int(LesTall(innstilling::KopiTopp)))),
                              QSize(platform::TwipsToPixels(int(LesTall(innstilling::KopiBredde))),
                                    platform::TwipsToPixels(int(LesTall(innstilling::KopiHoyde)))));
        Tema();
        // Without a main tree, hidden and system folders stay off and the start path below has no
        // fallback.
        const zqTree* hovedtre = hoved_.Mappetre();
        const bool skjulte = hovedtre != nullptr && hovedtre->ShowHidden();
        const bool system = hovedtre != nullptr && hovedtre->ShowSystem();
        zqTree1_->setShowHidden(skjulte);
        zqTree1_->setShowSystem(system);
        zqFileList1_->setShowHidden(skjulte);
        zqFileList1_->setShowSystem(system);
        zqTree1_->setShowLocaleName(t.VisLokaleMappenavn);
        zqFileList1_->setShowLocaleName(t.VisLokaleMappenavn);
        const QString& res = t.ResMappe;
        for (int i = 0; i < 6; ++i)
            zqbTopp_[size_t(i)]->IconFromPNG(res + QString::fromLatin1(kVerktoy[i].ikon),
                                             kVerktoy[i].ikonstorrelse);
        zqbKatalog_[0]->IconFromPNG(res + QStringLiteral("FavorittPilNed.png"));
        zqbKatalog_[1]->IconFromPNG(res + QStringLiteral("MappeNy.png"));
        // Keeps what stands before the first NUL; a text without a NUL is taken whole.
        const QString maal = t.KopiMaalMappe.section(QChar(0), 0, 0);
        // The last target comes first, then the folder of the main tree, then an empty path.
        zqTree1_->setGoToPath(!maal.isEmpty() ? maal : hovedtre != nullptr ? hovedtre->Path() : QString());
        // The button must be on before Form_Resize, which reads it to decide whether the tree
        // shares the window with the list.
        if (t.KopiVisFiler)
            zqbTopp_[kFiler]->setValue(true);
        Form_Resize();
        // After answers with the size limits once this is on; Form_Unload turns it off again.
        krokla_.SetSubclass(true);
    } catch (const platform::VbError& feil) {
        // The error is registered and goes no further, so the constructor still completes.
        FeilRegistrer(kKopiModul, QStringLiteral("Form_Load"), feil);
    }
}

void frmKopi::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    TemaHodepanel(shbTopp_, HodeKant);
    QList<int> linjer;
    const int tx = Tilstand().TwipsPerPixelX;
    // Separators follow Start, Flytt and Filer. For Start the sum is 2 + 40 + 4 = 46 pixels, the
    // middle of the gap before Kopier, and at 15 twips per pixel 690 is handed to Lines.
    for (int i : {kStart, kFlytt, kFiler}) {
        const zqTButton* knapp = zqbTopp_[size_t(i)];
        linjer << (knapp->x() + knapp->width() + kLinjeavstand) * tx;
    }
    shbTopp_->Lines(linjer, p.TemaLinesColor, 255);
    for (zqTButton* knapp : zqbTopp_) {
        knapp->setForeColor(p.TemaTextColor);
        knapp->setStyle(p.TemaToolbarButtonStyle);
    }
    shbTopp2_->setStyle(p.TemaBoxStyle);
    shbTopp2_->setColorA(p.TemaBoxColorA);
    shbTopp2_->setColorB(p.TemaBoxColorB);
    shbTopp2_->setBorder(p.TemaBoxBorder);
    shbTopp2_->setBorderColor(p.TemaBoxBorderColor);
    shbTopp2_->setFadeType(p.TemaBoxFadeType);
    shbTopp2_->setFadeDouble(p.TemaBoxFadeDouble);
    shbTopp2_->setFadeDoublePoint(p.TemaBoxFadeDoublePoint);
    shbTopp2_->setTextColor(p.TemaTextColor);
    for (zqTButton* knapp : zqbKatalog_) {
        knapp->setStyle(p.TemaSmallButtonStyle);
        knapp->setBackColor(p.TemaSmallButtonBackColor);
    }
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->setTextColor(p.TemaTextColor);
    // Both ends get the same colour, so the background is even; the header's fade setting only
    // picks which of the two form colours it is.
    bakgrunn_->setColorA(p.TemaHeaderFadeDouble ? p.TemaFormColorA : p.TemaFormColorB);
    bakgrunn_->setColorB(p.TemaHeaderFadeDouble ? p.TemaFormColorA : p.TemaFormColorB);
    bakgrunn_->Refresh();
}

// The window keeps itself between 275 x 380 and 450 x 800 pixels.
void frmKopi::After(qint32&, QWidget*, qint32 uMsg, qintptr, qintptr lParam)
{
    if (uMsg != platform::kroklamsg::WM_GETMINMAXINFO)
        return;
    // The reference leads into the message's own structure, which Windows reads back after the
    // call. Track sizes count the whole window with frame and title bar, not just the client area.
    platform::MinMaxInfo& grenser = platform::MinMaxInfoOf(lParam);
    grenser.ptMinTrackSize = {kMinste.width(), kMinste.height()};
    grenser.ptMaxTrackSize = {kStorste.width(), kStorste.height()};
}

bool frmKopi::event(QEvent* hendelse)
{
    if (hendelse->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(hendelse);
}

void frmKopi::Form_Activate()
{
    // Read once into a local, because VelgHandling writes the same field. A choice the user made
    // earlier is kept there too, so returning to the window does not undo it.
    const bool flytt = bestilling_.Flytt;
    zqbTopp_[flytt ? kFlytt : kKopier]->setValue(true);
    VelgHandling(flytt);
}

void frmKopi::zqbTopp_Click(int index)
{
    switch (index) {
    case kStart:
        Start();
        break;
    case kKopier:
    case kFlytt:
        // Only the option that is on decides the action.
        if (zqbTopp_[size_t(index)]->Value())
            VelgHandling(index == kFlytt);
        break;
    case kOppdater:
        Oppdater();
        break;
    case kFiler:
        VisFiler();
        break;
    case kHjelp:
        VisHjelpSide();
        break;
    default:
        break;
    }
}

// The caption names the action and what is handed over: the folder of the main tree, or the
// marked objects.
void frmKopi::VelgHandling(bool bFlytt)
{
    // The choice is stored in the request itself, so Start, a drop on the file list and the next
    // activation all follow it.
    bestilling_.Flytt = bFlytt;
    zqbTopp_[kStart]->setzqToolTip(bFlytt ? QStringLiteral("Start flytting")
                                          : QStringLiteral("Start kopiering"));
    const QString handling = bFlytt ? QStringLiteral("FLYTT") : QStringLiteral("KOPIER");
    // Moving a whole folder whose node reads "Ferie" gives the caption "FLYTT MAPPEN Ferie
    // til...".
    if (bestilling_.HeleMappen) {
        const zqTree* hovedtre = hoved_.Mappetre();
        const QString mappe = hovedtre != nullptr ? hovedtre->NodeText() : QString();
        setWindowTitle(handling + QStringLiteral(" MAPPEN ") + mappe + QStringLiteral(" til..."));
    } else {
        setWindowTitle(handling + QStringLiteral(" merkede objekter til..."));
    }
}

// The computer root is no folder: nothing is copied there, and the window stays.
void frmKopi::Start()
{
    BrisnaTilstand& t = Tilstand();
    if (!ErMappe(zqTree1_->Path()))
        return;
    // This call and the one with true at the end form a pair around the work; the early return
    // above comes before the first, so it leaves none open.
    hoved_.Husholdning(false);
    hide();
    if (QWidget* hovedvindu = hoved_.Eier(); hovedvindu != nullptr)
        hovedvindu->repaint();
    // repaint draws at once instead of waiting for the event loop, so the area this window covered
    // is redrawn before the copying starts.
    const QString maal = MedSkilletegn(zqTree1_->Path());
    QString filer = Filliste(bestilling_.Filer);
    CopyFiles(this, filer, maal, bestilling_.Flytt);
    // Form_Load opens the tree on this folder the next time a window is made.
    t.KopiMaalMappe = maal;
    // Copying leaves the source files in place, so the main window needs clearing only after a
    // move.
    if (bestilling_.Flytt)
        EtterFlytting();
    hoved_.Husholdning(true);
    close();
}

// What the main window showed of the moved files is gone: its current file, on a search or
// selection tab the rows themselves, and what the preview shows.
void frmKopi::EtterFlytting()
{
    BrisnaTilstand& t = Tilstand();
    // The current file is cleared so that the main window no longer holds a path the move has
    // emptied.
    t.AktivIndeks = 1;
    t.AktivFil.clear();
    t.EgenskaperForListe = false;
    if (t.ListeType != QStringLiteral("filer")) {
        hoved_.SjekkListe(-1);
        hoved_.OppdaterInnhold();
    }
    hoved_.ForhandsvisningTom();
}

void frmKopi::Oppdater()
{
    // A hidden list needs no refresh, since VisFiler gives it the path again when it is turned on.
    if (zqFileList1_->isVisible())
        zqFileList1_->Refresh();
    VisStatus();
}

void frmKopi::VisFiler()
{
    // The list does not follow the tree while it is hidden, so it gets the current folder here,
    // before Form_Resize shows it.
    if (zqbTopp_[kFiler]->Value())
        zqFileList1_->setPath(zqTree1_->Path());
    Form_Resize();
    // Comes after the layout, because the tree's height has just changed and the chosen folder may
    // have fallen outside it.
    zqTree1_->EnsureVisible();
    VisStatus();
}

void frmKopi::resizeEvent(QResizeEvent* hendelse)
{
    QDialog::resizeEvent(hendelse);
    Form_Resize();
}

// Below the header bar the tree fills the window down to the status bar, or, with the files
// shown, shares it with the file list, the list below the tree.
void frmKopi::Form_Resize()
{
    const int bredde = width();
    shbTopp_->setGeometry(0, 0, bredde, kVerktoyHoyde);
    shbTopp2_->setGeometry(0, kVerktoyHoyde, bredde, kHodeHoyde);
    // The buttons are 22 wide: the first covers the width minus 50 to minus 28, the second minus
    // 26 to minus 4, which leaves 2 pixels between them and 4 at the edge.
    zqbKatalog_[0]->move(bredde - 50, 2);
    zqbKatalog_[1]->move(bredde - 26, 2);
    shbStatus_->setGeometry(0, height() - kKopiStatusHoyde, bredde, kKopiStatusHoyde);
    const int topp = kVerktoyHoyde + kHodeHoyde;
    if (zqbTopp_[kFiler]->Value()) {
        // The 2.4 status heights, 48 pixels, are half of what the two bars, the gap and the status
        // bar take together. At height 500 each part gets 250 - 48 = 202: the tree runs from 70 to
        // 272, the list from 277 to 479, and the status bar begins at 480. A change to the bar
        // heights or the gap must be worked into this factor.
        const int hoyde = int(height() / 2.0 - 2.4 * kKopiStatusHoyde);
        zqTree1_->setGeometry(2, topp, bredde - 4, hoyde);
        zqFileList1_->setGeometry(2, topp + hoyde + 5, bredde - 4, hoyde);
        zqFileList1_->show();
    } else {
        zqTree1_->setGeometry(2, topp, bredde - 4, shbStatus_->y() - topp);
        zqFileList1_->hide();
    }
    bakgrunn_->Refresh();
    shbTopp_->Refresh();
}

void frmKopi::VisStatus()
{
    // Both counts come from the tree, so the line is right to show also while the file list is
    // hidden.
    shbStatus_->setText(QStringLiteral("Mappen inneholder ") + QString::number(zqTree1_->CountElements(1)) +
                        QStringLiteral(" filer, + ") + QString::number(zqTree1_->CountElements(2)) +
                        QStringLiteral(" mapper."));
}

void frmKopi::zqTree1_PathChange()
{
    // Errors are caught inside the handler, because an exception must not pass back through Qt's
    // signal delivery.
    try {
        if (zqbTopp_[kFiler]->Value())
            zqFileList1_->setPath(zqTree1_->Path());
        VisStatus();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kKopiModul, QStringLiteral("zqTree1_PathChange"), feil);
    }
}

void frmKopi::zqbKatalog_MouseUp(int index, int Button)
{
    try {
        // The favourites menu answers to any mouse button and is told which one; afterwards the
        // keyboard focus goes to the tree.
        if (index == 0) {
            hoved_.FavoritterMeny(this, Button);
            zqTree1_->setFocus();
        } else if (Button == 1) {
            zqTree1_->CreateNewFolder();
        }
    } catch (const platform::VbError& feil) {
        // A new folder asked for where none can be made is an ordinary outcome and is passed over
        // in silence; other errors are registered.
        if (feil.number() != kUgyldigArgument)
            FeilRegistrer(kKopiModul, QStringLiteral("zqbKatalog_MouseUp"), feil);
    }
}

void frmKopi::mnuFavDrop_Click(const QString& sti)
{
    try {
        if (!sti.isEmpty())
            zqTree1_->setGoToPath(sti);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kKopiModul, QStringLiteral("mnuFavDrop_Click"), feil);
    }
}

// Ctrl alone over the tree or the list chooses moving; anything else copying.
void frmKopi::DraOver(int Shift)
{
    const int valg = Shift == kCtrl ? kFlytt : kKopier;
    // The choice outlasts the drag: a drop on the file list uses it, and so does Start if the user
    // presses it later.
    zqbTopp_[size_t(valg)]->setValue(true);
    VelgHandling(valg == kFlytt);
}

// A drop on a folder of the tree copies there, or moves with Ctrl held, whatever the
// window's option says.
void frmKopi::zqTree1_OLEDragDrop(const QMimeData* Data, int Shift)
{
    try {
        // The target is the highlighted node, which need not be the folder the tree has open.
        const QString mal = zqTree1_->GetHighlightNode().Key;
        const std::optional<platform::ClipboardFileList> filer =
            Data != nullptr ? platform::FileListFromMimeData(*Data) : std::nullopt;
        // Nothing happens without a highlighted node, on the node with the key "r1", or when the
        // drag carries no files.
        if (mal.isEmpty() || mal == QStringLiteral("r1") || !filer || filer->paths.isEmpty())
            return;
        frmTooltip::Lukk();
        QString liste = Filliste(filer->paths);
        CopyFiles(this, liste, mal, (Shift & kCtrl) != 0);
        // Only a target on a removable drive makes the tree read its folders again here.
        if (platform::VolumeModel::current().volumeOf(mal).type == platform::DriveType::Removable)
            zqTree1_->Refresh();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kKopiModul, QStringLiteral("zqTree1_OLEDragDrop"), feil);
    }
}

// A drop on the file list follows the window's option, not the keys held.
void frmKopi::zqFileList1_OLEDragDrop(const QMimeData* Data)
{
    try {
        const std::optional<platform::ClipboardFileList> filer =
            Data != nullptr ? platform::FileListFromMimeData(*Data) : std::nullopt;
        // The target is the tree's open folder, so it must pass the same test as in Start.
        if (!filer || filer->paths.isEmpty() || !ErMappe(zqTree1_->Path()))
            return;
        const QString maal = MedSkilletegn(zqTree1_->Path());
        // Stored before the copying, so the folder is remembered even if CopyFiles throws.
        Tilstand().KopiMaalMappe = maal;
        QString liste = Filliste(filer->paths);
        CopyFiles(this, liste, maal, bestilling_.Flytt);
        zqFileList1_->Refresh();
        VisStatus();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kKopiModul, QStringLiteral("zqFileList1_OLEDragDrop"), feil);
    }
}

// Esc ends a folder-name edit when one runs; otherwise it hides the window, which stays
// loaded for the next opening.
void frmKopi::keyPressEvent(QKeyEvent* hendelse)
{
    if (hendelse->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(hendelse);
        return;
    }
    if (zqTree1_->InRenameModus()) {
        // The edit's own Esc puts the old name back.
        if (auto* redigering = zqTree1_->hWnd()->findChild<QLineEdit*>(); redigering != nullptr) {
            // sendEvent delivers before it returns and does not take ownership, so the event can
            // live on the stack.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(redigering, &esc);
        }
        // Esc stops here during a rename even if no edit field was found, so it never hides the
        // window in the middle of one.
        return;
    }
    // QDialog's own handling of Esc would go through reject and done, and so unload the window.
    hide();
}

void frmKopi::VisHjelpSide()
{
    VisHjelp(hoved_, this, Tilstand().HlpMappe + QStringLiteral("Kopiere filer.rtf"), false, {}, false);
}

void frmKopi::done(int resultat)
{
    // Unloading comes before QDialog::done hides the window, so the place and size are read while
    // it still stands on the screen.
    if (!utlastet_)
        Form_Unload();
    QDialog::done(resultat);
}

void frmKopi::Form_Unload()
{
    // Set first, so that KopiApner counts the window as gone from here on and the destructor does
    // not unload a second time.
    utlastet_ = true;
    BrisnaTilstand& t = Tilstand();
    // A failure to save must not stop the closing: the error is dropped, the settings not yet
    // written are skipped, and the steps below still run.
    try {
        const QPoint ramme = platform::FramePosition(*this);
        Lagre(innstilling::KopiVenstre, platform::PixelsToTwips(ramme.x()));
        Lagre(innstilling::KopiTopp, platform::PixelsToTwips(ramme.y()));
        Lagre(innstilling::KopiBredde, platform::PixelsToTwips(width()));
        Lagre(innstilling::KopiHoyde, platform::PixelsToTwips(height()));
    } catch (const platform::VbError&) {
    }
    // Kept in the shared state, from which Form_Load of the next window turns the button on again.
    t.KopiVisFiler = zqbTopp_[kFiler]->Value();
    krokla_.SetSubclass(false);
}

} // namespace brisna
