/*
 * Renames the selected rows of a file list, either one row with a typed name or all of them by a
 * rule. Kjor picks the method for the mode; a batch method checks its input and hands Masse a
 * function that builds the new path of a row. Masse asks for confirmation, walks the rows, renames
 * through a HeldFolder and updates the list. The table kRegler, indexed by mode, supplies the
 * texts, the field to focus and the reaction to each kind of error. Failures travel as VbError,
 * and the returned EndreUtfall says whether to close and where to put the focus.
 */
#include "brisna/dialogs/EndreFilnavn.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/clsEXIF.h"

#include "controls/filelist/zqFileList.h"

#include "platform/files/Attributes.h"
#include "platform/files/HeldFolder.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QScopeGuard>
#include <array>

namespace brisna {

namespace {

const QString kModul = QStringLiteral("frmEndre");
// Has to stand above the two messages that include it, since these constants are initialised in
// the order they are written.
const QString kTegn = QStringLiteral("\\ / : * ? < > \" |");
const QString kUgyldigNavn = QStringLiteral("Skriv inn et gyldig filnavn uten karakterene ") + kTegn;
const QString kUgyldigEndelse = QStringLiteral("Skriv inn en gyldig filendelse uten karakterene ") + kTegn;
const QString kTomtNavn = QStringLiteral("Skriv inn et gyldig filnavn.");
const QString kUgyldigTittel = QStringLiteral("Ugyldig filnavn");
const QString kFinnes = QStringLiteral("Filen finnes fra før, velg et annet navn.");
const QString kIngenTilgang = QStringLiteral("Får ikke tilgang til dette elementet.");
const QString kIngenAngring = QStringLiteral("\n\nOBS: Ingen angremulighet !");
const QString kForLang =
    QStringLiteral("Får ikke kontakt med ønsket fil, stien og filnavnet har til sammen\n"
                   "oversteget 254 karakterer. Du kan prøve å forkorte navnet på noen\n"
                   "av mappenavnene som fører til denne filen for å få tilgang til den igjen.");

// The numbers that VbError::number() is compared with. Those without a branch in SvarFor, such as
// 5 and 53, end up under its default.
constexpr int kUgyldig = 52;
constexpr int kIkkeFunnet = 53;
constexpr int kFinnesFraFor = 58;
constexpr int kTilgang = 75;
// A refused rename comes from the file system as "Permission denied"; both mean access refused.
constexpr int kIngenTillatelse = 70;
constexpr int kStiIkkeFunnet = 76;
constexpr int kUgyldigKall = 5;
// Only consulted when a file is not found: a path longer than this gets the message about long
// paths instead of a log entry.
constexpr int kLengsteSti = 254;
// ListInfoSpesific's index of the capture time ("Eksponert").
constexpr int kEksponert = 14;

// What a batch mode does when a rename fails: show its message or log the error, and then
// stay open (the batch ends), close the window, or go on with the next row.
enum class Svar { MeldingBli, MeldingLukk, MeldingVidere, LoggBli, LoggLukk };

// What separates one mode from another in Bekreft, AttributtSvar and the error handling of Masse,
// which hold no such texts themselves.
struct Modusregel {
    // Logged after the prefix "General_" when the answer to an error is to log it.
    const char16_t* prosedyre;
    // The confirmation question, without its closing "no undo" lines.
    const char16_t* sporsmal;
    // The attribute question's title and line; none for the modes that do not ask.
    const char16_t* attributtTittel;
    // Masse tests this pointer: null switches off both the attribute question and the fetching of
    // attributes ahead of the loop.
    const char16_t* attributtLinje;
    // The box a No puts the focus into, and the box of an invalid text.
    EndreFelt hovedfelt;
    EndreFelt tekstfelt;
    // The message of an invalid text is the name's (true) or the extension's.
    bool navnmelding;
    // Invalid name (52), name exists (58), access refused (75), path not found (76), other.
    Svar ugyldig, finnes, tilgang, sti, annet;
};

constexpr const char16_t* kNavnLinje = u"Er du sikker på at du vil endre navn på den?";
constexpr const char16_t* kFilnavnLinje = u"Er du sikker på at du vil endre filnavnet på den?";
constexpr const char16_t* kNavnTittel = u"Bekreft endring av navn";
constexpr const char16_t* kFilnavnTittel = u"Bekreft endring av filnavn";
constexpr const char16_t* kFilnavnSporsmal =
    u"Er du sikker på at du vil endre filnavnet på alle merkede filer?";

using enum Svar;
// The rows are found by the mode's number, so their order must follow the Modus values and a new
// mode needs its row in the right place. The last five entries of a row are the answers for 52,
// 58, 75, 76 and the rest. The first row has no confirmation question because EndreEnkel does not
// pass through Bekreft; it handles its own errors and uses the row for the attribute question.
const std::array<Modusregel, 8> kRegler = {{
    {u"EndreEnkel", u"", kNavnTittel, kNavnLinje, EndreFelt::NyttNavn, EndreFelt::NyttNavn, true, MeldingBli,
     MeldingBli, MeldingBli, MeldingBli, LoggBli},
    {u"EndreInnsett",
     u"Er du sikker på at du vil tilføye denne teksten som en del\nav filnavnet på alle merkede filer?",
     kFilnavnTittel, kNavnLinje, EndreFelt::Innsett, EndreFelt::Innsett, true, MeldingBli, MeldingLukk,
     MeldingVidere, LoggLukk, LoggLukk},
    {u"EndreSerie",
     u"Er du sikker på at du vil endre navnet på alle\nmerkede filer slik at de får samme navn + "
     u"løpenummer?\n\nF.eks. Bilde0001.JPG,  Bilde0002.JPG,  Bilde0003.JPG osv.",
     kNavnTittel, kNavnLinje, EndreFelt::SerieNavn, EndreFelt::SerieNavn, true, MeldingBli, MeldingLukk,
     MeldingVidere, LoggLukk, LoggLukk},
    {u"EndreFilendelse",
     u"Er du sikker på at du vil endre filendelsen på alle merkede filer?\n\nHusk at om filendelsen er "
     u"feil i forhold til filtypen oppstår det feil når man prøver å åpne filen senere.",
     kFilnavnTittel, u"Er du sikker på at du vil endre filendelsen på den?", EndreFelt::Filtype,
     EndreFelt::Filtype, false, MeldingBli, MeldingBli, LoggBli, LoggBli, LoggBli},
    {u"EndreErstatt", kFilnavnSporsmal, kFilnavnTittel, kFilnavnLinje, EndreFelt::Finn, EndreFelt::Erstatt,
     false, MeldingBli, MeldingBli, MeldingVidere, LoggBli, LoggBli},
    {u"EndreCase", u"Er du sikker på at du vil endre bokstavstørrelsen på alle merkede filer?", nullptr,
     nullptr, EndreFelt::Ingen, EndreFelt::Ingen, false, LoggBli, LoggBli, MeldingVidere, LoggBli, LoggBli},
    {u"EndreFjern", kFilnavnSporsmal, kFilnavnTittel, kFilnavnLinje, EndreFelt::Startpunkt, EndreFelt::Ingen,
     false, MeldingBli, MeldingBli, MeldingVidere, LoggBli, LoggBli},
    {u"EndreExif", u"Er du sikker på at du vil endre filnavnet på alle merkede bilder?", nullptr, nullptr,
     EndreFelt::Ingen, EndreFelt::Ingen, false, MeldingBli, MeldingBli, MeldingVidere, LoggBli, LoggBli},
}};

// Maps an error number to the mode's answer. In EndreInnsett, for example, 58 gives MeldingLukk,
// 70 and 75 both give MeldingVidere, and 53 falls to the default, LoggLukk.
Svar SvarFor(const Modusregel& regel, int feil)
{
    switch (feil) {
    case kUgyldig:
        return regel.ugyldig;
    case kFinnesFraFor:
        return regel.finnes;
    case kTilgang:
    case kIngenTillatelse:
        return regel.tilgang;
    case kStiIkkeFunnet:
        return regel.sti;
    default:
        return regel.annet;
    }
}

// The name without folder and extension.
QString Fornavn(const QString& sti)
{
    // The extension goes first, while the folder is still there: "/a/b.tar.gz" becomes "/a/b.tar"
    // and then "b.tar".
    return FinnFilnavn(FinnFilFornavn(sti));
}

// "." and the extension in lower case; "" without one.
QString PunktEndelse(const QString& sti)
{
    // The modes that rebuild a name with this also change the case of its extension: "b.JPG" comes
    // back as "b.jpg".
    const QString endelse = FinnFilendelsen(sti);
    return endelse.isEmpty() ? QString() : u'.' + endelse.toLower();
}

// Only spaces at the front are removed. Tabs and trailing spaces stay, so "  ny " gives "ny ".
QString UtenLedendeBlanke(const QString& tekst)
{
    qsizetype i = 0;
    while (i < tekst.size() && tekst.at(i) == u' ')
        ++i;
    return tekst.mid(i);
}

} // namespace

EndreFilnavn::EndreFilnavn(zqFileList& liste, QWidget* eier) : liste_(liste), eier_(eier)
{
}

// A mode outside the list renames nothing and gives the default result.
EndreUtfall EndreFilnavn::Kjor(int modus, const EndreValg& valg)
{
    switch (modus) {
    case ModusEnkel:
        return EndreEnkel(valg);
    case ModusInnsett:
        return EndreInnsett(valg);
    case ModusSerie:
        return EndreSerie(valg);
    case ModusFilendelse:
        return EndreFilendelse(valg);
    case ModusErstatt:
        return EndreErstatt(valg);
    case ModusCase:
        return EndreCase(valg);
    case ModusFjern:
        return EndreFjern(valg);
    case ModusExif:
        return EndreExif(valg);
    default:
        return {};
    }
}

// Pads with zeros up to siffer digits but never cuts: 7 with 4 digits is "0007", and 12345 with 4
// digits stays "12345".
QString EndreFilnavn::Lopenummer(int n, int siffer)
{
    return QStringLiteral("%1").arg(n, siffer, 10, QLatin1Char('0'));
}

// CaseStorForbokstav raises only the very first character and lowers the rest, so "fERIE Oslo"
// becomes "Ferie oslo". An unknown choice returns the text unchanged.
QString EndreFilnavn::Bokstaver(const QString& tekst, int valg)
{
    switch (valg) {
    case CaseStore:
        return tekst.toUpper();
    case CaseSma:
        return tekst.toLower();
    case CaseStorForbokstav:
        return tekst.left(1).toUpper() + tekst.mid(1).toLower();
    default:
        return tekst;
    }
}

// ---- The single rename ------------------------------------------------------------------

EndreUtfall EndreFilnavn::EndreEnkel(const EndreValg& valg)
{
    // Blanks around the name are dropped before any check, so a name of blanks only counts as
    // empty.
    const QString navn = valg.NyttNavn.trimmed();
    if (!GyldigFilnavn(navn)) {
        Melding(kUgyldigNavn, platform::vbExclamation);
        return {false, EndreFelt::NyttNavn};
    }
    // GyldigFilnavn accepts an empty string, so this needs a test and a message of its own.
    if (navn.isEmpty()) {
        Melding(kTomtNavn, platform::vbExclamation, kUgyldigTittel);
        return {false, EndreFelt::NyttNavn};
    }
    // Rows are numbered from 1. The first selected row is used, even if several are; with none
    // selected the list's own current index is the fallback.
    qint32 indeks = 1;
    while (indeks <= liste_.GetCount() && !liste_.IsSelected(indeks))
        ++indeks;
    if (indeks > liste_.GetCount())
        indeks = liste_.GetSelectedIndex();
    const QString sti = liste_.GetItem(0, indeks, true);
    if (sti.isEmpty())
        return {};
    // The typed text replaces the whole name, extension included, and only the folder is kept.
    const QString nySti = StiUtenFilnavn(sti) + navn;
    try {
        platform::HeldFolder mappe;
        // An unchanged name ends here without reading attributes or asking anything. A No to the
        // attribute question ends the same way.
        if (nySti == sti || !AttributtSvar(ModusEnkel, mappe.attributes(sti), sti))
            return {};
        Omdop(mappe, sti, nySti);
        // Reached only when Omdop has not thrown, so the list never shows a name the file did not
        // get.
        OppdaterRad(indeks, nySti);
        // The typed name may carry another extension, so the type column is refreshed as well.
        OppdaterType(indeks, nySti);
        return {};
    } catch (const platform::VbError& feil) {
        // Errors from reading the attributes and from the rename both arrive here. A name that is
        // invalid or taken puts the focus back in the name field; the other errors stay open
        // without naming a field.
        switch (feil.number()) {
        case kUgyldig:
            Melding(kUgyldigNavn, platform::vbExclamation);
            return {false, EndreFelt::NyttNavn};
        case kFinnesFraFor:
            Melding(kFinnes, platform::vbExclamation);
            return {false, EndreFelt::NyttNavn};
        case kTilgang:
        case kIngenTillatelse:
            Melding(sti + u'\n' + kIngenTilgang, platform::vbExclamation);
            return {false};
        case kStiIkkeFunnet:
            Melding(kTomtNavn, platform::vbInformation, kUgyldigTittel);
            return {false};
        default:
            // Error 53 alone is logged like any other. Together with a path of more than 254
            // characters the user is told that the length is the likely cause.
            if (feil.number() == kIkkeFunnet && sti.size() > kLengsteSti)
                Melding(kForLang, platform::vbCritical);
            else
                FeilRegistrer(kModul, QStringLiteral("General_EndreEnkel"), feil);
            return {false};
        }
    }
}

// ---- The batch modes: their input checks and new names ----------------------------------

EndreUtfall EndreFilnavn::EndreInnsett(const EndreValg& valg)
{
    if (!GyldigFilnavn(valg.Innsett)) {
        Melding(kUgyldigNavn, platform::vbExclamation);
        return {false, EndreFelt::Innsett};
    }
    return Masse(ModusInnsett, valg, &EndreFilnavn::NavnInnsett);
}

QString EndreFilnavn::NavnInnsett(const Rad& rad, const EndreValg& valg)
{
    // With the text "ny" and Mellomrom set, "/a/b.JPG" becomes "/a/ny b.jpg" in front or "/a/b
    // ny.jpg" behind. Leading blanks are removed only in front, where they would begin the file
    // name.
    const QString skille = valg.Mellomrom ? QStringLiteral(" ") : QString();
    const QString fornavn = Fornavn(rad.sti);
    const QString navn =
        valg.Foran ? UtenLedendeBlanke(valg.Innsett) + skille + fornavn : fornavn + skille + valg.Innsett;
    return StiUtenFilnavn(rad.sti) + navn + PunktEndelse(rad.sti);
}

EndreUtfall EndreFilnavn::EndreSerie(const EndreValg& valg)
{
    if (!GyldigFilnavn(valg.SerieNavn)) {
        Melding(kUgyldigNavn, platform::vbExclamation);
        return {false, EndreFelt::SerieNavn};
    }
    return Masse(ModusSerie, valg, &EndreFilnavn::NavnSerie);
}

QString EndreFilnavn::NavnSerie(const Rad& rad, const EndreValg& valg)
{
    // The old name is dropped entirely. Masse sets nummer_ from valg.Start and counts it up
    // between rows: "Bilde" with 4 digits from 1 gives Bilde0001, Bilde0002 and so on, each with
    // its own file's extension.
    return StiUtenFilnavn(rad.sti) + UtenLedendeBlanke(valg.SerieNavn) + Lopenummer(nummer_, valg.Siffer) +
           PunktEndelse(rad.sti);
}

EndreUtfall EndreFilnavn::EndreFilendelse(const EndreValg& valg)
{
    // Checked in the same trimmed form that NavnFilendelse later uses.
    if (!GyldigFilnavn(valg.Filtype.trimmed())) {
        Melding(kUgyldigEndelse, platform::vbExclamation);
        return {false, EndreFelt::Filtype};
    }
    return Masse(ModusFilendelse, valg, &EndreFilnavn::NavnFilendelse);
}

QString EndreFilnavn::NavnFilendelse(const Rad& rad, const EndreValg& valg)
{
    // Only the last extension is exchanged: "zip" turns "/a/b.tar.gz" into "/a/b.tar.zip". An
    // empty text removes it together with its dot. The case is kept as typed.
    const QString endelse = valg.Filtype.trimmed();
    return FinnFilFornavn(rad.sti) + (endelse.isEmpty() ? QString() : u'.' + endelse);
}

EndreUtfall EndreFilnavn::EndreErstatt(const EndreValg& valg)
{
    if (valg.Finn.isEmpty()) {
        Melding(QStringLiteral("Du har ikke skrevet noe å søke etter ennå."), platform::vbExclamation);
        return {false, EndreFelt::Finn};
    }
    if (!GyldigFilnavn(valg.Erstatt)) {
        Melding(kUgyldigEndelse, platform::vbExclamation);
        return {false, EndreFelt::Erstatt};
    }
    // A cancelled confirmation gives the same default result as a finished run. Only ferdig_ tells
    // them apart, so that the summary is not shown after a cancel.
    const EndreUtfall utfall = Masse(ModusErstatt, valg, &EndreFilnavn::NavnErstatt);
    if (utfall.lukk && ferdig_)
        Melding(
            endret_ == 0
                ? QStringLiteral("Fant ingen filer som oppfylte søkekriteriet.")
                : QStringLiteral("Har nå endret navnet på %1 filer som oppfylte søkekriteriet.").arg(endret_),
            platform::vbInformation);
    return utfall;
}

QString EndreFilnavn::NavnErstatt(const Rad& rad, const EndreValg& valg)
{
    // The search covers the name without its extension and is case-sensitive.
    const QString fornavn = Fornavn(rad.sti);
    QString nytt = fornavn;
    nytt.replace(valg.Finn, valg.Erstatt, Qt::CaseSensitive);
    // An empty path makes Masse skip the row. Without this test a file "b.JPG" with no match would
    // still be renamed, as PunktEndelse lowers its extension.
    if (nytt == fornavn)
        return {};
    return StiUtenFilnavn(rad.sti) + nytt + PunktEndelse(rad.sti);
}

EndreUtfall EndreFilnavn::EndreCase(const EndreValg& valg)
{
    return Masse(ModusCase, valg, &EndreFilnavn::NavnCase);
}

// A folder's whole name takes the name's choice: a dot in it starts no extension.
QString EndreFilnavn::NavnCase(const Rad& rad, const EndreValg& valg)
{
    if (ErMappe(rad.sti))
        return StiUtenFilnavn(rad.sti) + Bokstaver(FinnFilnavn(rad.sti), valg.NavnCase);
    const QString fornavn = Bokstaver(Fornavn(rad.sti), valg.NavnCase);
    // The extension is fetched with its case kept, so that a choice of no change really leaves it
    // alone. Name and extension follow separate choices.
    const QString endelse = Bokstaver(FinnFilendelsen(rad.sti, true), valg.EndelseCase);
    return StiUtenFilnavn(rad.sti) + fornavn + (endelse.isEmpty() ? QString() : u'.' + endelse);
}

EndreUtfall EndreFilnavn::EndreFjern(const EndreValg& valg)
{
    // Both values count from 1: the first character is position 1, and at least one has to go.
    if (valg.Startpunkt < 1 || valg.AntallTegn < 1) {
        Melding(QStringLiteral("Ugyldige inndata, sjekk verdiene og prøv igjen."), platform::vbExclamation);
        return {false, EndreFelt::Startpunkt};
    }
    return Masse(ModusFjern, valg, &EndreFilnavn::NavnFjern);
}

QString EndreFilnavn::NavnFjern(const Rad& rad, const EndreValg& valg)
{
    // Cuts AntallTegn characters from the name, the extension not counted. If nothing is left and
    // there is no extension either, the path ends in its separator and Omdop refuses it with error
    // 52.
    const QString fornavn = Fornavn(rad.sti);
    const qsizetype s = valg.Startpunkt;
    const qsizetype c = valg.AntallTegn;
    QString nytt;
    if (valg.FraBegynnelsen) {
        // For "IMG_0042" with start 1 and count 4 this leaves "0042". A start or count beyond the
        // end does no harm: left and mid simply return what there is.
        nytt = fornavn.left(s - 1) + fornavn.mid(s - 1 + c);
    } else {
        // The run ends at the s-th character from the end; a run that starts before the name
        // cannot be cut.
        const qsizetype foran = fornavn.size() - s - c + 1;
        // With "IMG_0042", start 3 and count 2, foran is 8 - 3 - 2 + 1 = 4, so "IMG_" and the last
        // two characters give "IMG_42". With "ab", start 1 and count 3 it is -1; the error thrown
        // has the answer LoggBli, which ends the whole batch.
        if (foran < 0)
            throw platform::VbError(kUgyldigKall);
        nytt = fornavn.left(foran) + fornavn.right(s - 1);
    }
    // As in NavnErstatt, an unchanged name must not be rebuilt, or its extension would change
    // case.
    if (nytt == fornavn)
        return {};
    return StiUtenFilnavn(rad.sti) + nytt + PunktEndelse(rad.sti);
}

EndreUtfall EndreFilnavn::EndreExif(const EndreValg& valg)
{
    const EndreUtfall utfall = Masse(ModusExif, valg, &EndreFilnavn::NavnExif);
    if (utfall.lukk && ferdig_)
        Melding(endret_ == 0 ? QStringLiteral("Fant ingen bilder som oppfylte kriteriet.")
                             : QStringLiteral(
                                   "Har nå endret navnet på %1 bilder som hadde eksponeringstid i Exif-info.")
                                   .arg(endret_),
                platform::vbInformation);
    return utfall;
}

// The capture time 2004:07:09 16:39:02 gives 20040709_163902; an image without one is left alone.
QString EndreFilnavn::NavnExif(const Rad& rad, const EndreValg&)
{
    clsEXIF exif;
    exif.setImageFile(rad.sti);
    QString tid = exif.ListInfoSpesific(kEksponert, false);
    // Both an empty text and "-1" are taken to mean that the image has no capture time.
    if (tid.isEmpty() || tid == QStringLiteral("-1"))
        return {};
    tid.remove(u':').replace(u' ', u'_');
    // The time is text read from the file, so it may hold characters a name cannot have. Such an
    // image is skipped rather than reported as an error.
    if (!GyldigFilnavn(tid))
        return {};
    return StiUtenFilnavn(rad.sti) + tid + PunktEndelse(rad.sti);
}

// Images taken within the same second would get the same name, so a taken name is tried again with
// a running number: 20040709_163902.jpg, then 20040709_163902_001.jpg, 20040709_163902_002.jpg.
// Returns the name actually used, which Masse needs for the list.
QString EndreFilnavn::OmdopExif(platform::HeldFolder& mappe, const Rad& rad, const QString& nySti)
{
    const QString stamme = FinnFilFornavn(nySti);
    const QString endelse = nySti.mid(stamme.size());
    QString kandidat = nySti;
    for (int teller = 1;; ++teller) {
        try {
            Omdop(mappe, rad.sti, kandidat);
            return kandidat;
        } catch (const platform::VbError& feil) {
            // Only "name exists" leads to another attempt. Any other error goes on to Masse, which
            // also keeps this endless loop from repeating a hopeless rename.
            if (feil.number() != kFinnesFraFor)
                throw;
        }
        kandidat = stamme + u'_' + Lopenummer(teller, 3) + endelse;
        // The image already carries this numbered name, for instance from an earlier run. Stopping
        // here keeps it from colliding with itself and moving to a higher number.
        if (kandidat == rad.sti)
            return kandidat;
    }
}

// ---- The common frame of the batch modes -------------------------------------------------

EndreUtfall EndreFilnavn::Masse(int modus, const EndreValg& valg, NyttNavn bygg)
{
    const Modusregel& regel = kRegler[size_t(modus)];
    // Cleared before the question, so that a cancel cannot leave the value of an earlier run for
    // EndreErstatt and EndreExif to read.
    ferdig_ = false;
    EndreUtfall utfall;
    if (!Bekreft(modus, utfall))
        return utfall;
    const platform::Timeglass timeglass;
    platform::HeldFolder mappe;
    // Fetches the attributes of all selected rows in one go. They last only until the first
    // message box, after which Attributter reads row by row.
    if (regel.attributtLinje != nullptr)
        foran_.emplace(MerkedeStier());
    // Drops the fetched attributes on every way out, including the returns inside the error
    // handling.
    const auto slutt = qScopeGuard([this] { foran_.reset(); });
    nummer_ = valg.Start;
    endret_ = 0;
    const qint32 antall = liste_.GetCount();
    qsizetype merket = 0;
    for (qint32 i = 1; i <= antall; ++i) {
        if (!liste_.IsSelected(i))
            continue;
        const Rad rad{liste_.GetItem(0, i, true)};
        // The row's place among the selected ones, which is its index in foran_. It has to be
        // counted before any row can be skipped, or later rows would get another file's
        // attributes.
        const qsizetype n = merket++;
        // The try lies inside the loop so that one failed row can be reported and the next one
        // still be handled.
        try {
            const QString nySti = (this->*bygg)(rad, valg);
            // The rule does not apply to this row, so it uses up no running number.
            if (nySti.isEmpty())
                continue;
            // The question is asked only when the name will really change. After a No the row is
            // skipped before the count, so a series gets no gap.
            if (nySti != rad.sti && regel.attributtLinje != nullptr &&
                !AttributtSvar(modus, Attributter(n, mappe, rad.sti), rad.sti))
                continue;
            // Counted before the comparison below: a file already called Bilde0001.jpg keeps that
            // number, and the next row gets 0002.
            ++nummer_;
            if (nySti == rad.sti)
                continue;
            // Omdop returns nothing, so the comma expression renames first and then yields nySti.
            // OmdopExif may return another name than the one asked for.
            const QString gitt =
                modus == ModusExif ? OmdopExif(mappe, rad, nySti) : (Omdop(mappe, rad.sti, nySti), nySti);
            OppdaterRad(i, gitt);
            if (modus == ModusFilendelse)
                OppdaterType(i, gitt);
            ++endret_;
        } catch (const platform::VbError& feil) {
            const Svar svar = SvarFor(regel, feil.number());
            // Either log answer ends the batch. Rows renamed before the error keep their new
            // names.
            if (svar == LoggBli || svar == LoggLukk) {
                FeilRegistrer(kModul, QStringLiteral("General_") + QString::fromUtf16(regel.prosedyre), feil);
                return {svar == LoggLukk};
            }
            // An invalid name comes from the text the user typed, so the batch stops and the focus
            // goes to that field.
            if (feil.number() == kUgyldig) {
                Melding(regel.navnmelding ? kUgyldigNavn : kUgyldigEndelse, platform::vbExclamation);
                return {false, regel.tekstfelt};
            }
            Melding(rad.sti + u'\n' + (feil.number() == kFinnesFraFor ? kFinnes : kIngenTilgang),
                    platform::vbExclamation);
            // MeldingVidere falls through to the next row; the other two answers end the batch,
            // and MeldingLukk closes the window too.
            if (svar != MeldingVidere)
                return {svar == MeldingLukk};
        }
    }
    // Set also when single rows were refused and passed over; it means only that the loop reached
    // its end.
    ferdig_ = true;
    return {};
}

// Yes lets the batch run. No keeps the window open with the focus in the mode's main field, and
// Cancel gives the default result; utfall is written only in these two cases.
bool EndreFilnavn::Bekreft(int modus, EndreUtfall& utfall)
{
    const Modusregel& regel = kRegler[size_t(modus)];
    const int svar = platform::MsgBox(QString::fromUtf16(regel.sporsmal) + kIngenAngring,
                                      platform::vbYesNoCancel + platform::vbQuestion, {}, eier_);
    if (svar == platform::vbYes)
        return true;
    utfall = svar == platform::vbNo ? EndreUtfall{false, regel.hovedfelt} : EndreUtfall{};
    return false;
}

// Walks the rows in the same order and with the same test as Masse, which is what makes the index
// n there valid for foran_.
QStringList EndreFilnavn::MerkedeStier() const
{
    QStringList stier;
    const qint32 antall = liste_.GetCount();
    for (qint32 i = 1; i <= antall; ++i) {
        if (liste_.IsSelected(i))
            stier.append(liste_.GetItem(0, i, true));
    }
    return stier;
}

// Uses the values fetched ahead while they are held, and otherwise asks the file system through
// mappe.
int EndreFilnavn::Attributter(qsizetype n, platform::HeldFolder& mappe, const QString& sti)
{
    return foran_ ? foran_->attributes(n) : mappe.attributes(sti);
}

// True means go ahead, without a question for a file that is neither system nor read-only. A file
// that is both is described as a system file, since that is tested first.
bool EndreFilnavn::AttributtSvar(int modus, int attributter, const QString& sti)
{
    const Modusregel& regel = kRegler[size_t(modus)];
    QString hvorfor;
    if (attributter & platform::vbSystem)
        hvorfor = QStringLiteral("Dette er en systemfil.");
    else if (attributter & platform::vbReadOnly)
        hvorfor = QStringLiteral("Dette er en skrivebeskyttet fil.");
    else
        return true;
    const QString tekst =
        sti + QStringLiteral("\n\n") + hvorfor + u'\n' + QString::fromUtf16(regel.attributtLinje);
    // A box can stay open for any length of time. Dropping the fetched values here means that the
    // rows after it are read anew.
    foran_.reset();
    return platform::MsgBox(tekst, platform::vbYesNo + platform::vbExclamation,
                            QString::fromUtf16(regel.attributtTittel), eier_) == platform::vbYes;
}

void EndreFilnavn::Melding(const QString& tekst, int stil, const QString& tittel)
{
    // Same reason as in AttributtSvar: attributes fetched before the box are not used after it.
    foran_.reset();
    platform::MsgBox(tekst, stil, tittel, eier_);
}

// A move to a new name in the same folder, never over something that has that name.
void EndreFilnavn::Omdop(platform::HeldFolder& mappe, const QString& fra, const QString& til)
{
    // The name is empty when the new path ends in a separator, and "." and ".." stand for folders.
    // All three are reported like a name with forbidden characters, error 52.
    const QString navn = FinnFilnavn(til);
    if (navn.isEmpty() || navn == u"." || navn == u"..")
        throw platform::VbError(kUgyldig);
    mappe.renameNoReplace(fra, til);
}

// The visible text is the full path or the bare name, as the list is set, but the full path is
// passed along in both cases.
void EndreFilnavn::OppdaterRad(qint32 indeks, const QString& nySti)
{
    liste_.ChangeItem(0, indeks, liste_.ShowFullPath() ? nySti : FinnFilnavn(nySti), nySti);
}

void EndreFilnavn::OppdaterType(qint32 indeks, const QString& nySti)
{
    // Folders show a type name, while files show their extension in upper case. ErMappe looks at
    // the disk, so this has to come after the rename.
    liste_.ChangeItem(1, indeks, ErMappe(nySti) ? GetFileTypeName(nySti) : FinnFilendelsen(nySti));
    liste_.UpdateItem(indeks, true);
}

} // namespace brisna
