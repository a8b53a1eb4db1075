#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/text/Maker.h"

namespace platform {

// How one program writes its error log. Every program of the suite that keeps a
// log appends the same block with small differences, set here. The factories below
// fill it for each program; a program only adds its version and its folder.
struct FeilloggVariant {
    QString programTitle; // "Brisna", "Backup", "Ulvar", ...
    QString logFile;      // full path of the log
    int major = 1, minor = 0, revision = 0;
    int hyphens = 69; // length of the line under the heading
    // The start count in the heading " (n)", read at each error; empty: no count.
    std::function<qint64()> startCount;
    bool windowsNameLine = false; // a line with the system's name after the procedure
    bool showBox = true;          // silent logs only write the file
    QString boxLogName;           // the log's name as the box tells it
    QString boxLogPlace;          // where the box says the log lies; several lines joined by "\r\n"
    // The box title writes major and minor with a blank before each, the place of
    // their sign (the file list's and the folder tree's logs).
    bool versionSignBlanks = false;
    QString supportAddress = QString::fromUtf16(SupportAddress);
};

// The error logger. It never fails in turn: an unwritable log is passed over and the
// box is still shown, saying that the log could not be written.
class Feillogg {
public:
    explicit Feillogg(FeilloggVariant variant);

    // Appends the block to the log and shows the box (unless the variant is silent).
    void registrer(const QString& modul, const QString& prosedyre, qint64 feilNr,
                   const QString& beskrivelse) const;
    // The same, with the box asked for or not by the caller (the controls' logs).
    void registrer(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse,
                   bool visBoks) const;

    // The block as it is appended to the log, dated now.
    QString block(const QString& modul, const QString& prosedyre, qint64 feilNr,
                  const QString& beskrivelse) const;
    QString block(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse,
                  const QDateTime& when) const;
    // "En feil har oppstått. Programversion: " + major.minor.revision (four digits).
    QString boxTitle() const;
    // The box tells where the log lies only when the block was written; otherwise it says
    // that the log could not be written.
    QString boxText(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse,
                    bool loggSkrevet = true) const;

    const FeilloggVariant& variant() const { return variant_; }

private:
    QString heading(const QDateTime& when) const;
    // True when the text reached the log; the log's folder is made first when missing.
    bool append(const QString& text) const;

    FeilloggVariant variant_;
};

// The system's name for error records: the distribution's name and the kernel version.
QString SystemName();

// Each program's log. The folder is where the log lies: the data folder for
// Brisna, Sikra and Scan, the writable folder for Ulvar, Rondel and the controls.
FeilloggVariant BrisnaVariant(const QString& dataFolder, int major, int minor, int revision,
                              std::function<qint64()> startCount);
FeilloggVariant SikraVariant(const QString& dataFolder, int major, int minor, int revision);
FeilloggVariant UlvarVariant(const QString& folder, int major, int minor, int revision);
FeilloggVariant RondelVariant(const QString& folder, int major, int minor, int revision);
FeilloggVariant ScanVariant(const QString& dataFolder, int major, int minor, int revision,
                            std::function<qint64()> startCount);
// The controls log under the title and version of the program that hosts them.
FeilloggVariant ZqFileListVariant(const QString& folder, const QString& programTitle, int major, int minor,
                                  int revision);
FeilloggVariant ZqTreeVariant(const QString& folder, const QString& programTitle, int major, int minor,
                              int revision);

} // namespace platform
