// The main window's own events: subclassing, the wheel, the pointer over the wheel targets,
// the face's size and the keys the window sees first.
#include "brisna/main/Vindusvakt.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "controls/zqKontrollerFelles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace brisna {

namespace {

constexpr int MinBredde = 710;
constexpr int MinHoyde = 480;

} // namespace

Vindusvakt::Vindusvakt(const Ruter& ruter, iHovedvindu& hoved, iVert& vert)
    : ruter_(ruter), hoved_(hoved), vert_(vert),
      krokla_(hoved.Eier(), this,
              {platform::kroklamsg::WM_GETMINMAXINFO, platform::kroklamsg::WM_MOVE,
               platform::kroklamsg::WM_SIZE, platform::kroklamsg::WM_MOUSEWHEEL})
{
    VaktHendelser();
}

Vindusvakt::~Vindusvakt() = default;

void Vindusvakt::SetSubclass(bool bPa)
{
    krokla_.SetSubclass(bPa);
}

void Vindusvakt::After(qint32&, QWidget*, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    using namespace platform::kroklamsg;
    switch (uMsg) {
    case WM_GETMINMAXINFO:
        platform::MinMaxInfoOf(lParam).ptMinTrackSize = {MinBredde, MinHoyde};
        break;
    case WM_MOVE:
    case WM_SIZE:
        vert_.FolgForhandsvisning();
        vert_.DriveListJuster();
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
void Vindusvakt::HjulDreid(int avstand)
{
    const bool mot = avstand < 0;
    if (*ruter_.FaneRulling)
        vert_.FaneRull(mot ? 1 : 0);
    else if (*ruter_.SpesRulling)
        vert_.SpesScroll(!mot);
    else if (*ruter_.DriveRulling)
        vert_.DriveScroll(!mot);
}

// The window watches the tab heads, the button columns and its face for the pointer and their
// size, and sees each key before the control that has the focus: that control carries the
// window's filter for as long as it has the focus, and the window itself when none has.
void Vindusvakt::VaktHendelser()
{
    for (QWidget* w : {ruter_.shbFane2, ruter_.picSpes, ruter_.picDrive, ruter_.flate})
        w->installEventFilter(this);
    hoved_.Eier()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &Vindusvakt::FokusByttet);
}

void Vindusvakt::FokusByttet(QWidget* gammel, QWidget* ny)
{
    if (gammel != nullptr && !ErVaktet(gammel))
        gammel->removeEventFilter(this);
    if (ny != nullptr && ny->window() == hoved_.Eier())
        ny->installEventFilter(this);
}

bool Vindusvakt::ErVaktet(const QWidget* w) const
{
    return w == hoved_.Eier() || w == ruter_.shbFane2 || w == ruter_.picSpes || w == ruter_.picDrive ||
           w == ruter_.flate;
}

bool Vindusvakt::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Enter || type == QEvent::Leave) &&
        (watched == ruter_.shbFane2 || watched == ruter_.picSpes || watched == ruter_.picDrive)) {
        const bool inne = type == QEvent::Enter;
        *(watched == ruter_.shbFane2  ? ruter_.FaneRulling
          : watched == ruter_.picSpes ? ruter_.SpesRulling
                                      : ruter_.DriveRulling) = inne;
    } else if (type == QEvent::Resize && watched == ruter_.flate) {
        vert_.Form_Resize();
    } else if (type == QEvent::Resize && (watched == ruter_.picSpes || watched == ruter_.picDrive)) {
        watched == ruter_.picSpes ? vert_.SpesListJuster() : vert_.DriveListJuster();
    } else if (type == QEvent::KeyRelease && SerTastenForst(watched)) {
        const auto* tast = static_cast<QKeyEvent*>(event);
        if (!tast->isAutoRepeat())
            Form_KeyUp(tast->key(), zqKontrollerFelles::VbShift(tast->modifiers()));
    }
    return QObject::eventFilter(watched, event);
}

// The window sees a key once, before the control that has the focus (a key a control
// passes on reaches its parents too, and must not count again).
bool Vindusvakt::SerTastenForst(QObject* watched) const
{
    const QWidget* vindu = hoved_.Eier();
    if (!vindu->isActiveWindow())
        return false;
    const QWidget* fokus = QApplication::focusWidget();
    return fokus != nullptr ? watched == fokus && fokus->window() == vindu : watched == vindu;
}

void Vindusvakt::Form_KeyUp(int KeyCode, int Shift)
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
        vert_.mnuFilEgenskaper_Click();
    }
}

} // namespace brisna
