/*
 * Splits and joins "/" paths, looks up files and folders, reads and sets file dates, and formats
 * sizes and percentages. The path routines work on text alone, while the existence and date
 * routines go to the file system, most of them through ForsteTreff, which also resolves wildcards.
 * Platform errors that are caught here become an ordinary answer such as false, 0 or empty text.
 * Names may carry escaped bytes, so text that is to be used as a path must not go through plain
 * case conversion or display conversion.
 */
#include "brisna/core/modZQFunk.h"

#include "common/CompactPath.h"
#include "controls/filelist/zqFileListWildcard.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Volumes.h"
#include "platform/system/Desktop.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace brisna {

namespace {

constexpr QChar Skille = u'/';

// Adds a "/" only when the path lacks one. Empty text becomes "/", the computer root.
QString MedSkille(const QString& sSti)
{
    return sSti.endsWith(Skille) ? sSti : sSti + Skille;
}

// The position of the last "/" before the final one of a folder path that ends in "/".
qsizetype SkilleForSiste(const QString& sMappe)
{
    // Starts one place before the closing "/": in "/a/b/" (size 5) the search begins at 3 and
    // finds 2. Paths shorter than two characters are answered with -1 directly, because a negative
    // start would make lastIndexOf count from the end.
    return sMappe.size() < 2 ? -1 : sMappe.lastIndexOf(Skille, sMappe.size() - 2);
}

// A byte of a name that is not UTF-8 travels as a lone U+DC80-U+DCFF; it is no letter.
bool ErByteTegn(const QString& tekst, qsizetype i)
{
    const char16_t tegn = tekst[i].unicode();
    // The same code range also holds the second half of ordinary surrogate pairs, so a unit that
    // follows a high surrogate belongs to a real character and is not a byte.
    return tegn >= 0xDC80 && tegn <= 0xDCFF && !(i > 0 && tekst[i - 1].isHighSurrogate());
}

// Upper case for the letters; escaped bytes stay as they are (QString::toUpper would turn
// them into replacement marks).
QString StoreBokstaver(const QString& tekst)
{
    QString resultat;
    qsizetype start = 0;
    // Runs one step past the end so that the last stretch of letters is converted too. Each
    // stretch between escaped bytes is upper-cased as a whole, which keeps surrogate pairs
    // together and lets a letter grow, as "ß" does to "SS".
    for (qsizetype i = 0; i <= tekst.size(); ++i) {
        if (i < tekst.size() && !ErByteTegn(tekst, i))
            continue;
        resultat += tekst.mid(start, i - start).toUpper();
        if (i < tekst.size())
            resultat += tekst[i];
        start = i + 1;
    }
    return resultat;
}

bool HarJokertegn(const QString& sNavn)
{
    return sNavn.contains(u'*') || sNavn.contains(u'?');
}

// The entry a search on the path finds: the path itself when something has that name,
// else, when its last name holds wildcards, the first matching name in its folder
// (in name order, so the answer does not depend on the folder's own order).
std::optional<QString> ForsteTreff(const QString& sSti)
{
    if (sSti.isEmpty())
        return std::nullopt;
    // The literal name goes first, so a file whose name really contains "*" or "?" is found as
    // itself.
    if (platform::PathExists(sSti))
        return sSti;
    const QString sNavn = FinnFilnavn(sSti);
    if (!HarJokertegn(sNavn))
        return std::nullopt;
    const QString sMappe = StiUtenFilnavn(sSti);
    const zqFileListWildcard monster(sNavn);
    QStringList treff;
    try {
        // A bare pattern has no folder part, so the current folder is read; the result still gets
        // the empty prefix and stays relative.
        for (const platform::FolderEntry& entry :
             platform::ReadFolder(sMappe.isEmpty() ? QStringLiteral(".") : sMappe))
            if (monster.matches(entry.name))
                treff << entry.name;
    } catch (const platform::VbError&) {
        return std::nullopt;
    }
    if (treff.isEmpty())
        return std::nullopt;
    // Names compare by character code, so "B.jpg" comes before "a.jpg".
    return sMappe + *std::min_element(treff.cbegin(), treff.cend());
}

bool ErMappeOppforing(const QString& sMappe, const platform::FolderEntry& entry)
{
    if (entry.type == DT_DIR)
        return true;
    // The directory entry already settles the other types without a further lookup. A link, or a
    // type the file system did not report, has to be looked up by path, which is why sMappe must
    // end in "/".
    if (entry.type != DT_LNK && entry.type != DT_UNKNOWN)
        return false;
    return platform::IsFolderPath(sMappe + entry.name);
}

QString DriveTypeTekst(platform::DriveType type)
{
    switch (type) {
    case platform::DriveType::NoRootDir:
        return QStringLiteral("Rot-katalogen finnes ikke");
    case platform::DriveType::Removable:
        return QStringLiteral("Flyttbar disk");
    case platform::DriveType::Fixed:
        return QStringLiteral("Lokal disk");
    case platform::DriveType::Remote:
        return QStringLiteral("Nettverkstilkobling");
    case platform::DriveType::CdRom:
        return QStringLiteral("CD-ROM");
    case platform::DriveType::RamDisk:
        return QStringLiteral("Ram-Disk");
    case platform::DriveType::Unknown:
        // Shares the text below the switch with any number outside the listed types.
        break;
    }
    return QStringLiteral("Disktype kan ikke fastslås");
}

// A whole of 0 has no parts to speak of: 0 rather than a division by nothing.
double Prosent(double dDel, double dHel)
{
    // A part of 50 in a whole of 200 gives 100 - 150 / 200 * 100 = 25. The result is not limited
    // to 100 when the part is the larger.
    return dHel == 0 ? 0 : 100 - (dHel - dDel) / dHel * 100;
}

QString ProsentMonster(bool bDesimal)
{
    return bDesimal ? QStringLiteral("#0.0") : QStringLiteral("#0");
}

// A number formatted with Norwegian settings read back as a number.
double LesFormatertTall(const QString& sTekst)
{
    QString tekst = sTekst;
    tekst.replace(u',', u'.').remove(QChar(0x00A0));
    return tekst.toDouble();
}

} // namespace

QString FinnFilendelsen(const QString& sSti, bool bBeholdStorrelse)
{
    const qsizetype punktum = sSti.lastIndexOf(u'.');
    // Compares positions: in "/a.b/c" the dot is at 2 and the last "/" at 4, so the dot belongs to
    // the folder and there is no extension.
    if (punktum < 0 || punktum < sSti.lastIndexOf(Skille))
        return {};
    QString endelse = sSti.mid(punktum + 1);
    if (!bBeholdStorrelse)
        endelse = StoreBokstaver(endelse);
    // TrimNull cuts its argument in place, so it is given the local copy.
    return TrimNull(endelse);
}

QString FinnFilnavn(const QString& sSti)
{
    // Without a "/" lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text.
    // StiUtenFilnavn cuts at the same place, so the two results joined give the path back.
    return sSti.mid(sSti.lastIndexOf(Skille) + 1);
}

QString FinnFilFornavn(const QString& sSti)
{
    // Searches from the end and stops at the first "/", so a dot in a folder name is never
    // reached. Only the last extension goes: "x.tar.gz" gives "x.tar".
    for (qsizetype i = sSti.size() - 1; i > 0; --i) {
        if (sSti[i] == u'.')
            return sSti.left(i);
        if (sSti[i] == Skille)
            return sSti;
    }
    return sSti;
}

QString LeggTilBackslash(const QString& sti)
{
    // The separator added is "/", whatever the name says; empty text becomes "/".
    return sti.endsWith(u'/') ? sti : sti + u'/';
}

QString StiUtenFilnavn(const QString& sSti)
{
    return sSti.left(sSti.lastIndexOf(Skille) + 1);
}

QString StiUtenFilnavn2(const QString& sSti)
{
    return StiUtenFilnavn(sSti);
}

QString FinnMappenavn(const QString& sSti)
{
    if (sSti.isEmpty())
        return {};
    // The computer root has no name of its own; it shows as itself.
    if (sSti == Skille)
        return sSti;
    const QString sMappe = MedSkille(sSti);
    const qsizetype start = SkilleForSiste(sMappe) + 1;
    // For "/a/b" the path becomes "/a/b/" with size 5 and start 3, so one character, "b", is taken
    // and the closing "/" is left out.
    return sMappe.mid(start, sMappe.size() - 1 - start);
}

QString FinnForeldermappe(const QString& sSti)
{
    const QString sMappe = MedSkille(sSti);
    // "/a/b" gives "/a/". For "/" and for a single relative name no earlier "/" is found, so -1 +
    // 1 keeps nothing.
    return sMappe.left(SkilleForSiste(sMappe) + 1);
}

QString TrimNull(QString& sTekst)
{
    const qsizetype nul = sTekst.indexOf(QChar(0));
    if (nul >= 0)
        sTekst.truncate(nul);
    return sTekst;
}

QString TrimNullRight(QString& sTekst)
{
    // Blanks are chopped from a copy. With "a", two blanks and a NUL, the argument keeps its
    // blanks and the result is "a".
    QString resultat = TrimNull(sTekst);
    while (resultat.endsWith(u' '))
        resultat.chop(1);
    return resultat;
}

bool GyldigFilnavn(const QString& sNavn)
{
    static const QString ugyldige = QStringLiteral("\\/:*?<>\"&|");
    // Looks at single characters only, so an empty name gives true.
    return std::none_of(sNavn.cbegin(), sNavn.cend(), [](QChar tegn) { return ugyldige.contains(tegn); });
}

QString CompactPath(const QFontMetrics& metrics, const QString& sSti, int lBredde)
{
    // Converted to display form before shortening, so the width is measured on the text the user
    // sees. The result is for showing, not for opening files.
    return common::CompactPath(metrics, platform::DisplayName(sSti), lBredde);
}

QString GetShortPath(const QString& sSti)
{
    return sSti;
}

bool FilEllerMappeFinnes(const QString& sSti)
{
    if (sSti.isEmpty())
        return false;
    // A volume's root is tested as it stands, before any trailing "/" is cut or a wildcard search
    // is tried.
    if (platform::VolumeModel::current().isRoot(sSti))
        return platform::PathExists(sSti);
    QString sNavn = sSti;
    // "/bilder/" would otherwise have an empty last name and no pattern to match. The size test
    // keeps a lone "/" whole.
    while (sNavn.size() > 1 && sNavn.endsWith(Skille))
        sNavn.chop(1);
    return ForsteTreff(sNavn).has_value();
}

bool ErMappe(const QString& sSti)
{
    return !sSti.isEmpty() && platform::IsFolderPath(sSti);
}

bool FilFinnes(const QString& sSti)
{
    const std::optional<QString> treff = ForsteTreff(sSti);
    // Only the first hit decides: when a pattern matches a folder "a" and a file "b", the answer
    // is false.
    return treff && !platform::IsFolderPath(*treff);
}

qint32 TellFiler(const QString& sMappe, QStringList* colFiler, bool bFullSti, qint32& lAntallMapper)
{
    const QString mappe = MedSkille(sMappe);
    QList<platform::FolderEntry> entries;
    try {
        entries = platform::ReadFolder(mappe);
    } catch (const platform::VbError&) {
        // An unreadable folder leaves colFiler as the caller passed it; the list is only ever
        // appended to, never cleared.
        lAntallMapper = 0;
        return 0;
    }
    qint32 filer = 0;
    qint32 mapper = 0;
    for (const platform::FolderEntry& entry : entries) {
        // Links to folders count as folders here, so they do not reach colFiler.
        if (ErMappeOppforing(mappe, entry)) {
            ++mapper;
            continue;
        }
        ++filer;
        if (colFiler)
            colFiler->append(bFullSti ? mappe + entry.name : entry.name);
    }
    lAntallMapper = mapper;
    return filer;
}

QString GetFileTypeName(const QString& sFil)
{
    return platform::ShellTypeName(sFil, ErMappe(sFil));
}

QString GetAssociatedProgram(const QString& sFil)
{
    const std::optional<platform::DesktopEntry> program = platform::DefaultApplicationFor(sFil);
    if (!program)
        return {};
    // A program whose Exec line is refused would never be started: the file has none.
    try {
        // Expanded with no documents, so the first word of the command is the program itself.
        return platform::ExpandExec(*program, {}).constFirst();
    } catch (const platform::VbError&) {
        return {};
    }
}

QString GetAssociatedProgramName(const QString& sFil)
{
    const std::optional<platform::DesktopEntry> program = platform::DefaultApplicationFor(sFil);
    return program ? program->name : QString();
}

QString GetDriveTypeText(const QString& sSti, bool bTekst)
{
    const platform::DriveType type = platform::VolumeModel::current().volumeOf(sSti).type;
    return bTekst ? DriveTypeTekst(type) : QString::number(int(type));
}

QString FormatByteSize(qint64 cBytes)
{
    return platform::FormatByteSize(cBytes);
}

double LargeIntToDouble(qint32 lLav, qint32 lHoy)
{
    // Going through quint32 keeps a low half with its top bit set from counting as negative: low
    // -1 and high 1 give 4294967295 + 4294967296 = 8589934591.
    return double(quint32(lLav)) + double(quint32(lHoy)) * 4294967296.0;
}

bool GetFileDate(const QString& sSti, QDateTime& dDato)
{
    try {
        const std::optional<QString> treff = ForsteTreff(sSti);
        if (!treff)
            return false;
        std::optional<struct stat> status = platform::PathStatus(*treff, true);
        if (!status)
            status = platform::PathStatus(*treff, false);
        if (!status)
            return false;
        // Fractions of a second are dropped. The caller's date is written only here, after every
        // lookup has succeeded.
        dDato = QDateTime::fromSecsSinceEpoch(status->st_mtim.tv_sec);
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

bool SettFilDato(const QString& sSti, const QDateTime& dDato)
{
    if (!dDato.isValid())
        return false;
    // Opened for writing as the system does, so a file the user may not change is refused
    // even where the times alone could be set; only a regular file is opened at all.
    const std::optional<struct stat> status = [&]() -> std::optional<struct stat>
    {
        try {
            return platform::PathStatus(sSti, true);
        } catch (const platform::VbError&) {
            return std::nullopt;
        }
    }
    ();
    // Checked before the open, since merely opening a device or a pipe can have effects of its
    // own.
    if (!status || !S_ISREG(status->st_mode))
        return false;
    // Neither creates nor truncates, so a missing file stays missing and the contents stay intact.
    // O_NONBLOCK keeps the open from waiting if the name has become a pipe since the check.
    const int fd =
        ::open(platform::EncodeFileName(sSti).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const timespec tid{dDato.toSecsSinceEpoch(), 0};
    const timespec tider[2] = {tid, tid};
    struct stat apnet {};
    // The name may point at something else by now, so the type is checked again on the open
    // descriptor, and the times are set through that same descriptor.
    const bool satt = ::fstat(fd, &apnet) == 0 && S_ISREG(apnet.st_mode) && ::futimens(fd, tider) == 0;
    ::close(fd);
    return satt;
}

float ProsentAv(double dDel, double dHel)
{
    return float(Prosent(dDel, dHel));
}

float ProsentVerdi(double dProsent, double dVerdi, bool bDesimal)
{
    // Rounds by formatting and reading back, so the number agrees with its displayed form: 33
    // percent of 70 is 23.1 with bDesimal and 23 without.
    return float(LesFormatertTall(platform::Format(dVerdi * dProsent / 100, ProsentMonster(bDesimal))));
}

QString ProsentTekst(double dDel, double dHel, bool bDesimal)
{
    // Formats the double directly, without ProsentAv's step through float. 1 of 3 gives "33%", or
    // "33,3%" with bDesimal under Norwegian settings.
    return platform::Format(Prosent(dDel, dHel), ProsentMonster(bDesimal)) + u'%';
}

} // namespace brisna
