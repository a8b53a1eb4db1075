#include "brisna/core/modBrisna.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/text/Feillogg.h"
#include "platform/text/VbError.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <cmath>

namespace brisna {

namespace {

constexpr int MaksSisteUtvalg = innstilling::AntallSisteUtvalg;

int TwipsPerPixel(qreal dpi)
{
    return dpi > 0 ? int(std::lround(1440.0 / dpi)) : 15;
}

} // namespace

void ProgramMapperSett()
{
    BrisnaTilstand& t = Tilstand();
    t.ResMappe = platform::ResFolder() + u'/';
    t.HlpMappe = platform::HlpFolder() + u'/';
    t.DataMappe = platform::DataFolderPath();
    t.FreeImageTemp = platform::TempFolder() + QStringLiteral("/FreeImage.bmp");
    const QScreen* skjerm = QGuiApplication::primaryScreen();
    t.TwipsPerPixelX = TwipsPerPixel(skjerm ? skjerm->logicalDotsPerInchX() : 96);
    t.TwipsPerPixelY = TwipsPerPixel(skjerm ? skjerm->logicalDotsPerInchY() : 96);
}

QString FinnOS()
{
    return FinnOS(QSysInfo::kernelVersion());
}

QString FinnOS(const QString& kjerneversjon)
{
    static const QRegularExpression tall(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch treff = tall.match(kjerneversjon);
    const auto del = [&](int n) {
        return treff.captured(n).isEmpty() ? QStringLiteral("0") : treff.captured(n);
    };
    BrisnaTilstand& t = Tilstand();
    t.OSInfo[0] = QStringLiteral("3");
    t.OSInfo[1] = platform::SystemName();
    t.OSInfo[2] = del(2);
    return del(1) + u'.' + del(2) + u'.' + del(3);
}

QString KommandolinjeMappe(const QString& kommandolinje)
{
    if (!kommandolinje.startsWith(u'"'))
        return kommandolinje;
    QString mappe = kommandolinje.mid(1);
    if (mappe.endsWith(u'"'))
        mappe.chop(1);
    return mappe;
}

void OpprettUtvalgMappen()
{
    BrisnaTilstand& t = Tilstand();
    t.UtvalgMappe = t.DataMappe + QStringLiteral("/Utvalg");
    try {
        if (!platform::IsFolderPath(t.UtvalgMappe))
            platform::MakeFolder(t.UtvalgMappe);
    } catch (const platform::VbError&) {
        // The lists then cannot be saved; the windows that save them say so.
    }
}

void SisteUtvalgLeggTil(const QString& sFil)
{
    QStringList& liste = Tilstand().SisteUtvalg;
    liste.removeOne(sFil);
    liste.prepend(sFil);
    while (liste.size() > MaksSisteUtvalg)
        liste.removeLast();
}

QString Versjon()
{
    return QString::number(BRISNA_VERSJON_MAJOR) + u'.' + QString::number(BRISNA_VERSJON_MINOR) + u'.' +
           QString::number(BRISNA_VERSJON_REVISJON);
}

} // namespace brisna
