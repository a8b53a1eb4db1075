#include "brisna/main/Sok.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Forhandslesing.h"
#include "brisna/main/Soketegn.h"

#include "platform/files/Attributes.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"

#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace brisna {

namespace {

// The event loop runs after every folder, and while files are read for their text at least
// this often; a stop is seen after the folder or file in hand either way.
constexpr qint64 GiHverMs = 10;
// The text test reads a file in blocks of this size.
constexpr qsizetype Blokkstorrelse = 256 * 1024;

constexpr int BitDato = 1;
constexpr int BitStorrelse = 2;
constexpr int BitTekst = 4;
constexpr int BitAttributter = 8;
// The word of a file that carries no attribute at all.
constexpr int Normal = 128;

// Each byte as it is: for text already folded.
constexpr std::array<unsigned char, 256> Identitet = [] {
    std::array<unsigned char, 256> tabell{};
    for (int c = 0; c < 256; ++c)
        tabell[size_t(c)] = static_cast<unsigned char>(c);
    return tabell;
}();

// Each byte of Windows-1252 text as the byte of its letter's lower case (all of that code
// page's capitals have their small letter in it).
const std::array<unsigned char, 256>& AnsiBretting()
{
    static const std::array<unsigned char, 256> tabell = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const QString tegn = platform::DecodeWindows1252(QByteArray(1, char(c)));
            const std::optional<QByteArray> liten = platform::EncodeWindows1252(tegn.toLower());
            t[size_t(c)] = static_cast<unsigned char>(liten && liten->size() == 1 ? (*liten)[0] : char(c));
        }
        return t;
    }();
    return tabell;
}

// The lower case of one character beyond ASCII, whose `lengde` bytes of UTF-8 stand at `kilde`.
unsigned char* SkrivSmaa(char32_t tegn, const unsigned char* kilde, int lengde, unsigned char* ut)
{
    // The capital I with a dot is the one letter whose lower case is two characters: an i and
    // a combining dot, as the text sought was lowered.
    if (tegn == 0x130) {
        *ut++ = 'i';
        return SkrivUtf8(0x307, ut);
    }
    const char32_t liten = QChar::toLower(tegn);
    if (liten == tegn) {
        std::memcpy(ut, kilde, size_t(lengde));
        return ut + lengde;
    }
    return SkrivUtf8(liten, ut);
}

constexpr quint64 HoyeBiter = 0x8080808080808080ULL;

// Eight bytes of ASCII with their capitals made small: a byte gets its 32 where it lies
// between 'A' and 'Z' (adding 0x3F carries into a byte's top bit from 'A' on, adding 0x25 from
// the byte after 'Z' on; no sum leaves its byte).
quint64 SmaaAscii(quint64 atte)
{
    const quint64 fraA = atte + 0x3F3F3F3F3F3F3F3FULL;
    const quint64 etterZ = atte + 0x2525252525252525ULL;
    return atte | ((fraA & ~etterZ & HoyeBiter) >> 2);
}

// Most text is ASCII, and goes eight bytes at a time: false when the eight at `inn` are not all
// ASCII; else they are written folded at `ut` (unless it is null) and `ut` moved past them.
bool BrettAscii(const unsigned char* inn, unsigned char*& ut)
{
    quint64 atte = 0;
    std::memcpy(&atte, inn, sizeof atte);
    if ((atte & HoyeBiter) != 0)
        return false;
    if (ut != nullptr) {
        atte = SmaaAscii(atte);
        std::memcpy(ut, &atte, sizeof atte);
        ut += sizeof atte;
    }
    return true;
}

// The bytes' letters in lower case, UTF-8 in and out, written at `ut` and `ut` moved past them;
// with `ut` null the bytes are only checked. Gives how many bytes were taken, short of the
// end when a character is cut off there, or -1 when the bytes are no UTF-8. A character may
// grow by half in lower case, so `ut` has room for one and a half times the bytes.
qsizetype BrettUtf8(const unsigned char* inn, qsizetype n, unsigned char*& ut)
{
    qsizetype i = 0;
    while (i < n) {
        if (i + 8 <= n && BrettAscii(inn + i, ut)) {
            i += 8;
            continue;
        }
        const unsigned char c = inn[i];
        if (c < 0x80) {
            if (ut != nullptr)
                *ut++ = Bretting[c];
            ++i;
            continue;
        }
        char32_t tegn = 0;
        const int lengde = Utf8Tegn(inn + i, n - i, tegn);
        if (lengde < 0)
            return -1;
        if (lengde == 0)
            break;
        if (ut != nullptr)
            ut = SkrivSmaa(tegn, inn + i, lengde, ut);
        i += lengde;
    }
    return i;
}

// The text sought folded as the files' text is, so that both sides agree letter for letter.
QByteArray BrettTekst(const QByteArray& tekst)
{
    QByteArray brettet(tekst.size() * 2, Qt::Uninitialized);
    auto* ut = reinterpret_cast<unsigned char*>(brettet.data());
    if (BrettUtf8(reinterpret_cast<const unsigned char*>(tekst.constData()), tekst.size(), ut) !=
        tekst.size())
        return tekst;
    brettet.truncate(ut - reinterpret_cast<unsigned char*>(brettet.data()));
    return brettet;
}

bool ErAscii(const QByteArray& tekst)
{
    return std::all_of(tekst.begin(), tekst.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int Datotall(const QString& tekst)
{
    const QStringList deler = tekst.split(u'/');
    if (deler.size() != 3)
        return 0;
    return deler[0].toInt() * 10000 + deler[1].toInt() * 100 + deler[2].toInt();
}

int Datotall(time_t tid)
{
    struct tm lokal {};
    localtime_r(&tid, &lokal);
    return (lokal.tm_year + 1900) * 10000 + (lokal.tm_mon + 1) * 100 + lokal.tm_mday;
}

// The names of the folder open as `fd`, which stays open with them: its descriptor serves the
// look-ups of the entries and of its subfolders as well. Null when it could not be opened or read.
std::shared_ptr<const platform::FolderNames> LesNavn(int fd)
{
    if (fd < 0)
        return nullptr;
    try {
        return std::make_shared<const platform::FolderNames>(fd);
    } catch (const platform::VbError&) {
        return nullptr;
    }
}

int ApneMappe(const QByteArray& sti)
{
    return ::open(sti.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int ApneFilIMappe(int mappe, const char* navn)
{
    return ::openat(mappe, navn, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

} // namespace

// A folder of the walk, open as `fd`, its path ending in "/".
struct Sok::Mappe {
    Mappe(const QByteArray& sti, int fd, Lesebuffer& buffer) : sti(sti), fd(fd), buffer(buffer) {}
    const QByteArray& sti;
    int fd;
    Lesebuffer& buffer;
    // Where its hits wait for their turn when it is read ahead; null when they are handed on.
    QList<SeekFilInfo>* forut = nullptr;
    // Read on the window's thread, which lets the event loop run between the files it reads.
    bool vindustrad = true;
    // The archive marks of its files, asked by name in the open folder; set up for the first
    // entry that needs one, going by the index as the search found it when it started.
    const platform::ArchiveMarkReading* merkestart = nullptr;
    mutable std::optional<platform::ArchiveMarkReading> merker;

    // The folder's path as text, made for its first hit.
    const QString& Tekst() const
    {
        if (!tekst)
            tekst = platform::DecodeFileName(sti);
        return *tekst;
    }

private:
    mutable std::optional<QString> tekst;
};

// One entry of a folder: what the walk knows of it, and what its tests learn on the way.
struct Sok::Oppforing {
    Oppforing(const char* navn, unsigned char type) : navn(navn), type(type) {}
    const char* navn;
    // The type the folder gave (DT_*).
    unsigned char type;
    // Of what a link names, where it names anything.
    struct stat status {};
    bool harStatus = false;
    bool erMappe = false;
    // The file, when its status was learnt by opening it for the text test.
    platform::FileDescriptor fil;
    std::optional<int> attributter;
};

// A file read for its text from the start, block by block.
struct Sok::Lesing {
    int fd;
    // The size its status gave: a short read that has brought that many bytes is the end.
    qint64 storrelse;
    Lesebuffer& buffer;
    qint64 lest = 0;
    bool slutt = false;

    // The bytes read into `data`: 0 at the end, below 0 on a failure.
    ssize_t Neste(char* data, qsizetype plass)
    {
        if (slutt)
            return 0;
        const ssize_t n = ::read(fd, data, size_t(plass));
        if (n > 0) {
            lest += n;
            slutt = n < plass && lest >= storrelse;
        }
        return n;
    }
};

Sokekriterier Sokekriterier::FraTilstand()
{
    const BrisnaTilstand& t = Tilstand();
    Sokekriterier k;
    k.Kriterier = t.Kriterier;
    k.Og = t.KriterierOg;
    k.DatoFra = Datotall(t.DatoFra);
    k.DatoTil = Datotall(t.DatoTil);
    if (k.DatoFra > k.DatoTil)
        std::swap(k.DatoFra, k.DatoTil);
    k.StorrelseFra = t.StorrelseFra;
    k.StorrelseTil = t.StorrelseTil;
    if (k.StorrelseFra > k.StorrelseTil)
        std::swap(k.StorrelseFra, k.StorrelseTil);
    k.Attributter = t.Attributter;
    k.Tekst = t.SokTekst.toLower().toUtf8();
    k.Soketype = t.Soketype;
    return k;
}

Sok::Sok(const QStringList& filtre, bool underMapper, Sokekriterier kriterier, Treffmottaker mottaker,
         std::function<void(qint32)> treffVist)
    : underMapper_(underMapper), k_(std::move(kriterier)), mottaker_(std::move(mottaker)),
      treffVist_(std::move(treffVist))
{
    QStringList monstre = filtre;
    if (monstre.isEmpty())
        monstre << QStringLiteral("*");
    for (const QString& filter : std::as_const(monstre))
        monstre_.emplace_back(platform::EncodeFileName(filter));
    const QByteArray tekst = BrettTekst(k_.Tekst);
    ascii_ = ErAscii(tekst);
    utf8_ = Nal(tekst, ascii_ ? Bretting : Identitet);
    if (!ascii_)
        if (const std::optional<QByteArray> ansi = platform::EncodeWindows1252(QString::fromUtf8(tekst)))
            ansi_ = Nal(*ansi, AnsiBretting());
    sidenGi_.start();
}

// One folder of the walk as it was read: held open for its subfolders, with the names of those
// and, when it was read ahead, its hits. Not `apen` when it could not be opened or is not
// entered; `utsatt` when it lies on another device and only the window's thread may tell
// whether it is entered. Once read, its subfolders are ordered at once, each with what it
// will find, so that the helper may go on below it before the walk comes there.
struct Sok::Mappefunn {
    QByteArray sti;
    std::shared_ptr<const platform::FolderNames> mappe;
    dev_t enhet = 0;
    bool apen = false;
    bool utsatt = false;
    QList<SeekFilInfo> treff;
    QList<QByteArray> undermapper;
    std::vector<std::shared_ptr<Mappefunn>> under;
    std::vector<std::shared_ptr<Forhandslesing::Jobb>> jobber;
};

void Sok::SeekFindFiles(const QString& startmappe, bool alleDisker)
{
    BrisnaTilstand& t = Tilstand();
    t.SeekPagar = true;
    // An Esc pressed while no search ran must not stop this one before its first disk.
    t.SeekStopp = false;
    QStringList rotter;
    if (alleDisker) {
        for (const platform::Volume& volum : platform::VolumeModel::current().volumes())
            if (volum.type == platform::DriveType::Fixed && !rotter.contains(volum.root))
                rotter << volum.root;
    } else if (startmappe.startsWith(u'/')) {
        // The computer root, which lists the volumes, is no folder to search.
        rotter << startmappe;
    }
    // Over all disks each walk keeps to its own volume: a volume mounted inside another is
    // walked from its own root, once.
    krysserIkke_ = alleDisker;
    rotter_.clear();
    if (alleDisker)
        for (const QString& rot : std::as_const(rotter))
            rotter_ << (rot.endsWith(u'/') ? platform::EncodeFileName(rot)
                                           : platform::EncodeFileName(rot) + '/');
    {
        const platform::ArchiveMarkReading merker;
        merker_ = &merker;
        Forhandslesing forhand(QThread::idealThreadCount() > 1);
        forhand_ = &forhand;
        for (const QString& rot : std::as_const(rotter)) {
            if (alleDisker && t.SeekStopp)
                break;
            Mappefunn funn = SeekDirDiverNy(rot);
            Undermapper(funn);
        }
    }
    forhand_ = nullptr;
    merker_ = nullptr;
    t.SeekStopp = false;
}

// A start folder, read on this thread.
Sok::Mappefunn Sok::SeekDirDiverNy(const QString& mappe)
{
    Mappefunn funn;
    funn.sti = platform::EncodeFileName(mappe);
    if (!funn.sti.endsWith('/'))
        funn.sti += '/';
    funn.mappe = LesNavn(ApneMappe(funn.sti));
    struct stat status {};
    if (!funn.mappe || ::fstat(funn.mappe->descriptor(), &status) != 0)
        return funn;
    funn.enhet = status.st_dev;
    Les(funn, false, false);
    Bestill(funn);
    return funn;
}

// Tests every entry of the folder in the order the folder gives them, and gathers the
// names of its real subfolders (not links to folders). Read ahead, it gives up once the walk
// has stopped.
bool Sok::Les(Mappefunn& funn, bool forut, bool paHjelper)
{
    const platform::FolderNames& navn = *funn.mappe;
    Mappe mappe(funn.sti, navn.descriptor(), buffere_[paHjelper ? 1 : 0]);
    mappe.forut = forut ? &funn.treff : nullptr;
    mappe.vindustrad = !paHjelper;
    mappe.merkestart = merker_;
    funn.apen = true;
    for (qsizetype i = 0; i < navn.size(); ++i) {
        if (forut && forhand_->Stoppet().load(std::memory_order_relaxed))
            return false;
        const QByteArrayView bytes = navn.nameBytes(i);
        const bool passer = PasserNavn(bytes);
        unsigned char type = navn.type(i);
        // Most names meet no pattern, and the folder told what they are: nothing more is asked.
        if (passer || type == DT_UNKNOWN) {
            Oppforing oppforing(navn.name(i), type);
            // A file system that gives no types is asked once; that status serves the tests
            // too, unless it is a link's own.
            if (type == DT_UNKNOWN &&
                ::fstatat(mappe.fd, oppforing.navn, &oppforing.status, AT_SYMLINK_NOFOLLOW) == 0) {
                const mode_t modus = oppforing.status.st_mode;
                oppforing.type = S_ISDIR(modus) ? DT_DIR : S_ISLNK(modus) ? DT_LNK : DT_REG;
                oppforing.harStatus = !S_ISLNK(modus);
            }
            type = oppforing.type;
            if (passer)
                Test(mappe, oppforing, bytes);
        }
        if (type == DT_DIR)
            funn.undermapper << bytes.toByteArray();
    }
    return true;
}

// The subfolder `navn` of the folder open as `forelder`, on device `enhet`. Anything found by
// an earlier try that gave up is thrown away first.
bool Sok::LesUndermappe(Mappefunn& funn, int forelder, dev_t enhet, const QByteArray& navn, bool forut,
                        bool paHjelper)
{
    funn.treff.clear();
    funn.undermapper.clear();
    funn.under.clear();
    funn.jobber.clear();
    funn.apen = false;
    funn.utsatt = false;
    funn.mappe =
        LesNavn(::openat(forelder, navn.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!funn.mappe || ::fstat(funn.mappe->descriptor(), &status) != 0)
        return true;
    funn.enhet = status.st_dev;
    const std::optional<bool> inn = GarInn(funn.sti, status.st_dev, enhet);
    if (!inn && forut) {
        funn.utsatt = true;
        return true;
    }
    if (inn ? !*inn : !platform::VolumeModel::current().isRoot(platform::DecodeFileName(funn.sti.chopped(1))))
        return true;
    if (!Les(funn, forut, paHjelper))
        return false;
    Bestill(funn);
    return true;
}

// The subfolders of a folder just read, in the walk's order, for the helper to begin.
void Sok::Bestill(Mappefunn& funn)
{
    if (!underMapper_ || !funn.apen)
        return;
    std::vector<Forhandslesing::Arbeid> arbeid;
    for (const QByteArray& navn : std::as_const(funn.undermapper)) {
        auto under = std::make_shared<Mappefunn>();
        under->sti = funn.sti + navn + '/';
        funn.under.push_back(under);
        arbeid.emplace_back(
            [this, under, mappe = funn.mappe, enhet = funn.enhet, navn](bool forut, bool paHjelper) {
                return LesUndermappe(*under, mappe->descriptor(), enhet, navn, forut, paHjelper);
            });
    }
    funn.jobber = forhand_->Bestill(std::move(arbeid));
}

// The subfolders in turn, each followed by its own: those next in turn are read ahead meanwhile.
void Sok::Undermapper(Mappefunn& forelder)
{
    const BrisnaTilstand& t = Tilstand();
    for (size_t i = 0; i < forelder.jobber.size(); ++i) {
        forhand_->Hent(forelder.jobber[i], [this] { Gi(false); });
        // Let go once walked, so that the folder closes.
        const std::shared_ptr<Mappefunn> under = std::exchange(forelder.under[i], nullptr);
        TaImot(*under);
        if (treffVist_)
            treffVist_(treff_);
        Gi(true);
        if (!t.SeekPagar) {
            forhand_->Stopp();
            return;
        }
        if (under->apen)
            Undermapper(*under);
    }
}

// A subfolder whose turn has come: the hits found ahead are handed on, and a folder on another
// device is read now if it is to be entered.
void Sok::TaImot(Mappefunn& funn)
{
    for (const SeekFilInfo& info : std::as_const(funn.treff))
        Vis(info);
    funn.treff.clear();
    if (funn.utsatt &&
        platform::VolumeModel::current().isRoot(platform::DecodeFileName(funn.sti.chopped(1)))) {
        Les(funn, false, false);
        Bestill(funn);
    }
}

// Whether a folder of the walk is entered; none when only the volume model can tell. A folder
// on another device is a mount: over all disks it waits for its own turn, and a pseudo file
// system (one the volume model does not know) is never entered.
std::optional<bool> Sok::GarInn(const QByteArray& sti, dev_t enhet, dev_t forelder) const
{
    if (krysserIkke_ && rotter_.contains(sti))
        return false;
    if (enhet == forelder)
        return true;
    if (krysserIkke_)
        return false;
    return std::nullopt;
}

// An entry whose name met a pattern, against the kind sought and the criteria.
void Sok::Test(const Mappe& mappe, Oppforing& oppforing, QByteArrayView navn)
{
    const unsigned char type = oppforing.type;
    if (type == DT_DIR ? k_.Soketype == 1 : (type != DT_LNK && k_.Soketype == 2))
        return;
    if (!oppforing.harStatus && !Status(mappe, oppforing))
        return;
    const struct stat& status = oppforing.status;
    const bool erMappe = S_ISDIR(status.st_mode);
    oppforing.erMappe = erMappe;
    if ((erMappe && k_.Soketype == 1) || (!erMappe && k_.Soketype == 2))
        return;
    if (!ErTreff(mappe, oppforing))
        return;
    SeekFilInfo info;
    // A path's bytes read as text part by part at its separators.
    info.Sti = mappe.Tekst() + platform::DecodeFileName(navn);
    info.MappeFlagg = erMappe;
    info.Storrelse = erMappe ? 0 : qint64(status.st_size);
    info.Dato = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    info.Attributter = Attributtord(mappe, oppforing);
    if (mappe.forut != nullptr)
        mappe.forut->append(std::move(info));
    else
        Vis(info);
}

void Sok::Vis(const SeekFilInfo& info)
{
    ++treff_;
    mottaker_(info);
}

// The entry's status, of what a link names where it names anything; false when the entry has
// gone. A file whose text is the only test is read whatever its status says: it is opened
// at once and its status asked of the open file, so the name is looked up once.
bool Sok::Status(const Mappe& mappe, Oppforing& oppforing) const
{
    if (oppforing.type == DT_REG && k_.Kriterier == BitTekst) {
        oppforing.fil.reset(ApneFilIMappe(mappe.fd, oppforing.navn));
        if (oppforing.fil.get() >= 0 && ::fstat(oppforing.fil.get(), &oppforing.status) == 0)
            return true;
        oppforing.fil.close();
    }
    return ::fstatat(mappe.fd, oppforing.navn, &oppforing.status, 0) == 0 ||
           ::fstatat(mappe.fd, oppforing.navn, &oppforing.status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool Sok::ErTreff(const Mappe& mappe, Oppforing& oppforing)
{
    const int kriterier = k_.Kriterier;
    if (kriterier == 0)
        return true;
    // A folder has no size and no text to test: under "Og" those criteria rule it out.
    const int gjelder = oppforing.erMappe ? kriterier & (BitDato | BitAttributter) : kriterier;
    if (k_.Og && gjelder != kriterier)
        return false;
    // "Og" needs every test, "Eller" one: each test is made only while it can decide.
    for (const int bit : {BitDato, BitStorrelse, BitAttributter, BitTekst}) {
        if ((gjelder & bit) == 0)
            continue;
        if (Holder(bit, mappe, oppforing) != k_.Og)
            return !k_.Og;
    }
    return k_.Og;
}

bool Sok::Holder(int bit, const Mappe& mappe, Oppforing& oppforing)
{
    const struct stat& status = oppforing.status;
    switch (bit) {
    case BitDato: {
        const int dag = Datotall(status.st_mtim.tv_sec);
        return dag >= k_.DatoFra && dag <= k_.DatoTil;
    }
    case BitStorrelse: {
        const double kb = std::round(double(status.st_size) / 1024.0 * 100.0) / 100.0;
        return kb >= k_.StorrelseFra && kb <= k_.StorrelseTil;
    }
    case BitAttributter: {
        const int ord = Attributtord(mappe, oppforing);
        if (k_.Attributter == 0)
            return ord == (oppforing.erMappe ? platform::vbDirectory : Normal);
        return oppforing.erMappe || k_.Og ? ord == k_.Attributter : (ord & k_.Attributter) != 0;
    }
    default:
        return TekstIFil(mappe, oppforing);
    }
}

int Sok::Attributtord(const Mappe& mappe, Oppforing& oppforing)
{
    if (oppforing.attributter)
        return *oppforing.attributter;
    int ord = 0;
    if (oppforing.navn[0] == '.')
        ord |= platform::vbHidden;
    if ((oppforing.status.st_mode & S_IWUSR) == 0)
        ord |= platform::vbReadOnly;
    if (oppforing.erMappe) {
        ord |= platform::vbDirectory;
    } else {
        if (!mappe.merker)
            mappe.merker.emplace(*mappe.merkestart, mappe.Tekst(), mappe.fd);
        if (mappe.merker->hasMark(oppforing.navn, oppforing.status))
            ord |= platform::vbArchive;
        if (ord == 0)
            ord = Normal;
    }
    oppforing.attributter = ord;
    return ord;
}

Sok::Nal::Nal(QByteArray tekst, const std::array<unsigned char, 256>& brett)
    : tegn(std::move(tekst)), bretting(&brett)
{
    const qsizetype n = tegn.size();
    hopp.fill(std::max<qsizetype>(1, n));
    for (qsizetype j = 0; j + 1 < n; ++j)
        hopp[static_cast<unsigned char>(tegn[j])] = n - 1 - j;
}

// Looks for the text in the file with every letter in lower case: a file that is UTF-8 is
// read as UTF-8, any other as Windows-1252. A text of ASCII alone reads the same either way
// and is sought in the bytes as they come. A file that cannot be opened or read, or is no
// regular file, holds no text; with an empty text any file that holds a byte matches.
bool Sok::TekstIFil(const Mappe& mappe, Oppforing& oppforing)
{
    if (S_ISREG(oppforing.status.st_mode) && oppforing.fil.get() < 0)
        oppforing.fil.reset(ApneFilIMappe(mappe.fd, oppforing.navn));
    const int fd = oppforing.fil.get();
    bool funnet = false;
    if (S_ISREG(oppforing.status.st_mode) && fd >= 0) {
        const Lesing lesing{fd, qint64(oppforing.status.st_size), mappe.buffer};
        if (ascii_) {
            funnet = FinnIStrom(lesing, utf8_);
        } else {
            const Utfall utfall = FinnUtf8(lesing);
            funnet =
                utfall == Utfall::Funnet || (utfall == Utfall::IkkeUtf8 && ansi_ &&
                                             ::lseek(fd, 0, SEEK_SET) == 0 && FinnIStrom(lesing, *ansi_));
        }
    }
    if (mappe.vindustrad)
        Gi(false);
    return funnet;
}

// Streams the file in blocks, each after the last bytes of the one before, so a text across
// two blocks is found and no file is held whole; the bytes are folded as they are compared.
bool Sok::FinnIStrom(Lesing lesing, const Nal& nal)
{
    const qsizetype overlapp = std::max<qsizetype>(0, nal.tegn.size() - 1);
    QByteArray& blokk = lesing.buffer.blokk;
    if (blokk.size() < Blokkstorrelse + overlapp)
        blokk.resize(Blokkstorrelse + overlapp);
    char* data = blokk.data();
    qsizetype beholdt = 0;
    for (;;) {
        const ssize_t lest = lesing.Neste(data + beholdt, Blokkstorrelse);
        if (lest <= 0)
            return false;
        const qsizetype ende = beholdt + lest;
        if (nal.tegn.isEmpty() || Finn(reinterpret_cast<const unsigned char*>(data), ende, nal))
            return true;
        beholdt = std::min(overlapp, ende);
        std::memmove(data, data + ende - beholdt, size_t(beholdt));
    }
}

// Streams the file in blocks with its letters folded to lower case and looks for the text in
// them. The text found counts only once the whole file has proved to be UTF-8, so the rest
// is still checked; a file that is not gets IkkeUtf8 however far the search came.
Sok::Utfall Sok::FinnUtf8(Lesing lesing) const
{
    // The bytes of a character cut off at a block's end wait for the next block.
    constexpr qsizetype Avkuttet = 3;
    const qsizetype overlapp = utf8_.tegn.size() - 1;
    Lesebuffer& buffer = lesing.buffer;
    if (buffer.blokk.size() < Blokkstorrelse + Avkuttet)
        buffer.blokk.resize(Blokkstorrelse + Avkuttet);
    if (buffer.brettet.size() < overlapp + 2 * (Blokkstorrelse + Avkuttet))
        buffer.brettet.resize(overlapp + 2 * (Blokkstorrelse + Avkuttet));
    auto* raa = reinterpret_cast<unsigned char*>(buffer.blokk.data());
    auto* brettet = reinterpret_cast<unsigned char*>(buffer.brettet.data());
    qsizetype ventende = 0;
    qsizetype beholdt = 0;
    bool funnet = false;
    for (;;) {
        const ssize_t lest = lesing.Neste(reinterpret_cast<char*>(raa) + ventende, Blokkstorrelse);
        if (lest < 0)
            return Utfall::IkkeFunnet;
        if (lest == 0)
            return ventende > 0 ? Utfall::IkkeUtf8 : funnet ? Utfall::Funnet : Utfall::IkkeFunnet;
        const qsizetype ende = ventende + lest;
        unsigned char* ut = funnet ? nullptr : brettet + beholdt;
        const qsizetype tatt = BrettUtf8(raa, ende, ut);
        if (tatt < 0)
            return Utfall::IkkeUtf8;
        if (!funnet) {
            const qsizetype lengde = ut - brettet;
            funnet = Finn(brettet, lengde, utf8_);
            beholdt = std::min(overlapp, lengde);
            std::memmove(brettet, brettet + lengde - beholdt, size_t(beholdt));
        }
        ventende = ende - tatt;
        std::memmove(raa, raa + tatt, size_t(ventende));
    }
}

// Horspool's search with the bytes folded on the fly, so that the block is read once and
// never rewritten.
bool Sok::Finn(const unsigned char* data, qsizetype lengde, const Nal& nal)
{
    const auto* tegn = reinterpret_cast<const unsigned char*>(nal.tegn.constData());
    const qsizetype n = nal.tegn.size();
    const std::array<unsigned char, 256>& brett = *nal.bretting;
    const unsigned char siste = tegn[n - 1];
    for (qsizetype i = 0; i + n <= lengde;) {
        const unsigned char c = brett[data[i + n - 1]];
        if (c == siste) {
            qsizetype j = 0;
            while (j < n - 1 && brett[data[i + j]] == tegn[j])
                ++j;
            if (j == n - 1)
                return true;
        }
        i += nal.hopp[c];
    }
    return false;
}

void Sok::Gi(bool hverGang)
{
    if (!hverGang && sidenGi_.elapsed() < GiHverMs)
        return;
    platform::DoEvents();
    sidenGi_.restart();
}

// Each name is folded once at most, whatever number of patterns it meets.
bool Sok::PasserNavn(QByteArrayView navn) const
{
    Sokenavn sokenavn(navn);
    return std::any_of(monstre_.begin(), monstre_.end(),
                       [&](const Sokemonster& monster) { return monster.Passer(sokenavn); });
}

bool Sok::Jokertegn(const char* navn, qsizetype n, const QByteArray& monster)
{
    Sokenavn sokenavn({navn, n});
    return Sokemonster(monster).Passer(sokenavn);
}

} // namespace brisna
