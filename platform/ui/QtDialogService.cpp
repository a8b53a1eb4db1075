#include "platform/ui/QtDialogService.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/ui/DialogFilters.h"
#include "platform/ui/DialogTexts.h"
#include "platform/ui/FileDialogWindow.h"
#include "platform/ui/QuestionBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform {

namespace {

QWidget* Owner(QWidget* owner)
{
    return owner ? owner : QApplication::activeWindow();
}

QMessageBox::Icon MsgBoxIcon(int style)
{
    switch (style & (vbCritical | vbQuestion | vbExclamation | vbInformation)) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

constexpr char kResult[] = "msgBoxResult";

// All buttons share one role, so the box keeps the set's order on every desktop; and
// with no reject or "no" role among them, only the set's Cancel (or the lone OK)
// answers Esc and the close box: a Yes/No box can only be answered by its buttons.
// Each button carries the result it answers.
void AddMsgBoxButtons(QMessageBox& box, int style)
{
    for (const MsgBoxResult result : MsgBoxButtons(style)) {
        QPushButton* button = box.addButton(MsgBoxButtonText(result), QMessageBox::ActionRole);
        button->setProperty(kResult, int(result));
        if (result == MsgBoxDefaultResult(style))
            box.setDefaultButton(button);
        if (result == MsgBoxEscapeResult(style))
            box.setEscapeButton(button);
    }
}

// The list shows each filter's description only, as Windows does.
void SetFilters(QFileDialog& dialog, const FileDialogRequest& request)
{
    const QStringList filters = QtNameFilters(request.filter);
    if (filters.isEmpty())
        return;
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.at(StartFilterIndex(request.filterIndex, filters.size()) - 1));
}

// A typed name without extension gets the chosen filter's extension, else the
// request's default extension; without a default extension names stay as typed.
void FollowFilterWithSuffix(QFileDialog& dialog, const FileDialogRequest& request)
{
    if (request.defaultExtension.isEmpty())
        return;
    const QList<FileFilter> filters = ParseFileFilter(request.filter);
    QString fallback = request.defaultExtension;
    if (fallback.startsWith(QLatin1Char('.')))
        fallback.remove(0, 1);
    const auto applyFilter = [&dialog, filter = request.filter, filters, fallback](const QString& chosen) {
        const int place = ChosenFilterIndex(filter, chosen);
        const QString suffix = place > 0 ? FileFilterSuffix(filters.at(place - 1)) : QString();
        dialog.setDefaultSuffix(suffix.isEmpty() ? fallback : suffix);
    };
    applyFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, applyFilter);
}

// Qt's dialog opens folders by their decoded names, so it starts in the nearest folder
// above whose name it can give back whole.
QString StartFolder(const QString& folder)
{
    QString start = folder;
    while (HasEscapedBytes(start)) {
        const qsizetype slash = start.lastIndexOf(u'/');
        start = slash > 0 ? start.left(slash) : slash == 0 ? QStringLiteral("/") : QString();
    }
    return start;
}

// The dialog gives back each byte of a name that is not UTF-8 as U+FFFD: the real files and
// folders are found again. A name to save under is taken as given, folder apart: tracing it to
// an existing file would pass over the question before that file is overwritten.
QString QtDialogServiceRealPath(const QString& file, QFileDialog::AcceptMode mode)
{
    if (mode == QFileDialog::AcceptOpen)
        return ResolveLossyPath(file);
    const qsizetype slash = file.lastIndexOf(u'/');
    return slash < 0 ? file : ResolveLossyPath(file.left(slash)) + file.mid(slash);
}

FileDialogAnswer RunFileDialog(QFileDialog& dialog, const QString& filter)
{
    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.accepted = true;
    for (const QString& file : dialog.selectedFiles())
        answer.files.append(QtDialogServiceRealPath(file, dialog.acceptMode()));
    answer.filterIndex = ChosenFilterIndex(filter, dialog.selectedNameFilter());
    return answer;
}

} // namespace

std::unique_ptr<QMessageBox> QtDialogService::messageBox(QWidget* owner, const QString& prompt, int style,
                                                         const QString& title)
{
    auto box = std::make_unique<QMessageBox>(Owner(owner));
    box->setWindowTitle(DialogTitle(DialogQuestion::Message, title));
    box->setTextFormat(Qt::PlainText);
    box->setText(DisplayName(prompt));
    box->setIcon(MsgBoxIcon(style));
    AddMsgBoxButtons(*box, style);
    MakeQuestionBox(*box);
    return box;
}

int QtDialogService::msgBox(QWidget* owner, const QString& prompt, int style, const QString& title)
{
    const std::unique_ptr<QMessageBox> box = messageBox(owner, prompt, style, title);
    PassQuestionBox(*box);
    box->exec();
    if (const QAbstractButton* clicked = box->clickedButton())
        return clicked->property(kResult).toInt();
    const int escape = MsgBoxEscapeResult(style);
    return escape ? escape : MsgBoxDefaultResult(style);
}

// The input box: prompt as plain text, the caption, "OK" and "Avbryt".
std::unique_ptr<QInputDialog> QtDialogService::inputDialog(QWidget* owner, const QString& prompt,
                                                           const QString& title, const QString& defaultText,
                                                           bool hidden)
{
    auto dialog = std::make_unique<QInputDialog>(Owner(owner));
    dialog->setWindowTitle(DialogTitle(DialogQuestion::Input, title));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    dialog->setLabelText(DisplayName(prompt));
    // A prompt is text: a name holding "<" or "&" is shown as typed.
    if (auto* label = dialog->findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog->setTextValue(defaultText);
    dialog->setOkButtonText(QStringLiteral("OK"));
    dialog->setCancelButtonText(QStringLiteral("Avbryt"));
    MakeQuestionBox(*dialog);
    return dialog;
}

namespace {

// The answer of the input box shown, or empty when cancelled.
QString AskInput(QInputDialog& dialog, bool* cancelled)
{
    PassQuestionBox(dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (cancelled)
        *cancelled = !accepted;
    return accepted ? dialog.textValue() : QString();
}

} // namespace

QString QtDialogService::inputBox(QWidget* owner, const QString& prompt, const QString& title,
                                  const QString& defaultText, bool* cancelled)
{
    return AskInput(*inputDialog(owner, prompt, title, defaultText, false), cancelled);
}

QString QtDialogService::passwordBox(QWidget* owner, const QString& prompt, const QString& title,
                                     bool* cancelled)
{
    return AskInput(*inputDialog(owner, prompt, title, {}, true), cancelled);
}

FileDialogAnswer QtDialogService::openFile(QWidget* owner, const FileDialogRequest& request)
{
    FileDialogWindow dialog(Owner(owner), DialogTitle(DialogQuestion::OpenFile, request.title),
                            StartFolder(request.folder), QStringLiteral("Åpne"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    SetFilters(dialog, request);
    if (!request.fileName.isEmpty())
        dialog.selectFile(DisplayName(request.fileName));
    return RunFileDialog(dialog, request.filter);
}

FileDialogAnswer QtDialogService::saveFile(QWidget* owner, const FileDialogRequest& request)
{
    FileDialogWindow dialog(Owner(owner), DialogTitle(DialogQuestion::SaveFile, request.title),
                            StartFolder(request.folder), QStringLiteral("Lagre"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    SetFilters(dialog, request);
    FollowFilterWithSuffix(dialog, request);
    if (!request.fileName.isEmpty())
        dialog.selectFile(DisplayName(request.fileName));
    return RunFileDialog(dialog, request.filter);
}

QString QtDialogService::chooseFolder(QWidget* owner, const QString& title, const QString& startFolder)
{
    FileDialogWindow dialog(Owner(owner), DialogTitle(DialogQuestion::Folder, title),
                            StartFolder(startFolder), QStringLiteral("OK"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const FileDialogAnswer answer = RunFileDialog(dialog, {});
    return answer.files.value(0);
}

bool QtDialogService::chooseColour(QWidget* owner, QColor& colour)
{
    QColorDialog dialog(colour, Owner(owner));
    dialog.setWindowTitle(DialogTitle(DialogQuestion::Colour, {}));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    colour = dialog.selectedColor();
    return true;
}

bool QtDialogService::chooseFont(QWidget* owner, QFont& font)
{
    QFontDialog dialog(font, Owner(owner));
    dialog.setWindowTitle(DialogTitle(DialogQuestion::Font, {}));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

bool QtDialogService::print(QWidget* owner, QPrinter& printer)
{
    QPrintDialog dialog(&printer, Owner(owner));
    dialog.setWindowTitle(DialogTitle(DialogQuestion::Print, {}));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, printer.printRange() == QPrinter::Selection);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::pageSetup(QWidget* owner, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, Owner(owner));
    dialog.setWindowTitle(DialogTitle(DialogQuestion::PageSetup, {}));
    return dialog.exec() == QDialog::Accepted;
}

int QtDialogService::exec(QDialog& dialog, const QString&, const QString&)
{
    if (IsQuestionBox(dialog))
        PassQuestionBox(dialog);
    return dialog.exec();
}

} // namespace platform
