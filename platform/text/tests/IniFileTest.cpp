/*
 * Checks looking up a value by section and key in an INI file, following the habits of the Windows
 * private profile reader. Each test writes a file, builds an IniFile from its path and compares
 * what value returns, including the fallback when nothing is found.
 */
#include "platform/text/IniFile.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Named like the class under test, which the tests therefore write as platform::IniFile.
class IniFile : public testing_support::TempHome {};

} // namespace

TEST_F(IniFile, ReadsAsThePrivateProfileReaderDoes)
{
    // The file mixes CR LF with bare LF and has a name that is not valid UTF-8, so both must be
    // coped with before any lookup can succeed.
    const QString fil = writeFile(platform::DecodeFileName("tekster-\xe5.ini"), "; kommentar\r\n"
                                                                                "[Retning]\r\n"
                                                                                "6=Right-Top\r\n"
                                                                                "  8 =  Left-Bottom  \r\n"
                                                                                "6=Andre\r\n"
                                                                                "[lukkertid]\n"
                                                                                "Format=\"1/@X sek.\"\n"
                                                                                "Tom=\n"
                                                                                "[Blitz]\n"
                                                                                "16=Ingen blitz, tvunget av\n"
                                                                                "nøkkel=æøå\n");
    const platform::IniFile ini(fil);

    const struct {
        const char* seksjon;
        const char* nokkel;
        const char* verdi;
    } tilfeller[] = {
        {"Retning", "6", "Right-Top"},        // the first of two equal keys
        {"RETNING", "8", "Left-Bottom"},      // sections without regard to case, blanks dropped
        {"Lukkertid", "FORMAT", "1/@X sek."}, // keys without regard to case, quotes dropped
        {"Lukkertid", "Tom", "standard"},     // an empty value gives the default
        {"Blitz", "16", "Ingen blitz, tvunget av"},
        {"blitz", "NØKKEL", "æøå"},
        {"Retning", "3", "standard"},
        {"Mangler", "6", "standard"},
    };
    // Every lookup passes "standard" as default, which tells a missing entry from a found one.
    for (const auto& t : tilfeller)
        EXPECT_EQ(ini.value(QString::fromUtf8(t.seksjon), QString::fromUtf8(t.nokkel), "standard"),
                  QString::fromUtf8(t.verdi))
            << t.seksjon << "/" << t.nokkel;
}

TEST_F(IniFile, FallsBackToWindows1252AndReadsAMissingFileAsEmpty)
{
    // E5 followed by "b" is not valid UTF-8, which brings on the fallback. The literal is split
    // because "b" is a hex digit and would be read as part of the escape.
    const platform::IniFile ansi(writeFile("ansi.ini", "[Seksjon]\nTekst=bl\xe5"
                                                       "b\xe6r\n"));
    EXPECT_EQ(ansi.value("seksjon", "tekst"), QString::fromUtf8("blåbær"));

    const platform::IniFile borte(root() + "/finnes-ikke.ini");
    EXPECT_EQ(borte.value("Seksjon", "Tekst"), "");
}

// 3000 characters are cut to 1023, what a buffer of 1024 holds besides its closing null.
TEST_F(IniFile, KeepsAValueToTheReadersBuffer)
{
    const platform::IniFile ini(writeFile("lang.ini", "[S]\nK=" + QByteArray(3000, 'x') + "\n"));
    EXPECT_EQ(ini.value("S", "K").size(), 1023);
}
