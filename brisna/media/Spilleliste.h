#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class MciSender;
}

// The player's play list apart from its window: which files it takes, how a file's length is
// measured and shown, where the play-list files are, and the paths handed to the play-list
// manager.
namespace brisna {

// An existing file with one of the media extensions.
bool ErSpillbar(const QString& sSti);
// The entries that are existing media files, in order, their case kept.
QStringList SpillbareFiler(const QStringList& stier);

// A length as the list's column shows it: "h:Nn:Ss" from an hour, "n:Ss" below.
QString LengdeTekst(qint64 ms);

// Opens the file apart under the alias "alias" as the player would, reads its length and
// closes it again. The length in milliseconds, or -1 when the device could not tell it.
qint64 FinnLengdeMs(platform::MciSender& mci, const QString& sSti);

// Every play-list file ("*.zum", any case) in the folder and in all folders below it; the
// lists of a folder come after those of its subfolders. A folder that cannot be read is
// passed over.
QStringList SeekFinnFiler(const QString& sMappe);

// The paths the player hands the play-list manager for adding; the manager empties it
// when it closes.
QStringList& SpillelisteFiler();

} // namespace brisna
