/*
 * Reads, edits and rewrites the text file of backup templates, and keeps the same templates sorted
 * in memory for a picker. Text is split into lines and each line into quoted or bare values, which
 * become a template or mark the file as damaged. Both ways of saving, adding one line or rewriting
 * everything, first check that the templates can be written and that the file on disk still
 * parses; a damaged file stops the save. The list in memory changes only after the file write has
 * succeeded, so a failed save leaves both as they were. Picker positions count from 1 for
 * templates, one above their list index.
 */
#include "sikra/Malliste.h"

#include "sikra/modBackup.h"

#include "platform/files/PathCodec.h"
#include "platform/text/DataText.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace sikra {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// What the template file holds.
struct Malfil {
    QList<Backupmal> maler;  // the templates of the clean lines, in file order
    bool gammelForm = false; // some line holds the six-field form
    int skadetLinje = 0;     // the first line that is no template (1-based); 0 when every line is one
    // That first bad line word for word, shown in the dialogs so the user can find it.
    QString skadetTekst;
};

// A flag as the file may hold it: -1 or 0, or a Boolean word.
std::optional<bool> Flagg(const QString& verdi)
{
    if (verdi == QStringLiteral("-1") || verdi.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (verdi == QStringLiteral("0") || verdi.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString FlaggTekst(bool pa)
{
    return pa ? QStringLiteral("-1") : QStringLiteral("0");
}

// The values of one line; nothing when a quote is not closed on it.
std::optional<QStringList> Verdier(const QString& linje)
{
    platform::DataTextReader leser(linje);
    QStringList verdier;
    try {
        while (!leser.atEnd())
            verdier.append(leser.input());
    } catch (const platform::VbError&) {
        return std::nullopt;
    }
    return verdier;
}

// One line of the file: a template of seven fields, or of the older six without Zip.
struct Linje {
    Backupmal mal;
    bool seksFelt = false;
};

// Nothing when the line is neither form.
std::optional<Linje> TolkLinje(const QString& tekst)
{
    const std::optional<QStringList> verdier = Verdier(tekst);
    if (!verdier || (verdier->size() != 6 && verdier->size() != 7))
        return std::nullopt;
    const QStringList& v = *verdier;
    const bool seksFelt = v.size() == 6;
    const std::optional<bool> underkat = Flagg(v[3]);
    const std::optional<bool> endrede = Flagg(v[4]);
    // A six-field line gets a Zip value that is present but off, so the test below fails only for
    // a flag that was really unreadable.
    const std::optional<bool> zip = seksFelt ? std::optional<bool>(false) : Flagg(v[6]);
    if (!underkat || !endrede || !zip)
        return std::nullopt;
    // Field 5 is the last-run text and Zip comes after it, so the older form is the newer one with
    // its last field missing. Post writes the same order; the two must be changed together.
    return Linje{{v[0], v[1], v[2], *underkat, *endrede, v[5], *zip}, seksFelt};
}

Malfil TolkMalfil(const QString& tekst)
{
    // "\r\n" has to come first among the alternatives: otherwise each Windows line end would count
    // as two breaks and the reported line numbers would be too high.
    static const QRegularExpression linjeskift(QStringLiteral("\r\n|\r|\n"));
    Malfil fil;
    const QStringList linjer = tekst.split(linjeskift);
    for (qsizetype i = 0; i < linjer.size(); ++i) {
        if (linjer[i].trimmed().isEmpty())
            continue;
        const std::optional<Linje> linje = TolkLinje(linjer[i]);
        // Reading goes on past a bad line, so later clean templates are still listed; only the
        // first bad line is remembered.
        if (linje) {
            fil.maler.append(linje->mal);
            fil.gammelForm = fil.gammelForm || linje->seksFelt;
        } else if (fil.skadetLinje == 0) {
            fil.skadetLinje = static_cast<int>(i + 1);
            fil.skadetTekst = linjer[i];
        }
    }
    return fil;
}

// A template as a record: a rewrite quotes every field, a new template's line has its flags bare.
platform::DataRecord Post(const Backupmal& mal, bool flaggBare)
{
    auto flagg = [flaggBare](bool pa) {
        return flaggBare ? platform::DataField(pa ? -1 : 0) : platform::DataField(FlaggTekst(pa));
    };
    return {mal.Navn,           mal.Fra,       mal.Til,       flagg(mal.Underkat),
            flagg(mal.Endrede), mal.SistKjort, flagg(mal.Zip)};
}

// A record as its line in the file.
QString Linjetekst(const platform::DataRecord& post)
{
    QStringList felt;
    for (const platform::DataField& f : post)
        felt.append(f.quoted ? u'"' + f.value + u'"' : f.value);
    return felt.join(u',') + kCrLf;
}

// The flags need no test, as they are written only as -1 or 0.
bool KanHoldes(const Backupmal& mal)
{
    return platform::DataTextCanHold(mal.Navn) && platform::DataTextCanHold(mal.Fra) &&
           platform::DataTextCanHold(mal.Til) && platform::DataTextCanHold(mal.SistKjort);
}

// Why the file cannot carry the template; nothing when it can. The file is UTF-8 text, so a
// folder whose name has other bytes (a Latin-1 name from an old disk) cannot be written in it
// without becoming another folder.
std::optional<QString> Uholdbar(const Backupmal& mal)
{
    // Tested before KanHoldes because this case has its own message, which tells the user that the
    // backup itself can still be run.
    for (const QString& mappe : {mal.Fra, mal.Til}) {
        if (platform::HasEscapedBytes(mappe))
            return QStringLiteral("Malen %1 kan ikke lagres fordi navnet på mappen %2 inneholder tegn som "
                                  "ikke kan skrives i malfilen.\nBackup av mappen kan likevel kjøres uten "
                                  "å lagre malen.")
                .arg(mal.Navn, platform::DisplayName(mappe));
    }
    if (!KanHoldes(mal))
        return QStringLiteral("Malen %1 kan ikke lagres fordi en mappesti i den inneholder "
                              "anførselstegn eller linjeskift.")
            .arg(mal.Navn);
    return std::nullopt;
}

// False, with the user told, when a template holds a text the file cannot carry.
bool AlleKanHoldes(const QList<Backupmal>& maler, QWidget* eier)
{
    // Stops at the first template that cannot be written, so the user gets one dialog and nothing
    // is stored.
    for (const Backupmal& mal : maler) {
        if (const std::optional<QString> grunn = Uholdbar(mal)) {
            platform::MsgBox(*grunn, platform::vbExclamation, Tittel, eier);
            return false;
        }
    }
    return true;
}

QString SkadetBeskrivelse(const Malfil& fil)
{
    return QStringLiteral("Filen med backupmaler (%1) er skadet på linje %2:\r\n%3\r\n\r\n")
        .arg(BackupMalFil())
        .arg(fil.skadetLinje)
        .arg(fil.skadetTekst);
}

// The file's text as it stands, when it reads cleanly (a missing file is empty); nothing,
// with the user told, when it is damaged. Throws VbError when it cannot be read.
std::optional<QString> SkrivbarTekst(QWidget* eier)
{
    QByteArray bytes;
    try {
        bytes = platform::ReadWholeFile(BackupMalFil());
    } catch (const platform::VbError& feil) {
        // 53 is a missing file: `bytes` stays empty, the empty text parses without damage, and the
        // caller gets an empty string rather than nothing. The first template can thus be saved
        // before the file exists.
        if (feil.number() != 53)
            throw;
    }
    const QString tekst = platform::DecodeDataText(bytes);
    const Malfil fil = TolkMalfil(tekst);
    if (fil.skadetLinje == 0)
        return tekst;
    platform::MsgBox(
        SkadetBeskrivelse(fil) +
            QStringLiteral("Endringen er ikke lagret. Filen blir ikke endret før feilen er rettet."),
        platform::vbExclamation, Tittel, eier);
    return std::nullopt;
}

// Adds a new template's line to the file, which keeps every line it has.
bool LeggTil(const Backupmal& mal, QWidget* eier)
{
    if (!AlleKanHoldes({mal}, eier))
        return false;
    try {
        std::optional<QString> tekst = SkrivbarTekst(eier);
        if (!tekst)
            return false;
        // A last line without a line end would run together with the new one, and both templates
        // would be lost as one damaged line. A lone "\r" is enough, since TolkMalfil splits on it
        // too.
        if (!tekst->isEmpty() && !tekst->endsWith(u'\n') && !tekst->endsWith(u'\r'))
            *tekst += kCrLf;
        platform::WriteFileAtomically(BackupMalFil(), (*tekst + Linjetekst(Post(mal, true))).toUtf8());
        return true;
    } catch (const platform::VbError& feil) {
        MeldLagringsfeil(kBackupModul, QStringLiteral("General_LagreMal"), BackupMalFil(), feil, eier);
        return false;
    }
}

// Reading failures: a missing file is an empty list, a file or folder out of reach is passed
// over, anything else is logged.
void MeldLesefeil(const platform::VbError& feil)
{
    const int nr = feil.number();
    if (nr != 53 && nr != 75 && nr != 76)
        FeilRegistrer(kBackupModul, QStringLiteral("General_LesMal"), feil);
}

const QCollator& NavneOrden()
{
    // Built once, at the first comparison, and shared by all sorting.
    static const QCollator orden = [] {
        QCollator collator{QLocale(QLocale::NorwegianBokmal, QLocale::Norway)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
    return orden;
}

} // namespace

QString BackupMalFil()
{
    return DataMappe() + QStringLiteral("/BackupMal.txt");
}

void Malliste::LesMal(QWidget* eier)
{
    Malfil fil;
    try {
        fil = TolkMalfil(platform::DecodeDataText(platform::ReadWholeFile(BackupMalFil())));
    } catch (const platform::VbError& feil) {
        MeldLesefeil(feil);
    }
    // After a failed read `fil` is still empty, so the list is emptied rather than keeping the
    // templates of an earlier load.
    maler_ = fil.maler;
    // Damage is tested before the old form: a file with both is shown but not converted, as
    // rewriting it would drop the damaged line.
    if (fil.skadetLinje > 0)
        platform::MsgBox(SkadetBeskrivelse(fil) +
                             QStringLiteral("Malene som kunne leses vises. Filen blir ikke "
                                            "endret før feilen er rettet."),
                         platform::vbExclamation, Tittel, eier);
    else if (fil.gammelForm)
        LagreMaler(maler_, QStringLiteral("General_LesMalOld"), eier);
    // Sorting may move templates, so a position taken before the reload may no longer fit.
    Sorter();
}

QStringList Malliste::Valg() const
{
    QStringList valg{NyMal};
    for (const Backupmal& mal : maler_)
        valg.append(mal.Navn);
    return valg;
}

// Never gives 0: the fixed first entry is not searched.
int Malliste::Posisjon(const QString& navn) const
{
    for (int i = 0; i < Antall(); ++i) {
        if (maler_[i].Navn.compare(navn, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return -1;
}

Malliste::Resultat Malliste::LagreMal(const Backupmal& vist, const QString& valgtTekst, QWidget* eier)
{
    for (;;) {
        const QString navn = platform::InputBox(QStringLiteral("Skriv navn på den nye backupmalen."), Tittel,
                                                valgtTekst, nullptr, eier)
                                 .trimmed();
        // Tested first because the proposed name is the picker's text, which is this entry when no
        // template is chosen. A template with that name could not be told from the fixed entry.
        if (navn.compare(NyMal, Qt::CaseInsensitive) == 0) {
            platform::MsgBox(QStringLiteral("Oppgi et annet navn enn standerverdien."),
                             platform::vbExclamation, Tittel, eier);
            continue;
        }
        // A name of blanks only is empty after trimming and ends the dialogue as a cancel does.
        if (navn.isEmpty())
            return {};
        if (!platform::DataTextCanHold(navn)) {
            platform::MsgBox(QStringLiteral("Navnet kan ikke inneholde anførselstegn."),
                             platform::vbExclamation, Tittel, eier);
            continue;
        }
        const int posisjon = Posisjon(navn);
        if (posisjon < 0) {
            Backupmal ny = vist;
            ny.Navn = navn;
            return LagreNy(ny, eier);
        }
        const int svar =
            platform::MsgBox(QStringLiteral("Malen finnes allerede i listen, vil du overskrive den?"),
                             platform::vbQuestion + platform::vbYesNoCancel, Tittel, eier);
        // Yes overwrites, No goes round to ask for another name, and Cancel leaves with nothing
        // stored.
        if (svar == platform::vbYes)
            return Overskriv(posisjon, vist, eier);
        if (svar != platform::vbNo)
            return {};
    }
}

Malliste::Resultat Malliste::SlettMal(int posisjon, const QString& valgtTekst, QWidget* eier)
{
    // Position 0 is the new-template entry, which has nothing to delete.
    if (posisjon < 1 || posisjon > Antall())
        return {};
    if (platform::MsgBox(QStringLiteral("Vil du slette malen (") + valgtTekst +
                             QStringLiteral(") fra listen?"),
                         platform::vbQuestion + platform::vbYesNo, Tittel, eier) != platform::vbYes)
        return {};
    // The change is made in a copy that replaces `maler_` only once it is stored.
    QList<Backupmal> maler = maler_;
    maler.removeAt(posisjon - 1);
    if (!LagreMaler(maler, QStringLiteral("General_SlettMal"), eier))
        return {Utfall::Feilet, posisjon};
    maler_ = maler;
    // The position is the one the template had. After deleting the third of three it is 3 while
    // Antall() is 2.
    return {Utfall::Slettet, posisjon};
}

bool Malliste::LagreSistKjort(int posisjon, const QString& tekst, const QString& prosedyre, QWidget* eier)
{
    if (posisjon < 1 || posisjon > Antall())
        return false;
    QList<Backupmal> maler = maler_;
    maler[posisjon - 1].SistKjort = tekst;
    if (!LagreMaler(maler, prosedyre, eier))
        return false;
    // No new sorting is needed, as the name is unchanged.
    maler_ = maler;
    return true;
}

Malliste::Resultat Malliste::LagreNy(const Backupmal& mal, QWidget* eier)
{
    if (!LeggTil(mal, eier))
        return {Utfall::Feilet};
    // The reload puts the new template in its sorted place, and only then can its position be
    // looked up by name.
    LesMal(eier);
    return {Utfall::Lagret, Posisjon(mal.Navn)};
}

Malliste::Resultat Malliste::Overskriv(int posisjon, const Backupmal& vist, QWidget* eier)
{
    QList<Backupmal> maler = maler_;
    Backupmal& mal = maler[posisjon - 1];
    // Copied before the assignment below overwrites it. Typing "docs" for a listed "Docs"
    // therefore keeps "Docs", and the sort order still holds.
    const QString navn = mal.Navn;
    mal = vist;
    mal.Navn = navn;
    if (!LagreMaler(maler, QStringLiteral("General_LagreMal"), eier))
        return {Utfall::Feilet, posisjon};
    maler_ = maler;
    return {Utfall::Overskrevet, posisjon};
}

bool Malliste::LagreMaler(const QList<Backupmal>& maler, const QString& prosedyre, QWidget* eier) const
{
    if (!AlleKanHoldes(maler, eier))
        return false;
    try {
        // The text itself is not used: this only stops the rewrite when the file has become
        // damaged since it was loaded, and SkrivbarTekst has then told the user.
        if (!SkrivbarTekst(eier))
            return false;
        QList<platform::DataRecord> poster;
        for (const Backupmal& mal : maler)
            poster.append(Post(mal, false));
        platform::WriteDataRecords(BackupMalFil(), poster);
        return true;
    } catch (const platform::VbError& feil) {
        MeldLagringsfeil(kBackupModul, prosedyre, BackupMalFil(), feil, eier);
        return false;
    }
}

void Malliste::Sorter()
{
    // Names that compare equal, such as those differing only in case, keep their order from the
    // file.
    std::stable_sort(maler_.begin(), maler_.end(), [](const Backupmal& a, const Backupmal& b) {
        return NavneOrden().compare(a.Navn, b.Navn) < 0;
    });
}

int LesBackupIndex(int antallValg)
{
    const qint64 indeks =
        platform::GetSettingLong(Tittel, QStringLiteral("Tilpass"), QStringLiteral("BackupIndex"), 0);
    if (indeks < 0)
        return -1;
    // The minimum is taken in 64 bits before narrowing, so a huge stored number cannot wrap. A
    // stored 7 with 4 entries gives 3; with no entries the result is -1.
    return static_cast<int>(std::min<qint64>(indeks, antallValg - 1));
}

void LagreBackupIndex(int posisjon)
{
    try {
        platform::SaveSetting(Tittel, QStringLiteral("Tilpass"), QStringLiteral("BackupIndex"),
                              QString::number(posisjon));
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kBackupModul, QStringLiteral("Form_Unload"), feil);
    }
}

} // namespace sikra
