#pragma once

#include <QByteArray>

class QTextDocument;

namespace platform {

// The rich-text box's writer: a document, or the part of it between two cursor positions,
// as RTF that RtfReader (and other programs) read back with the same text, paragraphs,
// character and paragraph properties, links and pictures; the text of a hidden paragraph
// stays hidden. `to` < 0 is the document's end.
QByteArray WriteRtf(const QTextDocument& document, int from = 0, int to = -1);

} // namespace platform
