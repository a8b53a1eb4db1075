// The desktop wallpaper submenu of the File menu: the current image as the wallpaper, or
// none. The picture is kept as "TovkBakg.bmp" in the program's writable folder.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modZQFunk.h"

#include "common/Bildetype.h"
#include "common/modFreeImage.h"
#include "controls/filelist/zqFileList.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ImageFileReader.h"
#include "platform/system/Wallpaper.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QBuffer>

namespace brisna {

namespace {

const QString IkkeEndret = QStringLiteral("Fikk ikke endret skrivebordsbakgrunn av ukjent grunn.");
const QString IngenKommando =
    QStringLiteral("Skrivebordet her har ingen kommando som Brisna kan sette skrivebordsbakgrunnen med.");

QString Bakgrunnsfil()
{
    return GetWindowsFolder() + QStringLiteral("/TovkBakg.bmp");
}

// The picture as the image engine loads it: the FreeImage kinds through FreeImage (a camera
// raw file by its embedded preview, PSD and PCX without flags), the rest through the picture
// loader. Null when it cannot be loaded.
QImage LastBilde(const QString& sFil)
{
    const QString endelse = common::BildeEndelse(sFil);
    try {
        if (common::FinnBildetype(endelse) == 1) {
            const int flagg = endelse == QStringLiteral("PSD") || endelse == QStringLiteral("PCX") ? 0 : 1;
            qint32 bredde = 0;
            qint32 hoyde = 0;
            return common::DibToMemoryDC(common::LoadDib(sFil, -1, bredde, hoyde, flagg), 0, 0);
        }
        platform::ImageFileReader leser(sFil);
        return leser.read();
    } catch (const platform::VbError&) {
        return {};
    }
}

bool LagreBmp(const QImage& bilde, const QString& sFil)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bilde.save(&buffer, "BMP"))
        return false;
    try {
        platform::WriteFileAtomically(sFil, bytes);
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

} // namespace

void frmBrisna::KobleBakgrunnsmeny()
{
    menyer_->Koble(menyer_->Meny("mnuFilBrukBilde"), [this] { mnuFilBrukBilde_Click(); });
    menyer_->Koble(menyer_->Meny("mnuFilFjernBilde"), [this] { mnuFilFjernBilde_Click(); });
    // The image items enable it as the current row becomes an image.
    Styr(menyer_->Meny("mnuFilBrukBilde"), false);
}

void frmBrisna::mnuFilBrukBilde_Click()
{
    zqFileList* liste = AktivListe();
    const QString fil = liste->GetFile();
    if (fil.isEmpty() || fil == QStringLiteral("-1"))
        return;
    if (platform::MsgBox(QStringLiteral("Vil du bruke ") + platform::DisplayName(liste->GetFileName()) +
                             u'\n' + QStringLiteral("som ny skrivebordsbakgrunn?"),
                         platform::vbQuestion | platform::vbYesNo, {}, this) != platform::vbYes)
        return;
    // A picture that cannot be loaded or kept sets nothing: the desktop keeps what it shows.
    const QImage bilde = LastBilde(fil);
    if (bilde.isNull() || !LagreBmp(bilde, Bakgrunnsfil())) {
        platform::MsgBox(IkkeEndret, platform::vbInformation, {}, this);
        return;
    }
    switch (platform::SetWallpaper(Bakgrunnsfil())) {
    case platform::WallpaperResult::Set:
        break;
    case platform::WallpaperResult::NoCommand:
        platform::MsgBox(IngenKommando, platform::vbInformation, {}, this);
        break;
    case platform::WallpaperResult::Failed:
        platform::MsgBox(IkkeEndret, platform::vbInformation, {}, this);
        break;
    }
}

void frmBrisna::mnuFilFjernBilde_Click()
{
    if (platform::MsgBox(QStringLiteral("Vil du fjerne eksisterende skrivebordsbakgrunn?"),
                         platform::vbQuestion | platform::vbYesNo, {}, this) != platform::vbYes)
        return;
    switch (platform::SetWallpaper(QString())) {
    case platform::WallpaperResult::Set:
        break;
    case platform::WallpaperResult::NoCommand:
        platform::MsgBox(IngenKommando, platform::vbInformation, {}, this);
        break;
    case platform::WallpaperResult::Failed:
        platform::MsgBox(QStringLiteral("Fikk ikke fjernet skrivebordsbakgrunnen av ukjent grunn."),
                         platform::vbInformation, {}, this);
        break;
    }
    try {
        if (platform::PathExists(Bakgrunnsfil()))
            platform::RemoveFile(Bakgrunnsfil());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuFilFjernBilde_Click"), feil);
    }
}

} // namespace brisna
