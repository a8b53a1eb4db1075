/*
 * Answers dialogs from a prepared script instead of a user. The answer methods append to script_;
 * each dialog method describes its question to take(), which records it, removes the first answer
 * and checks that it fits. A question without an answer is counted in unanswered_, a misfit is
 * noted in problems_, and both give null, on which the caller falls back to a default or a
 * cancelled result. Answers go out strictly in order, so they must be scripted in the order the
 * program asks.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/DialogFilters.h"
#include "platform/ui/DialogTexts.h"
#include "platform/ui/QtDialogService.h"
#include "platform/ui/QuestionBox.h"

#include <QDebug>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>

namespace platform {

// One record serves all kinds of answer, and only the fields that belong to its kind are filled
// in. A default one is a Cancel.
struct DialogAnswerer::Answer {
    // AnswerName() uses these values as indexes, so a new kind must get its name at the same
    // position there.
    enum Kind { Message, Input, Files, Cancel, Folder, Colour, Font, Print, PageSetup, Exec };
    Kind kind = Cancel;
    int number = 0; // message result, filter index or window result
    QString text{}; // input text or folder
    bool cancelled = false;
    QStringList files{};
    QColor colour{};
    QFont font{};
    // May be empty: the printer question is then accepted with the printer unchanged.
    std::function<void(QPrinter&)> setUpPrinter{};
    // When set, it decides the window's result in place of number.
    std::function<void(QDialog&)> work{};
};

namespace {

// The kind is used directly as an index, from Message at 0 to Exec at 9, with no range check.
const char* AnswerName(int kind)
{
    static const char* const names[] = {"message", "input", "files", "cancel",     "folder",
                                        "colour",  "font",  "print", "page setup", "window result"};
    return names[kind];
}

// The names must stand in the order of DialogQuestion::Kind, since the kind is the index.
const char* QuestionName(DialogQuestion::Kind kind)
{
    static const char* const names[] = {"message box",   "input box",     "open dialog", "save dialog",
                                        "folder dialog", "colour dialog", "font dialog", "print dialog",
                                        "page setup",    "window"};
    return names[kind];
}

} // namespace

DialogAnswerer::Fits DialogAnswerer::expects(int kind)
{
    // Captures the kind by value, so the check remains valid after this call. Cancel fits any
    // question that uses it.
    return [kind](const Answer& answer) { return answer.kind == kind || answer.kind == Answer::Cancel; };
}

DialogAnswerer& DialogAnswerer::script(Answer answer)
{
    // Held by shared pointer, so an answer taken off the list lives on while its callback runs,
    // even if that asks further questions.
    script_.append(std::make_shared<Answer>(std::move(answer)));
    return *this;
}

DialogAnswerer& DialogAnswerer::answerMessage(int result)
{
    // Whether the result suits the box is not known yet; msgBox() checks it against the style when
    // the question comes.
    return script({.kind = Answer::Message, .number = result});
}

DialogAnswerer& DialogAnswerer::answerInput(const QString& text, bool cancelled)
{
    return script({.kind = Answer::Input, .text = text, .cancelled = cancelled});
}

DialogAnswerer& DialogAnswerer::answerFiles(const QStringList& files, int filterIndex)
{
    // A filter index of 0 keeps the filter the request starts with.
    return script({.kind = Answer::Files, .number = filterIndex, .files = files});
}

DialogAnswerer& DialogAnswerer::answerCancel()
{
    return script({.kind = Answer::Cancel});
}

DialogAnswerer& DialogAnswerer::answerFolder(const QString& folder)
{
    return script({.kind = Answer::Folder, .text = folder});
}

DialogAnswerer& DialogAnswerer::answerColour(const QColor& colour)
{
    return script({.kind = Answer::Colour, .colour = colour});
}

DialogAnswerer& DialogAnswerer::answerFont(const QFont& font)
{
    return script({.kind = Answer::Font, .font = font});
}

DialogAnswerer& DialogAnswerer::answerPrint(std::function<void(QPrinter&)> setUp)
{
    return script({.kind = Answer::Print, .setUpPrinter = std::move(setUp)});
}

DialogAnswerer& DialogAnswerer::answerPageSetup(std::function<void(QPrinter&)> setUp)
{
    return script({.kind = Answer::PageSetup, .setUpPrinter = std::move(setUp)});
}

DialogAnswerer& DialogAnswerer::answerExec(int result)
{
    return script({.kind = Answer::Exec, .number = result});
}

DialogAnswerer& DialogAnswerer::answerExec(std::function<void(QDialog&)> work)
{
    return script({.kind = Answer::Exec, .work = std::move(work)});
}

std::shared_ptr<DialogAnswerer::Answer> DialogAnswerer::take(DialogQuestion question, const Fits& fits)
{
    // Recorded before the script is looked at, so questions that get no answer are in the list
    // too.
    questions_.append(std::move(question));
    if (script_.isEmpty()) {
        ++unanswered_;
        return nullptr;
    }
    // The answer is used up even if it does not fit; the next question gets the one after it.
    std::shared_ptr<Answer> answer = script_.takeFirst();
    if (fits(*answer))
        return answer;
    const DialogQuestion& asked = questions_.last();
    // The question is already in the list, so its size is the question's number counted from 1.
    problems_.append(QStringLiteral("question %1, %2 \"%3\" (\"%4\", style %5), cannot take the %6 answer %7")
                         .arg(questions_.size())
                         .arg(QLatin1String(QuestionName(asked.kind)), asked.title, asked.text)
                         .arg(asked.style)
                         .arg(QLatin1String(AnswerName(answer->kind)))
                         .arg(answer->number));
    qWarning().noquote() << "DialogAnswerer:" << problems_.last();
    return nullptr;
}

int DialogAnswerer::msgBox(QWidget* owner, const QString& prompt, int style, const QString& title)
{
    // When boxes are watched, the box the real service would build is passed on first; the answer
    // still comes from the script.
    if (QuestionBoxesWatched())
        PassQuestionBox(*QtDialogService::messageBox(owner, prompt, style, title));
    const int escape = MsgBoxEscapeResult(style);
    // An escape result of 0 means that this style cannot be closed without a choice, so a Cancel
    // does not fit. A message answer must be one of the buttons the style shows.
    const auto fits = [style, escape](const Answer& answer) {
        if (answer.kind == Answer::Cancel)
            return escape != 0;
        return answer.kind == Answer::Message &&
               MsgBoxButtons(style).contains(static_cast<MsgBoxResult>(answer.number));
    };
    const auto answer =
        take({DialogQuestion::Message, DialogTitle(DialogQuestion::Message, title), prompt, style}, fits);
    // No usable answer counts as pressing the default button.
    if (!answer)
        return MsgBoxDefaultResult(style);
    return answer->kind == Answer::Cancel ? escape : answer->number;
}

QString DialogAnswerer::inputBox(QWidget* owner, const QString& prompt, const QString& title,
                                 const QString& defaultText, bool* cancelled)
{
    if (QuestionBoxesWatched())
        PassQuestionBox(*QtDialogService::inputDialog(owner, prompt, title, defaultText, false));
    const auto answer = take({.kind = DialogQuestion::Input,
                              .title = DialogTitle(DialogQuestion::Input, title),
                              .text = prompt,
                              .proposal = defaultText},
                             expects(Answer::Input));
    // Cancelled either by a general Cancel or by an input answer marked so. A missing answer is
    // not a cancel.
    const bool wasCancelled = answer && (answer->kind == Answer::Cancel || answer->cancelled);
    // The caller may pass null if it does not need to tell a cancel from an empty text.
    if (cancelled)
        *cancelled = wasCancelled;
    if (wasCancelled)
        return {};
    // Without an answer the proposed text is taken, as if the user had just confirmed it.
    return answer ? answer->text : defaultText;
}

QString DialogAnswerer::passwordBox(QWidget* owner, const QString& prompt, const QString& title,
                                    bool* cancelled)
{
    if (QuestionBoxesWatched())
        PassQuestionBox(*QtDialogService::inputDialog(owner, prompt, title, {}, true));
    // The question is marked hidden. There is no proposed text here, so a missing answer gives an
    // empty string with cancelled set to false.
    const auto answer = take({.kind = DialogQuestion::Input,
                              .title = DialogTitle(DialogQuestion::Input, title),
                              .text = prompt,
                              .hidden = true},
                             expects(Answer::Input));
    const bool wasCancelled = answer && (answer->kind == Answer::Cancel || answer->cancelled);
    if (cancelled)
        *cancelled = wasCancelled;
    return answer && !wasCancelled ? answer->text : QString();
}

FileDialogAnswer DialogAnswerer::answerFileQuestion(DialogQuestion::Kind kind,
                                                    const FileDialogRequest& request)
{
    const qsizetype filterCount = ParseFileFilter(request.filter).size();
    // Several files are accepted only when opening, and only if the request allows it; two files
    // for a save question do not fit.
    const bool several = kind == DialogQuestion::OpenFile && request.multiSelect;
    const auto fits = [several, filterCount](const Answer& answer) {
        if (answer.kind != Answer::Files)
            return answer.kind == Answer::Cancel;
        const bool countFits = answer.files.size() == 1 || (several && !answer.files.isEmpty());
        // With three filters 0 to 3 fit and 4 does not.
        return countFits && answer.number >= 0 && answer.number <= filterCount;
    };
    const auto answer = take({.kind = kind,
                              .title = DialogTitle(kind, request.title),
                              .proposal = request.fileName,
                              .file = request},
                             fits);
    if (!answer || answer->kind == Answer::Cancel)
        return {};
    // Filters count from 1, which leaves 0 free to mean no choice; the start filter of the request
    // is then worked out instead.
    const int filterIndex =
        answer->number ? answer->number : StartFilterIndex(request.filterIndex, filterCount);
    return {true, answer->files, filterIndex};
}

FileDialogAnswer DialogAnswerer::openFile(QWidget*, const FileDialogRequest& request)
{
    return answerFileQuestion(DialogQuestion::OpenFile, request);
}

FileDialogAnswer DialogAnswerer::saveFile(QWidget*, const FileDialogRequest& request)
{
    return answerFileQuestion(DialogQuestion::SaveFile, request);
}

QString DialogAnswerer::chooseFolder(QWidget*, const QString& title, const QString& startFolder)
{
    const auto answer = take({.kind = DialogQuestion::Folder,
                              .title = DialogTitle(DialogQuestion::Folder, title),
                              .proposal = startFolder},
                             expects(Answer::Folder));
    // A Cancel answer has no text, so it gives the same empty string as a missing answer.
    return answer ? answer->text : QString();
}

bool DialogAnswerer::chooseColour(QWidget*, QColor& colour)
{
    const auto answer = take({.kind = DialogQuestion::Colour,
                              .title = DialogTitle(DialogQuestion::Colour, {}),
                              .proposal = colour.name()},
                             expects(Answer::Colour));
    // The caller's colour is left as it was unless a colour answer came.
    if (!answer || answer->kind == Answer::Cancel)
        return false;
    colour = answer->colour;
    return true;
}

bool DialogAnswerer::chooseFont(QWidget*, QFont& font)
{
    const auto answer = take({.kind = DialogQuestion::Font,
                              .title = DialogTitle(DialogQuestion::Font, {}),
                              .proposal = font.toString()},
                             expects(Answer::Font));
    // As with colours, the font is changed only by a font answer.
    if (!answer || answer->kind == Answer::Cancel)
        return false;
    font = answer->font;
    return true;
}

bool DialogAnswerer::answerPrinterQuestion(DialogQuestion::Kind kind, QPrinter& printer)
{
    // Print and page setup share this path but not their answers: a page setup answer does not fit
    // a print question.
    const Answer::Kind expected = kind == DialogQuestion::Print ? Answer::Print : Answer::PageSetup;
    const auto answer = take(
        {.kind = kind, .title = DialogTitle(kind, {}), .proposal = printer.printerName()}, expects(expected));
    if (!answer || answer->kind == Answer::Cancel)
        return false;
    // Runs on the caller's own printer, so its changes are there when the question returns true.
    if (answer->setUpPrinter)
        answer->setUpPrinter(printer);
    return true;
}

bool DialogAnswerer::print(QWidget*, QPrinter& printer)
{
    return answerPrinterQuestion(DialogQuestion::Print, printer);
}

bool DialogAnswerer::pageSetup(QWidget*, QPrinter& printer)
{
    return answerPrinterQuestion(DialogQuestion::PageSetup, printer);
}

// The window is never shown; it is closed with the answer so that its own
// finished, accepted and rejected handlers run as after a real exec().
int DialogAnswerer::exec(QDialog& dialog, const QString& title, const QString& text)
{
    if (IsQuestionBox(dialog))
        PassQuestionBox(dialog);
    // The window's own title is recorded if the caller gave none.
    const auto answer = take({.kind = DialogQuestion::Custom,
                              .title = title.isEmpty() ? dialog.windowTitle() : title,
                              .text = text},
                             expects(Answer::Exec));
    // Set first because the work may return without closing the window; the result is then
    // Rejected and not one left from an earlier run.
    dialog.setResult(QDialog::Rejected);
    if (answer && answer->work) {
        // The work acts as the user and may fill in fields or accept the dialog; the result it
        // leaves is the one returned.
        answer->work(dialog);
        return dialog.result();
    }
    // A Cancel or a missing answer closes the window as Rejected.
    const bool scripted = answer && answer->kind == Answer::Exec;
    dialog.done(scripted ? answer->number : QDialog::Rejected);
    return dialog.result();
}

} // namespace platform
