#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Bildeinfo.h"
#include "brisna/image/Bildevending.h"
#include "brisna/image/frmCompare.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"
#include "common/Bildetype.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "platform/image/ImageFileReader.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace brisna {

// The existing pictures of Filbuffer that the window can show (image kinds 0 to 2).
void frmCompare::LesListe()
{
    bilder_.clear();
    for (const QString& sti : std::as_const(Tilstand().Filbuffer))
        if (FilFinnes(sti) && common::ErBildetype(common::FinnBildetype(common::BildeEndelse(sti))))
            bilder_.push_back({sti, {}, nullptr, nullptr});
}

// Decodes every picture, fitted to the screen. A picture that cannot be read is left out, with
// its controls, and the others load: one bad file must not leave the rest of the window empty.
void frmCompare::Scan()
{
    const platform::Timeglass timeglass;
    const QScreen* skjerm = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QSize S = skjerm != nullptr ? skjerm->geometry().size() : QSize(1024, 768);
    pgr1_->setMaxValue(qint32(bilder_.size()));
    pgr1_->setValue(0);
    pgr1_->show();
    if (!platform::DoEvents(this) || lukket_)
        return;
    int i = 0;
    for (auto bilde = bilder_.begin(); bilde != bilder_.end();) {
        pgr1_->setValue(++i);
        try {
            bilde->picKrymp = Dekod(bilde->sti, S);
        } catch (const platform::VbError& feil) {
            bilde->picKrymp = QImage();
            const int n = feil.number();
            if (n != 53 && n != 76 && n != 380 && n != 481)
                FeilRegistrer(objectName(), QStringLiteral("General_Scan"), feil);
        }
        if (bilde->picKrymp.isNull()) {
            for (QWidget* kontroll : {static_cast<QWidget*>(bilde->img), static_cast<QWidget*>(bilde->chk)})
                if (kontroll != nullptr) {
                    kontroll->hide();
                    kontroll->deleteLater();
                }
            bilde = bilder_.erase(bilde);
        } else {
            ++bilde;
        }
    }
    pgr1_->hide();
}

// The picture by its image kind, at most the screen's size, turned by its EXIF orientation
// when the window turns pictures. A null picture when it cannot be read.
QImage frmCompare::Dekod(const QString& sFil, const QSize& skjerm) const
{
    QImage bilde;
    qint32 lBredde = 0;
    qint32 lHoyde = 0;
    qint32 lNyBredde = 0;
    qint32 lNyHoyde = 0;
    switch (common::FinnBildetype(common::BildeEndelse(sFil))) {
    case 1: {
        bilde =
            common::LoadDib(sFil, 0, lBredde, lHoyde, FreeImageFlagg(sFil, platform::FiRawPreview), skjerm);
        if (bilde.isNull())
            return {};
        common::FitSize(lBredde, lHoyde, skjerm.width(), skjerm.height(), lNyBredde, lNyHoyde);
        break;
    }
    case 0: {
        Bildeinfo info;
        if (!GetImageInfo(sFil, info))
            return {};
        common::FitSize(info.Bredde, info.Hoyde, skjerm.width(), skjerm.height(), lNyBredde, lNyHoyde);
        bilde = gdipLoadPicture(sFil, lNyBredde, lNyHoyde, Qt::white, true);
        break;
    }
    default:
        bilde = platform::LoadPicture(sFil);
        break;
    }
    if (autoRoter_ && !bilde.isNull())
        for (const qint16 iKode : ExifVendinger(ExifRetning(sFil)))
            Vend(iKode, bilde);
    return bilde;
}

// The window turns the whole stored picture: a flip mirrors it, a quarter turn swaps its width
// and height. Nothing is fitted afterwards; the layouts stretch it anyway.
void frmCompare::Vend(qint16 iKode, QImage& picKrymp)
{
    if (iKode == Bildevending::VendHorisontalt)
        picKrymp = picKrymp.mirrored(true, false);
    else if (iKode == Bildevending::VendVertikalt)
        picKrymp = picKrymp.mirrored(false, true);
    else
        VendMinibilde(picKrymp, iKode);
}

} // namespace brisna
