#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The desktop's programs: which one opens a type of file, which ones can, how one is
// started on files, and the opening of web and mail addresses. Programs are found from
// the freedesktop desktop entries and started with an argument list, never a shell.
namespace platform {

// One application's desktop entry.
struct DesktopEntry {
    QString id;   // the entry's file name, "org.example.Editor.desktop"
    QString name; // the name shown, in Norwegian where the entry has it
    QString exec; // the Exec line as written
    QString icon;
    QString file; // where the entry lies
    QStringList mimeTypes;
    bool noDisplay = false;
    bool terminal = false; // a program that runs in a terminal window (Terminal=true)
};

// Reads an entry of type Application; empty for another type, a hidden entry or one
// without an Exec line.
std::optional<DesktopEntry> ReadDesktopEntry(const QString& file);

// The entry's Exec line as an argument list, program first, with its field codes expanded
// for the files, which must be absolute paths. The line is split by the desktop entry rules
// first: blanks separate the arguments, double quotes hold one together, and inside them a
// backslash escapes ", `, $ and \ (and nothing else); every other character that a shell
// would act on may stand only inside the quotes. A field code that is a whole argument
// becomes that argument as it is, no shell in between: %f the first file and %F every file
// (their bytes as they are), %u and %U the same as file:// addresses, %c the name, %k the
// entry's file, %i "--icon" and the icon; the deprecated codes drop out. %f, %u, %c and %k
// may also be part of a longer argument without quotes, where the value stays part of that
// one argument; %% is a "%" anywhere. Files are added at the end when the line names none.
// Throws VbError 5, its text naming the entry and the reason, for a line the rules refuse:
// a field code in an argument with quotes (such an argument is a command line for some
// shell, and no quoting done here can know what that shell makes of a name), %F, %U or %i
// inside a longer argument, files named twice, a code the rules do not know, a lone %, an open
// quote, a character a shell acts on outside quotes, a program named by a field code or with
// a "=". Throws VbError 76 for a file that is not an absolute path.
QStringList ExpandExec(const DesktopEntry& entry, const QStringList& files);

// A file as a file:// address: every byte of its path that is not a letter, a digit or one of
// "-._~/" is percent-encoded, so a name that is not UTF-8 keeps its bytes.
QString FileUrl(const QString& path);

class VbError;
// Receives why an entry was not started when its Exec line was refused: each program hands it
// to its error log. Without a receiver the reason is dropped; an empty one removes it.
using RefusedEntrySink = std::function<void(const VbError& reason)>;
void SetRefusedEntrySink(RefusedEntrySink sink);

// The MIME type of a file, by its name and, where that leaves it open, its content.
QString MimeTypeOf(const QString& path);

class Desktop {
public:
    virtual ~Desktop() = default;
    // The application that opens files of the type: the first of applicationsFor.
    std::optional<DesktopEntry> defaultApplication(const QString& mimeType) const;
    // Every application that opens files of the type, the one the desktop chose first.
    virtual QList<DesktopEntry> applicationsFor(const QString& mimeType) const = 0;
    // Every application the desktop offers, sorted by name.
    virtual QList<DesktopEntry> applications() const = 0;
    // Starts the entry on the files with the folder as its working folder, a terminal
    // program in the desktop's terminal as the desktop's own launchers do; false when its
    // program (or the terminal it needs) could not be started or its Exec line is refused
    // (the reason goes to the refused-entry sink).
    virtual bool launch(const DesktopEntry& entry, const QStringList& files,
                        const QString& workingFolder) = 0;
    // Opens a web or mail address with the desktop's program for it; false when none did.
    virtual bool openUrl(const QUrl& url) = 0;

    static Desktop& current();
    // Installs another desktop (a fake in tests) and returns the previous one; installing
    // nothing puts the system's back.
    static std::unique_ptr<Desktop> install(std::unique_ptr<Desktop> desktop);
};

// The application that opens the file; empty when its type has none.
std::optional<DesktopEntry> DefaultApplicationFor(const QString& path);
// The desktop's text editor: the application for plain text.
std::optional<DesktopEntry> TextEditor();
// The desktop's own file manager: the application for folders, passing over Brisna, whose
// installed entry claims folders too and would otherwise be asked to open a folder in itself.
std::optional<DesktopEntry> FileManager();
// The file name of Brisna's installed desktop entry.
inline const QString BrisnaEntryId = QStringLiteral("no.brisna.Brisna.desktop");

// The desktop's terminal: x-terminal-emulator on the search path, else the program $TERMINAL
// names; empty when there is none.
QString TerminalProgram();
// Opens a terminal window in the folder; false when there is no terminal or it did not start.
bool OpenTerminal(const QString& folder);

// The desktop of the session, from the desktop entries of the XDG data folders and the
// choices of the mimeapps.list files.
class SystemDesktop : public Desktop {
public:
    QList<DesktopEntry> applicationsFor(const QString& mimeType) const override;
    QList<DesktopEntry> applications() const override;
    bool launch(const DesktopEntry& entry, const QStringList& files, const QString& workingFolder) override;
    bool openUrl(const QUrl& url) override;
};

// A desktop whose applications a test sets; it records what would have been started.
class FakeDesktop : public Desktop {
public:
    struct Launch {
        QString id;
        QStringList arguments; // the expanded Exec line, program first
        QString workingFolder;
    };

    void setDefault(const QString& mimeType, const DesktopEntry& entry);
    void addApplication(const DesktopEntry& entry) { applications_.append(entry); }
    // Every later launch or openUrl fails, as a missing program would.
    void setFailing(bool failing) { failing_ = failing; }
    const QList<Launch>& launches() const { return launches_; }
    const QList<QUrl>& urls() const { return urls_; }

    // The defaults set for the type, in the order they were set.
    QList<DesktopEntry> applicationsFor(const QString& mimeType) const override;
    QList<DesktopEntry> applications() const override { return applications_; }
    bool launch(const DesktopEntry& entry, const QStringList& files, const QString& workingFolder) override;
    bool openUrl(const QUrl& url) override;

private:
    QList<QPair<QString, DesktopEntry>> defaults_;
    QList<DesktopEntry> applications_;
    QList<Launch> launches_;
    QList<QUrl> urls_;
    bool failing_ = false;
};

// A fake desktop installed while the object lives; the one before it is put back at its end.
class ScopedFakeDesktop {
public:
    ScopedFakeDesktop() : previous_(Desktop::install(std::unique_ptr<Desktop>(fake_))) {}
    ~ScopedFakeDesktop() { Desktop::install(std::move(previous_)); }
    ScopedFakeDesktop(const ScopedFakeDesktop&) = delete;
    ScopedFakeDesktop& operator=(const ScopedFakeDesktop&) = delete;

    FakeDesktop* operator->() const { return fake_; }

private:
    FakeDesktop* fake_ = new FakeDesktop;
    std::unique_ptr<Desktop> previous_;
};

} // namespace platform
