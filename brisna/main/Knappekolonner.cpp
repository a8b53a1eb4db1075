/*
 * Builds and runs two scrolling columns of option buttons, one for drives and one for special
 * folders, that steer the folder tree. Element 0 of a column's vector is a hidden template; a fill
 * copies it into buttons that keep their folder in Tag, and a click sends the tree to that folder
 * or to the last one visited on the drive. Fills and drive clicks start the one-shot tmrDrive_,
 * whose handler presses the buttons matching the tree's path. A right click on a button stores
 * MenySti and MenyFraDrive, which the menu commands read later. Button heights come from
 * SettKnappehoyder, so a change there shows when the columns are filled again.
 */
#include "brisna/main/Knappekolonner.h"
#include "brisna/main/Fargetema.h"
#include "brisna/main/Hendelsesvakt.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/Listetyper.h"
#include "common/CompactPath.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/cfexpmnu.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Volumes.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/system/Desktop.h"
#include "platform/system/DriveEjector.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/WaitPointer.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <exception>

namespace brisna {

namespace {

// The template's height by button size, the gap left of the scroll bar and the panel's
// room below the last button, in twips.
constexpr int MalHoydeStor = 800;
constexpr int MalHoydeLiten = 530;
constexpr int Kantrom = 60;
constexpr int Bunnrom = 135;
// At 15 twips to the pixel this is one pixel, the gap that DriveListFill counts once per button in
// the panel's height.
constexpr int Knappegap = 15;

int Px(int twips)
{
    return platform::TwipsToPixels(twips);
}

// A step whose failure only leaves the button state as it was.
template <typename Steg> void Forsok(Steg&& steg)
{
    // Exceptions derived from std::exception are swallowed here without a message; anything else
    // thrown still passes on to the caller.
    try {
        steg();
    } catch (const std::exception&) {
    }
}

QImage Skallikon(const QString& sti, int storrelse)
{
    const QIcon ikon = platform::ShellIcon(sti);
    // A path without an icon gives a null image, so a caller can pass the result on or test it
    // with isNull.
    return ikon.isNull() ? QImage() : ikon.pixmap(storrelse, storrelse).toImage();
}

platform::Volume VolumMedRot(const QString& rot)
{
    // The root is compared in its PathKey form, so rot must already be such a key. A root that is
    // not among the current volumes still gives a Volume with its root filled in, which leaves the
    // caller something to make a name from.
    for (const platform::Volume& volum : platform::VolumeModel::current().volumes())
        if (platform::PathKey(volum.root) == rot)
            return volum;
    platform::Volume volum;
    volum.root = rot;
    return volum;
}

// The special folders' names on their buttons and menu items, by number less one.
const char* const SpesMappenavn[] = {"Skrivebord",   "Mine dokumenter", "Mine bilder", "Min musikk",
                                     "Mine videoer", "Windows",         "System32",    "Midlertidige filer"};

constexpr int AntallSpesialmapper = 8;

// The folder of special folder n (1 to 8), without a trailing separator; "" for one the
// platform does not have: "Windows" (6) and "System32" (7) have no counterpart here.
QString Spesialmappe(int n)
{
    // Indexed by n less one and used for 1 to 5. Number 8 has its own call, and 6, 7 or a number
    // out of range leaves mappe empty.
    static const int skallnummer[] = {16, 5, 39, 13, 14};
    QString mappe;
    if (n >= 1 && n <= 5)
        mappe = GetSpecialFolder(skallnummer[n - 1]);
    else if (n == 8)
        mappe = GetTempFolder();
    // The key form without a trailing separator is also what tmrDrive_Timer makes of the tree's
    // path, so the two can be compared as plain strings. Change both together.
    return mappe.isEmpty() ? QString() : platform::PathKey(platform::WithoutTrailingSeparator(mappe));
}

// Here n counts from 0, while Spesialmappe and SpesValgt count from 1: item 0 stands for folder 1.
QString SpesialpunktNavn(int n)
{
    return QStringLiteral("mnuDriveSpesialDrop(") + QString::number(n) + u')';
}

} // namespace

Knappekolonner::Knappekolonner(QWidget* shbTreeBox, iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert)
    : hoved_(hoved), menyer_(menyer), vert_(vert)
{
    LagKnappekolonne(shbTreeBox, picSpes_, shbSpes_, vscSpes_, shfSpes_, QStringLiteral("Spes"));
    LagKnappekolonne(shbTreeBox, picDrive_, shbDrive_, vscDrive_, shfDrive_, QStringLiteral("Drive"));
    // Starting colours for the panels; Tema replaces them with the palette's. The border stays
    // off, as Tema gives a border colour to the painters alone.
    for (zqShadeBox* panel : {shbDrive_, shbSpes_}) {
        panel->setFadeType(0);
        panel->setColorA(14125139);
        panel->setColorB(0xFFFFFF);
        panel->setBorder(false);
    }
    // The template becomes element 0 of the vector, so the real buttons are numbered from 1 and
    // loops over them start there.
    zqbDrive_ = {LagKnappemal(shbDrive_, QStringLiteral("zqbDrive"), QStringLiteral("drive"))};
    zqbSpes_ = {LagKnappemal(shbSpes_, QStringLiteral("zqbSpes"), QStringLiteral("spes"))};
    tmrDrive_.setObjectName(QStringLiteral("tmrDrive"));
    // Starting a running timer again restarts it, so several calls in a row end in one tick once
    // control is back in the event loop. By then the tree and the buttons have been changed.
    tmrDrive_.setSingleShot(true);
    tmrDrive_.setInterval(1);
    connect(&tmrDrive_, &QTimer::timeout, this, &Knappekolonner::tmrDrive_Timer);
    picDrive_->setFocusPolicy(Qt::ClickFocus);
    picSpes_->setFocusPolicy(Qt::ClickFocus);
    // The panel lies over the column's own widget, so both are watched: a right click may land on
    // the panel or on the bare area beneath it.
    picSpes_->installEventFilter(this);
    shbSpes_->installEventFilter(this);
    for (QWidget* kolonne : {picDrive_, picSpes_}) {
        auto* vakt = new Hendelsesvakt(kolonne);
        vakt->Vakt(kolonne);
        // A column that loses the focus gives up the wheel. The flag is picked when the signal
        // arrives, by comparing the column with picDrive_.
        connect(vakt, &Hendelsesvakt::LostFocus, this,
                [this, kolonne] { (kolonne == picDrive_ ? DriveRulling : SpesRulling) = false; });
    }
}

Knappekolonner::~Knappekolonner() = default;

zqTButton* Knappekolonner::LagKnappemal(zqShadeBox* panel, const QString& navn, const QString& gruppe)
{
    auto* mal = new zqTButton(panel);
    // LastKnapp cuts these three characters off again to name the copies, and DriveListClear knows
    // the drive template by its full name. The suffix has to keep this form.
    mal->setObjectName(navn + QStringLiteral("(0)"));
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setPointSizeF(8.25);
    mal->setFont(skrift);
    mal->setBackColor(15591915);
    mal->setMode(zqTButton::ModeOption);
    mal->setGruppeID(gruppe);
    mal->setIconAlign(1);
    mal->setIconTextSpace(0);
    mal->setAlignSpace(2);
    mal->setOLEDropMode(1);
    mal->hide();
    return mal;
}

// Leaves out empty places, so positions in the result need not match the button numbers in the
// column.
QList<zqTButton*> Knappekolonner::Lastet(const Knapper& knapper)
{
    QList<zqTButton*> lastet;
    for (zqTButton* knapp : knapper)
        if (knapp != nullptr)
            lastet.append(knapp);
    return lastet;
}

// The next button of a column, a copy of its template placed at the running top (pixels).
zqTButton* Knappekolonner::LastKnapp(Knapper& knapper, int topp)
{
    const zqTButton* mal = knapper.first();
    auto* knapp = new zqTButton(mal->parentWidget());
    // Removes "(0)" from the template's name. The vector's size is the number the new button will
    // get: with the template alone in it, "zqbDrive(0)" leads to "zqbDrive(1)".
    const QString navn = mal->objectName().chopped(3);
    knapp->setObjectName(navn + u'(' + QString::number(knapper.size()) + u')');
    knapp->setFont(mal->font());
    knapp->setStyle(mal->Style());
    knapp->setBackColor(mal->BackColor());
    knapp->setForeColor(mal->ForeColor());
    knapp->setMode(mal->Mode());
    knapp->setGruppeID(mal->GruppeID());
    knapp->setIconAlign(mal->IconAlign());
    knapp->setIconTextSpace(mal->IconTextSpace());
    knapp->setAlignSpace(mal->AlignSpace());
    knapp->setOLEDropMode(mal->OLEDropMode());
    knapp->setTransparentBG(mal->TransparentBG());
    knapp->setGeometry(mal->x(), topp, mal->width(), mal->height());
    // The column is recognised by its template, which is why both vectors must hold theirs before
    // a button is loaded. The button is joined to its handlers before it is in the vector; its
    // number is looked up at the click.
    KobleKnapp(knapp, knapper.first() == zqbDrive_.value(0));
    knapper.append(knapp);
    return knapp;
}

// Large buttons take 32-pixel icons, small ones 16. The scroll bars keep their large change
// of 50 pixels, so a wheel notch moves the column 25 whatever the button size.
void Knappekolonner::KnappemalStorrelse(zqTButton* mal, int hoyde)
{
    // The height is expected to be one of the two from SettKnappehoyder. Any value other than
    // KnappHoydeStor counts as small.
    const bool stor = hoyde == KnappHoydeStor;
    mal->setProperty("Ikonstorrelse", stor ? 32 : 16);
    // The button's own height comes from the twips constants, while the distance between buttons
    // comes from the column's height setting. The width leaves Kantrom free at the panel's right
    // side. LastKnapp copies both sizes, so this must run before the buttons are loaded.
    mal->resize(mal->parentWidget()->width() - Px(Kantrom), Px(stor ? MalHoydeStor : MalHoydeLiten));
}

void Knappekolonner::KobleKnapp(zqTButton* knapp, bool drive)
{
    // The button number is kept for zqbDrive_Click, which ignores a click that has no press before
    // it.
    connect(knapp, &zqTButton::MouseDown, this,
            [this](int Button, int, float, float) { DriveMusKnapp = Button; });
    connect(knapp, &zqTButton::MouseUp, this,
            [this, knapp, drive](int Button, int, float, float) { Knapp_MouseUp(knapp, drive, Button); });
    connect(knapp, &zqTButton::OLEDragOver, this,
            [](const QMimeData*, qint32& Effect, int, int Shift, float, float, int) {
                // Knapp_OLEDragDrop tests the same Shift bit when it calls CopyFiles, so the
                // effect shown during the drag and the operation at the drop follow one rule.
                Effect = (Shift & 2) ? 2 : 1;
            });
    const QString prosedyre =
        drive ? QStringLiteral("zqbDrive_OLEDragDrop") : QStringLiteral("zqbSpes_OLEDragDrop");
    connect(knapp, &zqTButton::OLEDragDrop, this,
            [this, knapp, prosedyre](const QMimeData* Data, qint32&, int, int Shift, float, float) {
                Knapp_OLEDragDrop(knapp, Data, Shift, prosedyre);
            });
    Knapper& knapper = drive ? zqbDrive_ : zqbSpes_;
    connect(knapp, &zqTButton::Click, this, [this, knapp, drive, &knapper] {
        // The number is found at the click, as a refill changes the vector. A button no longer in
        // it gives -1, for which value() in the click handlers returns null, and the click does
        // nothing.
        const int n = int(knapper.indexOf(knapp));
        drive ? zqbDrive_Click(n) : zqbSpes_Click(n);
    });
}

void Knappekolonner::DriveListFill()
{
    try {
        // A column filled without being emptied first is emptied now and built again.
        if (zqbDrive_.size() > 1)
            DriveListClear();
        // DriveListClear works on the panel's children and leaves the vector alone, so it is cut
        // back to the template here. Otherwise the new buttons would be numbered after the old
        // ones.
        zqbDrive_ = {zqbDrive_.first()};
        // The tree's own roots come first, which keeps the column in step with it; the volume list
        // is used when the tree gives none.
        QStringList rotter = hoved_.Mappetre()->DriveLetters();
        if (rotter.isEmpty())
            for (const platform::Volume& volum : platform::VolumeModel::current().volumes())
                rotter.append(platform::PathKey(volum.root));
        const int antall = int(rotter.size());
        // One button height and one pixel of gap per drive, plus the bottom room. Three drives of
        // 34 pixels at 15 twips to the pixel give 102 + 3 + 9 = 114.
        shbDrive_->resize(shbDrive_->width(), antall * DriveKnappHoyde + antall + Px(Bunnrom));
        zqTButton* mal = zqbDrive_.first();
        KnappemalStorrelse(mal, DriveKnappHoyde);
        const int ikonstorrelse = mal->property("Ikonstorrelse").toInt();
        int topp = 0;
        for (const QString& rot : rotter) {
            zqTButton* knapp = LastKnapp(zqbDrive_, topp);
            knapp->setIconDefault(Skallikon(rot, ikonstorrelse));
            // The whole name is kept apart from the caption, because DriveKnappTekst shortens it
            // anew for every width. Shortening the caption itself would lose text that a wider
            // column has room for.
            knapp->setProperty("Stasjonsnavn", platform::DriveDisplayName(VolumMedRot(rot)));
            DriveKnappTekst(knapp);
            knapp->setTag(rot);
            knapp->show();
            topp += DriveKnappHoyde + Px(Knappegap);
        }
        DriveListJuster();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_DriveListFill"), feil);
    }
    // Outside the try block, so the pressed buttons are brought up to date after a failed fill
    // too.
    tmrDrive_.start();
}

// A drive's name ends in its mount point, which may be wider than the button: the end, the
// part that names it, is what stays in view.
void Knappekolonner::DriveKnappTekst(zqTButton* knapp)
{
    const QString navn = knapp->property("Stasjonsnavn").toString();
    // AlignSpace is taken off on both sides: a button 120 pixels wide with AlignSpace 2 has 116
    // for its text.
    const int rom = knapp->width() - 2 * knapp->AlignSpace();
    knapp->setCaption(common::TextEnd(QFontMetricsF(knapp->CaptionFont()), navn, rom));
}

void Knappekolonner::KnappeBredde(const Knapper& knapper, zqShadeBox* panel)
{
    // Starts after the template, whose size is set by KnappemalStorrelse. The height is kept, so a
    // new column width does not disturb the vertical layout.
    for (int n = 1; n < knapper.size(); ++n)
        if (knapper[n] != nullptr)
            knapper[n]->resize(panel->width() - Px(Kantrom), knapper[n]->height());
}

void Knappekolonner::zqbDrive_Click(int Index)
{
    // Reset before the test of the mouse button, so an earlier cancelled drive does not hold back
    // the menu after this click.
    DriveIkkeKlarAvbrutt = 0;
    if (DriveMusKnapp <= 0)
        return;
    // Used up at once: one press answers for one click.
    DriveMusKnapp = 0;
    zqTButton* knapp = zqbDrive_.value(Index);
    if (knapp == nullptr)
        return;
    try {
        const QString rot = knapp->Tag();
        // There are three outcomes. A last folder that still exists is opened. If the last folder
        // is the drive's root and it is not a folder now, the drive is reported as not ready.
        // Otherwise the root is opened: with "/media/disk/bilder" remembered but gone, the tree
        // goes to "/media/disk".
        const QString sisteMappe = vert_.SistBesokt(rot);
        if (platform::IsFolderPath(sisteMappe)) {
            hoved_.Mappetre()->setGoToPath(sisteMappe);
        } else if (platform::PathKey(sisteMappe) == rot) {
            const QString tekst = platform::DisplayName(rot) + QStringLiteral(" er ikke tilgjengelig.") +
                                  QStringLiteral("\n\n") + QStringLiteral("Enheten er ikke klar.");
            if (platform::MsgBox(tekst, platform::vbCritical | platform::vbRetryCancel, {}, hoved_.Eier()) ==
                platform::vbRetry) {
                // The press was used up above, so it is set again; without it the repeated call
                // would return at once. That call starts the timer itself, hence the return here.
                DriveMusKnapp = 1;
                zqbDrive_Click(Index);
                return;
            }
            // A value other than 0 makes Knapp_MouseUp skip the popup menu until a later button
            // click resets it.
            DriveIkkeKlarAvbrutt = -1;
        } else {
            hoved_.Mappetre()->setGoToPath(rot);
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("zqbDrive_Click"), feil);
    }
    tmrDrive_.start();
}

void Knappekolonner::Knapp_MouseUp(zqTButton* knapp, bool drive, int Button)
{
    // Whichever mouse button was released, its column takes the wheel and the focus. The menu part
    // below is for button 2.
    DriveRulling = drive;
    SpesRulling = !drive;
    (drive ? picDrive_ : picSpes_)->setFocus();
    if (Button != 2)
        return;
    // Stored before the menu opens, because mnuDrive_Click reads MenySti as the menu is about to
    // show.
    MenySti = knapp->Tag();
    MenyFraDrive = drive;
    const int storrelse = drive ? DriveViewIndex_ : SpesViewIndex_;
    for (int n = 0; n < 2; ++n)
        menyer_.Meny(n == 0 ? "mnuDriveVisSub(0)" : "mnuDriveVisSub(1)")->setChecked(n == storrelse);
    // The folder chooser belongs to the special column and the disk overview to the drive column,
    // so one of them is off each time.
    menyer_.Meny("mnuDriveSpesial")->setEnabled(!drive);
    menyer_.Meny("mnuDriveOversikt")->setEnabled(drive);
    if (!drive)
        SpesialvalgKlar();
    if (DriveIkkeKlarAvbrutt != 0)
        return;
    PopupMenyInfo info;
    info.Eier = hoved_.Eier();
    info.Meny = menyer_.PopupMeny(QStringLiteral("Drive"));
    menyer_.VisPopupMeny(info);
}

// Needs the menu made by SpesMenu. The items are first enabled again, as an earlier call may have
// switched one off. A ticked item that is hidden is not counted, since its folder has no button to
// show.
void Knappekolonner::SpesialvalgKlar()
{
    QList<QAction*> valgte;
    for (QAction* punkt : mnuDriveSpesial_->actions()) {
        punkt->setEnabled(true);
        if (punkt->isChecked() && punkt->isVisible())
            valgte.append(punkt);
    }
    // The last special folder shown cannot be taken away.
    if (valgte.size() == 1)
        valgte.first()->setEnabled(false);
}

// A home without the well-known folders leaves the column without buttons: the right button on
// the column itself still reaches the chooser of its folders.
bool Knappekolonner::eventFilter(QObject*, QEvent* event)
{
    // Everything but a released right button goes on to the widget untouched, and so does that one
    // until SpesMenu has built the menu.
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton || mnuDriveSpesial_ == nullptr)
        return false;
    DriveRulling = false;
    SpesRulling = true;
    picSpes_->setFocus();
    SpesialvalgKlar();
    PopupMenyInfo info;
    info.Eier = hoved_.Eier();
    // The chooser is shown by itself here, not the drive menu around it: no button was hit, so
    // there is no folder for the other commands to act on.
    info.Meny = mnuDriveSpesial_;
    menyer_.VisPopupMeny(info);
    return true;
}

void Knappekolonner::Knapp_OLEDragDrop(zqTButton* knapp, const QMimeData* Data, int Shift,
                                       const QString& prosedyre)
{
    try {
        const std::optional<platform::ClipboardFileList> filer =
            Data != nullptr ? platform::FileListFromMimeData(*Data) : std::nullopt;
        // A drop without file paths, or on a button without a folder, is left without a message.
        if (!filer || filer->paths.isEmpty() || knapp->Tag().isEmpty())
            return;
        // Every path ends in a null character, the last one included: two files "/a" and "/b"
        // become "/a", null, "/b", null.
        QString liste;
        for (const QString& sti : filer->paths)
            liste += sti + QChar(0);
        CopyFiles(hoved_.Eier(), liste, platform::WithTrailingSeparator(knapp->Tag()), (Shift & 2) != 0);
        hoved_.Eier()->update();
        platform::DoEvents(hoved_.Eier());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), prosedyre, feil);
    }
}

// One message after a change of folder, drive count or pane size, the buttons of the tree's
// folder and volume are pressed.
void Knappekolonner::tmrDrive_Timer()
{
    tmrDrive_.stop();
    const QString sti = hoved_.Mappetre()->Path();
    // Brought to the same form as Tag. The match is exact, so a subfolder of a special folder does
    // not press that folder's button, and an empty path presses none.
    const QString nokkel = platform::PathKey(platform::WithoutTrailingSeparator(sti));
    for (int n = 1; n < zqbSpes_.size(); ++n)
        if (zqTButton* knapp = zqbSpes_[n])
            Forsok([&] { knapp->setValue(!nokkel.isEmpty() && knapp->Tag() == nokkel); });
    // A path of another kind, such as the computer root, is on no volume, and the drive buttons
    // are then left as they are.
    if (sti.startsWith(u'/')) {
        const QString rot = platform::PathKey(platform::VolumeModel::current().volumeOf(sti).root);
        for (int n = 1; n < zqbDrive_.size(); ++n)
            if (zqTButton* knapp = zqbDrive_[n]; knapp != nullptr && knapp->Tag() == rot)
                Forsok([&] { knapp->setValue(true); });
    }
    // The list of drives is renewed at the same tick, since a changed drive count leads here
    // through DriveListFill.
    R1();
}

void Knappekolonner::R1()
{
    try {
        // Acts when the active list shows the path "r1" and leaves other lists alone; there may
        // also be no active list.
        zqFileList* liste = hoved_.AktivListe();
        if (liste != nullptr && liste->Path() == QStringLiteral("r1"))
            liste->AddAllDrives();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_R1"), feil);
    }
}

void Knappekolonner::GetDiskSpaceInfo()
{
    try {
        const QString sti = hoved_.Mappetre()->Path();
        // The computer root is no disk: it has no space to tell.
        const bool disk = sti != listetype::Datamaskin;
        // The number n is both the status field and the kind of figure asked for. At the computer
        // root the three fields get an empty text, so figures from the previous disk do not stay.
        for (int n = 0; n < 3; ++n)
            vert_.Statusfelt(n, disk ? GetDiskSpace(sti, n, false, true) : QString());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_GetDiskSpaceInfo"), feil);
    }
}

// Joins the menu items to their commands once. The commands read MenySti when they run, so they
// act on the button last right-clicked and need no new connection for each folder.
void Knappekolonner::KobleDriveMeny()
{
    QMenu* meny = menyer_.PopupMeny(QStringLiteral("Drive"));
    connect(meny, &QMenu::aboutToShow, this, &Knappekolonner::mnuDrive_Click);
    const auto koble = [this](const char* navn, const std::function<void()>& kommando) {
        menyer_.Koble(menyer_.Meny(navn), kommando);
    };
    koble("mnuDriveNyListe", [this] { hoved_.FaneNy(0, MenySti, true, false); });
    koble("mnuDriveApne", [this] { ApneIFilbehandler(MenySti); });
    koble("mnuDriveUtforskerMeny", [this] { VisUtforskerMeny(MenySti); });
    koble("mnuDriveReleaseDrive", [this] { mnuDriveReleaseDrive_Click(); });
    koble("mnuDriveOversikt", [this] { vert_.Diskoversikt(); });
    koble("mnuDriveEgenskaper", [this] { ShowFileProperties(MenySti, hoved_.Eier()); });
    // Off from the start; Knapp_MouseUp turns it on for a drive button.
    menyer_.Meny("mnuDriveOversikt")->setEnabled(false);
    // "&Knappestørrelse" itself only opens its two sizes.
    koble("mnuDriveKnapp", [] {});
    // The size submenu must already exist under the main window when this runs, as its items are
    // fetched straight from it.
    const QList<QAction*> storrelser =
        hoved_.Eier()->findChild<QMenu*>(QStringLiteral("mnuDriveKnappDrop"))->actions();
    // The first item is the small size and the second the large one. The names given here are
    // those Knapp_MouseUp uses to tick the current size.
    for (int n = 0; n < storrelser.size() && n < 2; ++n) {
        storrelser[n]->setObjectName(QStringLiteral("mnuDriveVisSub(") + QString::number(n) + u')');
        storrelser[n]->setCheckable(true);
        menyer_.Koble(storrelser[n], [this, n] { mnuDriveVisSub_Click(n); });
    }
}

// The network drive items stay off: there are no network drive dialogs here.
void Knappekolonner::mnuDrive_Click()
{
    // The volume is looked up each time the menu opens, since the same item serves every button;
    // ejecting is offered for removable drives.
    const platform::DriveType type = platform::VolumeModel::current().volumeOf(MenySti).type;
    menyer_.Meny("mnuDriveReleaseDrive")->setEnabled(type == platform::DriveType::Removable);
}

void Knappekolonner::mnuDriveReleaseDrive_Click()
{
    const platform::Volume volum = platform::VolumeModel::current().volumeOf(MenySti);
    // A successful ejection passes without a message; a refusal and a missing tool have their own
    // texts, as the user must do different things about them.
    switch (platform::DriveEjector::current().eject(volum)) {
    case platform::EjectResult::Done:
        break;
    case platform::EjectResult::Refused:
        platform::MsgBox(
            QStringLiteral(
                "Klarte ikke å løse ut disken fordi andre programmer er foreløpig låst til den, ") +
                QStringLiteral("lukk filer eller programmer som opptar den og prøv igjen."),
            platform::vbExclamation, {}, hoved_.Eier());
        break;
    case platform::EjectResult::ToolMissing:
        platform::MsgBox(
            QStringLiteral("Klarte ikke å løse ut disken fordi programmet udisksctl ikke er installert."),
            platform::vbExclamation, {}, hoved_.Eier());
        break;
    }
}

void Knappekolonner::mnuDriveVisSub_Click(int Index)
{
    // The size the column has already is the ticked item.
    if (Index == (MenyFraDrive ? DriveViewIndex_ : SpesViewIndex_))
        return;
    // The new height must be stored before the clear and the fill: the first sizes the panel by it
    // and the second spaces the buttons by it.
    const int hoyde = Index == 0 ? KnappHoydeLiten : KnappHoydeStor;
    if (MenyFraDrive) {
        DriveViewIndex_ = Index;
        DriveKnappHoyde = hoyde;
        DriveListClear();
        DriveListFill();
        DriveListJuster();
    } else {
        SpesViewIndex_ = Index;
        SpesKnappHoyde = hoyde;
        SpesListClear();
        SpesListFill();
        SpesListJuster();
    }
}

void Knappekolonner::ApneIFilbehandler(const QString& sti)
{
    const std::optional<platform::DesktopEntry> program = platform::FileManager();
    // A missing file manager and one that fails to start end in the same message.
    if (!program || !platform::Desktop::current().launch(*program, {sti}, sti))
        platform::MsgBox(QStringLiteral("Finner ikke noen filbehandler å åpne mappen i."),
                         platform::vbExclamation, {}, hoved_.Eier());
}

void Knappekolonner::VisUtforskerMeny(const QString& sti)
{
    Forsok([&] {
        // The menu takes its position in the main window's coordinates, while the pointer's
        // position is in the screen's. A failure here leaves the menu closed without a message.
        const QPoint punkt = hoved_.Eier()->mapFromGlobal(QCursor::pos());
        DoExplorerMenu(hoved_.Eier(), sti, punkt.x(), punkt.y());
    });
}

// The four pointers are passed by reference, so the same steps fill the members of either column.
// The panel and scroll bar belong to the column's widget and go with it; the painter belongs to
// the main window.
void Knappekolonner::LagKnappekolonne(QWidget* shbTreeBox, QWidget*& pic, zqShadeBox*& shb, QScrollBar*& vsc,
                                      zqShadeForm*& shf, const QString& navn)
{
    pic = new QWidget(shbTreeBox);
    pic->setObjectName(QStringLiteral("pic") + navn);
    shb = new zqShadeBox(pic);
    shb->setObjectName(QStringLiteral("shb") + navn);
    // No height until a fill knows how many buttons there are.
    shb->setGeometry(0, 0, pic->width(), 0);
    vsc = new QScrollBar(Qt::Vertical, pic);
    vsc->setObjectName(QStringLiteral("vsc") + navn);
    vsc->setSingleStep(21);
    vsc->setPageStep(50);
    vsc->hide();
    connect(vsc, &QScrollBar::valueChanged, this, [this, vsc] { vscKnapper_Change(vsc); });
    shf = new zqShadeForm(hoved_.Eier());
    shf->setObjectName(QStringLiteral("shf") + navn);
    shf->setDestinasjon(1);
}

bool Knappekolonner::SpesValgt(int n) const
{
    // Looks for the digit anywhere in the text: with "1-3-" folder 3 is chosen and folder 2 is
    // not. This holds while the numbers have one digit; a folder 10 would also match as 1.
    return ValgteSpesKnapper_.contains(QString::number(n), Qt::CaseInsensitive);
}

void Knappekolonner::SpesMenu()
{
    try {
        // The submenu is built once; later calls find its items and return.
        if (mnuDriveSpesial_ != nullptr && mnuDriveSpesial_->actions().size() > 1)
            return;
        QMenu* drive = menyer_.PopupMeny(QStringLiteral("Drive"));
        QAction* plass = menyer_.Meny("mnuDriveSpesial");
        // The plain item in the drive menu is a place holder. The submenu goes in before it and
        // takes over its text and name, and then the old item loses the name and is removed, so
        // the name is not found twice.
        mnuDriveSpesial_ = new QMenu(plass->text(), drive);
        mnuDriveSpesial_->menuAction()->setObjectName(QStringLiteral("mnuDriveSpesial"));
        drive->insertMenu(plass, mnuDriveSpesial_);
        plass->setObjectName(QString());
        drive->removeAction(plass);
        plass->deleteLater();
        for (int n = 0; n < AntallSpesialmapper; ++n) {
            QAction* punkt = mnuDriveSpesial_->addAction(QString::fromUtf8(SpesMappenavn[n]));
            punkt->setObjectName(SpesialpunktNavn(n));
            punkt->setCheckable(true);
            punkt->setChecked(SpesValgt(n + 1));
            // An item is hidden when its folder does not exist, so 6 and 7 do not show. Number 8
            // stays visible whatever its folder is.
            punkt->setVisible(!Spesialmappe(n + 1).isEmpty() || n + 1 == 8);
            // The click inverts the tick itself: the one Qt has just made is taken back first.
            menyer_.Koble(punkt, [this, n, punkt] {
                punkt->setChecked(!punkt->isChecked());
                mnuDriveSpesialDrop_Click(n);
            });
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_SpesMenu"), feil);
    }
}

// The chosen folders are rewritten from the ticked items, each number followed by "-".
void Knappekolonner::mnuDriveSpesialDrop_Click(int Index)
{
    try {
        const QList<QAction*> punkter = mnuDriveSpesial_->actions();
        QAction* punkt = punkter.value(Index);
        if (punkt == nullptr)
            return;
        punkt->setChecked(!punkt->isChecked());
        QString valgte;
        // Ticks on 1, 3 and 8 give "1-3-8-", the form SpesValgt reads. Hidden items that are
        // ticked are written too, so the choice of a folder that does not exist now is kept.
        for (int n = 0; n < punkter.size(); ++n)
            if (punkter[n]->isChecked())
                valgte += QString::number(n + 1) + u'-';
        ValgteSpesKnapper_ = valgte;
        SpesListClear();
        SpesListFill();
        // Painting is held back while the column is laid out, so the steps between are not seen.
        picSpes_->setUpdatesEnabled(false);
        SpesListJuster();
        picSpes_->setUpdatesEnabled(true);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("mnuDriveSpesialDrop_Click"), feil);
    }
}

void Knappekolonner::SpesListClear()
{
    // Deletion waits for the event loop, so the buttons are hidden at once to disappear from the
    // column now.
    for (int n = int(zqbSpes_.size()) - 1; n >= 1; --n) {
        if (zqbSpes_[n] == nullptr)
            continue;
        zqbSpes_[n]->hide();
        zqbSpes_[n]->deleteLater();
    }
    // Back to the template alone, so that the next fill numbers its buttons from 1.
    zqbSpes_ = {zqbSpes_.first()};
    zqbSpes_.first()->hide();
    zqbSpes_.first()->setCaption(QString());
    shbSpes_->resize(shbSpes_->width(), SpesKnappHoyde);
}

void Knappekolonner::SpesListFill()
{
    try {
        if (zqbSpes_.size() > 1)
            SpesListClear();
        shbSpes_->resize(shbSpes_->width(), picSpes_->height());
        zqTButton* mal = zqbSpes_.first();
        KnappemalStorrelse(mal, SpesKnappHoyde);
        const int ikonstorrelse = mal->property("Ikonstorrelse").toInt();
        int topp = 0;
        for (int n = 1; n <= AntallSpesialmapper; ++n) {
            // A folder needs both to be chosen and to exist. One passed over leaves no gap, as the
            // running top moves on when a button is made. Button numbers therefore count the shown
            // buttons, and not the special folders.
            const QString mappe = Spesialmappe(n);
            if (!SpesValgt(n) || mappe.isEmpty())
                continue;
            zqTButton* knapp = LastKnapp(zqbSpes_, topp);
            knapp->setCaption(QString::fromUtf8(SpesMappenavn[n - 1]));
            knapp->setTag(mappe);
            const QIcon ikon = platform::ShellIcon(mappe);
            if (!ikon.isNull())
                knapp->setIconDefault(ikon.pixmap(ikonstorrelse, ikonstorrelse).toImage());
            knapp->show();
            topp += SpesKnappHoyde + platform::TwipsToPixels(Knappegap);
        }
        const int antall = int(zqbSpes_.size()) - 1;
        // The gaps are not added here but come out of the bottom room. Four buttons of 34 pixels
        // at 15 twips to the pixel give 136 + 9 = 145, while the fourth gap ends at 140.
        shbSpes_->resize(shbSpes_->width(), antall * SpesKnappHoyde + platform::TwipsToPixels(Bunnrom));
        SpesListJuster();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("General_SpesListFill"), feil);
    }
    tmrDrive_.start();
}

void Knappekolonner::zqbSpes_Click(int Index)
{
    DriveIkkeKlarAvbrutt = 0;
    try {
        zqTButton* knapp = zqbSpes_.value(Index);
        // The folder is taken from Tag and not worked out from the number, since the buttons are
        // numbered in the order shown.
        if (knapp != nullptr && Index <= AntallSpesialmapper && !knapp->Tag().isEmpty())
            hoved_.Mappetre()->setGoToPath(knapp->Tag());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(hoved_.Eier()->objectName(), QStringLiteral("zqbSpes_Click"), feil);
    }
}

// A button column: its scroll bar shows when the buttons are taller than the pane, and its
// background is painted again at the pane's new size.
void Knappekolonner::Knappekolonne(QWidget* pic, zqShadeBox* shb, QScrollBar* vsc, zqShadeForm* shf)
{
    // A panel of 400 pixels in a pane of 300 is 100 too tall: the bar shows and runs from 0 to
    // 100. If the pane grows to 350, the range ends at 50 and Qt pulls a value of 100 back to 50.
    // The range must therefore be set before the panel is placed by the value, or the panel would
    // be left too high.
    const int over = shb->height() - pic->height();
    vsc->setVisible(over > 0);
    // Asks whether the bar is really visible, which in Qt also depends on its parents. In a hidden
    // pane it takes no width from the buttons.
    const int sb = vsc->isVisible() ? vsc->sizeHint().width() : 0;
    vsc->setGeometry(pic->width() - sb, 0, sb, pic->height());
    vsc->setRange(0, std::max(0, over));
    shb->setGeometry(0, -vsc->value(), pic->width() - sb, shb->height());
    shf->Refresh();
}

void Knappekolonner::DriveListJuster()
{
    tmrDrive_.start();
    // The order matters: the panel gets its width first, with the scroll bar taken off, then the
    // buttons follow the panel, and last the captions are cut to the buttons' new width.
    Knappekolonne(picDrive_, shbDrive_, vscDrive_, shfDrive_);
    KnappeBredde(zqbDrive_, shbDrive_);
    for (int n = 1; n < zqbDrive_.size(); ++n)
        if (zqbDrive_[n] != nullptr)
            DriveKnappTekst(zqbDrive_[n]);
    vert_.KolonneOverskrifter();
}

// The same layout as for the drives, but the captions are short fixed names and are not cut.
void Knappekolonner::SpesListJuster()
{
    Knappekolonne(picSpes_, shbSpes_, vscSpes_, shfSpes_);
    KnappeBredde(zqbSpes_, shbSpes_);
}

void Knappekolonner::DriveKnappBredde()
{
    DriveListJuster();
}

void Knappekolonner::SpesKnappBredde()
{
    SpesListJuster();
}

// A moved scroll bar moves its buttons, and the wheel scrolls that pane from now on.
void Knappekolonner::vscKnapper_Change(QScrollBar* vsc)
{
    // Runs for a change by hand, by the wheel or by a smaller range in Knappekolonne. The panel is
    // moved up by the bar's value, so at 25 its top lies 25 pixels above the pane.
    const bool drive = vsc == vscDrive_;
    zqShadeBox* knapper = drive ? shbDrive_ : shbSpes_;
    knapper->move(knapper->x(), -vsc->value());
    DriveRulling = drive;
    SpesRulling = !drive;
    (drive ? picDrive_ : picSpes_)->setFocus();
}

// A wheel notch moves half a large step, and the last one stops at the end.
static void RullKnapper(QScrollBar* vsc, bool bOpp)
{
    // A hidden bar means there is nothing to scroll to.
    if (!vsc->isVisible())
        return;
    const int steg = vsc->pageStep();
    // The test uses the whole step and the move half of it, so the end is reached early. With a
    // step of 50, going up from 60 gives 35 but from 40 gives 0; going down with a maximum of 100,
    // 40 gives 65 but 60 gives 100.
    if (bOpp)
        vsc->setValue(vsc->value() - steg < 0 ? 0 : vsc->value() - steg / 2);
    else
        vsc->setValue(vsc->value() + steg > vsc->maximum() ? vsc->maximum() : vsc->value() + steg / 2);
}

void Knappekolonner::SpesScroll(bool bOpp)
{
    RullKnapper(vscSpes_, bOpp);
}

void Knappekolonner::DriveScroll(bool bOpp)
{
    RullKnapper(vscDrive_, bOpp);
}

// The drive buttons go but the first, which hides, and the column is one button high.
void Knappekolonner::DriveListClear()
{
    // Buttons waiting for deletion are still children of the panel and may be met again in a
    // second call; another deleteLater then has no further effect.
    const QList<zqTButton*> knapper = shbDrive_->findChildren<zqTButton*>(Qt::FindDirectChildrenOnly);
    for (zqTButton* knapp : knapper) {
        // The template is tested first, because its name also begins with the prefix that marks
        // the buttons to delete.
        if (knapp->objectName() == QStringLiteral("zqbDrive(0)")) {
            knapp->hide();
            knapp->setCaption(QString());
        } else if (knapp->objectName().startsWith(QStringLiteral("zqbDrive("))) {
            knapp->hide();
            knapp->deleteLater();
        }
    }
    shbDrive_->resize(shbDrive_->width(), DriveKnappHoyde);
}

int Knappekolonner::KnappHoyde(int hoyde, int twipsPerPixelY)
{
    // Scales a height made for 15 twips to the pixel, and must not be given 0. At 15 the addition
    // is 0 and 34 stays 34. At 12 the percentage is 100 + 25 = 125, the addition 8.5 is rounded to
    // 9, and 34 becomes 43. Halves are rounded away from zero, also when the addition is negative:
    // at 20 twips 34 becomes 25.
    const float prosent = 100.0f - float(twipsPerPixelY - 15) / float(twipsPerPixelY) * 100.0f;
    const float ekstra = prosent - 100.0f;
    const double tillegg = double(hoyde) * double(ekstra) / 100.0;
    return hoyde + int(tillegg < 0 ? -std::floor(-tillegg + 0.5) : std::floor(tillegg + 0.5));
}

// Stores the two choices, 0 for small buttons. The heights follow when SettKnappehoyder is called
// afterwards, and the buttons at the next fill.
void Knappekolonner::setViewIndex(int spes, int drive)
{
    SpesViewIndex_ = spes;
    DriveViewIndex_ = drive;
}

void Knappekolonner::SettKnappehoyder(int twipsPerPixelY)
{
    KnappHoydeLiten = KnappHoyde(34, twipsPerPixelY);
    KnappHoydeStor = KnappHoyde(52, twipsPerPixelY);
    // Any index but 0 gives the large height. One above 1 is then brought down to 1, so that 3
    // ends as 1 and matches the second size item in the menu.
    DriveKnappHoyde = DriveViewIndex_ == 0 ? KnappHoydeLiten : KnappHoydeStor;
    DriveViewIndex_ = DriveViewIndex_ > 0 ? 1 : DriveViewIndex_;
    SpesKnappHoyde = SpesViewIndex_ == 0 ? KnappHoydeLiten : KnappHoydeStor;
    SpesViewIndex_ = SpesViewIndex_ > 0 ? 1 : SpesViewIndex_;
}

// The special-folder and drive columns and the painters of their buttons.
void Knappekolonner::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    for (zqShadeBox* kolonne : {shbSpes_, shbDrive_}) {
        kolonne->setColorA(p.TemaBoxColorA);
        kolonne->setColorB(p.TemaBoxColorB);
        kolonne->setFadeDouble(p.TemaBoxFadeDouble);
        kolonne->setFadeDoublePoint(50);
        kolonne->setFadeType(0);
        // The panels are repainted at once. The painters below just take their colours, and are
        // refreshed when Knappekolonne next lays out the column.
        kolonne->Refresh();
    }
    for (zqShadeForm* maler : {shfSpes_, shfDrive_}) {
        maler->setColorA(p.TemaBoxColorA);
        maler->setColorB(p.TemaBoxColorB);
        maler->setBorderColor(p.TemaBoxBorderColor);
        maler->setFadeDouble(p.TemaBoxFadeDouble);
        maler->setFadeType(0);
    }
}

void Knappekolonner::KolonnerRullerIkke()
{
    // With both flags off neither column is marked for the wheel, until a button is released, the
    // special column is right-clicked or a scroll bar moves.
    SpesRulling = false;
    DriveRulling = false;
}

} // namespace brisna
