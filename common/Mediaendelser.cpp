/*
 * Holds the extension lists of all the sets in one table, built at first use; MediaEndelser finds
 * a set's row and ErMediaEndelse searches its list.
 */
#include "common/Mediaendelser.h"

#include <algorithm>
#include <array>

namespace common {

namespace {

struct Mediaoppforing {
    Mediasett sett;
    QStringList endelser;
};

// Each Mediasett value needs a row here, because MediaEndelser uses the row it finds without
// testing for a miss. A new set means a new row and a larger array size.
const std::array<Mediaoppforing, 5>& Mediatabell()
{
    static const std::array<Mediaoppforing, 5> tabell = {{
        {Mediasett::Utvalg,
         {"ASF", "ASX", "VOB", "WMA", "MP3", "SDS", "WAV", "MID", "RMI", "AVI", "MPEG", "MPG", "WMV", "MPE",
          "MPA", "ENC"}},
        {Mediasett::Filmknapp,
         {"ASF", "ASX", "VOB", "WMA", "MP3", "WAV", "SDS", "MID", "RMI", "AVI", "MPEG", "MPG", "MPE", "MPA",
          "ENC"}},
        {Mediasett::Spiller,
         {"ASF", "ASX", "VOB", "WMA", "MP3", "WAV", "SDS", "MID", "RMI", "AVI", "MPG", "MPEG", "WMV"}},
        {Mediasett::Avspill,
         {"ASF", "ASX", "VOB", "WMA", "MP3", "WAV", "SDS", "MID", "RMI", "AVI", "MPG", "MPEG", "WMV", "CDA"}},
        {Mediasett::Filtips, {"MP3", "SDS", "MID", "RMI", "WMA", "ASF", "WAV"}},
    }};
    return tabell;
}

} // namespace

const QStringList& MediaEndelser(Mediasett sett)
{
    const auto& tabell = Mediatabell();
    return std::find_if(tabell.begin(), tabell.end(),
                        [sett](const Mediaoppforing& o) { return o.sett == sett; })
        ->endelser;
}

bool ErMediaEndelse(Mediasett sett, const QString& sEndelse)
{
    // The match regards case: "MP3" is found, "mp3" is not.
    return MediaEndelser(sett).contains(sEndelse);
}

} // namespace common
