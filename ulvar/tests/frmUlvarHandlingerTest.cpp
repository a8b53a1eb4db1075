#include "ulvar/frmUlvar.h"

#include "ulvar/frmKatalog.h"
#include "ulvar/mod1.h"
#include "ulvar/tests/Ulvarhjelp.h"

#include "controls/tree/zqTree.h"
#include "controls/zqCommand.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/system/Desktop.h"
#include "platform/system/OpenWithDialog.h"
#include "platform/system/PropertiesWindow.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/text/Settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

using ulvar::frmUlvar;
using zip_fixtures::File;
using zip_fixtures::Member;

platform::DesktopEntry Program(const QString& id, const QString& exec)
{
    platform::DesktopEntry entry;
    entry.id = id;
    entry.name = id;
    entry.exec = exec;
    return entry;
}

// The archive window over an archive of the test's, with a desktop whose programs only
// record what they were asked to open.
class frmUlvarHandlingerTest : public ulvar_test::UlvarTest {
protected:
    void SetUp() override
    {
        UlvarTest::SetUp();
        auto desktop = std::make_unique<platform::FakeDesktop>();
        desktop->setDefault("text/plain", Program("tekst.desktop", "tekst %f"));
        desktop->addApplication(Program("annen.desktop", "annen %F"));
        desktop_ = desktop.get();
        forrigeDesktop_ = platform::Desktop::install(std::move(desktop));
    }

    void TearDown() override
    {
        vindu_.reset();
        for (QWidget* vindu : QApplication::topLevelWidgets())
            if (qobject_cast<platform::PropertiesWindow*>(vindu) != nullptr)
                delete vindu;
        platform::Desktop::install(std::move(forrigeDesktop_));
        platform::SetProgramFolder(programMappe_);
        UlvarTest::TearDown();
    }

    frmUlvar& start(const QList<Member>& medlemmer, const QString& navn = "arkiv.zip")
    {
        vindu_ = std::make_unique<frmUlvar>(arkiv(medlemmer, navn), true);
        QCoreApplication::processEvents();
        return *vindu_;
    }

    QTreeWidget* liste() const { return vindu_->lvw1(); }

    // Marks the rows whose stored names are given.
    void merk(const QStringList& navn)
    {
        liste()->clearSelection();
        for (int i = 0; i < liste()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* rad = liste()->topLevelItem(i);
            rad->setSelected(navn.contains(frmUlvar::Medlemsnavn(rad)));
        }
    }

    QString temp(const QString& navn = {}) const { return ulvar::Ulvar().TempMappe + navn; }

    // The files extracted into the temporary folder so far.
    QStringList kopier() const
    {
        QStringList filer;
        if (platform::PathExists(temp()))
            for (const QString& fil : filejob_tests::ReadTree(temp()).keys())
                if (!fil.endsWith(u'/'))
                    filer.append(fil);
        return filer;
    }

    static QList<Member> Tekstfiler(int antall)
    {
        QList<Member> medlemmer;
        for (int i = 0; i < antall; ++i) {
            const QByteArray navn = QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
            medlemmer.append(File(navn, navn));
        }
        return medlemmer;
    }

    static QStringList Navn(const QList<Member>& medlemmer)
    {
        QStringList navn;
        for (const Member& m : medlemmer)
            navn.append(QString::fromUtf8(m.name));
        return navn;
    }

    platform::FakeDesktop* desktop_ = nullptr;
    std::unique_ptr<platform::Desktop> forrigeDesktop_;
    std::unique_ptr<frmUlvar> vindu_;
    QString programMappe_ = platform::ProgramFolder();
};

} // namespace

TEST_F(frmUlvarHandlingerTest, OpeningMoreThanFifteenAsksFirst)
{
    const struct {
        int merket;
        QList<int> svar;
        int sporsmal;
        int apnet;
    } tilfeller[] = {
        {15, {}, 0, 15},
        {16, {platform::vbNo}, 1, 0},
        {16, {platform::vbYes}, 1, 16},
    };
    for (const auto& t : tilfeller) {
        const QList<Member> medlemmer = Tekstfiler(t.merket);
        start(medlemmer);
        merk(Navn(medlemmer));
        platform::ScopedDialogAnswerer svar;
        for (const int s : t.svar)
            svar->answerMessage(s);
        const qsizetype forAntall = desktop_->launches().size();

        vindu_->findChild<QAction*>("mnuMusApne")->trigger();

        ASSERT_EQ(svar->questions().size(), t.sporsmal) << t.merket;
        if (t.sporsmal == 1) {
            EXPECT_EQ(svar->questions()[0].text,
                      "Hvis du velger å Åpne 16 filer samtidig,\nkan dette ta lang tid, og gjøre at "
                      "datamaskinen svarer tregt.\n\nVil du fortsette?");
            EXPECT_EQ(svar->questions()[0].style, platform::vbYesNo + platform::vbExclamation);
        }
        EXPECT_EQ(desktop_->launches().size() - forAntall, t.apnet) << t.merket;
        EXPECT_EQ(kopier().size(), t.merket) << "the copies are made before the question";
    }
}

TEST_F(frmUlvarHandlingerTest, AMemberOpensFromItsCopyWithItsFolderAsWorkingFolder)
{
    const QString latin1 = platform::DecodeFileName(QByteArray("Mapp\xe5"));
    start({File("docs/readme.txt", "les meg"), File("annet.txt", "annet")}, latin1 + "/arkiv.zip");
    merk({"docs/readme.txt"});

    vindu_->mnuMusApne_Click();

    ASSERT_EQ(desktop_->launches().size(), 1);
    const platform::FakeDesktop::Launch& start = desktop_->launches()[0];
    EXPECT_EQ(start.id, "tekst.desktop");
    EXPECT_EQ(start.arguments, (QStringList{"tekst", temp("docs/readme.txt")}));
    EXPECT_EQ(start.workingFolder, temp("docs/"));
    EXPECT_EQ(readFile(temp("docs/readme.txt")), "les meg");
    EXPECT_EQ(kopier(), QStringList{"docs/readme.txt"});
}

TEST_F(frmUlvarHandlingerTest, DoubleClickingAMemberOpensIt)
{
    start({File("a.txt", "a"), File("b.txt", "b")});
    vindu_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vindu_.get()));
    const QRect rad = liste()->visualItemRect(liste()->topLevelItem(1));

    // As the user's mouse gives it: the first click marks the row, the second opens it.
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, rad.center());
    QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, {}, rad.center());
    QTest::mouseRelease(liste()->viewport(), Qt::LeftButton, {}, rad.center());

    ASSERT_EQ(desktop_->launches().size(), 1);
    EXPECT_EQ(desktop_->launches()[0].arguments, (QStringList{"tekst", temp("b.txt")}));
}

TEST_F(frmUlvarHandlingerTest, DoubleClickingWithNothingMarkedExtractsAllAndOpensNothing)
{
    start({File("a.txt", "a"), File("b/c.txt", "c")});
    liste()->clearSelection();

    vindu_->mnuMusApne_Click();

    EXPECT_TRUE(desktop_->launches().isEmpty());
    EXPECT_EQ(kopier(), (QStringList{"a.txt", "b/c.txt"}));
    EXPECT_TRUE(vindu_->TempFiler().isEmpty());
}

TEST_F(frmUlvarHandlingerTest, AnArchiveInTheArchiveOpensInAFurtherUlvar)
{
    const QString program = path("program");
    filejob_tests::MakeFolders(program);
    platform::SetProgramFolder(program);
    const QString ut = path("startet.txt");
    platform::WriteFileAtomically(program + "/Ulvar",
                                  "#!/bin/sh\nprintf '%s' \"$1\" > '" + platform::EncodeFileName(ut) + "'\n");
    QFile::setPermissions(program + "/Ulvar", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    start({File("inner.zip", "PK"), File("a.txt", "a")});
    merk({"inner.zip"});

    vindu_->mnuMusApne_Click();

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ut) && !readFile(ut).isEmpty(); }, 10000));
    EXPECT_EQ(readFile(ut), platform::EncodeFileName(temp("inner.zip")));
    EXPECT_TRUE(desktop_->launches().isEmpty());
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST_F(frmUlvarHandlingerTest, AMissingUlvarIsTold)
{
    platform::SetProgramFolder(path("tom"));
    start({File("inner.zip", "PK")});
    merk({"inner.zip"});

    vindu_->mnuMusApne_Click();

    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].text, "Finner ikke programmet Ulvar.");
    EXPECT_EQ(svar_->questions()[0].style, platform::vbExclamation);
}

TEST_F(frmUlvarHandlingerTest, OpenWithWorksOnExactlyOneMarkedMember)
{
    start({File("a.txt", "a"), File("b.txt", "b")});
    for (const QStringList& merket : {QStringList{}, QStringList{"a.txt", "b.txt"}}) {
        merk(merket);
        vindu_->findChild<QAction*>("mnuMusApneI")->trigger();
        EXPECT_TRUE(svar_->questions().isEmpty()) << merket.size();
        EXPECT_TRUE(kopier().isEmpty()) << merket.size();
    }

    merk({"b.txt"});
    svar_->answerExec([](QDialog& dialog) {
        auto& velger = dynamic_cast<platform::OpenWithDialog&>(dialog);
        const QList<QListWidgetItem*> annen =
            velger.applicationList()->findItems("annen.desktop", Qt::MatchExactly);
        ASSERT_EQ(annen.size(), 1);
        velger.applicationList()->setCurrentItem(annen[0]);
        velger.accept();
    });
    vindu_->findChild<QAction*>("mnuMusApneI")->trigger();

    ASSERT_EQ(svar_->questions().size(), 1);
    ASSERT_EQ(desktop_->launches().size(), 1);
    EXPECT_EQ(desktop_->launches()[0].id, "annen.desktop");
    EXPECT_EQ(desktop_->launches()[0].arguments, (QStringList{"annen", temp("b.txt")}));
    EXPECT_EQ(desktop_->launches()[0].workingFolder, temp());
}

TEST_F(frmUlvarHandlingerTest, PropertiesShowOneMarkedMembersCopy)
{
    const auto egenskaper = [] {
        QList<platform::PropertiesWindow*> vinduer;
        for (QWidget* vindu : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<platform::PropertiesWindow*>(vindu))
                vinduer.append(e);
        return vinduer;
    };
    start({File("a.txt", "a"), File("b.txt", "bbb")});
    liste()->clearSelection();
    vindu_->findChild<QAction*>("mnuMusEgenskaper")->trigger();
    EXPECT_TRUE(egenskaper().isEmpty());
    EXPECT_TRUE(kopier().isEmpty());

    merk({"b.txt"});
    vindu_->findChild<QAction*>("mnuMusEgenskaper")->trigger();
    ASSERT_EQ(egenskaper().size(), 1);
    EXPECT_EQ(kopier(), QStringList{"b.txt"});
}

TEST_F(frmUlvarHandlingerTest, DraggingTwoMembersIntoAFolderCopiesThem)
{
    start({File("a.txt", "a"), File("d/b.txt", "b"), File("c.txt", "c")});
    merk({"a.txt", "d/b.txt"});

    const std::unique_ptr<QMimeData> data = vindu_->lvw1_OLEStartDrag();
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    EXPECT_TRUE(kopier().isEmpty()) << "nothing is extracted before the target asks";

    // The drop target: a folder that copies the files it is given.
    const QString mappe = path("mottak");
    filejob_tests::MakeFolders(mappe);
    const std::optional<platform::ClipboardFileList> filer = platform::FileListFromMimeData(*data);
    ASSERT_TRUE(filer.has_value());
    for (const QString& fil : filer->paths)
        platform::WriteFileAtomically(mappe + u'/' + ulvar::FinnFilnavn(fil), platform::ReadWholeFile(fil));

    EXPECT_EQ(filer->paths, (QStringList{temp("a.txt"), temp("d/b.txt")}));
    EXPECT_EQ(readFile(mappe + "/a.txt"), "a");
    EXPECT_EQ(readFile(mappe + "/b.txt"), "b");
    EXPECT_EQ(kopier(), (QStringList{"a.txt", "d/b.txt"})) << "the copies stay in the temporary folder";
}

TEST_F(frmUlvarHandlingerTest, MoreThanThreeHundredMarkedExtractNothing)
{
    const QList<Member> medlemmer = Tekstfiler(301);
    start(medlemmer);
    merk(Navn(medlemmer));
    svar_->answerMessage(platform::vbOK);

    vindu_->UnzipSelToTemp();

    EXPECT_TRUE(vindu_->TempFiler().isEmpty()) << "nothing was extracted, so nothing is handed on";
    EXPECT_TRUE(kopier().isEmpty());
    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_TRUE(svar_->questions()[0].text.contains("UnzipSelToTemp"));
}

// A member the extraction refuses has no copy: whatever lies where its name points is never
// opened, shown or handed over, while the other marked members are.
TEST_F(frmUlvarHandlingerTest, ARefusedMemberHandsOnNothingThatLiesWhereItsNamePoints)
{
    const auto egenskaper = [] {
        QStringList vinduer;
        for (QWidget* vindu : QApplication::topLevelWidgets())
            if (qobject_cast<platform::PropertiesWindow*>(vindu) != nullptr)
                vinduer.append(vindu->windowTitle());
        return vinduer;
    };
    qsizetype forAntall = 0;
    const struct {
        const char* hva;
        bool medOk; // the sound member is marked too
        std::function<QStringList()> gitt;
    } kommandoer[] = {
        {"Åpne", true,
         [&] {
             vindu_->findChild<QAction*>("mnuMusApne")->trigger();
             QStringList filer;
             for (const platform::FakeDesktop::Launch& start : desktop_->launches().mid(forAntall))
                 filer += start.arguments.mid(1);
             return filer;
         }},
        {"Egenskaper", false,
         [&] {
             vindu_->findChild<QAction*>("mnuMusEgenskaper")->trigger();
             return egenskaper();
         }},
        {"dra ut", true,
         [&] {
             const std::unique_ptr<QMimeData> data = vindu_->lvw1_OLEStartDrag();
             const std::optional<platform::ClipboardFileList> filer = platform::FileListFromMimeData(*data);
             return filer ? filer->paths : QStringList();
         }},
    };
    // The last is a Latin-1 name, stored without the UTF-8 mark.
    const QByteArray fiendtlige[] = {"../../x", "..\\..\\x", "/x", "../../bl\xe5.txt"};
    for (const QByteArray& navn : fiendtlige) {
        for (const auto& kommando : kommandoer) {
            SCOPED_TRACE(navn.toStdString() + " " + kommando.hva);
            Member fiendtlig = File(navn, "fra arkivet");
            fiendtlig.encoding = ZIP_FL_ENC_CP437;
            start({fiendtlig, File("ok.txt", "ok")});
            QString refusert;
            for (int i = 0; i < liste()->topLevelItemCount(); ++i)
                if (frmUlvar::Medlemsnavn(liste()->topLevelItem(i)) != "ok.txt")
                    refusert = frmUlvar::Medlemsnavn(liste()->topLevelItem(i));
            ASSERT_FALSE(refusert.isEmpty());
            // A file of someone else's waits where the name points from the temporary folder.
            const QString venter = QDir::cleanPath(temp(refusert));
            ASSERT_TRUE(venter.startsWith(root() + u'/')) << venter.toStdString();
            filejob_tests::MakeFolders(ulvar::StiUtenFilnavn(venter));
            platform::WriteFileAtomically(venter, "ikke fra arkivet");
            merk(kommando.medOk ? QStringList{refusert, "ok.txt"} : QStringList{refusert});
            forAntall = desktop_->launches().size();

            const QStringList gitt = kommando.gitt();

            for (const QString& fil : gitt)
                EXPECT_NE(QDir::cleanPath(fil), venter);
            EXPECT_EQ(gitt.size(), kommando.medOk ? 1 : 0) << gitt.join(u' ').toStdString();
            EXPECT_EQ(vindu_->TempFiler(), kommando.medOk ? QStringList{temp("ok.txt")} : QStringList());
            EXPECT_EQ(readFile(venter), "ikke fra arkivet");
            for (QWidget* vindu : QApplication::topLevelWidgets())
                if (qobject_cast<platform::PropertiesWindow*>(vindu) != nullptr)
                    delete vindu;
            vindu_.reset();
            filejob_tests::RemoveTree(temp());
            QFile::remove(venter);
        }
    }
}

TEST_F(frmUlvarHandlingerTest, ExtractToAFolderRunsThroughTheTimerAndTheDialog)
{
    const QString mal = path("mål");
    filejob_tests::MakeFolders(mal);
    platform::SaveSetting("Ulvar", "HovedVindu", "PakkUtKatalog", mal);
    start({File("a.txt", "a"), File("b/c.txt", "c"), File("d.txt", "d")});
    merk({"b/c.txt", "d.txt"});
    QStringList merkede;
    svar_->answerExec([&](QDialog& dialog) {
        auto& katalog = dynamic_cast<ulvar::frmKatalog&>(dialog);
        katalog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&katalog));
        katalog.cmdOk_Click();
    });

    vindu_->findChild<QAction*>("mnuFilPakkUt")->trigger();
    EXPECT_TRUE(vindu_->tmrPakkUt()->isActive());
    EXPECT_TRUE(svar_->questions().isEmpty()) << "not before the timer fires";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !svar_->questions().isEmpty(); }, 2000));

    EXPECT_EQ(svar_->questions()[0].title, "Velg utpakkingsmappe");
    EXPECT_EQ(ulvar::Ulvar().AntallMerket, 2);
    EXPECT_EQ(readFile(mal + "/b/c.txt"), "c");
    EXPECT_EQ(readFile(mal + "/d.txt"), "d");
    EXPECT_FALSE(platform::PathExists(mal + "/a.txt"));
}

// An archive zipped on Linux holds UTF-8 names without the UTF-8 mark. The list shows them,
// and opening, dragging and extracting to a folder write the files under those names; a
// name of code page 437, and Latin-1 bytes read as code page 437, alike.
TEST_F(frmUlvarHandlingerTest, NamesOfALinuxArchiveAreTheSameInTheListTheCopiesAndTheTarget)
{
    const QString laget = path("laget");
    filejob_tests::WriteTree(laget, {{QStringLiteral("dikt_øy.txt"), "dikt"},
                                     {QStringLiteral("bær/bok.txt"), "bok"},
                                     {platform::DecodeFileName("bl\xe5.txt"), "latin"}});
    const QString fil = path("linux.zip");
    ASSERT_TRUE(zip_fixtures::InfoZipArchive(laget, fil));
    Member dos = File("\x86"
                      "ble.txt",
                      "dos"); // 0x86 is "å" in code page 437
    dos.encoding = ZIP_FL_ENC_CP437;
    ASSERT_TRUE(zip_fixtures::AddToZip(fil, {dos}));
    const filejob_tests::Tree innhold{{QStringLiteral("bl\u03c3.txt"), "latin"},
                                      {QStringLiteral("bær/bok.txt"), "bok"},
                                      {QStringLiteral("dikt_øy.txt"), "dikt"},
                                      {QStringLiteral("åble.txt"), "dos"}};
    const QStringList navn = innhold.keys();
    vindu_ = std::make_unique<frmUlvar>(fil, true);
    QCoreApplication::processEvents();
    QStringList kopiene;
    for (const QString& n : navn)
        kopiene.append(temp(n));

    QStringList vist;
    QStringList lagret;
    for (int i = 0; i < liste()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* rad = liste()->topLevelItem(i);
        vist.append(rad->text(frmUlvar::KolSti) + rad->text(frmUlvar::KolNavn));
        lagret.append(frmUlvar::Medlemsnavn(rad));
    }
    vist.sort();
    lagret.sort();
    EXPECT_EQ(vist, navn);
    EXPECT_EQ(lagret, navn);

    merk(navn);
    vindu_->findChild<QAction*>("mnuMusApne")->trigger();
    QStringList apnet;
    for (const platform::FakeDesktop::Launch& start : desktop_->launches())
        apnet += start.arguments.mid(1);
    apnet.sort();
    EXPECT_EQ(apnet, kopiene);
    EXPECT_EQ(filejob_tests::ReadTree(temp()), innhold);

    filejob_tests::RemoveTree(temp());
    const std::unique_ptr<QMimeData> data = vindu_->lvw1_OLEStartDrag();
    const std::optional<platform::ClipboardFileList> dratt = platform::FileListFromMimeData(*data);
    ASSERT_TRUE(dratt.has_value());
    QStringList drattSortert = dratt->paths;
    drattSortert.sort();
    EXPECT_EQ(drattSortert, kopiene);
    EXPECT_EQ(filejob_tests::ReadTree(temp()), innhold);

    const QString mal = path("mål");
    filejob_tests::MakeFolders(mal);
    platform::SaveSetting("Ulvar", "HovedVindu", "PakkUtKatalog", mal);
    svar_->answerExec([&](QDialog& dialog) {
        auto& katalog = dynamic_cast<ulvar::frmKatalog&>(dialog);
        katalog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&katalog));
        katalog.cmdOk_Click();
    });
    vindu_->PakkUt();
    EXPECT_EQ(filejob_tests::ReadTree(mal), innhold);
}
