#pragma once

#include "platform/system/SystemInfo.h"

struct ifaddrs;

namespace platform {

// The network facts of the machine's interfaces as the kernel lists them now.
NetworkFacts ReadNetworkInterfaces();
// The network facts of a list of interfaces as getifaddrs(3) gives it. A link's kind is read
// from `<netFolder>/<name>/type`, as the kernel publishes it in /sys/class/net.
NetworkFacts NetworkFactsOf(const ifaddrs* interfaces, const QString& netFolder);

} // namespace platform
