#include "brisna/main/MinibildeSkann.h"

#include "brisna/core/Tilstand.h"

#include "common/Minibildebuffer.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/NestedDoEvents.h"
#include "platform/testing/TempHome.h"

#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace buffer = common::Minibildebuffer;

constexpr qint64 Tid = 1700000000;

void SettTid(const QString& fil, qint64 sekunder)
{
    const struct timespec tider[2] = {{sekunder, 0}, {sekunder, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, platform::EncodeFileName(fil).constData(), tider, 0), 0);
}

// A cache below the temporary folder for images below it.
class MinibildeSkannTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        rot_ = root() + QStringLiteral("/cache/");
        bilder_ = root() + QStringLiteral("/bilder/");
        filejob_tests::MakeFolders(rot_.chopped(1));
        filejob_tests::MakeFolders(bilder_.chopped(1));
    }

    // An image and its thumbnail, `alder` seconds apart (positive: the image is newer). An
    // image of `bildeFinnes` false is not written.
    QString Par(const QString& navn, qint64 alder, bool bildeFinnes = true,
                const QByteArray& innhold = "zolk")
    {
        const QString bilde = bilder_ + navn;
        const QString minibilde = buffer::Minibildenavn(rot_, bilde);
        filejob_tests::MakeFolders(minibilde.left(minibilde.lastIndexOf(u'/')));
        filejob_tests::WriteTree(minibilde.left(minibilde.lastIndexOf(u'/')),
                                 {{minibilde.mid(minibilde.lastIndexOf(u'/') + 1), innhold}});
        SettTid(minibilde, Tid);
        if (bildeFinnes) {
            filejob_tests::MakeFolders(bilde.left(bilde.lastIndexOf(u'/')));
            filejob_tests::WriteTree(bilde.left(bilde.lastIndexOf(u'/')),
                                     {{navn.mid(navn.lastIndexOf(u'/') + 1), "bilde"}});
            SettTid(bilde, Tid + alder);
        }
        return minibilde;
    }

    static QStringList Liste(const QString& liste) { return liste.split(QChar(u'\0'), Qt::SkipEmptyParts); }

    QString rot_;
    QString bilder_;
};

// Only what the cache made is listed: superfluous thumbnails, and after them the folders that
// held nothing else. An empty folder, a file that is no thumbnail (and the folder holding it),
// a folder named like a thumbnail and the root with its "Info.txt" stay.
TEST_F(MinibildeSkannTest, ListsSuperfluousThumbnailsAndFoldersThatHeldOnlyThoseNeverOtherItems)
{
    const QString latin1 = platform::DecodeFileName("bl\xe5.jpg");
    const QString endret = Par(QStringLiteral("endret.jpg"), 1, true, QByteArray(1000, 'a'));
    const QString uendret = Par(QStringLiteral("uendret.jpg"), 0);
    const QString eldre = Par(QStringLiteral("eldre.jpg"), -5);
    const QString borte = Par(latin1, 0, false, QByteArray(2000, 'b'));
    const QString gammel1 = Par(platform::DecodeFileName("gammel\xe6/a.jpg"), 0, false, "1");
    const QString gammel2 = Par(platform::DecodeFileName("gammel\xe6/dypere/b.jpg"), 0, false, "22");
    const QString blandet = Par(QStringLiteral("blandet/c.jpg"), 0, false, "333");
    filejob_tests::WriteTree(blandet.left(blandet.lastIndexOf(u'/')), {{QStringLiteral("notat.txt"), "x"}});
    const QString tom = buffer::Minibildemappe(rot_, bilder_ + QStringLiteral("tom"));
    filejob_tests::MakeFolders(tom.chopped(1));
    const QString lurt = buffer::Minibildemappe(rot_, bilder_ + QStringLiteral("lurt.jpg.ZOLK"));
    filejob_tests::MakeFolders(lurt.chopped(1));
    filejob_tests::WriteTree(rot_, {{QStringLiteral("Info.txt"), "info"}});
    filejob_tests::MakeFolders(bilder_ + platform::DecodeFileName("gammel\xe6"));

    brisna::Oppryddingsinfo info;
    info.Rot = rot_;
    QString liste;
    EXPECT_EQ(brisna::MinibildeSkann(rot_, info, liste, 0), -1);

    const QStringList funnet = Liste(liste);
    const QString gammel = gammel1.left(gammel1.lastIndexOf(u'/'));
    const QString dypere = gammel2.left(gammel2.lastIndexOf(u'/'));
    QStringList ventet = {endret, borte, gammel1, gammel2, dypere, gammel, blandet};
    QStringList sortert = funnet;
    sortert.sort();
    ventet.sort();
    EXPECT_EQ(sortert, ventet);
    // A folder comes after everything in it, so it is empty when its turn comes.
    EXPECT_LT(funnet.indexOf(gammel2), funnet.indexOf(dypere));
    EXPECT_LT(funnet.indexOf(dypere), funnet.indexOf(gammel));
    EXPECT_LT(funnet.indexOf(gammel1), funnet.indexOf(gammel));
    EXPECT_EQ(info.Minibilder, 5);
    EXPECT_EQ(info.Storrelse, 3006);
    EXPECT_EQ(info.TommeMapper, 2);
}

TEST_F(MinibildeSkannTest, EveryThumbnailCountsInTheAllModeAndSubfoldersOnlyWhenAsked)
{
    const QString her = Par(QStringLiteral("her.jpg"), 0);
    const QString under = Par(QStringLiteral("under/dypt.jpg"), 0);
    const QString mappe = buffer::Minibildemappe(rot_, bilder_);
    const QString undermappe = under.left(under.lastIndexOf(u'/'));
    // Walked whole, the folders held nothing but thumbnails and go with them.
    const struct {
        qint16 rekursiv;
        QStringList ventet;
        int minibilder;
    } tilfeller[] = {{0, {her}, 1}, {-1, {her, mappe.chopped(1), undermappe, under}, 2}};
    for (const auto& t : tilfeller) {
        brisna::Oppryddingsinfo info;
        info.Rot = rot_;
        info.Rekursiv = t.rekursiv;
        QString liste;
        brisna::MinibildeSkann(mappe, info, liste, -1);
        QStringList funnet = Liste(liste);
        funnet.sort();
        QStringList ventet = t.ventet;
        ventet.sort();
        EXPECT_EQ(funnet, ventet) << t.rekursiv;
        EXPECT_EQ(info.Minibilder, t.minibilder);
    }
}

// The folders of a volume that is not there: what lies right in its cache folder is listed
// (the images are missing), what lies deeper is not visited.
TEST_F(MinibildeSkannTest, AFolderWhoseImageFolderIsGoneIsNotDescended)
{
    const QString grunt = Par(QStringLiteral("borte/a.jpg"), 0, false);
    const QString dypt = Par(QStringLiteral("borte/dypt/b.jpg"), 0, false);
    brisna::Oppryddingsinfo info;
    info.Rot = rot_;
    QString liste;
    brisna::MinibildeSkann(rot_, info, liste, 0);
    const QStringList funnet = Liste(liste);
    EXPECT_TRUE(funnet.contains(grunt));
    EXPECT_FALSE(funnet.contains(dypt));
    EXPECT_FALSE(funnet.contains(dypt.left(dypt.lastIndexOf(u'/'))));
    EXPECT_EQ(info.Minibilder, 1);
}

TEST_F(MinibildeSkannTest, AStopEndsTheWalkAndKeepsWhatWasListed)
{
    const QString borte = Par(QStringLiteral("borte.jpg"), 0, false);
    brisna::Tilstand().Avbryt = true;
    brisna::Oppryddingsinfo info;
    info.Rot = rot_;
    QString liste;
    EXPECT_EQ(brisna::MinibildeSkann(buffer::Minibildemappe(rot_, bilder_), info, liste, 0), 0);
    EXPECT_EQ(info.Rekursiv, 0);
    EXPECT_EQ(Liste(liste), QStringList({borte, borte.left(borte.lastIndexOf(u'/'))}));
}

// A walk started from a handler that another loop's DoEvents runs sees the stop (Esc) too.
TEST_F(MinibildeSkannTest, AStopReachesAWalkStartedInsideAnotherLoop)
{
    for (int i = 0; i < 5; ++i)
        Par(QStringLiteral("m%1/borte.jpg").arg(i), 0, false);
    brisna::Oppryddingsinfo info;
    info.Rot = rot_;
    QString liste;
    qint16 svar = -1;
    testing_support::RunInsideDoEvents([&] {
        QTimer::singleShot(0, [] { brisna::Tilstand().Avbryt = true; });
        svar = brisna::MinibildeSkann(rot_, info, liste, 0);
    });
    EXPECT_EQ(svar, 0);
    EXPECT_LT(Liste(liste).size(), 10) << "five thumbnails and their folders";
}

// The root, the home folder and the folders above it, and the system's and the shared
// temporary folders are never walked as a cache, however they are spelt; a folder of the
// user's own below them is.
TEST_F(MinibildeSkannTest, SystemFoldersHomeAndTheFoldersAboveItAreNeverWalked)
{
    filejob_tests::MakeFolders(home());
    filejob_tests::WriteTree(home(), {{QStringLiteral("a.jpg.ZOLK"), "x"}, {QStringLiteral("tom/"), ""}});
    filejob_tests::WriteTree(root(), {{QStringLiteral("b.jpg.ZOLK"), "x"}});
    const QString lenke = root() + QStringLiteral("/lenke");
    ASSERT_EQ(
        ::symlink(platform::EncodeFileName(home()).constData(), platform::EncodeFileName(lenke).constData()),
        0);
    for (const QString& sti :
         {QStringLiteral("/"), QStringLiteral(""), QStringLiteral("relativ/"), home(),
          home() + QStringLiteral("/"), home() + QStringLiteral("/./"), lenke + QStringLiteral("/"),
          root() + QStringLiteral("/"), root() + QStringLiteral("/home/.."), QStringLiteral("/tmp"),
          QStringLiteral("/tmp/"), QStringLiteral("//tmp//"), QStringLiteral("/usr/"),
          QStringLiteral("/etc/"), QStringLiteral("/var/"), QStringLiteral("/var/tmp/"),
          QStringLiteral("/home/"), platform::TempFolder() + u'/'}) {
        EXPECT_FALSE(common::Minibildebuffer::ErEgenRot(sti)) << qPrintable(sti);
        brisna::Oppryddingsinfo info;
        info.Rot = sti;
        QString liste;
        EXPECT_EQ(brisna::MinibildeSkann(sti.isEmpty() ? home() : sti, info, liste, -1), 0);
        EXPECT_TRUE(liste.isEmpty()) << qPrintable(sti);
    }
    EXPECT_TRUE(common::Minibildebuffer::ErEgenRot(home() + QStringLiteral("/.ZOLK/")));
    EXPECT_TRUE(common::Minibildebuffer::ErEgenRot(rot_));
    EXPECT_TRUE(common::Minibildebuffer::ErEgenRot(platform::TempFolder() + QStringLiteral("/cache/")));
}

} // namespace
