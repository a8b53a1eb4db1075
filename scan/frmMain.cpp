#include "scan/frmMain.h"

#include "common/Bildetype.h"
#include "common/Minibildebuffer.h"
#include "common/modFreeImage.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/image/ImageFileReader.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "scan/modScan.h"

#include <new>
#include <utility>

namespace scan {

namespace {

constexpr qint32 Kvalitet = 85;
constexpr int Boks = common::Minibildebuffer::MaksSide;

// The cache root from the command line: a leading double quote takes the first and the last
// character with it. The root always ends in "/".
QString RotFraKommandolinje(const QString& sKommandolinje)
{
    QString rot = sKommandolinje;
    if (rot.startsWith(QLatin1Char('"')))
        rot = rot.size() < 2 ? QString() : rot.mid(1, rot.size() - 2);
    return rot.isEmpty() ? QString() : platform::WithTrailingSeparator(rot);
}

} // namespace

void frmMain::Form_Load(const QString& sKommandolinje)
{
    if (sKommandolinje.isEmpty())
        return;
    MinibildeMappe_ = RotFraKommandolinje(sKommandolinje);
    DataMappe_ = platform::DataFolderPath();
    LesListe();
    Scan();
}

void frmMain::LesListe()
{
    const QString fil = DataMappe_ + QStringLiteral("/ScanFile.tmp");
    if (!platform::IsFilePath(fil))
        return;
    try {
        platform::DataTextReader leser = platform::DataTextReader::fromFile(fil);
        while (!leser.atEnd()) {
            const QString sti = leser.input();
            if (!sti.isEmpty())
                Liste_.append(sti);
        }
        platform::RemoveFile(fil);
    } catch (const platform::VbError& feil) {
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("En ugyldig fil stoppet innlesning."), platform::vbCritical);
        else
            FeilRegistrer(QStringLiteral("frmMain"), QStringLiteral("General_LesListe"), feil);
    }
}

void frmMain::Scan()
{
    for (const QString& sti : std::as_const(Liste_)) {
        QString minibilde;
        bool gyldig = false;
        if (!Steg([&] { minibilde = common::Minibildebuffer::Minibildenavn(MinibildeMappe_, sti); }))
            return;
        // A path that gives no cache name (relative, or with ".." in it) gets no thumbnail.
        if (minibilde.isEmpty())
            continue;
        if (!Steg([&] { gyldig = common::Minibildebuffer::ErGyldig(minibilde, sti); }))
            return;
        if (gyldig)
            continue;
        const bool gammel = platform::PathExists(minibilde);
        if (gammel && !Steg([&] { platform::RemoveFile(minibilde); }))
            return;
        if (!Steg([&] { TomFlatene(); }) || !Steg([&] { Tegn(sti); }))
            return;
        if (picKrymp.isNull())
            continue;
        if (!Steg([&] { common::Minibildebuffer::Skriv(minibilde, picKrymp, Kvalitet); }))
            return;
        if (!Steg([&] { TomFlatene(); }))
            return;
    }
}

frmMain::Handling frmMain::HandlingFor(int feilNr)
{
    switch (feilNr) {
    case 52:
    case 53:
    case 75:
    case 380:
    case 481:
        return Handling::Hopp;
    case 70:
        return Handling::Spor;
    case 9:
    case 340:
    case 480:
    case 50003:
        return Handling::Stopp;
    default:
        return Handling::Logg;
    }
}

bool frmMain::Steg(const std::function<void()>& steg)
{
    for (;;) {
        int feilNr = 0;
        QString tekst;
        try {
            steg();
            return true;
        } catch (const platform::VbError& feil) {
            feilNr = feil.number();
            tekst = feil.description();
        } catch (const std::bad_alloc&) {
            feilNr = 7;
        }
        switch (HandlingFor(feilNr)) {
        case Handling::Hopp:
            return true;
        case Handling::Spor:
            if (platform::MsgBox(QStringLiteral("Enheten er kanskje skrivebeskyttet,\nvil du prøve på nytt?"),
                                 platform::vbRetryCancel + platform::vbInformation,
                                 QStringLiteral("Nektet tilgang")) == platform::vbRetry)
                continue;
            return false;
        case Handling::Stopp:
            return false;
        case Handling::Logg:
            FeilRegistrer(QStringLiteral("frmMain"), QStringLiteral("General_Scan"),
                          platform::VbError(feilNr, tekst));
            return false;
        }
    }
}

void frmMain::Tegn(const QString& sBildefil)
{
    const QString endelse = common::BildeEndelse(sBildefil);
    switch (ScanBildetype(endelse)) {
    case 1: {
        qint32 bredde = 0;
        qint32 hoyde = 0;
        platform::FreeImageBitmap dib = common::LoadDib(sBildefil, -1, bredde, hoyde, LastFlagg(endelse));
        if (!dib)
            return;
        qint32 nyBredde = 0;
        qint32 nyHoyde = 0;
        common::FitSize(bredde, hoyde, Boks, Boks, nyBredde, nyHoyde);
        StorrelseHdc(common::DibToMemoryDC(std::move(dib), nyBredde, nyHoyde), nyBredde, nyHoyde);
        return;
    }
    case 2:
        picOriginal = platform::LoadPicture(sBildefil);
        if (!picOriginal.isNull())
            Storrelse();
        return;
    default:
        return;
    }
}

void frmMain::TomFlatene()
{
    picOriginal = QImage();
    picKrymp = QImage();
}

void frmMain::Storrelse()
{
    qint32 nyBredde = 0;
    qint32 nyHoyde = 0;
    common::FitSize(picOriginal.width(), picOriginal.height(), Boks, Boks, nyBredde, nyHoyde);
    picKrymp = QSize(nyBredde, nyHoyde) == picOriginal.size()
                   ? picOriginal
                   : picOriginal.scaled(nyBredde, nyHoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void frmMain::StorrelseHdc(const QImage& hDC, qint32 lBredde, qint32 lHoyde)
{
    if (hDC.isNull())
        return;
    picOriginal = hDC.size() == QSize(lBredde, lHoyde) ? hDC : hDC.copy(0, 0, lBredde, lHoyde);
    picKrymp = picOriginal;
}

} // namespace scan
