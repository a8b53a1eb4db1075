/*
 * Sizes and places the thumbnail cells in an inner widget that slides behind an outer one. The
 * kept column count kolonner_ ties the parts together: the size buttons and the menu turn a size
 * into columns, Juster and BeholdKolonner raise justerVedResize_, and EtterResize, run after the
 * window's layout, turns the count back into a size. JusterMinibilder lays the cells out at a new
 * size, JusterRutenett at the one they have, and both hand the height reached to Rullefelt, which
 * settles the scroll bar and the inner width.
 */
#include "brisna/overview/Oversiktomlegging.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/Oversiktflater.h"
#include "controls/GdiPaint.h"
#include "controls/UpdatesLock.h"
#include "controls/zqTButton.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <cmath>
#include <optional>

namespace brisna {

namespace {

// The adaptive wheel step aims at a row taking between these two times (seconds).
constexpr double RadKortest = 0.2;
constexpr double RadLengst = 0.3;

} // namespace

Oversiktomlegging::Oversiktomlegging(iVert& vert, const Oversiktflater& flater) : vert_(vert), flater_(flater)
{
    connect(flater_.vsc1, &QScrollBar::valueChanged, this, &Oversiktomlegging::vsc1_Change);
    // Starting a running timer begins its 250 ms again, so a burst of JusterSnart calls ends in
    // one re-flow after the last of them.
    tmrJuster_.setSingleShot(true);
    tmrJuster_.setInterval(250);
    connect(&tmrJuster_, &QTimer::timeout, this, &Oversiktomlegging::JusterRutenett);
}

void Oversiktomlegging::JusterMinibilder(int lStorrelse)
{
    const int s = oversiktrutenett::KlemStorrelse(lStorrelse);
    QWidget* inn = flater_.picBoksInn;
    const UpdatesLock las(inn);
    leggerOm_ = true;
    vert_.SettStorrelse(s, s);
    const int antall = vert_.AntallCeller();
    std::optional<platform::Timeglass> timeglass;
    if (antall > 102)
        timeglass.emplace();
    const int bredde =
        oversiktrutenett::Plassbredde(antall, flater_.picBoksUt->size(), oversiktrutenett::Rullebredde, s);
    oversiktrutenett::Celleplasserer plasserer(bredde, oversiktrutenett::Reserve(s), s,
                                               oversiktrutenett::Omlegging);
    bool skjul = false;
    for (int i = 0; i < antall; ++i) {
        // Once a cell finds no room, skjul stays true and HarPlass is not asked again: if cell 40
        // does not fit, cell 40 and all after it are hidden.
        skjul = skjul || !plasserer.HarPlass();
        if (skjul) {
            vert_.SkjulCelle(i);
            continue;
        }
        vert_.VisKopi(i);
        vert_.PlasserCelle(i, plasserer.Neste(), true, 1);
    }
    // The height must be set before Rullefelt runs, because Rullefelt keeps the height it finds
    // when it changes the width.
    inn->resize(inn->width(), plasserer.IndreHoyde());
    Rullefelt(plasserer.IndreHoyde());
    vert_.Aktivramme();
    leggerOm_ = false;
    vert_.MerknadMarker();
    inn->update();
}

void Oversiktomlegging::JusterRutenett()
{
    QWidget* inn = flater_.picBoksInn;
    QWidget* ut = flater_.picBoksUt;
    const UpdatesLock las(inn);
    const int mini = vert_.MiniBredde();
    const bool rulle = flater_.vsc1->isVisible();
    const int reserve = oversiktrutenett::Reserve(mini, rulle);
    if (!rulle)
        inn->setGeometry(0, 0, ut->width(), inn->height());
    // Rullefelt narrows the inner area only when it finds the bar hidden, so the bar is hidden
    // first and comes back if the cells still need it.
    flater_.vsc1->hide();
    oversiktrutenett::Celleplasserer plasserer(ut->width(), reserve, mini, oversiktrutenett::Omflyt);
    for (int i = 0; i < vert_.AntallCeller(); ++i) {
        if (!plasserer.HarPlass())
            break;
        vert_.PlasserCelle(i, plasserer.Neste(), false, 1);
    }
    inn->resize(rulle ? ut->width() - oversiktrutenett::Rullebredde : ut->width(), plasserer.IndreHoyde());
    Rullefelt(plasserer.IndreHoyde());
    vert_.Aktivramme();
    // Counted last, since Rullefelt may just have changed the inner width.
    kolonner_ = oversiktrutenett::VisteKolonner(inn->width(), mini);
}

void Oversiktomlegging::Juster(double dKolonner)
{
    // With 5 columns kept, Juster(-1) leaves 4, and EtterResize then picks the size for 4. The
    // default 0 refits the same count to a new width.
    kolonner_ += dKolonner;
    justerVedResize_ = true;
    vert_.Form_Resize();
}

void Oversiktomlegging::BeholdKolonner()
{
    // Before the first page is laid out the thumbnails keep the columns they stand in.
    if (kolonner_ <= 0)
        kolonner_ = oversiktrutenett::VisteKolonner(flater_.picBoksInn->width(), vert_.MiniBredde());
    justerVedResize_ = true;
}

void Oversiktomlegging::EtterResize()
{
    QWidget* inn = flater_.picBoksInn;
    if (justerVedResize_) {
        // Cleared before the work, so a request is used up even when the size calculation throws.
        justerVedResize_ = false;
        if (kolonner_ > 0) {
            try {
                JusterMinibilder(oversiktrutenett::StorrelseForKolonner(inn->width(), kolonner_));
            } catch (const platform::VbError&) {
                // No column left: the size stays.
            }
        }
    }
    if (inn->height() > flater_.picBoksUt->height())
        Rullefelt(inn->height());
}

void Oversiktomlegging::Rullefelt(int lIndreHoyde)
{
    QWidget* inn = flater_.picBoksInn;
    QWidget* ut = flater_.picBoksUt;
    QScrollBar* rulle = flater_.vsc1;
    const int ytre = ut->height();
    if (lIndreHoyde > ytre) {
        if (!rulle->isVisible()) {
            rulle->show();
            inn->resize(ut->width() - oversiktrutenett::Rullebredde, inn->height());
        }
        rulle->setEnabled(true);
        // An inner height of 1000 behind an outer one of 600 gives a maximum of 400, where the two
        // bottom edges meet. Lowering the maximum below the current value pulls the value down,
        // and vsc1_Change moves the area along.
        rulle->setMaximum(lIndreHoyde - ytre);
        rulle->setPageStep(ytre);
    } else {
        // valueChanged is not emitted when the value already is 0, so the area is also moved to
        // the top explicitly below.
        rulle->setValue(0);
        rulle->hide();
        inn->move(0, 0);
        inn->resize(ut->width(), inn->height());
    }
}

void Oversiktomlegging::vsc1_Change(int v)
{
    flater_.picBoksInn->move(0, -v);
    flater_.lblStatus[3]->setText(QStringLiteral("Pos: ") + QString::number(v));
}

void Oversiktomlegging::TegnRuter(QPainter& dc) const
{
    dc.setPen(zqKontrollerFelles::OleToQColor(FargeTemaPalettet().TemaGridLineColor));
    const int hoyde = flater_.picBoksInn->height();
    const int bredde = flater_.picBoksInn->width();
    const int mini = vert_.MiniBredde();
    // Lines start 4 pixels right of the first thumbnail and repeat at the column pitch: at 150
    // pixels wide the first stands at x = 154.
    for (int x = mini + 4; x < bredde; x += oversiktrutenett::Kolonneavstand(mini))
        dc.drawLine(x, 0, x, hoyde - 3);
    const int miniHoyde = vert_.MiniHoyde();
    for (int y = miniHoyde + 16; y < hoyde; y += oversiktrutenett::Radavstand(miniHoyde))
        dc.drawLine(0, y, bredde, y);
}

void Oversiktomlegging::updSize_DownClick()
{
    try {
        const int bredde = flater_.picBoksInn->width();
        kolonner_ = oversiktrutenett::Kolonner(bredde, vert_.MiniBredde(), 1.1);
        const int storrelse = oversiktrutenett::StorrelseForKolonner(bredde, kolonner_);
        vert_.SettStorrelse(storrelse, storrelse);
        platform::DoEvents(flater_.vindu);
        // The size is read again because events handled in DoEvents, such as a resize, may have
        // changed it.
        JusterMinibilder(vert_.MiniBredde());
    } catch (const platform::VbError& feil) {
        if (feil.number() != 11)
            FeilRegistrer(Oversiktmodul, QStringLiteral("updSize_DownClick"), feil);
    }
}

void Oversiktomlegging::updSize_UpClick()
{
    try {
        const int bredde = flater_.picBoksInn->width();
        const int kolonner = oversiktrutenett::Kolonner(bredde, vert_.MiniBredde(), -0.9);
        const int storrelse = oversiktrutenett::StorrelseForKolonner(bredde, kolonner);
        // Kept only after the size calculation has succeeded; if that throws, the old count and
        // size both stand.
        kolonner_ = kolonner;
        vert_.SettStorrelse(storrelse, storrelse);
        platform::DoEvents(flater_.vindu);
        JusterMinibilder(vert_.MiniBredde());
    } catch (const platform::VbError& feil) {
        if (feil.number() != 11)
            FeilRegistrer(Oversiktmodul, QStringLiteral("updSize_UpClick"), feil);
    }
}

void Oversiktomlegging::mnuSkanA_Click(int Index)
{
    if (Index < 2 || Index > 10)
        return;
    const int storrelse = Index * 30;
    // Item 4 asks for 120 pixels, but only its column count lasts: the layout started by Juster
    // derives the size from that count, so it may differ from 120.
    kolonner_ = oversiktrutenett::Kolonner(flater_.picBoksInn->width(), storrelse, 1.1);
    vert_.SettStorrelse(storrelse, storrelse);
    Juster();
}

void Oversiktomlegging::VisSkanMeny()
{
    QMenu* meny = flater_.mnuSkan;
    const int mini = vert_.MiniBredde();
    meny->findChild<QAction*>(QStringLiteral("mnuSkanA(0)"))
        ->setText(QStringLiteral("Thumbnail størrelse (%1 x %1)").arg(mini));
    // An item is ticked only on an exact match: 150 ticks item 5, 155 ticks none.
    for (int n = 2; n <= 10; ++n)
        meny->findChild<QAction*>(QStringLiteral("mnuSkanA(%1)").arg(n))->setChecked(n * 30 == mini);
    const zqTButton* skan = flater_.zqbTopp[oversiktverktoy::Skan];
    meny->popup(skan->mapToGlobal(QPoint(0, skan->height() + 4)));
}

// The view moves a row in steps of HjulSteg pixels, painted one by one. Each position is
// counted from where the notch began, so rounding never adds up and a notch is one row.
void Oversiktomlegging::HjulRull(int bOpp)
{
    QScrollBar* rulle = flater_.vsc1;
    hjulSteg_ = std::max(hjulSteg_, 1.0);
    if (!rulle->isVisible()) {
        hjulSteg_ = 1;
        return;
    }
    const int rad = oversiktrutenett::Radavstand(vert_.MiniHoyde());
    const int retning = bOpp == -1 ? -1 : 1;
    const int start = rulle->value();
    QElapsedTimer tid;
    tid.start();
    double flyttet = 0;
    while (flyttet < rad) {
        flyttet = std::min<double>(rad, flyttet + hjulSteg_);
        // A step of 2.5 from position 100 downwards gives 102, 105 and 108, as halves round to
        // even. The last step is cut to end exactly on the row.
        rulle->setValue(start + retning * int(std::nearbyint(flyttet)));
        flater_.picBoksUt->repaint();
    }
    // At an end the bar refuses to go further, so repaints without movement would distort the
    // timing; the step size is then left alone.
    const bool vedEnden = retning < 0 ? rulle->value() == 0 : rulle->value() == rulle->maximum();
    if (vedEnden)
        return;
    const double sekunder = double(tid.nsecsElapsed()) / 1e9;
    // A slow row gets larger and so fewer steps next time, a fast one smaller steps. A result
    // below 1 is raised to 1 when the next notch starts.
    if (sekunder > RadLengst)
        hjulSteg_ += 0.5;
    else if (sekunder < RadKortest)
        hjulSteg_ -= 0.5;
}

} // namespace brisna
