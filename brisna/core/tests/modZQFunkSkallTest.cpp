/*
 * Tests the functions that hand work over to the desktop: opening files, mail and properties,
 * deleting and copying, help and system facts. The fixtures replace the real surroundings with a
 * temporary home, an installed desktop and an answerer that replies to dialogs and records them. A
 * test queues its answers first, calls the function, and then reads the recorded launches and
 * questions. What is installed is shared by the whole process, so each replacement is put back
 * before the next test.
 */
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "platform/testing/OffscreenNotices.h"

#include "platform/files/PathCodec.h"
#include "platform/system/Desktop.h"
#include "platform/system/OpenWithDialog.h"
#include "platform/system/PropertiesWindow.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TerminalStandIn.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QVariant>
#include <gtest/gtest.h>

using namespace filejob_tests;

namespace {

// The id is what a recorded launch is compared by, and exec holds the command with its field
// codes, which are filled in when a file is opened.
platform::DesktopEntry Program(const QString& id, const QString& name, const QString& exec)
{
    platform::DesktopEntry entry;
    entry.id = id;
    entry.name = name;
    entry.exec = exec;
    return entry;
}

// A fresh home, a fake desktop with a text editor and an image viewer, and a dialog answerer.
class SkrivebordTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The temporary home comes first, so that what follows no longer sees the user's own
        // files.
        TempHome::SetUp();
        brisna::TilstandNullstill();
        auto desktop = std::make_unique<platform::FakeDesktop>();
        // %F stands for plain paths and %u for a single URL, so the two programs expect the same
        // kind of file in different forms.
        desktop->setDefault("text/plain", Program("mousepad.desktop", "Mousepad", "mousepad %F"));
        desktop->setDefault("image/jpeg", Program("viewer.desktop", "Bildeviser", "viewer --one %u"));
        desktop->addApplication(Program("other.desktop", "Annet", "other"));
        // The raw pointer is taken before ownership moves into install; it serves the tests until
        // TearDown.
        desktop_ = desktop.get();
        previous_ = platform::Desktop::install(std::move(desktop));
    }
    void TearDown() override
    {
        // Putting the earlier desktop back releases the fake, so desktop_ must not be used after
        // this line.
        platform::Desktop::install(std::move(previous_));
        TempHome::TearDown();
    }

    platform::FakeDesktop* desktop_ = nullptr;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;

private:
    std::unique_ptr<platform::Desktop> previous_;
};

TEST_F(SkrivebordTest, AnAssociatedFileOpensInItsProgramWithItsFolderAsWorkingFolder)
{
    // The blank in the folder name would split the argument if the command were put together as
    // one string.
    const QString mappe = path("bilder med blank") + "/";
    // Quotes and $HOME must come through as plain characters, and the last name holds bytes that
    // are not valid UTF-8. Its literal is split because the b that follows would otherwise be read
    // as part of the hex escape.
    const QStringList navn{"ferie.jpg", "\"sitat\" og 'enkel' $HOME.jpg",
                           platform::DecodeFileName("bl\xe5"
                                                    "b\xe6r.jpg")};
    for (const QString& fil : navn) {
        // The opening bytes of a JPEG, so that name and content point to the same file type.
        writeFile("bilder med blank/" + fil, "\xff\xd8\xff\xe0");
        EXPECT_TRUE(brisna::ApneFil(nullptr, mappe, fil, false));
        // Stops the test here if nothing was started, since last() on an empty list is not
        // allowed.
        ASSERT_FALSE(desktop_->launches().isEmpty());
        EXPECT_EQ(desktop_->launches().last().id, "viewer.desktop");
        EXPECT_EQ(desktop_->launches().last().arguments,
                  QStringList({"viewer", "--one", platform::FileUrl(mappe + fil)}));
        EXPECT_EQ(desktop_->launches().last().workingFolder, mappe);
    }
    EXPECT_TRUE(answerer->questions().isEmpty());
}

TEST_F(SkrivebordTest, AnUnassociatedFileAsksAndEachAnswerGoesItsWay)
{
    const QString mappe = path("data") + "/";
    // The length is given because the data holds a zero byte; without it the array would end after
    // three bytes.
    writeFile("data/tall.zqx", QByteArray("\x01\x02\x03\x00\xfe", 5));
    // The program offered is the one set for text/plain, whose name here is Mousepad.
    const QString sporsmal = "tall.zqx er ikke koblet mot noen programmer.\nVil du åpne den i Mousepad?\n"
                             "Trykk Nei for å åpne filen i valgfritt program.";

    answerer->answerMessage(platform::vbYes);
    EXPECT_TRUE(brisna::ApneFil(nullptr, mappe, "tall.zqx", false));
    ASSERT_EQ(desktop_->launches().size(), 1);
    // The same kind of file path arrives unencoded here, as %F asks for paths and not URLs.
    EXPECT_EQ(desktop_->launches().last().arguments, QStringList({"mousepad", mappe + "tall.zqx"}));
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().text, sporsmal);
    EXPECT_EQ(answerer->questions().first().style, platform::vbYesNoCancel + platform::vbExclamation);

    // No: the chooser, in which the user takes the program listed last.
    answerer->answerMessage(platform::vbNo).answerExec([](QDialog& dialog) {
        auto* liste = dialog.findChild<QListWidget*>("lstProgrammer");
        // Inside a lambda ASSERT leaves the lambda and not the test, so the dialog would then go
        // on without a choice.
        ASSERT_NE(liste, nullptr);
        liste->setCurrentRow(liste->count() - 1);
        dialog.accept();
    });
    EXPECT_TRUE(brisna::ApneFil(nullptr, mappe, "tall.zqx", false));
    ASSERT_EQ(desktop_->launches().size(), 2);
    EXPECT_EQ(desktop_->launches().last().id, "other.desktop");
    EXPECT_EQ(desktop_->launches().last().arguments, QStringList({"other", mappe + "tall.zqx"}));

    answerer->answerMessage(platform::vbCancel);
    // A cancel returns false, and the count of launches stays at two.
    EXPECT_FALSE(brisna::ApneFil(nullptr, mappe, "tall.zqx", false));
    EXPECT_EQ(desktop_->launches().size(), 2);
    // Confirms that the queued answers met dialogs of the kind they were meant for.
    EXPECT_EQ(answerer->mismatches(), 0);
}

TEST_F(SkrivebordTest, OpenWithShowsTheChooserAndAClosedChooserStartsNothing)
{
    const QString mappe = path("a") + "/";
    writeFile("a/b.txt", "tekst");
    answerer->answerCancel();
    // The last argument asks for the chooser even though text/plain has a program. Closing the
    // chooser still returns true, unlike a cancel in the question, so true does not mean that
    // something was started.
    EXPECT_TRUE(brisna::ApneFil(nullptr, mappe, "b.txt", true));
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().kind, platform::DialogQuestion::Custom);
    EXPECT_EQ(answerer->questions().first().title, "Åpne med");
    EXPECT_TRUE(desktop_->launches().isEmpty());
}

TEST_F(SkrivebordTest, AProgramThatWillNotStartCountsAsNoProgram)
{
    writeFile("a/b.txt", "tekst");
    // The program is known but the start fails, which leads to the same question as a file without
    // a program.
    desktop_->setFailing(true);
    answerer->answerMessage(platform::vbCancel);
    EXPECT_FALSE(brisna::ApneFil(nullptr, path("a") + "/", "b.txt", false));
    EXPECT_EQ(answerer->questions().size(), 1);
}

// A program whose Exec line would wrap the name into a shell's command line is no program: the
// file gets the question of a file without one, and the reason goes to Brisna's log, without a box.
TEST_F(SkrivebordTest, AProgramWhoseExecLineIsRefusedCountsAsNoProgramAndIsLogged)
{
    // Directs refused programs to the log. The sink is shared by the process and is therefore
    // removed again below.
    brisna::LoggAvvisteProgrammer();
    // The field code stands inside a quoted argument, so filling it in would place the file name
    // within the text the shell runs.
    desktop_->setDefault("image/png", Program("skall.desktop", "Skall", "sh -c \"cat '%f'\""));
    const QString mappe = path("bilder") + "/";
    // The name holds a command substitution, which a shell would carry out if the name became part
    // of its command line.
    writeFile("bilder/x$(id>PWNED).png", "\x89PNG");
    answerer->answerMessage(platform::vbCancel);
    EXPECT_FALSE(brisna::ApneFil(nullptr, mappe, "x$(id>PWNED).png", false));
    platform::SetRefusedEntrySink({});
    EXPECT_TRUE(desktop_->launches().isEmpty());
    ASSERT_EQ(answerer->questions().size(), 1);
    // Just the start is compared, as the rest of the question names the program on offer.
    EXPECT_TRUE(answerer->questions().first().text.startsWith(
        "x$(id>PWNED).png er ikke koblet mot noen programmer."));
    const QString logg = QString::fromUtf8(readFile(brisna::BrisnaFeillogg().variant().logFile));
    EXPECT_TRUE(logg.contains("Programmet «skall.desktop» startes ikke: Feltkoden %f står i et argument med "
                              "anførselstegn."))
        << logg.toStdString();
}

// The session's own desktop, read from a home whose text files open in a program that runs in
// a terminal.
class TerminalprogramTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // Kept so that TearDown can give later tests the same search paths.
        lagretData_ = qgetenv("XDG_DATA_DIRS");
        lagretConfig_ = qgetenv("XDG_CONFIG_DIRS");
        // The shared data the tests see stays for its file types; the user's own choice comes first.
        qputenv("XDG_DATA_DIRS", path("system").toUtf8() + ":" + lagretData_);
        // Points to a folder of the test's own, so that the machine's shared defaults cannot
        // decide which program opens the file.
        qputenv("XDG_CONFIG_DIRS", path("etc").toUtf8());
        // Installed after the variables are set, so the desktop cannot take in the old search
        // paths.
        forrige_ = platform::Desktop::install(std::make_unique<platform::SystemDesktop>());
        writeFile(
            "data/applications/vi.desktop",
            "[Desktop Entry]\nType=Application\nName=Vi\nExec=vi %f\nTerminal=true\nMimeType=text/plain;\n");
        // Makes vi the user's choice for text files; Terminal=true in its entry is what calls for
        // a terminal.
        writeFile("config/mimeapps.list", "[Default Applications]\ntext/plain=vi.desktop\n");
    }
    void TearDown() override
    {
        platform::Desktop::install(std::move(forrige_));
        qputenv("XDG_DATA_DIRS", lagretData_);
        qputenv("XDG_CONFIG_DIRS", lagretConfig_);
        TempHome::TearDown();
    }

    platform::ScopedDialogAnswerer answerer;

private:
    std::unique_ptr<platform::Desktop> forrige_;
    QByteArray lagretData_, lagretConfig_;
};

TEST_F(TerminalprogramTest, AFileOfATerminalProgramOpensInTheTerminalOrTheUserIsTold)
{
    using Kind = testing_support::TerminalStandIn::Kind;
    // The name holds a byte that is not UTF-8, so the comparison below is made on encoded bytes
    // and not on text.
    const QString navn = platform::DecodeFileName("bl\xe5.txt");
    const QString fil = writeFile("notater/" + navn, "tekst");
    const QString mappe = path("notater") + u'/';
    {
        // Lives only to the end of this block, so the second half of the test starts without a
        // terminal.
        testing_support::TerminalStandIn terminal(path("terminal"), Kind::OnSearchPath);
        EXPECT_TRUE(brisna::ApneFil(nullptr, mappe, navn, false));
        // The report begins with the folder the terminal was started in, followed by its
        // arguments; program and file arrive separately and are not joined into one command.
        EXPECT_EQ(terminal.report(), QList<QByteArray>({platform::EncodeFileName(path("notater")), "-e", "vi",
                                                        platform::EncodeFileName(fil)}));
    }
    EXPECT_TRUE(answerer->questions().isEmpty());

    // With no terminal to be found, the user gets a message naming the program by its Name, Vi,
    // and the call returns false.
    testing_support::TerminalStandIn ingen(path("ingen"), Kind::None);
    answerer->answerMessage(platform::vbOK);
    EXPECT_FALSE(brisna::ApneFil(nullptr, mappe, navn, false));
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().text,
              QStringLiteral("Finner ikke noe terminalvindu å kjøre Vi i."));
    EXPECT_EQ(answerer->questions().first().style, platform::vbExclamation);
}

TEST_F(SkrivebordTest, MailAddressesAreEncodedSoTheTextCannotBreakTheAddress)
{
    // The text holds the characters that separate fields in a mail address. They must come out
    // encoded, as with & to %26 and = to %3D, or the last part of the body would become a copy
    // recipient.
    brisna::OpenMailTo("ola@example.no", "Svar & spørsmål?", "Linje 1\nbody=x&cc=evil@x");
    // The address already has a question mark, so the subject has to follow with & instead. An
    // empty subject and body are sent as one blank each, seen as %20.
    brisna::OpenMailTo("kari@example.no?cc=per@example.no", "", "");
    brisna::MailToSupport(nullptr, "support@brisna.example");
    ASSERT_EQ(desktop_->urls().size(), 3);
    EXPECT_EQ(desktop_->urls()[0].toEncoded(),
              "mailto:ola@example.no?subject=Svar%20%26%20sp%C3%B8rsm%C3%A5l%3F"
              "&body=Linje%201%0Abody%3Dx%26cc%3Devil%40x");
    EXPECT_EQ(desktop_->urls()[1].toEncoded(),
              "mailto:kari@example.no?cc=per@example.no&subject=%20&body=%20");
    EXPECT_EQ(desktop_->urls()[2].toEncoded(), "mailto:support@brisna.example?subject=Melding");
    EXPECT_TRUE(answerer->questions().isEmpty());

    // When the mail program cannot be started, the failure is shown to the user in a box.
    desktop_->setFailing(true);
    brisna::MailToSupport(nullptr, "support@brisna.example");
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(answerer->questions().first().text, "Det oppstod en feil ved åpning av epostprogrammet.");
}

TEST_F(SkrivebordTest, PropertiesOpenAWindowOfTheirOwnForAFileThatExists)
{
    const QString fil = writeFile(platform::DecodeFileName("bl\xe5.txt"), "12345");
    // A file that is not there gives false, and no window is looked for.
    EXPECT_FALSE(brisna::ShowFileProperties(root() + "/borte.txt", nullptr));
    ASSERT_TRUE(brisna::ShowFileProperties(fil, nullptr));
    platform::PropertiesWindow* vindu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Visibility is checked because a closed window can still be among the top-level widgets.
        if (auto* p = qobject_cast<platform::PropertiesWindow*>(w); p && p->isVisible())
            vindu = p;
    }
    ASSERT_NE(vindu, nullptr);
    EXPECT_FALSE(vindu->isModal());
    // The title bytes are not valid UTF-8, so the window is expected to show the display form of
    // the name.
    EXPECT_EQ(vindu->value("Navn"), platform::DisplayName(platform::DecodeFileName("bl\xe5.txt")));
    EXPECT_TRUE(vindu->value("Størrelse").contains("5 byte"));
    // Three letters each for owner, group and others, as in rwxr-xr-x.
    EXPECT_EQ(vindu->value("Rettigheter").size(), 9);
    vindu->close();
}

class SlettKopierTest : public testing_support::TempHome {
protected:
    QString kilde() const { return root() + "/kilde"; }
    // Builds the list form DeleteFiles takes: a NUL after each path and one more to close the
    // list. Two paths a and b become a, NUL, b, NUL, NUL, and an empty list becomes a single NUL.
    static QString Liste(const QStringList& stier)
    {
        QString liste;
        for (const QString& sti : stier)
            liste += sti + QChar(0);
        return liste + QChar(0);
    }
    // Looks in the home trash under the temporary data folder, so the user's own trash is not
    // touched.
    bool iPapirkurven(const QString& navn) const
    {
        return QFileInfo::exists(dataHome() + "/Trash/files/" + navn);
    }

    platform::ScopedDialogAnswerer answerer;
};

// The two flags are read differently: for the first, 1 still asks and -1 does not, while for the
// second both 1 and -1 delete for good.
TEST_F(SlettKopierTest, ThePermanentFlagIsAnyNonZeroValueAndOnlyMinusOneSkipsTheQuestion)
{
    struct Tilfelle {
        qint16 utenBekreftelse;
        qint16 permanent;
        bool spor;
        bool papirkurv;
    };
    const Tilfelle tilfeller[] = {{0, 0, true, true},    {-1, 0, false, true},   {1, 0, true, true},
                                  {-1, 1, false, false}, {-1, -1, false, false}, {1, 1, true, false}};
    int n = 0;
    for (const Tilfelle& t : tilfeller) {
        // A new name for each case, so that a file trashed earlier cannot answer for this one. The
        // counter has moved on by then, so a failure on f0.txt prints 1.
        const QString navn = QStringLiteral("f%1.txt").arg(n++);
        WriteTree(kilde(), {{navn, "x"}});
        if (t.spor)
            answerer->answerExec(platform::vbYes);
        // The answerer keeps its questions from case to case, so the difference is what counts.
        const qsizetype for_ = answerer->questions().size();
        EXPECT_EQ(brisna::DeleteFiles(Liste({kilde() + "/" + navn}), t.utenBekreftelse, t.permanent), 0);
        EXPECT_FALSE(QFileInfo::exists(kilde() + "/" + navn)) << n;
        EXPECT_EQ(answerer->questions().size() - for_, t.spor ? 1 : 0) << n;
        EXPECT_EQ(iPapirkurven(navn), t.papirkurv) << n;
    }
    EXPECT_EQ(answerer->mismatches(), 0);
}

TEST_F(SlettKopierTest, AnAnsweredNoSaysTheDeletionWasStopped)
{
    WriteTree(kilde(), {{"a.txt", "a"}});
    // Two dialogs are expected: the question itself and then the message that the deletion was
    // stopped.
    answerer->answerExec(platform::vbNo).answerMessage(platform::vbOK);
    // Returns 0 although the file is still there, so a caller cannot read from the result that
    // something was deleted.
    EXPECT_EQ(brisna::DeleteFiles(Liste({kilde() + "/a.txt"}), 0, 0), 0);
    EXPECT_TRUE(QFileInfo::exists(kilde() + "/a.txt"));
    ASSERT_EQ(answerer->questions().size(), 2);
    EXPECT_EQ(answerer->questions().last().text, "Sletting avbrutt.");
}

TEST_F(SlettKopierTest, AFailedDeletionReturnsItsErrorNumber)
{
    // The flags below turn the confirmation off, so this answer goes to the dialog about the
    // missing file.
    answerer->answerExec(platform::vbAbort);
    EXPECT_EQ(brisna::DeleteFiles(Liste({kilde() + "/borte.txt"}), -1, -1), 53);
}

TEST_F(SlettKopierTest, CopyAndMoveGoIntoTheTargetFolderWrittenWithoutItsSeparator)
{
    const QString latin = platform::DecodeFileName("\xe6\xf8\xe5.txt");
    WriteTree(kilde(), {{"a.txt", "a"}, {latin, "l"}});
    QDir().mkpath(root() + "/mål");
    // The list ends with one NUL, not two. CopyFiles takes the variable itself and adds the
    // closing one, which the check after the call relies on.
    QString liste = kilde() + "/a.txt" + QChar(0) + kilde() + "/" + latin + QChar(0);
    brisna::CopyFiles(nullptr, liste, root() + "/mål", false);
    EXPECT_TRUE(liste.endsWith(QString(2, QChar(0)))) << "the list gets its closing NUL";
    EXPECT_EQ(ReadTree(root() + "/mål"), (Tree{{"a.txt", "a"}, {latin, "l"}}));
    // The target is given without a separator, so a path made by mere joining would land beside
    // the folder instead of in it.
    EXPECT_FALSE(QFileInfo::exists(root() + "/målkilde"));

    QDir().mkpath(root() + "/flyttet");
    QString flytt = kilde() + "/" + latin + QChar(0);
    // The last argument makes it a move: the listed file leaves the source and the one not listed
    // stays.
    brisna::CopyFiles(nullptr, flytt, root() + "/flyttet", true);
    EXPECT_EQ(ReadTree(root() + "/flyttet"), (Tree{{latin, "l"}}));
    EXPECT_EQ(ReadTree(kilde()), (Tree{{"a.txt", "a"}}));
}

// A help window that is open modeless and refuses to turn modal, as the real one does.
class HjelpTest : public testing_support::TempHome {
protected:
    brisna_test::FalskHovedvindu hoved;
    void TearDown() override
    {
        // The functions set in the test refer to its local variables, so they must be replaced
        // once the test is over.
        brisna::Vinduer() = brisna::BrisnaVinduer();
        TempHome::TearDown();
    }
};

TEST_F(HjelpTest, ModalOverAModelessWindowClosesItAndRetriesWithoutTheIndexAfterHalfASecond)
{
    bool apen = true;
    QList<std::tuple<QString, QString, bool, bool>> visninger;
    int lukket = 0;
    QElapsedTimer klokke;
    qint64 lukketVed = 0, igjenVed = 0;
    QWidget vindu;
    auto& hjelp = brisna::Vinduer().Hjelp;
    // Reports the window as open until lukk has run, which lets VisHjelp find something to close.
    hjelp.vindu = [&]() -> QWidget* { return apen ? &vindu : nullptr; };
    hjelp.lukk = [&] {
        ++lukket;
        apen = false;
        lukketVed = klokke.elapsed();
    };
    hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling& b) {
        // Fails as a modal opening over a modeless window does. The first attempt ends here and is
        // not recorded, so visninger holds just the retry.
        if (apen && b.modal)
            throw platform::VbError(400);
        igjenVed = klokke.elapsed();
        visninger.append({b.side, b.finnOrd, b.visIndeks, b.modal});
    };
    klokke.start();
    // The index is asked for here with the first true, yet the recorded retry has it as false;
    // page, search word and modal are unchanged.
    brisna::VisHjelp(hoved, nullptr, "/hlp/Tilpass.rtf", true, "{1060}", true);
    EXPECT_EQ(lukket, 1);
    ASSERT_EQ(visninger.size(), 1);
    EXPECT_EQ(visninger.first(),
              std::make_tuple(QString("/hlp/Tilpass.rtf"), QString("{1060}"), false, true));
    // The limit lies somewhat below half a second to leave room for a timer that fires slightly
    // early.
    EXPECT_GE(igjenVed - lukketVed, 450);

    // Any other failure ends it quietly.
    hjelp.apne = [&](brisna::iHovedvindu&, const brisna::HjelpBestilling&) { throw platform::VbError(53); };
    EXPECT_NO_THROW(brisna::VisHjelp(hoved, nullptr, "/hlp/a.rtf", false, {}, false));
    EXPECT_EQ(lukket, 1);
}

TEST(SystemTest, TheColourTextNamesTheDepth)
{
    // 2 to the power of 32, grouped with no-break spaces so that the number is not broken across
    // lines.
    EXPECT_EQ(brisna::GetColorDepth(32, 1).toString(),
              QString::fromUtf8("4\u00A0294\u00A0967\u00A0296 farger (32 bpp)."));
    EXPECT_EQ(brisna::GetColorDepth(8, 1).toString(), "256 farger (8 bpp).");
    // Kind 0 gives the bare number, 2 to the power of 24, where kind 1 gives text; an unknown kind
    // gives an invalid QVariant.
    EXPECT_EQ(brisna::GetColorDepth(24, 0).toDouble(), 16777216.0);
    EXPECT_FALSE(brisna::GetColorDepth(24, 2).isValid());
    EXPECT_EQ(brisna::GetProcessorInfo(7), "");
    EXPECT_GE(brisna::GetProcessorInfo(0).toInt(), 1);
    // The closing slash lets a caller add a file name directly.
    EXPECT_TRUE(brisna::GetTempFolder().endsWith('/'));
    EXPECT_EQ(brisna::GetSpecialFolder(40), QDir::homePath());
    EXPECT_EQ(brisna::GetSpecialFolder(3), "");
}

TEST(SystemTest, ARefusedNameChangeSaysWhy)
{
    struct Tilfelle {
        platform::HostNameResult svar;
        bool endret;
        // Null means that no message is expected, and the number of questions is checked against
        // that.
        const char* melding;
    };
    const Tilfelle tilfeller[] = {
        {platform::HostNameResult::Changed, true, nullptr},
        {platform::HostNameResult::InvalidName, false,
         "Operasjonen feilet på grunn av ulovlige tegn i navnet.\nLovlige tegn er bokstaver, tall og "
         "tegnene\n"
         "! @ # $ % ^ & ' ) ( . - _ { } ~"},
        {platform::HostNameResult::Failed, false, "Operasjonen feilet av ukjent grunn."}};
    for (const Tilfelle& t : tilfeller) {
        // One for each case, so that the count of questions starts at zero.
        platform::ScopedDialogAnswerer answerer;
        platform::HostNameSetter forrige =
            platform::InstallHostNameSetter([&](const QString&) { return t.svar; });
        EXPECT_EQ(brisna::SettPCNavn("ny-maskin"), t.endret);
        // Put back before the ASSERT below, which could leave the test with a setter that refers
        // to its local variables.
        platform::InstallHostNameSetter(std::move(forrige));
        ASSERT_EQ(answerer->questions().size(), t.melding ? 1 : 0);
        if (t.melding) {
            EXPECT_EQ(answerer->questions().first().text, QString::fromUtf8(t.melding));
            EXPECT_EQ(answerer->questions().first().style, platform::vbCritical);
        }
    }
}

} // namespace
