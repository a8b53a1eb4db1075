#pragma once

#include "platform/files/PendingFile.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace sikra {

// The run log being built: a line for every file a backup saved, so a run of a hundred
// thousand files writes megabytes of it. What goes beyond a little is written on to a file
// beside the log files as the run goes (a PendingFile), and that file takes the log's place at
// the end; where it cannot be written the log stays in memory. The text is kept in UTF-8, as it is written.
class Kjorelogg {
public:
    // Kept all in memory.
    Kjorelogg() = default;
    // `mappe`: where what goes beyond `grense` bytes is written on to.
    explicit Kjorelogg(const QString& mappe, qsizetype grense = 64 * 1024);
    ~Kjorelogg();
    Kjorelogg(Kjorelogg&& annen) noexcept;
    Kjorelogg& operator=(Kjorelogg&& annen) noexcept;
    Kjorelogg(const Kjorelogg&) = delete;
    Kjorelogg& operator=(const Kjorelogg&) = delete;

    Kjorelogg& operator+=(const QString& tekst);
    bool isEmpty() const { return buffer_.isEmpty() && skrevet_ == 0; }
    // Replaces `fil` (in the folder given) with the log followed by one more CR LF, whole or not
    // at all, and empties the log. Throws VbError.
    void skrivTil(const QString& fil);

private:
    void skrivVidere();
    void tilbakeIMinnet();
    void lukk();

    QString mappe_;
    qsizetype grense_ = 0;
    QByteArray buffer_;
    // The file written on to, and how much of the log it holds.
    std::unique_ptr<platform::PendingFile> fil_;
    qint64 skrevet_ = 0;
};

} // namespace sikra
