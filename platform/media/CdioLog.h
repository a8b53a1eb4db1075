#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace platform {

// libcdio tells of what goes wrong through one log handler for the whole process, and its own
// handler ends the process on an error: a broken cue sheet would take the player down with it.
// The CD module's handler (CdReader.h) hands each error here and returns, and the read that met
// it finds no disc. The drive tells of the cue sheets it refuses, and of a CD module that cannot
// be loaded, the same way.

// Receives the errors; called on the thread that met the error (libmpv reads the disc on
// threads of its own).
using CdErrorSink = std::function<void(const QString& message)>;

// Makes `sink` the receiver of the errors (an empty sink drops them).
void SetCdErrorSink(CdErrorSink sink);
// Counts the error and hands it to the sink.
void ReportCdError(const QString& message);
// How many errors were told of so far: a read during which the count grew is not trusted.
quint64 CdErrorCount();

} // namespace platform
