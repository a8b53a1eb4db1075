#include "brisna/main/Sokemonster.h"

#include "brisna/main/Soketegn.h"

#include <QChar>
#include <algorithm>

namespace brisna {

namespace {

// Where a name's byte starts no UTF-8 character, it stands for itself, apart from every letter.
constexpr char32_t UtenforUnicode = 0x110000;

// In a pattern made ready: "*" and "?", apart from every character a name can hold.
constexpr char32_t Stjerne = 0xFFFFFFFF;
constexpr char32_t Ett = 0xFFFFFFFE;

// The character that starts at `i`, folded so that a letter and its capital give the same, with
// `i` moved past it: a UTF-8 sequence counts as one, a byte that starts none as one of its own.
char32_t NesteTegn(const char* s, qsizetype n, qsizetype& i)
{
    const auto forste = static_cast<unsigned char>(s[i]);
    if (forste < 0x80) {
        ++i;
        return char32_t(Bretting[forste]);
    }
    char32_t tegn = 0;
    const int lengde = Utf8Tegn(reinterpret_cast<const unsigned char*>(s) + i, n - i, tegn);
    if (lengde <= 0) {
        ++i;
        return UtenforUnicode + forste;
    }
    i += lengde;
    return QChar::toCaseFolded(tegn);
}

// Two characters beyond ASCII fold to an ASCII letter: the Kelvin sign to "k" and the long s to
// "s". Any other ASCII character in a folded name stands there for itself or its capital.
bool BareAsciiBrettesTil(char c)
{
    return static_cast<unsigned char>(c) < 0x80 && c != 'k' && c != 's';
}

bool Inneholder(QByteArrayView navn, char kjennetegn)
{
    return std::any_of(navn.begin(), navn.end(),
                       [&](char c) { return Bretting[static_cast<unsigned char>(c)] == kjennetegn; });
}

enum class Del { Forrest, Bakerst };

// Whether the name starts (or ends) with the folded text, as far as its ASCII bytes tell: 1 yes,
// -1 no, 0 when a byte beyond ASCII leaves it open. An ASCII byte is always a character of its
// own, and no ASCII character folds to one beyond it.
template <Del hvor> int Sammenlign(QByteArrayView navn, QByteArrayView del)
{
    for (qsizetype i = 0; i < del.size(); ++i) {
        const auto d = static_cast<unsigned char>(del[hvor == Del::Forrest ? i : del.size() - 1 - i]);
        if (d >= 0x80)
            return 0;
        // The name's bytes so far were as many characters, and the text needs more.
        if (i >= navn.size())
            return -1;
        const auto c = static_cast<unsigned char>(navn[hvor == Del::Forrest ? i : navn.size() - 1 - i]);
        if (c >= 0x80)
            return 0;
        if (Bretting[c] != d)
            return -1;
    }
    return 1;
}

} // namespace

QByteArrayView Sokenavn::Brettet()
{
    if (!harBrettet_) {
        harBrettet_ = true;
        brettet_.resize(navn_.size() * 3 / 2 + 4);
        auto* ut = reinterpret_cast<unsigned char*>(brettet_.data());
        for (qsizetype i = 0; i < navn_.size();) {
            const char32_t tegn = NesteTegn(navn_.data(), navn_.size(), i);
            if (tegn >= UtenforUnicode)
                *ut++ = static_cast<unsigned char>(tegn - UtenforUnicode);
            else
                ut = SkrivUtf8(tegn, ut);
        }
        brettet_.resize(ut - reinterpret_cast<unsigned char*>(brettet_.data()));
    }
    return {brettet_.constData(), brettet_.size()};
}

const Sokenavn::Tegnrekke& Sokenavn::Tegn()
{
    if (!harTegn_) {
        harTegn_ = true;
        tegn_.resize(navn_.size());
        qsizetype k = 0;
        for (qsizetype i = 0; i < navn_.size();)
            tegn_[k++] = NesteTegn(navn_.data(), navn_.size(), i);
        tegn_.resize(k);
    }
    return tegn_;
}

Sokemonster::Sokemonster(QByteArrayView monster)
{
    bareStjerner_ = true;
    deler_.emplace_back();
    for (qsizetype i = 0; i < monster.size();) {
        const char c = monster[i];
        if (c == '*' || c == '?') {
            ++i;
            tegn_.push_back(c == '*' ? Stjerne : Ett);
            bareStjerner_ = bareStjerner_ && c == '*';
            deler_.emplace_back();
            continue;
        }
        const char32_t tegn = NesteTegn(monster.data(), monster.size(), i);
        tegn_.push_back(tegn);
        // A byte that starts no character is left to the matching of characters.
        if (tegn >= UtenforUnicode) {
            bareStjerner_ = false;
            continue;
        }
        unsigned char utf8[4];
        deler_.back().append(reinterpret_cast<const char*>(utf8), SkrivUtf8(tegn, utf8) - utf8);
    }
    for (const QByteArray& del : deler_) {
        const auto kjennetegn = std::find_if(del.begin(), del.end(), BareAsciiBrettesTil);
        kjennetegn_.push_back(kjennetegn == del.end() ? '\0' : *kjennetegn);
    }
}

bool Sokemonster::Passer(Sokenavn& navn) const
{
    if (!bareStjerner_)
        return PasserTegn(navn.Tegn());
    const Svar svar = PasserBytes(navn.Bytes());
    return svar == Svar::Usikker ? PasserBrettet(navn.Brettet()) : svar == Svar::Ja;
}

// What the name's bytes tell without folding it.
Sokemonster::Svar Sokemonster::PasserBytes(QByteArrayView navn) const
{
    const QByteArray& forste = deler_.front();
    const QByteArray& siste = deler_.back();
    const int start = Sammenlign<Del::Forrest>(navn, forste);
    if (start < 0)
        return Svar::Nei;
    if (deler_.size() == 1)
        return start == 0 ? Svar::Usikker : navn.size() == forste.size() ? Svar::Ja : Svar::Nei;
    const int slutt = Sammenlign<Del::Bakerst>(navn, siste);
    if (slutt < 0)
        return Svar::Nei;
    for (const char kjennetegn : kjennetegn_)
        if (kjennetegn != '\0' && !Inneholder(navn, kjennetegn))
            return Svar::Nei;
    if (deler_.size() == 2 && start > 0 && slutt > 0)
        return navn.size() >= forste.size() + siste.size() ? Svar::Ja : Svar::Nei;
    return Svar::Usikker;
}

// The parts in turn in the folded name: the first at its start, the last at its end, those
// between each as early as it comes. The text of a part starts and ends with whole characters,
// so wherever its bytes are found they are whole characters of the name.
bool Sokemonster::PasserBrettet(QByteArrayView brettet) const
{
    const QByteArray& forste = deler_.front();
    const QByteArray& siste = deler_.back();
    if (deler_.size() == 1)
        return brettet == forste;
    if (brettet.size() < forste.size() + siste.size() || !brettet.startsWith(forste) ||
        !brettet.endsWith(siste))
        return false;
    qsizetype fra = forste.size();
    const QByteArrayView midten = brettet.first(brettet.size() - siste.size());
    for (size_t d = 1; d + 1 < deler_.size(); ++d) {
        const qsizetype funnet = midten.indexOf(deler_[d], fra);
        if (funnet < 0)
            return false;
        fra = funnet + deler_[d].size();
    }
    return true;
}

// A character of the name against one of the pattern, "*" taking back what it can when the
// rest fails.
bool Sokemonster::PasserTegn(const Sokenavn::Tegnrekke& navn) const
{
    const qsizetype n = navn.size();
    const qsizetype lengde = qsizetype(tegn_.size());
    qsizetype p = 0;
    qsizetype s = 0;
    qsizetype stjerne = -1;
    qsizetype fraStjerne = 0;
    while (s < n) {
        if (p < lengde && tegn_[size_t(p)] == Stjerne) {
            stjerne = p++;
            fraStjerne = s;
        } else if (p < lengde && (tegn_[size_t(p)] == Ett || tegn_[size_t(p)] == navn[s])) {
            ++p;
            ++s;
        } else if (stjerne >= 0) {
            p = stjerne + 1;
            s = ++fraStjerne;
        } else {
            return false;
        }
    }
    while (p < lengde && tegn_[size_t(p)] == Stjerne)
        ++p;
    return p == lengde;
}

} // namespace brisna
