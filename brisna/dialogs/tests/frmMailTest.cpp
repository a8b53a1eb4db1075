/*
 * Drives the mail window through its own controls and checks what ends up in the message, in the
 * status list, in the account and address book files and in the questions asked. A test fills the
 * shared state first, since the attachments are handed over through it, then opens the window,
 * starts the loopback server if a message is to be delivered, and queues its dialog answers ahead
 * of the click that needs them. Account and contact tests share the same base fixture and read the
 * files back to see what was really stored. The suites run once for each data folder name in the
 * fixture's list.
 */
#include "brisna/dialogs/frmMail.h"
#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/frmInputBox.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "platform/testing/OffscreenNotices.h"
#include "brisna/dialogs/MailKontoer.h"
#include "brisna/dialogs/frmMailNyKontakt.h"
#include "brisna/dialogs/frmMailVelg.h"
#include "brisna/dialogs/tests/MailFixtur.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include "platform/mail/SmtpSender.h"
#include "platform/testing/SmtpTestServer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using testing_support::SmtpTestServer;

// Expected word for word in the status box on each page for as long as the server field is empty.
const QString kIkkeSatt = QStringLiteral(
    "Bruker og Serverinformasjon er ikke satt, dette må gjøres under Innstillinger før du kan sende epost.");

// The mail window over a data folder of its own (plain or Latin-1 name), with the theme
// filled and every question answered through the dialog service.
class frmMailTest : public mail_tests::MailFixtur {
protected:
    // The base comes first, then the theme is filled, so that the colours are in place before a
    // test builds its window.
    void SetUp() override
    {
        MailFixtur::SetUp();
        brisna::FargeTemaSett(0);
    }
    void TearDown() override
    {
        // The order matters: the window goes first, while the server its sender may be talking to
        // and the palette it was built with still exist. Both resets do nothing in a test that
        // never opened a window or started a server.
        vindu_.reset();
        server_.reset();
        brisna::FargeTemaPalettTom();
        MailFixtur::TearDown();
    }

    // Calling this again replaces the window. The new one is constructed before the old one is
    // destroyed, so whatever the second window is to read must have been stored already, for
    // instance by reject().
    brisna::frmMail& Apne()
    {
        vindu_ = std::make_unique<brisna::frmMail>(hoved_);
        vindu_->show();
        return *vindu_;
    }

    // Looks a control up by its object name and type. A miss is recorded as a failure with the
    // name, but the test goes on and the caller gets the null pointer.
    template <typename T> T* Finn(const QString& navn)
    {
        T* kontroll = vindu_->findChild<T*>(navn);
        EXPECT_NE(kontroll, nullptr) << navn.toStdString();
        return kontroll;
    }
    QLineEdit* Felt(const char* navn) { return Finn<QLineEdit>(QString::fromLatin1(navn)); }
    zqTButton* Topp(int i) { return Finn<zqTButton>(QStringLiteral("zqbTopp(%1)").arg(i)); }
    zqFileList* Vedlegg() { return Finn<zqFileList>(QStringLiteral("lvwAttach2")); }
    QString Status() { return Finn<zqShadeBox>(QStringLiteral("shbStatus"))->Text(); }

    static void Klikk(QWidget* kontroll)
    {
        QTest::mouseClick(kontroll, Qt::LeftButton, {},
                          QPoint(kontroll->width() / 2, kontroll->height() / 2));
    }

    // Writes a file of the wanted size and returns its path. At most 1 MiB is built in memory, and
    // a larger file is then extended on disk: 8000001 bytes starts as 1048576 written bytes and is
    // resized to the rest, while 5000 is written whole.
    QString Fil(const QString& navn, qint64 storrelse = 100)
    {
        const QString fil = path(QStringLiteral("filer/") + navn);
        platform::WriteFileAtomically(fil, QByteArray(int(std::min<qint64>(storrelse, 1 << 20)), 'x'));
        if (storrelse > (1 << 20))
            QFile(fil).resize(storrelse);
        return fil;
    }

    // A real server on loopback, and the message page filled to reach it.
    void StartServer()
    {
        // Needs an open window, because the sender and the fields belong to vindu_. Attachments
        // are left alone; they come from the state read when the window was opened.
        server_ = std::make_unique<SmtpTestServer>(path("server"));
        const QString feil = server_->start();
        ASSERT_TRUE(feil.isEmpty()) << feil.toStdString();
        // The test server presents a certificate of its own, so the sender must be given it before
        // the first sending.
        vindu_->Sender().setTrustedCertificates(server_->certificate());
        Felt("txtServer")->setText(server_->smtpHost());
        Felt("txtFrom")->setText("kari@example.org");
        Felt("txtFromName")->setText("Kari Nordmann");
        Felt("txtUserName")->setText(SmtpTestServer::kUser);
        Felt("txtPassword")->setText(SmtpTestServer::kPassword);
        // The user name and password could be filled in above while their fields were still
        // disabled, since setText works on a disabled field; this box is what turns the login on.
        Finn<zqCheckBox>("ckLogin")->setValue(true);
        Felt("txtTo")->setText("ola@example.org");
        Felt("txtToName")->setText("Ola Hansen");
        Felt("txtSubject")->setText("Hei");
        Finn<QPlainTextEdit>("txtMsg")->setPlainText("Hei på deg.");
    }

    // Clicks "Send" and waits until the window has taken the sender's last event.
    void Send()
    {
        // The button is disabled while a sending runs, and its return is the sign that the outcome
        // is in. When the window refuses at once, for example because of too many attachments, the
        // button is already enabled and the wait ends immediately.
        Klikk(Topp(0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Topp(0)->isEnabled(); }, 60000))
            << "no outcome within a minute";
    }

    // The texts of the message boxes shown so far (the windows of our own left out).
    QStringList Meldinger()
    {
        // The question list grows through the whole test and is not emptied between sendings, so a
        // count taken after a second step includes the messages of the first.
        QStringList tekster;
        for (const platform::DialogQuestion& sporsmal : (*svar_)->questions()) {
            if (sporsmal.kind == platform::DialogQuestion::Message)
                tekster.append(sporsmal.text);
        }
        return tekster;
    }

    // Takes the first header with the name, whatever its letter case; the server reports each
    // header as a pair of name and value. A missing header gives an empty string, so a test for
    // presence can simply ask whether the result is empty.
    static QString Header(const QJsonObject& melding, const QString& navn)
    {
        for (const QJsonValue& header : melding.value("headers").toArray()) {
            if (header.toArray().at(0).toString().compare(navn, Qt::CaseInsensitive) == 0)
                return header.toArray().at(1).toString();
        }
        return {};
    }

    // Declared before vindu_ because the window is built on it: members are destroyed in reverse
    // order, so the window can never outlive it.
    brisna_test::FalskHovedvindu hoved_;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
    // Null until Apne() has run; the lookup helpers below the fixture's set-up go through it
    // without checking.
    std::unique_ptr<brisna::frmMail> vindu_;
    // Null until StartServer() has run, so only tests that call it may ask for messages or events.
    std::unique_ptr<SmtpTestServer> server_;
};

TEST_P(frmMailTest, FoldersInVedleggAreNotAttached)
{
    // Two files and two other paths are handed over alternately. The rows count from 1 and keep
    // the order of the list, so the file in third place becomes row 2 once the folder before it is
    // left out.
    const QString tekst = Fil("tekst.txt");
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the b after \xe5 would be read as part of the escape.
    const QString latin1 = Fil(platform::DecodeFileName("bl\xe5"
                                                        "b\xe6r.jpg"));
    brisna::Tilstand().Vedlegg = {tekst, path("filer"), latin1, path("tom mappe")};
    Apne();
    ASSERT_EQ(Vedlegg()->GetCount(), 2);
    EXPECT_EQ(Vedlegg()->GetFile(1), tekst);
    EXPECT_EQ(Vedlegg()->GetFile(2), latin1);
}

TEST_P(frmMailTest, WithoutServerEveryPageAsksForTheSettingsElseTheSummaryShows)
{
    brisna::Tilstand().Vedlegg = {Fil("a.txt", 2048), Fil("b.txt", 2048)};
    Apne();
    // Page 0 comes last so that the click on it is a real change, coming from page 2, instead of a
    // press on a page that might be showing already.
    for (int side : {1, 2, 0}) {
        Klikk(Finn<zqTButton>(QStringLiteral("zqbKnapp(%1)").arg(side)));
        EXPECT_EQ(vindu_->Side(), side);
        EXPECT_EQ(Status(), kIkkeSatt) << side;
    }
    Felt("txtServer")->setText("smtp.example.org");
    // The page is chosen again after the server is filled in, and the status is read for the page
    // as it then stands. Only the beginning of the summary is compared, leaving the form of the
    // total size open.
    Klikk(Finn<zqTButton>("zqbKnapp(1)"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("2 vedlegg  på til sammen "))) << Status().toStdString();
    // The top buttons follow the page: on page 1 the one for a new contact is shown and the one
    // that sends is hidden.
    EXPECT_TRUE(Topp(5)->isVisible());
    EXPECT_FALSE(Topp(0)->isVisible());
}

TEST_P(frmMailTest, SendingWithoutServerIsNotPreventedAndFailsWithTheReason)
{
    // No server is started and the server field stays empty, so the failure must come from the
    // sender itself. Only the fixed start of the message is compared, since the reason after it
    // depends on the sender.
    Apne();
    Felt("txtFrom")->setText("kari@example.org");
    Felt("txtTo")->setText("ola@example.org");
    Send();
    ASSERT_EQ(Meldinger().size(), 1);
    EXPECT_TRUE(Meldinger()[0].startsWith(QStringLiteral("Ditt forsøk på å sende epost feilet pga.: \r\n")));
    EXPECT_TRUE(Topp(0)->isEnabled());
    EXPECT_FALSE(Finn<zqProgress>("pgr1")->isVisible());
}

TEST_P(frmMailTest, HelpAndF1OpenTheMailPageModally)
{
    // The table of openers is shared by the whole program and the replacement captures local
    // variables by reference, so the saved entry has to be put back before those variables go out
    // of scope.
    const auto forrige = brisna::Vinduer().Hjelp;
    int apnet = 0;
    brisna::HjelpBestilling sist;
    brisna::Vinduer().Hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        ++apnet;
        sist = b;
    };
    brisna::Tilstand().HlpMappe = QStringLiteral("/hjelp/");
    Apne();
    Klikk(Finn<zqTButton>("zqbHjelp"));
    // The key is sent to a field that has focus in an active window, as it would be for a user
    // typing the subject.
    vindu_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vindu_.get()));
    Felt("txtSubject")->setFocus();
    QTest::keyClick(Felt("txtSubject"), Qt::Key_F1);
    brisna::Vinduer().Hjelp = forrige;
    // One opening comes from the button and one from F1. sist is overwritten each time, so the
    // checks below look at the request made with F1.
    EXPECT_EQ(apnet, 2);
    EXPECT_EQ(sist.side, "/hjelp/Epost.rtf");
    EXPECT_TRUE(sist.modal);
    EXPECT_FALSE(sist.visIndeks);
    EXPECT_EQ(sist.eier, vindu_.get());
}

TEST_P(frmMailTest, TheAttachmentButtonAddsEveryChosenFileAndDeleteRemovesRows)
{
    Apne();
    // The answer is queued before the click because the file dialog is asked for, and answered,
    // while the click is still being handled.
    const QString a = Fil("a.txt");
    const QString b = Fil(platform::DecodeFileName("\xe6\xf8\xe5.txt"));
    (*svar_)->answerFiles({a, b});
    Klikk(Finn<zqTButton>("zqbVedlegg"));
    ASSERT_EQ((*svar_)->questions().size(), 1);
    EXPECT_EQ((*svar_)->questions()[0].file.title, "Velg filene du vil ha som vedlegg");
    EXPECT_TRUE((*svar_)->questions()[0].file.multiSelect);
    ASSERT_EQ(Vedlegg()->GetCount(), 2);
    EXPECT_EQ(Vedlegg()->GetFile(2), b);
    EXPECT_TRUE(Status().startsWith("2 vedlegg  på til sammen "));

    // The selection is cleared first so that Delete hits row 1 alone. With a.txt gone, the second
    // file moves up from row 2 to row 1.
    Vedlegg()->ListSelectClear();
    Vedlegg()->ListSelect(1);
    QTest::keyClick(Vedlegg()->hWnd(), Qt::Key_Delete);
    ASSERT_EQ(Vedlegg()->GetCount(), 1);
    EXPECT_EQ(Vedlegg()->GetFile(1), b);
    EXPECT_TRUE(platform::PathExists(a)) << "only the row goes";
}

// Each case gives the buttons to press, the state they should end in, and the priority both in the
// window and in the header. Pressing 1 and then 2 releases 1 and gives 5; pressing 1 twice lets it
// up again and gives the normal 3.
TEST_P(frmMailTest, PriorityButtonsAreExclusiveAndNeitherDownGivesNormal)
{
    Apne();
    StartServer();
    struct Tilfelle {
        QList<int> trykk;
        bool hoyNede;
        bool lavNede;
        int prioritet;
        const char* xPriority;
    };
    const Tilfelle tilfeller[] = {
        {{}, false, false, 3, "3"},    {{1}, true, false, 1, "1"},     {{1, 2}, false, true, 5, "5"},
        {{2, 1}, true, false, 1, "1"}, {{1, 1}, false, false, 3, "3"},
    };
    for (const Tilfelle& t : tilfeller) {
        // The same window serves all the cases and keeps its priority after a sending, so both
        // buttons are released before the next presses.
        Topp(1)->setValue(false);
        Topp(2)->setValue(false);
        for (int i : t.trykk)
            Klikk(Topp(i));
        EXPECT_EQ(Topp(1)->Value(), t.hoyNede);
        EXPECT_EQ(Topp(2)->Value(), t.lavNede);
        const int forrige = server_->messageCount();
        Send();
        EXPECT_EQ(vindu_->Prioritet(), t.prioritet);
        // Messages are numbered from 0, so the count taken before the sending is also the index of
        // the new message: with two delivered earlier, the third is message(2).
        ASSERT_EQ(server_->messageCount(), forrige + 1);
        EXPECT_EQ(Header(server_->message(forrige), "X-Priority"), t.xPriority);
    }
}

TEST_P(frmMailTest, SendingDeliversTheMessageAndReportsInTheStatusList)
{
    // The name is made from Latin-1 bytes, and the attachment must still reach the server under
    // its readable name, whichever data folder the test runs in.
    brisna::Tilstand().Vedlegg = {Fil(platform::DecodeFileName("bl\xe5"
                                                               "b\xe6r.jpg"),
                                      5000)};
    Apne();
    StartServer();
    Felt("txtCc")->setText("kopi@example.org");
    Felt("txtBcc")->setText("skjult@example.org");
    // Button 3 asks for a receipt, which shows up below as a notification header.
    Klikk(Topp(3));
    Send();
    ASSERT_EQ(server_->messageCount(), 1);
    const QJsonObject melding = server_->message(0);
    EXPECT_EQ(Header(melding, "From"), "Kari Nordmann <kari@example.org>");
    EXPECT_EQ(Header(melding, "To"), "Ola Hansen <ola@example.org>");
    EXPECT_EQ(Header(melding, "Cc"), "kopi@example.org");
    EXPECT_EQ(Header(melding, "Reply-To"), "kari@example.org");
    EXPECT_EQ(Header(melding, "Subject"), "Hei");
    EXPECT_FALSE(Header(melding, "Disposition-Notification-To").isEmpty()) << "receipt asked for";
    // These are the recipients given to the server during the sending, not a header. They come in
    // the order To, Cc, Bcc, and this is where the hidden copy can be seen to have been addressed.
    EXPECT_EQ(melding.value("rcpt_tos").toVariant().toStringList(),
              QStringList({"ola@example.org", "kopi@example.org", "skjult@example.org"}));
    const QJsonArray vedlegg = melding.value("attachments").toArray();
    ASSERT_EQ(vedlegg.size(), 1);
    EXPECT_EQ(vedlegg[0]["filename"].toString(), "blåbær.jpg");
    EXPECT_EQ(vedlegg[0]["size"].toInt(), 5000);

    auto* status = Finn<QListWidget>("lstStatus");
    ASSERT_GT(status->count(), 0);
    // The server's reply is searched for among all the lines, because the list also holds other
    // steps of the conversation and their number is not fixed.
    bool godtatt = false;
    for (int i = 0; i < status->count(); ++i)
        godtatt = godtatt || status->item(i)->text() == "250 Message accepted for delivery";
    EXPECT_TRUE(godtatt);
    EXPECT_TRUE(status->selectedItems().isEmpty());
    EXPECT_FALSE(Finn<zqProgress>("pgr1")->isVisible());
    EXPECT_EQ(Felt("txtServer")->text(), server_->smtpHost());
    EXPECT_TRUE(Meldinger().isEmpty()) << Meldinger().join('\n').toStdString();
}

TEST_P(frmMailTest, AFailedSendingTellsWhyAndTheWindowMaySendAgain)
{
    Apne();
    StartServer();
    // The server knows only the password from StartServer(), so the login is refused and nothing
    // is delivered.
    Felt("txtPassword")->setText("feil passord");
    Send();
    ASSERT_EQ(Meldinger().size(), 1);
    // The fixed start and end are checked separately, and the reason between them is left open.
    EXPECT_TRUE(Meldinger()[0].startsWith(QStringLiteral("Ditt forsøk på å sende epost feilet pga.: \r\n")));
    EXPECT_TRUE(Meldinger()[0].endsWith(QStringLiteral("\rSjekk om alt er riktig under innstillinger.")));
    EXPECT_EQ((*svar_)->questions()[0].style, platform::vbInformation);
    EXPECT_EQ(server_->messageCount(), 0);
    EXPECT_FALSE(Finn<zqProgress>("pgr1")->isVisible());

    // Only the password is changed before the second attempt, which shows that the same window and
    // sender can be used again after a failure.
    Felt("txtPassword")->setText(SmtpTestServer::kPassword);
    Send();
    EXPECT_EQ(server_->messageCount(), 1);
}

TEST_P(frmMailTest, AboveEightMillionBytesCancelStopsAndOkSends)
{
    // One byte more than 8000000, the smallest size that brings the question.
    brisna::Tilstand().Vedlegg = {Fil("stor.bin", 8000001)};
    Apne();
    StartServer();
    (*svar_)->answerCancel();
    Send();
    ASSERT_EQ(Meldinger().size(), 1);
    EXPECT_TRUE(Meldinger()[0].startsWith(
        QStringLiteral("Totalstørrelsen på dine vedlegg har passert grensen til mange mailservere,\r\n")));
    EXPECT_EQ((*svar_)->questions()[0].style, platform::vbOKCancel + platform::vbExclamation);
    // Cancel must stop the sending before any contact is made: no line in the status list and no
    // event at the server.
    EXPECT_TRUE(Finn<QListWidget>("lstStatus")->count() == 0) << "nothing was sent";
    EXPECT_TRUE(server_->events().isEmpty());

    (*svar_)->answerMessage(platform::vbOK);
    // The question comes again at each sending, so this one needs an answer of its own.
    Send();
    ASSERT_EQ(server_->messageCount(), 1);
    EXPECT_EQ(server_->message(0).value("attachments").toArray().at(0).toObject().value("size").toInt(),
              8000001);
}

TEST_P(frmMailTest, ExactlyOneHundredAttachmentsGoAndOneHundredAndOneAreRefused)
{
    QStringList filer;
    // At 10 bytes each the 101 files come to 1010 bytes, far below the size that would ask a
    // question, so the only message can be the one about the number.
    for (int i = 0; i < 101; ++i)
        filer << Fil(QStringLiteral("v%1.txt").arg(i), 10);
    brisna::Tilstand().Vedlegg = filer;
    Apne();
    StartServer();
    Send();
    ASSERT_EQ(Meldinger().size(), 1);
    EXPECT_EQ(Meldinger()[0],
              QStringLiteral("Du har flere enn 100 vedlegg, du må fjerne de som er for mye og prøve "
                             "å sende på nytt.\r\nEller du må pakke de i en zip-fil først."));
    EXPECT_TRUE(server_->events().isEmpty());

    Vedlegg()->ListSelectClear();
    // Rows count from 1, so 101 is the last one. Removing it leaves exactly 100, which is accepted
    // without any message.
    Vedlegg()->ListSelect(101);
    QTest::keyClick(Vedlegg()->hWnd(), Qt::Key_Delete);
    ASSERT_EQ(Vedlegg()->GetCount(), 100);
    Send();
    ASSERT_EQ(server_->messageCount(), 1);
    EXPECT_EQ(server_->message(0).value("attachments").toArray().size(), 100);
}

TEST_P(frmMailTest, EmptyingKeepsPriorityAndReceipt)
{
    brisna::Tilstand().Vedlegg = {Fil("a.txt")};
    Apne();
    for (const char* navn : {"txtToName", "txtTo", "txtCc", "txtBcc", "txtSubject"})
        Felt(navn)->setText("noe");
    Finn<QPlainTextEdit>("txtMsg")->setPlainText("tekst");
    Finn<QListWidget>("lstStatus")->addItem("linje");
    // Priority and receipt are pressed before button 4, which does the emptying. The two must
    // survive it, while the recipients, subject, text, attachments and status lines go.
    Klikk(Topp(1));
    Klikk(Topp(3));
    Klikk(Topp(4));
    for (const char* navn : {"txtToName", "txtTo", "txtCc", "txtBcc", "txtSubject"})
        EXPECT_TRUE(Felt(navn)->text().isEmpty()) << navn;
    EXPECT_TRUE(Finn<QPlainTextEdit>("txtMsg")->toPlainText().isEmpty());
    EXPECT_EQ(Vedlegg()->GetCount(), 0);
    EXPECT_EQ(Finn<QListWidget>("lstStatus")->count(), 0);
    EXPECT_TRUE(Topp(1)->Value());
    EXPECT_TRUE(Topp(3)->Value());
}

// ---- Accounts ----------------------------------------------------------------------------

class frmMailKontoTest : public frmMailTest {
protected:
    // Answers the input box with a text (the box worked as the user would).
    void SvarNavn(const QString& navn)
    {
        (*svar_)->answerExec([navn](QDialog& dialog) {
            // The cast is to a reference and throws if another dialog is opened, so an answer
            // cannot be spent unnoticed on the wrong window. The name is captured by value because
            // this runs later, when the box is opened.
            auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
            boks.txtInput()->setText(navn);
            boks.cmdOk_Click();
        });
    }
    // Fills the account page only; nothing is stored until the test saves. The address is a
    // parameter so that a test can try an invalid one.
    void FyllKonto(const QString& adresse)
    {
        Felt("txtFromName")->setText("Kari Nordmann");
        Felt("txtFrom")->setText(adresse);
        Felt("txtServer")->setText("smtp.example.org");
        Felt("txtUserName")->setText("kari");
        Felt("txtPassword")->setText("hemmelig");
        Finn<zqCheckBox>("ckLogin")->setValue(true);
    }
    // Reads the accounts from disk through an object of its own, so the tests see what was saved
    // and not what the window holds in memory.
    static QList<brisna::MailKonto> Kontoer()
    {
        brisna::MailKontoer kontoer;
        kontoer.KontoLes();
        return kontoer.lvwKonto;
    }
};

TEST_P(frmMailKontoTest, AnInvalidAddressAsksForNoNameAndLeavesTheFile)
{
    Apne();
    Klikk(Finn<zqTButton>("zqbKnapp(2)"));
    Klikk(Topp(7));
    EXPECT_EQ(Finn<QComboBox>("cboKonto")->currentText(), "Ny konto");
    // Taken after the new account has been started, so the comparison further down covers the
    // refused saving alone.
    const QByteArray for_ = les("Mail_Konto.ini");
    FyllKonto("kari.example.org");
    // The timer's handler is called directly, which updates the buttons at once instead of waiting
    // for the next tick.
    vindu_->tmrKonto_Timer();
    ASSERT_TRUE(Topp(6)->isEnabled());
    Klikk(Topp(6));
    ASSERT_EQ((*svar_)->questions().size(), 1);
    EXPECT_EQ((*svar_)->questions()[0].text, "Epostadressen er ikke i gyldig format, tast den inn på nytt.");
    EXPECT_EQ(les("Mail_Konto.ini"), for_);

    Felt("txtFrom")->setText("kari@example.org");
    // The answers are used in the order queued. The first is the label of the unsaved account in
    // other letter case and is turned down, so the box opens again and takes the second: one
    // address message and two boxes make the three questions.
    SvarNavn("ny KONTO");
    SvarNavn("Jobb");
    Klikk(Topp(6));
    ASSERT_EQ((*svar_)->questions().size(), 3) << "asked again after \"ny konto\"";
    EXPECT_EQ((*svar_)->questions()[1].title, "Egendefinert kontonavn");
    EXPECT_EQ((*svar_)->questions()[1].text, "Velg et navn for denne kontoen.");
    const QList<brisna::MailKonto> kontoer = Kontoer();
    ASSERT_EQ(kontoer.size(), 1);
    EXPECT_EQ(kontoer[0].ID, "Jobb");
    EXPECT_EQ(kontoer[0].Login, "True");
    EXPECT_EQ(kontoer[0].POPLogin, "False");
    EXPECT_EQ(kontoer[0].Passord, "hemmelig");
    // The password reads back in clear through Kontoer() but must not stand in clear in the file.
    EXPECT_FALSE(les("Mail_Konto.ini").contains("hemmelig"));
    EXPECT_EQ(Finn<QComboBox>("cboKonto")->currentText(), "Jobb");
    EXPECT_EQ(vindu_->AktivKonto(), 0);
}

TEST_P(frmMailKontoTest, EditingTheBoxTextRenamesAndDeletingAsksFirst)
{
    // Starts from an empty account file, so the counts below are those of the accounts made here.
    skriv("Mail_Konto.ini", {});
    Apne();
    Klikk(Topp(7));
    FyllKonto("kari@example.org");
    SvarNavn("Hjemme");
    // The command is given by its text, and letter case does not matter: the same command is
    // written in small letters below.
    vindu_->Knapp("LAGRE KONTO");
    ASSERT_EQ(Kontoer().size(), 1);

    // No name is queued this time. The edited text itself is the new name, and the count staying
    // at 1 shows that the account was renamed and not added once more.
    Finn<QComboBox>("cboKonto")->setEditText("Privat");
    vindu_->Knapp("lagre konto");
    ASSERT_EQ(Kontoer().size(), 1);
    EXPECT_EQ(Kontoer()[0].ID, "Privat");

    vindu_->tmrKonto_Timer();
    EXPECT_TRUE(Topp(8)->isEnabled());
    (*svar_)->answerCancel();
    vindu_->Knapp("slett konto");
    EXPECT_EQ(Kontoer().size(), 1);
    (*svar_)->answerMessage(platform::vbOK);
    vindu_->Knapp("slett konto");
    // Both attempts to delete ask, so the last question is the one that was answered with OK.
    EXPECT_EQ((*svar_)->questions().last().text, "Vil du slette denne konto?");
    EXPECT_TRUE(Kontoer().isEmpty());
}

TEST_P(frmMailKontoTest, TheSaveButtonWaitsForNameAddressAndServer)
{
    Apne();
    // The timer that watches the fields runs while the account page is open and is stopped when
    // page 0 is chosen.
    Klikk(Finn<zqTButton>("zqbKnapp(2)"));
    EXPECT_TRUE(Finn<QTimer>("tmrKonto")->isActive());
    vindu_->tmrKonto_Timer();
    EXPECT_FALSE(Topp(6)->isEnabled());
    EXPECT_FALSE(Topp(8)->isEnabled()) << "no account to delete";
    Felt("txtFromName")->setText("Kari");
    Felt("txtFrom")->setText("kari@example.org");
    vindu_->tmrKonto_Timer();
    // Name and address are filled in but the server is still missing, so saving stays closed.
    EXPECT_FALSE(Topp(6)->isEnabled());
    Felt("txtServer")->setText("smtp.example.org");
    vindu_->tmrKonto_Timer();
    EXPECT_TRUE(Topp(6)->isEnabled());
    Klikk(Finn<zqTButton>("zqbKnapp(0)"));
    EXPECT_FALSE(Finn<QTimer>("tmrKonto")->isActive());
}

// User name and password are needed by either login and stay enabled while at least one box is
// ticked; the POP server field follows its own box only.
TEST_P(frmMailKontoTest, LoginBoxesEnableTheirFields)
{
    Apne();
    auto* bruker = Felt("txtUserName");
    auto* pop = Felt("txtPopServer");
    EXPECT_FALSE(bruker->isEnabled());
    EXPECT_FALSE(pop->isEnabled());
    Finn<zqCheckBox>("ckLogin")->setValue(true);
    EXPECT_TRUE(bruker->isEnabled());
    EXPECT_TRUE(Felt("txtPassword")->isEnabled());
    EXPECT_FALSE(pop->isEnabled());
    Finn<zqCheckBox>("ckPopLogin")->setValue(true);
    EXPECT_TRUE(pop->isEnabled());
    Finn<zqCheckBox>("ckLogin")->setValue(false);
    EXPECT_TRUE(bruker->isEnabled()) << "the POP login needs them too";
    Finn<zqCheckBox>("ckPopLogin")->setValue(false);
    EXPECT_FALSE(bruker->isEnabled());
    // A disabled field also has another background, compared here with a field that is enabled.
    EXPECT_NE(bruker->palette().color(QPalette::Base), Felt("txtTo")->palette().color(QPalette::Base));
}

TEST_P(frmMailKontoTest, ClosingStoresTheChosenAccount)
{
    Apne();
    for (const char* navn : {"A", "B"}) {
        Klikk(Topp(7));
        FyllKonto("kari@example.org");
        SvarNavn(navn);
        vindu_->Knapp("lagre konto");
    }
    // A is account 0 and B is account 1. The index is stored on closing, and the next window must
    // open with that account and its fields filled in.
    Finn<QComboBox>("cboKonto")->setCurrentIndex(1);
    vindu_->reject();
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::SisteKonto), 1);
    Apne();
    EXPECT_EQ(Finn<QComboBox>("cboKonto")->currentText(), "B");
    EXPECT_EQ(Felt("txtServer")->text(), "smtp.example.org");
}

// ---- Recipients and contacts ---------------------------------------------------------------

class frmMailVelgTest : public frmMailTest {
protected:
    // Written after the base has set up the data folder and before any window reads it. The two
    // contacts in Jobb are deliberately kept apart in the file, so gathering a group has to go
    // through all the lines.
    void SetUp() override
    {
        frmMailTest::SetUp();
        skriv("Mail_Adressebok.dat", "\"Jobb\",\"Per Ås\",\"per@example.org\"\r\n"
                                     "\"Familie\",\"Mor\",\"mor@example.org\"\r\n"
                                     "\"Jobb\",\"Anne\",\"anne@example.org\"\r\n");
    }
    // Opens the picker from a recipient button and lets `arbeid` work it.
    void Velg(int knapp, std::function<void(brisna::frmMailVelg&)> arbeid)
    {
        (*svar_)->answerExec([arbeid](QDialog& dialog) {
            // The work is done here in the dialog's exec, so it is shown by hand first to give the
            // clicks visible controls to land on.
            dialog.show();
            arbeid(dynamic_cast<brisna::frmMailVelg&>(dialog));
        });
        Klikk(Finn<zqTButton>(QStringLiteral("zqbTil(%1)").arg(knapp)));
    }
    static void VelgAlle(brisna::frmMailVelg& velg)
    {
        for (int i = 0; i < velg.lvw1()->topLevelItemCount(); ++i)
            velg.lvw1()->topLevelItem(i)->setSelected(true);
    }
};

TEST_P(frmMailVelgTest, ToGetsNamesAndAddressesCopiesAddressesOnly)
{
    Apne();
    Felt("txtTo")->setText("ola@example.org");
    Velg(0, [](brisna::frmMailVelg& velg) {
        EXPECT_EQ(velg.cbo1()->count(), 2);
        velg.cbo1()->setCurrentIndex(velg.cbo1()->findText("Jobb"));
        VelgAlle(velg);
        Klikk(velg.cmdKnapp(0));
    });
    // The name field was empty and gets no separator in front, while the address field already had
    // one address and gets the new ones after a semicolon. Both keep the order of the address
    // book.
    EXPECT_EQ(Felt("txtToName")->text(), "Per Ås;Anne");
    EXPECT_EQ(Felt("txtTo")->text(), "ola@example.org;per@example.org;anne@example.org");
    // Buttons 1 and 2 fill the copy and the hidden copy with addresses only, which is why the
    // names are checked once more at the end.
    for (int knapp : {1, 2}) {
        Velg(knapp, [](brisna::frmMailVelg& velg) {
            velg.cbo1()->setCurrentIndex(velg.cbo1()->findText("Familie"));
            VelgAlle(velg);
            Klikk(velg.cmdKnapp(0));
        });
    }
    EXPECT_EQ(Felt("txtCc")->text(), "mor@example.org");
    EXPECT_EQ(Felt("txtBcc")->text(), "mor@example.org");
    EXPECT_EQ(Felt("txtToName")->text(), "Per Ås;Anne");
}

TEST_P(frmMailVelgTest, OkWithNothingSelectedAddsOnlyTheSeparator)
{
    Apne();
    // The trailing space is there to show that the existing text is kept as it is. A field with
    // text gets its semicolon even when nobody is selected, and the empty one stays empty.
    Felt("txtCc")->setText("a@example.org ");
    for (int knapp : {1, 2}) {
        Velg(knapp, [](brisna::frmMailVelg& velg) {
            velg.lvw1()->clearSelection();
            Klikk(velg.cmdKnapp(0));
        });
    }
    EXPECT_EQ(Felt("txtCc")->text(), "a@example.org ;");
    EXPECT_EQ(Felt("txtBcc")->text(), "");
    Velg(1, [](brisna::frmMailVelg& velg) {
        VelgAlle(velg);
        Klikk(velg.cmdKnapp(1));
    });
    EXPECT_EQ(Felt("txtCc")->text(), "a@example.org ;") << "Avbryt changes nothing";
}

// The groups are Familie at 0 and Jobb at 1. A stored 99 is brought down to 1 and -3 up to 0,
// while 1 is used unchanged; in each case the first contact becomes the current one.
TEST_P(frmMailVelgTest, TheStoredGroupIsClampedAndKeptOnClosing)
{
    Apne();
    struct Tilfelle {
        const char* lagret;
        const char* gruppe;
    };
    for (const Tilfelle& t : {Tilfelle{"99", "Jobb"}, Tilfelle{"-3", "Familie"}, Tilfelle{"1", "Jobb"}}) {
        brisna::Lagre(brisna::innstilling::LastGroup, QString::fromLatin1(t.lagret));
        QString vist;
        int forste = -1;
        Velg(0, [&](brisna::frmMailVelg& velg) {
            vist = velg.cbo1()->currentText();
            forste = velg.lvw1()->indexOfTopLevelItem(velg.lvw1()->currentItem());
            velg.reject();
        });
        EXPECT_EQ(vist, t.gruppe) << t.lagret;
        EXPECT_EQ(forste, 0);
    }
    // Closing with the second button stores the group as well. The round before had 1 as its
    // group, so the 0 read afterwards comes from this choice.
    Velg(0, [](brisna::frmMailVelg& velg) {
        velg.cbo1()->setCurrentIndex(0);
        Klikk(velg.cmdKnapp(1));
    });
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::LastGroup), 0);
}

TEST_P(frmMailVelgTest, NewContactChecksGroupAndAddressThenSaves)
{
    Apne();
    (*svar_)->answerExec([](QDialog& dialog) {
        auto& ny = dynamic_cast<brisna::frmMailNyKontakt&>(dialog);
        ny.show();
        EXPECT_EQ(ny.windowTitle(), "Ny kontakt");
        EXPECT_EQ(ny.cboGruppe()->count(), 2);
        // Three attempts in the same dialog. The first has a valid address but a blank group, the
        // second a group but an invalid address, and the third has both right. KontaktLagret()
        // staying at 0 shows that the refused attempts stored nothing.
        ny.cboGruppe()->setEditText("  ");
        ny.txtEpost()->setText("kim@example.org");
        Klikk(ny.cmdKnapp(0));
        EXPECT_EQ(ny.KontaktLagret(), 0);
        ny.cboGruppe()->setEditText(" Venner ");
        ny.txtNavn()->setText("Kim");
        ny.txtEpost()->setText("kim.example.org");
        Klikk(ny.cmdKnapp(0));
        EXPECT_EQ(ny.KontaktLagret(), 0);
        ny.txtEpost()->setText("kim@example.org");
        Klikk(ny.cmdKnapp(0));
    });
    Klikk(Topp(5));
    EXPECT_EQ(Meldinger(),
              QStringList({"Du må oppgi et gruppenavn.", "Epostadressen du har oppgitt er ikke gyldig."}));
    // The group was typed with spaces around it and is stored without them. It is new, so the two
    // groups become three.
    EXPECT_TRUE(les("Mail_Adressebok.dat").contains("\"Venner\",\"Kim\",\"kim@example.org\""));
    auto* grupper = Finn<QTreeWidget>("lvwKontaktGrupper");
    EXPECT_EQ(grupper->topLevelItemCount(), 3);
}

// Uses the base fixture, which writes no address book, so the suggested group cannot come from an
// existing contact and the file must end up holding exactly one line.
TEST_P(frmMailTest, ANewContactInAnEmptyAddressBookGoesToKontakter)
{
    Apne();
    QString gruppe;
    (*svar_)->answerExec([&](QDialog& dialog) {
        auto& ny = dynamic_cast<brisna::frmMailNyKontakt&>(dialog);
        ny.show();
        gruppe = ny.cboGruppe()->currentText();
        ny.txtNavn()->setText("Kim");
        ny.txtEpost()->setText("kim@example.org");
        Klikk(ny.cmdKnapp(0));
    });
    Klikk(Topp(5));
    EXPECT_EQ(gruppe, "Kontakter");
    EXPECT_EQ(les("Mail_Adressebok.dat"), "\"Kontakter\",\"Kim\",\"kim@example.org\"\r\n");
}

TEST_P(frmMailVelgTest, RenamingAGroupLabelRenamesItInTheFile)
{
    Apne();
    auto* grupper = Finn<QTreeWidget>("lvwKontaktGrupper");
    QTreeWidgetItem* jobb = grupper->findItems("Jobb", Qt::MatchExactly).value(0);
    ASSERT_NE(jobb, nullptr);
    // Changing the item's text stands in for the user editing the label; the events are then
    // processed so that work the window has put off is done before the file is read.
    jobb->setText(0, "Arbeid");
    QCoreApplication::processEvents();
    const QList<brisna::MailKontakt> kontakter = brisna::AdressebokLes();
    ASSERT_EQ(kontakter.size(), 3);
    EXPECT_EQ(std::count_if(kontakter.begin(), kontakter.end(),
                            [](const brisna::MailKontakt& k) { return k.Gruppe == "Arbeid"; }),
              2);
    // The group is searched for again instead of through the old pointer, so the check does not
    // depend on the item having survived.
    EXPECT_FALSE(grupper->findItems("Arbeid", Qt::MatchExactly).isEmpty());
}

TEST_P(frmMailVelgTest, ACancelledEditLeavesTheFileAndTheContactComesBack)
{
    Apne();
    const QByteArray for_ = les("Mail_Adressebok.dat");
    auto* kontakter = Finn<QTreeWidget>("lvwKontakt");
    ASSERT_GT(kontakter->topLevelItemCount(), 0);
    const QString navn = kontakter->currentItem()->text(0);
    QString tittel;
    QString vistNavn;
    (*svar_)->answerExec([&](QDialog& dialog) {
        auto& ny = dynamic_cast<brisna::frmMailNyKontakt&>(dialog);
        ny.show();
        tittel = ny.windowTitle();
        vistNavn = ny.txtNavn()->text();
        Klikk(ny.cmdKnapp(1));
    });
    // The signal is sent directly in place of a double click. The handler opens the dialog
    // modally, so the queued answer has run and the edit is cancelled by the time this line
    // returns.
    emit kontakter->itemDoubleClicked(kontakter->currentItem(), 0);
    EXPECT_EQ(tittel, "Rediger kontakt");
    EXPECT_EQ(vistNavn, navn);
    EXPECT_EQ(les("Mail_Adressebok.dat"), for_);
    // The list is read afresh after the cancel to see that the contact is still shown, not merely
    // left in the file.
    QStringList vist;
    for (int i = 0; i < kontakter->topLevelItemCount(); ++i)
        vist << kontakter->topLevelItem(i)->text(0);
    EXPECT_TRUE(vist.contains(navn));
}

TEST_P(frmMailVelgTest, DeleteInTheContactListAsksAndRemoves)
{
    Apne();
    auto* kontakter = Finn<QTreeWidget>("lvwKontakt");
    // Rows in the list are compared after Cancel, and contacts in the file after OK: three were
    // written, so two remain.
    const int for_ = kontakter->topLevelItemCount();
    (*svar_)->answerCancel();
    QTest::keyClick(kontakter, Qt::Key_Delete);
    EXPECT_EQ(Meldinger().last(), "Vil du slette merket kontakt?");
    EXPECT_EQ(kontakter->topLevelItemCount(), for_);
    (*svar_)->answerMessage(platform::vbOK);
    QTest::keyClick(kontakter, Qt::Key_Delete);
    EXPECT_EQ(brisna::AdressebokLes().size(), 2);
}

TEST_P(frmMailTest, TheOpenerShowsTheWindowModallyWithTheAttachmentsHandedOver)
{
    brisna::Tilstand().Vedlegg = {Fil("a.txt")};
    const brisna::Vindusapner apner = brisna::MailApner();
    int vedlegg = -1;
    bool apen = false;
    (*svar_)->answerExec([&](QDialog& dialog) {
        vedlegg = dialog.findChild<zqFileList*>("lvwAttach2")->GetCount();
        // Checked from inside the dialog, since the opener holds the window only while it is open.
        // apne() returns after the closing, when vindu() must be null again; this is also why the
        // answer can capture locals by reference.
        apen = apner.vindu() == &dialog;
        apner.lukk();
    });
    apner.apne(hoved_);
    ASSERT_EQ((*svar_)->questions().size(), 1);
    EXPECT_EQ((*svar_)->questions()[0].title, "Send epost");
    EXPECT_EQ(vedlegg, 1);
    EXPECT_TRUE(apen);
    EXPECT_EQ(apner.vindu(), nullptr);
    // No account exists, so the box has no chosen entry and its index of -1 is what closing
    // stores.
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::SisteKonto), -1) << "closing stores the account box";
}

// The window as the user first sees it, kept for a look in the build's screenshot folder.
TEST_P(frmMailTest, ScreenshotOfTheWindow)
{
    brisna::Tilstand().ResMappe = QCoreApplication::applicationDirPath() + QStringLiteral("/../program/Res/");
    brisna::Tilstand().Vedlegg = {Fil("Ferie.jpg", 120000), Fil("Referat.txt", 4000)};
    Apne();
    Felt("txtToName")->setText("Ola Hansen");
    Felt("txtTo")->setText("ola@example.org");
    Felt("txtSubject")->setText("Bilder fra ferien");
    Finn<QPlainTextEdit>("txtMsg")->setPlainText("Hei!\nHer er bildene.\n\nHilsen Kari");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vindu_.get()));
    // Gives the window a moment to finish painting before it is grabbed.
    QTest::qWait(100);
    const QImage bilde = vindu_->grab().toImage();
    // Compares a point 8 pixels from the top with the centre; an unpainted window would give the
    // same colour at both.
    const QColor hjorne = bilde.pixelColor(bilde.width() / 2, 8);
    EXPECT_NE(hjorne, bilde.pixelColor(bilde.width() / 2, bilde.height() / 2))
        << "the window is not one colour";
    // The picture is saved in one of the runs only, so the runs with other data folders do not
    // write the same file again.
    if (std::string(GetParam()) == "Data") {
        const QString mappe = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(mappe);
        EXPECT_TRUE(bilde.save(mappe + QStringLiteral("/frmMail.png")));
    }
}

// Parameterised tests run only for a suite that is instantiated, and a derived fixture does not
// take this over from its base. A new fixture class built on frmMailTest therefore needs a line of
// its own here.
INSTANTIATE_TEST_SUITE_P(Datamapper, frmMailTest, ::testing::ValuesIn(mail_tests::kDatamapper));
INSTANTIATE_TEST_SUITE_P(Datamapper, frmMailKontoTest, ::testing::ValuesIn(mail_tests::kDatamapper));
INSTANTIATE_TEST_SUITE_P(Datamapper, frmMailVelgTest, ::testing::ValuesIn(mail_tests::kDatamapper));

} // namespace
