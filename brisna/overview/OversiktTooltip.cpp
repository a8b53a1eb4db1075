/*
 * Builds the balloon text for one image. OversiktTooltipTekst tries to read the image's facts; on
 * success Bildetekst lists those it has, otherwise Filtekst gives date and file size alone, and a
 * note is added below either.
 */
#include "brisna/overview/OversiktTooltip.h"

#include "brisna/core/modBrisna.h"
#include "brisna/image/Bildefakta.h"
#include "brisna/overview/frmOversikt.h"
#include "platform/text/Format.h"

#include <QDateTime>

namespace brisna {

namespace {

constexpr int TittelBredde = 60;
constexpr int StrekLengde = 60;

// The file's last write in the pattern; "" when it has none to tell.
QString SistEndret(const QString& sSti, const QString& sMonster)
{
    // Stays invalid unless FinnFilDato fills it in, and an invalid time becomes an empty text.
    QDateTime tid;
    FinnFilDato(sSti, 1, &tid);
    return tid.isValid() ? platform::Format(tid, sMonster) : QString();
}

QString Bildetekst(const QString& sSti, const Bildeinfo& info)
{
    QStringList linjer;
    // An empty entry becomes two # in a row when joined, which shows as a blank line.
    linjer << Faktalinje("Sist endret:", 11,
                         SistEndret(sSti, QStringLiteral("dd/mm/yyyy  Hh:Nn:Ss")) + QString(10, u' '))
           << QString() << Faktalinje("Filstørrelse:", 11, FinnFilInfo(sSti, 1, -1))
           << Faktalinje("Pikselstørrelse:", 5,
                         QString::number(info.Bredde) + QStringLiteral(" x ") + QString::number(info.Hoyde));
    // A width, resolution or depth of 0 leaves its line out; the height follows the width's test.
    if (info.BreddeCm > 0)
        linjer << Faktalinje("Utskriftstørrelse:", 2,
                             platform::SingleText(info.BreddeCm) + QStringLiteral(" x ") +
                                 platform::SingleText(info.HoydeCm) + QStringLiteral(" cm."));
    if (info.Dpi > 0)
        linjer << Faktalinje("DPI:", 24, platform::SingleText(info.Dpi));
    if (info.Fargedybde > 0)
        linjer << Faktalinje("Fargedybde:", 9, QString::number(info.Fargedybde) + QStringLiteral(" bit"));
    linjer << QString() << Exiflinjer(sSti);
    return linjer.join(u'#');
}

QString Filtekst(const QString& sSti)
{
    return Faktalinje("Sist endret:", 11, SistEndret(sSti, QStringLiteral("dd/mmmm/yyyy  Hh:Nn"))) +
           QStringLiteral("##") + Faktalinje("Filstørrelse:", 11, FinnFilInfo(sSti, 1, -1)) + u'\n';
}

} // namespace

QString OversiktTooltipTittel(const QString& sTittel)
{
    // A title of 45 characters gets 15 blanks.
    return sTittel.leftJustified(TittelBredde, u' ');
}

QString OversiktTooltipTekst(const QString& sSti, const QString& sMerknad)
{
    // The mark of a removed image stands in the path's place, so no file is looked up.
    if (sSti == frmOversikt::Slettet)
        return {};
    Bildeinfo info;
    QString tekst = LesBildeinfo(sSti, info) ? Bildetekst(sSti, info) : Filtekst(sSti);
    // Filtekst already ends in a line break, so there a blank line comes above the rule.
    if (!sMerknad.isEmpty())
        tekst += u'\n' + QString(StrekLengde, u'-') + u'\n' + sMerknad;
    return tekst;
}

} // namespace brisna
