// Writes a CD image of three short tracks into the home folder given, and names its cue
// file as Rondel's drive in the settings that home folder holds.
#include "rondel/Module1.h"

#include "platform/files/NativeFiles.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/text/Settings.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rondel_testplate HOME\n");
        return 2;
    }
    const QString hjem = QString::fromLocal8Bit(argv[1]);
    platform::MakeFolderPath(hjem + QStringLiteral("/cd"));
    const QString cue = media_fixtures::WriteCdImage(hjem + QStringLiteral("/cd/plate.cue"),
                                                     {{75 * 20, 440}, {75 * 15, 660}, {75 * 10, 880}});
    qputenv("XDG_CONFIG_HOME", (hjem + QStringLiteral("/.config")).toLocal8Bit());
    platform::SaveSetting(rondel::Tittel, rondel::CDVindu::Seksjon, rondel::CDVindu::Enhet, cue);
    return 0;
}
