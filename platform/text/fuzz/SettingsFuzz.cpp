// A settings file's bytes read as every program reads its settings, then one value written into
// it and read back; and the same bytes as the read-only INI files in the program folder.

#include "platform/files/NativeFiles.h"
#include "platform/testing/fuzz/FuzzHarness.h"
#include "platform/text/IniFile.h"
#include "platform/text/Settings.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString kTittel = QStringLiteral("Fuzz");
const QStringList kSeksjoner = {QStringLiteral("Tilpass"), QStringLiteral("Vindu"), QStringLiteral("Mapper")};
const QStringList kNokler = {QStringLiteral("AGS"), QStringLiteral("Venstre"), QStringLiteral("Navn"),
                             QStringLiteral("[Nokkel=med")};

void LesAlt(const QString& fil)
{
    const platform::IniFile ini(fil);
    for (const QString& seksjon : kSeksjoner) {
        platform::GetAllSettings(kTittel, seksjon);
        for (const QString& nokkel : kNokler) {
            platform::GetSetting(kTittel, seksjon, nokkel);
            platform::GetSettingLong(kTittel, seksjon, nokkel, -1);
            ini.value(seksjon, nokkel);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString fil = platform::SettingsFile(kTittel);
    platform::MakeFolderPath(fil.left(fil.lastIndexOf(u'/')));
    platform::WriteFileAtomically(fil, fuzz_support::Bytes(data, size));
    LesAlt(fil);

    // A value of any characters written into one section comes back as it was, and the other
    // sections stay as they were.
    const auto vindu = platform::GetAllSettings(kTittel, QStringLiteral("Vindu"));
    const QString verdi = QStringLiteral(" =[x]\\n\n\r\t;\"æ\x01 ") + QChar(0xDC80);
    platform::SaveSetting(kTittel, QStringLiteral("Tilpass"), QStringLiteral("Ny=nøkkel"), verdi);
    fuzz_support::Expect(
        platform::GetSetting(kTittel, QStringLiteral("Tilpass"), QStringLiteral("Ny=nøkkel")) == verdi,
        "a saved value reads back as it was");
    fuzz_support::Expect(platform::GetAllSettings(kTittel, QStringLiteral("Vindu")) == vindu,
                         "a save leaves the other sections alone");
    platform::DeleteSetting(kTittel, QStringLiteral("Mapper"));
    LesAlt(fil);
    return 0;
}
