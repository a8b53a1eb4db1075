// A play list's bytes read as the media player and the play-list manager read a list: every
// entry looked up, the playable ones picked out, each shown by its name.

#include "brisna/core/modZQFunk.h"
#include "brisna/media/Spilleliste.h"
#include "common/Utvalgsliste.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/VbError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString liste =
        fuzz_support::WriteInput(QStringLiteral("Kveld.zum"), fuzz_support::Bytes(data, size));
    QStringList oppforinger;
    try {
        oppforinger = common::UtvalgLes(liste);
    } catch (const platform::VbError&) {
        return 0;
    }
    for (const QString& oppforing : oppforinger) {
        brisna::FilEllerMappeFinnes(oppforing);
        platform::DisplayName(brisna::FinnFilnavn(oppforing));
        common::UtvalgTar(common::Utvalgstype::Medialiste, oppforing);
    }
    const QStringList spillbare = brisna::SpillbareFiler(oppforinger);
    fuzz_support::Expect(spillbare.size() <= oppforinger.size(),
                         "the playable files are entries of the list");
    fuzz_support::Expect(brisna::SeekFinnFiler(fuzz_support::WorkFolder()).size() == 1,
                         "the play list is found");
    return 0;
}
