#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVarLengthArray>
#include <vector>

namespace brisna {

// A name as the patterns meet it: its bytes, and its folded forms, each made once when a
// pattern first needs it, however many patterns ask.
class Sokenavn {
public:
    using Tegnrekke = QVarLengthArray<char32_t, 256>;

    explicit Sokenavn(QByteArrayView navn) : navn_(navn) {}
    QByteArrayView Bytes() const { return navn_; }
    // The characters with their case folded, as UTF-8; a byte that starts no character stays
    // as it is.
    QByteArrayView Brettet();
    // The characters folded, one to an element; a byte that starts no character is one of its
    // own, apart from every letter.
    const Tegnrekke& Tegn();

private:
    QByteArrayView navn_;
    bool harBrettet_ = false;
    bool harTegn_ = false;
    // A character may grow by half when folded.
    QVarLengthArray<char, 384> brettet_;
    Tegnrekke tegn_;
};

// One name pattern made ready: "*" any run of characters, "?" one character (a UTF-8 sequence
// counts as one, so does a byte that starts none), every other character matching itself in
// either case, letters beyond ASCII too. A pattern of stars and text alone is matched on the
// name's bytes: most names are decided by their ASCII bytes without folding, the rest by
// looking for the pattern's folded text in the folded name.
class Sokemonster {
public:
    explicit Sokemonster(QByteArrayView monster);
    bool Passer(Sokenavn& navn) const;

private:
    enum class Svar { Ja, Nei, Usikker };
    Svar PasserBytes(QByteArrayView navn) const;
    bool PasserBrettet(QByteArrayView brettet) const;
    bool PasserTegn(const Sokenavn::Tegnrekke& navn) const;

    // The pattern's characters folded, "*" and "?" as marks of their own.
    std::vector<char32_t> tegn_;
    // With stars and text alone: the folded text between the stars as UTF-8, the first part
    // before the first star and the last after the last (either may be empty); one part for a
    // pattern without a star.
    bool bareStjerner_ = false;
    std::vector<QByteArray> deler_;
    // For each part a byte that any name holding it must hold in either case (an ASCII
    // character no other character folds to), or 0.
    std::vector<char> kjennetegn_;
};

} // namespace brisna
