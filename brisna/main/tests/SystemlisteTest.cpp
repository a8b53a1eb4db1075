/*
 * Checks the lines that brisna::FyllSystemliste puts in a list widget, and the texts of
 * Prosessornavn, GetIpAddress and Skriverlinjer, against facts the tests supply themselves. The
 * fixture writes a processor file and a memory file in a temporary folder, points the platform
 * layer at that folder and installs a network reader that hands out nett_. A test therefore
 * changes a file or nett_ first and then calls Linjer(), which builds a new list from what stands
 * there at that moment. The folder and the reader are settings outside the fixture, so TearDown
 * resets both before the temporary home goes.
 */
#include "brisna/main/Systemliste.h"

#include "brisna/core/Tilstand.h"

#include "platform/system/SystemInfo.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// The expected amounts group their digits with a no-break space, which an ordinary space in a
// literal would not match.
const QString Nbsp = QString(QChar(0x00A0));

// The kernel's files and the network as a test sets them.
class SystemlisteTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        Prosessor(QStringLiteral("Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"));
        writeFile(QStringLiteral("proc/meminfo"), "MemTotal:        8388608 kB\nMemFree:  1000 kB\n"
                                                  "MemAvailable:    2097152 kB\nCommitLimit:    12582912 kB\n"
                                                  "Committed_AS:    4194304 kB\n");
        platform::SetProcFolder(root() + QStringLiteral("/proc"));
        // The reader copies nett_ when it is called, not when it is installed, so a test may still
        // change nett_ after SetUp.
        forrigeNett_ = platform::InstallNetworkReader([this] { return nett_; });
    }
    void TearDown() override
    {
        // The installed reader holds this fixture's pointer and must be out before the fixture is
        // destroyed.
        platform::InstallNetworkReader(std::move(forrigeNett_));
        platform::SetProcFolder({});
        TempHome::TearDown();
    }

    // Writes two processor blocks that differ in their number alone, which is where the count of 2
    // comes from. With an empty name the "model name" field is still there but has no value.
    void Prosessor(const QString& navn)
    {
        QByteArray cpuinfo;
        for (int n = 0; n < 2; ++n)
            cpuinfo += "processor\t: " + QByteArray::number(n) +
                       "\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\nmodel name\t: " +
                       navn.toUtf8() + "\nstepping\t: 10\n\n";
        writeFile(QStringLiteral("proc/cpuinfo"), cpuinfo);
    }

    // n addresses 10.0.0.1, 10.0.0.2, ... on a connected LAN.
    void Nettverk(int n)
    {
        nett_.present = true;
        nett_.connection = platform::ConnectionLan;
        nett_.addresses.clear();
        // The first octet is the top byte: i = 14 gives 0x0A00000E, which is 10.0.0.14. The mask
        // 0xFFFFFF00 is 255.255.255.0.
        for (int i = 1; i <= n; ++i)
            nett_.addresses.append({(10u << 24) | quint32(i), 0xFFFFFF00u});
    }

    QStringList Linjer()
    {
        QListWidget lst1;
        brisna::FyllSystemliste(&lst1);
        QStringList linjer;
        for (int n = 0; n < lst1.count(); ++n)
            linjer << lst1.item(n)->text();
        return linjer;
    }

    platform::NetworkFacts nett_;
    platform::NetworkReader forrigeNett_;
};

TEST_F(SystemlisteTest, WithoutANetworkThereAreNoNetworkLines)
{
    const QStringList linjer = Linjer();
    // This loop would also pass on an empty list; the group checks after it rule that out.
    for (const QString& linje : linjer) {
        EXPECT_FALSE(linje.startsWith(QStringLiteral("Nettverk"))) << qPrintable(linje);
        EXPECT_FALSE(linje.startsWith(QStringLiteral("Internet"))) << qPrintable(linje);
        EXPECT_FALSE(linje.contains(QStringLiteral("IP adresse"))) << qPrintable(linje);
    }
    // The groups around it are there.
    EXPECT_TRUE(linjer.contains(QStringLiteral("CPU")));
    EXPECT_TRUE(linjer.contains(QStringLiteral("Operativsystem")));
    EXPECT_TRUE(linjer.contains(QStringLiteral("Standerskriver")));
}

TEST_F(SystemlisteTest, ANetworkListsItsStateAndEveryAddress)
{
    Nettverk(14);
    const QStringList linjer = Linjer();
    EXPECT_TRUE(linjer.contains(QStringLiteral("Nettverk\t\tJa")));
    EXPECT_TRUE(linjer.contains(QStringLiteral("Internet \t\tOppkobling via LAN")));
    EXPECT_TRUE(linjer.contains(QStringLiteral("IP adresser")));
    EXPECT_TRUE(linjer.contains(QStringLiteral("     14  IP adresser funnet på denne pc.")));
    // filter() keeps the lines that contain the text, so its size counts the address lines; the
    // last address is looked up by itself below.
    EXPECT_EQ(linjer.filter(QStringLiteral("     IP adresse          : 10.0.0.")).size(), 14);
    EXPECT_EQ(linjer.filter(QStringLiteral("     Nettverksmaske : 255.255.255.0")).size(), 14);
    EXPECT_TRUE(linjer.contains(QStringLiteral("     IP adresse          : 10.0.0.14")));
}

TEST_F(SystemlisteTest, TheProcessorByNameOrElseByType)
{
    EXPECT_TRUE(Linjer().contains(
        QStringLiteral("     Navn:            \tIntel(R) Core(TM) i7-8700 CPU @ 3.20GHz.")));
    // The empty name makes the list show count, type and model instead. The model line is put
    // together from the vendor, family, model and stepping fields of the file.
    Prosessor(QString());
    const QStringList linjer = Linjer();
    EXPECT_TRUE(linjer.contains(QStringLiteral("     Antall:            \t2 stk.")));
    EXPECT_TRUE(linjer.contains(QStringLiteral("     Type:            \tPentium/586 eller kompatibel.")));
    EXPECT_TRUE(linjer.contains(QStringLiteral(
        "     Modell:           \tx86 compatible GenuineIntel, family 6 model 158 stepping 10.")));
    EXPECT_EQ(brisna::Prosessornavn(), QStringLiteral("(ukjent)"));
}

TEST_F(SystemlisteTest, MemoryInKilobytesWithTheMegabytes)
{
    // The file gives kilobytes: 8388608 / 1024 = 8192 MB. The free amount is MemAvailable, not the
    // 1000 kB of MemFree, and the used amount is 8388608 - 2097152 = 6291456. The total under
    // "Vekslefil" is CommitLimit, 12582912 / 1024 = 12288 MB.
    const QStringList linjer = Linjer();
    const qsizetype minne = linjer.indexOf(QStringLiteral("Minne"));
    ASSERT_GE(minne, 0);
    EXPECT_EQ(linjer.value(minne + 1), QStringLiteral("     Totalt: \t8") + Nbsp + QStringLiteral("388") +
                                           Nbsp + QStringLiteral("608 KB. (8192 MB.)"));
    EXPECT_EQ(linjer.value(minne + 2), QStringLiteral("     Ledig: \t2") + Nbsp + QStringLiteral("097") +
                                           Nbsp + QStringLiteral("152 KB."));
    EXPECT_EQ(linjer.value(minne + 3), QStringLiteral("     Brukt: \t6") + Nbsp + QStringLiteral("291") +
                                           Nbsp + QStringLiteral("456 KB."));
    const qsizetype veksel = linjer.indexOf(QStringLiteral("Vekslefil"));
    ASSERT_GT(veksel, minne);
    EXPECT_EQ(linjer.value(veksel + 1), QStringLiteral("     Totalt: \t12") + Nbsp + QStringLiteral("582") +
                                            Nbsp + QStringLiteral("912 KB. (12288 MB.)"));
}

TEST_F(SystemlisteTest, UnreadableMemoryLeavesItsLinesOut)
{
    // A total without the available amount is not enough: the whole group goes, heading included,
    // while the later groups stay.
    writeFile(QStringLiteral("proc/meminfo"), "MemTotal: 100 kB\n");
    const QStringList linjer = Linjer();
    EXPECT_FALSE(linjer.contains(QStringLiteral("Minne")));
    EXPECT_TRUE(linjer.contains(QStringLiteral("Stier")));
}

TEST(GetIpAddressTest, TheReportOfThreeAddresses)
{
    platform::NetworkFacts nett;
    nett.present = true;
    // Addresses and masks are numbers with the first octet on top: 0xC0A80105 is 192.168.1.5. The
    // loopback address counts among the three.
    nett.addresses = {{0x7F000001u, 0xFF000000u}, {0xC0A80105u, 0xFFFFFF00u}, {0x0A000002u, 0xFFFF0000u}};
    auto forrige = platform::InstallNetworkReader([nett] { return nett; });
    const QString strek = QString(55, u'-');
    const QString stjerner = QString(41, u'*');
    EXPECT_EQ(
        brisna::GetIpAddress(),
        QStringLiteral("3  IP adresser funnet på denne pc.\r\n") + strek + QStringLiteral("\r\n") +
            QStringLiteral("IP adresse          : 127.0.0.1\r\nNettverksmaske : 255.0.0.0\r\n") + stjerner +
            QStringLiteral("\r\nIP adresse          : 192.168.1.5\r\nNettverksmaske : 255.255.255.0\r\n") +
            stjerner +
            QStringLiteral("\r\nIP adresse          : 10.0.0.2\r\nNettverksmaske : 255.255.0.0\r\n") +
            stjerner + QStringLiteral("\r\n"));
    // Without a network the report is an empty string, not a line that counts 0 addresses.
    platform::InstallNetworkReader([] { return platform::NetworkFacts(); });
    EXPECT_EQ(brisna::GetIpAddress(), QString());
    platform::InstallNetworkReader(std::move(forrige));
}

TEST(SkriverlinjerTest, NameSpoolerAndPortFromTheirText)
{
    struct Tilfelle {
        const char* enhet;
        QStringList ventet;
    };
    const Tilfelle tilfeller[] = {
        {"HP LaserJet,winspool,Ne01:", {"HP LaserJet", "winspool", "Ne01:"}},
        {"Skriver,CUPS,usb://a,b", {"Skriver", "CUPS", "usb://a,b"}},
        {"Skriver,CUPS", {"Skriver", "CUPS", ""}},
        {"", {"xxx", "", ""}},
    };
    for (const Tilfelle& t : tilfeller)
        EXPECT_EQ(brisna::Skriverlinjer(QString::fromUtf8(t.enhet)), t.ventet) << t.enhet;
}

} // namespace
