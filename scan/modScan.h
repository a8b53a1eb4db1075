#pragma once

#include "platform/text/VbError.h"

#include <QString>

// Scan's module: its image kinds, its error log and its version.
namespace scan {

inline constexpr int VersjonMajor = SCAN_VERSJON_MAJOR;
inline constexpr int VersjonMinor = SCAN_VERSJON_MINOR;
inline constexpr int VersjonRevisjon = SCAN_VERSJON_REVISJON;

// How Scan draws an image, by its upper-case extension without the dot: 0 not drawn (PNG,
// ICO), 1 through FreeImage, 2 through the platform's picture loader, 3 not an image.
int ScanBildetype(const QString& sEndelse);

// FreeImage's load flags for a kind-1 extension: JPEGs turned by their EXIF orientation (and
// decoded reduced to the thumbnail's size), PSD and PCX with none, the rest with 1 (the
// embedded preview of a camera-raw file).
int LastFlagg(const QString& sEndelse);

// Appends the error to "ERROR_Scan.txt" in the data folder and shows the error box.
void FeilRegistrer(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse);
void FeilRegistrer(const QString& modul, const QString& prosedyre, const platform::VbError& feil);
// Appends the error to "ERROR_Scan.txt" without the box: for a failure the run goes on past,
// which nobody is there to answer.
void LoggFeil(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse);

} // namespace scan
