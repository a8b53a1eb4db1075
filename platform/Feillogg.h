#pragma once

#include <QString>
#include <functional>

namespace platform {

// How one program writes its error log. Every program of the suite that keeps a
// log appends the same block with small differences, set here.
struct FeilloggVariant {
    QString programTitle;            // "Brisna", "Backup", "Ulvar", ...
    QString logFile;                 // full path of the log
    int major = 1, minor = 0, revision = 0;
    int hyphens = 69;                // length of the line under the heading
    // The start count in the heading " (n)", read at each error; empty: no count.
    std::function<qint64()> startCount;
    bool windowsNameLine = false;    // a line with the system's name after the procedure
    bool showBox = true;             // silent logs only write the file
    QString boxLogName;              // the log's name as the box tells it
    QString boxLogPlace;             // where the box says the log lies
};

// The error logger. It never fails in turn: an unwritable log is passed over and the
// box is still shown.
class Feillogg {
public:
    explicit Feillogg(FeilloggVariant variant);

    void registrer(const QString& modul, const QString& prosedyre, qint64 feilNr,
                   const QString& beskrivelse) const;

    // The block as it is appended to the log.
    QString block(const QString& modul, const QString& prosedyre, qint64 feilNr,
                  const QString& beskrivelse) const;
    // "En feil har oppstått. Programversion: " + major.minor.revision (four digits).
    QString boxTitle() const;
    QString boxText(const QString& modul, const QString& prosedyre, qint64 feilNr,
                    const QString& beskrivelse) const;

    const FeilloggVariant& variant() const { return variant_; }

private:
    FeilloggVariant variant_;
};

// The system's name for error records: the distribution's name and the kernel version.
QString SystemName();

} // namespace platform
