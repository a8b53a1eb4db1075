#pragma once

#include "platform/media/CdDevice.h"
#include "platform/system/ProgramModule.h"

#include <QByteArray>
#include <QList>
#include <memory>

namespace platform {

// A disc opened for reading, in a drive or as a CD image given by its cue sheet.
class CdDisc {
public:
    virtual ~CdDisc() = default;
    // The disc's track table; empty when it cannot be read or is no disc's (a track before the
    // disc's first sector).
    virtual QList<CdTrack> table() = 0;
    // Whether the drive tells that its disc changed since the last look (it may say so once
    // more than it happened).
    virtual bool mediaChanged() = 0;
};

// libcdio's reads: the default drive, the track tables of drives and images, the door. libcdio
// lives in a module of its own beside the programs (CdModule), loaded when the first drive is
// opened, not at every start. Names travel as their bytes on disk. The errors libcdio tells of
// go to the receiver the module was made with, never to libcdio's own handler, which ends the
// process.
class CdReader {
public:
    virtual ~CdReader() = default;
    // The system's default CD drive; empty when there is none.
    virtual QByteArray defaultDrive() = 0;
    // Null when the drive or the sheet cannot be opened.
    virtual std::unique_ptr<CdDisc> openDrive(const QByteArray& device) = 0;
    virtual std::unique_ptr<CdDisc> openImage(const QByteArray& cueSheet) = 0;
    virtual bool eject(const QByteArray& device) = 0;
};

// Receives libcdio's errors, each as libcdio wrote it; called on the thread that met the error.
using CdErrorReceiver = void (*)(const QByteArray& message);

// The module's one entry, under the name MakeCdReader: the reader, with libcdio's errors going to
// `receive` from now on.
using MakeCdReaderFunction = CdReader* (*)(CdErrorReceiver receive);
ProgramModule& CdModule();

// The reader from the module, made once a module; null when the module cannot be loaded
// (CdModule's failure says why).
CdReader* SharedCdReader();

} // namespace platform
