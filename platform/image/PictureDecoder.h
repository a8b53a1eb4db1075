#pragma once

#include "platform/image/DecodingProtocol.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// FreeImage's readers are large C code run on outside bytes: a fault in them must cost one
// picture, never the program. Every decode through FreeImage (the header of a file included)
// is therefore done by the suite's decoding program, Bildetolk, in a process of its own. Each
// thread that decodes keeps one such process, started at its first picture and reused for the
// next; when it dies (a crash, a kill, an allocation past its own address space) or answers
// nonsense, the picture it worked on cannot be read, the program's error log is told, and the
// next picture gets a fresh process. While a process decodes, the program holds the cost of
// the picture in its picture budget, so many workers decoding side by side stay within it.
namespace platform {

struct PictureRequest {
    QString path;    // absolute
    int format = -1; // FreeImage's format; with `recognise` found from the file's content
    bool recognise = false;
    int flags = 0; // FreeImage's load flags
    decoding::Wanted wanted = decoding::Wanted::Header;
    // The pixels fitted into this box (never enlarged, smoothly scaled); their own size when
    // the box is empty.
    QSize box;
};

struct DecodedPicture {
    enum class Outcome {
        Read,       // what was asked for
        Unreadable, // the decoder could not read it, or it lies over the pixel budget
        TooLarge,   // its cost is more than the whole picture budget
        Failed,     // the decoding process died on it or answered nonsense
    };
    Outcome outcome = Outcome::Unreadable;
    int format = -1;
    QSize stated;  // the size the file states; invalid when unknown
    QSize decoded; // the size FreeImage decodes it at (a JPEG's size hint reduces it)
    int bitsPerPixel = 0;
    double dotsPerInchX = 0; // 0 when the file gives none
    QImage image;            // the pixels, fitted into the box; null for a header request
    QString failure;         // how the decoding process failed, in the user's words

    bool read() const { return outcome == Outcome::Read; }
};

class PictureDecoder {
public:
    static DecodedPicture Decode(const PictureRequest& request);
    // The decoding program: Bildetolk in the program folder unless another is set (an empty
    // name goes back to it). Processes already started keep their program.
    static QString Program();
    static void SetProgram(const QString& program);
    // The calling thread's decoding process, 0 while it has none.
    static qint64 ProcessId();
};

// Told of each picture whose decoding process died or answered nonsense: its name and why, in
// the user's words. Called on the thread that decoded, one call at a time; an empty receiver
// drops them.
using DecodeFailureSink = std::function<void(const QString& path, const QString& reason)>;
void SetDecodeFailureSink(DecodeFailureSink sink);

} // namespace platform
