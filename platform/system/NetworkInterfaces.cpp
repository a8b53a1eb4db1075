#include "platform/system/NetworkInterfaces.h"

#include "platform/files/PathCodec.h"

#include <QFile>
#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>

namespace platform {

namespace {

quint32 Ipv4Of(const sockaddr* address)
{
    return address ? ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) : 0;
}

// A dial-up link: PPP, whose links are always point to point, so others need not be asked.
bool IsPppLink(const ifaddrs& interface, const QString& netFolder)
{
    if ((interface.ifa_flags & IFF_POINTOPOINT) == 0)
        return false;
    QFile type(netFolder + u'/' + DecodeFileName(interface.ifa_name) + QStringLiteral("/type"));
    return type.open(QIODevice::ReadOnly) && type.readAll().trimmed().toInt() == ARPHRD_PPP;
}

} // namespace

NetworkFacts NetworkFactsOf(const ifaddrs* interfaces, const QString& netFolder)
{
    NetworkFacts facts;
    bool modem = false;
    // An interface comes once for its link and once for each of its addresses, each time
    // with the interface's flags.
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        if ((entry->ifa_flags & IFF_UP) == 0)
            continue;
        if ((entry->ifa_flags & IFF_LOOPBACK) == 0) {
            facts.present = true;
            modem = modem || IsPppLink(*entry, netFolder);
        }
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET)
            facts.addresses.append({Ipv4Of(entry->ifa_addr), Ipv4Of(entry->ifa_netmask)});
    }
    if (facts.present)
        facts.connection = modem ? ConnectionModem : ConnectionLan;
    std::sort(facts.addresses.begin(), facts.addresses.end(),
              [](const IpAddressRow& a, const IpAddressRow& b) { return a.address < b.address; });
    return facts;
}

NetworkFacts ReadNetworkInterfaces()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return {};
    const NetworkFacts facts = NetworkFactsOf(interfaces, QStringLiteral("/sys/class/net"));
    ::freeifaddrs(interfaces);
    return facts;
}

} // namespace platform
