// The favourites file's bytes read as Brisna, Sikra and Ulvar read it, and the records written
// anew and read back as Brisna saves them.

#include "common/Favorittfil.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/VbError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString fil =
        fuzz_support::WriteInput(QStringLiteral("Favorittmapper.zot"), fuzz_support::Bytes(data, size));
    QList<common::FavorittPost> poster;
    try {
        poster = common::FavorittfilLes(fil);
    } catch (const platform::VbError&) {
        return 0;
    }
    const QString kopi = fuzz_support::WorkFolder() + QStringLiteral("/kopi.zot");
    const QList<common::FavorittPost> utelatt = common::FavorittfilSkriv(kopi, poster);
    common::FavorittfilSorter(poster);
    for (const common::FavorittPost& post : utelatt)
        poster.removeOne(post);
    fuzz_support::Expect(common::FavorittfilLes(kopi) == poster,
                         "the favourites read back as they were written");
    return 0;
}
