/*
 * Asks the questions of file operations and shows their progress, in Norwegian. Each yes/no,
 * collision or error question builds a ShellQuestionDialog, gives its buttons result numbers, runs
 * it through the dialog service and turns the number back into a bool or a FileJobDecision. The
 * "for all" tick travels in the same number as the flag ShellForAll, so it is masked off before
 * the choice is compared. Progress takes another path: ShellProgressPresenter receives reports,
 * opens a ShellProgressWindow once its delay has passed, and passes that window's stop signal to
 * its callback.
 */
#include "platform/ui/ShellDialogs.h"

#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/QuestionBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int kIconSize = 32;
// The bar counts in thousandths of the whole, because QProgressBar holds int values and a byte
// total can be larger than an int.
constexpr int kBarSteps = 1000;

// A name or path as the user reads it: bytes that are not UTF-8 show as replacement marks.
QString Quoted(const QString& name)
{
    return QStringLiteral("«%1»").arg(DisplayName(name));
}

// The switch has no default, so a compiler can warn when a new verb lacks a case. Without one the
// verb falls through to an empty title here, and to empty texts in ErrorTitle and ErrorHeadline.
QString ProgressTitle(ShellVerb verb)
{
    switch (verb) {
    case ShellVerb::Copy:
        return QStringLiteral("Kopierer...");
    case ShellVerb::Move:
        return QStringLiteral("Flytter...");
    case ShellVerb::Delete:
        return QStringLiteral("Sletter...");
    case ShellVerb::Trash:
        return QStringLiteral("Flytter til papirkurven...");
    case ShellVerb::Rename:
        return QStringLiteral("Endrer navn...");
    case ShellVerb::EmptyTrash:
        return QStringLiteral("Tømmer papirkurven...");
    }
    return {};
}

QString ErrorTitle(ShellVerb verb)
{
    switch (verb) {
    case ShellVerb::Copy:
        return QStringLiteral("Feil ved kopiering");
    case ShellVerb::Move:
        return QStringLiteral("Feil ved flytting");
    case ShellVerb::Delete:
    // Deleting and moving to the trash share this title; ErrorHeadline tells them apart.
    case ShellVerb::Trash:
        return QStringLiteral("Feil ved sletting");
    case ShellVerb::Rename:
        return QStringLiteral("Feil ved endring av navn");
    case ShellVerb::EmptyTrash:
        return QStringLiteral("Feil ved tømming av papirkurven");
    }
    return {};
}

QString ErrorHeadline(ShellVerb verb, const QString& item)
{
    switch (verb) {
    case ShellVerb::Copy:
        return QStringLiteral("Kan ikke kopiere %1.").arg(Quoted(item));
    case ShellVerb::Move:
        return QStringLiteral("Kan ikke flytte %1.").arg(Quoted(item));
    case ShellVerb::Delete:
        return QStringLiteral("Kan ikke slette %1.").arg(Quoted(item));
    case ShellVerb::Trash:
        return QStringLiteral("Kan ikke flytte %1 til papirkurven.").arg(Quoted(item));
    case ShellVerb::Rename:
        return QStringLiteral("Kan ikke endre navn på %1.").arg(Quoted(item));
    case ShellVerb::EmptyTrash:
        return QStringLiteral("Kan ikke slette %1 fra papirkurven.").arg(Quoted(item));
    }
    return {};
}

// Only the yes button gives true. Esc or the close box ends the dialog with 0, which counts as no.
bool AskYesNo(QWidget* owner, const QString& title, const QString& text, QStyle::StandardPixmap icon)
{
    ShellQuestionDialog dialog(owner, title, text, icon);
    dialog.addChoice(QStringLiteral("&Ja"), vbYes)->setDefault(true);
    dialog.addChoice(QStringLiteral("&Nei"), vbNo);
    return DialogService::current().exec(dialog, title, text) == vbYes;
}

// Size and time of a file for the collision question; nothing for other items.
QString FileFacts(const QString& path)
{
    try {
        const std::optional<struct stat> status = PathStatus(path);
        // A missing item, a folder or any other item that is not a regular file has no facts to
        // show.
        if (!status || !S_ISREG(status->st_mode))
            return {};
        const QDateTime changed = QDateTime::fromSecsSinceEpoch(status->st_mtim.tv_sec);
        return QStringLiteral("%1, endret %2")
            .arg(FormatByteSize(status->st_size), Format(changed, QStringLiteral("dd/mm/yyyy hh:nn")));
    } catch (const VbError&) {
        // A status that cannot be read must not stop the question: the empty result makes
        // CollisionText use its short text.
        return {};
    }
}

QString CollisionText(const FileJobQuestion& question)
{
    const QString name = Quoted(filejob::FileNameOf(question.target));
    const QString existing = FileFacts(question.target);
    const QString incoming = FileFacts(question.source);
    // Both files' facts are needed for a comparison, so one empty side is enough to fall back to
    // the text that names only the item.
    if (existing.isEmpty() || incoming.isEmpty())
        return QStringLiteral("Målmappen har allerede et element med navnet %1.").arg(name);
    return QStringLiteral(
               "Målmappen har allerede en fil med navnet %1.\n\nFilen som finnes: %2\nDen nye filen: %3")
        .arg(name, existing, incoming);
}

FileJobDecision Decision(FileJobAnswer answer, int result)
{
    // The flag is read from the raw result, before any masking: skip with the box ticked arrives
    // as 0x102, and 0x102 & 0x100 is not zero, so the answer holds for all.
    return {answer, (result & ShellForAll) != 0};
}

} // namespace

ShellQuestionDialog::ShellQuestionDialog(QWidget* parent, const QString& title, const QString& text,
                                         QStyle::StandardPixmap icon)
    : QDialog(parent), text_(text)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* message = new QHBoxLayout;
    layout->addLayout(message);
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(kIconSize, kIconSize));
    iconLabel->setAlignment(Qt::AlignTop);
    message->addWidget(iconLabel);
    auto* textLabel = new QLabel(text, this);
    textLabel->setWordWrap(true);
    // Plain text keeps a file name that holds markup, such as <b>, from being read as rich text.
    textLabel->setTextFormat(Qt::PlainText);
    message->addWidget(textLabel, 1);
    buttons_ = new QHBoxLayout;
    // The stretch comes first, so the buttons added later line up at the right in the order of the
    // addChoice calls.
    buttons_->addStretch(1);
    layout->addLayout(buttons_);
    // Must follow the creation of the layout, since the fixed size is set on it. Buttons and a
    // tick box added afterwards still count, because the layout works out the size again.
    MakeQuestionBox(*this);
}

QPushButton* ShellQuestionDialog::addChoice(const QString& caption, int result)
{
    auto* button = new QPushButton(caption, this);
    buttons_->addWidget(button);
    // Goes through the overridden done, which is where the "for all" flag is added.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

QCheckBox* ShellQuestionDialog::addForAllBox(const QString& caption)
{
    forAll_ = new QCheckBox(caption, this);
    // Row 0 is the icon and text, so row 1 puts the box between them and the buttons. The cast
    // relies on the constructor having made a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, forAll_);
    return forAll_;
}

void ShellQuestionDialog::done(int result)
{
    // 0 is the result of a closed window and of the collision cancel, and it stays 0 even with the
    // box ticked. Other results get the flag: 1 becomes 0x101. Choice numbers must therefore leave
    // the bit 0x100 free.
    if (result != 0 && forAll_ && forAll_->isChecked())
        result |= ShellForAll;
    QDialog::done(result);
}

ShellProgressWindow::ShellProgressWindow(QWidget* parent, ShellVerb verb) : QDialog(parent)
{
    setWindowTitle(ProgressTitle(verb));
    setModal(false);
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    item_ = new QLabel(this);
    item_->setTextFormat(Qt::PlainText);
    count_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, kBarSteps);
    bar_->setTextVisible(false);
    stop_ = new QPushButton(QStringLiteral("&Stopp"), this);
    layout->addWidget(item_);
    layout->addWidget(bar_);
    layout->addWidget(count_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(stop_);
    layout->addLayout(buttons);
    connect(stop_, &QPushButton::clicked, this, [this] {
        // Disabled before the signal goes out, so a second click cannot ask again while the
        // operation is still winding down.
        stop_->setEnabled(false);
        emit stopRequested();
    });
}

void ShellProgressWindow::showProgress(const FileJobProgress& progress)
{
    item_->setText(DisplayName(filejob::FileNameOf(progress.current)));
    count_->setText(QStringLiteral("%1 av %2 elementer").arg(progress.itemsDone).arg(progress.itemsTotal));
    // Bytes give the share when their total is known; otherwise items do, as when only empty files
    // are handled. With both totals 0 the bar stays at the start. The casts come before the
    // division, which would otherwise drop the fraction.
    const double part = progress.bytesTotal > 0   ? double(progress.bytesDone) / double(progress.bytesTotal)
                        : progress.itemsTotal > 0 ? double(progress.itemsDone) / double(progress.itemsTotal)
                                                  : 0.0;
    // 3 of 4 items give 0.75 and so step 750. The bounds hold the bar in its range if more gets
    // done than the total foretold.
    bar_->setValue(qBound(0, int(part * kBarSteps), kBarSteps));
}

// QDialog sends Esc and its close event here. The base version is not called, since it would hide
// the window while the operation still runs.
void ShellProgressWindow::reject()
{
    // Esc and the close box stop the operation; the window goes when it has ended.
    emit stopRequested();
}

ShellProgressPresenter::ShellProgressPresenter(QWidget* owner, ShellVerb verb, std::function<void()> onStop,
                                               int delayMs)
    : owner_(owner), verb_(verb), onStop_(std::move(onStop)), delayMs_(delayMs)
{
    // The delay counts from the construction of the presenter, not from the first report.
    running_.start();
}

// Destroys the progress window too, if one was opened; this is what takes it off the screen.
ShellProgressPresenter::~ShellProgressPresenter() = default;

void ShellProgressPresenter::report(const FileJobProgress& progress)
{
    if (!window_) {
        // With the default delay, a report after 999 ms shows nothing and one after 1000 ms opens
        // the window. No timer does this, so the window can only appear when a report comes in.
        if (running_.elapsed() < delayMs_)
            return;
        // A window of its own, not a child of the owner: the owner may close while the
        // operation yields, and the window must outlive nothing it depends on.
        window_ = std::make_unique<ShellProgressWindow>(nullptr, verb_);
        // The window is also the connection's context, so the connection ends with it.
        QObject::connect(window_.get(), &ShellProgressWindow::stopRequested, window_.get(),
                         [this] { onStop_(); });
        if (owner_)
            window_->move(owner_->window()->geometry().center() - window_->rect().center());
        window_->show();
        // Paint it now rather than at the operation's next yield.
        DoEvents();
    }
    window_->showProgress(progress);
}

bool AskConfirmDelete(QWidget* owner, const QStringList& items, bool toTrash)
{
    QString title;
    QString text;
    // One item is named in the question, several are only counted. An empty list takes the plural
    // text too, with the count 0.
    if (items.size() == 1) {
        const QString item = items.first();
        const std::optional<struct stat> status = filejob::LstatQuietly(item);
        // An item whose status cannot be had is worded as a file.
        const bool folder = status && S_ISDIR(status->st_mode);
        title = folder ? QStringLiteral("Slett mappe") : QStringLiteral("Slett fil");
        const QString what =
            folder ? QStringLiteral("mappen %1 og alt innholdet").arg(Quoted(filejob::FileNameOf(item)))
                   : QStringLiteral("filen %1").arg(Quoted(filejob::FileNameOf(item)));
        text = toTrash ? QStringLiteral("Er du sikker på at du vil flytte %1 til papirkurven?").arg(what)
                       : QStringLiteral("Er du sikker på at du vil slette %1 permanent?").arg(what);
    } else {
        title = QStringLiteral("Slett flere elementer");
        text = toTrash
                   ? QStringLiteral("Er du sikker på at du vil flytte disse %1 elementene til papirkurven?")
                         .arg(items.size())
                   : QStringLiteral("Er du sikker på at du vil slette disse %1 elementene permanent?")
                         .arg(items.size());
    }
    // Permanent deletion gets the warning icon, a move to the trash the milder question icon.
    return AskYesNo(owner, title, text,
                    toTrash ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxWarning);
}

bool AskCreateFolder(QWidget* owner, const QString& folder)
{
    return AskYesNo(owner, QStringLiteral("Bekreft oppretting av mappe"),
                    QStringLiteral("Mappen %1 finnes ikke.\n\nVil du opprette den?").arg(Quoted(folder)),
                    QStyle::SP_MessageBoxQuestion);
}

bool AskEmptyTrash(QWidget* owner, int count)
{
    const QString text =
        count == 1 ? QStringLiteral("Er du sikker på at du vil slette dette elementet permanent?")
                   : QStringLiteral("Er du sikker på at du vil slette alle disse %1 elementene permanent?")
                         .arg(count);
    return AskYesNo(owner, QStringLiteral("Tøm papirkurven"), text, QStyle::SP_MessageBoxWarning);
}

FileJobDecision AskCollision(QWidget* owner, const FileJobQuestion& question)
{
    const QString title = QStringLiteral("Erstatt eller hopp over filer");
    const QString text = CollisionText(question);
    ShellQuestionDialog dialog(owner, title, text, QStyle::SP_MessageBoxQuestion);
    dialog.addChoice(QStringLiteral("&Erstatt"), ShellCollisionReplace);
    // Skip is the default, so pressing Enter at once replaces nothing.
    dialog.addChoice(QStringLiteral("&Hopp over"), ShellCollisionSkip)->setDefault(true);
    dialog.addChoice(QStringLiteral("&Behold begge"), ShellCollisionKeepBoth);
    dialog.addChoice(QStringLiteral("Avbryt"), ShellCollisionCancel);
    dialog.addForAllBox(QStringLiteral("&Gjør det samme for alle konflikter"));
    const int result = DialogService::current().exec(dialog, title, text);
    // The flag is removed first, or a ticked box would match no case: 0x103 becomes 3, keep both.
    switch (result & ~ShellForAll) {
    case ShellCollisionReplace:
        return Decision(FileJobAnswer::Replace, result);
    case ShellCollisionSkip:
        return Decision(FileJobAnswer::Skip, result);
    case ShellCollisionKeepBoth:
        return Decision(FileJobAnswer::KeepBoth, result);
    default:
        // Cancel and a closed window both arrive as 0 and end the whole job, so "for all" has no
        // meaning here.
        return {FileJobAnswer::Abort, false};
    }
}

FileJobDecision AskError(QWidget* owner, ShellVerb verb, const FileJobQuestion& question)
{
    const QString title = ErrorTitle(verb);
    // A detail text sent with the question goes before the general reason for its number.
    const QString reason =
        question.detail.isEmpty() ? ShellErrorReason(question.errorNumber) : question.detail;
    const QString text = QStringLiteral("%1\n\n%2\n(Feil nr. %3)")
                             .arg(ErrorHeadline(verb, question.source), reason)
                             .arg(question.errorNumber);
    ShellQuestionDialog dialog(owner, title, text, QStyle::SP_MessageBoxCritical);
    dialog.addChoice(QStringLiteral("&Prøv igjen"), vbRetry)->setDefault(true);
    dialog.addChoice(QStringLiteral("&Hopp over"), vbIgnore);
    dialog.addChoice(QStringLiteral("Avbryt"), vbAbort);
    dialog.addForAllBox(QStringLiteral("&Gjør det samme for alle feil"));
    const int result = DialogService::current().exec(dialog, title, text);
    switch (result & ~ShellForAll) {
    case vbRetry:
        return Decision(FileJobAnswer::Retry, result);
    case vbIgnore:
        return Decision(FileJobAnswer::Skip, result);
    // The cancel button's vbAbort and a closed window's 0 both land here. Unlike the collision
    // cancel, vbAbort can carry the flag, but the decision drops it.
    default:
        return {FileJobAnswer::Abort, false};
    }
}

QString ShellErrorReason(int number)
{
    switch (number) {
    case 52:
        return QStringLiteral("Navnet er ikke gyldig.");
    case 53:
        return QStringLiteral("Finner ikke filen eller mappen.");
    case 57:
        return QStringLiteral("Feil ved lesing eller skriving på disken.");
    case 58:
        return QStringLiteral("Det finnes allerede et element med dette navnet.");
    case 61:
        return QStringLiteral("Det er ikke nok plass på disken.");
    case 70:
        return QStringLiteral("Ingen tilgang. Disken eller mappen kan være skrivebeskyttet.");
    case 71:
        return QStringLiteral("Disken er ikke klar.");
    case 74:
        return QStringLiteral("Navnet kan ikke endres over til en annen stasjon.");
    case 76:
        return QStringLiteral("Finner ikke banen.");
    // A number without a text of its own gets this general one, so the error window does not lack
    // a reason.
    default:
        return QStringLiteral("Filen eller mappen er ikke tilgjengelig.");
    }
}

} // namespace platform
