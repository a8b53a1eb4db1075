#include "sikra/modScan.h"

#include "sikra/UtelatListe.h"

#include "controls/filelist/zqFileListRows.h"
#include "platform/files/Attributes.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <memory>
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

int AttributterAv(const QByteArray& navn, const struct stat& status, bool merket)
{
    int attributter = merket ? platform::vbArchive : platform::vbNormal;
    if (navn.startsWith('.'))
        attributter |= platform::vbHidden;
    if (!S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0)
        attributter |= platform::vbReadOnly;
    return attributter;
}

struct Oppforing {
    QByteArray navn;
    unsigned char type = DT_UNKNOWN;
};

// The folder's entries in the order the file system gives them; false when it cannot be
// listed.
bool LesMappe(const QString& mappe, std::vector<Oppforing>& oppforinger)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(mappe).constData()),
                                                  ::closedir);
    if (!dir)
        return false;
    for (;;) {
        errno = 0;
        const dirent* post = ::readdir(dir.get());
        if (!post)
            return errno == 0;
        const QByteArray navn(post->d_name);
        if (navn != "." && navn != "..")
            oppforinger.push_back({navn, post->d_type});
    }
}

// A folder that is missing holds nothing to back up; one that is there but cannot be listed
// leaves its files out, and the run must say so.
bool MappenFinnes(const QString& mappe)
{
    struct stat status {};
    return ::stat(QFile::encodeName(mappe).constData(), &status) == 0;
}

// A file the scan takes, or nothing.
std::optional<FunnetFil> Fil(const QString& sti, const QByteArray& navn, const Skannevalg& valg)
{
    if (valg.utelat && valg.utelat->ErUtelatt(sti))
        return std::nullopt;
    struct stat status {};
    if (::lstat(QFile::encodeName(sti).constData(), &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return std::nullopt;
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
void LeggTilFil(const QString& sti, const QByteArray& navn, const Skannevalg& valg, Skanning& skanning,
                qint64& kb)
{
    std::optional<FunnetFil> fil = Fil(sti, navn, valg);
    if (!fil)
        return;
    kb = platform::RoundHalfEven(double(kb) + double(fil->storrelse) / 1024.0);
    ++skanning.lFiler;
    skanning.filer.append(std::move(*fil));
}

bool ErMappeOppforing(const QString& sti, const Oppforing& oppforing)
{
    if (oppforing.type != DT_UNKNOWN)
        return oppforing.type == DT_DIR;
    struct stat status {};
    return ::lstat(QFile::encodeName(sti).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

qint64 SokMappe(const QString& sMappe, const Skannevalg& valg, Skanning& skanning)
{
    const QString mappe = sMappe.endsWith(u'/') ? sMappe : sMappe + u'/';
    std::vector<Oppforing> oppforinger;
    if (!LesMappe(mappe, oppforinger)) {
        if (MappenFinnes(mappe))
            skanning.ulesbareMapper.append(mappe);
        return 0;
    }
    qint64 kb = 0;
    QStringList undermapper;
    for (const Oppforing& oppforing : oppforinger) {
        const QString sti = mappe + QFile::decodeName(oppforing.navn);
        if (!ErMappeOppforing(sti, oppforing)) {
            LeggTilFil(sti, oppforing.navn, valg, skanning, kb);
        } else if (valg.underkat) {
            undermapper.append(sti + u'/');
            ++skanning.lMapper;
        }
    }
    for (const QString& undermappe : undermapper)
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
    struct stat status {};
    if (::lstat(QFile::encodeName(fil.sti).constData(), &status) != 0 || IdentitetAv(status) != fil.identitet)
        return;
    try {
        platform::ClearArchiveMark(fil.sti, status);
    } catch (const platform::VbError&) {
        // The file is in the backup all the same; keeping its mark only takes it along again
        // next time.
    }
}

} // namespace sikra
