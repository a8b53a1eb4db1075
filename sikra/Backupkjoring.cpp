#include "sikra/Backupkjoring.h"

#include "sikra/modBackup.h"

#include "platform/text/Format.h"

#include <QDateTime>

namespace sikra {

QString KjoreTidspunkt()
{
    return platform::Format(QDateTime::currentDateTime(), QStringLiteral("dd/mm/yyyy   kl. Hh:Nn:Ss"));
}

void LoggFeilet(Kjoretilstand& tilstand, const QString& grunn)
{
    tilstand.avslutning = Avslutning::Feilet;
    tilstand.LoggTekst += QStringLiteral("Ikke fullført: \t") + grunn + Linjeslutt;
}

void VisArbeidsgang(Backupvindu& vindu, const QString& tekst, qsizetype antall,
                    const std::function<void(qsizetype)>& gjor)
{
    qsizetype vistProsent = -1;
    for (qsizetype i = 0; i < antall; ++i) {
        gjor(i);
        const qsizetype prosent = (i + 1) * 100 / antall;
        if (prosent != vistProsent) {
            vistProsent = prosent;
            vindu.VisFremgang(tekst + ProsentFerdig(i + 1, antall, false), 0);
        }
    }
}

QStringList LagArbeidsliste(Backupvindu& vindu, const QString& tekst, qsizetype antall,
                            const std::function<QString(qsizetype)>& lag)
{
    QStringList liste;
    liste.reserve(antall);
    VisArbeidsgang(vindu, tekst, antall, [&](qsizetype i) { liste.append(lag(i)); });
    return liste;
}

} // namespace sikra
