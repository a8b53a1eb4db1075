#pragma once

#include <QFileDevice>
#include <QString>
#include <exception>

namespace platform {

// The system's runtime errors: a number that handlers branch on, and its text.
// Every platform routine that can fail throws this type.
class VbError : public std::exception {
public:
    // The number of "Invalid picture": a file no reader takes, or a picture no writer can store.
    static constexpr int InvalidPicture = 481;

    explicit VbError(int number, const QString& description = {});

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

    // The standard text of a number ("File not found" for 53, ...).
    static QString standardText(int number);
    // The system's number for a C library error code (ENOENT -> 53, ENOSPC -> 61, ...).
    static int numberFromErrno(int errnoValue);
    static VbError fromErrno(int errnoValue);
    // The system's number for a Qt file error; errno decides where Qt's code is too coarse.
    static VbError fromFileError(QFileDevice::FileError error, int errnoValue = 0);

private:
    int number_;
    QString description_;
    QByteArray what_;
};

} // namespace platform
