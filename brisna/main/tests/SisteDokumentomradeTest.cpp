/*
 * Checks the list of recently opened documents at two levels. The first fixture adds real files in
 * a temporary folder to a SisteDokumentliste and compares its order, its limit and the text it
 * saves and reads. The second starts the whole window on a list file written beforehand, clicks
 * the button that shows the menu, triggers menu items, and reads the file again after the window
 * has ended. A fake desktop records what is launched, and a dialog answerer supplies and records
 * the answers to questions.
 */
#include "platform/testing/OffscreenNotices.h"
#include "brisna/main/tests/Brisnastart.h"

#include "brisna/main/SisteDokumentliste.h"

#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/system/Desktop.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

using brisna::frmBrisna;
using brisna::SisteDokumentliste;

class SisteDokumentlisteTest : public testing_support::TempHome {
protected:
    // Makes the files and gives their paths.
    QStringList Filer(const QStringList& navn)
    {
        // The paths come back in the order of the names, so a test can point at a document by its
        // index. The files really exist, because adding to the list drops documents that are gone.
        QStringList stier;
        for (const QString& n : navn) {
            filejob_tests::WriteTree(root(), {{n, "x"}});
            stier.append(root() + u'/' + n);
        }
        return stier;
    }

    // Each add goes on top, so the list ends in the reverse order of stier.
    static void LeggTil(SisteDokumentliste& liste, const QStringList& stier)
    {
        for (const QString& sti : stier)
            liste.LeggTil(sti);
    }
};

TEST_F(SisteDokumentlisteTest, TheTwentySecondDocumentPushesTheOldestOut)
{
    QStringList navn;
    for (int i = 1; i <= 22; ++i)
        navn.append(QStringLiteral("dok%1.txt").arg(i));
    // With 22 paths and room for 21, dok22 is first, dok2 (index 1) is last and dok1 (index 0) has
    // fallen out.
    const QStringList stier = Filer(navn);
    SisteDokumentliste liste;
    LeggTil(liste, stier);
    ASSERT_EQ(liste.size(), 21);
    EXPECT_EQ(liste.Stier().first(), stier.last());
    EXPECT_EQ(liste.Stier().last(), stier[1]);
    EXPECT_FALSE(liste.Stier().contains(stier[0]));
}

TEST_F(SisteDokumentlisteTest, AReopenedDocumentMovesToTheTopAndAVanishedOneGoes)
{
    // Adding a, b, c, d gives d, c, b, a. Adding b again moves it instead of repeating it: b, d,
    // c, a.
    const QStringList stier = Filer({"a.txt", "b.txt", "c.txt", platform::DecodeFileName("d\xe5.txt")});
    SisteDokumentliste liste;
    LeggTil(liste, stier);
    liste.LeggTil(stier[1]);
    EXPECT_EQ(liste.Stier(), QStringList({stier[1], stier[3], stier[2], stier[0]}));

    platform::RemoveFile(stier[3]);
    platform::RemoveFile(stier[0]);
    // Deleting files does not change the list in itself. The next add does the clearing: a and d
    // go, and c moves ahead of b.
    EXPECT_EQ(liste.size(), 4);
    liste.LeggTil(stier[2]);
    EXPECT_EQ(liste.Stier(), QStringList({stier[2], stier[1]}));
}

TEST_F(SisteDokumentlisteTest, TheFileCarriesThePathsItCanAndNamesTheRest)
{
    // The third name holds the byte E5 alone, which is not valid UTF-8. Lagre leaves such a path
    // out of the file and returns it to the caller.
    const QStringList stier =
        Filer({"a.txt", QStringLiteral("blåbær.txt"), platform::DecodeFileName("bl\xe5.txt")});
    SisteDokumentliste liste;
    LeggTil(liste, stier);
    const QString fil = root() + QStringLiteral("/Data/SistAktiveFiler.txt");
    filejob_tests::MakeFolders(root() + QStringLiteral("/Data"));
    EXPECT_EQ(liste.Lagre(fil), QStringList({stier[2]}));
    // One quoted path to a line, ended by CR LF, with the latest document first.
    EXPECT_EQ(platform::ReadWholeFile(fil), QByteArray("\"") + platform::EncodeFileName(stier[1]) +
                                                "\"\r\n\"" + platform::EncodeFileName(stier[0]) + "\"\r\n");

    SisteDokumentliste lest;
    lest.Les(fil);
    EXPECT_EQ(lest.Stier(), QStringList({stier[1], stier[0]}));
    // A list file that does not exist reads as an empty list.
    SisteDokumentliste ingen;
    ingen.Les(root() + QStringLiteral("/finnes-ikke.txt"));
    EXPECT_TRUE(ingen.isEmpty());
}

TEST_F(SisteDokumentlisteTest, ReadingSkipsARepeatedPath)
{
    // The first place of a repeated path counts, so /a, /b, /a becomes /a, /b. The test makes
    // neither file: reading does not drop missing documents as adding does.
    filejob_tests::WriteTree(root(), {{QStringLiteral("liste.txt"), "\"/a\"\r\n\"/b\"\r\n\"/a\"\r\n"}});
    SisteDokumentliste liste;
    liste.Les(root() + QStringLiteral("/liste.txt"));
    EXPECT_EQ(liste.Stier(), QStringList({"/a", "/b"}));
}

class frmBrisnaSisteDokumenterTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        platform::DesktopEntry redigerer;
        redigerer.id = QStringLiteral("redigerer.desktop");
        redigerer.name = QStringLiteral("Redigerer");
        redigerer.exec = QStringLiteral("redigerer %F");
        auto skrivebord = std::make_unique<platform::FakeDesktop>();
        skrivebord->setDefault(QStringLiteral("text/plain"), redigerer);
        // Ownership passes to Desktop::install on the next line, so this plain pointer is kept to
        // read the launches from.
        skrivebord_ = skrivebord.get();
        forrige_ = platform::Desktop::install(std::move(skrivebord));
        mappe_ = root() + QStringLiteral("/dok");
        filejob_tests::WriteTree(mappe_,
                                 {{QStringLiteral("b.txt"), "b"}, {QStringLiteral("blåbær.txt"), "c"}});
    }

    void TearDown() override
    {
        // The window goes before the desktop is swapped back, so it does not outlive the fake it
        // was started with.
        vindu_.reset();
        platform::Desktop::install(std::move(forrige_));
        Brisnastart::TearDown();
    }

    QString Fil() const { return platform::DataFolderPath() + QStringLiteral("/SistAktiveFiler.txt"); }

    // Writes the same format as Lagre. Call it before Start, so that the window finds the list
    // when it reads it.
    void SkrivListe(const QStringList& stier)
    {
        QByteArray innhold;
        for (const QString& sti : stier)
            innhold += '"' + platform::EncodeFileName(sti) + "\"\r\n";
        filejob_tests::WriteTree(platform::DataFolderPath(),
                                 {{QStringLiteral("SistAktiveFiler.txt"), innhold}});
    }

    // Presses and releases the recent-documents button and gives the captions of the menu it
    // shows (none when it shows none); a disabled item is marked.
    QStringList Meny(frmBrisna& v, Qt::MouseButton knapp = Qt::LeftButton)
    {
        QTest::mouseClick(v.findChild<zqTButton*>("zqbLastDoc"), knapp);
        QMenu* meny = v.Menyer().PopupMeny(QStringLiteral("Recent"));
        // An empty list shows no menu, which callers see as an empty result.
        if (!meny->isVisible())
            return {};
        QStringList tekster;
        for (const QAction* punkt : meny->actions())
            tekster.append(punkt->isEnabled() || punkt->isSeparator()
                               ? punkt->text()
                               : QStringLiteral("(av) ") + punkt->text());
        // Hidden again so that isVisible in the next call tells about that call's own click.
        meny->hide();
        return tekster;
    }

    // The index counts the separator too: with two documents, 2 is the separator and 3 is "Tøm
    // listen". The tests show the menu with Meny first.
    static void Velg(frmBrisna& v, int i)
    {
        v.Menyer().PopupMeny(QStringLiteral("Recent"))->actions().at(i)->trigger();
    }

    QString mappe_;
    platform::FakeDesktop* skrivebord_ = nullptr;
    std::unique_ptr<platform::Desktop> forrige_;
    // The recorded questions add up through a whole test, also across a second Start.
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaSisteDokumenterTest, TheListSurvivesARestartWithTheReopenedDocumentFirst)
{
    const QString b = mappe_ + QStringLiteral("/b.txt");
    const QString blabaer = mappe_ + QStringLiteral("/blåbær.txt");
    // SetUp makes no such file, so the menu shows this document disabled.
    const QString borte = mappe_ + QStringLiteral("/borte.txt");
    SkrivListe({b, blabaer, borte});
    frmBrisna& v = Start();
    EXPECT_EQ(Meny(v), QStringList({"b.txt", "blåbær.txt", "(av) borte.txt", "", "Tøm listen"}));
    // Each document shows its file's icon.
    EXPECT_FALSE(v.Menyer().PopupMeny(QStringLiteral("Recent"))->actions().at(0)->icon().isNull());
    EXPECT_FALSE(v.Menyer().PopupMeny(QStringLiteral("Recent"))->actions().at(1)->icon().isNull());
    // The right button gives full paths where the left gives file names.
    EXPECT_EQ(Meny(v, Qt::RightButton), QStringList({b, blabaer, "(av) " + borte, "", "Tøm listen"}));

    Velg(v, 1);
    ASSERT_EQ(skrivebord_->launches().size(), 1);
    EXPECT_EQ(skrivebord_->launches()[0].arguments, QStringList({"redigerer", blabaer}));
    // Opening a document counts as adding it: blåbær.txt moves to the top and the missing
    // borte.txt disappears.
    EXPECT_EQ(Meny(v), QStringList({"blåbær.txt", "b.txt", "", "Tøm listen"}));

    Avslutt();
    EXPECT_EQ(platform::ReadWholeFile(Fil()),
              QByteArray("\"") + blabaer.toUtf8() + "\"\r\n\"" + b.toUtf8() + "\"\r\n");
    frmBrisna& igjen = Start();
    EXPECT_EQ(Meny(igjen), QStringList({"blåbær.txt", "b.txt", "", "Tøm listen"}));
    EXPECT_EQ(answerer->questions().size(), 0);
}

TEST_F(frmBrisnaSisteDokumenterTest, EmptyingTheListAlwaysAsks)
{
    SkrivListe({mappe_ + QStringLiteral("/b.txt"), mappe_ + QStringLiteral("/blåbær.txt")});
    frmBrisna& v = Start();
    Meny(v);
    // The answer must be ready before the item is triggered, since the question comes up during
    // the trigger.
    answerer->answerMessage(platform::vbCancel);
    Velg(v, 3);
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions()[0].text, QStringLiteral("Vil du tømme denne menylisten?"));
    EXPECT_EQ(answerer->questions()[0].style, platform::vbQuestion | platform::vbOKCancel);
    EXPECT_EQ(Meny(v).size(), 4);

    answerer->answerMessage(platform::vbOK);
    Velg(v, 3);
    EXPECT_EQ(Meny(v), QStringList());

    // One document: the menu still holds the separator and "Tøm listen", and it asks.
    SkrivListe({mappe_ + QStringLiteral("/b.txt")});
    frmBrisna& en = Start();
    Meny(en);
    answerer->answerMessage(platform::vbCancel);
    Velg(en, 2);
    // The first window asked twice, so this is the third question, at index 2.
    ASSERT_EQ(answerer->questions().size(), 3);
    EXPECT_EQ(answerer->questions()[2].text, QStringLiteral("Vil du tømme denne menylisten?"));
    EXPECT_EQ(answerer->questions()[2].style, platform::vbQuestion | platform::vbOKCancel);
    EXPECT_EQ(Meny(en), QStringList({"b.txt", "", "Tøm listen"})) << "Cancel keeps the document";

    answerer->answerMessage(platform::vbOK);
    Velg(en, 2);
    EXPECT_EQ(answerer->questions().size(), 4);
    EXPECT_EQ(Meny(en), QStringList());
    Avslutt();
    // The emptied list replaces the path that SkrivListe put in the file.
    EXPECT_EQ(platform::ReadWholeFile(Fil()), QByteArray());
}

} // namespace
