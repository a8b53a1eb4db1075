// The drive buttons beside the folder tree, one per volume, and what the two button columns
// share: their templates, the pressed state that follows the tree, drops of files, the
// drive menu and the disk-space fields of the status bar.
#include "brisna/main/Hendelsesvakt.h"
#include "brisna/main/frmBrisna.h"
#include "common/CompactPath.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/cfexpmnu.h"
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
constexpr int Knappegap = 15;

int Px(int twips)
{
    return platform::TwipsToPixels(twips);
}

// A step whose failure only leaves the button state as it was.
template <typename Steg> void Forsok(Steg&& steg)
{
    try {
        steg();
    } catch (const std::exception&) {
    }
}

// Gives a null image when the shell has no icon for the path, so the caller needs no test of its
// own.
QImage Ikon(const QString& sti, int storrelse)
{
    const QIcon ikon = platform::ShellIcon(sti);
    return ikon.isNull() ? QImage() : ikon.pixmap(storrelse, storrelse).toImage();
}

// `rot` must already be a path key, since it is compared with the key of each volume's root. When
// no volume matches, the result carries only the root, which still lets DriveListFill ask for a
// display name.
platform::Volume VolumMedRot(const QString& rot)
{
    for (const platform::Volume& volum : platform::VolumeModel::current().volumes())
        if (platform::PathKey(volum.root) == rot)
            return volum;
    platform::Volume volum;
    volum.root = rot;
    return volum;
}

} // namespace

// Sets up what the two columns share. The templates must exist before the first fill, because
// LastKnapp copies its settings and its parent from the first entry of the list.
void frmBrisna::LagDriveSpesKatTre()
{
    for (zqShadeBox* panel : {shbDrive_, shbSpes_}) {
        panel->setFadeType(0);
        panel->setColorA(14125139);
        panel->setColorB(0xFFFFFF);
        panel->setBorder(false);
    }
    // Entry 0 of each list is the hidden template, so the buttons on show start at index 1. The
    // loops over the columns below rely on this.
    zqbDrive_ = {LagKnappemal(shbDrive_, QStringLiteral("zqbDrive"), QStringLiteral("drive"))};
    zqbSpes_ = {LagKnappemal(shbSpes_, QStringLiteral("zqbSpes"), QStringLiteral("spes"))};
    tmrDrive.setObjectName(QStringLiteral("tmrDrive"));
    // Single shot with a short delay: starting it again before it fires only restarts it, so
    // several changes in a row end in one tmrDrive_Timer.
    tmrDrive.setSingleShot(true);
    tmrDrive.setInterval(1);
    connect(&tmrDrive, &QTimer::timeout, this, &frmBrisna::tmrDrive_Timer);
    picDrive_->setFocusPolicy(Qt::ClickFocus);
    picSpes_->setFocusPolicy(Qt::ClickFocus);
    // Knapp_MouseUp raises the column's rolling flag and gives the column the focus; losing the
    // focus is what lowers the flag again.
    for (QWidget* kolonne : {picDrive_, picSpes_}) {
        auto* vakt = new Hendelsesvakt(kolonne);
        vakt->Vakt(kolonne);
        connect(vakt, &Hendelsesvakt::LostFocus, this,
                [this, kolonne] { (kolonne == picDrive_ ? DriveRulling : SpesRulling) = false; });
    }
    KobleDriveMeny();
    KobleKatTre();
    KobleKatMeny();
}

zqTButton* frmBrisna::LagKnappemal(zqShadeBox* panel, const QString& navn, const QString& gruppe)
{
    auto* mal = new zqTButton(panel);
    // The suffix "(0)" has to stay three characters long, as LastKnapp cuts exactly that many to
    // find the base name.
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

// Leaves out the empty entries but not the template, which is in the result whenever the list
// holds one.
QList<zqTButton*> frmBrisna::Lastet(const Knapper& knapper)
{
    QList<zqTButton*> lastet;
    for (zqTButton* knapp : knapper)
        if (knapp != nullptr)
            lastet.append(knapp);
    return lastet;
}

// The next button of a column, a copy of its template placed at the running top (pixels).
zqTButton* frmBrisna::LastKnapp(Knapper& knapper, int topp)
{
    const zqTButton* mal = knapper.first();
    auto* knapp = new zqTButton(mal->parentWidget());
    // From "zqbDrive(0)" the cut leaves "zqbDrive". With only the template in the list the size is
    // 1, so the first copy becomes "zqbDrive(1)". The number equals the button's index because the
    // name is made before the append.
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
    // The template tells which column is being filled: the button is connected as a drive button
    // only if the list starts with the drive template.
    KobleKnapp(knapp, knapper.first() == zqbDrive_.value(0));
    knapper.append(knapp);
    return knapp;
}

// Large buttons take 32-pixel icons, small ones 16. The scroll bars keep their large change
// of 50 pixels, so a wheel notch moves the column 25 whatever the button size.
void frmBrisna::KnappemalStorrelse(zqTButton* mal, int hoyde)
{
    const bool stor = hoyde == KnappHoydeStor;
    // The icon size is kept as a property on the template, where DriveListFill reads it back when
    // it fetches the icons.
    mal->setProperty("Ikonstorrelse", stor ? 32 : 16);
    mal->resize(mal->parentWidget()->width() - Px(Kantrom), Px(stor ? MalHoydeStor : MalHoydeLiten));
}

// Connects one button's mouse, drop and click events to the handlers both columns use; `drive`
// tells them which column it belongs to.
void frmBrisna::KobleKnapp(zqTButton* knapp, bool drive)
{
    // The mouse button is remembered here because Click does not carry it. zqbDrive_Click uses it
    // up and ignores a Click with no press recorded before it.
    connect(knapp, &zqTButton::MouseDown, this,
            [this](int Button, int, float, float) { DriveMusKnapp = Button; });
    connect(knapp, &zqTButton::MouseUp, this,
            [this, knapp, drive](int Button, int, float, float) { Knapp_MouseUp(knapp, drive, Button); });
    connect(knapp, &zqTButton::OLEDragOver, this,
            [](const QMimeData*, qint32& Effect, int, int Shift, float, float, int) {
                // The same bit of Shift is tested in Knapp_OLEDragDrop, so the effect shown during
                // the drag and the action taken at the drop must be changed together.
                Effect = (Shift & 2) ? 2 : 1;
            });
    const QString prosedyre =
        drive ? QStringLiteral("zqbDrive_OLEDragDrop") : QStringLiteral("zqbSpes_OLEDragDrop");
    connect(knapp, &zqTButton::OLEDragDrop, this,
            [this, knapp, prosedyre](const QMimeData* Data, qint32&, int, int Shift, float, float) {
                Knapp_OLEDragDrop(knapp, Data, Shift, prosedyre);
            });
    Knapper& knapper = drive ? zqbDrive_ : zqbSpes_;
    // The index is looked up at the click, not fixed at connection, so it follows the button's
    // present place in the list. `knapper` refers to a member of the window, so it is still valid
    // when the click comes.
    connect(knapp, &zqTButton::Click, this, [this, knapp, drive, &knapper] {
        const int n = int(knapper.indexOf(knapp));
        drive ? zqbDrive_Click(n) : zqbSpes_Click(n);
    });
}

// Builds the drive column anew: one button per root, stacked from the top, with the panel sized to
// hold them. A VbError on the way is registered, and the timer is started all the same.
void frmBrisna::DriveListFill()
{
    try {
        // A column filled without being emptied first is emptied now and built again.
        if (zqbDrive_.size() > 1)
            DriveListClear();
        // Whatever is left in the list, only the template is carried over, so the new buttons are
        // numbered from 1.
        zqbDrive_ = {zqbDrive_.first()};
        // The tree's own roots come first; the volume list stands in only when the tree has none.
        // Its roots are turned into path keys, as VolumMedRot and the tags need.
        QStringList rotter = zqTree1_->DriveLetters();
        if (rotter.isEmpty())
            for (const platform::Volume& volum : platform::VolumeModel::current().volumes())
                rotter.append(platform::PathKey(volum.root));
        const int antall = int(rotter.size());
        // Each button takes its height plus one pixel of gap. Four drives at a height of 50 give 4
        // * 50 + 4 = 204 pixels, and the bottom room comes on top. It has to agree with the step
        // `topp` takes in the loop.
        shbDrive_->resize(shbDrive_->width(), antall * DriveKnappHoyde + antall + Px(Bunnrom));
        zqTButton* mal = zqbDrive_.first();
        KnappemalStorrelse(mal, DriveKnappHoyde);
        const int ikonstorrelse = mal->property("Ikonstorrelse").toInt();
        int topp = 0;
        for (const QString& rot : rotter) {
            zqTButton* knapp = LastKnapp(zqbDrive_, topp);
            knapp->setIconDefault(Ikon(rot, ikonstorrelse));
            // The full name is kept beside the caption, since DriveKnappTekst may cut the caption
            // and needs the whole name to start from. It must be set before that call.
            knapp->setProperty("Stasjonsnavn", platform::DriveDisplayName(VolumMedRot(rot)));
            DriveKnappTekst(knapp);
            // The tag is the root's path key. The click, the menu, the drop and the timer all find
            // the button's volume through it.
            knapp->setTag(rot);
            knapp->show();
            topp += DriveKnappHoyde + Px(Knappegap);
        }
        DriveListJuster();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_DriveListFill"), feil);
    }
    tmrDrive.start();
}

// A drive's name ends in its mount point, which may be wider than the button: the end, the
// part that names it, is what stays in view.
void frmBrisna::DriveKnappTekst(zqTButton* knapp)
{
    const QString navn = knapp->property("Stasjonsnavn").toString();
    // The space is taken off on both sides: a button 100 pixels wide with an align space of 2
    // leaves 96 for the text.
    const int rom = knapp->width() - 2 * knapp->AlignSpace();
    knapp->setCaption(common::TextEnd(QFontMetricsF(knapp->CaptionFont()), navn, rom));
}

// Fits the buttons to the panel's new width and keeps their heights. It starts at 1, since the
// template gets its width in KnappemalStorrelse.
void frmBrisna::KnappeBredde(const Knapper& knapper, zqShadeBox* panel)
{
    for (int n = 1; n < knapper.size(); ++n)
        if (knapper[n] != nullptr)
            knapper[n]->resize(panel->width() - Px(Kantrom), knapper[n]->height());
}

// Takes the tree to the drive, preferably to the folder last used there. A drive whose root cannot
// be opened gives a message with Retry and Cancel instead.
void frmBrisna::zqbDrive_Click(int Index)
{
    // Cleared at every Click, before the test for a recorded press, so an earlier cancelled
    // message does not go on holding back the menu in Knapp_MouseUp.
    DriveIkkeKlarAvbrutt = 0;
    if (DriveMusKnapp <= 0)
        return;
    DriveMusKnapp = 0;
    zqTButton* knapp = zqbDrive_.value(Index);
    if (knapp == nullptr)
        return;
    try {
        const QString rot = knapp->Tag();
        // Three outcomes follow. If the last folder is "/media/usb/Bilder" and exists, the tree
        // goes there. If it is gone, the tree goes to the root "/media/usb". If the last folder is
        // the root itself and is no folder now, the drive is reported as not ready.
        const QString sisteMappe = SisteStiPaVolum(rot);
        if (platform::IsFolderPath(sisteMappe)) {
            zqTree1_->setGoToPath(sisteMappe);
        } else if (platform::PathKey(sisteMappe) == rot) {
            const QString tekst = platform::DisplayName(rot) + QStringLiteral(" er ikke tilgjengelig.") +
                                  QStringLiteral("\n\n") + QStringLiteral("Enheten er ikke klar.");
            if (platform::MsgBox(tekst, platform::vbCritical | platform::vbRetryCancel, {}, this) ==
                platform::vbRetry) {
                // The press was used up above, so it is set again; without it the repeated call
                // would return at its first test. That call starts the timer itself, which is why
                // this one can return directly.
                DriveMusKnapp = 1;
                zqbDrive_Click(Index);
                return;
            }
            // Tells Knapp_MouseUp that the user has just cancelled the message, so that the drive
            // menu does not open.
            DriveIkkeKlarAvbrutt = -1;
        } else {
            zqTree1_->setGoToPath(rot);
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqbDrive_Click"), feil);
    }
    // Reached after Cancel too, when the tree has not moved: the timer then presses the button of
    // the volume the tree is still on.
    tmrDrive.start();
}

// Gives the column the focus after a release of any mouse button, and for button 2 prepares the
// drive menu for this button and shows it.
void frmBrisna::Knapp_MouseUp(zqTButton* knapp, bool drive, int Button)
{
    DriveRulling = drive;
    SpesRulling = !drive;
    (drive ? picDrive_ : picSpes_)->setFocus();
    if (Button != 2)
        return;
    // The menu's items act later and know nothing of the button, so its path and column are
    // remembered here for them.
    MenySti = knapp->Tag();
    MenyFraDrive = drive;
    const int storrelse = drive ? DriveViewIndex : SpesViewIndex;
    for (int n = 0; n < 2; ++n)
        Meny(n == 0 ? "mnuDriveVisSub(0)" : "mnuDriveVisSub(1)")->setChecked(n == storrelse);
    Meny("mnuDriveSpesial")->setEnabled(!drive);
    Meny("mnuDriveOversikt")->setEnabled(drive);
    if (!drive) {
        QList<QAction*> valgte;
        // Every item is enabled again first, since an earlier opening may have turned one off.
        // With two folders ticked both can then be removed; with one ticked, that one is locked.
        for (QAction* punkt : mnuDriveSpesial_->actions()) {
            punkt->setEnabled(true);
            if (punkt->isChecked() && punkt->isVisible())
                valgte.append(punkt);
        }
        // The last special folder shown cannot be taken away.
        if (valgte.size() == 1)
            valgte.first()->setEnabled(false);
    }
    if (DriveIkkeKlarAvbrutt != 0)
        return;
    PopupMenyInfo info;
    info.Eier = this;
    info.Meny = PopupMeny(QStringLiteral("Drive"));
    VisPopupMeny(info);
}

// Copies or moves the dropped files to the button's folder. A drop without files, or on a button
// with no tag, does nothing. `prosedyre` is only the name a failure is registered under.
void frmBrisna::Knapp_OLEDragDrop(zqTButton* knapp, const QMimeData* Data, int Shift,
                                  const QString& prosedyre)
{
    try {
        const std::optional<platform::ClipboardFileList> filer =
            Data != nullptr ? platform::FileListFromMimeData(*Data) : std::nullopt;
        if (!filer || filer->paths.isEmpty() || knapp->Tag().isEmpty())
            return;
        QString liste;
        // Each path is closed by a null character, the last one too: "/a/x" and "/a/y" become
        // "/a/x", null, "/a/y", null.
        for (const QString& sti : filer->paths)
            liste += sti + QChar(0);
        CopyFiles(this, liste, platform::WithTrailingSeparator(knapp->Tag()), (Shift & 2) ? 1 : 0);
        update();
        platform::DoEvents(this);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), prosedyre, feil);
    }
}

// One message after a change of folder, drive count or pane size, the buttons of the tree's
// folder and volume are pressed.
void frmBrisna::tmrDrive_Timer()
{
    tmrDrive.stop();
    const QString sti = zqTree1_->Path();
    // The tags are path keys, so the tree's path loses its trailing separator and is made a key
    // before the two are compared.
    const QString nokkel = platform::PathKey(platform::WithoutTrailingSeparator(sti));
    // Special-folder buttons are set both ways, so one that no longer matches is released. An
    // empty key matches nothing, not even a button whose tag is empty.
    for (int n = 1; n < zqbSpes_.size(); ++n)
        if (zqTButton* knapp = zqbSpes_[n])
            Forsok([&] { knapp->setValue(!nokkel.isEmpty() && knapp->Tag() == nokkel); });
    // Only a path that starts with a slash has a volume to look up; for others the drive buttons
    // are left as they are.
    if (sti.startsWith(u'/')) {
        const QString rot = platform::PathKey(platform::VolumeModel::current().volumeOf(sti).root);
        for (int n = 1; n < zqbDrive_.size(); ++n)
            if (zqTButton* knapp = zqbDrive_[n]; knapp != nullptr && knapp->Tag() == rot)
                Forsok([&] { knapp->setValue(true); });
    }
    R1();
}

// Fills the active list with the drives again when it is the one showing them, known by its path
// "r1". Other lists are not touched.
void frmBrisna::R1()
{
    try {
        zqFileList* liste = AktivListe();
        if (liste != nullptr && liste->Path() == QStringLiteral("r1"))
            liste->AddAllDrives();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_R1"), feil);
    }
}

void frmBrisna::GetDiskSpaceInfo()
{
    try {
        const QString sti = zqTree1_->Path();
        // The same number picks both the figure asked for and the status field it goes to, so the
        // order of fields 0 to 2 must follow GetDiskSpace.
        for (int n = 0; n < 3; ++n)
            statuslinje_->SettStatus(n, GetDiskSpace(sti, n, false, true));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_GetDiskSpaceInfo"), feil);
    }
}

// The handlers read MenySti when an item is chosen, so one set of connections serves every button
// in both columns.
void frmBrisna::KobleDriveMeny()
{
    QMenu* meny = PopupMeny(QStringLiteral("Drive"));
    connect(meny, &QMenu::aboutToShow, this, &frmBrisna::mnuDrive_Click);
    Koble(Meny("mnuDriveNyListe"), [this] { FaneNy(0, MenySti, true, false); });
    Koble(Meny("mnuDriveApne"), [this] { ApneIFilbehandler(MenySti); });
    Koble(Meny("mnuDriveUtforskerMeny"), [this] { VisUtforskerMeny(MenySti); });
    Koble(Meny("mnuDriveReleaseDrive"), [this] { mnuDriveReleaseDrive_Click(); });
    Koble(Meny("mnuDriveOversikt"), [this] { ApneSenere(QStringLiteral("frmStasjon")); });
    Koble(Meny("mnuDriveEgenskaper"), [this] { ShowFileProperties(MenySti, this); });
    Meny("mnuDriveOversikt")->setEnabled(false);
    const QList<QAction*> storrelser = findChild<QMenu*>(QStringLiteral("mnuDriveKnappDrop"))->actions();
    for (int n = 0; n < storrelser.size() && n < 2; ++n) {
        // Knapp_MouseUp finds these two items by the names given here, and must be able to do so
        // before the menu is first shown. Item 0 is the small size, item 1 the large.
        storrelser[n]->setObjectName(QStringLiteral("mnuDriveVisSub(") + QString::number(n) + u')');
        storrelser[n]->setCheckable(true);
        Koble(storrelser[n], [this, n] { mnuDriveVisSub_Click(n); });
    }
}

// The network drive items stay off: there are no network drive dialogs here.
void frmBrisna::mnuDrive_Click()
{
    // Looked up each time the menu opens, as MenySti changes with the button: eject is offered
    // only for a removable volume.
    const platform::DriveType type = platform::VolumeModel::current().volumeOf(MenySti).type;
    Meny("mnuDriveReleaseDrive")->setEnabled(type == platform::DriveType::Removable);
}

void frmBrisna::mnuDriveReleaseDrive_Click()
{
    const platform::Volume volum = platform::VolumeModel::current().volumeOf(MenySti);
    // A successful eject is silent; only a refusal and a missing tool give a message, each with
    // its own reason.
    switch (platform::DriveEjector::current().eject(volum)) {
    case platform::EjectResult::Done:
        break;
    case platform::EjectResult::Refused:
        platform::MsgBox(
            QStringLiteral(
                "Klarte ikke å løse ut disken fordi andre programmer er foreløpig låst til den, ") +
                QStringLiteral("lukk filer eller programmer som opptar den og prøv igjen."),
            platform::vbExclamation, {}, this);
        break;
    case platform::EjectResult::ToolMissing:
        platform::MsgBox(
            QStringLiteral("Klarte ikke å løse ut disken fordi programmet udisksctl ikke er installert."),
            platform::vbExclamation, {}, this);
        break;
    }
}

void frmBrisna::mnuDriveVisSub_Click(int Index)
{
    // The size the column has already is the ticked item.
    if (Index == (MenyFraDrive ? DriveViewIndex : SpesViewIndex))
        return;
    const int hoyde = Index == 0 ? KnappHoydeLiten : KnappHoydeStor;
    // The new height must be in place before the column is filled, because the fill reads it for
    // the template, the panel and each button's position. Only the column the menu was opened from
    // changes.
    if (MenyFraDrive) {
        DriveViewIndex = Index;
        DriveKnappHoyde = hoyde;
        DriveListClear();
        DriveListFill();
        DriveListJuster();
    } else {
        SpesViewIndex = Index;
        SpesKnappHoyde = hoyde;
        SpesListClear();
        SpesListFill();
        SpesListJuster();
    }
}

void frmBrisna::ApneIFilbehandler(const QString& sti)
{
    const std::optional<platform::DesktopEntry> program = platform::DefaultApplicationFor(sti);
    // No default program and a failed launch end in the same message, since launch is tried only
    // when a program was found.
    if (!program || !platform::Desktop::current().launch(*program, {sti}, sti))
        platform::MsgBox(QStringLiteral("Finner ikke noen filbehandler å åpne mappen i."),
                         platform::vbExclamation, {}, this);
}

void frmBrisna::VisUtforskerMeny(const QString& sti)
{
    Forsok([&] {
        // The cursor's position is global; it is turned into this window's coordinates because the
        // window is handed over along with the point.
        const QPoint punkt = mapFromGlobal(QCursor::pos());
        DoExplorerMenu(this, sti, punkt.x(), punkt.y());
    });
}

// Brings everything that depends on the tree's volume up to date under a busy pointer: disk space,
// selection and folder contents at once, the pressed buttons a moment later through the timer.
void frmBrisna::zqTree1_DriveChange()
{
    QApplication::setOverrideCursor(platform::BusyPointer());
    try {
        GetDiskSpaceInfo();
        Merket();
        KatalogInnhold();
        tmrDrive.start();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqTree1_DriveChange"), feil);
    }
    // Qt keeps override cursors on a stack, so the one set at the top must be taken off once, also
    // after a VbError.
    QApplication::restoreOverrideCursor();
}

} // namespace brisna
