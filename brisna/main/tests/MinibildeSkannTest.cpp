#include "brisna/main/MinibildeSkann.h"

#include "brisna/core/Tilstand.h"

#include "common/Minibildebuffer.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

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

TEST_F(MinibildeSkannTest, ListsThumbnailsOfGoneOrNewerImagesAndEmptyFoldersNeverOtherFiles)
{
    const QString latin1 = platform::DecodeFileName("bl\xe5.jpg");
    const QString endret = Par(QStringLiteral("endret.jpg"), 1, true, QByteArray(1000, 'a'));
    const QString uendret = Par(QStringLiteral("uendret.jpg"), 0);
    const QString eldre = Par(QStringLiteral("eldre.jpg"), -5);
    const QString borte = Par(latin1, 0, false, QByteArray(2000, 'b'));
    const QString tom = buffer::Minibildemappe(rot_, bilder_ + QStringLiteral("tom"));
    filejob_tests::MakeFolders(tom.chopped(1));
    filejob_tests::WriteTree(rot_, {{QStringLiteral("Info.txt"), "info"}});
    filejob_tests::WriteTree(buffer::Minibildemappe(rot_, bilder_), {{QStringLiteral("notat.txt"), "x"}});

    brisna::Oppryddingsinfo info;
    info.Rot = rot_;
    QString liste;
    EXPECT_EQ(brisna::MinibildeSkann(rot_, info, liste, 0), -1);

    QStringList funnet = Liste(liste);
    funnet.sort();
    QStringList ventet = {endret, borte, tom.chopped(1)};
    ventet.sort();
    EXPECT_EQ(funnet, ventet);
    EXPECT_EQ(info.Minibilder, 2);
    EXPECT_EQ(info.Storrelse, 3000);
    EXPECT_EQ(info.TommeMapper, 1);
    EXPECT_FALSE(funnet.contains(uendret));
    EXPECT_FALSE(funnet.contains(eldre));
}

TEST_F(MinibildeSkannTest, EveryThumbnailCountsInTheAllModeAndSubfoldersOnlyWhenAsked)
{
    const QString her = Par(QStringLiteral("her.jpg"), 0);
    const QString under = Par(QStringLiteral("under/dypt.jpg"), 0);
    const QString mappe = buffer::Minibildemappe(rot_, bilder_);
    const struct {
        qint16 rekursiv;
        QStringList ventet;
    } tilfeller[] = {{0, {her}}, {-1, {her, under}}};
    for (const auto& t : tilfeller) {
        brisna::Oppryddingsinfo info;
        info.Rot = rot_;
        info.Rekursiv = t.rekursiv;
        QString liste;
        brisna::MinibildeSkann(mappe, info, liste, -1);
        QStringList funnet = Liste(liste);
        funnet.sort();
        EXPECT_EQ(funnet, t.ventet) << t.rekursiv;
        EXPECT_EQ(info.Minibilder, t.ventet.size());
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
    brisna::Tilstand().Avbryt = -1;
    brisna::Oppryddingsinfo info;
    info.Rot = rot_;
    QString liste;
    EXPECT_EQ(brisna::MinibildeSkann(buffer::Minibildemappe(rot_, bilder_), info, liste, 0), 0);
    EXPECT_EQ(info.Rekursiv, 0);
    EXPECT_EQ(Liste(liste), QStringList{borte});
}

TEST_F(MinibildeSkannTest, TheRootAndTheHomeFolderAreNeverWalked)
{
    filejob_tests::MakeFolders(home());
    filejob_tests::WriteTree(home(), {{QStringLiteral("a.jpg.ZOLK"), "x"}, {QStringLiteral("tom/"), ""}});
    const QString lenke = root() + QStringLiteral("/lenke");
    ASSERT_EQ(
        ::symlink(platform::EncodeFileName(home()).constData(), platform::EncodeFileName(lenke).constData()),
        0);
    for (const QString& sti : {QStringLiteral("/"), QStringLiteral(""), home(), home() + QStringLiteral("/"),
                               home() + QStringLiteral("/./"), lenke + QStringLiteral("/")}) {
        EXPECT_FALSE(brisna::MinibilderotKanRyddes(sti)) << qPrintable(sti);
        brisna::Oppryddingsinfo info;
        info.Rot = sti;
        QString liste;
        EXPECT_EQ(brisna::MinibildeSkann(sti.isEmpty() ? home() : sti, info, liste, -1), 0);
        EXPECT_TRUE(liste.isEmpty()) << qPrintable(sti);
    }
    EXPECT_TRUE(brisna::MinibilderotKanRyddes(home() + QStringLiteral("/.ZOLK/")));
    EXPECT_TRUE(brisna::MinibilderotKanRyddes(rot_));
}

} // namespace
