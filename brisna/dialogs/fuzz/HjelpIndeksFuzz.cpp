// The help's index and search result files, kept in the data folder, read as the help window
// reads them; the same bytes as a page's text searched for its title and index marks.

#include "brisna/core/Tilstand.h"
#include "brisna/dialogs/HjelpIndeks.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    brisna::Tilstand().DataMappe = fuzz_support::WorkFolder();
    fuzz_support::Expect(
        fuzz_support::WriteInput(QStringLiteral("HelpIndex.txt"), bytes) == brisna::HjelpIndeksFil() &&
            fuzz_support::WriteInput(QStringLiteral("SeekResult.txt"), bytes) == brisna::SokeResultatFil(),
        "the help's files lie in the data folder");
    try {
        brisna::LesHjelpIndeks();
    } catch (const platform::VbError&) {
    }
    try {
        brisna::LesSokeResultat();
    } catch (const platform::VbError&) {
    }

    const QString tekst = platform::DecodeDataText(bytes);
    brisna::FinnSideTittel(tekst);
    for (const brisna::HjelpMerke& merke : brisna::SideMerker(QStringLiteral("Side.rtf"), tekst))
        fuzz_support::Expect(tekst.contains(merke.merke), "an index mark is found in its page");
    for (const int valg : {0, int(brisna::HeleOrd), int(brisna::HeleOrd | brisna::SkillStoreSma)})
        for (const brisna::HjelpTreff& treff :
             brisna::SokISide(QStringLiteral("Side.rtf"), tekst, QStringLiteral("Zoom"), valg))
            fuzz_support::Expect(treff.posisjon >= 0 && treff.posisjon < tekst.size(),
                                 "a hit lies in the page");
    return 0;
}
