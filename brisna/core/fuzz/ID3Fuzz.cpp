// An MP3 file's last bytes read as its ID3v1 record, as the media player and the properties
// window read them, and the record written back unchanged as the properties window saves it.

#include "brisna/core/ID3Tag.h"
#include "platform/files/NativeFiles.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/ui/Dialogs.h"

#include <cstddef>
#include <cstdint>

namespace {

bool Like(const brisna::ID3v1& a, const brisna::ID3v1& b)
{
    return a.Tag == b.Tag && a.Tittel == b.Tittel && a.Artist == b.Artist && a.Album == b.Album &&
           a.Aar == b.Aar && a.Kommentar == b.Kommentar && a.Sjanger == b.Sjanger;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::ScopedDialogAnswerer svar;
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    const QString fil = fuzz_support::WriteInput(QStringLiteral("sang.mp3"), bytes);
    brisna::ID3v1 tag;
    const bool funnet = brisna::ReadID3Tag(fil, tag);
    brisna::MP3GenreTrext(tag.Sjanger);

    brisna::MP3WriteTag(fil, tag.Tittel, tag.Artist, tag.Album, tag.Aar, tag.Kommentar, tag.Sjanger);
    // Saved unchanged, the record reads back the same, and a file without one is left as it was.
    brisna::ID3v1 igjen;
    fuzz_support::Expect(brisna::ReadID3Tag(fil, igjen) == funnet,
                         "a save neither adds nor removes a record");
    fuzz_support::Expect(!funnet || Like(tag, igjen), "a record saved unchanged reads back the same");
    fuzz_support::Expect(platform::ReadWholeFile(fil).size() == bytes.size(),
                         "a save never changes the size");
    fuzz_support::Expect(funnet || platform::ReadWholeFile(fil) == bytes,
                         "a file without a record is left alone");
    return 0;
}
