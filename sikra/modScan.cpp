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

FilIdentitet IdentitetAv(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

qint64 EndretMsAv(const struct stat& status)
{
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
}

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
// bytes; nothing when the folder cannot be listed.
std::optional<QList<platform::FolderEntry>> LesMappe(const QString& mappe)
{
    try {
        return platform::ReadFolder(mappe);
    } catch (const platform::VbError&) {
        return std::nullopt;
    }
}

// A file the scan takes, or nothing. One whose status cannot be read is missing from the
// backup and is told with the run's access errors.
std::optional<FunnetFil> Fil(const QString& sti, const QString& navn, const Skannevalg& valg,
                             Skanning& skanning)
{
    if (valg.utelat && valg.utelat->ErUtelatt(sti))
        return std::nullopt;
    std::optional<struct stat> funnet;
    try {
        funnet = platform::PathStatus(sti);
    } catch (const platform::VbError&) {
        skanning.ulesbare.append(sti);
        return std::nullopt;
    }
    if (!funnet || (!S_ISREG(funnet->st_mode) && !S_ISLNK(funnet->st_mode)))
        return std::nullopt;
    const struct stat& status = *funnet;
    const bool lenke = S_ISLNK(status.st_mode);
    // A symbolic link cannot carry the mark, so it counts as new every time.
    const bool merket = lenke || platform::HasArchiveMark(sti, status);
    if (valg.bareEndrede && !merket)
        return std::nullopt;
    FunnetFil fil;
    fil.sti = sti;
    fil.storrelse = status.st_size;
    fil.endretMs = EndretMsAv(status);
    fil.attributter = AttributterAv(navn, status, merket);
    fil.identitet = IdentitetAv(status);
    fil.lenke = lenke;
    return fil;
}

// Lists one entry that is not a folder, unless the scan leaves it out.
void LeggTilFil(const QString& sti, const QString& navn, const Skannevalg& valg, Skanning& skanning,
                qint64& kb)
{
    std::optional<FunnetFil> fil = Fil(sti, navn, valg, skanning);
    if (!fil)
        return;
    kb = platform::RoundHalfEven(double(kb) + double(fil->storrelse) / 1024.0);
    ++skanning.lFiler;
    skanning.filer.append(std::move(*fil));
}

bool KanFinnes(const QString& sti)
{
    try {
        return platform::PathStatus(sti, true).has_value();
    } catch (const platform::VbError&) {
        return true;
    }
}

bool ErMappeOppforing(const QString& sti, const platform::FolderEntry& oppforing)
{
    if (oppforing.type != DT_UNKNOWN)
        return oppforing.type == DT_DIR;
    try {
        const std::optional<struct stat> status = platform::PathStatus(sti);
        return status && S_ISDIR(status->st_mode);
    } catch (const platform::VbError&) {
        return false;
    }
}

} // namespace

qint64 SokMappe(const QString& sMappe, const Skannevalg& valg, Skanning& skanning)
{
    const QString mappe = sMappe.endsWith(u'/') ? sMappe : sMappe + u'/';
    const std::optional<QList<platform::FolderEntry>> oppforinger = LesMappe(mappe);
    if (!oppforinger) {
        // A folder that is missing holds nothing to back up; one that is there, or may be there
        // for all the scan can see, leaves its files out, and the run must say so.
        if (KanFinnes(mappe))
            skanning.ulesbare.append(mappe);
        return 0;
    }
    qint64 kb = 0;
    QStringList undermapper;
    for (const platform::FolderEntry& oppforing : *oppforinger) {
        const QString sti = mappe + oppforing.name;
        if (!ErMappeOppforing(sti, oppforing)) {
            LeggTilFil(sti, oppforing.name, valg, skanning, kb);
        } else if (valg.underkat) {
            undermapper.append(sti + u'/');
            ++skanning.lMapper;
        }
    }
    for (const QString& undermappe : std::as_const(undermapper))
        kb += SokMappe(undermappe, valg, skanning);
    return kb;
}

QString StorrelseTekst(qint64 byte)
{
    const QString tekst = zqFileListTexts::SizeText(byte, 2);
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
        const std::optional<struct stat> status = platform::PathStatus(fil.sti);
        if (!status || IdentitetAv(*status) != fil.identitet)
            return;
        platform::ClearArchiveMark(fil.sti, *status);
    } catch (const platform::VbError&) {
        // The file is in the backup all the same; keeping its mark only takes it along again
        // next time.
    }
}

} // namespace sikra
