#include "common/Mediaendelser.h"

#include <gtest/gtest.h>

namespace {

using common::Mediasett;

// Each purpose's list as it stands, in its order: a change to any of them shows here as a
// decision of its own.
struct Settfasit {
    Mediasett sett;
    const char* navn;
    QStringList endelser;
};

const Settfasit Fasit[] = {
    {Mediasett::Utvalg,
     "Utvalg",
     {"ASF", "ASX", "VOB", "WMA", "MP3", "SDS", "WAV", "MID", "RMI", "AVI", "MPEG", "MPG", "WMV", "MPE",
      "MPA", "ENC"}},
    {Mediasett::Filmknapp,
     "Filmknapp",
     {"ASF", "ASX", "VOB", "WMA", "MP3", "WAV", "SDS", "MID", "RMI", "AVI", "MPEG", "MPG", "MPE", "MPA",
      "ENC"}},
    {Mediasett::Spiller,
     "Spiller",
     {"ASF", "ASX", "VOB", "WMA", "MP3", "WAV", "SDS", "MID", "RMI", "AVI", "MPG", "MPEG", "WMV"}},
    {Mediasett::Avspill,
     "Avspill",
     {"ASF", "ASX", "VOB", "WMA", "MP3", "WAV", "SDS", "MID", "RMI", "AVI", "MPG", "MPEG", "WMV", "CDA"}},
    {Mediasett::Filtips, "Filtips", {"MP3", "SDS", "MID", "RMI", "WMA", "ASF", "WAV"}},
};

} // namespace

TEST(Mediaendelser, EachSetHoldsItsOwnListInItsOrder)
{
    for (const Settfasit& f : Fasit)
        EXPECT_EQ(common::MediaEndelser(f.sett), f.endelser) << f.navn;
}
