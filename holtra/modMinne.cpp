/*
 * Turns byte counts into the amounts, percentages, texts and gauge level to be shown. Grupper
 * splits a sample into three groups, and the rounding and text functions work on their arguments
 * alone. CgroupLedig stands apart: it reads the kernel's cgroup files anew at each call and gives
 * the tightest room it finds.
 */
#include "holtra/modMinne.h"

#include "platform/text/Format.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace holtra {

namespace {

constexpr double Kilobyte = 1024.0;
constexpr double Megabyte = 1024.0 * 1024.0;
constexpr double Gigabyte = 1024.0 * 1024.0 * 1024.0;
constexpr int TrayTekstMaks = 63;

QByteArray LesFil(const QString& sti)
{
    QFile fil(sti);
    // The kernel's files report size 0, so read until the end instead of by size.
    return fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray();
}

// The limit of one control group less what it uses; empty without a limit.
std::optional<qint64> GruppeRom(const QString& mappe)
{
    const QByteArray maks = LesFil(mappe + "/memory.max").trimmed();
    bool okMaks = false, okBrukt = false;
    const qint64 grense = maks.toLongLong(&okMaks);
    const qint64 brukt = LesFil(mappe + "/memory.current").trimmed().toLongLong(&okBrukt);
    // A group without a limit has the word "max" in memory.max, which fails to parse just as the
    // empty text of a missing file does.
    if (!okMaks || !okBrukt)
        return std::nullopt;
    // Usage can stand above a limit that was lowered later, so the room stops at 0.
    return std::max<qint64>(0, grense - brukt);
}

} // namespace

std::optional<qint64> CgroupLedig(const QString& egenCgroup, const QString& cgroupRot)
{
    // cgroup v2 names the process's group on the line "0::/path".
    QString sti;
    for (const QByteArray& linje : LesFil(egenCgroup).split('\n')) {
        if (linje.startsWith("0::"))
            sti = QString::fromUtf8(linje.mid(3)).trimmed();
    }
    if (sti.isEmpty())
        return std::nullopt;
    // Every group above the process's own limits it as well.
    std::optional<qint64> minst;
    // Climbs from /sys/fs/cgroup/a/b through /sys/fs/cgroup/a to the root, which is read too
    // before the length test ends the loop. cleanPath must resolve each "/..": otherwise the path
    // would grow at every step and the loop would not end.
    for (QString mappe = QDir::cleanPath(cgroupRot + "/" + sti);; mappe = QDir::cleanPath(mappe + "/..")) {
        if (const std::optional<qint64> rom = GruppeRom(mappe); rom && (!minst || *rom < *minst))
            minst = rom;
        if (mappe.length() <= QDir::cleanPath(cgroupRot).length())
            break;
    }
    return minst;
}

qint64 MinneGruppe::Mengde(Rad rad) const
{
    switch (rad) {
    case RadTotalt:
        return total;
    case RadLedig:
        return ledig;
    case RadBrukt:
        return total - ledig;
    }
    return 0;
}

std::optional<double> MinneGruppe::ProsentBrukt() const
{
    // A machine without a page file has total 0; the empty result avoids the division and stays
    // distinct from 0 per cent used.
    if (total <= 0)
        return std::nullopt;
    return double(total - ledig) / double(total) * 100.0;
}

std::array<MinneGruppe, 3> Grupper(const Minneprove& prove)
{
    return {MinneGruppe{prove.totalPhysical, prove.availablePhysical},
            MinneGruppe{prove.totalPageFile, prove.availablePageFile},
            MinneGruppe{prove.totalPhysical + prove.totalPageFile,
                        prove.availablePhysical + prove.availablePageFile}};
}

QString KilobyteTekst(qint64 bytes)
{
    return platform::Format(bytes / Kilobyte, QStringLiteral("#,#")) + QStringLiteral(" KB.");
}

QString ByteTooltip(qint64 bytes)
{
    return platform::Format(double(bytes), QStringLiteral("### ### ###")) + QStringLiteral(" Byte.    ") +
           platform::Format(bytes / Megabyte, QStringLiteral("0.00")) + QStringLiteral(" MB.    ") +
           platform::Format(bytes / Gigabyte, QStringLiteral("0.000")) + QStringLiteral(" GB.");
}

QString ProsentTekst(double prosent)
{
    return platform::Format(prosent, QStringLiteral("#0.0")) + QStringLiteral("%");
}

double TilTidel(double prosent)
{
    // 42.25 becomes 422.5, rounds to the even 422 and gives 42.2, while 42.75 gives 42.8.
    return platform::RoundHalfEven(prosent * 10.0) / 10.0;
}

int HelProsent(double prosent)
{
    return int(platform::RoundHalfEven(prosent));
}

int IkonNivaa(int helProsent)
{
    // Halves go to the even level: 25 per cent is 3.5 and gives 4, 75 is 10.5 and gives 10. The
    // range is not limited here; Maaler clamps the level.
    return int(platform::RoundHalfEven(helProsent * 14 / 100.0));
}

QString TrayTekst(double bruktFysisk, double bruktSide)
{
    const QString tekst = QStringLiteral("Brukt minne: ") + platform::SingleText(TilTidel(bruktFysisk)) +
                          QStringLiteral("%\r\nBrukt vekslefil: ") +
                          platform::SingleText(TilTidel(bruktSide)) + QStringLiteral("%");
    // The fixed text takes 34 characters, so two figures of four characters make 42 and nothing is
    // cut.
    return tekst.left(TrayTekstMaks);
}

} // namespace holtra
