/*
 * Checks the error recorder from both ends: the record it adds to the log file and the message it
 * shows the user. Each test runs in a temporary home with the program's global state reset, calls
 * the recorder, then reads the log back from disk and the message back from the dialog answerer.
 * The data folder in the global state decides where the log lands, so a test that sets it must do
 * so before the first call.
 */
#include "brisna/core/FeilRegistrer.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

class FeilRegistrer : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
    }
    void TearDown() override
    {
        // The state is reset while the temporary home still exists, the reverse of the order in
        // SetUp.
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    static QString loggTekst(const QString& mappe)
    {
        return QString::fromUtf8(platform::ReadWholeFile(mappe + "/ERROR_Brisna.txt"));
    }

    static QString versjon()
    {
        // Built from the version macros, so the expected heading follows a version change without
        // an edit here.
        return QStringLiteral("%1.%2.%3")
            .arg(BRISNA_VERSJON_MAJOR)
            .arg(BRISNA_VERSJON_MINOR)
            .arg(BRISNA_VERSJON_REVISJON);
    }
};

} // namespace

TEST_F(FeilRegistrer, WritesBrisnasRecordWithTheStartCountOfTheMoment)
{
    const QString data = root() + "/" + filejob_tests::HostileFolderName() + "/Data";
    brisna::Tilstand().DataMappe = data;
    platform::ScopedDialogAnswerer svar;

    brisna::FeilRegistrer("modZQFunk", "General_TellFiler", 53, "File not found");
    // Stored between the two calls on purpose: the first record must read (0) and the second (12),
    // which shows that the count is looked up at each call.
    brisna::Lagre(brisna::innstilling::AGS, qint64(12));
    brisna::FeilRegistrer("frmBrisna", "Form_Load", platform::VbError(76));

    const QString tekst = loggTekst(data);
    // Splitting at the heading words leaves an empty piece before the first record, which
    // SkipEmptyParts drops; two records thus give two parts, and the second call is seen to
    // append.
    const QStringList poster = tekst.split("*** Feil registrert ", Qt::SkipEmptyParts);
    ASSERT_EQ(poster.size(), 2) << tekst.toStdString();
    EXPECT_TRUE(poster[0].contains(" på Brisna " + versjon() + " (0) ***\r\n" + QString(69, '-') +
                                   "\r\nFeil nr: 53\r\nBeskrivelse: File not found\r\nModul: modZQFunk\r\n"
                                   "Prosedyre: General_TellFiler\r\n"))
        << poster[0].toStdString();
    EXPECT_TRUE(poster[1].contains(" (12) ***\r\n")) << poster[1].toStdString();
    EXPECT_TRUE(poster[1].contains("Feil nr: 76\r\nBeskrivelse: " + platform::VbError::standardText(76) +
                                   "\r\nModul: frmBrisna\r\nProsedyre: Form_Load\r\n"));

    ASSERT_EQ(svar->questions().size(), 2);
    EXPECT_EQ(svar->questions()[0].style, platform::vbCritical + platform::vbOKOnly);
    EXPECT_TRUE(svar->questions()[0].title.startsWith("En feil har oppstått. Programversion: "));
    EXPECT_TRUE(svar->questions()[0].text.contains("er kopiert til filen ERROR_Brisna.txt,"));
}

TEST_F(FeilRegistrer, BeforeTheSplashTheLogGoesToTheDataFolder)
{
    platform::ScopedDialogAnswerer svar;
    // Nothing has set DataMappe since the reset in SetUp, so the log is expected in the platform's
    // data folder.
    brisna::FeilRegistrer("frmOppstart", "Form_Load", 5, "Invalid procedure call or argument");
    EXPECT_TRUE(loggTekst(platform::DataFolderPath()).contains("Modul: frmOppstart\r\n"));
    EXPECT_EQ(svar->questions().size(), 1);
}
