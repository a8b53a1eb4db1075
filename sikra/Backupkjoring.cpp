#include "sikra/Backupkjoring.h"

#include "platform/Format.h"

#include <QApplication>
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

Timeglass::Timeglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Timeglass::~Timeglass()
{
    QApplication::restoreOverrideCursor();
}

} // namespace sikra
