#pragma once

#include "platform/image/PictureDecoder.h"

#include <QCoreApplication>
#include <QString>

namespace testing_support {

// The stand-in of the decoding program that the build lays beside the tests: it decodes as
// Bildetolk does, except that a picture whose file name holds "krasj" ends it with a segmentation
// fault as its file is read (in the middle of the decode, for its pixels) and one whose name
// holds "avbryt" aborts it there.
inline QString CrashingDecoderProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/KrasjendeTolk");
}

// The decodes of this process go to the stand-in for as long as the object lives.
class ScopedCrashingDecoder {
public:
    ScopedCrashingDecoder() { platform::PictureDecoder::SetProgram(CrashingDecoderProgram()); }
    ~ScopedCrashingDecoder() { platform::PictureDecoder::SetProgram({}); }
    ScopedCrashingDecoder(const ScopedCrashingDecoder&) = delete;
    ScopedCrashingDecoder& operator=(const ScopedCrashingDecoder&) = delete;
};

// The failures the decodes of this process report, collected for as long as the object lives.
class DecodeFailures {
public:
    DecodeFailures()
    {
        platform::SetDecodeFailureSink([this](const QString& path, const QString& reason) {
            paths_.append(path);
            reasons_.append(reason);
        });
    }
    ~DecodeFailures() { platform::SetDecodeFailureSink({}); }
    DecodeFailures(const DecodeFailures&) = delete;
    DecodeFailures& operator=(const DecodeFailures&) = delete;

    const QStringList& paths() const { return paths_; }
    const QStringList& reasons() const { return reasons_; }

private:
    QStringList paths_;
    QStringList reasons_;
};

} // namespace testing_support
