/*
 * Reads and writes the program's saved settings through descriptors that hold section, key and
 * default as text. Each function in innstilling builds such a descriptor, and Les, Lagre and their
 * variants pass it on to the platform's store under ProgramTittel. Since a reader and a writer
 * take the same descriptor, a key or default is changed in one place. Numbers and truth values are
 * stored as text and converted on the way in and out.
 */
#include "brisna/core/BrisnaInnstillinger.h"

#include "brisna/core/modZQFunk.h"
#include "common/Utvalgsliste.h"
#include "platform/files/Folders.h"
#include "platform/files/ShellInfo.h"
#include "platform/text/Settings.h"

#include <optional>

namespace brisna {

namespace innstilling {

Innstilling ZOLK_DefaultFolder()
{
    return {QStringLiteral("Tilpass"), QStringLiteral("ZOLK_DefaultFolder"),
            platform::HomeFolder() + QStringLiteral("/.ZOLK/")};
}

// Shares its key with EgenBane below; only the section keeps the two folders apart. This default
// ends without a slash, the other one with it.
Innstilling ZipEgenBane()
{
    return {QStringLiteral("ZipVindu"), QStringLiteral("EgenBane"),
            platform::SpecialFolderOrHome(platform::SpecialFolder::Documents)};
}

Innstilling LastPath()
{
    return {QStringLiteral("Tilpass"), QStringLiteral("LastPath"), platform::ProgramFolder()};
}

Innstilling EgenBane()
{
    return {QStringLiteral("KonverterVindu"), QStringLiteral("EgenBane"),
            platform::SpecialFolderOrHome(platform::SpecialFolder::Pictures) + u'/'};
}

Innstilling FilKolonne(int kolonne)
{
    static const int Standard[5] = {200, 60, 102, 102, 54};
    // Columns count from 1: column 1 defaults to 200 and column 5 to 54. Outside 1 to 5 the
    // default is empty, which LesTall turns into 0, and the table is not read.
    const QString standard =
        kolonne >= 1 && kolonne <= 5 ? QString::number(Standard[kolonne - 1]) : QString();
    return {QStringLiteral("ListeBredder"), QStringLiteral("FilKolonne") + QString::number(kolonne),
            standard};
}

Innstilling UtvalgRecent(int n)
{
    return {QStringLiteral("Utvalg"), QStringLiteral("Recent") + QString::number(n), QStringLiteral("#")};
}

Innstilling MerknadSok(int n)
{
    return {QStringLiteral("MerknadSok"), QString::number(n), QString()};
}

// OversiktAktivUtvKatalog uses the same key in another section, so each window remembers its own
// folder.
Innstilling HelskjermAktivUtvKatalog()
{
    return {QStringLiteral("HelskjermVindu"), QStringLiteral("AktivUtvKatalog"), common::UtvalgMappe()};
}

Innstilling AktivSpillelisteMappe()
{
    return {QStringLiteral("Utvalg"), QStringLiteral("AktivSpillelisteMappe"), common::UtvalgMappe()};
}

Innstilling OversiktAktivUtvKatalog()
{
    return {QStringLiteral("OversiktVindu"), QStringLiteral("AktivUtvKatalog"), common::UtvalgMappe()};
}

} // namespace innstilling

namespace {

// Accepts the words in any case and any number, nonzero being true: "-1" gives true, "0" false.
// Empty or other text gives no value, so that the caller can tell it from a stored false.
std::optional<bool> SomBool(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool tall = false;
    const double verdi = t.toDouble(&tall);
    if (tall)
        return verdi != 0;
    return std::nullopt;
}

} // namespace

QString Les(const Innstilling& innstilling)
{
    return platform::GetSetting(ProgramTittel, innstilling.seksjon, innstilling.nokkel, innstilling.standard);
}

qint64 LesTall(const Innstilling& innstilling)
{
    // A default that is not a whole number, such as the "#" of UtvalgRecent, becomes 0 here.
    return platform::GetSettingLong(ProgramTittel, innstilling.seksjon, innstilling.nokkel,
                                    innstilling.standard.toLongLong());
}

bool LesBool(const Innstilling& innstilling)
{
    // Stored text that is no truth value gives way to the descriptor's default, and a default that
    // is none either gives false.
    return SomBool(Les(innstilling)).value_or(SomBool(innstilling.standard).value_or(false));
}

void Lagre(const Innstilling& innstilling, const QString& verdi)
{
    platform::SaveSetting(ProgramTittel, innstilling.seksjon, innstilling.nokkel, verdi);
}

void Lagre(const Innstilling& innstilling, qint64 verdi)
{
    Lagre(innstilling, QString::number(verdi));
}

// Has its own name because a bool handed to Lagre would pick the number overload and be stored as
// 1 or 0 instead of a word.
void LagreBool(const Innstilling& innstilling, bool verdi)
{
    Lagre(innstilling, verdi ? QStringLiteral("True") : QStringLiteral("False"));
}

void Slett(const Innstilling& innstilling)
{
    platform::DeleteSetting(ProgramTittel, innstilling.seksjon, innstilling.nokkel);
}

} // namespace brisna
