/*
 * Checks the network facts both on the running machine and on made-up interface lists. For the
 * latter, a table of cases is turned into linked ifaddrs entries, and a temporary folder supplies
 * each link's type; NetworkFactsOf reads the two together. Addresses and masks are compared as
 * numbers with the first octet in the highest byte, in ascending order. One test swaps the
 * process's network reader and has to put the earlier one back.
 */
#include "platform/system/NetworkInterfaces.h"
#include "platform/system/SystemInfo.h"

#include "platform/testing/TempHome.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <utility>
#include <vector>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace network_facts_test {

namespace {

TEST(NetworkFactsTest, TheMachinesAddressesSortedWithTheLoopback)
{
    const platform::NetworkFacts nett = platform::ReadNetwork();
    ASSERT_FALSE(nett.addresses.isEmpty());
    bool loopback = false;
    for (qsizetype n = 0; n < nett.addresses.size(); ++n) {
        loopback = loopback || nett.addresses[n].address == 0x7F000001u;
        if (n > 0) {
            // Strictly less, so a duplicate address fails as well as a wrong order.
            EXPECT_LT(nett.addresses[n - 1].address, nett.addresses[n].address);
        }
    }
    EXPECT_TRUE(loopback);
    EXPECT_EQ(nett.present, platform::NetworkPresent());
    // A connection of 0 means no kind of network, so it must go together with present being false.
    EXPECT_EQ(nett.connection != 0, nett.present);
}

TEST(NetworkFactsTest, AnInstalledReaderIsAskedUntilTheSystemsIsBack)
{
    // The substitute claims a network but lists no addresses. That makes the two readers
    // distinguishable: an address list that is not empty can't have come from it.
    auto forrige = platform::InstallNetworkReader([] {
        platform::NetworkFacts nett;
        nett.present = true;
        return nett;
    });
    EXPECT_TRUE(platform::NetworkPresent());
    // An empty function selects the system's own reader.
    platform::InstallNetworkReader({});
    EXPECT_FALSE(platform::ReadNetwork().addresses.isEmpty());
    // Hands back whatever reader was installed before, so later tests in the same process are not
    // affected.
    platform::InstallNetworkReader(std::move(forrige));
}

// One entry of an interface list: the link itself (no address, as a PPP link has none), or one
// of its IPv4 or IPv6 addresses with its mask.
struct Entry {
    const char* name;
    unsigned flags;
    int family = AF_UNSPEC;
    const char* address = nullptr;
    const char* mask = nullptr;
};

// Writes the parsed address into the caller's storage and returns a pointer to that storage, which
// must therefore outlive the list. Null text gives a null pointer, the form a link without an
// address takes.
sockaddr* AddressIn(sockaddr_storage& storage, int family, const char* text)
{
    if (text == nullptr)
        return nullptr;
    storage.ss_family = sa_family_t(family);
    // The address bytes sit at different offsets in the IPv4 and IPv6 structures, so the family
    // decides where they go.
    void* bytes = family == AF_INET ? static_cast<void*>(&reinterpret_cast<sockaddr_in&>(storage).sin_addr)
                                    : static_cast<void*>(&reinterpret_cast<sockaddr_in6&>(storage).sin6_addr);
    // inet_pton returns 1 for valid text and 0 for malformed text, so a typing error in the table
    // fails here.
    EXPECT_EQ(inet_pton(family, text, bytes), 1) << text;
    return reinterpret_cast<sockaddr*>(&storage);
}

// An interface list laid out as getifaddrs(3) gives it.
class InterfaceList {
public:
    // Both vectors get their full size before any pointer is taken, because entries point at each
    // other and into addresses_; growing either would leave those pointers dangling. Entry i uses
    // slot 2i for its address and 2i + 1 for its mask, so entry 1 has slots 2 and 3.
    explicit InterfaceList(const std::vector<Entry>& entries)
        : entries_(entries.size()), addresses_(2 * entries.size())
    {
        for (size_t i = 0; i < entries.size(); ++i) {
            ifaddrs& entry = entries_[i];
            entry.ifa_next = i + 1 < entries.size() ? &entries_[i + 1] : nullptr;
            // The name is borrowed, not copied; the cast merely satisfies the char* field, and the
            // text must not be written to.
            entry.ifa_name = const_cast<char*>(entries[i].name);
            entry.ifa_flags = entries[i].flags;
            entry.ifa_addr = AddressIn(addresses_[2 * i], entries[i].family, entries[i].address);
            entry.ifa_netmask = AddressIn(addresses_[2 * i + 1], entries[i].family, entries[i].mask);
        }
    }
    const ifaddrs* get() const { return entries_.empty() ? nullptr : entries_.data(); }

private:
    std::vector<ifaddrs> entries_;
    std::vector<sockaddr_storage> addresses_;
};

constexpr unsigned Up = IFF_UP;
constexpr unsigned Loopback = IFF_UP | IFF_LOOPBACK;
// Includes IFF_UP, so the case of a dial-up link that is down spells out IFF_POINTOPOINT alone.
constexpr unsigned PointToPoint = IFF_UP | IFF_POINTOPOINT;

struct FactsCase {
    const char* what;
    std::vector<Entry> interfaces;
    bool present;
    int connection;
    // Expected address and mask pairs, in ascending order of address whatever the order of the
    // interfaces.
    std::vector<std::pair<quint32, quint32>> addresses;
};

const Entry kLoopbackLink{"lo", Loopback};
const Entry kLoopback{"lo", Loopback, AF_INET, "127.0.0.1", "255.0.0.0"};
const std::pair<quint32, quint32> kLoopbackRow{0x7F000001u, 0xFF000000u};

const FactsCase kFactsCases[] = {
    {"only the loopback", {kLoopbackLink, kLoopback}, false, 0, {kLoopbackRow}},
    {"a LAN with several addresses, IPv6 left out",
     {{"eth0", Up},
      {"eth0", Up, AF_INET, "192.168.1.20", "255.255.255.0"},
      {"eth0", Up, AF_INET6, "fe80::1", "ffff:ffff:ffff:ffff::"},
      kLoopback,
      {"eth0", Up, AF_INET, "10.0.0.5", "255.0.0.0"}},
     true,
     platform::ConnectionLan,
     {{0x0A000005u, 0xFF000000u}, kLoopbackRow, {0xC0A80114u, 0xFFFFFF00u}}},
    {"an interface that is down",
     {kLoopback, {"eth0", IFF_BROADCAST}, {"eth0", IFF_BROADCAST, AF_INET, "192.168.1.20", "255.255.255.0"}},
     false,
     0,
     {kLoopbackRow}},
    {"a dial-up link beside a LAN",
     {kLoopback,
      {"eth0", Up, AF_INET, "192.168.1.20", "255.255.255.0"},
      {"ppp0", PointToPoint},
      {"ppp0", PointToPoint, AF_INET, "10.64.64.64", "255.255.255.255"}},
     true,
     platform::ConnectionModem,
     {{0x0A404040u, 0xFFFFFFFFu}, kLoopbackRow, {0xC0A80114u, 0xFFFFFF00u}}},
    {"a tunnel is point to point but no modem",
     {kLoopback, {"tun0", PointToPoint, AF_INET, "10.8.0.2", "255.255.255.0"}, {"wg0", PointToPoint}},
     true,
     platform::ConnectionLan,
     {{0x0A080002u, 0xFFFFFF00u}, kLoopbackRow}},
    {"a dial-up link that is down",
     {kLoopback, {"ppp0", IFF_POINTOPOINT}, {"eth0", Up}},
     true,
     platform::ConnectionLan,
     {kLoopbackRow}},
};

class NetworkFactsOfInterfaces : public testing_support::TempHome {
protected:
    // The kernel's link types: 1 Ethernet, 512 PPP, 65534 a tunnel without a link layer; wg0
    // publishes none.
    void SetUp() override
    {
        TempHome::SetUp();
        // Laid out like /sys/class/net, one folder per interface with a type file ending in a
        // newline.
        for (const auto& [name, type] : {std::pair("eth0", "1\n"), std::pair("ppp0", "512\n"),
                                         std::pair("tun0", "65534\n"), std::pair("lo", "772\n")})
            writeFile(QStringLiteral("net/%1/type").arg(QLatin1String(name)), type);
    }
};

TEST_F(NetworkFactsOfInterfaces, TellTheStateTheKindAndTheIpv4AddressesOfTheInterfacesThatAreUp)
{
    for (const FactsCase& example : kFactsCases) {
        // All cases share one test, so the trace names the one that failed.
        SCOPED_TRACE(example.what);
        const InterfaceList list(example.interfaces);
        const platform::NetworkFacts facts = platform::NetworkFactsOf(list.get(), path("net"));
        EXPECT_EQ(facts.present, example.present);
        EXPECT_EQ(facts.connection, example.connection);
        std::vector<std::pair<quint32, quint32>> addresses;
        // Flattens the rows into pairs, which compare with == against the table.
        for (const platform::IpAddressRow& row : facts.addresses)
            addresses.emplace_back(row.address, row.mask);
        EXPECT_EQ(addresses, example.addresses);
    }
}

} // namespace

} // namespace network_facts_test
