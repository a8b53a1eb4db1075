#include "brisna/dialogs/frmZip.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/dialogs/tests/Hjelpsider.h"
#include "common/CompactPath.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/zip/VBZipBas.h"
#include "platform/zip/tests/ZipReadBack.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_zip_test {

namespace {

using brisna::Tilstand;

// The main window as the zip dialog sees it: the active list, the folder tree, and whether
// the folder lists watch their folders.
class ZipHovedvindu : public brisna_test::FalskHovedvindu {
public:
    zqFileList* AktivListe() override { return &liste; }
    zqTree* Mappetre() override { return &tre; }
    void AutoOppdatering(bool bPa) override { autoOppdatering.append(bPa); }
    void Husholdning(bool bPa) override { husholdning.append(bPa); }

    zqFileList liste;
    zqTree tre;
    QList<bool> autoOppdatering;
    QList<bool> husholdning;
};

class frmZipTest : public brisna_test::Hjelpsider {
protected:
    void SetUp() override
    {
        Hjelpsider::SetUp();
        brisna::Vinduer() = {};
        kilde_ = root() + QStringLiteral("/kilde");
        maal_ = root() + QStringLiteral("/maal");
        platform::MakeFolderPath(kilde_);
        platform::MakeFolderPath(maal_);
        hoved_.liste.setMultiSelect(true);
        hoved_.liste.setShowFolders(true);
        Tilstand().ListeType = QStringLiteral("filer");
        Tilstand().AktivSti = kilde_;
        platform::VBZipBas() = {};
    }
    void TearDown() override
    {
        brisna::Vinduer() = {};
        Hjelpsider::TearDown();
    }

    void Skriv(const QString& relativ, const QByteArray& innhold = "innhold") const
    {
        filejob_tests::WriteTree(kilde_, {{relativ, innhold}});
    }

    // The folder listed in the active list, every row marked (or the first `merk`).
    void VisMappe(qint32 merk = -1)
    {
        hoved_.liste.show();
        hoved_.liste.setPath(kilde_);
        const qint32 antall = hoved_.liste.GetCount();
        for (qint32 i = 1; i <= (merk < 0 ? antall : merk); ++i)
            hoved_.liste.ListSelect(i);
    }

    // The dialog loaded as its opener loads it, set to make its archive in the target folder.
    std::unique_ptr<brisna::frmZip> Apne(const QString& filnavn = QStringLiteral("arkiv.zip"),
                                         const brisna::ZipBestilling& bestilling = {})
    {
        Tilstand().AktivSti = kilde_;
        auto vindu = std::make_unique<brisna::frmZip>(hoved_, bestilling);
        vindu->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(vindu.get()));
        Finn<QLineEdit>(*vindu, QStringLiteral("txtFilnavn"))->setText(filnavn);
        return vindu;
    }

    // The own folder chosen as the destination, through the folder picker.
    void VelgMaal(brisna::frmZip& vindu, const QString& mappe)
    {
        brisna::Vinduer().Katalog.apne = [mappe](brisna::iHovedvindu&) { Tilstand().ValgtMappe = mappe; };
        vindu.findChild<QWidget*>(QStringLiteral("cmdSti"))->setEnabled(true);
        Klikk(vindu, QStringLiteral("cmdSti"));
    }

    template <typename T> static T* Finn(QWidget& vindu, const QString& navn)
    {
        T* kontroll = vindu.findChild<T*>(navn);
        EXPECT_NE(kontroll, nullptr) << navn.toStdString();
        return kontroll;
    }

    static void Klikk(QWidget& vindu, const QString& navn)
    {
        QWidget* kontroll = Finn<QWidget>(vindu, navn);
        QTest::mouseClick(kontroll, Qt::LeftButton, {}, kontroll->rect().center());
    }

    QStringList Meldinger()
    {
        QStringList tekster;
        for (const platform::DialogQuestion& sporsmal : (*svar_)->questions())
            tekster.append(sporsmal.text);
        return tekster;
    }

    static QStringList Sortert(QList<QByteArray> navn)
    {
        QStringList tekster;
        for (const QByteArray& n : navn)
            tekster.append(platform::DecodeFileName(n));
        tekster.sort();
        return tekster;
    }

    ZipHovedvindu hoved_;
    QString kilde_;
    QString maal_;
    testing_support::QuietOffscreenNotices stille_;
    std::unique_ptr<platform::ScopedDialogAnswerer> svar_ =
        std::make_unique<platform::ScopedDialogAnswerer>();
};

// A folder tab packs the marked rows by their bare names under the tab's folder, a folder's
// contents with it, a Latin-1 name byte for byte; the chosen level is remembered as its text.
TEST_F(frmZipTest, MappefaneGirNavnUnderMappenOgHuskerNivaet)
{
    const QString latin = platform::DecodeFileName("bl\xe5"
                                                   "b\xe6r.txt");
    Skriv(latin);
    Skriv(QStringLiteral("a.txt"));
    Skriv(QStringLiteral("under/b.txt"));
    VisMappe();
    auto vindu = Apne();
    VelgMaal(*vindu, maal_ + u'/');
    Finn<QComboBox>(*vindu, QStringLiteral("cboCompr"))->setCurrentIndex(2);
    Klikk(*vindu, QStringLiteral("cmdKnapp(0)"));

    const QString arkiv = maal_ + QStringLiteral("/arkiv.zip");
    EXPECT_EQ(Meldinger(), QStringList());
    EXPECT_EQ(vindu->result(), QDialog::Accepted);
    EXPECT_EQ(zip_tests::UnzipTest(arkiv), 0);
    EXPECT_EQ(Sortert(zip_tests::UnzipNames(arkiv)),
              QStringList(
                  {QStringLiteral("a.txt"), latin, QStringLiteral("under/"), QStringLiteral("under/b.txt")}));
    EXPECT_EQ(zip_tests::ReadArchive(arkiv).entries.value(latin).data, QByteArray("innhold"));
    EXPECT_EQ(platform::VBZipBas().ZipOpsjoner.level, '5');
    EXPECT_EQ(hoved_.husholdning, QList<bool>({false, true}));
    EXPECT_EQ(hoved_.autoOppdatering, QList<bool>({false, true}));

    auto neste = Apne();
    EXPECT_EQ(Finn<QComboBox>(*neste, QStringLiteral("cboCompr"))->currentText(), QStringLiteral("Ekstra"));
    EXPECT_TRUE(Finn<zqCheckBox>(*neste, QStringLiteral("chkSti(1)"))->Value());
}

// Asked for the whole folder, the dialog packs every row of the list under the tree's folder,
// whatever is marked; asked for the marked items, only those.
TEST_F(frmZipTest, HeleMappenPakkerAlleRaderUnderTreetsMappe)
{
    const QString latin = platform::DecodeFileName("\xe6rfugl.txt");
    Skriv(QStringLiteral("a.txt"));
    Skriv(latin);
    Skriv(QStringLiteral("under/b.txt"));
    hoved_.tre.setGoToPath(kilde_);
    hoved_.tre.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hoved_.tre.Path() == kilde_; }));
    // The folder's first row, "under", is marked.
    VisMappe(1);
    const struct {
        bool heleMappen;
        QString status;
        QStringList navn;
    } tilfeller[] = {
        {true,
         QStringLiteral("1 mappe er klar for pakking til zip-fil."),
         {QStringLiteral("a.txt"), QStringLiteral("under/"), QStringLiteral("under/b.txt"), latin}},
        {false,
         QStringLiteral("1 elementer er klare for pakking til zip-fil."),
         {QStringLiteral("under/"), QStringLiteral("under/b.txt")}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.heleMappen);
        auto vindu = Apne(QStringLiteral("arkiv.zip"), brisna::ZipBestilling{t.heleMappen});
        EXPECT_EQ(Finn<zqShadeBox>(*vindu, QStringLiteral("shbStatus"))->Text(), t.status);
        VelgMaal(*vindu, maal_ + u'/');
        Klikk(*vindu, QStringLiteral("cmdKnapp(0)"));
        const QString arkiv = maal_ + QStringLiteral("/arkiv.zip");
        EXPECT_EQ(zip_tests::UnzipTest(arkiv), 0);
        EXPECT_EQ(Sortert(zip_tests::UnzipNames(arkiv)), t.navn);
        EXPECT_EQ(platform::VBZipBas().ZipOpsjoner.rootFolder, kilde_);
        platform::RemoveFile(arkiv);
    }
}

// A search or selection tab packs full paths without a root folder.
TEST_F(frmZipTest, SokefaneGirFulleStier)
{
    Skriv(QStringLiteral("x/a.txt"));
    Skriv(QStringLiteral("y/b.txt"));
    Tilstand().ListeType = QStringLiteral("sok");
    hoved_.liste.setFillMode(1);
    hoved_.liste.show();
    hoved_.liste.AddFile(kilde_ + QStringLiteral("/x/a.txt"));
    hoved_.liste.AddFile(kilde_ + QStringLiteral("/y/b.txt"));
    hoved_.liste.ListSelectAll();
    auto vindu = Apne();
    VelgMaal(*vindu, maal_ + u'/');
    Klikk(*vindu, QStringLiteral("cmdKnapp(0)"));

    const QString arkiv = maal_ + QStringLiteral("/arkiv.zip");
    EXPECT_EQ(zip_tests::UnzipTest(arkiv), 0);
    EXPECT_EQ(Sortert(zip_tests::UnzipNames(arkiv)),
              QStringList(
                  {kilde_.mid(1) + QStringLiteral("/x/a.txt"), kilde_.mid(1) + QStringLiteral("/y/b.txt")}));
    EXPECT_TRUE(platform::VBZipBas().ZipOpsjoner.rootFolder.isEmpty());
}

struct Navn {
    QString filnavn;
    QString kommentar;
    QString lagretKommentar;
};

// The name is used as typed, and a comment of blanks alone is none.
TEST_F(frmZipTest, NavnSomSkrevetOgBlankKommentarUtelates)
{
    Skriv(QStringLiteral("a.txt"));
    VisMappe();
    const Navn tilfeller[] = {
        {QStringLiteral("Filnavn"), QStringLiteral("   "), QString()},
        {QStringLiteral("med.zip"), QStringLiteral("  Ferie 2019 "), QStringLiteral("  Ferie 2019 ")},
        {platform::DecodeFileName("s\xf8ndag.zip"), QString(), QString()},
    };
    for (const Navn& t : tilfeller) {
        SCOPED_TRACE(t.filnavn.toStdString());
        auto vindu = Apne(t.filnavn);
        VelgMaal(*vindu, maal_);
        Finn<QPlainTextEdit>(*vindu, QStringLiteral("txtKommentar"))->setPlainText(t.kommentar);
        Klikk(*vindu, QStringLiteral("cmdKnapp(0)"));
        const zip_tests::StoredArchive lest = zip_tests::ReadArchive(maal_ + u'/' + t.filnavn);
        EXPECT_TRUE(lest.opened);
        EXPECT_EQ(lest.names, QStringList({QStringLiteral("a.txt")}));
        EXPECT_EQ(lest.comment, t.lagretKommentar);
        EXPECT_EQ(platform::VBZipBas().ZipOpsjoner.comment, !t.lagretKommentar.isEmpty());
    }
    EXPECT_EQ(zip_tests::UnzipTest(maal_ + QStringLiteral("/Filnavn")), 0);
    EXPECT_EQ(Meldinger(), QStringList());
}

// A name the archive cannot hold ends the run with 16 before anything is written, whoever writes
// the archive (with a comment libzip does), and the message names the file and why; the dialog
// stays open.
TEST_F(frmZipTest, NavnSomIkkeKanLagresNevnesIFeilmeldingen)
{
    const struct {
        const char* hva;
        QList<QByteArray> filer;
        QByteArray avvist;
        QString kommentar;
        QString grunn;
    } tilfeller[] = {
        {"styretegn",
         {"a\x01"
          "b.txt",
          "c.txt"},
         "a\x01"
         "b.txt",
         {},
         QStringLiteral("» har et tegn i navnet som ikke kan lagres i en zip-fil.")},
        {"styretegn med kommentar",
         {"a\x01"
          "b.txt",
          "c.txt"},
         "a\x01"
         "b.txt",
         QStringLiteral("Ferie"),
         QStringLiteral("» har et tegn i navnet som ikke kan lagres i en zip-fil.")},
        {"leses likt",
         {"\xcf\x83", "\xe5"},
         "\xe5",
         {},
         QStringLiteral("» ville fått samme navn i zip-filen som en annen fil.")},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        filejob_tests::RemoveTree(kilde_);
        platform::MakeFolderPath(kilde_);
        for (const QByteArray& fil : t.filer)
            Skriv(platform::DecodeFileName(fil));
        VisMappe();
        svar_.reset();
        svar_ = std::make_unique<platform::ScopedDialogAnswerer>();
        auto vindu = Apne();
        VelgMaal(*vindu, maal_);
        Finn<QPlainTextEdit>(*vindu, QStringLiteral("txtKommentar"))->setPlainText(t.kommentar);
        Klikk(*vindu, QStringLiteral("cmdKnapp(0)"));
        const QString fil = platform::DisplayName(kilde_ + u'/' + platform::DecodeFileName(t.avvist));
        EXPECT_EQ(Meldinger(), QStringList{QStringLiteral("OBS, noe gikk galt!\nFilen «") + fil + t.grunn});
        EXPECT_EQ((*svar_)->questions().constFirst().style, platform::vbCritical);
        EXPECT_FALSE(platform::PathExists(maal_ + QStringLiteral("/arkiv.zip")));
        EXPECT_TRUE(vindu->isVisible());
    }
}

// 999 marked items fit the library's name list; 1000 are refused at load, and the dialog
// closes itself without a run.
TEST_F(frmZipTest, NiHundreNittiNiGodtasTusenAvvises)
{
    for (int i = 0; i < 1000; ++i)
        Skriv(QStringLiteral("f%1.txt").arg(i, 4, 10, QChar(u'0')), QByteArray::number(i));
    VisMappe(999);
    auto vindu = Apne();
    VelgMaal(*vindu, maal_);
    Klikk(*vindu, QStringLiteral("cmdKnapp(0)"));
    EXPECT_EQ(zip_tests::UnzipNames(maal_ + QStringLiteral("/arkiv.zip")).size(), 999);
    EXPECT_EQ(zip_tests::UnzipTest(maal_ + QStringLiteral("/arkiv.zip")), 0);

    hoved_.liste.ListSelect(1000);
    brisna::frmZip avvist(hoved_, brisna::ZipBestilling{});
    EXPECT_EQ(Meldinger(),
              QStringList({QStringLiteral("Det er merket flere enn maks antall elementer som er 999, "
                                          "kan derfor ikke starte pakking til zip-fil.")}));
    EXPECT_FALSE(Finn<QWidget>(avvist, QStringLiteral("cmdKnapp(0)"))->isEnabled());
    EXPECT_TRUE(Finn<QWidget>(avvist, QStringLiteral("cmdKnapp(1)"))->isEnabled());
    avvist.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !avvist.isVisible(); }));
    EXPECT_EQ(avvist.result(), QDialog::Rejected);
    EXPECT_EQ(platform::ReadFolder(maal_).size(), 1);
    // Nothing was read at load, so nothing is stored over the own folder.
    EXPECT_EQ(
        platform::GetSetting(brisna::ProgramTittel, QStringLiteral("ZipVindu"), QStringLiteral("EgenBane")),
        maal_);

    // The whole folder counts the rows, marked or not.
    hoved_.liste.ListSelectClear();
    brisna::frmZip hele(hoved_, brisna::ZipBestilling{true});
    EXPECT_EQ(Meldinger().size(), 2);
    EXPECT_FALSE(Finn<QWidget>(hele, QStringLiteral("cmdKnapp(0)"))->isEnabled());
}

// Avbryt during a run stops the library at its next file: nothing is left on disk, the user
// is told, and the dialog goes only after the run has returned.
TEST_F(frmZipTest, AvbrytUnderKjoringLaggerIngenFil)
{
    // Enough files that the run still has some to add when the event loop first turns with files
    // added, even when the files are packed ahead on every processor of a busy machine.
    constexpr int Filer = 12000;
    for (int i = 0; i < Filer; ++i)
        Skriv(QStringLiteral("m%1/f%2.txt").arg(i % 30).arg(i), QByteArray(200, char('a' + i % 26)));
    VisMappe();
    auto vindu = Apne();
    VelgMaal(*vindu, maal_);
    // Avbryt is clicked once the run has added its first files, as the run lets the event
    // loop turn.
    int sett = 0;
    QTimer avbryt;
    avbryt.setInterval(0);
    QObject::connect(&avbryt, &QTimer::timeout, vindu.get(), [&] {
        sett = platform::VBZipBas().ZipTeller;
        if (sett == 0)
            return;
        avbryt.stop();
        Klikk(*vindu, QStringLiteral("cmdKnapp(1)"));
        EXPECT_TRUE(vindu->isVisible());
    });
    avbryt.start();
    Klikk(*vindu, QStringLiteral("cmdKnapp(0)"));

    EXPECT_GT(sett, 0);
    EXPECT_LT(platform::VBZipBas().ZipTeller, Filer);
    EXPECT_EQ(
        Meldinger(),
        QStringList({QStringLiteral("Pakkeprosessen ble avbrutt av bruker, ingen zip-fil ble opprettet.")}));
    EXPECT_TRUE(platform::IsEmptyFolder(maal_));
    EXPECT_FALSE(vindu->isVisible());
    EXPECT_EQ(vindu->result(), QDialog::Rejected);
}

struct Forhindring {
    const char* hva;
    QString filnavn;
    bool finnes;
    int svar; // the answer to the extension question; 0 when none is asked
    bool laget;
    QStringList meldinger;
};

// An existing archive is refused before anything is written; a ".zip" name for mail asks first.
TEST_F(frmZipTest, FinnesFraForOgEpostendelse)
{
    const QString sporsmal =
        QStringLiteral("Det er en god idé å endre eller fjerne filendelsen på zip-filer som sendes som "
                       "epostvedlegg,\nda mange "
                       "epostservere ikke aksepterer zip-filer som vedlegg.\n\nVil du endre filendelsen?");
    const Forhindring tilfeller[] = {
        {"finnes",
         QStringLiteral("arkiv.zip"),
         true,
         0,
         false,
         {QStringLiteral("Filen finnes fra før, velg et annet navn.")}},
        {"endre", QStringLiteral("arkiv.ZIP"), false, platform::vbYes, false, {sporsmal}},
        {"behold", QStringLiteral("arkiv.Zip"), false, platform::vbNo, true, {sporsmal}},
        {"annen endelse", QStringLiteral("arkiv.pak"), false, 0, true, {}},
    };
    Skriv(QStringLiteral("a.txt"));
    VisMappe();
    QStringList vedlegg;
    brisna::Vinduer().Mail.apne = [&](brisna::iHovedvindu&) { vedlegg = Tilstand().Vedlegg; };
    for (const Forhindring& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        filejob_tests::RemoveTree(maal_);
        platform::MakeFolder(maal_);
        vedlegg.clear();
        svar_.reset();
        svar_ = std::make_unique<platform::ScopedDialogAnswerer>();
        if (t.svar != 0)
            (*svar_)->answerMessage(t.svar);
        const QString arkiv = maal_ + u'/' + t.filnavn;
        if (t.finnes)
            platform::WriteFileAtomically(arkiv, "gammel");
        auto vindu = Apne(t.filnavn);
        VelgMaal(*vindu, maal_);
        QTest::mouseClick(Finn<QWidget>(*vindu, QStringLiteral("chkMail")), Qt::LeftButton);
        Klikk(*vindu, QStringLiteral("cmdKnapp(0)"));
        EXPECT_EQ(Meldinger(), t.meldinger);
        EXPECT_EQ(vindu->isVisible(), !t.laget);
        EXPECT_EQ(vedlegg, t.laget ? QStringList{arkiv} : QStringList{});
        if (t.finnes) {
            EXPECT_EQ(platform::ReadWholeFile(arkiv), QByteArray("gammel"));
        } else {
            EXPECT_EQ(platform::PathExists(arkiv), t.laget);
        }
        if (t.svar == platform::vbYes) {
            EXPECT_EQ(Finn<QLineEdit>(*vindu, QStringLiteral("txtFilnavn"))->selectedText(),
                      QStringLiteral("ZIP"));
        }
    }
}

// The mail box and the picker button are offered as the dialog opens.
TEST_F(frmZipTest, EpostOgMappevalgErTilbudt)
{
    VisMappe();
    auto vindu = Apne();
    EXPECT_TRUE(Finn<QWidget>(*vindu, QStringLiteral("chkMail"))->isEnabled());
    EXPECT_TRUE(Finn<QWidget>(*vindu, QStringLiteral("cmdSti"))->isEnabled());
}

// A cancelled picker keeps the own folder, yet the own folder stays the destination; both
// are stored when the dialog closes.
TEST_F(frmZipTest, AvbruttMappevalgBeholderEgenMappe)
{
    VisMappe();
    auto vindu = Apne();
    VelgMaal(*vindu, maal_ + u'/');
    // The status bar shortens a long path to its width, as deep as the temporary folder lies.
    auto* status = Finn<zqShadeBox>(*vindu, QStringLiteral("shbStatus"));
    const auto vist = [&](const QString& sti) {
        return common::CompactPath(vindu->fontMetrics(), sti, status->width());
    };
    Klikk(*vindu, QStringLiteral("chkSti(0)"));
    EXPECT_EQ(status->Text(), vist(kilde_));
    VelgMaal(*vindu, QString());
    EXPECT_TRUE(Finn<zqCheckBox>(*vindu, QStringLiteral("chkSti(1)"))->Value());
    EXPECT_EQ(status->Text(), vist(maal_ + u'/'));
    Klikk(*vindu, QStringLiteral("cmdKnapp(1)"));
    EXPECT_EQ(
        platform::GetSetting(brisna::ProgramTittel, QStringLiteral("ZipVindu"), QStringLiteral("EgenBane")),
        maal_ + u'/');
    EXPECT_EQ(
        platform::GetSetting(brisna::ProgramTittel, QStringLiteral("ZipVindu"), QStringLiteral("BaneValg")),
        QStringLiteral("1"));
    EXPECT_EQ(platform::VBZipBas().ZipAvbryt, 1);
}

} // namespace

} // namespace frm_zip_test
