/*
 * Tests the drive overview window together with the free functions that name and eject a volume,
 * on made-up drives. The fixture installs a fake model with three volumes and a fake labeler that
 * records names, and puts the active folder on the removable one. The window reads its list from
 * that model; a new name passes its rules, goes to the labeler and then makes the main window
 * rebuild its drive buttons. The replaced services are shared by the whole program, so the former
 * ones are kept and put back after each test.
 */
#include "brisna/main/frmStasjon.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/tests/FalskHovedvindu.h"

#include "controls/zqCommand.h"
#include "platform/files/VolumeLabeler.h"
#include "platform/files/Volumes.h"
#include "platform/print/VbPrinter.h"
#include "platform/system/DriveEjector.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The first factor is 64 bits wide, which makes the sizes built from it 64 bits too; 3 * 1024 * Gb
// is about 3.3 million million and would not fit in 32.
constexpr qint64 Gb = qint64(1024) * 1024 * 1024;

// A main window that counts the rebuilding of its drive buttons.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    // Clearing and filling are counted apart, so a test can tell that both halves of a rebuild
    // took place, once each.
    void DriveListClear() override { ++tomt; }
    void DriveListFill() override { ++fylt; }
    int tomt = 0;
    int fylt = 0;
};

class frmStasjonTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        // The printer settings are shared between tests, so they are reset both here and at the
        // end.
        platform::PrinterReset();
        // The order matters to the tests: the removable volume is row 1 of the list. The three
        // differ in type, so that the rules for fixed, removable and network drives can be tried.
        forrigeVolumer_ = platform::VolumeModel::install(
            std::make_unique<platform::FakeVolumeModel>(QList<platform::Volume>{
                Volum("/", platform::DriveType::Fixed, "ext4", "system", 100 * Gb, 40 * Gb),
                Volum("/media/usb", platform::DriveType::Removable, "vfat", "MINNE", 3 * 1024 * Gb,
                      2 * 1024 * Gb),
                Volum("/mnt/nett", platform::DriveType::Remote, "nfs", "", 10 * Gb, 5 * Gb)}));
        auto labeler = std::make_unique<platform::FakeVolumeLabeler>();
        // Kept as a plain pointer, since the unique one is moved into the installed service on the
        // next line.
        labeler_ = labeler.get();
        forrigeNavngiver_ = platform::VolumeLabeler::install(std::move(labeler));
        // This is a folder below the mount point and not the mount point itself, so the window has
        // to find the volume that holds it.
        brisna::Tilstand().AktivSti = QStringLiteral("/media/usb/foto/");
    }
    void TearDown() override
    {
        // From here on labeler_ points to a destroyed object, as the fake goes when the former
        // labeler returns.
        platform::VolumeLabeler::install(std::move(forrigeNavngiver_));
        platform::VolumeModel::install(std::move(forrigeVolumer_));
        platform::PrinterReset();
        TempHome::TearDown();
    }

    static platform::Volume Volum(const char* rot, platform::DriveType type, const char* filsystem,
                                  const char* navn, qint64 total, qint64 ledig)
    {
        platform::Volume v;
        v.root = QString::fromUtf8(rot);
        v.type = type;
        v.fileSystem = QString::fromUtf8(filsystem);
        v.label = QString::fromUtf8(navn);
        v.totalBytes = total;
        v.freeBytes = ledig;
        // The volumes share one identifier in lower case; the list shows it as 1A2B-3C4D, in upper
        // case.
        v.uuid = QStringLiteral("1a2b-3c4d");
        v.device = QStringLiteral("/dev/sdx");
        return v;
    }

    static void Klikk(brisna::frmStasjon& vindu, const QString& rot)
    {
        QTreeWidget* liste = vindu.lsv1();
        for (int n = 0; n < liste->topLevelItemCount(); ++n)
            if (liste->topLevelItem(n)->text(0) == rot) {
                liste->setCurrentItem(liste->topLevelItem(n));
                // Changing the current item does not send itemClicked, so the signal is sent by
                // hand as a real click would. If no row has the given root, nothing happens.
                emit liste->itemClicked(liste->topLevelItem(n), 0);
            }
    }

    Hovedvindu hoved_;
    platform::FakeVolumeLabeler* labeler_ = nullptr;
    std::unique_ptr<platform::VolumeModel> forrigeVolumer_;
    std::unique_ptr<platform::VolumeLabeler> forrigeNavngiver_;
};

TEST_F(frmStasjonTest, OpensOnTheActiveFoldersVolumeWithEveryVolumeListed)
{
    brisna::frmStasjon vindu(hoved_);
    EXPECT_EQ(vindu.windowTitle(), QStringLiteral("Stasjonsoversikt"));
    EXPECT_EQ(vindu.lblDisk()->text(), QStringLiteral("Disk /media/usb"));
    EXPECT_EQ(vindu.txtNavn()->text(), QStringLiteral("MINNE"));
    ASSERT_NE(vindu.lsv1()->currentItem(), nullptr);
    EXPECT_EQ(vindu.lsv1()->currentItem()->text(0), QStringLiteral("/media/usb"));
    ASSERT_EQ(vindu.lsv1()->topLevelItemCount(), 3);
    const QTreeWidgetItem* usb = vindu.lsv1()->topLevelItem(1);
    // The columns run from root, name, type, file system and serial number to total, free and
    // used. Used is total less free: 3072 - 2048 = 1024. The decimals follow a comma.
    const QStringList ventet = {"/media/usb", "MINNE",       "Flyttbar disk", "vfat",
                                "1A2B-3C4D",  "3072,00 Gb.", "2048,00 Gb.",   "1024,00 Gb."};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(usb->text(n), ventet[n]) << n;
    const int bredder[8] = {50, 75, 75, 60, 75, 70, 70, 70};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(vindu.lsv1()->columnWidth(n), bredder[n]) << n;
    // 1 TB of 3 TB used, counted in megabytes as the share is taken in 32 bits.
    EXPECT_EQ(vindu.lblProsent()->text(), QStringLiteral("33% brukt"));
    // Nothing has been typed yet; filling in the present name must not count as a change.
    EXPECT_FALSE(vindu.cmdOk()->isEnabled());
}

TEST_F(frmStasjonTest, ANetworkVolumesNameCannotBeChangedAndAFixedDisksCan)
{
    brisna::frmStasjon vindu(hoved_);
    // The network volume has 5 of 10 Gb free and so shows 50%. The fixed one below has 40 of 100
    // free, which gives 60%.
    Klikk(vindu, QStringLiteral("/mnt/nett"));
    EXPECT_FALSE(vindu.txtNavn()->isEnabled());
    EXPECT_EQ(vindu.lblDisk()->text(), QStringLiteral("Disk /mnt/nett"));
    EXPECT_EQ(vindu.lblProsent()->text(), QStringLiteral("50% brukt"));
    Klikk(vindu, QStringLiteral("/"));
    EXPECT_TRUE(vindu.txtNavn()->isEnabled());
    EXPECT_EQ(vindu.txtNavn()->text(), QStringLiteral("system"));
    EXPECT_EQ(vindu.lblProsent()->text(), QStringLiteral("60% brukt"));
}

TEST_F(frmStasjonTest, OkWithoutTypingOnlyCloses)
{
    brisna::frmStasjon vindu(hoved_);
    // Ok is off until something is typed. Turning it on here shows that the handler itself skips
    // the naming when the text is unchanged, and does not lean on the button being off.
    vindu.cmdOk()->setEnabled(true);
    emit vindu.cmdOk()->Click();
    EXPECT_EQ(vindu.result(), QDialog::Accepted);
    EXPECT_TRUE(labeler_->labels().isEmpty());
    EXPECT_EQ(hoved_.fylt, 0);
}

TEST_F(frmStasjonTest, ANewNameIsSetAndTheDriveButtonsRebuilt)
{
    brisna::frmStasjon vindu(hoved_);
    // Typing then replaces MINNE; without the selection the new letters would be added to the old
    // name.
    vindu.txtNavn()->selectAll();
    // Real key presses are sent, since it is typing that turns Ok on.
    QTest::keyClicks(vindu.txtNavn(), QStringLiteral("BILDER"));
    EXPECT_TRUE(vindu.cmdOk()->isEnabled());
    emit vindu.cmdOk()->Click();
    EXPECT_EQ(vindu.result(), QDialog::Accepted);
    ASSERT_EQ(labeler_->labels().size(), 1);
    EXPECT_EQ(labeler_->labels()[0], qMakePair(QStringLiteral("/media/usb"), QStringLiteral("BILDER")));
    EXPECT_EQ(hoved_.tomt, 1);
    EXPECT_EQ(hoved_.fylt, 1);
}

TEST_F(frmStasjonTest, ARefusedNameKeepsTheWindowOpen)
{
    brisna::frmStasjon vindu(hoved_);
    vindu.txtNavn()->selectAll();
    // This is 12 characters, one more than the removable volume takes.
    QTest::keyClicks(vindu.txtNavn(), QStringLiteral("TOLV_TEGN_XX"));
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    emit vindu.cmdOk()->Click();
    // The result stays unaccepted, so the user can correct the name, and the drive buttons are not
    // touched.
    EXPECT_NE(vindu.result(), QDialog::Accepted);
    EXPECT_EQ(svar->questions().value(0).text,
              QStringLiteral("Maks antall karakterer i stasjonsnavnet er 11 tegn."));
    EXPECT_EQ(hoved_.fylt, 0);
}

TEST_F(frmStasjonTest, TheNameRules)
{
    const QString ulovlige = QStringLiteral("\\ / : * ? < > \" & |");
    struct Tilfelle {
        const char* rot;
        const char* navn;
        bool ok;
        // Null in a refused case means that the message about unlawful characters is expected; in
        // an accepted case no message may come.
        const char* melding;
    };
    // The limit depends on the volume: the same 12 characters are refused on /media/usb, where 11
    // is the most, and accepted on /, where it is 32. Spaces at the ends do not count: the third
    // name is 35 characters as given but 31 when trimmed. The fourth has 34 and is refused.
    const Tilfelle tilfeller[] = {
        {"/media/usb", "TOLV_TEGN_XX", false, "Maks antall karakterer i stasjonsnavnet er 11 tegn."},
        {"/", "TOLV_TEGN_XX", true, nullptr},
        {"/", "  Trettito tegn er det lengste ok  ", true, nullptr},
        {"/", "Trettitre tegn er ett tegn for mye", false,
         "Maks antall karakterer i stasjonsnavnet er 32 tegn."},
        {"/", "Bilder & lyd", false, nullptr},
        {"/", "a/b", false, nullptr},
    };
    for (const Tilfelle& t : tilfeller) {
        // A new answerer for each case starts with no questions, so value(0) is the message of
        // this case.
        platform::ScopedDialogAnswerer svar;
        svar->answerMessage(platform::vbOK);
        // The labeler lives through all the cases, so the names are counted from here: an accepted
        // name adds one and a refused one adds none.
        const qsizetype for_ = labeler_->labels().size();
        EXPECT_EQ(brisna::SettStasjonsnavn(nullptr, QString::fromUtf8(t.rot), QString::fromUtf8(t.navn)),
                  t.ok)
            << t.navn;
        EXPECT_EQ(labeler_->labels().size(), for_ + (t.ok ? 1 : 0)) << t.navn;
        if (t.ok) {
            EXPECT_TRUE(svar->questions().isEmpty());
            // What reaches the labeler is the trimmed name, not the text as given.
            EXPECT_EQ(labeler_->labels().last().second, QString::fromUtf8(t.navn).trimmed());
        } else if (t.melding != nullptr) {
            EXPECT_EQ(svar->questions().value(0).text, QString::fromUtf8(t.melding));
        } else {
            EXPECT_EQ(svar->questions().value(0).text,
                      QStringLiteral(
                          "Det nye navnet inneholder tegn som ikke er lovlig i stasjonsnavn, fjern disse og "
                          "prøv igjen.\nUlovlige tegn er    ") +
                          ulovlige);
        }
    }
}

TEST_F(frmStasjonTest, ANameTheSystemRefusesIsTold)
{
    // This destroys the fixture's own fake, so labeler_ must not be used in the rest of the test.
    // The former labeler is still kept for TearDown.
    platform::VolumeLabeler::install(
        std::make_unique<platform::FakeVolumeLabeler>(platform::LabelResult::Failed));
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    // The name itself keeps the rules, so the refusal can only come from the labeler's answer.
    EXPECT_FALSE(brisna::SettStasjonsnavn(nullptr, QStringLiteral("/media/usb"), QStringLiteral("NYTT")));
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text,
              QStringLiteral(
                  "Fikk ikke endret navnet på stasjon /media/usb\nSjekk at stasjonen er tilgjengelig og at "
                  "navnet ikke inneholder karakterene  \\ / : * ? < > \" & |"));
    EXPECT_EQ(svar->questions()[0].style, platform::vbCritical);
}

TEST_F(frmStasjonTest, ANameRefusedForWantOfRightsSaysSo)
{
    // Want of rights is a result of its own, with another text and a title, so the user is not
    // sent off to look for wrong characters.
    platform::VolumeLabeler::install(
        std::make_unique<platform::FakeVolumeLabeler>(platform::LabelResult::NoAccess));
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK);
    EXPECT_FALSE(brisna::SettStasjonsnavn(nullptr, QStringLiteral("/media/usb"), QStringLiteral("NYTT")));
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text, QStringLiteral("Kunne ikke endre navn på gjeldende stasjon."));
    EXPECT_EQ(svar->questions()[0].title, QStringLiteral("Ingen tilgang"));
    EXPECT_EQ(svar->questions()[0].style, platform::vbCritical);
}

TEST_F(frmStasjonTest, AFixedDiskIsNotEjectedAndARemovableOneIs)
{
    auto ejector = std::make_unique<platform::FakeDriveEjector>();
    const platform::FakeDriveEjector* fake = ejector.get();
    auto forrige = platform::DriveEjector::install(std::move(ejector));
    // No volume is mounted at /home, so the path belongs to the fixed volume at / and is refused.
    EXPECT_FALSE(brisna::EjectDrive(QStringLiteral("/home")));
    EXPECT_TRUE(brisna::EjectDrive(QStringLiteral("/media/usb/foto")));
    // What is ejected is the mount point and not the folder handed in. The check must come before
    // the next install, which destroys the fake that the pointer refers to.
    EXPECT_EQ(fake->ejected(), QStringList{QStringLiteral("/media/usb")});
    platform::DriveEjector::install(
        std::make_unique<platform::FakeDriveEjector>(platform::EjectResult::Refused));
    // The volume can be ejected, as shown above, so the false answer here comes from the ejector's
    // refusal.
    EXPECT_FALSE(brisna::EjectDrive(QStringLiteral("/media/usb")));
    // The fixture does not look after the ejector, so the test puts the former one back itself.
    platform::DriveEjector::install(std::move(forrige));
}

TEST_F(frmStasjonTest, ThePrintListsEveryVolume)
{
    brisna::frmStasjon vindu(hoved_);
    const QString pdf = path(QStringLiteral("ut/disker.pdf"));
    platform::ScopedDialogAnswerer svar;
    // The print dialog is answered with a PDF file as the target, so the printed page can be read
    // back as text.
    svar->answerPrint(testing_support::PrintToPdf(pdf));
    emit vindu.cmdUtskrift()->Click();
    const QString tekst = testing_support::PdfText(pdf);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Disk oversikt for pc med navn: ") + platform::HostName()))
        << qPrintable(tekst);
    // The words are looked for one by one, so the test holds whatever order the reader gives the
    // columns in. They cover the headings, a full row and the network volume.
    for (const char* ord : {"Stasjon", "Filsystem", "Serienr.", "Totalt", "Ledig", "Brukt", "/media/usb",
                            "MINNE", "Flyttbar disk", "3072,00 Gb.", "/mnt/nett"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(ord))) << ord;
}

} // namespace
