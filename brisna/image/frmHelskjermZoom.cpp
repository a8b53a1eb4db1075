// The slide show's two mouse tools on the display: the zoom, which decodes the file again at
// full size and fills the display with the part of it the user framed, and the four black
// masks pulled in from the edges to show a picture piece by piece. Also the display's clicks
// and the toolbar that slides in over the picture in full screen.

#include "brisna/image/frmHelskjerm.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modLysKontrast.h"
#include "common/Bildetype.h"
#include "common/modFreeImage.h"
#include "controls/PersistentSurface.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/image/ImageFileReader.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>

namespace brisna {

namespace {

const QString ZoomModul = QStringLiteral("frmHelskjerm");

// A click without a drag zooms this square of the full picture around the pointer.
constexpr int Klikkflate = 48;
// The depth of the edge zones where a mask is taken hold of.
constexpr int Kantsone = 30;
// In full screen the toolbar slides in when the pointer touches the top rows, and slides away
// once the pointer is this far down.
constexpr int VisVerktoyOver = 1;
constexpr int GliBortUnder = 60;

enum Maske : int { MaskeTopp = 0, MaskeHoyre = 1, MaskeVenstre = 2, MaskeBunn = 3 };

int Hel(double verdi)
{
    return int(platform::RoundHalfEven(verdi));
}

} // namespace

void frmHelskjerm::ArmerZoom()
{
    if (vending_.ZoomSperret)
        return;
    zoomKlar_ = true;
    if (!zoomet_)
        picVis_->setCursor(Qt::CrossCursor);
}

void frmHelskjerm::DesarmerZoom()
{
    zoomKlar_ = false;
    shpZoom_->hide();
    picVis_->unsetCursor();
}

void frmHelskjerm::ZoomImage(float x0, float y0, float dx, float dy, int iShift)
{
    zoomet_ = true;
    try {
        const double px = (x0 - vending_.BildeX) / double(vending_.BildeBredde) * 100;
        const double py = (y0 - vending_.BildeY) / double(vending_.BildeHoyde) * 100;
        const double pw = dx / double(vending_.BildeBredde) * 100;
        const double ph = dy / double(vending_.BildeHoyde) * 100;
        QImage hele;
        const int iType = common::FinnBildetype(common::BildeEndelse(bildefil_));
        if (iType == 1) {
            qint32 w = 0;
            qint32 h = 0;
            hele = common::LoadDib(bildefil_, 0, w, h, FreeImageFlagg(bildefil_, platform::FiRawPreview));
        } else if (iType == 0) {
            hele = platform::ImageFileReader(bildefil_).read();
        }
        if (hele.isNull())
            return;
        QRect kilde(Hel(px * hele.width() / 100), Hel(py * hele.height() / 100), Hel(pw * hele.width() / 100),
                    Hel(ph * hele.height() / 100));
        if (kilde.width() <= 0 || kilde.height() <= 0)
            kilde = QRect(kilde.x() - Klikkflate / 2, kilde.y() - Klikkflate / 2, Klikkflate, Klikkflate);
        float nyBredde = 0;
        float nyHoyde = 0;
        common::FitSizeSingle(float(kilde.width()), float(kilde.height()), float(vending_.VisBredde),
                              float(vending_.VisHoyde), nyBredde, nyHoyde, true);
        QImage flate(picVis_->size(), QImage::Format_RGB32);
        flate.fill(Qt::black);
        QPainter dc(&flate);
        dc.setRenderHint(QPainter::SmoothPixmapTransform, iShift != 1);
        dc.drawImage(
            QRectF((vending_.VisBredde - nyBredde) / 2, (vending_.VisHoyde - nyHoyde) / 2, nyBredde, nyHoyde),
            hele, kilde);
        dc.end();
        PersistentSurface::Keep(picVis_, flate);
        if (sortHvitt_) {
            picVis_->hide();
            LagSortHvitt(picVis_);
            picVis_->show();
        }
        SkjulFilnavn();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(ZoomModul, QStringLiteral("General_ZoomImage"), feil);
    }
}

void frmHelskjerm::SkjulMasker()
{
    for (QWidget* maske : picMaske_)
        maske->hide();
}

bool frmHelskjerm::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (objekt == picVis_) {
        switch (hendelse->type()) {
        case QEvent::MouseButtonPress:
            MusNed(static_cast<QMouseEvent*>(hendelse));
            return true;
        case QEvent::MouseMove:
            MusFlytt(static_cast<QMouseEvent*>(hendelse));
            return true;
        case QEvent::MouseButtonRelease:
            MusOpp(static_cast<QMouseEvent*>(hendelse));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objekt, hendelse);
}

void frmHelskjerm::MusNed(QMouseEvent* mus)
{
    startX_ = float(mus->position().x());
    startY_ = float(mus->position().y());
    if (maskering_)
        VelgMaske(startX_, startY_, true);
}

void frmHelskjerm::MusFlytt(QMouseEvent* mus)
{
    const QPointF sted = mus->position();
    if (isMaximized() && toppHoyde_ == 0) {
        if (sted.y() <= VisVerktoyOver)
            VisVerktoylinjeOverBildet();
        else if (sted.y() > GliBortUnder && shbTopp_->isVisible() && !tmrGli_->isActive())
            tmrGli_->start();
    }
    const bool venstre = mus->buttons().testFlag(Qt::LeftButton);
    if (venstre && zoomKlar_ && !zoomet_) {
        shpZoom_->setGeometry(QRect(QPoint(int(startX_), int(startY_)), sted.toPoint()).normalized());
        shpZoom_->show();
    }
    if (!maskering_)
        return;
    if (venstre)
        DraMaske(float(sted.x()), float(sted.y()));
    else
        VelgMaske(float(sted.x()), float(sted.y()), false);
}

void frmHelskjerm::MusOpp(QMouseEvent* mus)
{
    if (zoomet_) {
        Fullskjerm(-1);
        zoomet_ = false;
        return;
    }
    const QPointF sted = mus->position();
    if (mus->button() == Qt::LeftButton && zoomKlar_) {
        shpZoom_->hide();
        const int iShift = mus->modifiers() == Qt::ShiftModifier ? 1 : 0;
        ZoomImage(startX_, startY_, float(sted.x()) - startX_, float(sted.y()) - startY_, iShift);
        zqbTopp_[19]->setValue(false);
        zqbTopp_[19]->setEnabled(false);
        DesarmerZoom();
        return;
    }
    if (mus->button() == Qt::LeftButton && !maskering_ && AntallBilder() >= 2)
        Kommando(QStringLiteral("frem"));
    else if (mus->button() == Qt::RightButton && AntallBilder() >= 1)
        mnuMeny_->popup(mus->globalPosition().toPoint());
}

// The mask whose edge zone the pointer is in, tested top, bottom, left, right: the last one
// that matches is worked. A mask that shows is taken hold of on its own area (with a zone
// of 30 pixels while it is shallower than that); one that does not, within 30 pixels of its
// edge or, on a move, anywhere between the edge and the picture. Each side zone leaves out 30
// pixels at both ends of its side.
void frmHelskjerm::VelgMaske(float x, float y, bool bBareKant)
{
    const int W = picVis_->width();
    const int H = picVis_->height();
    const bool midtX = x > Kantsone && x < W - Kantsone;
    const bool midtY = y > Kantsone && y < H - Kantsone;
    const auto toleranse = [&](int dybde) { return !bBareKant && dybde < Kantsone ? Kantsone : 0; };
    int valgt = -1;
    const QWidget* topp = picMaske_[MaskeTopp];
    if (midtX && (topp->isVisible() ? y < topp->height() + toleranse(topp->height())
                                    : y < Kantsone || (!bBareKant && y < vending_.BildeY)))
        valgt = MaskeTopp;
    const QWidget* bunn = picMaske_[MaskeBunn];
    const int bunnKant = bunn->y() - toppHoyde_;
    if (midtX &&
        (bunn->isVisible() ? y > bunnKant - toleranse(H - bunnKant)
                           : y > H - Kantsone || (!bBareKant && y > vending_.BildeY + vending_.BildeHoyde)))
        valgt = MaskeBunn;
    const QWidget* venstre = picMaske_[MaskeVenstre];
    if (midtY && (venstre->isVisible() ? x < venstre->width() + toleranse(venstre->width())
                                       : x < Kantsone || (!bBareKant && x < vending_.BildeX)))
        valgt = MaskeVenstre;
    const QWidget* hoyre = picMaske_[MaskeHoyre];
    if (midtY &&
        (hoyre->isVisible() ? x > hoyre->x() - toleranse(W - hoyre->x())
                            : x > W - Kantsone || (!bBareKant && x > vending_.BildeX + vending_.BildeBredde)))
        valgt = MaskeHoyre;
    if (valgt < 0) {
        picVis_->unsetCursor();
        return;
    }
    maskeNr_ = valgt;
    picVis_->setCursor(valgt == MaskeTopp || valgt == MaskeBunn ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void frmHelskjerm::DraMaske(float x, float y)
{
    QWidget* maske = picMaske_[size_t(maskeNr_)];
    maske->raise();
    maske->show();
    const int px = std::max(0, int(x));
    const int py = std::max(0, int(y));
    const int indreHoyde = height();
    switch (maskeNr_) {
    case MaskeTopp:
        maske->setGeometry(0, toppHoyde_, vending_.VisBredde, py);
        break;
    case MaskeHoyre:
        maske->setGeometry(px, toppHoyde_, std::max(0, vending_.VisBredde - px), indreHoyde);
        break;
    case MaskeBunn:
        maske->setGeometry(0, py + toppHoyde_, vending_.VisBredde, std::max(0, indreHoyde - py));
        break;
    default:
        maske->setGeometry(0, toppHoyde_, px, indreHoyde);
        break;
    }
    picListe_->raise();
    update();
}

} // namespace brisna
