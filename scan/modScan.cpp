/*
 * Sorts image extensions by how they are drawn, chooses FreeImage's load flags, and writes Scan's
 * errors to its log. The extension sets are constant once built on first use, so several threads
 * can look them up at once. The logging functions all end in a Feillogg made by ScanLogg for that
 * one call.
 */
#include "scan/modScan.h"

#include "common/Minibildebuffer.h"
#include "platform/files/Folders.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/text/Feillogg.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/Settings.h"

#include <QSet>

namespace scan {

namespace {

const QSet<QString>& IkkeTegnet()
{
    static const QSet<QString> endelser = {"PNG", "ICO"};
    return endelser;
}

const QSet<QString>& FreeImageEndelser()
{
    static const QSet<QString> endelser = {"PSD", "PCX", "JP2",  "DNG", "CR2",  "NEF", "ARW", "CRW",
                                           "MRW", "NRW", "ORF",  "PEF", "SRW",  "X3F", "DCR", "ERF",
                                           "MDC", "MEF", "MOS",  "RAF", "RAW",  "RW2", "SR2", "SRF",
                                           "3FR", "TIF", "TIFF", "JPG", "JPEG", "BMP"};
    return endelser;
}

const QSet<QString>& BildelasterEndelser()
{
    static const QSet<QString> endelser = {"DIB", "GIF", "WMF", "CUR", "RLE", "EMF"};
    return endelser;
}

// Nothing writes Scan's start count; it is read all the same, so the log shows 0.
platform::Feillogg ScanLogg()
{
    return platform::Feillogg(
        platform::ScanVariant(platform::DataFolderPath(), VersjonMajor, VersjonMinor, VersjonRevisjon, [] {
            return platform::GetSettingLong(QStringLiteral("Scan"), QStringLiteral("Tilpass"),
                                            QStringLiteral("AGS"), 0);
        }));
}

} // namespace

// The match is case-sensitive: "JPG" gives 1 but "jpg" gives 3, as does an empty extension. No
// extension stands in two sets, so the order of the tests does not affect the result.
int ScanBildetype(const QString& sEndelse)
{
    if (IkkeTegnet().contains(sEndelse))
        return 0;
    if (FreeImageEndelser().contains(sEndelse))
        return 1;
    if (BildelasterEndelser().contains(sEndelse))
        return 2;
    return 3;
}

int LastFlagg(const QString& sEndelse)
{
    // The size hint sits in the upper 16 bits, clear of the rotation flag: a side of 300 gives 300
    // * 65536 + 8 = 19660808.
    if (sEndelse == "JPG" || sEndelse == "JPEG")
        return platform::FiJpegExifRotate | platform::FiJpegSizeHint(common::Minibildebuffer::MaksSide);
    if (sEndelse == "PSD" || sEndelse == "PCX")
        return 0;
    return 1;
}

void FeilRegistrer(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse)
{
    ScanLogg().registrer(modul, prosedyre, feilNr, beskrivelse);
}

void LoggFeil(const QString& modul, const QString& prosedyre, qint64 feilNr, const QString& beskrivelse)
{
    // The final false is what keeps the box away.
    ScanLogg().registrer(modul, prosedyre, feilNr, beskrivelse, false);
}

void FeilRegistrer(const QString& modul, const QString& prosedyre, const platform::VbError& feil)
{
    // The text comes from Feiltekst, not straight from the error's description.
    FeilRegistrer(modul, prosedyre, feil.number(), platform::Feiltekst(feil));
}

} // namespace scan
