/*
 * Prepares and runs the zip reader, and turns what it reports into a listing and message boxes.
 * The single state object from Unzip() carries everything: a Forbered function fills in switches,
 * paths and names, then KjorUnzip copies them into a reader and starts it. During the run the
 * callbacks write back into the same object, listing rows from UnzipMelding and extracted or
 * skipped names from the lambdas, and VisResultat reads the skipped ones afterwards. A Forbered
 * call must therefore come before each KjorUnzip, and two runs cannot overlap.
 */
#include "ulvar/modUlvar.h"

#include "ulvar/PassordBoks.h"
#include "ulvar/mod1.h"

#include "platform/files/PathCodec.h"
#include "platform/ui/Dialogs.h"
#include "platform/zip/ZipExtractTarget.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace ulvar {

namespace {

const QString kHode = QStringLiteral("Filename\tSize\tCompressed\tDate\tTime\t%");

// A long archive's listing writes hundreds of thousands of numbers: each is appended as it
// is written, with no text of its own.
void LeggTilTall(QString& tekst, qint64 tall)
{
    // A qint64 needs at most 20 characters, sign included, so to_chars cannot run out of room. It
    // writes no closing zero; slutt marks the end.
    std::array<char, 24> siffer{};
    const auto slutt = std::to_chars(siffer.data(), siffer.data() + siffer.size(), tall).ptr;
    tekst += QLatin1String(siffer.data(), slutt);
}

// The last two digits of a number of at most two, the first of two filled with `fyll`.
void LeggTilToSiffer(QString& tekst, int tall, char16_t fyll)
{
    // 2024 gives "24"; 7 gives "07" or " 7" depending on the fill. The number must not be
    // negative, since % keeps the sign and the digit arithmetic would then leave 0-9.
    tall %= 100;
    tekst += tall < 10 ? QChar(fyll) : QChar(char16_t(u'0' + tall / 10));
    tekst += QChar(char16_t(u'0' + tall % 10));
}

void SettFelt(UnzipFelt felt, bool pa)
{
    Unzip().UnzipOpsjoner[felt] = pa ? 1 : 0;
}

// The list and its count are set together because Forste cuts the list by the count; a stale count
// would drop names.
void SettNavn(const QStringList& navn)
{
    Unzip().UnzipInkluder = navn;
    Unzip().UnzipAntall = static_cast<qint32>(navn.size());
}

platform::UnzipOptions Opsjoner(const UnzipVerdier& verdier)
{
    const auto& felt = verdier.UnzipOpsjoner;
    platform::UnzipOptions opsjoner;
    opsjoner.newerOnly = felt[FeltBareNyere] != 0;
    opsjoner.askBeforeOverwrite = felt[FeltSporOverskriv] != 0;
    opsjoner.listOnly = felt[FeltList] != 0;
    opsjoner.keepFolders = felt[FeltMappenavn] != 0;
    opsjoner.overwriteAll = felt[FeltOverskrivAlle] != 0;
    return opsjoner;
}

QStringList Forste(const QStringList& navn, qint32 antall)
{
    // A negative count gives an empty list, and one beyond the list or UnzipKapasitet is lowered
    // to the smaller of them. Five names with a count of 3 give the first three.
    return navn.mid(0, std::clamp<qint32>(antall, 0, std::min<qint32>(UnzipKapasitet, navn.size())));
}

// Why a member was left out, as the user is told.
QString Avvisningsgrunn(platform::UnzipSkip grunn)
{
    using platform::UnzipSkip;
    switch (grunn) {
    case UnzipSkip::OutsideTarget:
        return QStringLiteral("peker ut av målmappen");
    case UnzipSkip::Link:
        return QStringLiteral("er en lenke, og lenker pakkes ikke ut");
    case UnzipSkip::FolderBlocked:
        return QStringLiteral("en lenke eller fil står der mappen skal være");
    case UnzipSkip::FolderNotMade:
        return QStringLiteral("mappen kan ikke opprettes");
    case UnzipSkip::FolderInTheWay:
        return QStringLiteral("en mappe med samme navn står i veien");
    case UnzipSkip::FileNotMade:
        return QStringLiteral("filen kan ikke opprettes");
    case UnzipSkip::NotReplaced:
        return QStringLiteral("filen som finnes kan ikke erstattes");
    case UnzipSkip::NoPassword:
        return QStringLiteral("mangler riktig passord");
    case UnzipSkip::Unreadable:
        return QStringLiteral("kan ikke leses");
    case UnzipSkip::Damaged:
        return QStringLiteral("er skadet");
    case UnzipSkip::WrongSize:
        return QStringLiteral("er skadet: innholdet stemmer ikke med størrelsen");
    case UnzipSkip::NotWritten:
        return QStringLiteral("kan ikke skrives");
    case UnzipSkip::DiskFull:
        return QStringLiteral("disken er full");
    }
    // Reached by a value without a case above; its line in the box then ends after the colon. A
    // new UnzipSkip value needs its own case.
    return {};
}

// A box names at most this many members left out; the rest are counted.
constexpr qsizetype kMaksAvvistVist = 20;

// The members left out, one line each with why; empty when none was.
QString AvvistTekst(const QList<std::pair<QString, platform::UnzipSkip>>& avvist)
{
    if (avvist.isEmpty())
        return {};
    QString tekst = QStringLiteral("Disse filene ble ikke pakket ut:");
    for (qsizetype i = 0; i < std::min(avvist.size(), kMaksAvvistVist); ++i)
        tekst += u'\n' + platform::DisplayName(avvist[i].first) + QStringLiteral(": ") +
                 Avvisningsgrunn(avvist[i].second);
    // With 25 left out, 20 are named and the last line reads "... og 5 til."
    if (avvist.size() > kMaksAvvistVist)
        tekst += QStringLiteral("\n... og %1 til.").arg(avvist.size() - kMaksAvvistVist);
    return tekst;
}

// The results that mean the archive itself is at fault: a damaged member, a directory that
// cannot be read, or a file that is no zip archive at all. The user is told that, not a number.
bool ArkivetSkadet(int resultat)
{
    return resultat == platform::UnzipFormatError || resultat == platform::UnzipSevereError ||
           resultat == platform::UnzipNoArchive;
}

// The box after a run: the members left out, and the result unless they explain it.
void VisResultat(int resultat, QWidget* eier)
{
    const QString avvist = AvvistTekst(Unzip().UnzipAvvist);
    // A warning with skipped members is fully told by their list. A warning with none falls
    // through and is shown by its number.
    if (resultat == platform::UnzipWarning && !avvist.isEmpty()) {
        platform::MsgBox(avvist, platform::vbExclamation, Tittel, eier);
        return;
    }
    const QString feil = ArkivetSkadet(resultat)
                             ? QStringLiteral("Arkivet er skadet eller kan ikke leses.")
                             : QStringLiteral("En uventet feil har oppstått. Feil nr. %1").arg(resultat);
    platform::MsgBox(avvist.isEmpty() ? feil : avvist + QStringLiteral("\n\n") + feil, platform::vbCritical,
                     Tittel, eier);
}

} // namespace

// Created at the first call and alive until the program ends; callers get a reference, so each
// change is seen by everyone.
UnzipVerdier& Unzip()
{
    static UnzipVerdier verdier;
    return verdier;
}

UlvarVerdier& Ulvar()
{
    static UlvarVerdier verdier;
    return verdier;
}

void ForberedListing(const QString& sArkiv)
{
    // Only the list switch is touched; the other switches and the target folder keep their values
    // from earlier.
    SettFelt(FeltList, true);
    Unzip().UnzipArkivNavn = sArkiv;
    Unzip().UnzipInnhold.clear();
    SettNavn({});
}

// The archive name is not set here: it must already stand in Unzip(), as ForberedListing leaves
// it. Overwriting is on and asking is off, so a copy already in the temporary folder is replaced
// without a question.
void ForberedTempUtpakking(const QString& sTempMappe, const QStringList& navn)
{
    SettFelt(FeltSporOverskriv, false);
    SettFelt(FeltList, false);
    SettFelt(FeltMappenavn, true);
    SettFelt(FeltOverskrivAlle, true);
    Unzip().UnzipMappe = sTempMappe;
    SettNavn(navn);
}

// Sets all five switches that Opsjoner reads, so none of them carries over from an earlier run.
void ForberedMappeUtpakking(const QString& sArkiv, const QString& sMappe, const QStringList& navn,
                            bool bUtelatEldre, bool bBekreft, bool bBrukMappenavn)
{
    SettFelt(FeltBareNyere, bUtelatEldre);
    SettFelt(FeltSporOverskriv, bBekreft);
    SettFelt(FeltList, false);
    SettFelt(FeltMappenavn, bBrukMappenavn);
    // Overwriting without asking would pass over the confirmation the user ticked.
    SettFelt(FeltOverskrivAlle, !bBekreft);
    Unzip().UnzipArkivNavn = sArkiv;
    Unzip().UnzipMappe = sMappe;
    SettNavn(navn);
}

int KjorUnzip(QWidget* eier)
{
    UnzipVerdier& verdier = Unzip();
    // Results of the previous run go first; otherwise VisResultat would report its skipped members
    // again.
    verdier.UnzipUtpakket.clear();
    verdier.UnzipAvvist.clear();
    platform::UnzipCallbacks tilbakekall;
    tilbakekall.print = [](const QString& tekst) { UnzipUtskrift(tekst); };
    tilbakekall.replace = &UnzipErstatt;
    tilbakekall.password = &UnzipPassord;
    tilbakekall.message = &UnzipMelding;
    tilbakekall.service = &UnzipTjeneste;
    tilbakekall.extracted = [](const QString& navn) { Unzip().UnzipUtpakket.insert(navn); };
    tilbakekall.skipped = [](const QString& navn, platform::UnzipSkip grunn) {
        Unzip().UnzipAvvist.append({navn, grunn});
    };
    platform::ZipArchiveReader leser(Opsjoner(verdier), tilbakekall);
    const int resultat = leser.run(verdier.UnzipArkivNavn, verdier.UnzipMappe,
                                   Forste(verdier.UnzipInkluder, verdier.UnzipAntall),
                                   Forste(verdier.UnzipUtelat, verdier.UnzipUtelatAntall));
    // 0 passes without a box. For other results the box has been shown before the caller gets the
    // number.
    if (resultat != 0)
        VisResultat(resultat, eier);
    return resultat;
}

QString TempKopi(const QString& sMedlem)
{
    // A path that SplitMemberPath faults gives "", so callers must check for an empty result.
    // Otherwise TempMappe, which must end in "/", is followed by the folders and the leaf: "/t/"
    // with folder "a" and leaf "b.txt" gives "/t/a/b.txt".
    const platform::MemberPath sti = platform::SplitMemberPath(sMedlem);
    if (sti.fault != platform::MemberPathFault::None)
        return {};
    QString kopi = Ulvar().TempMappe;
    for (const QString& mappe : sti.folders)
        kopi.append(mappe).append(u'/');
    return kopi.append(sti.leaf);
}

// Lone surrogates outside the path codec's U+DC80-U+DCFF, so no decoded name holds them.
constexpr char16_t kTabulator = 0xDC09;
constexpr char16_t kLinjeskift = 0xDC0A;

// Tabs separate the listing's columns and line feeds its rows, so a name holding either would
// break the table. Each is swapped for one character, which keeps the length and lets TekstTilNavn
// undo it exactly.
QString NavnTilTekst(const QString& navn)
{
    QString tekst = navn;
    return tekst.replace(u'\t', QChar(kTabulator)).replace(u'\n', QChar(kLinjeskift));
}

QString TekstTilNavn(const QString& tekst)
{
    QString navn = tekst;
    return navn.replace(QChar(kTabulator), u'\t').replace(QChar(kLinjeskift), u'\n');
}

// The fields follow the order of kHode, so both must change together. A member of 1200 bytes
// packed to 600, dated 7 March 2024 at 9:05 with factor 50, gives 1200, 600, 03/07/24, " 9:05" and
// 50% after its name.
QString Medlemslinje(const platform::UnzipMember& medlem)
{
    QString linje = NavnTilTekst(medlem.name);
    linje.reserve(linje.size() + 64);
    linje += u'\t';
    LeggTilTall(linje, medlem.size);
    linje += u'\t';
    LeggTilTall(linje, medlem.compressedSize);
    linje += u'\t';
    LeggTilToSiffer(linje, medlem.month, u'0');
    linje += u'/';
    LeggTilToSiffer(linje, medlem.day, u'0');
    linje += u'/';
    LeggTilToSiffer(linje, medlem.year, u'0');
    linje += u'\t';
    LeggTilToSiffer(linje, medlem.hour, u' ');
    linje += u':';
    LeggTilToSiffer(linje, medlem.minute, u'0');
    linje += u'\t';
    LeggTilTall(linje, medlem.factor);
    linje += u'%';
    return linje;
}

void UnzipMelding(const platform::UnzipMember& medlem)
{
    UnzipVerdier& verdier = Unzip();
    // The header replaces the whole text when the counter is 0, so a new listing needs UnzipTeller
    // back at 0 before it starts.
    if (verdier.UnzipTeller == 0)
        verdier.UnzipInnhold = kHode;
    // The break comes before each row, so the text has no empty last line.
    verdier.UnzipInnhold += u'\n';
    verdier.UnzipInnhold += Medlemslinje(medlem);
    ++verdier.UnzipTeller;
}

// Text the reader prints is dropped; the listing is built by UnzipMelding alone.
int UnzipUtskrift(const QString&)
{
    return 0;
}

int UnzipTjeneste(const QString&, qint64)
{
    return 0;
}

int UnzipErstatt(const QString& navn)
{
    const int svar = platform::MsgBox(
        QStringLiteral("Vil du overskrive %1?").arg(platform::DisplayName(navn)),
        platform::vbYesNoCancel + platform::vbExclamation, QStringLiteral("Filen finnes allerede!"));
    switch (svar) {
    case platform::vbYes:
        return platform::UnzipReplaceYes;
    case platform::vbNo:
        return platform::UnzipReplaceNo;
    // Cancel lands here, as does any answer other than yes or no.
    default:
        return platform::UnzipReplaceNone;
    }
}

int UnzipPassord(QByteArray& svar, const QString&, const QString&)
{
    UnzipVerdier& verdier = Unzip();
    // Once the user has declined, later members are refused without a new box. The flag outlives
    // the run unless it is set back.
    if (verdier.UnzipHopp == 1)
        return 1;
    const QString melding = QStringLiteral("Tast inn riktig passord!");
    PassordBoks boks(Tittel, melding);
    const bool godtatt = platform::DialogService::current().exec(boks, Tittel, melding) == QDialog::Accepted;
    const QByteArray passord = godtatt ? boks.Passord().toUtf8() : QByteArray();
    // An empty password counts the same as cancelling.
    if (passord.isEmpty()) {
        verdier.UnzipHopp = 1;
        return 1;
    }
    svar.fill('\0');
    // The reader's buffer keeps its size: it is zeroed, then filled up to the last byte, which
    // stays zero. A 12-byte password in a 10-byte buffer is cut to 9. The length counts UTF-8
    // bytes, so "å" takes two.
    std::copy_n(passord.constData(), std::min<qsizetype>(passord.size(), svar.size() - 1), svar.begin());
    return 0;
}

} // namespace ulvar
