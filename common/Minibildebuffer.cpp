/*
 * Keeps thumbnails in a folder tree under a root that mirrors the images' absolute paths, and
 * translates names both ways. Minibildenavn and Minibildemappe go from image to cache by way of
 * Deler; Bildefil and Bildemappe go back by cutting the root off. ApneRot prepares the root, and
 * ErEgenRot decides whether its access rights may be touched. ErGyldig tells whether a stored
 * thumbnail still serves, and Skriv stores a new one. No state is kept between calls: the root is
 * passed in wherever it is needed.
 */
#include "common/Minibildebuffer.h"

#include "common/SaveHBitmap.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"

#include <QStringList>

namespace common::Minibildebuffer {

namespace {

// Added after the image's whole name, extension included, so "a.jpg" and "a.png" in one folder get
// separate thumbnails.
const QString Endelse = QStringLiteral(".ZOLK");

// The folder part of a path, with its trailing "/".
QString Mappedel(const QString& sSti)
{
    return sSti.left(sSti.lastIndexOf(QLatin1Char('/')) + 1);
}

// The parts of an absolute path without its repeated and "." parts; nothing for a relative
// path, for one with ".." parts and for an empty root.
std::optional<QStringList> Deler(const QString& sRot, const QString& sSti)
{
    // An empty list and no value differ: "/" gives an empty list, which Minibildemappe turns into
    // the root itself, while no value means the path cannot be mapped.
    if (sRot.isEmpty() || !sSti.startsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList deler;
    for (const QString& del : sSti.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Joined below the root, a ".." could lead out of it, so the whole path is refused rather
        // than resolved.
        if (del == QLatin1String(".."))
            return std::nullopt;
        if (del != QLatin1String("."))
            deler.append(del);
    }
    return deler;
}

// The same folder however it is spelt (a trailing "/", "." parts, a link to it).
bool SammeMappe(const QString& a, const QString& b)
{
    const QString ka = platform::CanonicalPath(a);
    const QString kb = platform::CanonicalPath(b);
    // Two paths that both resolve to nothing must not count as the same folder; they are compared
    // by their spelling below instead.
    if (!ka.isEmpty() && ka == kb)
        return true;
    return platform::PathKey(platform::WithoutTrailingSeparator(a)) ==
           platform::PathKey(platform::WithoutTrailingSeparator(b));
}

// True when `sMappe` is the folder `sOver` or lies below it, however either is spelt.
bool SammeEllerUnder(const QString& sMappe, const QString& sOver)
{
    if (platform::IsSameOrBelow(platform::PathKey(sMappe), platform::PathKey(sOver)))
        return true;
    const QString mappe = platform::CanonicalPath(sMappe);
    const QString over = platform::CanonicalPath(sOver);
    return !mappe.isEmpty() && !over.isEmpty() && platform::IsSameOrBelow(mappe, over);
}

// Folders of the system and folders every user shares: what lies there is not the cache's.
bool ErSystemmappe(const QString& sRot)
{
    static const char* const mapper[] = {
        "/",       "/bin",   "/boot", "/dev",       "/etc",       "/home", "/lib",     "/lib32",    "/lib64",
        "/libx32", "/media", "/mnt",  "/opt",       "/proc",      "/root", "/run",     "/sbin",     "/srv",
        "/sys",    "/tmp",   "/usr",  "/usr/local", "/usr/share", "/var",  "/var/tmp", "/var/cache"};
    for (const char* mappe : mapper) {
        // Only the listed folders themselves match, not what lies below them: "/tmp" does,
        // "/tmp/brisna" does not.
        if (SammeMappe(sRot, QString::fromLatin1(mappe)))
            return true;
    }
    return SammeMappe(sRot, platform::TempFolder());
}

} // namespace

bool ErEgenRot(const QString& sRot)
{
    if (sRot.isEmpty() || !sRot.startsWith(u'/'))
        return false;
    // The home folder is the first argument, so the test refuses the home folder and those above
    // it. With the home "/home/ola", the roots "/home/ola" and "/home" are refused, while
    // "/home/ola/minibilder" passes.
    return !SammeEllerUnder(platform::HomeFolder(), sRot) && !ErSystemmappe(sRot);
}

void ApneRot(const QString& sRot)
{
    // Making a shared folder private would shut others out of it, so a root that is not the
    // cache's own is only created when missing.
    if (ErEgenRot(sRot))
        platform::MakeOwnFolderPrivate(sRot);
    else if (!platform::IsFolderPath(sRot))
        platform::MakeFolderPath(sRot);
}

QString Minibildenavn(const QString& sRot, const QString& sBildefil)
{
    const std::optional<QStringList> deler = Deler(sRot, sBildefil);
    if (!deler || deler->isEmpty())
        return {};
    // With the root "/cache", "/home/ola/a.jpg" becomes "/cache/home/ola/a.jpg.ZOLK".
    return platform::WithTrailingSeparator(sRot) + deler->join(QLatin1Char('/')) + Endelse;
}

QString Minibildemappe(const QString& sRot, const QString& sBildemappe)
{
    const std::optional<QStringList> deler = Deler(sRot, sBildemappe);
    if (!deler)
        return {};
    const QString rot = platform::WithTrailingSeparator(sRot);
    // The root already ends in "/", so an empty list must not add another.
    return deler->isEmpty() ? rot : rot + deler->join(QLatin1Char('/')) + QLatin1Char('/');
}

QString Bildemappe(const QString& sRot, const QString& sMinibildemappe)
{
    const QString rot = platform::WithTrailingSeparator(sRot);
    const QString mappe = platform::WithTrailingSeparator(sMinibildemappe);
    // Both sides end in "/", which keeps "/cache2/" from passing as a folder below "/cache/".
    if (!mappe.startsWith(rot))
        return {};
    // The root's length includes its "/", so one is put back in front: "/cache/home/ola/" gives
    // "/home/ola/", and the root gives "/".
    return QLatin1Char('/') + mappe.mid(rot.size());
}

QString Bildefil(const QString& sRot, const QString& sMinibilde)
{
    if (!sMinibilde.endsWith(Endelse, Qt::CaseInsensitive))
        return {};
    const QString mappe = Bildemappe(sRot, Mappedel(sMinibilde));
    if (mappe.isEmpty())
        return {};
    const QString navn = sMinibilde.mid(sMinibilde.lastIndexOf(QLatin1Char('/')) + 1);
    // A name that is nothing but the ending has no image name in it.
    if (navn.size() <= Endelse.size())
        return {};
    return mappe + navn.chopped(Endelse.size());
}

std::optional<QDateTime> FilDato(const QString& sSti)
{
    const std::optional<struct stat> status = platform::PathStatus(sSti, true);
    if (!status)
        return std::nullopt;
    // Fractions of a second are dropped, so files dated within the same second compare as equal.
    return QDateTime::fromSecsSinceEpoch(status->st_mtim.tv_sec);
}

bool ErGyldig(const QString& sMinibilde, const QString& sBildefil)
{
    const std::optional<QDateTime> minibilde = FilDato(sMinibilde);
    if (!minibilde)
        return false;
    const std::optional<QDateTime> bilde = FilDato(sBildefil);
    // An image whose date cannot be read leaves the thumbnail valid; otherwise equal dates are
    // enough.
    return !bilde || *minibilde >= *bilde;
}

void SkrivInfo(const QString& sRot)
{
    const QString sti = platform::WithTrailingSeparator(sRot) + QStringLiteral("Info.txt");
    // An Info.txt already there is left as it is, whatever it holds.
    if (platform::PathExists(sti))
        return;
    const QString tekst = QStringLiteral(
        "Alle filene som ligger i denne mappen med undermapper brukes av programmet Brisna,\r\n"
        "dette er thumbnails som modulen bildeoversikt oppretter for at denne skal lese bilder "
        "fortere.\r\n"
        "Man kan når som helst slette dette innholdet, men programmet vil da opprette "
        "nødvendige filer på nytt.\r\n");
    platform::WriteFileAtomically(sti, tekst.toUtf8());
}

void Skriv(const QString& sMinibilde, const QImage& bilde, qint32 lKvalitet)
{
    const QString mappe = Mappedel(sMinibilde);
    // The tree mirrors the images' folders, so the first thumbnail from a folder may need several
    // levels made before it can be written.
    if (!platform::IsFolderPath(mappe))
        platform::MakeFolderPath(mappe);
    // The data is encoded as JPEG although the name ends in .ZOLK.
    platform::WritePrivateFileAtomically(sMinibilde, KodBilde(bilde, FormatJpeg, lKvalitet));
}

} // namespace common::Minibildebuffer
