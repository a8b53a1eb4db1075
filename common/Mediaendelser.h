#pragma once

#include <QString>
#include <QStringList>

namespace common {

// The programs ask "is this a media file?" for different purposes, and each purpose has its own
// list of extensions. They are kept apart on purpose: a change to one list is a decision about
// that purpose alone.
enum class Mediasett {
    // What a media list keeps and the media player's play list takes in.
    Utvalg,
    // What the preview's "Film" command plays.
    Filmknapp,
    // What a double-click in the file list plays in the media player.
    Spiller,
    // What the list's "&Avspill" command and the preview's "Film" button offer, audio-CD
    // tracks included.
    Avspill,
    // What the file tooltip describes as media.
    Filtips,
};

// The extensions of a set, upper case, in their fixed order.
const QStringList& MediaEndelser(Mediasett sett);
// True when the upper-case extension is one of the set's.
bool ErMediaEndelse(Mediasett sett, const QString& sEndelse);

} // namespace common
