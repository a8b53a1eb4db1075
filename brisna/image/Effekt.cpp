/*
 * Plays a transition as a list of numbers, shown one per timer tick. Kjor prepares the surfaces,
 * takes the list from Trinn, and spins a local event loop in which each tick calls VisTrinn;
 * Avslutt then clears up. Phase 0 leaves its curtain or snapshot in place for phase 1 to remove,
 * so the phases must run in that order with the same kind. The flag rask_ outlives a phase and
 * makes later ones jump to their last step.
 */
#include "brisna/image/Effekt.h"

#include "brisna/core/FeilRegistrer.h"
#include "controls/PersistentSurface.h"
#include "platform/text/VbError.h"

#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace brisna {

namespace {

// The curtain goes this far past the display, the sliding snapshot this far, so a window made
// taller since the last layout is still covered.
constexpr int GardinForbi = 50;
constexpr int SkyvForbi = 20;

QImage SvartBilde(const QSize& storrelse)
{
    QImage bilde(storrelse, QImage::Format_RGB32);
    bilde.fill(Qt::black);
    return bilde;
}

} // namespace

Effekt::Effekt(QWidget* picVis, QWidget* picSkyv, QWidget* txtEffekt, QWidget* picListe,
               const QString& sVindu)
    : picVis_(picVis), picSkyv_(picSkyv), txtEffekt_(txtEffekt), picListe_(picListe), vindu_(sVindu),
      tikk_(new QTimer(this))
{
    // Qt's default coarse timer may stray by some percent from the interval.
    tikk_->setTimerType(Qt::PreciseTimer);
}

Effekt::~Effekt()
{
    // The object can be deleted by an event handled inside Kjor's loop; this lets that loop
    // return.
    if (loop_ != nullptr)
        loop_->quit();
}

QList<int> Effekt::Trinn(int nEffekt, int nFase, int S, int H)
{
    QList<int> trinn;
    // A step of zero would never reach the end of the loops below.
    if (S <= 0)
        return trinn;
    const int A = S / 2;
    switch (nEffekt) {
    case Rullegardin:
        // With H 600 and S 20 the curtain falls 0, 20 … 640 and rises 650, 630 … 10. It never
        // reaches 0 on the way up; Avslutt hides the rest.
        if (nFase == 0)
            for (int h = 0; h <= H + GardinForbi; h += S)
                trinn.append(h);
        else
            for (int h = H + GardinForbi; h >= 0; h -= S)
                trinn.append(h);
        break;
    case SkyvNed:
        if (nFase == 1)
            for (int y = 0; y <= H + SkyvForbi; y += S)
                trinn.append(y);
        break;
    case ToneNedOpp:
    case MykOvergang:
        // Alpha moves by half the speed: S 10 gives 0, 5 … 255, while S 20 stops at 250. The soft
        // blend has no steps in phase 0, which only saves the old picture.
        if (nEffekt == ToneNedOpp || nFase == 1)
            for (int a = 0; a <= 255; a += A)
                trinn.append(a);
        break;
    default:
        break;
    }
    return trinn;
}

void Effekt::Kjor(int nEffekt, int nFase, int S, int lTopp)
{
    // Tells after the loop whether this object still exists; if not, no member may be touched.
    const QPointer<Effekt> selv(this);
    topp_ = lTopp;
    try {
        if (picVis_ == nullptr)
            return;
        Forbered(nEffekt, nFase);
        const QList<int> trinn = Trinn(nEffekt, nFase, S, picVis_->height());
        qsizetype vist = 0;
        if (!rask_ && !trinn.isEmpty()) {
            QEventLoop loop;
            loop_ = &loop;
            const auto forbindelse = connect(tikk_, &QTimer::timeout, &loop, [&] {
                if (vist < trinn.size() && picVis_ != nullptr) {
                    VisTrinn(nEffekt, trinn[vist]);
                    emit Steg(trinn[vist]);
                    ++vist;
                }
                if (vist >= trinn.size() || picVis_ == nullptr)
                    loop.quit();
            });
            tikk_->start(TikkMs);
            loop.exec();
            if (selv == nullptr)
                return;
            // loop_ points to a local variable, so it must be cleared before this block ends.
            tikk_->stop();
            disconnect(forbindelse);
            loop_ = nullptr;
        }
        // Reached with steps left when Fullfor cut the phase short or rask_ skipped it: the last
        // value is drawn at once. An empty list fails the test, so last() always has a value.
        if (vist < trinn.size() && picVis_ != nullptr)
            VisTrinn(nEffekt, trinn.last());
        Avslutt(nEffekt, nFase);
    } catch (const platform::VbError& feil) {
        loop_ = nullptr;
        if (txtEffekt_ != nullptr)
            txtEffekt_->hide();
        FeilRegistrer(vindu_, QStringLiteral("General_Effekt"), feil);
    }
}

void Effekt::Fullfor()
{
    rask_ = true;
    if (loop_ != nullptr)
        loop_->quit();
}

void Effekt::Forbered(int nEffekt, int nFase)
{
    switch (nEffekt) {
    case Rullegardin:
        if (picListe_ != nullptr)
            picListe_->raise();
        txtEffekt_->raise();
        // Phase 1 skips this and starts from the height that phase 0 left.
        if (nFase == 0)
            txtEffekt_->setGeometry(0, 0, picVis_->width(), 0);
        txtEffekt_->show();
        break;
    case SkyvNed:
        if (nFase == 0)
            Snapshot();
        break;
    case ToneNedOpp:
        if (nFase == 0) {
            Snapshot();
            grunn_ = PersistentSurface::Kept(picSkyv_);
            picReserve_ = SvartBilde(picVis_->size());
        } else {
            grunn_ = SvartBilde(picVis_->size());
            picReserve_ = PersistentSurface::Picture(picVis_);
            // Covers the new picture with full black before the first tick; at S 20 the fade-out
            // ended at 250 of 255, with a trace of the old picture left.
            Blend(0);
        }
        break;
    case MykOvergang:
        if (nFase == 0) {
            Snapshot();
            grunn_ = PersistentSurface::Kept(picSkyv_);
        } else {
            picReserve_ = PersistentSurface::Picture(picVis_);
        }
        break;
    default:
        break;
    }
}

// The snapshot surface takes the display's place and picture, in front of it and behind the
// side panel.
void Effekt::Snapshot()
{
    // Hidden until it has its new place and picture, so old contents do not flash up.
    picSkyv_->hide();
    picSkyv_->raise();
    if (picListe_ != nullptr)
        picListe_->raise();
    picSkyv_->setGeometry(0, picVis_->y(), picVis_->width(), picVis_->height());
    PersistentSurface::Keep(picSkyv_, PersistentSurface::Picture(picVis_));
    picSkyv_->show();
}

void Effekt::VisTrinn(int nEffekt, int iVerdi)
{
    switch (nEffekt) {
    case Rullegardin:
        txtEffekt_->setGeometry(0, 0, picVis_->width(), iVerdi);
        break;
    case SkyvNed:
        picSkyv_->move(0, topp_ + iVerdi);
        break;
    default:
        Blend(iVerdi);
        break;
    }
}

// Alpha 0 shows grunn_ alone, 255 picReserve_ alone, and 51 a fifth of it. Painting detaches the
// copy from grunn_, so every step blends from the untouched ground and the alphas do not add up.
void Effekt::Blend(int nAlfa)
{
    QImage bilde = grunn_.isNull() ? SvartBilde(picVis_->size()) : grunn_;
    QPainter dc(&bilde);
    dc.setOpacity(nAlfa / 255.0);
    dc.drawImage(QRect(QPoint(0, 0), picVis_->size()), picReserve_);
    dc.end();
    PersistentSurface::Keep(picSkyv_, bilde);
}

void Effekt::Avslutt(int nEffekt, int nFase)
{
    // The cover stays up while the new picture is loaded behind it.
    if (nFase == 0)
        return;
    if (nEffekt == Rullegardin) {
        txtEffekt_->hide();
        return;
    }
    picSkyv_->hide();
    PersistentSurface::Clear(picSkyv_);
    grunn_ = QImage();
    picReserve_ = QImage();
}

} // namespace brisna
