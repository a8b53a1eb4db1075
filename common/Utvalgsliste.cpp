/*
 * Reads, writes and searches selection lists, and decides from a list's extension which files it
 * may hold. A save through UtvalgLagre finds the kind, filters the rows by it, has UtvalgSkriv
 * replace the file and then reports the entries that could not be written. Lookups read the list
 * from disk on each call, so nothing is cached here. The one value kept between runs is the last
 * used list folder, held in the settings.
 */
#include "common/Utvalgsliste.h"

#include "common/Bildetype.h"
#include "common/Mediaendelser.h"
#include "platform/files/Attributes.h"
#include "platform/files/ExtendedAttributes.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/DataText.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <iterator>

namespace common {

namespace {

const QString kInnstillingTittel = QStringLiteral("Brisna");
const QString kInnstillingSeksjon = QStringLiteral("Utvalg");
const QString kAktivMappeNokkel = QStringLiteral("AktivMappe");

// Without a "/" lastIndexOf gives -1, so mid(0) returns the whole text; a path that ends in "/"
// gives an empty name.
QString Filnavn(const QString& sSti)
{
    return sSti.mid(sSti.lastIndexOf(u'/') + 1);
}

// The upper-case text after the last "." of the file name; "" when it has none.
QString Filendelse(const QString& sSti)
{
    // The folder part is cut off first, so a dot in a folder name is not taken for an extension:
    // "/a.b/c" has none.
    const QString navn = Filnavn(sSti);
    const qsizetype punktum = navn.lastIndexOf(u'.');
    return punktum < 0 ? QString() : platform::ExtensionKey(navn.mid(punktum + 1));
}

// Tells a list that is not there (53 for the file, 76 for the path) from one that is there but
// cannot be read.
bool ListenMangler(const platform::VbError& feil)
{
    return feil.number() == 53 || feil.number() == 76;
}

// Lifts read-only for the rewrite; the attributes to set back afterwards are returned.
int GjorSkrivbar(const QString& sSti)
{
    // A list not yet made has no attributes to lift; vbNormal lets UtvalgSkriv treat it like an
    // existing one.
    if (!platform::PathExists(sSti))
        return platform::vbNormal;
    const int gamle = platform::GetAttr(sSti);
    if (gamle & platform::vbReadOnly)
        platform::SetAttr(sSti, gamle & ~platform::vbReadOnly);
    return gamle;
}

} // namespace

QString UtvalgEndelse(Utvalgstype type)
{
    switch (type) {
    case Utvalgstype::Blandingsliste:
        return QStringLiteral(".zut");
    case Utvalgstype::Bildeliste:
        return QStringLiteral(".zub");
    case Utvalgstype::Medialiste:
        return QStringLiteral(".zum");
    case Utvalgstype::Ukjent:
        break;
    }
    return {};
}

Utvalgstype FinnUtvalgstype(const QString& sSti)
{
    const QString endelse = Filendelse(sSti);
    // The extensions come from UtvalgEndelse, but the kinds are listed by hand: a new kind must be
    // added here as well as in UtvalgMonstre and the switches.
    for (const Utvalgstype type :
         {Utvalgstype::Blandingsliste, Utvalgstype::Bildeliste, Utvalgstype::Medialiste}) {
        if (platform::ExtensionKey(UtvalgEndelse(type)) == endelse)
            return type;
    }
    return Utvalgstype::Ukjent;
}

QString UtvalgIkon(Utvalgstype type)
{
    switch (type) {
    case Utvalgstype::Blandingsliste:
        return QStringLiteral("UtvalgBlanding.png");
    case Utvalgstype::Bildeliste:
        return QStringLiteral("UtvalgBilder.png");
    case Utvalgstype::Medialiste:
        return QStringLiteral("UtvalgMedia.png");
    case Utvalgstype::Ukjent:
        break;
    }
    return {};
}

QStringList UtvalgMonstre()
{
    return {QStringLiteral("*.zut"), QStringLiteral("*.zub"), QStringLiteral("*.zum")};
}

QString UtvalgNavn(const QString& sSti)
{
    const QString navn = Filnavn(sSti);
    const qsizetype punktum = navn.lastIndexOf(u'.');
    // Only the last extension goes: "tur.2.zut" becomes "tur.2", and a name without a dot is
    // returned whole.
    return punktum < 0 ? navn : navn.left(punktum);
}

bool UtvalgTar(Utvalgstype type, const QString& sFil)
{
    switch (type) {
    case Utvalgstype::Blandingsliste:
        return true;
    case Utvalgstype::Bildeliste:
        return ErBildetype(FinnBildetype(Filendelse(sFil)));
    case Utvalgstype::Medialiste:
        return ErMediaEndelse(Mediasett::Utvalg, Filendelse(sFil));
    case Utvalgstype::Ukjent:
        break;
    }
    return false;
}

QString UtvalgMappe()
{
    return platform::UtvalgFolder();
}

QString UtvalgMappeTekst()
{
    return QStringLiteral("Mine utvalgsmapper");
}

QString AktivUtvalgMappe()
{
    // UtvalgMappe() is evaluated as the default on every call, also when a folder is stored. The
    // stored folder is returned without a check that it still exists.
    return platform::GetSetting(kInnstillingTittel, kInnstillingSeksjon, kAktivMappeNokkel, UtvalgMappe());
}

void SettAktivUtvalgMappe(const QString& sMappe)
{
    platform::SaveSetting(kInnstillingTittel, kInnstillingSeksjon, kAktivMappeNokkel, sMappe);
}

QStringList UtvalgLes(const QString& sSti)
{
    platform::DataTextReader leser = platform::DataTextReader::fromFile(sSti);
    QStringList oppforinger;
    // The test comes before each read, so an empty file gives an empty list and a blank last line
    // adds no entry.
    while (!leser.onlyBlankLineLeft())
        oppforinger.append(leser.input());
    return oppforinger;
}

QStringList UtvalgSkriv(const QString& sSti, const QStringList& oppforinger)
{
    QList<platform::DataRecord> poster;
    poster.reserve(oppforinger.size());
    // One record of one field per entry, in the same order, so that the indexes WriteDataRecords
    // returns also fit oppforinger.
    for (const QString& oppforing : oppforinger)
        poster.append({platform::DataField(oppforing)});

    // The list is written as a new file put in the old one's place: the old one's extended
    // attributes go over to it, and its archive mark is set anew.
    const platform::ExtendedAttributes attributter = platform::ReadExtendedAttributes(sSti);
    const int gamle = GjorSkrivbar(sSti);
    QList<int> utelatt;
    try {
        utelatt = platform::WriteDataRecords(sSti, poster);
    } catch (const platform::VbError&) {
        // The old list is still in place after a failed write, so the read-only mark lifted above
        // is put back before the error goes on to the caller.
        if (gamle & platform::vbReadOnly)
            platform::SetAttr(sSti, gamle);
        throw;
    }
    platform::WriteExtendedAttributes(sSti, attributter);
    // This comes last because gamle may hold vbReadOnly: the extended attributes are written while
    // the list is still writable.
    platform::SetAttr(sSti, gamle | platform::vbArchive);

    QStringList utelatteStier;
    for (const int indeks : utelatt)
        utelatteStier.append(oppforinger[indeks]);
    return utelatteStier;
}

QStringList UtvalgLagre(const QString& sSti, const QStringList& rader, QWidget* eier)
{
    const Utvalgstype type = FinnUtvalgstype(sSti);
    QStringList beholdt;
    // Rows the kind does not keep are dropped here without a message and are not among the
    // returned ones. For Ukjent no row passes, and an empty list is written.
    std::copy_if(rader.begin(), rader.end(), std::back_inserter(beholdt),
                 [type](const QString& rad) { return UtvalgTar(type, rad); });
    const QStringList utelatt = UtvalgSkriv(sSti, beholdt);
    UtvalgVisUtelatte(sSti, utelatt, eier);
    return utelatt;
}

void UtvalgVisUtelatte(const QString& sSti, const QStringList& utelatt, QWidget* eier)
{
    if (utelatt.isEmpty())
        return;
    // The name is filled in before the paths are appended, so a "%1" within a path is shown as it
    // stands and not replaced.
    platform::MsgBox(
        QStringLiteral("Disse stiene inneholder anførselstegn, linjeskift eller navn som ikke er gyldig "
                       "UTF-8, og kan ikke stå i en utvalgsliste. De ble utelatt fra listen %1:")
                .arg(platform::DisplayName(UtvalgNavn(sSti))) +
            u'\n' + platform::DisplayNameLines(utelatt),
        platform::vbExclamation, {}, eier);
}

bool UtvalgInneholder(const QString& sListe, const QString& sSti)
{
    // A blank line reads as an empty entry, so an empty path has to be turned away before the
    // comparison.
    if (sSti.isEmpty())
        return false;
    QStringList oppforinger;
    try {
        oppforinger = UtvalgLes(sListe);
    } catch (const platform::VbError& feil) {
        if (ListenMangler(feil))
            return false;
        throw;
    }
    // Both sides go through PathKey, so that the keys are compared and not the raw texts; the key
    // sought is made once for the whole search.
    const QString nokkel = platform::PathKey(sSti);
    return std::any_of(oppforinger.begin(), oppforinger.end(), [&nokkel](const QString& oppforing) {
        return platform::PathKey(oppforing) == nokkel;
    });
}

bool UtvalgOppforingFinnes(const QString& sOppforing)
{
    if (sOppforing.isEmpty())
        return false;
    try {
        return platform::PathStatus(sOppforing, true).has_value();
    } catch (const platform::VbError&) {
        // An entry whose lookup fails counts as not there, so one bad entry does not stop a caller
        // that goes through a whole list.
        return false;
    }
}

} // namespace common
