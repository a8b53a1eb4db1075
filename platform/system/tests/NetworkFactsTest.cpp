#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkFactsTest, TheMachinesAddressesSortedWithTheLoopback)
{
    const platform::NetworkFacts nett = platform::ReadNetwork();
    ASSERT_FALSE(nett.addresses.isEmpty());
    bool loopback = false;
    for (qsizetype n = 0; n < nett.addresses.size(); ++n) {
        loopback = loopback || nett.addresses[n].address == 0x7F000001u;
        if (n > 0) {
            EXPECT_LT(nett.addresses[n - 1].address, nett.addresses[n].address);
        }
    }
    EXPECT_TRUE(loopback);
    EXPECT_EQ(nett.present, platform::NetworkPresent());
    EXPECT_EQ(nett.connection != 0, nett.present);
}

TEST(NetworkFactsTest, AnInstalledReaderIsAskedUntilTheSystemsIsBack)
{
    auto forrige = platform::InstallNetworkReader([] {
        platform::NetworkFacts nett;
        nett.present = true;
        return nett;
    });
    EXPECT_TRUE(platform::NetworkPresent());
    platform::InstallNetworkReader({});
    EXPECT_FALSE(platform::ReadNetwork().addresses.isEmpty());
    platform::InstallNetworkReader(std::move(forrige));
}

} // namespace
