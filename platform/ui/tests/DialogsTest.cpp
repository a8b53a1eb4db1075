/*
 * Tests the dialogs on two levels. In one, a scripted answerer takes the place of the dialog
 * service, replies without a user and records each question, missing answer and misfit. In the
 * other, the real Qt dialogs run: the call blocks in a modal loop while a ModalDriver, built
 * before the call, runs its steps on the open window. A step has to close the window or leave it
 * to a later step, or the call does not return. The filter functions between the two parts need no
 * dialog.
 */
#include "platform/ui/Dialogs.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/ui/DialogFilters.h"
#include "platform/ui/QtDialogService.h"
#include "platform/ui/QuestionBox.h"
#include "platform/ui/ShellDialogs.h"

#include "platform/testing/LayoutCheck.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/NorwegianForOneTest.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/PaintedText.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/QuestionBoxCheck.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/ZipFixtures.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

namespace platform {

namespace {

using testing_support::ModalDriver;

// The visible push buttons of a window, left to right.
QList<QPushButton*> ButtonsInOrder(QWidget* window)
{
    QList<QPushButton*> buttons;
    // isVisible is false for a child until its window is shown, so the list is empty for a box
    // that is not yet on the screen.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisible())
            buttons.append(button);
    }
    // findChildren follows the object tree, not the screen. Mapping each corner to the window
    // makes buttons in different nested containers comparable.
    std::sort(buttons.begin(), buttons.end(), [window](QPushButton* a, QPushButton* b) {
        return a->mapTo(window, QPoint()).x() < b->mapTo(window, QPoint()).x();
    });
    return buttons;
}

// Keeps the order of the buttons and the & that marks an access key, so expected texts have to
// spell it out.
QStringList Texts(const QList<QPushButton*>& buttons)
{
    QStringList texts;
    for (const QPushButton* button : buttons)
        texts.append(button->text());
    return texts;
}

// Gives null when no visible button is the default; callers that need one assert it first.
QPushButton* DefaultButton(QWidget* window)
{
    for (QPushButton* button : ButtonsInOrder(window)) {
        if (button->isDefault())
            return button;
    }
    return nullptr;
}

// Sends the key where a real keyboard would: to the child with focus, or to the window when no
// child has it. A key the child ignores travels up to its parents, which is how Esc pressed in a
// text field reaches the dialog.
void PressKey(QWidget* window, Qt::Key key)
{
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
}

// Every button set as Norwegian Windows shows it.
struct ButtonSet {
    // A button set, an icon and, where wanted, the number of the default button, added together.
    int style;
    // Left to right, with the & of the access keys.
    QStringList texts;
    // Runs parallel to texts: the result at an index belongs to the button at that index.
    QList<MsgBoxResult> results;
    QString defaultText;
    // The result of the button named in defaultText, which Enter presses.
    MsgBoxResult enter;
    int escape; // 0: Esc and the close box do nothing
    QMessageBox::Icon icon;
};

const QList<ButtonSet>& ButtonSets()
{
    // Four of the six sets move the default off the first button, so code that took the first
    // button regardless would fail. Abort and Cancel both read Avbryt and differ here only in the
    // &. Keep texts and results equally long: the tests use one index for both.
    static const QList<ButtonSet> sets = {
        {vbOKOnly + vbInformation, {"OK"}, {vbOK}, "OK", vbOK, vbOK, QMessageBox::Information},
        {vbOKCancel + vbDefaultButton2 + vbQuestion,
         {"OK", "Avbryt"},
         {vbOK, vbCancel},
         "Avbryt",
         vbCancel,
         vbCancel,
         QMessageBox::Question},
        {vbAbortRetryIgnore + vbDefaultButton3 + vbCritical,
         {"&Avbryt", "&Prøv igjen", "&Ignorer"},
         {vbAbort, vbRetry, vbIgnore},
         "&Ignorer",
         vbIgnore,
         0,
         QMessageBox::Critical},
        {vbYesNoCancel + vbDefaultButton2 + vbExclamation,
         {"&Ja", "&Nei", "Avbryt"},
         {vbYes, vbNo, vbCancel},
         "&Nei",
         vbNo,
         vbCancel,
         QMessageBox::Warning},
        {vbYesNo + vbDefaultButton2 + vbQuestion,
         {"&Ja", "&Nei"},
         {vbYes, vbNo},
         "&Nei",
         vbNo,
         0,
         QMessageBox::Question},
        {vbRetryCancel + vbCritical,
         {"&Prøv igjen", "Avbryt"},
         {vbRetry, vbCancel},
         "&Prøv igjen",
         vbRetry,
         vbCancel,
         QMessageBox::Critical},
    };
    return sets;
}

} // namespace

// ---- The answerer ----

TEST(DialogAnswerer, AnswersInScriptOrderAndRecordsEveryQuestion)
{
    ScopedDialogAnswerer answerer;
    // The three answers are queued before anything is asked, then used up one for each call in the
    // same order. Filter 2 fits the file request below because its filter string holds two pairs,
    // Bilder and Alle.
    answerer->answerMessage(vbNo).answerInput("Ferie").answerFiles({"/bilder/a.jpg"}, 2);

    EXPECT_EQ(MsgBox("Vil du slette filen?", vbYesNo + vbQuestion, "Slett"), vbNo);
    // Starts as true, so the check after the call proves that InputBox wrote false.
    bool cancelled = true;
    EXPECT_EQ(InputBox("Skriv navn på ny bildeliste.", "Ny bildeliste", "Liste", &cancelled), "Ferie");
    EXPECT_FALSE(cancelled);
    const FileDialogRequest request{
        .title = "Velg bilde", .folder = "/bilder", .filter = "Bilder|*.jpg|Alle|*.*"};
    const FileDialogAnswer files = DialogService::current().openFile(nullptr, request);

    EXPECT_TRUE(files.accepted);
    EXPECT_EQ(files.files, QStringList{"/bilder/a.jpg"});
    EXPECT_EQ(files.filterIndex, 2);
    const QList<DialogQuestion>& asked = answerer->questions();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].kind, DialogQuestion::Message);
    EXPECT_EQ(asked[0].title, "Slett");
    EXPECT_EQ(asked[0].text, "Vil du slette filen?");
    EXPECT_EQ(asked[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(asked[1].kind, DialogQuestion::Input);
    EXPECT_EQ(asked[1].text, "Skriv navn på ny bildeliste.");
    EXPECT_EQ(asked[1].proposal, "Liste");
    EXPECT_EQ(asked[2].kind, DialogQuestion::OpenFile);
    EXPECT_EQ(asked[2].title, "Velg bilde");
    EXPECT_EQ(asked[2].file.folder, "/bilder");
    // Together these say that the script matched the calls exactly: no question without an answer,
    // no answer of the wrong sort and none left in the queue.
    EXPECT_EQ(answerer->unanswered(), 0);
    EXPECT_EQ(answerer->mismatches(), 0);
    EXPECT_EQ(answerer->remaining(), 0);
}

TEST(DialogAnswerer, UnscriptedMessageGetsWhatEnterGives)
{
    const struct {
        int style;
        int result;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbYesNo + vbDefaultButton2, vbNo},
        {vbYesNo + vbCritical, vbYes},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
        {vbOKCancel + vbDefaultButton3, vbOK}, // no third button: the first
    };
    // With an empty queue the style alone decides. vbYesNo + vbDefaultButton2 gives the second
    // button, vbNo; vbYesNo + vbCritical names no default and gives the first, vbYes, as the icon
    // has no say in it.
    ScopedDialogAnswerer answerer;
    for (const auto& c : cases)
        EXPECT_EQ(MsgBox("?", c.style), c.result) << c.style;
    // Each unscripted question counts once as unanswered. Mismatches are counted apart, for
    // answers that were queued but did not fit.
    EXPECT_EQ(answerer->unanswered(), static_cast<int>(std::size(cases)));
    EXPECT_EQ(answerer->mismatches(), 0);
}

TEST(DialogAnswerer, UnscriptedDialogsAreCancelledAndCounted)
{
    ScopedDialogAnswerer answerer;
    DialogService& service = DialogService::current();
    QColor colour(Qt::red);
    QFont font("DejaVu Sans", 9);
    QPrinter printer;
    QDialog window;
    window.setWindowTitle("Kopier filer");
    bool cancelled = true;

    // The input box is the exception among these calls: unscripted, it acts as if Enter accepted
    // the proposal, so the text comes back and cancelled turns false. The calls after it report a
    // refusal.
    EXPECT_EQ(InputBox("Endre filnavn?", {}, "bilde.jpg", &cancelled), "bilde.jpg");
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(service.openFile(nullptr, {}).accepted);
    EXPECT_FALSE(service.saveFile(nullptr, {}).accepted);
    EXPECT_EQ(service.chooseFolder(nullptr, {}, "/tmp"), "");
    EXPECT_FALSE(service.chooseColour(nullptr, colour));
    // The colour is passed by reference, so a refused dialog has to leave the caller's value as it
    // was.
    EXPECT_EQ(colour, QColor(Qt::red));
    EXPECT_FALSE(service.chooseFont(nullptr, font));
    EXPECT_FALSE(service.print(nullptr, printer));
    EXPECT_FALSE(service.pageSetup(nullptr, printer));
    EXPECT_EQ(service.exec(window, {}, "Filen finnes"), QDialog::Rejected);

    EXPECT_EQ(answerer->unanswered(), 9);
    const QList<DialogQuestion>& asked = answerer->questions();
    ASSERT_EQ(asked.size(), 9);
    // A question asked without a title is recorded with the one the user would see: the
    // application name for the input box, a standard title for the open and save dialogs, and for
    // exec the title the window already has.
    EXPECT_EQ(asked[0].title, QCoreApplication::applicationName());
    EXPECT_EQ(asked[1].title, "Åpne");
    EXPECT_EQ(asked[2].title, "Lagre som");
    // Index 4 is the colour dialog, whose proposal is the starting colour written as a hex name;
    // red gives #ff0000.
    EXPECT_EQ(asked[4].proposal, "#ff0000");
    EXPECT_EQ(asked[8].kind, DialogQuestion::Custom);
    EXPECT_EQ(asked[8].title, "Kopier filer");
    EXPECT_EQ(asked[8].text, "Filen finnes");
}

TEST(DialogAnswerer, AnswerThatDoesNotFitIsUsedUpCountedAndGivesTheUnansweredResult)
{
    ScopedDialogAnswerer answerer;
    DialogService& service = DialogService::current();
    const FileDialogRequest single{.filter = "Zip filer (*.zip)|*.zip"};
    bool cancelled = false;

    // From here on each queued answer is wrong for the call that follows it. The call returns what
    // it would return unscripted, and the answer is dropped, so it cannot slip on to the next
    // question and upset the rest of the script.
    answerer->answerFiles({"/a.zip"});
    EXPECT_EQ(MsgBox("?", vbYesNo + vbDefaultButton2), vbNo);
    answerer->answerMessage(vbYes);
    // The set has no Yes button, so the queued vbYes gives way to the default button's vbOK.
    EXPECT_EQ(MsgBox("?", vbOKCancel), vbOK);
    answerer->answerCancel(); // Esc does nothing in a Yes/No box
    EXPECT_EQ(MsgBox("?", vbYesNo), vbYes);
    answerer->answerMessage(vbOK);
    EXPECT_EQ(InputBox("?", {}, "x", &cancelled), "x");
    // The request does not ask for multiSelect, so two files cannot be its answer.
    answerer->answerFiles({"/a.zip", "/b.zip"});
    EXPECT_FALSE(service.openFile(nullptr, single).accepted);
    answerer->answerFiles({"/a.zip"}, 2); // there is one filter only
    EXPECT_FALSE(service.openFile(nullptr, single).accepted);
    answerer->answerExec(QDialog::Accepted);
    EXPECT_EQ(service.chooseFolder(nullptr, {}, {}), "");

    // Seven misfits: three answers of the wrong kind (files for a message, a message for an input,
    // an exec for a folder), a button the set lacks, a cancel where Esc is dead, two files for a
    // single choice and a filter past the end. None of them counts as unanswered as well.
    EXPECT_EQ(answerer->mismatches(), 7);
    EXPECT_EQ(answerer->unanswered(), 0);
    EXPECT_EQ(answerer->remaining(), 0);
    // The description of a misfit names both sides, the box that was asked and the kind of answer
    // that was waiting, so a failing script can be traced.
    EXPECT_TRUE(answerer->problems().first().contains("message box"))
        << answerer->problems().first().toStdString();
    EXPECT_TRUE(answerer->problems().first().contains("files")) << answerer->problems().first().toStdString();
}

TEST(DialogAnswerer, CancelAnswersWhatEscGives)
{
    ScopedDialogAnswerer answerer;
    DialogService& service = DialogService::current();
    // One cancel for each of the six calls below.
    for (int i = 0; i < 6; ++i)
        answerer->answerCancel();
    QDialog window;
    QSignalSpy rejected(&window, &QDialog::rejected);
    bool cancelled = false;

    // A box with a single OK button answers vbOK to Esc, so a cancel fits it and is no mismatch.
    // The Yes/No set has no such answer, which is why the test above counts a cancel there as a
    // misfit.
    EXPECT_EQ(MsgBox("?", vbOKOnly), vbOK);
    EXPECT_EQ(MsgBox("?", vbYesNoCancel), vbCancel);
    // The proposal is not returned on a cancel; the empty text and the flag go together.
    EXPECT_EQ(InputBox("?", {}, "forslag", &cancelled), "");
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(service.saveFile(nullptr, {.fileName = "Ikon.ico"}).accepted);
    EXPECT_EQ(service.chooseFolder(nullptr, {}, "/"), "");
    EXPECT_EQ(service.exec(window, "Kopier", {}), QDialog::Rejected);

    // The signal shows that the window itself was rejected, so handlers connected to it run,
    // rather than exec merely returning the code.
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(answerer->mismatches(), 0);
    EXPECT_EQ(answerer->unanswered(), 0);
}

TEST(DialogAnswerer, FileAnswerWithoutFilterKeepsTheRequestedOne)
{
    ScopedDialogAnswerer answerer;
    const QString filter = "BMP filer (*.bmp)|*.bmp|JPEG filer (*.jpg;*.jpe;*.jpeg)|*.jpg;*.jpe;*.jpeg";
    answerer->answerFiles({"/b/x.jpg"}).answerFiles({"/b/y.jpg"}).answerFiles({"/b/z.bmp", "/b/w.bmp"});

    // The answers name no filter, so the request's own filterIndex is reported back when it lies
    // in range. The string holds two filters, counted from 1: 2 stays 2, while 7 in the next call
    // is past the end and falls back to 1.
    EXPECT_EQ(DialogService::current().saveFile(nullptr, {.filter = filter, .filterIndex = 2}).filterIndex,
              2);
    EXPECT_EQ(DialogService::current().saveFile(nullptr, {.filter = filter, .filterIndex = 7}).filterIndex,
              1);
    const FileDialogAnswer several =
        DialogService::current().openFile(nullptr, {.filter = filter, .multiSelect = true});
    EXPECT_EQ(several.files, (QStringList{"/b/z.bmp", "/b/w.bmp"}));
    // This request sets no filterIndex at all, which also ends at the first filter.
    EXPECT_EQ(several.filterIndex, 1);
    EXPECT_EQ(answerer->mismatches(), 0);
}

TEST(DialogAnswerer, ExecClosesTheWindowSoItsOwnHandlersRun)
{
    ScopedDialogAnswerer answerer;
    QDialog window;
    auto* name = new QLineEdit(&window);
    QString stored;
    // Only this handler fills stored, so its value shows that the window went through its own
    // accept and was not just reported as accepted.
    QObject::connect(&window, &QDialog::accepted, [&] { stored = name->text(); });
    QSignalSpy finished(&window, &QDialog::finished);
    // An exec answer is either a plain result or a function that plays the user on the window. The
    // function here fills in the field before it accepts, since the handler reads the field at
    // that moment.
    answerer->answerExec(QDialog::Accepted).answerExec([name](QDialog& dialog) {
        name->setText("Ny mappe");
        dialog.accept();
    });
    answerer->answerExec([](QDialog&) {}); // the user did nothing that closes it

    EXPECT_EQ(DialogService::current().exec(window, "Navn", {}), QDialog::Accepted);
    // Counted after the first call, before the later ones add to it: a plain result closes the
    // window once, not twice.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(DialogService::current().exec(window, "Navn", {}), QDialog::Accepted);
    EXPECT_EQ(stored, "Ny mappe");
    // The third function leaves the window open. The call must still return, so it ends as a
    // rejection, and the window must not stay on the screen.
    EXPECT_EQ(DialogService::current().exec(window, "Navn", {}), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
}

TEST(DialogAnswerer, PrintAnswerMakesTheUsersChoices)
{
    ScopedDialogAnswerer answerer;
    QPrinter printer;
    // The function gets the caller's own printer, so the copy count it sets can be read from
    // printer after the call. answerPageSetup is given no function and simply accepts.
    answerer->answerPrint([](QPrinter& chosen) { chosen.setCopyCount(3); }).answerPageSetup();

    EXPECT_TRUE(DialogService::current().print(nullptr, printer));
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_TRUE(DialogService::current().pageSetup(nullptr, printer));
    EXPECT_EQ(answerer->questions().last().kind, DialogQuestion::PageSetup);
    EXPECT_EQ(answerer->mismatches(), 0);
}

TEST(ScopedDialogAnswerer, RestoresTheServiceBeforeIt)
{
    {
        ScopedDialogAnswerer outer;
        {
            // While both exist the inner answerer takes the questions. Its destructor has to hand
            // the service back to the outer one, so the scopes must nest.
            ScopedDialogAnswerer inner;
            MsgBox("indre");
            EXPECT_EQ(inner->questions().size(), 1);
        }
        MsgBox("ytre");
        // One question, and the text below is ytre: the message asked inside the inner scope did
        // not reach the outer answerer.
        EXPECT_EQ(outer->questions().size(), 1);
        EXPECT_EQ(outer->questions().first().text, "ytre");
    }
    // With both answerers gone the real service is current again. The pointer form of dynamic_cast
    // gives null for another type, where the reference form would throw.
    EXPECT_NE(dynamic_cast<QtDialogService*>(&DialogService::current()), nullptr);
}

// ---- File filters ----

TEST(DialogFilters, PairsOfDescriptionAndPatternsBecomeQtFilters)
{
    // Descriptions and pattern lists alternate, parted by |. The semicolons become blanks and *.*
    // becomes *, which in Qt also matches names without a dot: "Alle filer|*.*" turns into "Alle
    // filer (*)". A description's own parentheses are kept, even where the patterns are then shown
    // twice. Where descriptions stand without a pattern list, as in the fourth and fifth cases,
    // the patterns come from the parentheses in the description.
    const struct {
        QString filter;
        QStringList qt;
    } cases[] = {
        {"Zip filer (*.zip)|*.zip", {"Zip filer (*.zip) (*.zip)"}},
        {"JPEG filer (*.jpg;*.jpe;*.jpeg)|*.jpg;*.jpe;*.jpeg|Alle filer|*.*",
         {"JPEG filer (*.jpg;*.jpe;*.jpeg) (*.jpg *.jpe *.jpeg)", "Alle filer (*)"}},
        {"Bilder|*.jpg; *.png|", {"Bilder (*.jpg *.png)"}}, // a closing "|" and blanks after ";"
        {"Alle filer (*.*)", {"Alle filer (*.*) (*)"}},
        {"Bilder (*.jpg *.png)|Alle filer (*)", {"Bilder (*.jpg *.png) (*.jpg *.png)", "Alle filer (*) (*)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtNameFilters(c.filter), c.qt) << c.filter.toStdString();
}

TEST(DialogFilters, ExtensionOfAFilterAndStartIndex)
{
    const QList<FileFilter> filters =
        ParseFileFilter("PNG (*.png)|*.png|JPEG|*.jpg;*.jpeg|Alle|*.*|Jp|*.jp*");
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[0].description, "PNG (*.png)");
    // The suffix comes from the first pattern and only if it holds no wildcard after the dot:
    // *.jpg;*.jpeg gives jpg, while *.* and *.jp* give nothing that could be added to a file name.
    EXPECT_EQ(FileFilterSuffix(filters[0]), "png");
    EXPECT_EQ(FileFilterSuffix(filters[1]), "jpg");
    EXPECT_EQ(FileFilterSuffix(filters[2]), "");
    EXPECT_EQ(FileFilterSuffix(filters[3]), "");
    const QString filter = "BMP filer (*.bmp)|*.bmp|Alle filer|*.*";
    // Maps the filter text a dialog reports back to its place in the filter string, counted from
    // 1. A text that belongs to no filter gives 0.
    EXPECT_EQ(ChosenFilterIndex(filter, "Alle filer (*)"), 2);
    EXPECT_EQ(ChosenFilterIndex(filter, "BMP filer (*.bmp)"), 1); // as a dialog hiding the patterns says it
    EXPECT_EQ(ChosenFilterIndex(filter, "Tekst"), 0);
    // The arguments are the wanted index and the number of filters. An index outside 1 to the
    // count becomes 1, so 0 and 5 of 4 both give 1; with no filters at all there is nothing to
    // start on and the result is 0.
    EXPECT_EQ(StartFilterIndex(0, 4), 1);
    EXPECT_EQ(StartFilterIndex(4, 4), 4);
    EXPECT_EQ(StartFilterIndex(5, 4), 1);
    EXPECT_EQ(StartFilterIndex(1, 0), 0);
}

// ---- The real message box ----

TEST(MessageBox, ShowsTheSetInWindowsOrderAndEnterPressesItsDefaultButton)
{
    QtDialogService service;
    for (const ButtonSet& set : ButtonSets()) {
        // The driver has to exist before msgBox is called, because that call does not return until
        // the step has pressed Enter. The checks therefore sit inside the step, while the box is
        // open.
        ModalDriver driver({[&set](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(Texts(ButtonsInOrder(box)), set.texts);
            ASSERT_NE(DefaultButton(box), nullptr);
            EXPECT_EQ(DefaultButton(box)->text(), set.defaultText);
            EXPECT_EQ(box->icon(), set.icon);
            EXPECT_EQ(box->windowTitle(), "Slett filer");
            // The angle brackets are deliberate: read as rich text, <alle> would be taken for a
            // tag and disappear from the question.
            EXPECT_EQ(box->text(), "Vil du slette <alle> filene?");
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            PressKey(box, Qt::Key_Return);
        }});
        EXPECT_EQ(service.msgBox(nullptr, "Vil du slette <alle> filene?", set.style, "Slett filer"),
                  set.enter)
            << set.style;
        // Fails when the step did not run, in which case its checks would have been skipped
        // without a word.
        EXPECT_TRUE(driver.done());
    }
}

TEST(MessageBox, AFileNameInTheTextShowsItsBytesThatAreNotUtf8AsReplacementMarks)
{
    QtDialogService service;
    QString shown;
    ModalDriver driver({[&shown](QWidget* window) {
        // Copied out while the box is open and compared afterwards, when the box itself is gone.
        shown = qobject_cast<QMessageBox*>(window)->text();
        PressKey(window, Qt::Key_Return);
    }});
    // The byte f8 cannot occur in UTF-8, and e5 starts a sequence that the full stop after it
    // breaks off, so each shows as one replacement mark. A hex escape in a literal swallows all
    // hex digits that follow it; here a slash and a full stop end the two escapes.
    service.msgBox(nullptr, "Finner ikke " + platform::DecodeFileName("/m\xf8/bl\xe5.jpg") + ".", vbOKOnly,
                   {});
    EXPECT_EQ(shown, QStringLiteral(u"Finner ikke /m\uFFFD/bl\uFFFD.jpg."));
}

TEST(MessageBox, EscAndTheCloseBoxAnswerOnlyWhereTheSetHasACancel)
{
    QtDialogService service;
    for (const ButtonSet& set : ButtonSets()) {
        for (const bool closeBox : {false, true}) {
            bool stayedOpen = false;
            ModalDriver driver({
                [closeBox](QWidget* box) {
                    if (closeBox)
                        box->close();
                    else
                        PressKey(box, Qt::Key_Escape);
                },
                [&stayedOpen](QWidget* box) {
                    // This second step is reached when the first one did not close the box. It
                    // clicks a button, since otherwise msgBox would go on waiting.
                    stayedOpen = true;
                    ButtonsInOrder(box).first()->click();
                },
            });
            // Where Esc does nothing, the answer is that of the first button, which the second
            // step clicks. For the Yes/No set that is vbYes, distinct from its default vbNo, so a
            // box that treated Esc as Enter would be caught.
            const int expected = set.escape ? set.escape : set.results.first();
            EXPECT_EQ(service.msgBox(nullptr, "?", set.style, {}), expected) << set.style << " " << closeBox;
            EXPECT_EQ(stayedOpen, set.escape == 0) << set.style << " " << closeBox;
        }
    }
}

TEST(MessageBox, EachButtonAnswersItsResult)
{
    QtDialogService service;
    for (const ButtonSet& set : ButtonSets()) {
        for (qsizetype i = 0; i < set.results.size(); ++i) {
            // A click ends the box, so each button gets a box and a driver of its own. The
            // position on the screen doubles as the index into results.
            ModalDriver driver(
                {[i](QWidget* box) { QTest::mouseClick(ButtonsInOrder(box).at(i), Qt::LeftButton); }});
            EXPECT_EQ(service.msgBox(nullptr, "?", set.style, {}), set.results.at(i))
                << set.style << " " << i;
        }
    }
}

TEST(MessageBox, AccessKeyAnswersLikeOnWindows)
{
    QtDialogService service;
    // N is sent without Alt: in a message box the bare letter of &Nei is enough.
    ModalDriver driver({[](QWidget* box) { QTest::keyClick(box, Qt::Key_N); }});
    EXPECT_EQ(service.msgBox(nullptr, "Lagre endringene?", vbYesNoCancel, {}), vbNo);
}

TEST(MessageBox, EmptyTitleShowsTheApplicationNameAndTheActiveWindowOwnsTheBox)
{
    QWidget main;
    main.show();
    QApplication::setActiveWindow(&main);
    // MsgBox is given no owner and has to find the active window itself, and activation arrives
    // through the event loop. Without the wait, main might not be active yet when the box opens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QWidget* owner = nullptr;
    QString title;
    ModalDriver driver({[&](QWidget* box) {
        owner = box->parentWidget();
        title = box->windowTitle();
        PressKey(box, Qt::Key_Return);
    }});

    // A style that names just an icon shows the plain OK box.
    EXPECT_EQ(MsgBox("Ferdig.", vbInformation), vbOK);
    EXPECT_EQ(owner, &main);
    EXPECT_EQ(title, QCoreApplication::applicationName());
}

// ---- The real input box ----

TEST(InputBox, ProposalIsSelectedSoTypingReplacesIt)
{
    QtDialogService service;
    ModalDriver driver({[](QWidget* window) {
        auto* edit = window->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // The selection is read before any key is sent, as the first typed letter replaces it.
        EXPECT_EQ(edit->selectedText(), "Gammel liste");
        EXPECT_EQ(Texts(ButtonsInOrder(window)), (QStringList{"OK", "Avbryt"}));
        EXPECT_EQ(window->windowTitle(), "Endre navn");
        EXPECT_EQ(window->findChild<QLabel*>()->text(), "Endre navn på <b>bildelisten</b>.");
        // Plain text keeps the <b> marks visible, so a name that looks like markup is shown as it
        // was written.
        EXPECT_EQ(window->findChild<QLabel*>()->textFormat(), Qt::PlainText);
        // Nothing clears the field first. Had the proposal not been selected, the answer would
        // hold the old name as well as the new one.
        QTest::keyClicks(edit, "Ferie 2024");
        QTest::keyClick(edit, Qt::Key_Return);
    }});
    bool cancelled = true;
    EXPECT_EQ(service.inputBox(nullptr, "Endre navn på <b>bildelisten</b>.", "Endre navn", "Gammel liste",
                               &cancelled),
              "Ferie 2024");
    EXPECT_FALSE(cancelled);
}

TEST(InputBox, EscCancelsWithAnEmptyAnswer)
{
    QtDialogService service;
    ModalDriver driver({[](QWidget* window) { PressKey(window, Qt::Key_Escape); }});
    bool cancelled = false;
    EXPECT_EQ(service.inputBox(nullptr, "Skriv navn.", {}, "forslag", &cancelled), "");
    // An empty answer could also come from OK on an empty field; the flag is what tells the two
    // apart.
    EXPECT_TRUE(cancelled);
}

// ---- The boxes drawn whole ----

// The message and input boxes the programs show, with each icon and with texts of one line and
// of several, keep their texts whole and their controls apart at their size and their smallest.
TEST(QuestionBoxes, AreLaidOutWholeWithEveryIconAndTextsOfSeveralLines)
{
    using testing_support::LayoutFault;
    const testing_support::QuietOffscreenNotices quiet;
    QtDialogService service;
    // Each box is held as a function, so it opens inside the loop, after its driver has been set
    // up. A new box is covered by adding a row here.
    const struct {
        const char* name;
        std::function<void()> ask;
    } boxes[] = {
        {"critical", [&] { service.msgBox(nullptr, "En ugyldig fil stoppet innlesning.", vbCritical, {}); }},
        {"retry",
         [&] {
             // The styles are joined with | here and with + elsewhere. The parts share no bits, so
             // both give the same number.
             service.msgBox(nullptr, "Enheten er kanskje skrivebeskyttet,\nvil du prøve på nytt?",
                            vbRetryCancel | vbExclamation, "Nektet tilgang");
         }},
        {"yes, no, cancel",
         [&] {
             service.msgBox(nullptr, "Vil du lagre endringene som er gjort på aktiv mal?",
                            vbYesNoCancel | vbQuestion, "ZQ Backup");
         }},
        {"abort, retry, ignore",
         [&] {
             // Mixes forced line breaks, an empty line and a path far wider than the others, so
             // both wrapping and height are put to the test.
             service.msgBox(nullptr,
                            "Kunne ikke kopiere filen\n/home/bruker/Dokumenter/Et svært langt mappenavn for "
                            "backup/rapport.txt\n\nFeil nr. 70: Ingen tilgang.",
                            vbAbortRetryIgnore | vbInformation, "Sikra");
         }},
        {"input",
         [&] { service.inputBox(nullptr, "Skriv navnet på den nye malen:", "Lagre mal", "Mal 1", nullptr); }},
        {"password",
         [&] { service.passwordBox(nullptr, "Arkivet er kryptert. Skriv passordet:", "Passord", nullptr); }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        QList<LayoutFault> faults;
        // The layout can be measured only while the box is on the screen, so the faults are
        // collected in the step and judged after the call.
        ModalDriver driver({[&faults](QWidget* window) {
            faults = testing_support::LayoutFaultsAtDefaultAndMinimumSize(
                *window, {}, testing_support::LayoutRules::Everything);
            // Closed by code, not with Esc, because the abort, retry, ignore box does not react to
            // Esc.
            qobject_cast<QDialog*>(window)->done(QDialog::Rejected);
        }});
        box.ask();
        EXPECT_TRUE(driver.done());
        EXPECT_TRUE(faults.isEmpty()) << testing_support::Describe(faults).toStdString();
    }
}

// ---- The real file, colour and print dialogs ----

class RealDialogs : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The steps look for Qt widgets inside the dialogs, and a native dialog has none to find.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    }
    void TearDown() override
    {
        // The attribute holds for the whole process, so it is switched off again before later
        // tests run.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
        TempHome::TearDown();
    }

    // Static, so that step lambdas can call it without capturing the fixture. Besides typing, it
    // confirms the dialog: the tests that use it need no further step to have the name accepted.
    static void TypeFileName(QWidget* window, const QString& name)
    {
        testing_support::TypeFileName(window, name);
    }

    QtDialogService service;
};

// Every message and input box, and every question box of the file operations, keeps its size:
// its smallest and largest sizes are one, so a window manager lets it be neither resized nor
// maximised. The boxes are found through the service's watcher, which each of them passes on
// its way to the screen.
TEST_F(RealDialogs, EveryBoxTheServiceShowsIsFixedInSize)
{
    const testing_support::QuietOffscreenNotices quiet;
    // The name holds a byte that is not UTF-8, so the boxes that mention the file are also
    // measured with such a name in them.
    const QString file = writeFile(platform::DecodeFileName("rapport-\xe6.txt"), "x");
    const QString subfolder = path("Ferie");
    platform::MakeFolderPath(subfolder);
    const FileJobQuestion rename{
        .kind = FileJobQuestion::Error, .source = file, .target = file, .errorNumber = 70, .detail = {}};
    const FileJobQuestion collision{
        .kind = FileJobQuestion::Collision, .source = file, .target = file, .errorNumber = 0, .detail = {}};
    const struct {
        const char* title;
        std::function<void()> ask;
    } boxes[] = {
        {"Brisna", [&] { service.msgBox(nullptr, "Finner ikke valgt mappe.", vbExclamation, "Brisna"); }},
        {"Lagre mal",
         [&] { service.inputBox(nullptr, "Skriv navnet på den nye malen:", "Lagre mal", "Mal 1", nullptr); }},
        {"Passord", [&] { service.passwordBox(nullptr, "Skriv passordet:", "Passord", nullptr); }},
        {"Slett fil", [&] { AskConfirmDelete(nullptr, {file}, true); }},
        {"Slett mappe", [&] { AskConfirmDelete(nullptr, {subfolder}, false); }},
        {"Feil ved endring av navn", [&] { AskError(nullptr, ShellVerb::Rename, rename); }},
        {"Erstatt eller hopp over filer", [&] { AskCollision(nullptr, collision); }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.title);
        QStringList seen;
        QString faults;
        // Installing a watcher gives back the one before it. The new one holds references to seen
        // and faults, which live for one turn of the loop only.
        const QuestionBoxWatcher before = WatchQuestionBoxes([&](QDialog& dialog) {
            seen << dialog.windowTitle();
            faults = testing_support::QuestionBoxFaults(dialog);
        });
        bool fixed = false;
        ModalDriver driver({[&fixed](QWidget* window) {
            // Read in the step because the size limits can be asked for only while the box exists.
            fixed = window->minimumSize() == window->maximumSize();
            qobject_cast<QDialog*>(window)->done(QDialog::Rejected);
        }});
        box.ask();
        // Puts the earlier watcher back before seen and faults go out of scope; a box shown later
        // would otherwise write to variables that are gone.
        WatchQuestionBoxes(before);
        EXPECT_TRUE(driver.done());
        // Exactly one title is expected, so a box that goes past the watcher, or passes it twice,
        // fails here.
        EXPECT_EQ(seen, QStringList{QString::fromUtf8(box.title)});
        EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
        EXPECT_TRUE(fixed) << "the box shown can be resized";
    }
}

TEST_F(RealDialogs, OpenGivesTheChosenFileAsAFullPathAndTheFilterShown)
{
    writeFile("bilder/a.jpg", "x");
    writeFile("bilder/b.txt", "x");
    const FileDialogRequest request{.title = "Velg bilde",
                                    .folder = path("bilder"),
                                    .filter = "Bilder (*.jpg)|*.jpg|Alle filer|*.*",
                                    .filterIndex = 2};
    ModalDriver driver({[](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Velg bilde");
        // filterIndex 2 counts from 1 and so picks the second pair. The list shows the description
        // alone, without its pattern.
        EXPECT_EQ(window->findChild<QComboBox*>("fileTypeCombo")->currentText(), "Alle filer");
        TypeFileName(window, "a.jpg");
    }});

    const FileDialogAnswer answer = service.openFile(nullptr, request);

    EXPECT_TRUE(answer.accepted);
    // Just a.jpg was typed; the dialog completes it with the folder it stands in.
    EXPECT_EQ(answer.files, QStringList{path("bilder") + "/a.jpg"});
    EXPECT_EQ(answer.filterIndex, 2);
}

TEST_F(RealDialogs, SaveAddsTheChosenFiltersExtensionElseTheDefault)
{
    const QString filter = "BMP filer (*.bmp)|*.bmp|JPEG filer (*.jpg;*.jpeg)|*.jpg;*.jpeg|Alle filer|*.*";
    // The name is typed without an extension each time. Starting at 2 and moving one up lands on
    // filter 1, so bilde becomes bilde.bmp. Starting at 3 without a move stays on *.*, which
    // offers no extension, so the default .png is used. The last two cases show that the filter
    // chosen at the end counts, not the one requested.
    const struct {
        int startIndex;
        int stepsUp; // the user moves up the type list before typing the name
        QString name;
        int chosenIndex;
    } cases[] = {{1, 0, "bilde.bmp", 1},
                 {2, 0, "bilde.jpg", 2},
                 {3, 0, "bilde.png", 3},
                 {2, 1, "bilde.bmp", 1},
                 {3, 1, "bilde.jpg", 2}};
    for (const auto& c : cases) {
        // The default extension is given with its dot, and the answer still holds a single one:
        // bilde.png.
        const FileDialogRequest request{
            .folder = root(), .filter = filter, .filterIndex = c.startIndex, .defaultExtension = ".png"};
        ModalDriver driver({[&c](QWidget* window) {
            auto* types = window->findChild<QComboBox*>("fileTypeCombo");
            for (int i = 0; i < c.stepsUp; ++i)
                QTest::keyClick(types, Qt::Key_Up);
            TypeFileName(window, "bilde");
        }});
        const FileDialogAnswer answer = service.saveFile(nullptr, request);
        EXPECT_EQ(answer.files, QStringList{root() + "/" + c.name}) << c.startIndex << " " << c.stepsUp;
        EXPECT_EQ(answer.filterIndex, c.chosenIndex);
    }
}

TEST_F(RealDialogs, SaveOverAnExistingFileAsksFirst)
{
    const QString existing = writeFile("ut/Ikon.ico", "x");
    const FileDialogRequest request{.folder = root() + "/ut", .filter = "ICO (*.ico)|*.ico"};
    bool asked = false;
    // Two windows follow each other: the save dialog, then the question it raises about the
    // existing file. The save dialog returns once that question has been answered with Yes.
    ModalDriver driver({
        [](QWidget* window) { TypeFileName(window, "Ikon.ico"); },
        [&asked](QWidget* window) {
            auto* question = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(question, nullptr);
            asked = true;
            question->button(QMessageBox::Yes)->click();
        },
    });

    EXPECT_EQ(service.saveFile(nullptr, request).files, QStringList{existing});
    // The file name alone would also come back from a dialog that overwrote without asking, so the
    // question is checked for itself.
    EXPECT_TRUE(asked);
}

// The names the file list of the dialog shows now.
QStringList ListedNames(QWidget* window)
{
    // treeView, like fileTypeCombo elsewhere, is the object name Qt gives a widget inside its file
    // dialog. QFileDialog has no public way to reach these widgets.
    auto* tree = window->findChild<QTreeView*>("treeView");
    EXPECT_NE(tree, nullptr);
    if (tree == nullptr)
        return {};
    // The model reads folders in the background, so the rows arrive some time after the dialog
    // opens. They are counted below the view's root index, the folder shown, because the model
    // itself starts at the top of the file system.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) > 0; }, 5000));
    QStringList names;
    for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row)
        names << tree->model()->index(row, 0, tree->rootIndex()).data().toString();
    // Sorted, so that the expected lists do not depend on how the view is ordered.
    names.sort();
    return names;
}

// The names the file list shows once they are the names expected, or what it still shows after
// a while: a typed pattern filters the list on the dialog's own time.
QStringList ListedNamesOnceThey(QWidget* window, const QStringList& expected)
{
    QStringList names;
    // What it shows is returned either way: the caller compares it.
    (void)QTest::qWaitFor(
        [&] {
            // Each try waits in turn for a first row and records a failure if none comes, so this
            // cannot be used to wait for an empty list. A pattern used with it has to match at
            // least one file.
            names = ListedNames(window);
            return names == expected;
        },
        5000);
    return names;
}

// A typed name holding "*" or "?" filters the save dialog's list, as in the platform's own
// dialogs: the dialog stays open, and that name is never the answer.
TEST_F(RealDialogs, APatternTypedInTheSaveDialogFiltersItsListAndIsNeverTheName)
{
    for (const char* name : {"ut/a.png", "ut/b.jpg", "ut/c.txt", "ut/d-\xf8.png"})
        writeFile(platform::DecodeFileName(name), "x");
    // Starts on the JPEG filter, so the first list holds b.jpg alone. The typed * then has to
    // bring back names that this filter hides.
    const FileDialogRequest request{.folder = path("ut"),
                                    .filter =
                                        "JPEG filer (*.jpg)|*.jpg|PNG filer (*.png)|*.png|Alle filer|*.*",
                                    .filterIndex = 1,
                                    .defaultExtension = ".jpg"};
    QStringList first;
    QStringList every;
    QStringList pngs;
    QStringList questions;
    // The first three steps end by typing a pattern, which leaves the dialog open for the next
    // step; the last one presses Esc. Should a pattern be taken as a name, the dialog would close
    // early and the steps after it would not run.
    ModalDriver driver({
        [&](QWidget* window) {
            first = ListedNamesOnceThey(window, {"b.jpg"});
            TypeFileName(window, "*");
        },
        [&](QWidget* window) {
            every = ListedNamesOnceThey(window, {"a.png", "b.jpg", "c.txt"});
            TypeFileName(window, "*.png");
        },
        [&](QWidget* window) {
            pngs = ListedNamesOnceThey(window, {"a.png"});
            TypeFileName(window, "?.jpg");
        },
        [&](QWidget* window) {
            questions << ListedNamesOnceThey(window, {"b.jpg"});
            PressKey(window, Qt::Key_Escape);
        },
    });

    const FileDialogAnswer answer = service.saveFile(nullptr, request);

    EXPECT_TRUE(driver.done());
    EXPECT_FALSE(answer.accepted) << answer.files.join(u' ').toStdString();
    EXPECT_EQ(first, QStringList{"b.jpg"});
    // Qt's list leaves out the name that is not UTF-8.
    EXPECT_EQ(every, (QStringList{"a.png", "b.jpg", "c.txt"}));
    EXPECT_EQ(pngs, QStringList{"a.png"});
    EXPECT_EQ(questions, QStringList{"b.jpg"});
    // Nothing was created or removed under a name such as *.png. The count of four includes the
    // file that Qt's list leaves out.
    EXPECT_EQ(platform::ReadFolder(path("ut")).size(), 4);
}

// What the detail view of a file dialog paints once it has read the folder's details, its columns
// as wide as the dialog made them.
QString DetailTexts(QWidget* window, int entries)
{
    auto* tree = window->findChild<QTreeView*>("treeView");
    auto* files = window->findChild<QFileSystemModel*>();
    EXPECT_NE(tree, nullptr);
    EXPECT_NE(files, nullptr);
    if (tree == nullptr || files == nullptr)
        return {};
    // Names arrive before their details. Column 3 is the date, so a row with text there has been
    // read; the number of rows is checked first, as a half-read folder could pass otherwise.
    const bool read = QTest::qWaitFor(
        [&] {
            const QModelIndex folder = tree->rootIndex();
            if (files->rowCount(folder) != entries)
                return false;
            for (int row = 0; row < entries; ++row)
                if (files->index(row, 3, folder).data().toString().isEmpty())
                    return false;
            return true;
        },
        20000);
    EXPECT_TRUE(read) << "the dialog did not read the folder";
    // The dialog widens its size, type and date columns to their values by itself.
    const bool fitted = QTest::qWaitFor(
        [&] {
            // A column narrower than its values would paint them shortened, and the texts would
            // not match. The cast is needed because QTreeView makes sizeHintForColumn protected,
            // while its base class has it public.
            for (int column = 1; column <= 3; ++column)
                if (tree->header()->sectionSize(column) <
                    static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(column))
                    return false;
            return true;
        },
        5000);
    EXPECT_TRUE(fitted) << "the detail columns are narrower than their values";
    // Takes what is really painted rather than the model's data, so texts that a delegate changes
    // are seen as the user sees them.
    return testing_support::PaintedTexts(*tree).join(u'|');
}

// Whatever the system's locale (the tests run under LANG=C.UTF-8 too), the open dialog, the
// attachment picker and the save dialog name the types, and write the sizes and dates, in
// Norwegian.
TEST_F(RealDialogs, FileDialogsShowTypesSizesAndDatesInNorwegian)
{
    const testing_support::QuietOffscreenNotices quiet;
    const testing_support::NorwegianForOneTest norwegian;
    platform::MakeFolderPath(path("filer/Ferie"));
    const QString zip = path("filer/arkiv.zip");
    // Stored, so the archive is some KiB and its size has decimals.
    zip_fixtures::Member member = zip_fixtures::File("a.txt", QByteArray(60000, 'a'));
    member.method = ZIP_CM_STORE;
    ASSERT_TRUE(zip_fixtures::WriteZip(zip, {member}));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString jpeg = path("filer/bilde.jpg");
    ASSERT_TRUE(picture.save(jpeg, "JPG"));
    const QLocale bokmal(QLocale::NorwegianBokmal, QLocale::Norway);
    // The sizes and dates are worked out from the files just written, with an explicit Bokmål
    // locale, so they depend neither on the day of the run nor on the system's locale.
    const QStringList expected = {"Mappe",
                                  "Zip-arkiv",
                                  "JPEG-bilde",
                                  bokmal.formattedDataSize(QFileInfo(zip).size()),
                                  bokmal.formattedDataSize(QFileInfo(jpeg).size()),
                                  bokmal.toString(QFileInfo(jpeg).lastModified(), QLocale::ShortFormat)};
    // Finds what an English dialog would show: its type names, the word bytes, a size with a
    // decimal point such as 58.6 KiB, where Norwegian writes a comma, or an English month.
    const QRegularExpression english("Folder|Zip archive|JPEG image|bytes|\\d\\.\\d+ "
                                     "[KMG]i?B|\\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b");

    const FileDialogRequest request{.folder = path("filer"), .filter = "Alle filer|*.*"};
    // The attachment picker is the open dialog with multiSelect on; all else stays the same, so a
    // difference in what it shows comes from that.
    FileDialogRequest attachments = request;
    attachments.multiSelect = true;
    const struct {
        const char* name;
        std::function<void()> ask;
    } dialogs[] = {
        {"open", [&] { service.openFile(nullptr, request); }},
        {"attachments", [&] { service.openFile(nullptr, attachments); }},
        {"save", [&] { service.saveFile(nullptr, request); }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        QString shown;
        ModalDriver driver({[&shown](QWidget* window) {
            // The painted text is what gets compared, so the window is made wide enough to give
            // the detail columns room.
            window->resize(900, 500);
            // Three entries: the folder Ferie, the archive and the picture. Adding a file above
            // means raising this number, or the wait runs out.
            shown = DetailTexts(window, 3);
            PressKey(window, Qt::Key_Escape);
        }});
        dialog.ask();
        EXPECT_TRUE(driver.done());
        for (const QString& text : expected)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " in " << shown.toStdString();
        EXPECT_FALSE(shown.contains(english)) << shown.toStdString();
    }
}

TEST_F(RealDialogs, FolderDialogGivesTheChosenFolder)
{
    const QString folder = root() + "/bilder/ferie";
    // The folder is made beforehand, so the name typed below refers to one that exists in the
    // start folder.
    QDir().mkpath(folder);
    ModalDriver driver({[](QWidget* window) { TypeFileName(window, "ferie"); }});
    EXPECT_EQ(service.chooseFolder(nullptr, "Velg mappe for backup", root() + "/bilder"), folder);
}

// Qt's dialog cannot open a folder whose name is not UTF-8: it starts in the nearest one above.
TEST_F(RealDialogs, AStartFolderWhoseNameIsNotUtf8OpensTheNearestFolderAbove)
{
    // Cuts off the last two characters, /x, which leaves the path of bilder itself.
    const QString above = path("bilder/x").chopped(2);
    // The start folder is ferie, two levels below bilder. Its own name is plain, but its parent's
    // is not UTF-8, so the dialog has to climb past both to reach bilder.
    platform::MakeFolderPath(above + "/" + platform::DecodeFileName("m\xf8/ferie"));
    QString shown;
    ModalDriver driver({[&shown](QWidget* window) {
        shown = qobject_cast<QFileDialog*>(window)->directory().absolutePath();
        PressKey(window, Qt::Key_Escape);
    }});
    const FileDialogRequest request{.folder = above + "/" + platform::DecodeFileName("m\xf8/ferie")};
    EXPECT_FALSE(service.openFile(nullptr, request).accepted);
    EXPECT_EQ(shown, above);
}

TEST_F(RealDialogs, ColourDialogChangesTheColourOnlyOnOK)
{
    QColor colour(Qt::white);
    {
        // The block ends this driver before the next one is set up for the second dialog.
        ModalDriver driver({[](QWidget* window) {
            auto* dialog = qobject_cast<QColorDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(QColor(10, 20, 30));
            dialog->accept();
        }});
        EXPECT_TRUE(service.chooseColour(nullptr, colour));
        EXPECT_EQ(colour, QColor(10, 20, 30));
    }
    ModalDriver driver({[](QWidget* window) {
        qobject_cast<QColorDialog*>(window)->setCurrentColor(Qt::black);
        PressKey(window, Qt::Key_Escape);
    }});
    EXPECT_FALSE(service.chooseColour(nullptr, colour));
    // Still the colour accepted in the first dialog, although black was the current colour when
    // Esc was pressed.
    EXPECT_EQ(colour, QColor(10, 20, 30));
}

TEST_F(RealDialogs, PrintDialogOffersTheSelectionOnlyWhenThereIsOne)
{
    for (const bool selection : {false, true}) {
        QPrinter printer;
        // Printing to a PDF file spares the test from needing a printer on the machine.
        printer.setOutputFileName(path("utskrift.pdf"));
        // The range already set on the printer is how the caller tells the service whether
        // something is selected.
        printer.setPrintRange(selection ? QPrinter::Selection : QPrinter::AllPages);
        // Starts at the wrong value, so the test also fails if the step did not run.
        bool offered = !selection;
        ModalDriver driver({[&offered](QWidget* window) {
            auto* dialog = qobject_cast<QPrintDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            offered = dialog->testOption(QAbstractPrintDialog::PrintSelection);
            dialog->reject();
        }});
        EXPECT_FALSE(service.print(nullptr, printer));
        EXPECT_EQ(offered, selection);
    }
}

} // namespace platform
