#include "sikra/ZipBackup.h"

#include "sikra/Arbeidsdeling.h"
#include "sikra/Kopier.h"
#include "sikra/modBackup.h"

#include "platform/files/Attributes.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"
#include "platform/zip/VBZipBas.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

namespace sikra {

namespace {

// At most this many threads clear archive marks besides the window's.
constexpr int kMesteMerkehjelpere = 3;

// What the library left out, as the log tells it.
Utelatt SomUtelatt(const platform::ZipLeftOut& ute)
{
    switch (ute.reason) {
    case platform::ZipLeftOut::Vanished:
        return {ute.path, FinnesIkkeLenger};
    case platform::ZipLeftOut::NotAFolder:
        return {ute.path, ErIkkeLengerEnMappe};
    case platform::ZipLeftOut::Changed:
        return {ute.path, ErEndretEtterSoket};
    case platform::ZipLeftOut::ControlCharacter:
        return {ute.path, NavnMedStyretegn, true};
    case platform::ZipLeftOut::ReadsAsAnother:
        break;
    }
    return {ute.path, NavnSomEnAnnenFil, true};
}

// The binding's display points at the running job only while it runs.
class ZipVisningMens {
public:
    explicit ZipVisningMens(platform::ZipVisning visning)
    {
        platform::VBZipBas().ZipStatusVisning = std::move(visning);
    }
    ~ZipVisningMens() { platform::VBZipBas().ZipStatusVisning = {}; }
    ZipVisningMens(const ZipVisningMens&) = delete;
    ZipVisningMens& operator=(const ZipVisningMens&) = delete;
};

class Zipjobb {
public:
    Zipjobb(const QString& fraMappe, const QString& tilMappe, const Skanning& skanning, Backupvindu& vindu,
            Kjoretilstand& tilstand)
        : fraMappe_(fraMappe), tilMappe_(tilMappe), skanning_(skanning), filer_(skanning.filer),
          vindu_(vindu), tilstand_(tilstand)
    {
    }

    bool kjor();

private:
    bool kildenSomSkannet();
    bool sikreMottaker();
    void settOpsjoner(const QString& arkiv) const;
    int pakk();
    void ta(const QList<platform::ZipLeftOut>& utelatte);
    bool godta(int resultat, const QString& arkiv);
    void fjernArkivmerker();
    bool mislykket(const QString& grunn);
    bool mislykket();

    const QString& fraMappe_;
    const QString& tilMappe_;
    const Skanning& skanning_;
    const Funnliste& filer_;
    Backupvindu& vindu_;
    Kjoretilstand& tilstand_;
    // The files in the archive, by their place in the scan: the scanned ones less those that
    // could not be read or were left out.
    QList<qsizetype> med_;
};

bool Zipjobb::kjor()
{
    if (!kildenSomSkannet())
        return mislykket();
    if (!sikreMottaker())
        return false;
    const platform::Timeglass timeglass;
    vindu_.StartFremdrift(int(filer_.size()));
    const QString arkiv = ZipArkivSti(fraMappe_, tilMappe_, QDateTime::currentDateTime());
    if (FilFinnes(arkiv)) {
        platform::MsgBox(QStringLiteral("Filen finnes fra før."), platform::vbExclamation, Tittel,
                         vindu_.Eier());
        return mislykket(QStringLiteral("Filen finnes fra før: ") + platform::DisplayName(arkiv));
    }
    settOpsjoner(arkiv);
    const ZipVisningMens visning(
        {QStringLiteral("Legger til i zip: "),
         [this](const QString& tekst) { vindu_.VisFremgang(tekst, platform::VBZipBas().ZipTeller, true); },
         true});
    return godta(pakk(), arkiv);
}

// The archive takes the files from the folder the scan listed, which the library opens again;
// it is looked at here first, so that one gone or swapped meanwhile is told as missing.
bool Zipjobb::kildenSomSkannet()
{
    try {
        return platform::FileDescriptor(ApneKilden(fraMappe_, skanning_.rot, vindu_, tilstand_)).get() >= 0;
    } catch (const platform::VbError& feil) {
        LoggFeilet(tilstand_, UkjentFeil(feil.number(), platform::Feiltekst(feil), fraMappe_));
        return false;
    }
}

bool Zipjobb::sikreMottaker()
{
    if (ErMappe(tilMappe_) || LagMappesti(tilMappe_))
        return true;
    platform::MsgBox(
        QStringLiteral("Får ikke tilgang til å opprette nødvendig mappe på mottaker-disken.\n"
                       "Sjekk at den finnes og at den ikke er full eller skrivebeskyttet og prøv "
                       "igjen,\neventuelt kan du prøve å lagre zipfilen et annet sted."),
        platform::vbCritical, QStringLiteral("Kopiering avbrutt"), vindu_.Eier());
    return mislykket(QStringLiteral("Fikk ikke opprettet mappen ") + platform::DisplayName(tilMappe_));
}

// Every file under its full path, hidden ones too, at the middle level.
void Zipjobb::settOpsjoner(const QString& arkiv) const
{
    platform::ZipVerdier& zip = platform::VBZipBas();
    zip.ZipOpsjoner = {};
    zip.ZipOpsjoner.includeHidden = true;
    zip.ZipOpsjoner.recurse = true;
    zip.ZipOpsjoner.level = '5';
    zip.ZipOpsjoner.sourceRoot = platform::ZipSourceRoot{fraMappe_, *skanning_.rot};
    zip.ZipOpsjoner.leaveOutRefusedNames = true;
    zip.ZipArkivNavn = arkiv;
    zip.ZipAvbryt = 0;
}

// One run of the library over every scanned file: a file it cannot read is left out of the
// archive and goes to the access errors; one that changed since the scan is left out with why.
int Zipjobb::pakk()
{
    platform::ZipVerdier& zip = platform::VBZipBas();
    zip.ZipNavneliste = LagArbeidsliste(vindu_, QStringLiteral("Klargjør kildebuffer. "), filer_.size(),
                                        [this](qsizetype i) { return filer_.sti(i); });
    zip.ZipAntall = int(filer_.size());
    // The library's messages count from the first file again, shown at once.
    vindu_.StartFremdrift(zip.ZipAntall);
    const int resultat = platform::LagZipArkiv();
    ta(zip.ZipUtelatte);
    // The archive holds every file but the unreadable ones and those left out, which are
    // listed now.
    return resultat == platform::ZipCannotOpenFile ? platform::ZipOk : resultat;
}

// Sorts the scanned files into those in the archive, those that could not be read and those
// left out: a file left out itself, or below a folder left out.
void Zipjobb::ta(const QList<platform::ZipLeftOut>& utelatte)
{
    const platform::ZipVerdier& zip = platform::VBZipBas();
    const QSet<QString> ulesbare(zip.ZipUlesbare.cbegin(), zip.ZipUlesbare.cend());
    QSet<QString> utelatt;
    for (const platform::ZipLeftOut& ute : utelatte) {
        utelatt.insert(ute.path);
        tilstand_.Utelatte.append(SomUtelatt(ute));
    }
    const qsizetype rot = platform::WithoutTrailingSeparator(fraMappe_).size();
    const auto underUtelatt = [&](QString mappe) {
        for (mappe = platform::WithoutTrailingSeparator(mappe); mappe.size() >= rot;
             mappe.truncate(std::max<qsizetype>(mappe.lastIndexOf(u'/'), 0))) {
            if (utelatt.contains(mappe))
                return true;
        }
        return false;
    };
    // Whether each folder of the scan is left out, found once for its files.
    std::vector<std::optional<bool>> mappeUte(size_t(filer_.antallMapper()));
    for (qsizetype i = 0; i < filer_.size(); ++i) {
        std::optional<bool>& ute = mappeUte[size_t(filer_.mappeNr(i))];
        if (!ute)
            ute = !utelatt.isEmpty() && underUtelatt(filer_.mappe(i));
        const QString sti = filer_.sti(i);
        if (ulesbare.contains(sti))
            tilstand_.Tilgangsfeil.append(sti);
        else if (!*ute && !utelatt.contains(sti))
            med_.append(i);
    }
}

bool Zipjobb::godta(int resultat, const QString& arkiv)
{
    platform::ZipVerdier& zip = platform::VBZipBas();
    if (resultat == platform::ZipStopped && zip.ZipAvbryt == 1) {
        zip.ZipAvbryt = 0;
        tilstand_.avslutning = Avslutning::Avbrutt;
        tilstand_.LoggTekst += QStringLiteral("Backup ble manuelt avbrutt, ingen zip-fil ble opprettet.");
        return mislykket();
    }
    if (resultat == platform::ZipNothingToDo) {
        platform::MsgBox(QStringLiteral("Fant ingen filer å pakke."), platform::vbExclamation, Tittel,
                         vindu_.Eier());
        return mislykket(QStringLiteral("Fant ingen filer å pakke."));
    }
    // A run that says it made the archive is believed only when the archive is there.
    if (resultat == platform::ZipOk && !platform::PathExists(arkiv))
        resultat = platform::ZipCannotCreate;
    if (resultat != platform::ZipOk) {
        platform::MsgBox(
            QStringLiteral("Fikk ikke laget zip-fil da det oppstod en uventet feil!\nFeil nr. %1")
                .arg(resultat),
            platform::vbCritical, Tittel, vindu_.Eier());
        return mislykket(QStringLiteral("Fikk ikke laget zip-fil, feil nr. %1.").arg(resultat));
    }
    fjernArkivmerker();
    const QString tid = KjoreTidspunkt();
    vindu_.LagreSistKjort(tid);
    tilstand_.LoggTekst += QStringLiteral("Fullført: \t\t") + tid + Linjeslutt;
    vindu_.SkjulFremdrift();
    vindu_.VisStatus(QStringLiteral("Sikkerhetskopiering til zip-fil fullført."));
    return true;
}

// The marks are cleared on several threads, each file a look at its status and a write of its
// mark; the log names the files in the archive's order.
void Zipjobb::fjernArkivmerker()
{
    const auto merket = [this](qsizetype i) { return (filer_.attributter(i) & platform::vbArchive) != 0; };
    Arbeidsdeling(Arbeidsdeling::Hjelpere(kMesteMerkehjelpere)).kjor(med_.size(), [&](qsizetype n) {
        if (merket(med_.at(n)))
            FjernMerkeOmUendret(filer_.at(med_.at(n)));
    });
    for (const qsizetype i : std::as_const(med_)) {
        if (merket(i))
            tilstand_.LoggTekst += QStringLiteral("  ") + platform::DisplayName(filer_.sti(i)) + Linjeslutt;
    }
}

bool Zipjobb::mislykket(const QString& grunn)
{
    LoggFeilet(tilstand_, grunn);
    return mislykket();
}

bool Zipjobb::mislykket()
{
    vindu_.SkjulFremdrift();
    vindu_.VisStatus(QStringLiteral("Sikkerhetskopiering til zip-fil avbrutt."));
    return false;
}

} // namespace

QString ZipArkivSti(const QString& fraMappe, const QString& tilMappe, const QDateTime& tid)
{
    return platform::JoinPath(tilMappe, BackupNavn(fraMappe)) +
           platform::Format(tid, QStringLiteral(" yyyy_mm_dd  kl_HhNn")) + QStringLiteral(".zip");
}

bool ZipBackup(const QString& fraMappe, const QString& tilMappe, const Skanning& skanning, Backupvindu& vindu,
               Kjoretilstand& tilstand)
{
    return Zipjobb(fraMappe, tilMappe, skanning, vindu, tilstand).kjor();
}

} // namespace sikra
