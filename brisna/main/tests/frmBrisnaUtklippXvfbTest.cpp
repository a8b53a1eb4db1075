// Cut, copy and paste with another program on the same X display, and the list menu as it
// pops up there. Run under Xvfb (the clipboard of the off-screen platform is the test's own).
#include "brisna/main/tests/Filkommandostart.h"

#include "brisna/core/modClipboard.h"

#include <QGuiApplication>
#include <QProcess>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;
using filejob_tests::ReadTree;

class frmBrisnaUtklippXvfbTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs a real X server";
        Filkommandostart::SetUp();
    }
    void TearDown() override
    {
        if (hjelper_.state() != QProcess::NotRunning) {
            hjelper_.kill();
            hjelper_.waitForFinished();
        }
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            Filkommandostart::TearDown();
    }

    // Starts the other program; the file names go percent-encoded, so every byte passes.
    void Hjelper(const QString& modus, const QStringList& stier = {})
    {
        QStringList argumenter = {QStringLiteral("-platform"), QStringLiteral("xcb"), modus};
        for (const QString& sti : stier)
            argumenter << QString::fromLatin1(platform::EncodeFileName(sti).toPercentEncoding("/"));
        hjelper_.start(QStringLiteral(UTKLIPPSHJELPER), argumenter);
        ASSERT_TRUE(hjelper_.waitForStarted());
    }

    // The other program's output lines, once it has printed `linje` or ended (the event loop
    // runs meanwhile, so this program can serve the clipboard it owns).
    QStringList Utskrift(const QString& linje = {})
    {
        const bool ferdig = QTest::qWaitFor(
            [&] {
                utskrift_ += QString::fromUtf8(hjelper_.readAllStandardOutput());
                return hjelper_.state() == QProcess::NotRunning ||
                       (!linje.isEmpty() && utskrift_.split(u'\n').contains(linje));
            },
            15000);
        EXPECT_TRUE(ferdig) << qPrintable(utskrift_);
        utskrift_ += QString::fromUtf8(hjelper_.readAllStandardOutput());
        return utskrift_.split(u'\n', Qt::SkipEmptyParts);
    }

    // A second folder tab to paste into, with the focus on its list.
    void ApneMaal(frmBrisna& v, const QString& maal)
    {
        filejob_tests::MakeFolders(maal);
        v.Faner().FaneNy(0, maal, true, false);
        const int n = v.Faner().AntallFaner() - 1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.Faner().lsvRapportA(n)->Path() == maal + u'/'; }, 5000));
        Tilstand().Fokuskontroll = 2;
    }

    QProcess hjelper_;
    QString utskrift_;
};

TEST_F(frmBrisnaUtklippXvfbTest, AnotherProgramReadsBrisnasCopyAndCutWithTheirMarkers)
{
    const QString latin = Navn("bl\xe5.txt");
    StartI("filer", {{latin, "b"}});
    Merk({mappe_ + u'/' + latin});
    ASSERT_TRUE(Rediger(1));
    Hjelper("les");
    const QByteArray uri =
        "uri:file://" + platform::EncodeFileName(mappe_ + u'/' + latin).toPercentEncoding("/");
    EXPECT_EQ(Utskrift(), (QStringList{"gnome:copy", "kde:0", QString::fromLatin1(uri)}));
    ASSERT_EQ(hjelper_.state(), QProcess::NotRunning);
    EXPECT_EQ(hjelper_.exitCode(), 0);

    utskrift_.clear();
    ASSERT_TRUE(Rediger(0));
    Hjelper("les");
    EXPECT_EQ(Utskrift(), (QStringList{"gnome:cut", "kde:1", QString::fromLatin1(uri)}));
}

TEST_F(frmBrisnaUtklippXvfbTest, AnotherProgramsCutMovesWhicheverMarkerItUses)
{
    const QString latin = Navn("fl\xf8tt.txt");
    frmBrisna& v = StartI("kilde", {{latin, "g"}, {"kde.txt", "k"}});
    ApneMaal(v, root() + "/maal");
    for (const auto& [modus, navn] : {std::pair{QStringLiteral("klipp"), latin},
                                      {QStringLiteral("kde-klipp"), QStringLiteral("kde.txt")}}) {
        utskrift_.clear();
        Hjelper(modus, {mappe_ + u'/' + navn});
        ASSERT_TRUE(Utskrift("klar").contains("klar"));
        ASSERT_TRUE(Rediger(2)) << qPrintable(modus);
        EXPECT_TRUE(ReadTree(root() + "/maal").contains(navn)) << qPrintable(modus);
        EXPECT_FALSE(ReadTree(mappe_).contains(navn)) << qPrintable(modus);
        hjelper_.kill();
        hjelper_.waitForFinished();
    }
}

TEST_F(frmBrisnaUtklippXvfbTest, AnotherProgramsCopyAfterABrisnaCutCopies)
{
    const QString latin = Navn("kopi \xe6.txt");
    frmBrisna& v = StartI("kilde", {{"klippet.txt", "k"}, {latin, "c"}});
    Merk({mappe_ + "/klippet.txt"});
    ASSERT_TRUE(Rediger(0));
    Hjelper("kopier", {mappe_ + u'/' + latin});
    ASSERT_TRUE(Utskrift("klar").contains("klar"));
    ApneMaal(v, root() + "/maal");
    ASSERT_TRUE(Rediger(2));
    EXPECT_EQ(ReadTree(root() + "/maal").value(latin), "c");
    EXPECT_TRUE(ReadTree(mappe_).contains(latin)) << "the other program copied";
    EXPECT_TRUE(ReadTree(mappe_).contains("klippet.txt"));
    EXPECT_FALSE(ReadTree(root() + "/maal").contains("klippet.txt"));
}

// The list menu shows the paste with the clipboard's count. The right button's release in
// the list pops it up through the same routine.
TEST_F(frmBrisnaUtklippXvfbTest, TheListMenuShowsThePasteCount)
{
    frmBrisna& v = StartI("filer", {{"a.txt", "a"}, {"b.txt", "b"}});
    Merk({mappe_ + "/a.txt", mappe_ + "/b.txt"});
    ASSERT_TRUE(Rediger(1));
    QMenu* mus = v.Menyer().PopupMeny("Mus");
    v.Menyer().VisPopupMeny({&v, mus, 6, 0, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return mus->isVisible(); }, 5000));
    EXPECT_EQ(Punkt("mnuMusLimInn")->text(), QStringLiteral("&Lim inn  (2 elementer)"));
    EXPECT_TRUE(Punkt("mnuMusLimInn")->isEnabled());
    mus->close();
}

TEST_F(frmBrisnaUtklippXvfbTest, CopyThenPasteInAnotherFolderCopies)
{
    const QString latin = Navn("\xe5pen.txt");
    frmBrisna& v = StartI("kilde", {{latin, "x"}});
    Merk({mappe_ + u'/' + latin});
    ASSERT_TRUE(Rediger(1));
    ApneMaal(v, root() + "/maal");
    ASSERT_TRUE(Rediger(2));
    EXPECT_EQ(ReadTree(root() + "/maal").value(latin), "x");
    EXPECT_EQ(ReadTree(mappe_).value(latin), "x");
}

} // namespace
