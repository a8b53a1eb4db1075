#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

// Button sets, icons and default buttons of a message box, combined by addition.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// What a message box returns.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// An open or save-as question.
struct FileDialogRequest {
    QString title{};    // empty: "Åpne" or "Lagre som"
    QString folder{};   // start folder
    QString fileName{}; // proposed name
    // Description and pattern pairs, "|"-separated, patterns split by ";":
    // "Bilder (*.jpg;*.png)|*.jpg;*.png|Alle filer|*.*" ("*.*" means every file).
    // The form "Bilder (*.jpg *.png)|Alle filer (*)" (each filter with its patterns in
    // brackets) is read too: a filter list is taken as pairs when every second part is a
    // bare pattern list (no blank, no bracket).
    QString filter{};
    int filterIndex = 0;          // 1-based as the filter's place; 0 (or out of range) is the first
    bool multiSelect = false;     // open only
    bool confirmOverwrite = true; // save only
    // Save only: added to a typed name without extension; the chosen filter's own
    // extension takes its place when that filter names one ("*.png").
    QString defaultExtension{};
};

struct FileDialogAnswer {
    bool accepted = false;
    QStringList files{}; // full paths
    int filterIndex = 0; // 1-based; 0 when cancelled or without filters
};

// One question put to the user, as a test reads it back.
struct DialogQuestion {
    enum Kind { Message, Input, OpenFile, SaveFile, Folder, Colour, Font, Print, PageSetup, Custom };
    Kind kind = Message;
    QString title{};          // the caption shown (an empty title resolved as the box shows it)
    QString text{};           // the prompt; a window's own question text for Custom
    int style = 0;            // message boxes: the MsgBoxStyle sum
    QString proposal{};       // input default, start folder, starting colour (#rrggbb) or font
    FileDialogRequest file{}; // open and save-as questions
    bool hidden = false;      // input: what is typed is not shown (a password)
};

// Every modal question of the suite goes through the current service, so tests
// can answer it and read what was asked without a window.
class DialogService {
public:
    virtual ~DialogService() = default;

    virtual int msgBox(QWidget* owner, const QString& prompt, int style, const QString& title) = 0;
    // Empty text when cancelled; *cancelled tells an empty answer from a cancel.
    virtual QString inputBox(QWidget* owner, const QString& prompt, const QString& title,
                             const QString& defaultText, bool* cancelled) = 0;
    // An input box whose typed text is not shown, without a proposal.
    virtual QString passwordBox(QWidget* owner, const QString& prompt, const QString& title,
                                bool* cancelled) = 0;
    virtual FileDialogAnswer openFile(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual FileDialogAnswer saveFile(QWidget* owner, const FileDialogRequest& request) = 0;
    // Empty when cancelled.
    virtual QString chooseFolder(QWidget* owner, const QString& title, const QString& startFolder) = 0;
    virtual bool chooseColour(QWidget* owner, QColor& colour) = 0;
    virtual bool chooseFont(QWidget* owner, QFont& font) = 0;
    // The printer dialog; the caller's QPrinter is set up by it. False when cancelled.
    // A caller with something selected starts the printer's range on QPrinter::Selection:
    // the dialog then offers (and proposes) printing only the selection.
    virtual bool print(QWidget* owner, QPrinter& printer) = 0;
    virtual bool pageSetup(QWidget* owner, QPrinter& printer) = 0;
    // A window of our own shown modally (a confirmation, a collision question, ...):
    // the real service runs exec(); a test answers with the result it scripted.
    virtual int exec(QDialog& dialog, const QString& title, const QString& text) = 0;

    // The real service until another is installed.
    static DialogService& current();
    // Installs another service (a test answerer) and returns the previous one;
    // installing nothing puts the real service back.
    static std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service);
};

// Shorthands over the current service.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {}, QWidget* owner = nullptr);
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                 bool* cancelled = nullptr, QWidget* owner = nullptr);
QString PasswordBox(const QString& prompt, const QString& title = {}, bool* cancelled = nullptr,
                    QWidget* owner = nullptr);

// Answers questions from a script, in order, and records every question. While a watcher of
// the boxes is installed (QuestionBox.h), each message and input box is built as it would be
// shown and passed to it first.
// A question with no scripted answer left gets what Enter gives (the style's default
// button, the input box's proposal) or, for the other dialogs, a cancel, and counts as
// unanswered. A scripted answer that does not fit its question (a file answer to a
// message box, vbYes to an OK box, a cancel where Esc does nothing) is used up, the
// question gets the unanswered result, and the mismatch is counted and described.
class DialogAnswerer : public DialogService {
public:
    DialogAnswerer& answerMessage(int result);
    DialogAnswerer& answerInput(const QString& text, bool cancelled = false);
    // Open or save-as; filterIndex 0 keeps the request's filter.
    DialogAnswerer& answerFiles(const QStringList& files, int filterIndex = 0);
    // What Esc gives: Avbryt, or OK in an OK-only box; a dialog's Rejected.
    DialogAnswerer& answerCancel();
    DialogAnswerer& answerFolder(const QString& folder);
    DialogAnswerer& answerColour(const QColor& colour);
    DialogAnswerer& answerFont(const QFont& font);
    // OK in the printer or page-setup dialog, after setUp has made the user's choices.
    DialogAnswerer& answerPrint(std::function<void(QPrinter&)> setUp = {});
    DialogAnswerer& answerPageSetup(std::function<void(QPrinter&)> setUp = {});
    // Closes the window with this result (done(), so its own finished signals run).
    DialogAnswerer& answerExec(int result);
    // Works the window as the user would (fills fields, clicks a button); the window's
    // result afterwards is the answer.
    DialogAnswerer& answerExec(std::function<void(QDialog&)> work);

    const QList<DialogQuestion>& questions() const { return questions_; }
    int unanswered() const { return unanswered_; }
    int mismatches() const { return static_cast<int>(problems_.size()); }
    // One line per mismatch: which question got which answer.
    const QStringList& problems() const { return problems_; }
    // Scripted answers not used yet.
    int remaining() const { return static_cast<int>(script_.size()); }

    int msgBox(QWidget*, const QString& prompt, int style, const QString& title) override;
    QString inputBox(QWidget*, const QString& prompt, const QString& title, const QString& defaultText,
                     bool* cancelled) override;
    QString passwordBox(QWidget*, const QString& prompt, const QString& title, bool* cancelled) override;
    FileDialogAnswer openFile(QWidget*, const FileDialogRequest& request) override;
    FileDialogAnswer saveFile(QWidget*, const FileDialogRequest& request) override;
    QString chooseFolder(QWidget*, const QString& title, const QString& startFolder) override;
    bool chooseColour(QWidget*, QColor& colour) override;
    bool chooseFont(QWidget*, QFont& font) override;
    bool print(QWidget*, QPrinter& printer) override;
    bool pageSetup(QWidget*, QPrinter& printer) override;
    int exec(QDialog& dialog, const QString& title, const QString& text) override;

private:
    struct Answer;
    using Fits = std::function<bool(const Answer&)>;

    // A cancel answers every dialog; otherwise only an answer of the given kind fits.
    static Fits expects(int answerKind);
    DialogAnswerer& script(Answer answer);
    // Records the question and hands out the next answer when it fits, else nothing.
    std::shared_ptr<Answer> take(DialogQuestion question, const Fits& fits);
    FileDialogAnswer answerFileQuestion(DialogQuestion::Kind kind, const FileDialogRequest& request);
    bool answerPrinterQuestion(DialogQuestion::Kind kind, QPrinter& printer);

    QList<std::shared_ptr<Answer>> script_;
    QList<DialogQuestion> questions_;
    QStringList problems_;
    int unanswered_ = 0;
};

// Installs a DialogAnswerer for the lifetime of the object (tests).
class ScopedDialogAnswerer {
public:
    ScopedDialogAnswerer();
    ~ScopedDialogAnswerer();
    ScopedDialogAnswerer(const ScopedDialogAnswerer&) = delete;
    ScopedDialogAnswerer& operator=(const ScopedDialogAnswerer&) = delete;
    DialogAnswerer& operator*() { return *answerer_; }
    DialogAnswerer* operator->() { return answerer_; }

private:
    DialogAnswerer* answerer_;
    std::unique_ptr<DialogService> previous_;
};

} // namespace platform
