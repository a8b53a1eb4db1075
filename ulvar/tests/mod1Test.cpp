/*
 * Checks path splitting, file types on disk, the temporary folder, error logging, mail links and
 * path shortening. Tests that work on text alone are plain TEST cases, while those that touch
 * files or dialogs use the fixture, which gives them the folders root() and temp() and the
 * scripted dialogs behind svar_. An answer is queued on svar_ before the call, and the boxes that
 * were shown are read from questions() afterwards.
 */
#include "ulvar/mod1.h"

#include "ulvar/tests/Postkasse.h"
#include "ulvar/tests/Ulvarhjelp.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/ShellInfo.h"
#include "platform/testing/FileTreeSupport.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class mod1 : public ulvar_test::UlvarTest {};

TEST(mod1Navn, PathPartsAndExtensions)
{
    // The folder part keeps its last slash, so "/home/ola/Arkiver/" has an empty file name but
    // still the folder name "Arkiver". A dot in a folder name gives no extension: "/a.b/fil" has
    // none, while "b.Tar.gz" gives "GZ".
    const struct {
        QString sti;
        const char* utenFilnavn;
        const char* filnavn;
        const char* mappenavn;
        const char* endelse;
    } tilfeller[] = {
        {"/a.b/fil", "/a.b/", "fil", "fil", ""},
        {"arkiv.zip", "", "arkiv.zip", "arkiv.zip", "ZIP"},
        {"/tmp/Ulvar/a/b.txt", "/tmp/Ulvar/a/", "b.txt", "b.txt", "TXT"},
        {"/home/ola/Arkiver/", "/home/ola/Arkiver/", "", "Arkiver", ""},
        {"/home/ola/Arkiver", "/home/ola/", "Arkiver", "Arkiver", ""},
        {"/", "/", "", "", ""},
        {"/a/b.Tar.gz", "/a/", "b.Tar.gz", "b.Tar.gz", "GZ"},
        {QStringLiteral("/a/b.do") + QChar(0) + QStringLiteral("cx"), "/a/", "", "", "DO"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.sti.toStdString());
        EXPECT_EQ(ulvar::StiUtenFilnavn(t.sti), t.utenFilnavn);
        EXPECT_EQ(ulvar::FinnFilendelsen(t.sti), t.endelse);
        // The row with the embedded NUL expects an extension that stops there, "DO". Its two name
        // columns are only fillers and are not compared.
        if (!t.sti.contains(QChar(0))) {
            EXPECT_EQ(ulvar::FinnFilnavn(t.sti), t.filnavn);
            EXPECT_EQ(ulvar::FinnMappenavn(t.sti), t.mappenavn);
        }
    }
}

TEST_F(mod1, ErMappeAndFinnFiltypeLookAtWhatIsOnDisk)
{
    const QString mappe = filejob_tests::HostileFolderName();
    filejob_tests::WriteTree(root(), {{mappe + "/notat.txt", "n"}});
    const QString fil = root() + u'/' + mappe + "/notat.txt";
    // A failed link stops the test here, since the link check below would mean nothing without it.
    ASSERT_EQ(::symlink(platform::EncodeFileName(root() + u'/' + mappe).constData(),
                        platform::EncodeFileName(root() + "/lenke").constData()),
              0);

    EXPECT_TRUE(ulvar::ErMappe(root() + u'/' + mappe));
    EXPECT_TRUE(ulvar::ErMappe(root() + "/lenke"));
    EXPECT_FALSE(ulvar::ErMappe(fil));
    EXPECT_FALSE(ulvar::ErMappe(root() + "/mangler"));

    EXPECT_EQ(ulvar::FinnFiltype(fil), platform::ShellTypeName(fil, false));
    EXPECT_FALSE(ulvar::FinnFiltype(fil).isEmpty());
    // The type comes from the disk: a missing file gets no type, even with a known extension.
    EXPECT_EQ(ulvar::FinnFiltype(root() + "/mangler.txt"), QString());
}

TEST_F(mod1, TempFolderIsTheUsersPrivateOne)
{
    const QString mappe = ulvar::GetTempFolder();

    EXPECT_EQ(mappe, platform::PrivateTempFolder() + u'/');
    EXPECT_TRUE(mappe.startsWith(temp() + u'/'));
    // The mask drops the file type bits of st_mode, leaving the permissions: owner only.
    EXPECT_EQ(platform::PathStatus(mappe)->st_mode & 0777, 0700u);
}

TEST_F(mod1, ErrorsGoToUlvarsLogAndTheBox)
{
    svar_->answerMessage(platform::vbOK);

    ulvar::FeilRegistrer("mod1", "General_StiUtenFilnavn", 5, "Ugyldig prosedyrekall");

    const QByteArray logg = readFile(platform::WritableFolder() + "/Error_Ulvar.txt");
    EXPECT_TRUE(logg.contains(" på Ulvar " + ulvar::Versjon().toUtf8() + " ***\r\n"));
    EXPECT_TRUE(logg.contains("Prosedyre: General_StiUtenFilnavn\r\n"));
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_TRUE(svar_->questions()[0].text.contains("Error_Ulvar.txt"));
}

TEST_F(mod1, SendEpostOpensANewMessageToTheAddress)
{
    ulvar_test::Postkasse postkasse;
    // Sends mailto links to the local object, so no mail program starts. The handler is
    // process-wide and is therefore removed again below.
    QDesktopServices::setUrlHandler("mailto", &postkasse, "apne");

    ulvar::SendEpost(nullptr, "support@brisna.example");

    QDesktopServices::unsetUrlHandler("mailto");
    EXPECT_EQ(postkasse.apnet, QList<QUrl>{QUrl("mailto:support@brisna.example")});
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST(mod1Navn, CompactPathFitsTheWidth)
{
    const QFontMetrics metrikk{QFont()};
    const QString sti = "/home/ola/Dokumenter/Arkiver/2024/juni/sommerferie.zip";
    // Half the full width forces a shortening.
    const int bredde = metrikk.horizontalAdvance(sti) / 2;

    const QString kort = ulvar::CompactPath(metrikk, sti, bredde);

    EXPECT_LE(metrikk.horizontalAdvance(kort), bredde);
    EXPECT_TRUE(kort.endsWith("sommerferie.zip"));
    EXPECT_EQ(ulvar::CompactPath(metrikk, sti, 10000), sti);
}

} // namespace
