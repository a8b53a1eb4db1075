// RTF bytes read as the rich-text box and the help read them: into a document, and as the plain
// text whose positions the help's search hands to the viewer.

#include "platform/rtf/RtfReader.h"
#include "platform/testing/fuzz/FuzzHarness.h"

#include <QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray rtf = fuzz_support::Bytes(data, size);
    QTextDocument document;
    const platform::RtfEnd end = platform::ReadRtf(rtf, document);
    platform::RtfEnd plainEnd;
    const QString plain = platform::RtfPlainText(rtf, &plainEnd);
    // Positions found in the plain text select the same text in the viewer.
    fuzz_support::Expect(end == plainEnd && plain == platform::DocumentPlainText(document),
                         "the plain text is the document's text");
    return 0;
}
