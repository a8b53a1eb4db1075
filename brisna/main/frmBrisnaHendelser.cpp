// The window's own events: subclassing, keys, the folder tree and the
// first list, and the window-level services of the frame.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Omradekobling.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellInfo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace brisna {

namespace {

constexpr int MinBredde = 710;
constexpr int MinHoyde = 480;

} // namespace

void frmBrisna::SetSubclass(bool bPa)
{
    using namespace platform::kroklamsg;
    if (!bPa) {
        if (krokla_)
            krokla_->Unsubclass();
        krokla_.reset();
        return;
    }
    if (!krokla_) {
        krokla_ = std::make_unique<platform::Krokla>();
        for (const int melding : {WM_GETMINMAXINFO, WM_MOVE, WM_SIZE, WM_MOUSEWHEEL})
            krokla_->AddMessage(melding);
        krokla_->Subclass(this, this);
    }
}

void frmBrisna::After(qint32&, QWidget*, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    using namespace platform::kroklamsg;
    switch (uMsg) {
    case WM_GETMINMAXINFO:
        platform::MinMaxInfoOf(lParam).ptMinTrackSize = {MinBredde, MinHoyde};
        break;
    case WM_MOVE:
    case WM_SIZE:
        Forhandsvisningen().FolgForhandsvisning();
        Knappekolonnene().DriveListJuster();
        break;
    case WM_MOUSEWHEEL:
        HjulDreid(platform::HiWord(wParam));
        break;
    default:
        break;
    }
}

// The wheel goes to the first of the tab heads, the special-folder column and the drive
// column that the pointer is over; a turn towards the user goes on, away goes back.
void frmBrisna::HjulDreid(int avstand)
{
    const bool mot = avstand < 0;
    if (Faner().FaneRulling)
        Faner().FaneRull(mot ? 1 : 0);
    else if (Knappekolonnene().SpesRulling)
        Knappekolonnene().SpesScroll(!mot);
    else if (Knappekolonnene().DriveRulling)
        Knappekolonnene().DriveScroll(!mot);
}

// The window watches the tab heads, the button columns and its face for the pointer and their
// size, and sees each key before the control that has the focus: that control carries the
// window's filter for as long as it has the focus, and the window itself when none has.
void frmBrisna::VaktHendelser()
{
    for (QWidget* w : {static_cast<QWidget*>(Faner().shbFane2()), Knappekolonnene().picSpes(),
                       Knappekolonnene().picDrive(), flate_})
        w->installEventFilter(this);
    installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &frmBrisna::FokusByttet);
}

void frmBrisna::FokusByttet(QWidget* gammel, QWidget* ny)
{
    if (gammel != nullptr && !ErVaktet(gammel))
        gammel->removeEventFilter(this);
    if (ny != nullptr && ny->window() == this)
        ny->installEventFilter(this);
}

bool frmBrisna::ErVaktet(const QWidget* w) const
{
    return w == this || w == Faner().shbFane2() || w == Knappekolonnene().picSpes() ||
           w == Knappekolonnene().picDrive() || w == flate_;
}

bool frmBrisna::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Enter || type == QEvent::Leave) &&
        (watched == Faner().shbFane2() || watched == Knappekolonnene().picSpes() ||
         watched == Knappekolonnene().picDrive())) {
        const bool inne = type == QEvent::Enter;
        (watched == Faner().shbFane2()            ? Faner().FaneRulling
         : watched == Knappekolonnene().picSpes() ? Knappekolonnene().SpesRulling
                                                  : Knappekolonnene().DriveRulling) = inne;
    } else if (type == QEvent::Resize && watched == flate_) {
        Form_Resize();
    } else if (type == QEvent::Resize &&
               (watched == Knappekolonnene().picSpes() || watched == Knappekolonnene().picDrive())) {
        watched == Knappekolonnene().picSpes() ? Knappekolonnene().SpesListJuster()
                                               : Knappekolonnene().DriveListJuster();
    } else if (type == QEvent::KeyRelease && SerTastenForst(watched)) {
        const auto* tast = static_cast<QKeyEvent*>(event);
        if (!tast->isAutoRepeat()) {
            const Qt::KeyboardModifiers m = tast->modifiers();
            Form_KeyUp(tast->key(), ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                                        ((m & Qt::AltModifier) ? 4 : 0));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The window sees a key once, before the control that has the focus (a key a control
// passes on reaches its parents too, and must not count again).
bool frmBrisna::SerTastenForst(QObject* watched) const
{
    if (!isActiveWindow())
        return false;
    const QWidget* fokus = QApplication::focusWidget();
    return fokus != nullptr ? watched == fokus && fokus->window() == this : watched == this;
}

void frmBrisna::Form_KeyUp(int KeyCode, int Shift)
{
    BrisnaTilstand& t = Tilstand();
    if (KeyCode == Qt::Key_Escape) {
        t.Avbryt = true;
        t.UtskriftAvbryt = true;
        t.SeekPagar = false;
        t.SeekStopp = true;
        t.StoppSummering = true;
    } else if (KeyCode == Qt::Key_F10) {
        Vinduer().Mediaspiller.LukkOmApen();
    } else if ((KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) && (Shift == 4 || Shift == 6)) {
        // The File menu's command decides which window: the program's own for the list and
        // the volume roots, the shell's for a folder of the tree.
        Filkommandoene().mnuFilEgenskaper_Click();
    }
}

// The shell's small icon of the path, drawn alone into the 16 × 16 picture box.
bool frmBrisna::TegnLiteIkon(const QString& sti, const QColor& bakgrunn)
{
    picDriveIcon16_ = QPixmap(16, 16);
    picDriveIcon16_.fill(bakgrunn.isValid() ? bakgrunn : QApplication::palette().color(QPalette::Window));
    const QIcon ikon = platform::ShellIcon(sti);
    if (ikon.isNull())
        return false;
    QPainter dc(&picDriveIcon16_);
    ikon.paint(&dc, QRect(0, 0, 16, 16));
    return true;
}

void frmBrisna::VisHjelp(const QString& sHjelpefil)
{
    brisna::VisHjelp(Hovedvindu(), this, sHjelpefil, false, {}, false);
}

} // namespace brisna
