#include "sikra/modScan.h"

#include "sikra/UtelatListe.h"

#include "platform/Attributes.h"
#include "platform/Format.h"
#include "platform/VbError.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace sikra {

namespace {

constexpr int kStorrelseBredde = 16;

FilIdentitet IdentitetAv(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

QDateTime EndretAv(const struct stat& status)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 +
                                          status.st_mtim.tv_nsec / 1000000);
}

// A symbolic link cannot carry the mark, so it counts as new every time.
int AttributterAv(const QString& sti, const QByteArray& navn, const struct stat& status)
{
    const bool lenke = S_ISLNK(status.st_mode);
    int attributter = platform::vbNormal;
    if (lenke || platform::HasArchiveMark(sti))
        attributter |= platform::vbArchive;
    if (navn.startsWith('.'))
        attributter |= platform::vbHidden;
    if (!lenke && (status.st_mode & S_IWUSR) == 0)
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
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(mappe).constData()), ::closedir);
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

// Lists one entry that is not a folder, unless the scan leaves it out.
void LeggTilFil(const QString& sti, const QByteArray& navn, const Skannevalg& valg, Skanning& skanning,
                qint64& kb)
{
    if (valg.utelat && valg.utelat->ErUtelatt(sti))
        return;
    struct stat status {};
    if (::lstat(QFile::encodeName(sti).constData(), &status) != 0)
        return;
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return;
    int attributter = 0;
    try {
        attributter = AttributterAv(sti, navn, status);
    } catch (const platform::VbError& feil) {
        // Gone since the folder was read: nothing to back up.
        if (feil.number() == 53)
            return;
        throw;
    }
    if (valg.bareEndrede && (attributter & platform::vbArchive) == 0)
        return;
    FunnetFil fil;
    fil.sti = sti;
    fil.storrelse = status.st_size;
    fil.endret = EndretAv(status);
    fil.attributter = attributter;
    fil.identitet = IdentitetAv(status);
    fil.lenke = S_ISLNK(status.st_mode);
    skanning.filer.append(std::move(fil));
    ++skanning.lFiler;
    kb = platform::RoundHalfEven(double(kb) + double(status.st_size) / 1024.0);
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
    const QString tekst = platform::Format(double(byte) / 1024.0, QStringLiteral("###,##0.00")) +
                          QStringLiteral(" kb.");
    return QString(qAbs(kStorrelseBredde - tekst.size()), u' ') + tekst;
}

QString DatoTekst(const QDateTime& tid)
{
    return platform::Format(tid, QStringLiteral("dd/mm/yyyy  Hh:Nn"));
}

QString AttributtTekst(int attributter)
{
    QString tekst;
    const std::pair<int, QChar> bokstaver[] = {{platform::vbArchive, u'a'},
                                               {platform::vbHidden, u'h'},
                                               {platform::vbReadOnly, u'r'},
                                               {platform::vbSystem, u's'}};
    for (const auto& [bit, bokstav] : bokstaver) {
        if ((attributter & bit) != 0)
            tekst += bokstav;
    }
    return tekst.isEmpty() ? QStringLiteral(" ") : tekst;
}

QString SkanneSammendrag(const Skanning& skanning)
{
    return QStringLiteral("%1 filer funnet (%2 kb).  %3 mapper gjennomsøkt.")
        .arg(skanning.lFiler)
        .arg(platform::Format(double(skanning.lKb), QStringLiteral("#,###,###,##0")))
        .arg(skanning.lMapper + 1);
}

bool Uendret(const FunnetFil& fil)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(fil.sti).constData(), &status) == 0 && IdentitetAv(status) == fil.identitet;
}

} // namespace sikra
