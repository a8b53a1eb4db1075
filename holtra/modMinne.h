#pragma once

#include "platform/system/SystemInfo.h"

#include <QString>
#include <array>
#include <optional>

namespace holtra {

// One sample of the machine's memory, as the platform reads it.
using Minneprove = platform::MemoryStatus;

// The room left below the memory limits of the control groups this process runs in
// (cgroup v2), or empty when none of them has a limit.
std::optional<qint64> CgroupLedig(const QString& egenCgroup = QStringLiteral("/proc/self/cgroup"),
                                  const QString& cgroupRot = QStringLiteral("/sys/fs/cgroup"));

// The three groups of the window, in the order shown.
enum Gruppe { GruppeFysisk = 0, GruppeSide = 1, GruppeTotal = 2 };
// The rows of a group, in the order shown.
enum Rad { RadTotalt = 0, RadLedig = 1, RadBrukt = 2 };

struct MinneGruppe {
    qint64 total = 0;
    qint64 ledig = 0;
    // The amount of a row of the group.
    qint64 Mengde(Rad rad) const;
    // Used per cent, U / T * 100; empty when the total is 0.
    std::optional<double> ProsentBrukt() const;
};

std::array<MinneGruppe, 3> Grupper(const Minneprove& prove);

// "16 384 512 KB.": whole kilobytes with thousands separators; below half a
// kilobyte no number is shown.
QString KilobyteTekst(qint64 bytes);
// The value label's tooltip: bytes, megabytes and gigabytes.
QString ByteTooltip(qint64 bytes);
// "42,7%".
QString ProsentTekst(double prosent);

// A percentage to the nearest tenth, halves to the even neighbour.
double TilTidel(double prosent);
// The whole used percentage that the tray gauge shows.
int HelProsent(double prosent);
// The tray gauge's level 0 to 14 for a whole used percentage.
int IkonNivaa(int helProsent);
// The tray tooltip: used physical memory and used page file, cut to 63 characters.
QString TrayTekst(double bruktFysisk, double bruktSide);

} // namespace holtra
