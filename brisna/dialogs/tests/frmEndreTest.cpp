/*
 * Tests the rename window on real files in a temporary home. The fixture makes files or folders,
 * lists and marks them in a zqFileList, and hands that list to the window through a fake main
 * window. A test stores the mode first and opens the window afterwards, because the window takes
 * its opening tab from that setting. It then finds controls by object name, clicks or types, and
 * checks labels, enabled tabs, stored settings and the names left on disk. Program-wide state is
 * reset before and after each test, so texts kept by one window do not reach the next test.
 */
#include "brisna/dialogs/frmEndre.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_endre_test {

namespace {

using brisna::innstilling::MellomromOn;
using brisna::innstilling::SistBrukt;

// The main window as the rename window sees it: its active list over a folder of the test.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    zqFileList* liste = nullptr;
    // Counts the calls, so a test can tell that the main window was asked once to bring its
    // buttons up to date.
    int knappeStyring = 0;
    zqFileList* AktivListe() override { return liste; }
    void KnappeStyring() override { ++knappeStyring; }
};

class frmEndreTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The base class goes first, as root() below needs its folder.
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::FargeTemaSett(0);
        svar_ = std::make_unique<platform::ScopedDialogAnswerer>();
        mappe_ = root() + QStringLiteral("/Bilder \xe5r");
        platform::MakeFolder(mappe_);
    }
    void TearDown() override
    {
        // The window goes before the list it works on. It was also given hoved_, which is declared
        // after vindu_, so leaving this to the fixture's destructor would destroy hoved_ while the
        // window still stood.
        vindu_.reset();
        liste_.reset();
        svar_.reset();
        brisna::FargeTemaPalettTom();
        brisna::TilstandNullstill();
        TempHome::TearDown();
    }

    // Files (or folders, ending in "/") by their bytes, listed and all marked.
    void Lag(const QList<QByteArray>& navn)
    {
        for (const QByteArray& n : navn) {
            // The names are raw bytes, so a test can use one that is not valid UTF-8, such as
            // "bl\xe5.txt". DecodeFileName gives the QString form that the checks use as well.
            const QString sti = mappe_ + u'/' + platform::DecodeFileName(n);
            if (n.endsWith('/'))
                platform::MakeFolder(sti.chopped(1));
            else
                platform::WriteFileAtomically(sti, n);
        }
        // The list is made after the files, and multiple selection is on before ListSelectAll, so
        // that every row made above ends up marked.
        liste_ = std::make_unique<zqFileList>();
        liste_->setMultiSelect(true);
        liste_->setShowFolders(true);
        liste_->show();
        liste_->setPath(mappe_);
        liste_->ListSelectAll();
        hoved_.liste = liste_.get();
    }
    void LagFiler(int antall)
    {
        QList<QByteArray> navn;
        for (int i = 0; i < antall; ++i)
            navn.append(QByteArray("f") + QByteArray::number(i) + ".jpg");
        Lag(navn);
    }

    brisna::frmEndre& Apne()
    {
        // The new window is built before the old one is destroyed, so a test that calls this twice
        // must close the first window itself if its closing is to count.
        vindu_ = std::make_unique<brisna::frmEndre>(hoved_);
        vindu_->show();
        return *vindu_;
    }

    template <typename T> T* Finn(const QString& navn)
    {
        // Searches the window held in vindu_, so Apne must have run. Controls that belong to a
        // group carry their index in the name, as in "optSiffer(2)".
        T* kontroll = vindu_->findChild<T*>(navn);
        EXPECT_NE(kontroll, nullptr) << navn.toStdString();
        return kontroll;
    }
    zqCheckBox* Fane(int i) { return Finn<zqCheckBox>(QStringLiteral("chkFane(%1)").arg(i)); }
    zqCheckBox* Valg(const char* navn, int i)
    {
        return Finn<zqCheckBox>(QStringLiteral("%1(%2)").arg(navn).arg(i));
    }
    QLineEdit* Felt(const char* navn) { return Finn<QLineEdit>(QString::fromLatin1(navn)); }
    QString Etikett(const char* navn) { return Finn<QLabel>(QString::fromLatin1(navn))->text(); }
    zqCommand* Ok() { return Finn<zqCommand>(QStringLiteral("cmdOk")); }
    // Tries all eight tabs, 0 to 7, and gives the enabled ones in rising order, so the result can
    // be compared directly with a list in the table.
    QList<int> AktiveFaner()
    {
        QList<int> aktive;
        for (int i = 0; i < 8; ++i)
            if (Fane(i)->isEnabled())
                aktive.append(i);
        return aktive;
    }

    static void Klikk(QWidget* kontroll)
    {
        QTest::mouseClick(kontroll, Qt::LeftButton, {},
                          QPoint(kontroll->width() / 2, kontroll->height() / 2));
    }

    testing_support::QuietOffscreenNotices stille_;
    // Answers the message boxes and modal dialogs as each test sets up, and records the questions
    // asked.
    std::unique_ptr<platform::ScopedDialogAnswerer> svar_;
    std::unique_ptr<zqFileList> liste_;
    std::unique_ptr<brisna::frmEndre> vindu_;
    Hovedvindu hoved_;
    QString mappe_;
};

// How the window opens for the marked rows and the mode stored at the last close.
struct Start {
    const char* navn;
    int filer;  // plain files f0.jpg ...
    int mapper; // folders d0 ...
    // The mode in the settings before the window opens, as text; modus is the one it must open on.
    const char* sistBrukt;
    int modus;
    QList<int> aktive;
    // Digits in the series number, from the count of marked rows: 3 rows give 1, 15 give 2 and 100
    // give 3.
    int siffer;
    bool endelser; // the extension choices of "STORE/små"
};

// A stored mode is kept only where the rows allow it. One row opens on 0 whatever is stored,
// several rows turn a stored 0 into 1 and a stored 7 into 2, and folders turn a stored 3 into 2
// because tabs 3 and 7 are disabled for them.
const Start kStarter[] = {
    {"OneFileOnlySingle", 1, 0, "5", 0, {0}, 1, true},
    {"FifteenFilesAfterExifOpenOnSerie", 15, 0, "7", 2, {1, 2, 3, 4, 5, 6, 7}, 2, true},
    {"SingleStoredOpensOnInsert", 3, 0, "0", 1, {1, 2, 3, 4, 5, 6, 7}, 1, true},
    {"StoredModeKept", 3, 0, "4", 4, {1, 2, 3, 4, 5, 6, 7}, 1, true},
    {"FoldersLoseTheExtensionTabs", 0, 2, "3", 2, {1, 2, 4, 5, 6}, 1, false},
    {"AHundredRowsTakeThreeDigits", 100, 0, "6", 6, {1, 2, 3, 4, 5, 6, 7}, 3, true},
};

class frmEndreStart : public frmEndreTest, public ::testing::WithParamInterface<Start> {};

TEST_P(frmEndreStart, OpensOnTheTabsTheMarkedRowsAllow)
{
    const Start& s = GetParam();
    QList<QByteArray> navn;
    for (int i = 0; i < s.filer; ++i)
        navn.append(QByteArray("f") + QByteArray::number(i) + ".jpg");
    // The ".x" gives the folders something like an extension, and the final slash makes Lag create
    // folders.
    for (int i = 0; i < s.mapper; ++i)
        navn.append(QByteArray("d") + QByteArray::number(i) + ".x/");
    Lag(navn);
    brisna::Lagre(SistBrukt, QString::fromLatin1(s.sistBrukt));

    brisna::frmEndre& vindu = Apne();

    EXPECT_EQ(vindu.Modus(), s.modus);
    EXPECT_TRUE(Fane(s.modus)->Value());
    EXPECT_EQ(AktiveFaner(), s.aktive);
    // The choices count from 0, so three digits is optSiffer(2), and the example then reads "Eks.:
    // 001": two zeros and a 1.
    EXPECT_TRUE(Valg("optSiffer", s.siffer - 1)->Value());
    EXPECT_EQ(Etikett("lblSifferEks"), QStringLiteral("Eks.: ") + QString(s.siffer - 1, u'0') + u'1');
    // isEnabledTo looks at the choice's own state up to its parent. Plain isEnabled would also be
    // false when a box further out is disabled, which says nothing about the extension choices.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Valg("optEndelse", i)->isEnabledTo(Valg("optEndelse", i)->parentWidget()), s.endelser) << i;
    // There is one OK button, and it moves into the box of the current mode.
    EXPECT_EQ(Ok()->parentWidget()->objectName(), QStringLiteral("shbBoks(%1)").arg(s.modus));
    // Mode 0 starts with OK disabled, as the single name has not been touched yet.
    EXPECT_EQ(Ok()->isEnabled(), s.modus != 0);
}

// The row's navn becomes the last part of the test's name, so it must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Tabell, frmEndreStart, ::testing::ValuesIn(kStarter),
                         [](const auto& info) { return std::string(info.param.navn); });

// The picture the build ships, as the button draws it where its icon goes: most of its
// opaque pixels show on the button in their own colour. Room kept for a picture that did not
// load shows the button's face there instead.
TEST_F(frmEndreTest, TheOkButtonShowsItsPicture)
{
    // The picture folder as the splash sets it for the program.
    brisna::Tilstand().ResMappe = platform::ResFolder() + u'/';
    // Two rows keep the window out of mode 0, where OK would start disabled.
    LagFiler(2);
    Apne();
    zqCommand* ok = Ok();
    ASSERT_TRUE(ok->isEnabled()) << "a disabled button draws its picture darkened";
    const QImage bilde =
        QImage(brisna::Tilstand().ResMappe + QStringLiteral("Ok.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(bilde.isNull());
    // Equal sizes let the pixels be compared one to one, with no scaling between file and button.
    ASSERT_EQ(ok->iconRect().size(), bilde.size());
    const QImage vist = ok->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Each colour channel may differ by up to 47, which leaves room for small changes in drawing.
    const auto naer = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 48 && std::abs(qGreen(a) - qGreen(b)) < 48 &&
               std::abs(qBlue(a) - qBlue(b)) < 48;
    };
    int dekkende = 0;
    int like = 0;
    for (int y = 0; y < bilde.height(); ++y)
        for (int x = 0; x < bilde.width(); ++x)
            if (qAlpha(bilde.pixel(x, y)) == 255) {
                ++dekkende;
                like += naer(vist.pixel(ok->iconRect().topLeft() + QPoint(x, y)), bilde.pixel(x, y));
            }
    // Guards the share below: a picture with hardly any opaque pixels would pass on almost
    // nothing.
    ASSERT_GT(dekkende, 20);
    // At least 80 percent in whole numbers: of 200 opaque pixels, 160 must match, as 160 * 10 =
    // 200 * 8.
    EXPECT_GE(like * 10, dekkende * 8) << like << " of " << dekkende;
}

TEST_F(frmEndreTest, OneRowWaitsForAKeyThenRenamesIt)
{
    Lag({"bl\xe5.txt"});
    brisna::frmEndre& vindu = Apne();
    QLineEdit* navn = Felt("txtNyttNavn");
    EXPECT_EQ(navn->text(), platform::DecodeFileName("bl\xe5.txt"));
    EXPECT_EQ(Etikett("lblFilnavn"), platform::DecodeFileName("bl\xe5.txt"));
    EXPECT_FALSE(Ok()->isEnabled());

    // The literal is split because d is a hex digit: written together, "\xf8d" would be read as
    // one escape.
    navn->setText(platform::DecodeFileName("r\xf8"
                                           "d.txt"));
    EXPECT_FALSE(Ok()->isEnabled()) << "a change alone is no key";
    // End changes no text, which shows that the key press itself enables OK.
    QTest::keyClick(navn, Qt::Key_End);
    ASSERT_TRUE(Ok()->isEnabled());
    Klikk(Ok());

    EXPECT_EQ(vindu.result(), QDialog::Accepted);
    EXPECT_EQ(filejob_tests::SortedNames(mappe_), QStringList{platform::DecodeFileName("r\xf8"
                                                                                       "d.txt")});
    // The list must show the new name without being read again by the test: column 0 of row 1
    // holds the name, column 1 the type in capitals.
    EXPECT_EQ(liste_->GetItem(0, 1), platform::DecodeFileName("r\xf8"
                                                              "d.txt"));
    EXPECT_EQ(liste_->GetItem(1, 1), QStringLiteral("TXT"));
    EXPECT_TRUE((*svar_)->questions().isEmpty());
}

// Through the opener, as the main window's rename command opens it: a series over the marked
// rows, the question answered Yes, and the window gone.
TEST_F(frmEndreTest, TheOpenerRunsASeriesOverTheMarkedRows)
{
    // Mixed extensions show that each file keeps its own type while "JPG" comes out in small
    // letters. Three rows need one digit, hence Ferie1 to Ferie3.
    Lag({"a.JPG", "b.jpg", "c.png"});
    brisna::Lagre(SistBrukt, QStringLiteral("2"));
    (*svar_)
        ->answerExec([this](QDialog& d) {
            auto* serie = d.findChild<QLineEdit*>(QStringLiteral("txtSerieNavn"));
            serie->setText(QStringLiteral("  Ferie"));
            Klikk(d.findChild<zqCommand*>(QStringLiteral("cmdOk")));
        })
        .answerMessage(platform::vbYes);

    // The opener runs the window modally, so the answers above must be in place before this call;
    // it returns when the window has closed.
    const brisna::Vindusapner apner = brisna::EndreApner();
    apner.apne(hoved_);

    EXPECT_EQ(filejob_tests::SortedNames(mappe_), (QStringList{"Ferie1.jpg", "Ferie2.jpg", "Ferie3.png"}));
    EXPECT_EQ(apner.vindu(), nullptr);
    EXPECT_EQ(hoved_.knappeStyring, 1);
    EXPECT_EQ(brisna::Tilstand().EndreTekster[1], QStringLiteral("Ferie")) << "the blanks went from the box";
    EXPECT_EQ(brisna::Les(SistBrukt), QStringLiteral("2"));
}

TEST_F(frmEndreTest, NoToTheQuestionKeepsTheWindowOpenWithTheFocusInTheText)
{
    LagFiler(2);
    brisna::Lagre(SistBrukt, QStringLiteral("1"));
    brisna::frmEndre& vindu = Apne();
    // A control has focus only in an active window, so the focus check below means nothing until
    // this has happened.
    vindu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&vindu));
    Felt("txtInnsett")->setText(QStringLiteral("2024"));
    (*svar_)->answerMessage(platform::vbNo);
    Klikk(Ok());
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_TRUE(Felt("txtInnsett")->hasFocus());
    EXPECT_EQ(filejob_tests::SortedNames(mappe_), (QStringList{"f0.jpg", "f1.jpg"}));
}

TEST_F(frmEndreTest, TheFocusTimerPutsTheFocusIntoTheModesBox)
{
    LagFiler(3);
    brisna::Lagre(SistBrukt, QStringLiteral("2"));
    brisna::frmEndre& vindu = Apne();
    vindu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&vindu));
    // The focus is set by a timer, so the event loop must run for a while before the check.
    QTest::qWait(150);
    EXPECT_TRUE(Felt("txtSerieNavn")->hasFocus());
    Klikk(Fane(6));
    EXPECT_EQ(vindu.Modus(), 6);
    QTest::qWait(150);
    EXPECT_TRUE(Felt("txtStartpunkt")->hasFocus());
    EXPECT_EQ(Ok()->parentWidget()->objectName(), QStringLiteral("shbBoks(6)"));
}

TEST_F(frmEndreTest, StartPointAndCountNeverGoBelowOne)
{
    LagFiler(2);
    Apne();
    // Numbers below 1 and text that is no number become 1, and leading zeros go, as "007" becomes
    // "7".
    const std::pair<const char*, const char*> tilfeller[] = {
        {"0", "1"}, {"-5", "1"}, {"12", "12"}, {"abc", "1"}, {"007", "7"}};
    for (const char* navn : {"txtStartpunkt", "txtAntallTegn"}) {
        QLineEdit* felt = Felt(navn);
        for (const auto& [skrevet, blir] : tilfeller) {
            // The text is read back at once, so the box must correct it while setText is still
            // running.
            felt->setText(QString::fromLatin1(skrevet));
            EXPECT_EQ(felt->text(), QString::fromLatin1(blir)) << navn << " " << skrevet;
        }
    }
}

TEST_F(frmEndreTest, TheExamplesFollowTheChoices)
{
    LagFiler(3);
    // Stored before opening, so the example starts with a space between the inserted text and the
    // name; the click further down takes it away.
    brisna::Lagre(MellomromOn, QStringLiteral("True"));
    brisna::Lagre(SistBrukt, QStringLiteral("1"));
    Apne();
    Felt("txtInnsett")->setText(QStringLiteral("2024"));
    EXPECT_EQ(Etikett("lblInnsettEks"), QStringLiteral("Eks.: 2024 Filnavn.txt"));
    Klikk(Valg("optInnsett", 1));
    EXPECT_EQ(Etikett("lblInnsettEks"), QStringLiteral("Eks.: Filnavn 2024.txt"));
    Klikk(Finn<zqCheckBox>(QStringLiteral("chkMellomrom")));
    EXPECT_EQ(Etikett("lblInnsettEks"), QStringLiteral("Eks.: Filnavn2024.txt"));

    Klikk(Fane(2));
    Felt("txtSerieNavn")->setText(QStringLiteral("Tur"));
    // Choice 3 means four digits, so the example ends in 0001.
    Klikk(Valg("optSiffer", 3));
    EXPECT_EQ(Etikett("lblSifferEks"), QStringLiteral("Eks.: Tur0001"));
}

TEST_F(frmEndreTest, TextsReturnWithinARunButNotAfterARestart)
{
    LagFiler(3);
    brisna::Lagre(SistBrukt, QStringLiteral("5"));
    Apne();
    const char* felter[] = {"txtInnsett", "txtSerieNavn", "txtFiltype", "txtFinn", "txtErstatt"};
    for (const char* navn : felter)
        Felt(navn)->setText(QStringLiteral("tekst ") + QString::fromLatin1(navn));
    // The space choice is in the box of tab 1, so the test goes there and back to 5. The mode
    // stored at closing is then the last one used, and one click must turn the choice off.
    Klikk(Fane(1));
    Klikk(Finn<zqCheckBox>(QStringLiteral("chkMellomrom")));
    Klikk(Fane(5));
    Klikk(Finn<zqCommand>(QStringLiteral("cmdLukk")));
    EXPECT_EQ(brisna::Les(SistBrukt), QStringLiteral("5"));
    EXPECT_EQ(brisna::Les(MellomromOn), QStringLiteral("False"));

    Apne();
    for (const char* navn : felter)
        EXPECT_EQ(Felt(navn)->text(), QStringLiteral("tekst ") + QString::fromLatin1(navn));
    EXPECT_FALSE(Finn<zqCheckBox>(QStringLiteral("chkMellomrom"))->Value());
    // Closed before the reset, so that anything kept at closing is wiped with the rest.
    vindu_->reject();

    // Emptying the program's state stands for a restart: texts live only there, while settings are
    // stored.
    brisna::TilstandNullstill();
    Apne();
    for (const char* navn : felter)
        EXPECT_TRUE(Felt(navn)->text().isEmpty()) << navn;
}

TEST_F(frmEndreTest, HelpOpensTheRenamePageModally)
{
    LagFiler(2);
    brisna::Tilstand().HlpMappe = QStringLiteral("/hjelp/");
    QString side;
    bool modal = false;
    // Takes the place of the help opener and notes the request, so no help window appears.
    brisna::Vinduer().Hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        side = b.side;
        modal = b.modal;
    };
    Apne();
    Klikk(Finn<zqCommand>(QStringLiteral("cmdHjelp")));
    // The opener above refers to local variables of this test, so it is removed before they go out
    // of scope.
    brisna::Vinduer().Hjelp = {};
    EXPECT_EQ(side, QStringLiteral("/hjelp/Endre filnavn.rtf"));
    EXPECT_TRUE(modal);
}

} // namespace

} // namespace frm_endre_test
