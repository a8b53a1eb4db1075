// The image notes' bytes read as the overview and the main window read them, each note looked up
// by its path, and the notes the file can hold written anew and read back.

#include "brisna/core/Tilstand.h"
#include "brisna/overview/Bildemerknad.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <cstddef>
#include <cstdint>

namespace {

bool KanLagres(const brisna::Bildemerknad& merknad)
{
    return brisna::MerknadStiKanLagres(merknad.Fil) && brisna::MerknadKanLagres(merknad.Merknad) &&
           platform::DataTextCanHold(merknad.Farge);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    brisna::Tilstand().DataMappe = fuzz_support::WorkFolder();
    const QString fil =
        fuzz_support::WriteInput(QStringLiteral("Bildemerknad.txt"), fuzz_support::Bytes(data, size));
    fuzz_support::Expect(fil == brisna::BildemerknadFil(), "the notes lie in the data folder");
    brisna::Bildemerknader merknader;
    try {
        merknader = brisna::BildemerknadLes(fil);
    } catch (const platform::VbError&) {
        return 0;
    }
    for (const brisna::Bildemerknad& merknad : merknader) {
        fuzz_support::Expect(brisna::MerknadFinn(merknader, merknad.Fil) >= 0,
                             "each note is found by its path");
        brisna::MerknadMarkor(merknad.Farge);
    }
    brisna::MerknadDode(merknader);

    merknader.removeIf([](const brisna::Bildemerknad& merknad) { return !KanLagres(merknad); });
    brisna::BildemerknadSkriv(fil, merknader);
    fuzz_support::Expect(brisna::BildemerknadLes(fil) == merknader,
                         "the notes read back as they were written");
    return 0;
}
