/*
 * Decodes a file by its image kind and hands the result to the clipboard. Kind 1 is painted into
 * the lent picture box and fetched from there; other kinds are read straight into an image, with a
 * second reader when the first gives nothing.
 */
#include "brisna/image/Utklippsbilde.h"

#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"
#include "controls/PersistentSurface.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/image/ImageFileReader.h"
#include "platform/ui/Timeglass.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>

namespace brisna {

bool KopierBildeTilUtklipp(const QString& sFil, QWidget* picOriginal, int lRawFlagg)
{
    const platform::Timeglass timeglass;
    QImage bilde;
    if (FinnBildetype(FinnFilendelsen(sFil)) == 1) {
        // Returning here leaves the clipboard's old contents alone.
        if (!PaintToPictureBox(sFil, picOriginal, 0, FreeImageFlagg(sFil, lRawFlagg)))
            return false;
        bilde = PersistentSurface::Kept(picOriginal);
    } else {
        int lBredde = -1;
        int lHoyde = -1;
        bilde = gdipLoadPicture(sFil, lBredde, lHoyde, Qt::white, true);
        if (bilde.isNull())
            bilde = platform::LoadPicture(sFil);
    }
    QClipboard* utklipp = QApplication::clipboard();
    // From here the old contents are gone, even when both readers failed and the result is false.
    utklipp->clear();
    utklipp->setImage(bilde);
    PersistentSurface::Clear(picOriginal);
    return !bilde.isNull();
}

} // namespace brisna
