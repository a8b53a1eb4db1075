/*
 * Drives the converter window through real mouse and key events and checks what it leaves on disk,
 * in its rows and in its messages. A test writes pictures into a temporary folder, and the fixture
 * passes their paths to the window through the shared state, which has to be filled before the
 * window is constructed. Dialogs are answered by a scripted answerer that also records what was
 * asked, while the folder chooser and the full-screen view are replaced by callbacks. A click on a
 * conversion button returns when the work is over, so results can be read straight after it.
 */
#include "brisna/image/frmKonverter.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "controls/zqSlider.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellInfo.h"
#include "platform/image/ImageFileReader.h"
#include "platform/testing/FileAppearsOnOpen.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/NestedDoEvents.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using brisna::Tilstand;
using platform::DialogQuestion;
using namespace image_fixtures;

const QString Fullfort = QStringLiteral("Konvertering er fullført.");
// Ends in a comma because it is just the beginning of the warning; tests match it with startsWith,
// while Fullfort is compared whole.
const QString RodeRader = QStringLiteral("Filene i fillisten som er merket rødt ble ikke konvertert,");

// The converter over images in a folder with a Latin-1 name, every question answered through
// the dialog service.
class frmKonverterTest : public testing_support::TempHome {
protected:
    // The base class goes first since the folder and the reset state belong inside its temporary
    // home; TearDown undoes this in the opposite order.
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::ProgramMapperSett();
        brisna::FargeTemaSett(0);
        // The single byte e5 is not valid UTF-8, so the name has to pass through DecodeFileName
        // instead of an ordinary QString literal.
        mappe_ = path(platform::DecodeFileName("bl\xe5"));
    }
    // The window must go first: its destruction stores settings and removes its preview file,
    // which needs the temporary home and the shared state still in place. The callbacks are
    // emptied next, as they may hold references to locals of the finished test.
    void TearDown() override
    {
        vindu_.reset();
        brisna::Vinduer().Katalog = {};
        brisna::Vinduer().Fullskjerm = {};
        brisna::FargeTemaPalettTom();
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    // Writes a genuine JPEG of quality 90 and returns its full path. The name is given as bytes so
    // that tests can use Latin-1 letters in it.
    QString Bilde(const QByteArray& navn, const QSize& storrelse = {64, 48})
    {
        return writeFile(platform::DecodeFileName("bl\xe5/" + navn),
                         Encoded(Quarters(storrelse.width(), storrelse.height()), "jpeg", 90));
    }
    // Just composes a path in the picture folder and creates nothing, so it also serves for
    // targets that should not exist yet.
    QString Fil(const QByteArray& navn) const { return mappe_ + u'/' + platform::DecodeFileName(navn); }
    // Reads the dimensions from the file on disk, so it checks what was written and not what the
    // window believes.
    static QSize Storrelse(const QString& fil) { return platform::ImageFileReader(fil).size(); }

    // When a window is already open, the new one is constructed before the assignment destroys the
    // old one. Pointers fetched with Finn from the earlier window are dead afterwards.
    brisna::frmKonverter& Apne(const QStringList& filer)
    {
        Tilstand().KonverterFiler = filer;
        vindu_ = std::make_unique<brisna::frmKonverter>(hoved_);
        vindu_->show();
        Vent();
        return *vindu_;
    }
    // Showing the picture is delayed by the timer tmrVis. Waiting until it is inactive, for at
    // most two seconds, and then handling queued events keeps a test from clicking a window that
    // is still loading.
    void Vent()
    {
        QTimer* tmrVis = vindu_->findChild<QTimer*>(QStringLiteral("tmrVis"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tmrVis->isActive(); }, 2000));
        QCoreApplication::processEvents();
    }
    // Looks up a control by object name and type. A wrong name is reported with the name itself,
    // since an ASSERT cannot be used in a function that returns a value.
    template <typename T> T* Finn(const QString& navn) const
    {
        T* kontroll = vindu_->findChild<T*>(navn);
        EXPECT_NE(kontroll, nullptr) << navn.toStdString();
        return kontroll;
    }
    QWidget* Kontroll(const QString& navn) const { return Finn<QWidget>(navn); }
    zqFileList* Liste() const { return Finn<zqFileList>(QStringLiteral("lvw1")); }
    // Sends a left click to the middle of the control, so it takes the same route as a user's
    // click, including the check that the control is enabled.
    static void Klikk(QWidget* kontroll)
    {
        QTest::mouseClick(kontroll, Qt::LeftButton, {},
                          QPoint(kontroll->width() / 2, kontroll->height() / 2));
    }
    // Button 0 saves the single marked picture, 1 starts the batch and 2 is STOPP.
    void KlikkKnapp(int i) { Klikk(Kontroll(QStringLiteral("cmdKonverter(%1)").arg(i))); }

    // STOPP is pressed as soon as it shows; `stoppVist` tells whether it showed with Lukk off.
    std::unique_ptr<QTimer> TrykkStoppNarDenVises(bool& stoppVist)
    {
        // With interval 0 the timer fires on each turn of the event loop, so it gets its chance
        // when the batch handles events between files. The caller must keep the returned timer and
        // `stoppVist` alive until the batch is over.
        auto vakt = std::make_unique<QTimer>();
        vakt->setInterval(0);
        // The lambda takes the raw pointer because the unique_ptr is handed to the caller; the
        // timer object itself stays at the same address.
        QObject::connect(vakt.get(), &QTimer::timeout, [this, &stoppVist, v = vakt.get()] {
            QWidget* stopp = Kontroll(QStringLiteral("cmdKonverter(2)"));
            if (!stopp->isVisible())
                return;
            // Stopped before the click, since handling the click could run events and let the
            // timer press STOPP a second time.
            v->stop();
            // Read before the click, because pressing STOPP may change which buttons are enabled.
            stoppVist = stopp->isEnabled() && !Kontroll(QStringLiteral("cmdLukk"))->isEnabled();
            Klikk(stopp);
        });
        vakt->start();
        return vakt;
    }

    // Opens six pictures, lets `start` begin their batch and presses STOPP as soon as it shows;
    // true when STOPP was the one button to press then.
    bool StoppEtBatchStartetAv(const std::function<void()>& start)
    {
        QStringList filer;
        for (int i = 0; i < 6; ++i)
            filer << Bilde(QByteArray("f") + QByteArray::number(i) + ".jpg");
        Apne(filer);
        bool stoppVist = false;
        // The watcher has to run before `start`, which does not return until the batch has ended.
        // Holding it in a local keeps the timer alive for that time.
        const auto vakt = TrykkStoppNarDenVises(stoppVist);
        start();
        return stoppVist;
    }
    // Takes the position in the list, which is one less than the format number: position 2 is
    // format 3, PNG.
    void VelgFormat(int i) { Finn<QComboBox>(QStringLiteral("cboSaveAs"))->setCurrentIndex(i); }
    // The last message box asked, with its style.
    DialogQuestion SisteMelding()
    {
        // Searches backwards and skips file dialogs, so a save dialog asked later does not hide
        // the message. With no questions the index starts at -1 and the loop is not entered, which
        // the signed qsizetype makes possible; the empty result then fails a text comparison.
        for (qsizetype i = svar_->questions().size() - 1; i >= 0; --i)
            if (svar_->questions().at(i).kind == DialogQuestion::Message)
                return svar_->questions().at(i);
        return {};
    }
    void VelgMappe(const QString& valgt)
    {
        // The chooser hands its answer back through ValgtMappe. The path is captured by value
        // because the callback runs later, when cmdMappe is clicked.
        brisna::Vinduer().Katalog.apne = [valgt](brisna::iHovedvindu&) { Tilstand().ValgtMappe = valgt; };
    }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    brisna_test::FalskHovedvindu hoved_;
    QString mappe_;
    // Declared last so that it is destroyed before the main window it was given and before the
    // dialog answerer.
    std::unique_ptr<brisna::frmKonverter> vindu_;
};

} // namespace

TEST_F(frmKonverterTest, OneFileLeavesTheBatchPanelOffAndConvertsTheMarkedImageByTheChosenFilter)
{
    const QString a = Bilde("a.jpg");
    Apne({a});
    // These controls belong to the batch and need at least two files.
    for (const char* navn :
         {"cmdKonverter(1)", "cmdMappe", "optBane(0)", "optBane(1)", "cboSaveAs", "lblSize(3)"})
        EXPECT_FALSE(Kontroll(QString::fromLatin1(navn))->isEnabled()) << navn;
    EXPECT_TRUE(Kontroll(QStringLiteral("cmdKonverter(0)"))->isEnabled());
    EXPECT_EQ(Finn<QLabel>(QStringLiteral("lblSize(1)"))->text(), QStringLiteral("64 (br) x 48 (hø) piks."));

    // Filter 3 is PNG. The source is a JPEG, so the signature checked below proves that the
    // picture was encoded again and not just copied.
    svar_->answerFiles({Fil("kopi.png")}, 3);
    KlikkKnapp(0);
    ASSERT_EQ(svar_->questions().size(), 1);
    const platform::FileDialogRequest& lagre = svar_->questions().first().file;
    // The dialog is offered the name without an extension; filter 2 and ".jpg" carry the source's
    // format.
    EXPECT_EQ(lagre.fileName, Fil("a"));
    EXPECT_EQ(lagre.filterIndex, 2);
    EXPECT_EQ(lagre.defaultExtension, QStringLiteral(".jpg"));
    EXPECT_TRUE(lagre.confirmOverwrite);
    platform::ImageFileReader png(Fil("kopi.png"));
    EXPECT_EQ(png.size(), QSize(64, 48));
    EXPECT_EQ(readFile(Fil("kopi.png")).left(4), QByteArray("\x89PNG"));

    // A cancelled dialog still counts as a question, hence two, but the folder keeps just a.jpg
    // and kopi.png.
    svar_->answerCancel();
    KlikkKnapp(0);
    EXPECT_EQ(svar_->questions().size(), 2);
    EXPECT_EQ(platform::ReadFolder(mappe_).size(), 2);
}

// In "Lagre som" a name holding "*" or "?", typed and Enter, filters the dialog's list: the dialog
// stays, and no file of such a name is written.
TEST_F(frmKonverterTest, APatternTypedInLagreSomFiltersTheListAndWritesNothing)
{
    Apne({Bilde("a.jpg")});
    // Lets the real save dialog open in place of the scripted answers; the empty question list at
    // the end confirms that none of those was used.
    const testing_support::ScopedRealDialogs ekte;
    QStringList titler;
    // Each step acts on the dialog that is open at that moment. Three equal titles show that
    // neither pattern closed it, and Escape in the last step ends it without a choice.
    testing_support::ModalDriver driver({
        [&](QWidget* vindu) {
            titler << vindu->windowTitle();
            testing_support::TypeFileName(vindu, QStringLiteral("*"));
        },
        [&](QWidget* vindu) {
            titler << vindu->windowTitle();
            testing_support::TypeFileName(vindu, QStringLiteral("*.png"));
        },
        [&](QWidget* vindu) {
            titler << vindu->windowTitle();
            QTest::keyClick(vindu, Qt::Key_Escape);
        },
    });
    KlikkKnapp(0);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(titler, QStringList(3, QStringLiteral("Lagre som")));
    // Searches the whole temporary tree, so a file written outside the picture folder would be
    // found too. Inside the brackets * and ? stand for themselves.
    EXPECT_EQ(filejob_tests::FilesBelow(root()).filter(QRegularExpression(QStringLiteral("[*?]"))),
              QStringList());
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST_F(frmKonverterTest, SingleConversionOfAnUndecodableFileSaysSo)
{
    const QString odelagt = writeFile(platform::DecodeFileName("bl\xe5/odelagt.jpg"), "ikke et bilde");
    const QString pcx = writeFile(platform::DecodeFileName("bl\xe5/odelagt.pcx"), "ikke et bilde");
    // Both files hold plain text behind a picture extension, so the failure comes from decoding
    // the content.
    for (const QString& fil : {odelagt, pcx}) {
        Apne({fil});
        svar_->answerFiles({Fil("kopi.jpg")}, 2);
        KlikkKnapp(0);
        EXPECT_EQ(SisteMelding().text, QStringLiteral("Feil ved lagring til fil! Status Kode: 1"));
        // The style is a set of flags, so just the critical bits are compared.
        EXPECT_EQ(SisteMelding().style & platform::vbCritical, platform::vbCritical);
        EXPECT_FALSE(platform::PathExists(Fil("kopi.jpg")));
    }
}

TEST_F(frmKonverterTest, BatchBesideTheOriginalNeverOverwritesAndFindsTheNextFreeName)
{
    const QString a = Bilde("a.jpg");
    const QString b = Bilde("b.jpg");
    Apne({a, b});
    KlikkKnapp(1);
    EXPECT_EQ(SisteMelding().text, Fullfort);
    EXPECT_EQ(SisteMelding().title, QStringLiteral("Konvertering"));
    EXPECT_TRUE(platform::PathExists(Fil("a(1).jpg")));
    EXPECT_TRUE(platform::PathExists(Fil("b(1).jpg")));
    // The second run starts from the same two originals. As a(1).jpg now exists, a.jpg goes to
    // a(2).jpg.
    KlikkKnapp(1);
    EXPECT_TRUE(platform::PathExists(Fil("a(2).jpg")));
    EXPECT_EQ(Storrelse(Fil("a(2).jpg")), QSize(64, 48));

    // With PNG the target is a.png, which is free, so it gets no number.
    VelgFormat(2);
    KlikkKnapp(1);
    EXPECT_EQ(readFile(Fil("a.png")).left(4), QByteArray("\x89PNG"));
    EXPECT_FALSE(Kontroll(QStringLiteral("cmdKonverter(2)"))->isVisible());
    EXPECT_TRUE(Kontroll(QStringLiteral("cmdKonverter(1)"))->isEnabled());
}

TEST_F(frmKonverterTest, ExistingTargetInTheChosenFolderTurnsItsRowRedAndEndsWithTheWarning)
{
    const QString a = Bilde("a.jpg");
    const QString b = Bilde("b.jpg");
    const QString egen = path(platform::DecodeFileName("kopier\xe6"));
    // Only a.jpg is taken beforehand, so one run covers both a refused and a written target.
    writeFile(platform::DecodeFileName("kopier\xe6/a.jpg"), "fra f\xf8r");
    VelgMappe(egen + u'/');
    Apne({a, b});
    ASSERT_TRUE(Kontroll(QStringLiteral("cmdMappe"))->isEnabled());
    // Choosing a folder also switches the batch over to it, which the option and the tooltip
    // confirm before the conversion starts.
    Klikk(Kontroll(QStringLiteral("cmdMappe")));
    EXPECT_EQ(vindu_->EgenBane(), egen + u'/');
    EXPECT_TRUE(Finn<zqCheckBox>(QStringLiteral("optBane(1)"))->Value());
    EXPECT_EQ(Finn<zqShadeBox>(QStringLiteral("shbSkalerTopp(2)"))->toolTip(), egen + u'/');

    KlikkKnapp(1);
    EXPECT_EQ(readFile(egen + QStringLiteral("/a.jpg")), QByteArray("fra f\xf8r"));
    EXPECT_EQ(Storrelse(egen + QStringLiteral("/b.jpg")), QSize(64, 48));
    // Rows count from 1 and 255 is red, so row 1 is a.jpg, the refused one, and row 2 is b.jpg.
    EXPECT_EQ(Liste()->ItemColor(1), 255u);
    EXPECT_NE(Liste()->ItemColor(2), 255u);
    EXPECT_TRUE(SisteMelding().text.startsWith(RodeRader));
    EXPECT_EQ(SisteMelding().style & platform::vbExclamation, platform::vbExclamation);
    EXPECT_EQ(Liste()->GetSelectedCount(), 0);
}

// A file that another writer puts under the target's name after the name was found free,
// while the image is being converted, is never written over: beside the original the copy
// takes the next free name, in the chosen folder its row turns red. The other writer comes the
// moment the converter opens its source; where the converter was quicker it is tried again.
TEST_F(frmKonverterTest, AFileAppearingWhileTheImageIsConvertedIsNeverWrittenOver)
{
    const QString egen = path(platform::DecodeFileName("kopier\xe6"));
    platform::MakeFolderPath(egen);
    const QByteArray annen("en annen skrev her");
    for (const bool iEgenMappe : {false, true}) {
        SCOPED_TRACE(iEgenMappe ? "chosen folder" : "beside the original");
        bool kom = false;
        // Up to ten tries, each with a new name, so files left by an earlier try cannot shift the
        // expected number.
        for (int forsok = 0; forsok < 10 && !kom; ++forsok) {
            const QByteArray navn = "st\xf8r" + QByteArray::number(forsok) + (iEgenMappe ? "e" : "b");
            const QString kilde = Bilde(navn + ".jpg", {2400, 1800});
            // For try 0 the target is stør0e.jpg in the chosen folder, or stør0b(1).jpg beside the
            // original stør0b.jpg.
            const QString mal =
                iEgenMappe ? egen + u'/' + platform::DecodeFileName(navn + ".jpg") : Fil(navn + "(1).jpg");
            if (iEgenMappe)
                VelgMappe(egen + u'/');
            // The small second picture is there because the batch button is off for a single file.
            Apne({kilde, Bilde(navn + "-liten.jpg")});
            if (iEgenMappe)
                Klikk(Kontroll(QStringLiteral("cmdMappe")));
            // Must be in place before the click, as it reacts to the opening of the source and
            // then puts its own text under the target's name.
            testing_support::FileAppearsOnOpen skriver(kilde, mal, annen);
            KlikkKnapp(1);
            kom = skriver.made();
            if (!kom)
                continue;
            EXPECT_EQ(readFile(mal), annen);
            if (iEgenMappe) {
                EXPECT_EQ(Liste()->ItemColor(1), 255u);
                EXPECT_TRUE(SisteMelding().text.startsWith(RodeRader));
            } else {
                // Number 1 was found free but is taken by the time the copy is ready, so the
                // full-size picture ends up under number 2.
                EXPECT_EQ(Storrelse(Fil(navn + "(2).jpg")), QSize(2400, 1800));
                EXPECT_EQ(SisteMelding().text, Fullfort);
            }
            // Neither a refused nor a renamed target may leave a temporary file behind in either
            // folder.
            for (const QString& mappe : {mappe_, egen}) {
                for (const platform::FolderEntry& oppforing : platform::ReadFolder(mappe))
                    EXPECT_FALSE(oppforing.name.startsWith(QStringLiteral(".~lagrer-"))) << qPrintable(mappe);
            }
        }
        // Without this the test would pass without having checked anything when the other writer
        // was late in each try.
        EXPECT_TRUE(kom) << "the other writer never came before the converter";
    }
}

TEST_F(frmKonverterTest, MissingChosenFolderIsCreatedOneLevelOrTheChoiceIsAskedAgain)
{
    const QString a = Bilde("a.jpg");
    const QString b = Bilde("b.jpg");
    const QString ny = path("ny");
    VelgMappe(ny + u'/');
    Apne({a, b});
    Klikk(Kontroll(QStringLiteral("cmdMappe")));
    KlikkKnapp(1);
    EXPECT_TRUE(platform::PathExists(ny + QStringLiteral("/a.jpg")));

    // Here two levels are absent, mangler and her, and the batch creates at most the last one.
    VelgMappe(root() + QStringLiteral("/mangler/her/"));
    Klikk(Kontroll(QStringLiteral("cmdMappe")));
    int valg = 0;
    // Installed after the click on cmdMappe, so `valg` counts just the time the batch itself asks
    // again. Clearing ValgtMappe is the answer of a user who chose nothing.
    brisna::Vinduer().Katalog.apne = [&](brisna::iHovedvindu&) {
        ++valg;
        Tilstand().ValgtMappe.clear();
    };
    KlikkKnapp(1);
    EXPECT_TRUE(SisteMelding().text.startsWith(
        QStringLiteral("Klarer ikke å finne eller opprette den egendefinerte mappen, ")));
    EXPECT_EQ(valg, 1);
    // The upper level must not be left behind as a half-made path either.
    EXPECT_FALSE(platform::PathExists(root() + QStringLiteral("/mangler")));
}

TEST_F(frmKonverterTest, UndecodableFilesInABatchTurnRedWhileTheOthersAreConverted)
{
    const QString ok1 = Bilde("ok1.jpg");
    const QString odelagt = writeFile(platform::DecodeFileName("bl\xe5/odelagt.jpg"), "ikke et bilde");
    const QString pcx = writeFile(platform::DecodeFileName("bl\xe5/odelagt.pcx"), "ikke et bilde");
    const QString ok2 = Bilde("ok2.jpg");
    // The two bad files stand between good ones, so ok2.jpg shows that the batch goes on after a
    // failure.
    Apne({ok1, odelagt, pcx, ok2});
    KlikkKnapp(1);
    EXPECT_EQ(Liste()->ItemColor(2), 255u);
    EXPECT_EQ(Liste()->ItemColor(3), 255u);
    EXPECT_NE(Liste()->ItemColor(1), 255u);
    EXPECT_NE(Liste()->ItemColor(4), 255u);
    EXPECT_TRUE(platform::PathExists(Fil("ok1(1).jpg")));
    EXPECT_TRUE(platform::PathExists(Fil("ok2(1).jpg")));
    EXPECT_FALSE(platform::PathExists(Fil("odelagt(1).jpg")));
    EXPECT_TRUE(SisteMelding().text.startsWith(RodeRader));
}

TEST_F(frmKonverterTest, SizeBoxesOnlyShrinkKeepingTheAspect)
{
    const QString liten = Bilde("liten.jpg", {640, 480});
    const QString stor = Bilde("stor.jpg", {2560, 1920});
    Apne({liten, stor});
    Klikk(Kontroll(QStringLiteral("optSkaler(1)")));
    // The box is 1280 wide: 2560 x 1920 is halved to 1280 x 960, while 640 x 480 already fits and
    // keeps its size.
    EXPECT_EQ(vindu_->NyBredde(), 1280);
    KlikkKnapp(1);
    EXPECT_EQ(Storrelse(Fil("liten(1).jpg")), QSize(640, 480));
    EXPECT_EQ(Storrelse(Fil("stor(1).jpg")), QSize(1280, 960));

    // The preview follows the same box.
    Klikk(Kontroll(QStringLiteral("chkVis")));
    EXPECT_EQ(Storrelse(vindu_->ForhandsvisningFil()), QSize(640, 480));
    EXPECT_TRUE(Finn<QLabel>(QStringLiteral("lblByte"))->text().startsWith(QStringLiteral("Filstørrelse, ")));
    EXPECT_TRUE(Finn<QLabel>(QStringLiteral("lblByte"))->text().contains(QStringLiteral(" KB ---> ")));
}

TEST_F(frmKonverterTest, CustomSideBelowThirteenIsNotTaken)
{
    Apne({Bilde("a.jpg", {640, 480}), Bilde("b.jpg")});
    auto* bredde = Finn<QLineEdit>(QStringLiteral("txtSkaler(0)"));
    EXPECT_FALSE(bredde->isEnabled());
    Klikk(Kontroll(QStringLiteral("optSkaler(4)")));
    ASSERT_TRUE(bredde->isEnabled());
    EXPECT_EQ(vindu_->NyBredde(), 320);
    EXPECT_EQ(vindu_->NyHoyde(), 200);
    // An empty box changes nothing, and neither does 5, so the width stays at 320.
    bredde->clear();
    QTest::keyClicks(bredde, QStringLiteral("5"));
    EXPECT_EQ(vindu_->NyBredde(), 320);
    bredde->clear();
    // The keys arrive one at a time: after the first the text is 1, which is too small, and 13 is
    // the first value taken.
    QTest::keyClicks(bredde, QStringLiteral("13"));
    EXPECT_EQ(vindu_->NyBredde(), 13);
    Finn<QLineEdit>(QStringLiteral("txtSkaler(1)"))->setText(QStringLiteral("9999"));
    KlikkKnapp(1);
    // The width decides, since 9999 sets no limit here: 480 * 13 / 640 = 9.75, rounded to 10.
    EXPECT_EQ(Storrelse(Fil("a(1).jpg")), QSize(13, 10));

    // The sides are stored when the window is destroyed, so they are read from the settings after
    // that.
    vindu_.reset();
    EXPECT_EQ(brisna::Les(brisna::innstilling::SkalerX), QStringLiteral("13"));
    EXPECT_EQ(brisna::Les(brisna::innstilling::SkalerY), QStringLiteral("9999"));
}

TEST_F(frmKonverterTest, OnlyJpegUsesTheQualitySlider)
{
    Apne({Bilde("a.jpg"), Bilde("b.jpg")});
    auto* kvalitet = Finn<zqSlider>(QStringLiteral("sldKvalitet"));
    EXPECT_TRUE(kvalitet->isEnabled());
    EXPECT_EQ(kvalitet->Value(), 100);
    EXPECT_EQ(Finn<QLabel>(QStringLiteral("lblKvalitet(0)"))->text(), QStringLiteral("100%"));
    // JPEG comes last so that the slider is also seen to be enabled again after the formats that
    // turn it off.
    const struct {
        int indeks;
        int format;
        bool glidebryter;
    } tilfeller[] = {{2, 3, false}, {0, 1, false}, {3, 4, false}, {1, 2, true}};
    for (const auto& t : tilfeller) {
        VelgFormat(t.indeks);
        EXPECT_EQ(vindu_->MaalFormat(), t.format);
        EXPECT_EQ(kvalitet->isEnabled(), t.glidebryter) << t.indeks;
    }
}

TEST_F(frmKonverterTest, StopEndsTheBatchAfterTheCurrentFile)
{
    const bool stoppVist = StoppEtBatchStartetAv([this] { KlikkKnapp(1); });
    EXPECT_TRUE(stoppVist);
    EXPECT_TRUE(platform::PathExists(Fil("f0(1).jpg")));
    EXPECT_FALSE(platform::PathExists(Fil("f1(1).jpg")));
    // A stopped batch ends with the same message as a completed one; f0.jpg was finished and
    // f1.jpg never begun.
    EXPECT_EQ(SisteMelding().text, Fullfort);
    EXPECT_FALSE(Kontroll(QStringLiteral("cmdKonverter(2)"))->isVisible());
    EXPECT_TRUE(Kontroll(QStringLiteral("cmdLukk"))->isEnabled());
}

// A batch started from a handler that another loop's DoEvents runs takes its STOPP too.
TEST_F(frmKonverterTest, StopReachesABatchStartedInsideAnotherLoop)
{
    // The batch runs here while an outer event loop is still handling its own events, and the
    // result must match that of a direct click.
    const bool stoppVist =
        StoppEtBatchStartetAv([this] { testing_support::RunInsideDoEvents([this] { KlikkKnapp(1); }); });
    EXPECT_TRUE(stoppVist);
    EXPECT_TRUE(platform::PathExists(Fil("f0(1).jpg")));
    EXPECT_FALSE(platform::PathExists(Fil("f1(1).jpg")));
}

TEST_F(frmKonverterTest, EachWindowWritesItsPreviewToAFileOfItsOwn)
{
    const QString a = Bilde("a.jpg");
    Apne({a});
    // Both windows live at the same time, which is when a shared preview file would let one
    // overwrite the other's picture.
    brisna::frmKonverter annen(hoved_);
    EXPECT_NE(vindu_->ForhandsvisningFil(), annen.ForhandsvisningFil());
    for (const QString& fil : {vindu_->ForhandsvisningFil(), annen.ForhandsvisningFil()})
        EXPECT_EQ(brisna::StiUtenFilnavn(fil), platform::WritableFolder() + u'/');
    Klikk(Kontroll(QStringLiteral("chkVis")));
    // Copied before the window is destroyed, since the path is needed afterwards to see that the
    // file went with it.
    const QString forhandsvisning = vindu_->ForhandsvisningFil();
    EXPECT_EQ(Storrelse(forhandsvisning), QSize(64, 48));
    vindu_.reset();
    EXPECT_FALSE(platform::PathExists(forhandsvisning));
}

TEST_F(frmKonverterTest, ClickOnAPictureShowsItFullScreenModally)
{
    QString vist;
    bool modal = false;
    brisna::Vinduer().Fullskjerm.apne = [&](brisna::iHovedvindu&, const brisna::FullskjermBestilling& b) {
        vist = b.Fil;
        modal = b.Modal;
    };
    const QString a = Bilde("a.jpg");
    Apne({a});
    Klikk(Kontroll(QStringLiteral("picVis")));
    EXPECT_EQ(vist, a);
    EXPECT_TRUE(modal);
    // The preview has to be turned on first, so that picResultat has a converted picture to show;
    // the click then passes the preview file and not the original.
    Klikk(Kontroll(QStringLiteral("chkVis")));
    Klikk(Kontroll(QStringLiteral("picResultat")));
    EXPECT_EQ(vist, vindu_->ForhandsvisningFil());
}

TEST_F(frmKonverterTest, OpenerShowsTheFilesAndOnlyLukkCloses)
{
    brisna::Vinduer().Konverter = brisna::KonverterApner();
    Tilstand().KonverterFiler = {Bilde("a.jpg"), Bilde("b.jpg")};
    // Before anything is stored, the custom folder defaults to the Pictures folder, or home, with
    // a closing slash.
    EXPECT_EQ(brisna::Les(brisna::innstilling::EgenBane()),
              platform::SpecialFolderOrHome(platform::SpecialFolder::Pictures) + u'/');
    bool lukket = false;
    // This runs in place of the modal loop, so it has to show the dialog itself before sending
    // keys and clicks.
    svar_->answerExec([&](QDialog& dialog) {
        dialog.show();
        auto* liste = dialog.findChild<zqFileList*>(QStringLiteral("lvw1"));
        EXPECT_EQ(liste->GetCount(), 2);
        // Escape would normally reject a QDialog; here the window must stay open until cmdLukk is
        // clicked.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        Klikk(dialog.findChild<zqCommand*>(QStringLiteral("cmdLukk")));
        lukket = !dialog.isVisible();
    });
    brisna::Vinduer().Konverter.apne(hoved_);
    EXPECT_TRUE(lukket);
    EXPECT_EQ(brisna::Les(brisna::innstilling::JPEGkvalitet), QStringLiteral("100"));
    // TearDown does not clear this opener, so the test does it itself.
    brisna::Vinduer().Konverter = {};
}
// The file the user chose to write over is replaced whatever the length of its name: one as
// long as a name can be, of UTF-8 or of Latin-1 bytes, and nothing is left beside it.
TEST_F(frmKonverterTest, OneFileReplacesTheChosenFileWhateverTheLengthOfItsName)
{
    const QString a = Bilde("a.jpg");
    // Both names are exactly 255 bytes: 125 letters of two bytes plus 5, and 251 single bytes plus
    // 4. A temporary name made by adding to such a name would be too long.
    for (const QByteArray& navn :
         {QString(125, QChar(0xe6)).toUtf8() + "a.png", QByteArray(251, '\xe6') + ".png"}) {
        ASSERT_EQ(navn.size(), 255);
        const QString mal = Fil(navn);
        platform::WriteFileAtomically(mal, "fra f\xf8r");
        Apne({a});
        svar_->answerFiles({mal}, 3);
        KlikkKnapp(0);
        EXPECT_EQ(readFile(mal).left(4), QByteArray("\x89PNG"));
        EXPECT_EQ(Storrelse(mal), QSize(64, 48));
        // Just a.jpg and the replaced file may be there. The target is removed after each round so
        // that this count also holds for the next name.
        EXPECT_EQ(platform::ReadFolder(mappe_).size(), 2);
        platform::RemoveFile(mal);
    }
}
