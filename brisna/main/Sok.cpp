#include "brisna/main/Sok.h"

#include "brisna/core/Tilstand.h"

#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace brisna {

namespace {

// The event loop runs after every folder, and while files are read for their text at least
// this often; a stop is seen after the folder or file in hand either way.
constexpr qint64 GiHverMs = 10;
// The text test reads a file in blocks of this size, each after the last bytes of the one
// before, so a text across two blocks is found and no file is held whole.
constexpr qsizetype Blokkstorrelse = 256 * 1024;

constexpr int BitDato = 1;
constexpr int BitStorrelse = 2;
constexpr int BitTekst = 4;
constexpr int BitAttributter = 8;
// The word of a file that carries no attribute at all.
constexpr int Normal = 128;

char Liten(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// Each byte with ASCII letters in lower case.
constexpr std::array<unsigned char, 256> Bretting = [] {
    std::array<unsigned char, 256> tabell{};
    for (int c = 0; c < 256; ++c)
        tabell[size_t(c)] = c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A'))
                                                 : static_cast<unsigned char>(c);
    return tabell;
}();

// The byte after the character that starts at `i`: a UTF-8 sequence counts as one.
qsizetype NesteTegn(const char* s, qsizetype n, qsizetype i)
{
    const auto forste = static_cast<unsigned char>(s[i++]);
    if (forste >= 0xC0)
        while (i < n && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
    return i;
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

bool ErPunktnavn(const char* navn)
{
    return navn[0] == '.' && (navn[1] == 0 || (navn[1] == '.' && navn[2] == 0));
}

// A folder of the walk, open as `fd`, its path ending in "/".
class Mappefd {
public:
    explicit Mappefd(int fd) : fd_(fd) {}
    ~Mappefd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Mappefd(const Mappefd&) = delete;
    Mappefd& operator=(const Mappefd&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

struct Sok::Mappe {
    QByteArray sti;
    int fd = -1;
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
    for (const QString& filter : std::as_const(monstre)) {
        Monster monster{platform::EncodeFileName(filter), std::nullopt};
        if (!ErAscii(monster.tegn))
            monster.uttrykk = QRegularExpression(QRegularExpression::wildcardToRegularExpression(filter),
                                                 QRegularExpression::CaseInsensitiveOption);
        monstre_ << monster;
    }
    const qsizetype n = k_.Tekst.size();
    hopp_.fill(std::max<qsizetype>(1, n));
    for (qsizetype j = 0; j + 1 < n; ++j)
        hopp_[static_cast<unsigned char>(k_.Tekst[j])] = n - 1 - j;
    sidenGi_.start();
}

void Sok::SeekFindFiles(const QString& startmappe, bool alleDisker)
{
    BrisnaTilstand& t = Tilstand();
    t.SeekPagar = -1;
    // An Esc pressed while no search ran must not stop this one before its first disk.
    t.SeekStopp = 0;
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
    for (const QString& rot : std::as_const(rotter)) {
        if (alleDisker && t.SeekStopp != 0)
            break;
        QList<QByteArray> undermapper;
        SeekDirDiverNy(rot, &undermapper);
        if (!underMapper_)
            continue;
        QByteArray sti = platform::EncodeFileName(rot);
        if (!sti.endsWith('/'))
            sti += '/';
        const Mappefd mappe(::open(sti.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat status {};
        if (mappe.fd() >= 0 && ::fstat(mappe.fd(), &status) == 0)
            Undermapper(sti, mappe.fd(), status.st_dev, undermapper);
    }
    t.SeekStopp = 0;
}

void Sok::SeekDirDiverNy(const QString& mappe, QList<QByteArray>* undermapper)
{
    QByteArray sti = platform::EncodeFileName(mappe);
    if (!sti.endsWith('/'))
        sti += '/';
    const Mappefd fd(::open(sti.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd() < 0)
        return;
    Les(Mappe{sti, fd.fd()}, undermapper);
}

// Tests every entry of the folder in the order the folder gives them, and gathers the
// names of its real subfolders (not links to folders).
void Sok::Les(const Mappe& mappe, QList<QByteArray>* undermapper)
{
    const int kopi = ::dup(mappe.fd);
    if (kopi < 0)
        return;
    DIR* strom = ::fdopendir(kopi);
    if (strom == nullptr) {
        ::close(kopi);
        return;
    }
    while (const dirent* oppforing = ::readdir(strom)) {
        if (ErPunktnavn(oppforing->d_name))
            continue;
        unsigned char type = oppforing->d_type;
        if (type == DT_UNKNOWN) {
            struct stat egen {};
            if (::fstatat(mappe.fd, oppforing->d_name, &egen, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(egen.st_mode) ? DT_DIR : S_ISLNK(egen.st_mode) ? DT_LNK : DT_REG;
        }
        if (undermapper != nullptr && type == DT_DIR)
            *undermapper << QByteArray(oppforing->d_name);
        Test(mappe, oppforing->d_name, type);
    }
    ::closedir(strom);
}

void Sok::Undermapper(const QByteArray& sti, int fd, dev_t enhet, const QList<QByteArray>& navn)
{
    const BrisnaTilstand& t = Tilstand();
    for (const QByteArray& undermappe : navn) {
        const QByteArray understi = sti + undermappe + '/';
        const Mappefd under(
            ::openat(fd, undermappe.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        const bool apen =
            under.fd() >= 0 && ::fstat(under.fd(), &status) == 0 && GarInn(understi, status, enhet);
        QList<QByteArray> nedre;
        if (apen)
            Les(Mappe{understi, under.fd()}, &nedre);
        if (treffVist_)
            treffVist_(treff_);
        Gi(true);
        if (t.SeekPagar != -1)
            return;
        if (apen)
            Undermapper(understi, under.fd(), status.st_dev, nedre);
    }
}

// A folder on another device is a mount: over all disks it waits for its own turn, and a
// pseudo file system (one the volume model does not know) is never entered.
bool Sok::GarInn(const QByteArray& sti, const struct stat& status, dev_t enhet) const
{
    if (krysserIkke_ && rotter_.contains(sti))
        return false;
    if (status.st_dev == enhet)
        return true;
    if (krysserIkke_)
        return false;
    return platform::VolumeModel::current().isRoot(platform::DecodeFileName(sti.chopped(1)));
}

void Sok::Test(const Mappe& mappe, const char* navn, unsigned char type)
{
    const qsizetype lengde = qsizetype(std::strlen(navn));
    if (!PasserNavn(navn, lengde))
        return;
    bool erMappe = type == DT_DIR;
    if (erMappe ? k_.Soketype == 1 : (type != DT_LNK && k_.Soketype == 2))
        return;
    struct stat status {};
    if (::fstatat(mappe.fd, navn, &status, 0) != 0 &&
        ::fstatat(mappe.fd, navn, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    erMappe = S_ISDIR(status.st_mode);
    if ((erMappe && k_.Soketype == 1) || (!erMappe && k_.Soketype == 2))
        return;
    if (!ErTreff(mappe, navn, status, erMappe))
        return;
    ++treff_;
    SeekFilInfo info;
    info.Sti = platform::DecodeFileName(mappe.sti + QByteArray::fromRawData(navn, lengde));
    info.MappeFlagg = erMappe;
    info.Storrelse = erMappe ? 0 : qint64(status.st_size);
    info.Dato = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    info.Attributter = Attributtord(mappe, navn, status, erMappe);
    mottaker_(info);
}

bool Sok::ErTreff(const Mappe& mappe, const char* navn, const struct stat& status, bool erMappe)
{
    const int kriterier = k_.Kriterier;
    if (kriterier == 0)
        return true;
    // A folder has no size and no text to test: under "Og" those criteria rule it out.
    const int gjelder = erMappe ? kriterier & (BitDato | BitAttributter) : kriterier;
    if (k_.Og && gjelder != kriterier)
        return false;
    // "Og" needs every test, "Eller" one: each test is made only while it can decide.
    for (const int bit : {BitDato, BitStorrelse, BitAttributter, BitTekst}) {
        if ((gjelder & bit) == 0)
            continue;
        if (Holder(bit, mappe, navn, status, erMappe) != k_.Og)
            return !k_.Og;
    }
    return k_.Og;
}

bool Sok::Holder(int bit, const Mappe& mappe, const char* navn, const struct stat& status, bool erMappe)
{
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
        const int ord = Attributtord(mappe, navn, status, erMappe);
        if (k_.Attributter == 0)
            return ord == (erMappe ? platform::vbDirectory : Normal);
        return erMappe || k_.Og ? ord == k_.Attributter : (ord & k_.Attributter) != 0;
    }
    default:
        return TekstIFil(mappe, navn);
    }
}

int Sok::Attributtord(const Mappe& mappe, const char* navn, const struct stat& status, bool erMappe)
{
    int ord = 0;
    if (navn[0] == '.')
        ord |= platform::vbHidden;
    if ((status.st_mode & S_IWUSR) == 0)
        ord |= platform::vbReadOnly;
    if (erMappe)
        return ord | platform::vbDirectory;
    try {
        if (platform::HasArchiveMark(platform::DecodeFileName(mappe.sti + navn), status))
            ord |= platform::vbArchive;
    } catch (const platform::VbError&) {
        // A file gone since it was listed carries no mark.
    }
    return ord == 0 ? Normal : ord;
}

// Streams the file and looks for the text, letters compared in lower case. A file that
// cannot be opened or read, or is no regular file, holds no text; with an empty text any
// file that holds a byte matches.
bool Sok::TekstIFil(const Mappe& mappe, const char* navn)
{
    const Mappefd fil(::openat(mappe.fd, navn, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    bool funnet = false;
    if (fil.fd() >= 0 && ::fstat(fil.fd(), &status) == 0 && S_ISREG(status.st_mode)) {
        const qsizetype n = k_.Tekst.size();
        const qsizetype overlapp = std::max<qsizetype>(0, n - 1);
        if (blokk_.size() != Blokkstorrelse + overlapp)
            blokk_.resize(Blokkstorrelse + overlapp);
        char* data = blokk_.data();
        qsizetype beholdt = 0;
        for (;;) {
            const ssize_t lest = ::read(fil.fd(), data + beholdt, size_t(Blokkstorrelse));
            if (lest <= 0)
                break;
            const qsizetype ende = beholdt + lest;
            if (n == 0 || Finn(reinterpret_cast<const unsigned char*>(data), ende)) {
                funnet = true;
                break;
            }
            beholdt = std::min(overlapp, ende);
            std::memmove(data, data + ende - beholdt, size_t(beholdt));
        }
    }
    Gi(false);
    return funnet;
}

// Horspool's search with ASCII letters folded to lower case on the fly, so that the block
// is read once and never rewritten.
bool Sok::Finn(const unsigned char* data, qsizetype lengde) const
{
    const auto* nal = reinterpret_cast<const unsigned char*>(k_.Tekst.constData());
    const qsizetype n = k_.Tekst.size();
    const unsigned char siste = nal[n - 1];
    for (qsizetype i = 0; i + n <= lengde;) {
        const unsigned char c = Bretting[data[i + n - 1]];
        if (c == siste) {
            qsizetype j = 0;
            while (j < n - 1 && Bretting[data[i + j]] == nal[j])
                ++j;
            if (j == n - 1)
                return true;
        }
        i += hopp_[c];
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

bool Sok::PasserNavn(const char* navn, qsizetype lengde) const
{
    return std::any_of(monstre_.begin(), monstre_.end(), [&](const Monster& monster) {
        return monster.uttrykk
                   ? monster.uttrykk->match(platform::DecodeFileName(QByteArrayView(navn, lengde))).hasMatch()
                   : Jokertegn(navn, lengde, monster.tegn);
    });
}

bool Sok::Jokertegn(const char* navn, qsizetype n, const QByteArray& monster)
{
    const char* m = monster.constData();
    const qsizetype lengde = monster.size();
    qsizetype p = 0;
    qsizetype s = 0;
    qsizetype stjerne = -1;
    qsizetype fraStjerne = 0;
    while (s < n) {
        if (p < lengde && m[p] == '*') {
            stjerne = p++;
            fraStjerne = s;
        } else if (p < lengde && m[p] == '?') {
            s = NesteTegn(navn, n, s);
            ++p;
        } else if (p < lengde && Liten(m[p]) == Liten(navn[s])) {
            ++p;
            ++s;
        } else if (stjerne >= 0) {
            p = stjerne + 1;
            fraStjerne = NesteTegn(navn, n, fraStjerne);
            s = fraStjerne;
        } else {
            return false;
        }
    }
    while (p < lengde && m[p] == '*')
        ++p;
    return p == lengde;
}

} // namespace brisna
