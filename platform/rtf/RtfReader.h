#pragma once

#include "platform/rtf/RtfParser.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QTextDocument;

namespace platform {

// The rich-text box's reader: RTF into a QTextDocument for a QTextEdit. Paragraphs, fonts,
// sizes, bold, italic, underline, strike-through, colours and highlight, super- and
// subscript, alignment and indents, tabs and line breaks, characters in the document's or
// the font's code page and as \u escapes, HYPERLINK fields as links, PNG and JPEG pictures.
// A paragraph of hidden text (\v) stays in the document's text but is not shown; hidden
// text within a shown paragraph shows with it.
// What it does not show (style sheets, headers, other picture kinds, unknown destinations)
// is passed over. Damaged or hostile input never fails: reading ends where the input stops
// making sense, and the document holds what was read up to there.
RtfEnd ReadRtf(const QByteArray& rtf, QTextDocument& document);

// The text of the document ReadRtf would make, without making it: every character, picture
// (U+FFFC) and paragraph end (LF) counts one, so a position in it is the same position in
// the viewer.
QString RtfPlainText(const QByteArray& rtf, RtfEnd* end = nullptr);

// A document's text counted the same way: paragraph ends as LF, pictures as U+FFFC.
QString DocumentPlainText(const QTextDocument& document);

// A copy of the document, or of its part between two positions (`to` < 0: the end), holding
// only the paragraphs that are shown. Qt prints every paragraph, hidden or not: printing goes
// through this copy.
std::unique_ptr<QTextDocument> ShownCopy(const QTextDocument& document, int from = 0, int to = -1);

} // namespace platform
