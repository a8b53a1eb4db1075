#pragma once

#include <QString>

// The balloon over a thumbnail's caption: when the file was changed, its size on disk, its
// size in pixels and as printed, its resolution and colour depth, the camera's facts and the
// image's note. Lines are joined by "#", which the balloon turns into line breaks.
namespace brisna {

// The caption padded with blanks to 60 characters; a longer one as it is.
QString OversiktTooltipTittel(const QString& sTittel);

// The text for the image of a cell, with its note (none when "") after a rule. A file no
// decoder can read gets the two facts of a plain file. "" for a deleted or moved image.
QString OversiktTooltipTekst(const QString& sSti, const QString& sMerknad);

} // namespace brisna
