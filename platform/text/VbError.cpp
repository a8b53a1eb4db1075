/*
 * Turns failures into runtime error numbers with their texts. An errno value goes through
 * numberFromErrno, and a Qt file error is mapped by its own code only when no errno came with it.
 * Both routes end in the constructor, which pairs the number with the given description or, when
 * that is empty, with the table's standard text.
 */
#include "platform/text/VbError.h"

#include <QHash>
#include <cerrno>

namespace platform {

namespace {

const QHash<int, QString>& StandardTexts()
{
    // Built on the first call and constant after that; the language runs this initialisation once
    // even when several threads raise errors together.
    static const QHash<int, QString> texts = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {380, "Invalid property value"},
        {481, "Invalid picture"},
    };
    return texts;
}

} // namespace

// Members initialise in the order the class declares them, so number_ and description_ are ready
// when what_ is composed: VbError(53) gives "53: File not found". Keeping those bytes as a member
// lets what() return a pointer that lives as long as the error.
VbError::VbError(int number, const QString& description)
    : number_(number), description_(description.isEmpty() ? standardText(number) : description),
      what_(QString("%1: %2").arg(number_).arg(description_).toUtf8())
{
}

QString VbError::standardText(int number)
{
    return StandardTexts().value(number, QStringLiteral("Application-defined or object-defined error"));
}

int VbError::numberFromErrno(int errnoValue)
{
    // ENOENT covers both a missing file and a missing folder on the way to it, so a caller that
    // needs 76 for the folder must tell them apart itself.
    switch (errnoValue) {
    case ENOENT:
        return 53;
    case ENOTDIR:
        return 76;
    case EEXIST:
    case ENOTEMPTY:
        return 58;
    case EACCES:
    case EPERM:
    case EROFS:
        return 70;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61;
    case EBUSY:
    case ETXTBSY:
    case EISDIR:
        return 75;
    case EXDEV:
        return 74;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return 52;
    case EMFILE:
    case ENFILE:
        return 67;
    case ENOMEDIUM:
    case ENXIO:
        return 71;
    case ENODEV:
        return 68;
    case ENOMEM:
        return 7;
    case EIO:
        return 57;
    default:
        return 75;
    }
}

VbError VbError::fromErrno(int errnoValue)
{
    return VbError(numberFromErrno(errnoValue));
}

VbError VbError::fromFileError(QFileDevice::FileError error, int errnoValue)
{
    // EMFILE arriving with ResourceError gives 67 here, where Qt's code alone would give 61.
    if (errnoValue != 0)
        return fromErrno(errnoValue);
    switch (error) {
    case QFileDevice::OpenError:
        return VbError(53);
    case QFileDevice::PermissionsError:
        return VbError(70);
    case QFileDevice::ResourceError:
        return VbError(61);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::FatalError:
        return VbError(57);
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
    case QFileDevice::RemoveError:
    case QFileDevice::ResizeError:
    case QFileDevice::PositionError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError:
        return VbError(75);
    case QFileDevice::NoError:
        break;
    }
    // Reached with NoError and a zero errno, when neither source names a failure.
    return VbError(5);
}

} // namespace platform
