/*
 * Sets the desktop's background picture by running the desktop's own command line tool.
 * SetWallpaper walks the names in XDG_CURRENT_DESKTOP in order, has KommandoFor translate each
 * into a command, and runs the first one whose program is installed. The caller is blocked
 * meanwhile, for up to about 30 seconds where a desktop takes two settings.
 */
#include "platform/system/Wallpaper.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace platform {

namespace {

// How long a setting command may take before it counts as failed.
constexpr int Ventetid = 15000;

struct Kommando {
    QString program;
    QStringList argumenter;
    // A second setting that newer versions of the desktop have beside the first; its failure
    // is no failure of the whole.
    QStringList tillegg = {};
};

QString Uri(const QString& bilde)
{
    return bilde.isEmpty() ? QString() : QUrl::fromLocalFile(bilde).toString(QUrl::FullyEncoded);
}

// Expects the desktop name in upper case. None for an unknown desktop, and for KDE, LXQt and LXDE
// also when the picture is empty, since their commands need a file.
std::optional<Kommando> KommandoFor(const QString& skrivebord, const QString& bilde)
{
    const QString gsettings = QStringLiteral("gsettings");
    const QString set = QStringLiteral("set");
    if (skrivebord == QStringLiteral("GNOME") || skrivebord == QStringLiteral("UNITY") ||
        skrivebord == QStringLiteral("BUDGIE") || skrivebord == QStringLiteral("PANTHEON")) {
        const QString skjema = QStringLiteral("org.gnome.desktop.background");
        return Kommando{gsettings,
                        {set, skjema, QStringLiteral("picture-uri"), Uri(bilde)},
                        {set, skjema, QStringLiteral("picture-uri-dark"), Uri(bilde)}};
    }
    if (skrivebord == QStringLiteral("X-CINNAMON") || skrivebord == QStringLiteral("CINNAMON"))
        return Kommando{gsettings,
                        {set, QStringLiteral("org.cinnamon.desktop.background"),
                         QStringLiteral("picture-uri"), Uri(bilde)}};
    // MATE's key takes a plain path, not a URI.
    if (skrivebord == QStringLiteral("MATE"))
        return Kommando{
            gsettings,
            {set, QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), bilde}};
    if (skrivebord == QStringLiteral("KDE") && !bilde.isEmpty())
        return Kommando{QStringLiteral("plasma-apply-wallpaperimage"), {bilde}};
    if ((skrivebord == QStringLiteral("LXQT") || skrivebord == QStringLiteral("LXDE")) && !bilde.isEmpty())
        return Kommando{skrivebord == QStringLiteral("LXQT") ? QStringLiteral("pcmanfm-qt")
                                                             : QStringLiteral("pcmanfm"),
                        {QStringLiteral("--set-wallpaper"), bilde}};
    return std::nullopt;
}

bool Kjor(const QString& program, const QStringList& argumenter)
{
    QProcess prosess;
    prosess.setProcessChannelMode(QProcess::MergedChannels);
    prosess.start(program, argumenter);
    // Also false when the program could not start. After a timeout the process is killed and
    // waited for, so that it has ended before its QProcess is destroyed.
    if (!prosess.waitForFinished(Ventetid)) {
        prosess.kill();
        prosess.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return prosess.exitStatus() == QProcess::NormalExit && prosess.exitCode() == 0;
}

} // namespace

WallpaperResult SetWallpaper(const QString& picture)
{
    // "ubuntu:GNOME" becomes UBUNTU and GNOME; the first has no command, so the second decides. An
    // unset variable gives an empty list and thus NoCommand.
    const QStringList skrivebord =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper().split(u':', Qt::SkipEmptyParts);
    for (const QString& navn : skrivebord) {
        const std::optional<Kommando> kommando = KommandoFor(navn, picture);
        if (!kommando)
            continue;
        const QString program = QStandardPaths::findExecutable(kommando->program);
        if (program.isEmpty())
            continue;
        // A missing program lets the next name try, but a command that ran and failed ends the
        // search.
        if (!Kjor(program, kommando->argumenter))
            return WallpaperResult::Failed;
        if (!kommando->tillegg.isEmpty())
            Kjor(program, kommando->tillegg);
        return WallpaperResult::Set;
    }
    return WallpaperResult::NoCommand;
}

} // namespace platform
