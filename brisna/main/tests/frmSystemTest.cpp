/*
 * Exercises the system information window against replaced platform hooks, so pressing OK logs a
 * new host name instead of handing it to the platform. A test steers the hooks through the
 * fixture's fields, builds the window on the fake main window, emits a button's signal, and then
 * reads the logged names, the questions asked and the dialog result. Questions and the print
 * dialog are met by a ScopedDialogAnswerer, which has to exist and hold its answers before the
 * click.
 */
#include "brisna/main/frmSystem.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"

#include "controls/zqCommand.h"
#include "platform/print/VbPrinter.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// The hooks capture this fixture and read its fields at each call, so a test may change nett_ or
// resultat_ at any point before the click that uses them.
class frmSystemTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        platform::PrinterReset();
        // Both install calls hand back the hook that was in place, kept here so that TearDown can
        // return it.
        forrigeNett_ = platform::InstallNetworkReader([this] { return nett_; });
        forrigeNavn_ = platform::InstallHostNameSetter([this](const QString& navn) {
            satt_ << navn;
            return resultat_;
        });
    }
    void TearDown() override
    {
        // The hooks point into this fixture, so they are taken out before it is destroyed; a hook
        // left behind would use dead fields in the next test.
        platform::InstallHostNameSetter(std::move(forrigeNavn_));
        platform::InstallNetworkReader(std::move(forrigeNett_));
        platform::PrinterReset();
        TempHome::TearDown();
    }

    // Types the name into the box and presses OK; the message boxes are answered in order.
    void NyttNavn(brisna::frmSystem& vindu, const QString& navn)
    {
        // The box already holds the host name. Selecting it makes the first key replace it;
        // otherwise the typed text would be joined to the old name and cut at 15 characters.
        vindu.txtNyttPcNavn()->selectAll();
        QTest::keyClicks(vindu.txtNyttPcNavn(), navn);
        emit vindu.cmdOk()->Click();
    }

    brisna_test::FalskHovedvindu hoved_;
    platform::NetworkFacts nett_;
    // Names passed to the setter, oldest first. They are logged before the result is returned, so
    // a refused name is here too.
    QStringList satt_;
    platform::HostNameResult resultat_ = platform::HostNameResult::Changed;
    platform::NetworkReader forrigeNett_;
    platform::HostNameSetter forrigeNavn_;
};

TEST_F(frmSystemTest, ShowsTheNameAndTheFacts)
{
    brisna::frmSystem vindu(hoved_);
    EXPECT_EQ(vindu.txtNyttPcNavn()->text(), platform::HostName());
    EXPECT_EQ(vindu.txtNyttPcNavn()->maxLength(), 15);
    EXPECT_GT(vindu.lst1()->count(), 10);
    EXPECT_EQ(vindu.lst1()->item(0)->text(), QStringLiteral("Diverse"));
    EXPECT_FALSE(vindu.cmdOk()->isEnabled());
}

// A session without $USER (a service, "env -i") still names its user: the account database's.
TEST_F(frmSystemTest, TheUserNameComesFromTheAccountWhenTheEnvironmentHasNone)
{
    // Checked before $USER is touched, since a failed ASSERT leaves the test at once and would
    // skip the restoring at the end.
    const passwd* konto = ::getpwuid(::getuid());
    ASSERT_NE(konto, nullptr);
    const QString ventet = QStringLiteral("Brukernavn:  \t") + QString::fromLocal8Bit(konto->pw_name);
    const QByteArray gammel = qgetenv("USER");
    // qgetenv gives an empty array both for an unset and for an empty variable; this flag tells
    // them apart when the old state is put back.
    const bool hadde = qEnvironmentVariableIsSet("USER");
    // The cast gives both entries the type const char*; a bare nullptr beside "" would leave the
    // list without a common type to deduce.
    for (const char* verdi : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(verdi == nullptr ? "unset" : "empty");
        if (verdi == nullptr)
            qunsetenv("USER");
        else
            qputenv("USER", verdi);
        brisna::frmSystem vindu(hoved_);
        QStringList rader;
        // Trimming takes blanks off the ends only, so the two spaces and the tab inside the
        // expected row still have to match.
        for (int i = 0; i < vindu.lst1()->count(); ++i)
            rader << vindu.lst1()->item(i)->text().trimmed();
        EXPECT_TRUE(rader.contains(ventet)) << qPrintable(rader.join(u'|'));
    }
    if (hadde)
        qputenv("USER", gammel);
    else
        qunsetenv("USER");
}

TEST_F(frmSystemTest, OkWithoutAChangeClosesWithoutAQuestion)
{
    brisna::frmSystem vindu(hoved_);
    platform::ScopedDialogAnswerer svar;
    // OK starts disabled while the name is untouched, so it is enabled by hand to reach the
    // handler with an unchanged name.
    vindu.cmdOk()->setEnabled(true);
    emit vindu.cmdOk()->Click();
    EXPECT_TRUE(svar->questions().isEmpty());
    EXPECT_EQ(vindu.result(), QDialog::Accepted);
    EXPECT_TRUE(satt_.isEmpty());
}

TEST_F(frmSystemTest, TheQuestionWarnsOnlyOnANetwork)
{
    const QString advarsel = QStringLiteral(
        "OBS. Navneendring kan få negative følger da denne pc'en står i nettverk, dette\nnavnet brukes "
        "ofte som identifikasjon av pc'er i nettverk.");
    for (bool nettverk : {false, true}) {
        nett_.present = nettverk;
        brisna::frmSystem vindu(hoved_);
        platform::ScopedDialogAnswerer svar;
        svar->answerMessage(platform::vbOK);
        NyttNavn(vindu, QStringLiteral("nymaskin"));
        // A fatal check, because the first question is indexed just below.
        ASSERT_EQ(svar->questions().size(), 1);
        const QString ventet = QStringLiteral("Er du sikker på at du vil endre pc'ens navn fra\n") +
                               platform::HostName() +
                               QStringLiteral("  til  nymaskin.\nDet nye navnet trer uansett "
                                              "ikke i kraft før PC'en er startet på nytt.\n\n") +
                               (nettverk ? advarsel : QString());
        EXPECT_EQ(svar->questions()[0].text, ventet);
        // With OK and Cancel shown, the second button is Cancel, so pressing Enter by reflex does
        // not rename the machine.
        EXPECT_EQ(svar->questions()[0].style,
                  platform::vbQuestion | platform::vbOKCancel | platform::vbDefaultButton2);
        EXPECT_EQ(vindu.result(), QDialog::Accepted);
    }
    // The log spans both rounds: one accepted name without a network and one with.
    EXPECT_EQ(satt_, QStringList({QStringLiteral("nymaskin"), QStringLiteral("nymaskin")}));
}

TEST_F(frmSystemTest, CancelOrARefusedNameKeepsTheWindowOpen)
{
    brisna::frmSystem vindu(hoved_);
    {
        platform::ScopedDialogAnswerer svar;
        // This answerer lives only in the inner block, so its cancel cannot meet the second
        // attempt.
        svar->answerCancel();
        NyttNavn(vindu, QStringLiteral("nymaskin"));
    }
    EXPECT_TRUE(satt_.isEmpty());
    EXPECT_NE(vindu.result(), QDialog::Accepted);
    resultat_ = platform::HostNameResult::Failed;
    platform::ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbOK).answerMessage(platform::vbOK).answerMessage(platform::vbOK);
    // Nothing is typed again: the cancelled attempt left "nymaskin" in the box, and this click
    // sends it.
    emit vindu.cmdOk()->Click();
    EXPECT_EQ(satt_, QStringList{QStringLiteral("nymaskin")});
    ASSERT_FALSE(svar->questions().isEmpty());
    // Only the last message is compared, so the confirming question may come before the refusal.
    EXPECT_EQ(svar->questions().last().text,
              QStringLiteral("Fikk ikke endret navnet, sjekk navnet for ulovlige tegn og prøv igjen."));
    EXPECT_NE(vindu.result(), QDialog::Accepted);
}

TEST_F(frmSystemTest, ThePrintHasTheNameAndTheList)
{
    brisna::frmSystem vindu(hoved_);
    platform::Printer().setScaleMode(platform::vbMillimeters);
    const QString pdf = path(QStringLiteral("ut/system.pdf"));
    platform::ScopedDialogAnswerer svar;
    // The answer sends the pages to a PDF file, which is read back as soon as the click returns;
    // printing must be finished by then.
    svar->answerPrint(testing_support::PrintToPdf(pdf));
    emit vindu.cmdUtskrift()->Click();
    const QString tekst = testing_support::PdfText(pdf);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Systeminformasjon for pc med navn: ") + platform::HostName()))
        << qPrintable(tekst);
    for (const char* ord : {"Diverse", "Brukernavn:", "CPU", "Standerskriver", "Stier"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(ord))) << ord;
}

} // namespace
