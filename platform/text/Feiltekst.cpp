/*
 * Turns error numbers into Norwegian message text through one constant table. Both overloads end
 * in the same lookup, the one for VbError by way of its number, so a text changed in the table
 * changes for both. A number missing from the table gets the fallback text and is not added.
 */
#include "platform/text/Feiltekst.h"

#include "platform/text/VbError.h"

#include <QHash>

namespace platform {

namespace {

const QHash<int, QString>& Tekster()
{
    // Built on the first call, which C++ guards when several threads arrive at once, and only read
    // afterwards, so the reference can be shared. Were a number listed twice, the later text would
    // win.
    static const QHash<int, QString> tekster = {
        {5, QStringLiteral("Ugyldig prosedyrekall eller argument")},
        {6, QStringLiteral("Overflyt")},
        {7, QStringLiteral("Ikke nok minne")},
        {9, QStringLiteral("Indeks utenfor område")},
        {11, QStringLiteral("Divisjon med null")},
        {13, QStringLiteral("Typene samsvarer ikke")},
        {52, QStringLiteral("Ugyldig filnavn eller filnummer")},
        {53, QStringLiteral("Finner ikke filen")},
        {54, QStringLiteral("Ugyldig filmodus")},
        {55, QStringLiteral("Filen er allerede åpen")},
        {57, QStringLiteral("I/U-feil på enheten")},
        {58, QStringLiteral("Filen finnes allerede")},
        {61, QStringLiteral("Disken er full")},
        {62, QStringLiteral("Inndata forbi slutten av filen")},
        {67, QStringLiteral("For mange filer")},
        {68, QStringLiteral("Enheten er ikke tilgjengelig")},
        {70, QStringLiteral("Ingen tilgang")},
        {71, QStringLiteral("Disken er ikke klar")},
        {74, QStringLiteral("Kan ikke gi nytt navn over til en annen disk")},
        {75, QStringLiteral("Feil ved tilgang til bane eller fil")},
        {76, QStringLiteral("Finner ikke banen")},
        {91, QStringLiteral("Objektvariabelen er ikke satt")},
        {380, QStringLiteral("Ugyldig egenskapsverdi")},
        {481, QStringLiteral("Ugyldig bilde")},
    };
    return tekster;
}

} // namespace

QString Feiltekst(int nummer)
{
    return Tekster().value(nummer, QStringLiteral("Uventet feil"));
}

QString Feiltekst(const VbError& feil)
{
    return Feiltekst(feil.number());
}

} // namespace platform
