/*
 * Checks how CompactPath and TextEnd cut text to a pixel width. The limits are measured from
 * sample strings in the application font, the same font the functions are given, so the tests hold
 * no fixed pixel counts. Each cut result is then checked by its width, its ends or both.
 */
#include "common/CompactPath.h"

#include "platform/files/PathCodec.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

QFontMetrics Metrics()
{
    return QFontMetrics(QApplication::font());
}

TEST(CompactPath, PathThatFitsIsReturnedAsItIs)
{
    const QString sti = "/home/ola/Bilder/ferie.jpg";
    // The limit is exactly the width of the path, so a text as wide as the limit counts as
    // fitting.
    const int bredde = Metrics().horizontalAdvance(sti);
    EXPECT_EQ(common::CompactPath(Metrics(), sti, bredde), sti);
}

TEST(CompactPath, LongPathKeepsItsStartAndItsLastName)
{
    const struct {
        QString sti;
        QString sisteNavn;
    } tilfeller[] = {
        {"/home/ola/Dokumenter/Prosjekter/2024/Rapporter/sluttrapport.odt", "/sluttrapport.odt"},
        {"/home/ola/Dokumenter/Prosjekter/2024/Rapporter/", "/Rapporter/"},
    };
    for (const auto& t : tilfeller) {
        // The width is that of a plausible result, leaving room for the start, the dots and the
        // last name. For a path ending in a slash the last name is "/Rapporter/", not the empty
        // text after the slash.
        const int bredde = Metrics().horizontalAdvance("/home/ola/Dok..." + t.sisteNavn);
        const QString kort = common::CompactPath(Metrics(), t.sti, bredde);
        EXPECT_LE(Metrics().horizontalAdvance(kort), bredde) << kort.toStdString();
        EXPECT_TRUE(kort.startsWith("/home/ola/Dok")) << kort.toStdString();
        EXPECT_TRUE(kort.endsWith("..." + t.sisteNavn)) << kort.toStdString();
        EXPECT_LT(kort.size(), t.sti.size());
    }
}

TEST(CompactPath, BytesThatAreNotUtf8ShowAsReplacementMarksWhetherCutOrNot)
{
    // The escapes are single bytes that are not valid UTF-8. The literal is split because a hex
    // escape swallows following hex digits, and the b would be taken into it.
    const QString sti = "/home/" + platform::DecodeFileName("m\xf8/Bilder/bl\xe5"
                                                            "b\xe6r.jpg");
    const QString vist = platform::DisplayName(sti);
    EXPECT_EQ(common::CompactPath(Metrics(), sti, Metrics().horizontalAdvance(vist)), vist);
    // Each X holds the place of a replacement mark when measuring.
    const QString kort =
        common::CompactPath(Metrics(), sti, Metrics().horizontalAdvance("/ho.../blXbXr.jpg"));
    EXPECT_TRUE(kort.endsWith(QStringLiteral(u".../bl\uFFFDb\uFFFDr.jpg"))) << kort.toStdString();
    EXPECT_TRUE(kort.isValidUtf16());
}

TEST(CompactPath, LastNameTooWideOnItsOwnIsCut)
{
    const QString sti = "/a/et_svaert_langt_filnavn_som_ikke_passer.txt";
    const int bredde = Metrics().horizontalAdvance("/et_svaert...");
    const QString kort = common::CompactPath(Metrics(), sti, bredde);
    EXPECT_LE(Metrics().horizontalAdvance(kort), bredde) << kort.toStdString();
    // The folder "/a" is gone: when the last name alone is too wide, its own start is kept and the
    // dots come last.
    EXPECT_TRUE(kort.startsWith("/et_sv")) << kort.toStdString();
    EXPECT_TRUE(kort.endsWith("...")) << kort.toStdString();
}

} // namespace

TEST(TextEnd, KeepsTheEndThatFitsOrTheWholeText)
{
    const QString sti = "/media/ola/en svært lang monteringsmappe/minnepinne";
    // The limits come from whole-pixel QFontMetrics while TextEnd measures with QFontMetricsF, so
    // the extra pixel on the cut rows absorbs the fractions.
    const struct {
        const char* navn;
        int bredde;
        bool hel;
    } tilfeller[] = {
        {"room for all", Metrics().horizontalAdvance(sti), true},
        {"room for the last name", Metrics().horizontalAdvance("…/minnepinne") + 1, false},
        {"room for less than the name", Metrics().horizontalAdvance("…pinne") + 1, false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const QString slutt = common::TextEnd(QFontMetricsF(QApplication::font()), sti, t.bredde);
        EXPECT_LE(Metrics().horizontalAdvance(slutt), t.bredde) << slutt.toStdString();
        if (t.hel) {
            EXPECT_EQ(slutt, sti);
            continue;
        }
        EXPECT_TRUE(slutt.startsWith(QStringLiteral("…"))) << slutt.toStdString();
        // Skips the one-character ellipsis; the rest must be an unbroken end of the path.
        EXPECT_TRUE(sti.endsWith(slutt.mid(1))) << slutt.toStdString();
        EXPECT_TRUE(slutt.endsWith(QStringLiteral("pinne"))) << slutt.toStdString();
    }
}
