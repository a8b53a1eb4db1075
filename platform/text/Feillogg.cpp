/*
 * Writes error reports to a program's log file and shows them in a message box. A FeilloggVariant,
 * built by one of the functions at the end, holds the file, version and wording that differ
 * between programs; Feillogg keeps it and reads it in its methods. registrer builds a block,
 * appends it to the log and then, if wanted, shows a box whose text depends on whether the writing
 * succeeded. Failures along the way are swallowed, since the callers are already handling an
 * error.
 */
#include "platform/text/Feillogg.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QStringList>
#include <sys/utsname.h>

namespace platform {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The start count never stops a record: a reader that fails counts as 0.
qint64 ReadStartCount(const std::function<qint64()>& startCount)
{
    // The count comes from a function of the caller, and an exception from it would otherwise cost
    // the whole block, heading included.
    try {
        return startCount();
    } catch (...) {
        return 0;
    }
}

// A value of os-release, its quotes and backslash escapes taken away.
QString Unquoted(const QString& value)
{
    // A lone quote, or quotes that do not match at both ends, leave the value as it is. The size
    // test comes first because front() and back() need a character.
    if (value.size() < 2 || (value.front() != u'"' && value.front() != u'\'') ||
        value.back() != value.front())
        return value;
    const QString inner = value.mid(1, value.size() - 2);
    // Between single quotes a backslash is an ordinary character, as in a shell, so nothing more
    // is taken away.
    if (value.front() == u'\'')
        return inner;
    QString text;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == u'\\' && i + 1 < inner.size())
            ++i;
        text += inner[i];
    }
    return text;
}

QString DistributionName()
{
    // The second path is tried when the first cannot be opened and also when it has no PRETTY_NAME
    // line. With neither, the result is empty and SystemName uses the kernel alone.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            // PRETTY_NAME= is 12 characters long, hence mid(12). The equals sign in the prefix
            // keeps longer keys with the same start from matching.
            if (line.startsWith(QLatin1String("PRETTY_NAME=")))
                return Unquoted(line.mid(12));
        }
    }
    return {};
}

QString KernelName()
{
    utsname names{};
    if (uname(&names) != 0)
        return {};
    return QString::fromLocal8Bit(names.sysname) + u' ' + QString::fromLocal8Bit(names.release);
}

// Fills in what the variants share. The callers below override single fields afterwards; fields
// not set here keep the initial values of FeilloggVariant.
FeilloggVariant CommonVariant(const QString& title, const QString& folder, const QString& logName, int major,
                              int minor, int revision)
{
    FeilloggVariant variant;
    variant.programTitle = title;
    // Built from logName now, so a later change to boxLogName alters the text of the box but not
    // the file written.
    variant.logFile = folder + u'/' + logName;
    variant.major = major;
    variant.minor = minor;
    variant.revision = revision;
    variant.hyphens = 60;
    variant.boxLogName = logName;
    return variant;
}

// Where the log lies, named as the user finds it.
QString FolderLines(const QString& folder)
{
    return QStringLiteral("denne ligger i mappen ") + folder + u'.';
}

// The file list and the folder tree keep logs of their own beside the program using them.
FeilloggVariant ControlVariant(const QString& logName, const QString& folder, const QString& programTitle,
                               int major, int minor, int revision)
{
    FeilloggVariant variant = CommonVariant(programTitle, folder, logName, major, minor, revision);
    variant.versionSignBlanks = true;
    variant.boxLogPlace = FolderLines(folder);
    return variant;
}

} // namespace

Feillogg::Feillogg(FeilloggVariant variant) : variant_(std::move(variant))
{
}

void Feillogg::registrer(const QString& modul, const QString& prosedyre, qint64 feilNr,
                         const QString& beskrivelse) const
{
    registrer(modul, prosedyre, feilNr, beskrivelse, variant_.showBox);
}

// The log comes before the box, because the box tells the user whether the block was written.
// visBoks overrides the variant's showBox for this one call.
void Feillogg::registrer(const QString& modul, const QString& prosedyre, qint64 feilNr,
                         const QString& beskrivelse, bool visBoks) const
{
    // Each step is passed over when it fails, so the logger never fails in turn.
    bool skrevet = false;
    try {
        // Stays false both when append reports a failure and when building the block throws, so
        // the box never claims a copy that was not made.
        skrevet = append(block(modul, prosedyre, feilNr, beskrivelse));
    } catch (...) {
    }
    if (!visBoks)
        return;
    try {
        MsgBox(boxText(modul, prosedyre, feilNr, beskrivelse, skrevet), vbCritical + vbOKOnly, boxTitle());
    } catch (...) {
    }
}

QString Feillogg::block(const QString& modul, const QString& prosedyre, qint64 feilNr,
                        const QString& beskrivelse) const
{
    return block(modul, prosedyre, feilNr, beskrivelse, QDateTime::currentDateTime());
}

// The time is a parameter here, so a block can be built for a given moment; the overload above
// passes the current one.
QString Feillogg::block(const QString& modul, const QString& prosedyre, qint64 feilNr,
                        const QString& beskrivelse, const QDateTime& when) const
{
    QStringList lines{heading(when),
                      QString(variant_.hyphens, u'-'),
                      QStringLiteral("Feil nr: ") + QString::number(feilNr),
                      QStringLiteral("Beskrivelse: ") + beskrivelse,
                      QStringLiteral("Modul: ") + modul,
                      QStringLiteral("Prosedyre: ") + prosedyre};
    if (variant_.windowsNameLine)
        lines << SystemName();
    // Two empty entries plus the final CrLf leave two blank lines after the block, which set it
    // apart from the next one appended.
    lines << QString() << QString();
    return lines.join(CrLf) + CrLf;
}

// Version 2.1.5 of Brisna at start count 17 gives "Brisna 2.1.5 (17)" after the date. The revision
// is not padded here, unlike in boxTitle.
QString Feillogg::heading(const QDateTime& when) const
{
    QString text = QStringLiteral("*** Feil registrert ") + FormatGeneralDate(when) + QStringLiteral(" på ") +
                   variant_.programTitle + u' ' + QString::number(variant_.major) + u'.' +
                   QString::number(variant_.minor) + u'.' + QString::number(variant_.revision);
    // An empty function leaves the parentheses out altogether, while one that throws gives (0).
    if (variant_.startCount)
        text += QStringLiteral(" (") + QString::number(ReadStartCount(variant_.startCount)) + u')';
    return text + QStringLiteral(" ***");
}

// For version 2.1.5 the title ends in 2.1.0005. With versionSignBlanks an extra blank stands
// before the major and the minor number, giving " 2. 1.0005".
QString Feillogg::boxTitle() const
{
    const QString blank = variant_.versionSignBlanks ? QStringLiteral(" ") : QString();
    return QStringLiteral("En feil har oppstått. Programversion: ") + blank +
           QString::number(variant_.major) + u'.' + blank + QString::number(variant_.minor) + u'.' +
           Format(variant_.revision, QStringLiteral("0000"));
}

// The closing lines follow loggSkrevet: after a failed write the user is asked to send the
// messages themselves, otherwise the file. The lines with the address and the thanks are common to
// both.
QString Feillogg::boxText(const QString& modul, const QString& prosedyre, qint64 feilNr,
                          const QString& beskrivelse, bool loggSkrevet) const
{
    QString text = QStringLiteral("Feil nr: ") + QString::number(feilNr) + CrLf +
                   QStringLiteral("Beskrivelse: ") + beskrivelse + CrLf + CrLf + QStringLiteral("Modul: ") +
                   modul + CrLf + QStringLiteral("Prosedyre: ") + prosedyre + CrLf;
    // Brisna names the system where the others leave an empty line.
    text += variant_.windowsNameLine ? SystemName() + QStringLiteral("\n\n") : CrLf;
    QStringList lines;
    // boxLogPlace is left out here, as there is no new text in the log to go and find.
    if (!loggSkrevet) {
        lines << QStringLiteral("Feilmeldingene over kunne ikke skrives til filen ") + variant_.boxLogName +
                     u'.'
              << QStringLiteral("Det hadde vært fint om du vil sende dem til");
    } else {
        lines << QStringLiteral("Feilmeldingene over er kopiert til filen ") + variant_.boxLogName + u',';
        if (!variant_.boxLogPlace.isEmpty())
            lines << variant_.boxLogPlace;
        lines << QStringLiteral("Det hadde vært fint om du vil sende filen til");
    }
    lines << QStringLiteral("e-post adressen, [") + variant_.supportAddress + QStringLiteral("].")
          << QStringLiteral("På denne måten kan evt. feil utbedres.");
    return text + lines.join(CrLf);
}

// Returns false when the folder or file gives a VbError or the bytes do not all get out. Other
// exceptions pass on to registrer, which treats them as a failed write.
bool Feillogg::append(const QString& text) const
{
    QFile file;
    try {
        // A folder that cannot be made shows as the log that cannot be opened.
        MakeFolderPath(variant_.logFile.left(variant_.logFile.lastIndexOf(u'/')));
        // Append keeps the earlier blocks; the log grows by one block per registered error.
        OpenFile(file, variant_.logFile, QIODevice::WriteOnly | QIODevice::Append);
    } catch (const VbError&) {
        return false;
    }
    const QByteArray bytes = DisplayName(text).toUtf8();
    // QFile buffers, so write can accept all the bytes while the disk is full; flush brings such a
    // failure out while it can still be reported.
    return file.write(bytes) == bytes.size() && file.flush();
}

QString SystemName()
{
    // Worked out at the first call and kept for the process, so later errors do not read
    // os-release again.
    static const QString name = [] {
        const QString distribution = DistributionName();
        const QString kernel = KernelName();
        return distribution.isEmpty() ? kernel : distribution + QStringLiteral(", ") + kernel;
    }();
    return name;
}

// startCount is called anew for each heading, not here, so whatever it refers to must live as long
// as the Feillogg that holds the variant.
FeilloggVariant BrisnaVariant(const QString& dataFolder, int major, int minor, int revision,
                              std::function<qint64()> startCount)
{
    FeilloggVariant variant = CommonVariant(QStringLiteral("Brisna"), dataFolder,
                                            QStringLiteral("ERROR_Brisna.txt"), major, minor, revision);
    variant.hyphens = 69;
    variant.startCount = std::move(startCount);
    // Adds the system name both to the block in the log and to the box.
    variant.windowsNameLine = true;
    variant.boxLogPlace = FolderLines(dataFolder);
    return variant;
}

// The heading names the program Backup, and the file is Error_Backup.txt in dataFolder.
FeilloggVariant SikraVariant(const QString& dataFolder, int major, int minor, int revision)
{
    FeilloggVariant variant = CommonVariant(QStringLiteral("Backup"), dataFolder,
                                            QStringLiteral("Error_Backup.txt"), major, minor, revision);
    // Changes the name shown in the box only: logFile was set by CommonVariant and has no
    // backslash.
    variant.boxLogName = QStringLiteral("\\Error_Backup.txt");
    variant.boxLogPlace = QStringLiteral("denne ligger i mappen til Brisna.");
    return variant;
}

FeilloggVariant UlvarVariant(const QString& folder, int major, int minor, int revision)
{
    FeilloggVariant variant = CommonVariant(QStringLiteral("Ulvar"), folder,
                                            QStringLiteral("Error_Ulvar.txt"), major, minor, revision);
    // A fixed text, so the box does not show the folder passed in; logFile does use it.
    variant.boxLogPlace = QStringLiteral("denne ligger i katalogen til Brisna.");
    return variant;
}

FeilloggVariant RondelVariant(const QString& folder, int major, int minor, int revision)
{
    FeilloggVariant variant = CommonVariant(QStringLiteral("Rondel"), folder,
                                            QStringLiteral("Error_Rondel.txt"), major, minor, revision);
    // Length of the hyphen line under the heading, in place of the common 60.
    variant.hyphens = 63;
    variant.boxLogPlace = QStringLiteral("denne ligger i katalogen til Brisna.");
    return variant;
}

// Like BrisnaVariant with its 69 hyphens, start count and folder shown in the box, but without the
// system name.
FeilloggVariant ScanVariant(const QString& dataFolder, int major, int minor, int revision,
                            std::function<qint64()> startCount)
{
    FeilloggVariant variant = CommonVariant(QStringLiteral("Scan"), dataFolder,
                                            QStringLiteral("ERROR_Scan.txt"), major, minor, revision);
    variant.hyphens = 69;
    variant.startCount = std::move(startCount);
    variant.boxLogPlace = FolderLines(dataFolder);
    return variant;
}

// programTitle is the program using the list: the heading names that program and its version,
// while the file name tells which control failed.
FeilloggVariant ZqFileListVariant(const QString& folder, const QString& programTitle, int major, int minor,
                                  int revision)
{
    return ControlVariant(QStringLiteral("ERROR_zqFileList.txt"), folder, programTitle, major, minor,
                          revision);
}

// Differs from ZqFileListVariant in the log's name alone, so both can log to the same folder
// without mixing their blocks.
FeilloggVariant ZqTreeVariant(const QString& folder, const QString& programTitle, int major, int minor,
                              int revision)
{
    return ControlVariant(QStringLiteral("ERROR_zqTree.txt"), folder, programTitle, major, minor, revision);
}

} // namespace platform
