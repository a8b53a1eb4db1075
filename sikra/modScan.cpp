#include "sikra/modScan.h"

#include "sikra/Arbeidsdeling.h"
#include "sikra/UtelatListe.h"

#include "controls/filelist/zqFileListRows.h"
#include "platform/files/Attributes.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace sikra {

namespace {

constexpr int kStorrelseBredde = 16;

// At most this many threads look at a folder's names besides the window's.
constexpr int kMesteHjelpere = 3;

int AttributterAv(QByteArrayView navn, const struct stat& status, bool merket)
{
    int attributter = merket ? platform::vbArchive : platform::vbNormal;
    if (navn.startsWith('.'))
        attributter |= platform::vbHidden;
    if (!S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0)
        attributter |= platform::vbReadOnly;
    return attributter;
}

bool KanFinnes(const QString& sti)
{
    try {
        return platform::PathStatus(sti, true).has_value();
    } catch (const platform::VbError&) {
        return true;
    }
}

// What the scan makes of one name of a folder.
struct Oppslag {
    enum Type : quint8 {
        Borte,   // gone before it was looked at
        Mappe,   // a folder, by its status or, where that could not be read, by the folder's word
        Tatt,    // a file the scan takes, with its attributes
        Ulesbar, // a file whose status or mark could not be read: missing from the backup
        Forbi,   // left out: excluded, of another kind, or unmarked where only marked files are taken
    };
    Type type = Borte;
    int attributter = 0;
    struct stat status {};
};

// Walks the folders depth first and lists what a backup takes. The looks at the names of a
// folder, its status and mark, are shared out over the processors; what they found is taken
// into the list in the folder's order.
class Skanner {
public:
    Skanner(const Skannevalg& valg, Skanning& skanning)
        : valg_(valg), skanning_(skanning), deling_(Arbeidsdeling::Hjelpere(kMesteHjelpere))
    {
    }

    qint64 sokMappe(const QString& mappe);

private:
    bool lesOppslag(const QString& mappe);
    Oppslag slaOpp(const platform::FolderNames& navn, qsizetype i,
                   const platform::ArchiveMarkReading& merker) const;
    Oppslag::Type sjekkFil(const char* navn, const struct stat& status,
                           const platform::ArchiveMarkReading& merker, int& attributter) const;
    qint64 taMed(const QString& mappe, QStringList& undermapper);
    bool erUtelatt(QByteArrayView navn) const
    {
        return valg_.utelat && !valg_.utelat->Oppforinger().isEmpty() &&
               valg_.utelat->ErUtelatt(platform::DecodeFileName(navn));
    }

    const Skannevalg& valg_;
    Skanning& skanning_;
    Arbeidsdeling deling_;
    // The names of the folder being read, and what was found of each (kept from folder to
    // folder, so that its memory is taken once).
    std::optional<platform::FolderNames> navn_;
    std::vector<Oppslag> oppslag_;
    // The first folder walked is the source folder.
    bool rot_ = true;
};

qint64 Skanner::sokMappe(const QString& mappe)
{
    const bool rot = std::exchange(rot_, false);
    if (!lesOppslag(mappe)) {
        // A folder that is missing holds nothing to back up; one that is there, or may be there
        // for all the scan can see, leaves its files out, and the run must say so.
        if (KanFinnes(mappe))
            skanning_.ulesbare.append(mappe);
        return 0;
    }
    struct stat status {};
    if (rot && ::fstat(navn_->descriptor(), &status) == 0)
        skanning_.rot = platform::FolderIdentityOf(status);
    QStringList undermapper;
    qint64 kb = taMed(mappe, undermapper);
    for (const QString& undermappe : std::as_const(undermapper))
        kb += sokMappe(undermappe);
    return kb;
}

// Reads the folder's names, every name whatever its bytes, and looks at each of them; false
// when the folder cannot be listed. The folder's marks are read together: each by its name in
// the open folder, the record of cleared marks looked at once.
bool Skanner::lesOppslag(const QString& mappe)
{
    try {
        navn_.emplace(mappe);
    } catch (const platform::VbError&) {
        return false;
    }
    const platform::ArchiveMarkReading merker(mappe, navn_->descriptor());
    oppslag_.resize(size_t(navn_->size()));
    deling_.kjor(navn_->size(), [&](qsizetype i) { oppslag_[size_t(i)] = slaOpp(*navn_, i, merker); });
    return true;
}

// Safe from any thread.
Oppslag Skanner::slaOpp(const platform::FolderNames& navn, qsizetype i,
                        const platform::ArchiveMarkReading& merker) const
{
    Oppslag oppslag;
    const int feil = platform::OwnStatusInFolder(navn.descriptor(), navn.name(i), oppslag.status);
    if (feil == ENOENT)
        oppslag.type = Oppslag::Borte;
    else if (feil != 0 ? navn.type(i) == DT_DIR : S_ISDIR(oppslag.status.st_mode))
        oppslag.type = Oppslag::Mappe;
    else if (erUtelatt(navn.nameBytes(i)))
        oppslag.type = Oppslag::Forbi;
    else if (feil != 0)
        oppslag.type = Oppslag::Ulesbar;
    else
        oppslag.type = sjekkFil(navn.name(i), oppslag.status, merker, oppslag.attributter);
    return oppslag;
}

// A file whose status was read: taken, or not, by its kind and mark. A symbolic link cannot
// carry the mark, so it counts as new every time.
Oppslag::Type Skanner::sjekkFil(const char* navn, const struct stat& status,
                                const platform::ArchiveMarkReading& merker, int& attributter) const
{
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return Oppslag::Forbi;
    bool merket = true;
    if (!S_ISLNK(status.st_mode)) {
        try {
            merket = merker.hasMark(navn, status);
        } catch (const platform::VbError&) {
            return Oppslag::Ulesbar;
        }
    }
    if (valg_.bareEndrede && !merket)
        return Oppslag::Forbi;
    attributter = AttributterAv(QByteArrayView(navn), status, merket);
    return Oppslag::Tatt;
}

// Takes what was found into the scan in the folder's order, and names the subfolders to walk
// next; returns the size of the files taken in whole kB (each file's kB added to the running
// total and brought to the nearest whole number, halves to even).
qint64 Skanner::taMed(const QString& mappe, QStringList& undermapper)
{
    qint64 kb = 0;
    for (qsizetype i = 0; i < navn_->size(); ++i) {
        const Oppslag& oppslag = oppslag_[size_t(i)];
        switch (oppslag.type) {
        case Oppslag::Mappe:
            if (valg_.underkat) {
                undermapper.append(mappe + platform::DecodeFileName(navn_->nameBytes(i)) + u'/');
                ++skanning_.lMapper;
            }
            break;
        case Oppslag::Ulesbar:
            skanning_.ulesbare.append(mappe + platform::DecodeFileName(navn_->nameBytes(i)));
            break;
        case Oppslag::Tatt:
            kb = platform::RoundHalfEven(double(kb) + double(oppslag.status.st_size) / 1024.0);
            ++skanning_.lFiler;
            skanning_.filer.leggTil(mappe, navn_->nameBytes(i), oppslag.status, oppslag.attributter);
            break;
        case Oppslag::Borte:
        case Oppslag::Forbi:
            break;
        }
    }
    navn_.reset();
    return kb;
}

} // namespace

qint64 SokMappe(const QString& sMappe, const Skannevalg& valg, Skanning& skanning)
{
    return Skanner(valg, skanning).sokMappe(sMappe.endsWith(u'/') ? sMappe : sMappe + u'/');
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
