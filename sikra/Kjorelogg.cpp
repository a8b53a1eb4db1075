/*
 * Gathers log text in a UTF-8 buffer and, given a folder, moves it to a pending file when the
 * buffer reaches the limit. The whole log is thus the first skrevet_ bytes of that file followed
 * by buffer_. If the file cannot be made or written, mappe_ is cleared, which keeps later text in
 * memory. skrivTil finishes the log by either route and on success leaves it empty.
 */
#include "sikra/Kjorelogg.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <unistd.h>
#include <utility>

namespace sikra {

Kjorelogg::Kjorelogg(const QString& mappe, qsizetype grense) : mappe_(mappe), grense_(grense)
{
}

Kjorelogg::~Kjorelogg() = default;

Kjorelogg::Kjorelogg(Kjorelogg&& annen) noexcept
    : mappe_(std::move(annen.mappe_)), grense_(annen.grense_), buffer_(std::move(annen.buffer_)),
      fil_(std::move(annen.fil_)), skrevet_(std::exchange(annen.skrevet_, 0))
{
}

Kjorelogg& Kjorelogg::operator=(Kjorelogg&& annen) noexcept
{
    if (this != &annen) {
        lukk();
        mappe_ = std::move(annen.mappe_);
        grense_ = annen.grense_;
        buffer_ = std::move(annen.buffer_);
        fil_ = std::move(annen.fil_);
        skrevet_ = std::exchange(annen.skrevet_, 0);
    }
    return *this;
}

Kjorelogg& Kjorelogg::operator+=(const QString& tekst)
{
    buffer_ += tekst.toUtf8();
    if (!mappe_.isEmpty() && buffer_.size() >= grense_)
        skrivVidere();
    return *this;
}

void Kjorelogg::skrivVidere()
{
    if (!fil_) {
        try {
            // What killed runs left beside the logs goes before this run adds its own.
            platform::RemoveAbandonedWriteTemporaries(mappe_);
            fil_ = std::make_unique<platform::PendingFile>(mappe_);
        } catch (const platform::VbError&) {
            mappe_.clear();
            return;
        }
    }
    try {
        fil_->write(buffer_);
    } catch (const platform::VbError&) {
        tilbakeIMinnet();
        return;
    }
    // Counted only after a whole write, so the bytes of a failed one are not in skrevet_ and their
    // text is still in buffer_.
    skrevet_ += buffer_.size();
    buffer_.clear();
}

// The file could not take more: what it holds comes back, and the log stays in memory.
void Kjorelogg::tilbakeIMinnet()
{
    // Read before lukk() lets the file go. Taking just skrevet_ bytes from the start skips any
    // tail of the failed write, which buffer_ still holds.
    QByteArray skrevet(skrevet_, Qt::Uninitialized);
    const bool lest = ::pread(fil_->descriptor(), skrevet.data(), size_t(skrevet_), 0) == skrevet_;
    lukk();
    mappe_.clear();
    if (!lest)
        throw platform::VbError(57);
    buffer_.prepend(skrevet);
}

void Kjorelogg::lukk()
{
    fil_.reset();
    skrevet_ = 0;
}

void Kjorelogg::skrivTil(const QString& fil)
{
    if (!fil_) {
        platform::WriteFileAtomically(fil, buffer_ + "\r\n");
        buffer_.clear();
        return;
    }
    buffer_ += "\r\n";
    try {
        fil_->write(buffer_);
        // The mode comes from the file about to be replaced, so it is read before putInPlace; the
        // sync comes first too, so the name changes only once the contents are written out.
        fil_->setPermissions(platform::PermissionsReplacing(platform::PathStatus(fil, true)));
        fil_->sync();
        fil_->putInPlace(platform::EncodeFileName(fil), platform::WriteMode::Replace);
    } catch (const platform::VbError&) {
        lukk();
        buffer_.clear();
        throw;
    }
    lukk();
    buffer_.clear();
}

} // namespace sikra
