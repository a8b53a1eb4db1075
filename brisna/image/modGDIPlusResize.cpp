#include "brisna/image/modGDIPlusResize.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modZQFunk.h"
#include "controls/PersistentSurface.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/PictureBudget.h"
#include "platform/image/PixelBudget.h"
#include "platform/text/Format.h"

#include <QWidget>
#include <exception>
#include <new>
#include <optional>

namespace brisna {

namespace {

constexpr double StandardDpi = 96.0;

// The reader format of a file Qt's readers or the metafile reader can take: decided by
// content, except for metafiles. Nothing for enhanced metafiles, which nothing here reads.
std::optional<QByteArray> LeserFormat(const QString& sFil)
{
    const QString endelse = FinnFilendelsen(sFil);
    if (endelse == "EMF")
        return std::nullopt;
    if (endelse == "WMF")
        return QByteArrayLiteral("wmf");
    return QByteArray();
}

float ToDesimaler(double verdi)
{
    return float(platform::RoundHalfEven(verdi * 100.0) / 100.0);
}

void TegnInn(QPainter& dc, const QImage& bilde, const QRect& rektangel)
{
    if (rektangel.size() == bilde.size()) {
        dc.drawImage(rektangel.topLeft(), bilde);
        return;
    }
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.drawImage(rektangel, bilde, bilde.rect());
}

} // namespace

bool GetImageInfo(const QString& sFil, Bildeinfo& udtInfo)
{
    const QString endelse = FinnFilendelsen(sFil);
    if (endelse == "DIB" || endelse == "CUR" || endelse == "RLE")
        return false;
    const std::optional<QByteArray> format = LeserFormat(sFil);
    if (!format)
        return false;
    platform::ImageFileReader leser(sFil, *format);
    const QSize storrelse = leser.size();
    if (!storrelse.isValid() || storrelse.isEmpty())
        return false;
    double dpi = leser.dotsPerInch();
    if (dpi <= 0)
        dpi = StandardDpi;
    udtInfo.Bredde = storrelse.width();
    udtInfo.Hoyde = storrelse.height();
    udtInfo.Dpi = float(platform::RoundHalfEven(dpi));
    udtInfo.BreddeCm = ToDesimaler(storrelse.width() / dpi * 2.54);
    udtInfo.HoydeCm = ToDesimaler(storrelse.height() / dpi * 2.54);
    return true;
}

QRect gdipResizeRect(const QSize& bilde, int lBredde, int lHoyde, bool bBeholdForhold)
{
    if (!bBeholdForhold)
        return QRect(0, 0, lBredde, lHoyde);
    if (bilde.height() == 0 || lHoyde == 0)
        return {};
    const double forhold = double(bilde.width()) / bilde.height();
    qint64 tegnetBredde = lBredde;
    qint64 tegnetHoyde = lHoyde;
    if (forhold > double(lBredde) / lHoyde)
        tegnetHoyde = platform::RoundHalfEven(lBredde / forhold);
    else
        tegnetBredde = platform::RoundHalfEven(lHoyde * forhold);
    const qint64 x = platform::RoundHalfEven((lBredde - tegnetBredde) / 2.0);
    const qint64 y = platform::RoundHalfEven((lHoyde - tegnetHoyde) / 2.0);
    // A shrunk picture is drawn one pixel wider to the left and top, so its first row and
    // column are not left pale where the smoothing meets the edge.
    if (tegnetBredde < bilde.width() || tegnetHoyde < bilde.height())
        return QRect(int(x - 1), int(y - 1), int(tegnetBredde + 1), int(tegnetHoyde + 1));
    return QRect(int(x), int(y), int(tegnetBredde), int(tegnetHoyde));
}

void gdipResize(const QImage& bilde, QPainter& dc, int lBredde, int lHoyde, bool bBeholdForhold)
{
    try {
        const QRect rektangel = gdipResizeRect(bilde.size(), lBredde, lHoyde, bBeholdForhold);
        if (!rektangel.isEmpty() && !bilde.isNull())
            TegnInn(dc, bilde, rektangel);
    } catch (const std::bad_alloc&) {
        FeilRegistrer("modGDIPlusResize", "General_gdipResize", 7, QStringLiteral("Out of memory"));
    } catch (const std::exception& feil) {
        FeilRegistrer("modGDIPlusResize", "General_gdipResize", 5, QString::fromLocal8Bit(feil.what()));
    }
}

QImage gdipLoadPicture(const QString& sFil, int& lBredde, int& lHoyde, const QColor& lBakgrunn,
                       bool bBeholdForhold)
{
    const std::optional<QByteArray> format = LeserFormat(sFil);
    if (!format)
        return {};
    platform::ImageFileReader leser(sFil, *format);
    const QSize egen = leser.size();
    if (!egen.isValid() || egen.isEmpty())
        return {};
    // The picture's own size is written back only with a picture drawn.
    const bool egenStorrelse = lBredde == -1 || lHoyde == -1;
    const int bredde = egenStorrelse ? egen.width() : lBredde;
    const int hoyde = egenStorrelse ? egen.height() : lHoyde;
    const QRect rektangel = gdipResizeRect(egen, bredde, hoyde, bBeholdForhold);
    // Decoded at the drawn size where that is smaller: a 12-megapixel JPEG shown at 300 pixels
    // never exists at its full size, and a JPEG too large to decode whole is shown all the same.
    const bool mindre =
        !rektangel.isEmpty() && rektangel.width() < egen.width() && rektangel.height() < egen.height();
    const QSize lest = mindre ? rektangel.size() : QSize();
    // The surface and the decode are counted together and held as one share of the budget,
    // before either is begun: a small file that states a huge picture gets neither.
    const qint64 bilde = rektangel.isEmpty() ? 0 : leser.cost(lest);
    const qint64 flate = platform::PictureBytes(bredde, hoyde, 32);
    if (bilde < 0 || flate <= 0)
        return {};
    const platform::PictureBudget::Reservation reservasjon = platform::PictureBudget::Reserve(bilde + flate);
    if (!reservasjon)
        return {};
    QImage tegnet(bredde, hoyde, QImage::Format_RGB32);
    if (tegnet.isNull())
        return {};
    tegnet.fill(lBakgrunn);
    if (!rektangel.isEmpty()) {
        const QImage lestBilde = leser.read(lest, reservasjon);
        if (lestBilde.isNull())
            return {};
        QPainter dc(&tegnet);
        TegnInn(dc, lestBilde, rektangel);
    }
    lBredde = bredde;
    lHoyde = hoyde;
    return tegnet;
}

void gdipLoadPictureBox(QWidget* picBoks, const QString& sFil, int lBredde, int lHoyde)
{
    const QImage bilde = gdipLoadPicture(sFil, lBredde, lHoyde, Qt::white, true);
    if (bilde.isNull())
        PersistentSurface::Clear(picBoks);
    else
        PersistentSurface::Keep(picBoks, bilde);
}

} // namespace brisna
