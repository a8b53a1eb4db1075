#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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

// One question put to the user, as a test reads it back.
struct DialogQuestion {
    enum Kind { Message, Input, OpenFile, SaveFile, Folder, Colour, Font, Print, PageSetup, Custom };
    Kind kind;
    QString title;
    QString text;
    int style = 0;
};

struct FileDialogRequest {
    QString title;
    QString folder;         // start folder
    QString fileName;       // proposed name
    QString filter;         // "Bilder (*.jpg *.png)|Alle filer (*)" style, "|"-separated
    int filterIndex = 0;
    bool multiSelect = false;
    bool confirmOverwrite = true;
};

struct FileDialogAnswer {
    bool accepted = false;
    QStringList files;      // full paths
    int filterIndex = 0;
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
    virtual FileDialogAnswer openFile(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual FileDialogAnswer saveFile(QWidget* owner, const FileDialogRequest& request) = 0;
    // Empty when cancelled.
    virtual QString chooseFolder(QWidget* owner, const QString& title, const QString& startFolder) = 0;
    virtual bool chooseColour(QWidget* owner, QColor& colour) = 0;
    virtual bool chooseFont(QWidget* owner, QFont& font) = 0;
    // The printer dialog; the caller's QPrinter is set up by it. False when cancelled.
    virtual bool print(QWidget* owner, class QPrinter& printer) = 0;
    virtual bool pageSetup(QWidget* owner, class QPrinter& printer) = 0;
    // A window of our own shown modally (a confirmation, a collision question, ...):
    // the real service runs exec(); a test answers with the result it scripted.
    virtual int exec(class QDialog& dialog, const QString& title, const QString& text) = 0;

    static DialogService& current();
    // Installs another service (a test answerer) and returns the previous one.
    static std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service);
};

// Shorthands over the current service.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {}, QWidget* owner = nullptr);
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                 bool* cancelled = nullptr, QWidget* owner = nullptr);

// Answers questions from a script, in order, and records every question.
// A question with no scripted answer gets the style's default button (or a cancel),
// and is recorded as unanswered.
class DialogAnswerer : public DialogService {
public:
    DialogAnswerer& answerMessage(int result);
    DialogAnswerer& answerInput(const QString& text, bool cancelled = false);
    DialogAnswerer& answerFiles(const QStringList& files, int filterIndex = 0);
    DialogAnswerer& answerCancel();
    DialogAnswerer& answerFolder(const QString& folder);
    DialogAnswerer& answerColour(const QColor& colour);
    DialogAnswerer& answerFont(const QFont& font);
    DialogAnswerer& answerExec(int result);

    const QList<DialogQuestion>& questions() const { return questions_; }
    int unanswered() const { return unanswered_; }

    int msgBox(QWidget*, const QString& prompt, int style, const QString& title) override;
    QString inputBox(QWidget*, const QString& prompt, const QString& title, const QString& defaultText,
                     bool* cancelled) override;
    FileDialogAnswer openFile(QWidget*, const FileDialogRequest& request) override;
    FileDialogAnswer saveFile(QWidget*, const FileDialogRequest& request) override;
    QString chooseFolder(QWidget*, const QString& title, const QString& startFolder) override;
    bool chooseColour(QWidget*, QColor& colour) override;
    bool chooseFont(QWidget*, QFont& font) override;
    bool print(QWidget*, class QPrinter& printer) override;
    bool pageSetup(QWidget*, class QPrinter& printer) override;
    int exec(class QDialog& dialog, const QString& title, const QString& text) override;

private:
    struct Answer;
    QList<std::shared_ptr<Answer>> script_;
    QList<DialogQuestion> questions_;
    int unanswered_ = 0;
};

// Installs a DialogAnswerer for the lifetime of the object (tests).
class ScopedDialogAnswerer {
public:
    ScopedDialogAnswerer();
    ~ScopedDialogAnswerer();
    DialogAnswerer& operator*() { return *answerer_; }
    DialogAnswerer* operator->() { return answerer_; }

private:
    DialogAnswerer* answerer_;
    std::unique_ptr<DialogService> previous_;
};

} // namespace platform
