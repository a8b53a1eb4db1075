#include "sikra/modScan.h"

#include "sikra/UtelatListe.h"

#include "controls/filelist/zqFileListRows.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <dirent.h>
#include <optional>
#include <sys/stat.h>

namespace sikra {

namespace {

constexpr int kStorrelseBredde = 16;

int AttributterAv(const QString& navn, const struct stat& status, bool merket)
{
    int attributter = merket ? platform::vbArchive : platform::vbNormal;
    if (navn.startsWith(u'.'))
        attributter |= platform::vbHidden;
    if (!S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0)
        attributter |= platform::vbReadOnly;
    return attributter;
}

// The folder's entries in the order the file system gives them, every name whatever its
// bytes, each with its own status read beside the folder; nothing when the folder cannot be
// listed.
std::optional<QList<platform::FolderEntryOwnStatus>> LesMappe(const QString& mappe)
{
    try {
        return platform::ReadFolderOwnStatus(mappe);
    } catch (const platform::VbError&) {
        return std::nullopt;
    }
}

// The attributes of a file the scan takes, or nothing. One whose status cannot be read is
// missing from the backup and is told with the run's access errors.
std::optional<int> Tas(const QString& sti, const platform::FolderEntryOwnStatus& oppforing,
                       const platform::ArchiveMarkReading& merker, const Skannevalg& valg, Skanning& skanning)
{
    if (valg.utelat && valg.utelat->ErUtelatt(sti))
        return std::nullopt;
    if (oppforing.error != 0) {
        skanning.ulesbare.append(sti);
        return std::nullopt;
    }
    const struct stat& status = oppforing.status;
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return std::nullopt;
    // A symbolic link cannot carry the mark, so it counts as new every time.
    bool merket = true;
    if (!S_ISLNK(status.st_mode)) {
        try {
            merket = merker.hasMark(sti, status);
        } catch (const platform::VbError&) {
            skanning.ulesbare.append(sti);
            return std::nullopt;
        }
    }
    if (valg.bareEndrede && !merket)
        return std::nullopt;
    return AttributterAv(oppforing.name, status, merket);
}

// Lists one entry of `mappe` that is not a folder, unless the scan leaves it out.
void LeggTilFil(const QString& mappe, const platform::FolderEntryOwnStatus& oppforing,
                const platform::ArchiveMarkReading& merker, const Skannevalg& valg, Skanning& skanning,
                qint64& kb)
{
    const std::optional<int> attributter = Tas(mappe + oppforing.name, oppforing, merker, valg, skanning);
    if (!attributter)
        return;
    kb = platform::RoundHalfEven(double(kb) + double(oppforing.status.st_size) / 1024.0);
    ++skanning.lFiler;
    skanning.filer.leggTil(mappe, oppforing.name, oppforing.status, *attributter);
}

bool KanFinnes(const QString& sti)
{
    try {
        return platform::PathStatus(sti, true).has_value();
    } catch (const platform::VbError&) {
        return true;
    }
}

// A folder by its status, or by the kind the folder told where the status could not be read.
bool ErMappeOppforing(const platform::FolderEntryOwnStatus& oppforing)
{
    if (oppforing.error != 0)
        return oppforing.type == DT_DIR;
    return S_ISDIR(oppforing.status.st_mode);
}

} // namespace

qint64 SokMappe(const QString& sMappe, const Skannevalg& valg, Skanning& skanning)
{
    const QString mappe = sMappe.endsWith(u'/') ? sMappe : sMappe + u'/';
    const std::optional<QList<platform::FolderEntryOwnStatus>> oppforinger = LesMappe(mappe);
    if (!oppforinger) {
        // A folder that is missing holds nothing to back up; one that is there, or may be there
        // for all the scan can see, leaves its files out, and the run must say so.
        if (KanFinnes(mappe))
            skanning.ulesbare.append(mappe);
        return 0;
    }
    qint64 kb = 0;
    QStringList undermapper;
    // The folder's marks are read together: each by its name in the folder, the record of
    // cleared marks looked at once.
    const platform::ArchiveMarkReading merker(mappe);
    for (const platform::FolderEntryOwnStatus& oppforing : *oppforinger) {
        if (!ErMappeOppforing(oppforing)) {
            LeggTilFil(mappe, oppforing, merker, valg, skanning, kb);
        } else if (valg.underkat) {
            undermapper.append(mappe + oppforing.name + u'/');
            ++skanning.lMapper;
        }
    }
    for (const QString& undermappe : std::as_const(undermapper))
        kb += SokMappe(undermappe, valg, skanning);
    return kb;
}

bool ErVanligStorrelse(qint64 byte)
{
    // "9 999 999,99 kb." is the longest text of 16 characters.
    return byte < qint64(9999999.995 * 1024);
}

QString StorrelseTekst(qint64 byte)
{
    const QString tekst = zqFileListTexts::SizeText(byte, StorrelseDesimaler);
    return tekst.size() > kStorrelseBredde ? QString(tekst.size() - kStorrelseBredde, u' ') + tekst : tekst;
}

QString SkanneSammendrag(const Skanning& skanning)
{
    return QStringLiteral("%1 filer funnet (%2 kb).  %3 mapper gjennomsøkt.")
        .arg(skanning.lFiler)
        .arg(platform::Format(double(skanning.lKb), QStringLiteral("#,###,###,##0")))
        .arg(skanning.lMapper + 1);
}

void FjernMerkeOmUendret(const FunnetFil& fil)
{
    if ((fil.attributter & platform::vbArchive) == 0 || fil.lenke)
        return;
    try {
        if (const std::optional<struct stat> status = platform::PathStatus(fil.sti))
            FjernMerkeOmUendret(fil, *status);
    } catch (const platform::VbError&) {
        // The file is in the backup all the same; keeping its mark only takes it along again
        // next time.
    }
}

void FjernMerkeOmUendret(const FunnetFil& fil, const struct stat& status)
{
    FjernMerkeOmUendret(fil, -1, status);
}

void FjernMerkeOmUendret(const FunnetFil& fil, int descriptor, const struct stat& status)
{
    if ((fil.attributter & platform::vbArchive) == 0 || fil.lenke || IdentitetAv(status) != fil.identitet)
        return;
    try {
        if (descriptor >= 0)
            platform::ClearArchiveMark(descriptor, fil.sti, status);
        else
            platform::ClearArchiveMark(fil.sti, status);
    } catch (const platform::VbError&) {
        // As above: the mark stays and the file goes along again next time.
    }
}

} // namespace sikra
