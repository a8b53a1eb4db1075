#include "brisna/dialogs/cipher.h"
#include "brisna/dialogs/Slumpgenerator.h"
#include "platform/text/DataText.h"

#include <gtest/gtest.h>

namespace {

const QString kNokkel = QStringLiteral("Prøvenøkkel-13");

QList<int> Koder(const QString& text)
{
    QList<int> koder;
    for (const QChar c : text)
        koder.append(c.unicode());
    return koder;
}

// The stored forms of a list of passwords, enciphered in order as the account writer does.
QStringList Lagret(const QStringList& passord, const QString& nokkel = kNokkel)
{
    brisna::cipher chiffer;
    chiffer.setKeyString(nokkel);
    QStringList lagret;
    for (const QString& p : passord) {
        chiffer.setText(p);
        chiffer.DoXor();
        chiffer.Stretch();
        lagret.append(chiffer.Text());
    }
    return lagret;
}

// The passwords read back from stored forms, in the given order, as the account reader does.
QStringList Lest(const QStringList& lagret, const QString& nokkel = kNokkel)
{
    brisna::cipher chiffer;
    chiffer.setKeyString(nokkel);
    QStringList passord;
    for (const QString& l : lagret) {
        chiffer.setText(l);
        chiffer.Shrink();
        chiffer.DoXor();
        passord.append(chiffer.Text());
    }
    return passord;
}

TEST(Slumpgenerator, FollowsTheTwentyFourBitFormulas)
{
    brisna::Slumpgenerator generator;
    // -1.0f is 0xBF800000: the state becomes 0x800000 + 0xBF, then one step.
    EXPECT_EQ(generator.Rnd(-1.0f), 3758214.0f / 16777216.0f);
    EXPECT_EQ(generator.tilstand(), 3758214u);
    EXPECT_EQ(generator.Rnd(0.0f), 3758214.0f / 16777216.0f);
    EXPECT_EQ(generator.tilstand(), 3758214u);
    EXPECT_EQ(generator.Rnd(2.5f), 601393.0f / 16777216.0f);
    // 0.5 is 0x3FE00000 00000000: bits 8 to 23 become 0x0000 ^ 0x3FE0, the low byte stays.
    generator.Randomize(0.5);
    EXPECT_EQ(generator.tilstand(), 0x3FE031u);

    brisna::Slumpgenerator annen;
    annen.Rnd(12.0f);
    annen.Rnd(-1.0f);
    EXPECT_EQ(annen.tilstand(), 3758214u) << "a reseed forgets everything before it";
}

TEST(cipher, StretchSpreadsThreeBytesOverFourPrintableCharacters)
{
    brisna::cipher chiffer;
    chiffer.setText("abc");
    chiffer.Stretch();
    EXPECT_EQ(Koder(chiffer.Text()), QList<int>({92, 93, 94, 80}));

    const int lengder[][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {7, 10}};
    for (const auto& [inn, ut] : lengder) {
        chiffer.setText(QString(inn, QChar(0xFF)));
        chiffer.Stretch();
        EXPECT_EQ(chiffer.Text().size(), ut) << inn;
        chiffer.Shrink();
        EXPECT_EQ(chiffer.Text(), QString(inn, QChar(0xFF))) << inn;
    }
}

TEST(cipher, EveryByteValueSurvivesStretchAndShrink)
{
    QByteArray alle(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        alle[i] = static_cast<char>(i);
    brisna::cipher chiffer;
    chiffer.setText(platform::DecodeWindows1252(alle));
    const QString opprinnelig = chiffer.Text();
    chiffer.Stretch();
    for (const QChar c : chiffer.Text())
        ASSERT_TRUE(c >= u';' && c <= u'z') << int(c.unicode());
    chiffer.Shrink();
    EXPECT_EQ(chiffer.Text(), opprinnelig);
}

TEST(cipher, ShrinkLeavesATextThatIsNoStretchedForm)
{
    // Empty; a high-bits character below ";"; a data character below ";".
    const QString texts[] = {QString(), QStringLiteral("\\]^!"), QStringLiteral("\\ ^P")};
    for (const QString& text : texts) {
        brisna::cipher chiffer;
        chiffer.setText(text);
        chiffer.Shrink();
        EXPECT_EQ(chiffer.Text(), text);
    }
}

TEST(cipher, PasswordsComeBackInOrderAndOnlyInOrder)
{
    const QStringList passord = {"hemmelig", "", "æøå€ÆØÅ", "x", "Pass med mellomrom, og \"sitat\""};
    const QStringList lagret = Lagret(passord);
    for (const QString& l : lagret) {
        for (const QChar c : l)
            EXPECT_TRUE(c >= u';' && c <= u'z') << l.toStdString();
    }
    EXPECT_EQ(lagret[1], QString()) << "an empty password is stored empty";
    EXPECT_EQ(Lest(lagret), passord);
    EXPECT_EQ(Lagret(passord), lagret) << "a fresh seeding with the same key gives the same stored forms";

    // The same password at the same place of the stream, whatever was stored before it.
    EXPECT_EQ(Lagret({"", "hemmelig"})[1], Lagret({"hemmelig"})[0]) << "an empty password takes no stream";
    EXPECT_NE(Lagret({"a", "hemmelig"})[1], Lagret({"hemmelig"})[0]);

    // Skipping a record spoils every one after it.
    const QStringList hoppet = Lest({lagret[0], lagret[1], lagret[3], lagret[4]});
    EXPECT_EQ(hoppet[0], passord[0]);
    EXPECT_NE(hoppet[2], passord[3]);
    EXPECT_NE(hoppet[3], passord[4]);

    EXPECT_NE(Lagret(passord, "En annen nøkkel")[0], lagret[0]);
    EXPECT_NE(Lest(lagret, "En annen nøkkel")[0], passord[0]);
}

TEST(cipher, TheChosenKeyKeepsStoredPasswordsReadable)
{
    // Stored once by this build with the key and the starting value it ships with; any change
    // to the key, the seeding or the generator would make every stored password unreadable.
    EXPECT_EQ(Lagret({"hemmelig", "æøå"}, "Brisna*Post7q"), QStringList({"R;f<pNzoeg?", "tn_X"}));
}

TEST(cipher, TellsWhichPasswordsTheCodePageHolds)
{
    EXPECT_TRUE(brisna::cipher::KanHolde("Blåbær€‰"));
    EXPECT_FALSE(brisna::cipher::KanHolde("Łódź"));
    EXPECT_FALSE(brisna::cipher::KanHolde(QString(QChar(0x80))));
}

} // namespace
