// Where the compiler has no libFuzzer: the fuzz target run over mutations of EXIF and XMP
// seeds, the same mutations on every run (a fixed random seed), so a failure repeats.

#include "brisna/image/tests/ExifFixtures.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

// Defined by the fuzz target this file is linked with. The main function below calls it directly,
// first with each seed as it stands and then with mutated copies. It returns normally for an input
// that was handled, so a fault shows by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using namespace exif_fixtures;

// Six seeds: for each byte order a JPEG start with both tag lists and a bare EXIF block with the
// first list alone, then two XMP texts.
QList<QByteArray> Seeds()
{
    QList<QByteArray> seeds;
    for (const bool intel : {true, false}) {
        const Blokk b(intel);
        // Field 318 is put together by hand because it holds two fractions, 313/1000 and 329/1000.
        // The byte strings with a zero or high byte are given an explicit length, since a plain C
        // string would end at the first zero; the 13 for field 37500 counts the literal's closing
        // zero.
        const QList<Felt> ifd0 = {b.ascii(271, "Kameramaker"),
                                  b.ascii(272, "Modell X"),
                                  b.kort(274, 6),
                                  b.brok(282, 300, 1),
                                  b.kort(296, 2),
                                  {318, Rational, 2, b.u32(313) + b.u32(1000) + b.u32(329) + b.u32(1000)}};
        const QList<Felt> exif = {b.brok(33434, 1, 250),
                                  b.brok(33437, 56, 10),
                                  b.kort(34850, 2),
                                  b.kort(34855, 200),
                                  b.udefinert(36864, "0220"),
                                  b.ascii(36867, "2019:05:17 14:30:00"),
                                  b.udefinert(37121, QByteArray("\x01\x02\x03\x00", 4)),
                                  b.fortegnsbrok(37377, 7966, 1000),
                                  b.brok(37378, 5, 1),
                                  b.fortegnsbrok(37380, -2, 3),
                                  b.kort(37385, 16),
                                  b.brok(37386, 50, 1),
                                  b.udefinert(37500, QByteArray("Maker\x01\x02note\xff", 13)),
                                  b.kort(41985, 1),
                                  b.udefinert(41728, QByteArray("\x03", 1)),
                                  b.lang(40965, 0)};
        // The two bytes after the FF E1 marker state a segment length of 0x1000, 4096, whatever
        // the size of the block that follows.
        seeds.append(QByteArray("\xFF\xD8\xFF\xE1\x10\x00", 6) + b.exif(ifd0, exif));
        seeds.append(b.exif(ifd0));
    }
    seeds.append("8BPS<exif:PixelXDimension>3000</exif:PixelXDimension><exif:PixelYDimension>2000"
                 "</exif:PixelYDimension><tiff:XResolution>720000/10000</tiff:XResolution>");
    // An unclosed width longer than the reader's five characters: it takes 12345 and finds no "<"
    // in them. The resolution has no "/" and the height is missing.
    seeds.append("<exif:PixelXDimension>123456<tiff:XResolution>72");
    return seeds;
}

// A few changes of the kinds that break parsers: flipped bits, bytes set to edges of their
// range, 16- and 32-bit words set to large counts and offsets, bytes cut or added.
QByteArray Mutated(QByteArray bytes, std::mt19937& random)
{
    static const quint32 edges[] = {0,      1,    0x7F, 0x80,       0xFF,      0x7FFF,
                                    0xFFFF, 4090, 4096, 0x7FFFFFFF, 0xFFFFFFFF};
    const int changes = 1 + int(random() % 8);
    // The empty check comes before the draw of a position, since a cut may have removed the last
    // byte and a remainder by 0 is undefined.
    for (int i = 0; i < changes && !bytes.isEmpty(); ++i) {
        const qsizetype at = qsizetype(random() % quint32(bytes.size()));
        const quint32 edge = edges[random() % std::size(edges)];
        switch (random() % 6) {
        case 0:
            bytes[at] = char(bytes[at] ^ char(1 << (random() % 8)));
            break;
        case 1:
            // Only the low byte is kept, so 4090 (0x0FFA) becomes 0xFA and 4096 becomes 0.
            bytes[at] = char(edge);
            break;
        case 2:
            // Low byte first, as Intel order stores a 16-bit word; at the end of the data the word
            // is cut short.
            for (int k = 0; k < 2 && at + k < bytes.size(); ++k)
                bytes[at + k] = char(edge >> (8 * k));
            break;
        case 3:
            // High byte first, as Motorola order stores a 32-bit word: 4096 becomes 00 00 10 00.
            for (int k = 0; k < 4 && at + k < bytes.size(); ++k)
                bytes[at + k] = char(edge >> (8 * (3 - k)));
            break;
        case 4:
            bytes.remove(at, qsizetype(random() % 16));
            break;
        default:
            bytes.insert(at, QByteArray(qsizetype(random() % 16), char(edge)));
            break;
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    // An argument that is no number counts as 0 runs, which leaves the seeds alone.
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    const QList<QByteArray> seeds = Seeds();
    // The generator's numbers are fixed by the C++ standard, and plain remainders are used on them
    // instead of library distributions, whose results may differ between libraries.
    std::mt19937 random(4096);
    for (const QByteArray& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.constData()),
                               std::size_t(seed.size()));
    for (long run = 0; run < runs; ++run) {
        const QByteArray input = Mutated(seeds.at(qsizetype(random() % quint32(seeds.size()))), random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                               std::size_t(input.size()));
    }
    std::printf("%ld mutated inputs over %lld seeds: no fault\n", runs, static_cast<long long>(seeds.size()));
    return 0;
}
