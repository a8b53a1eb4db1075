#include "platform/media/CdReader.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

namespace platform {

namespace {

CdErrorReceiver receiver = nullptr;

// Notes below an error are no news to the player; an error is handed on, never turned into an
// end of the process.
void Handle(cdio_log_level_t level, const char message[])
{
    if (level >= CDIO_LOG_ERROR && receiver)
        receiver(QByteArray(message));
}

class CdioDisc : public CdDisc {
public:
    explicit CdioDisc(CdIo_t* cdio) : cdio_(cdio) {}
    ~CdioDisc() override { cdio_destroy(cdio_); }
    CdioDisc(const CdioDisc&) = delete;
    CdioDisc& operator=(const CdioDisc&) = delete;

    QList<CdTrack> table() override
    {
        QList<CdTrack> table;
        const track_t first = cdio_get_first_track_num(cdio_);
        const track_t count = cdio_get_num_tracks(cdio_);
        if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
            return table;
        for (track_t track = first; track < first + count; ++track) {
            // A track before the disc's first sector (a sheet that gives a track only the index
            // of its pregap) has no place on the disc: such a table is no disc's.
            const lsn_t start = cdio_get_track_lsn(cdio_, track);
            if (start == CDIO_INVALID_LSN || start < 0)
                return {};
            table.append({start, qint64(cdio_get_track_sec_count(cdio_, track)),
                          cdio_get_track_format(cdio_, track) == TRACK_FORMAT_AUDIO});
        }
        return table;
    }

    bool mediaChanged() override { return cdio_get_media_changed(cdio_) != 0; }

private:
    CdIo_t* cdio_;
};

std::unique_ptr<CdDisc> DiscOf(CdIo_t* cdio)
{
    return cdio ? std::make_unique<CdioDisc>(cdio) : nullptr;
}

class CdioReader : public CdReader {
public:
    QByteArray defaultDrive() override
    {
        char* device = cdio_get_default_device(nullptr);
        if (!device)
            return {};
        const QByteArray name(device);
        cdio_free(device);
        return name;
    }

    std::unique_ptr<CdDisc> openDrive(const QByteArray& device) override
    {
        return DiscOf(cdio_open(device.constData(), DRIVER_DEVICE));
    }

    std::unique_ptr<CdDisc> openImage(const QByteArray& cueSheet) override
    {
        return DiscOf(cdio_open_cue(cueSheet.constData()));
    }

    bool eject(const QByteArray& device) override
    {
        return cdio_eject_media_drive(device.constData()) == DRIVER_OP_SUCCESS;
    }
};

} // namespace

} // namespace platform

// The module's one entry (CdReader.h): the programs resolve it by name once they have loaded
// the module. libcdio's handler is put in place before the reader reads anything.
extern "C" Q_DECL_EXPORT platform::CdReader* MakeCdReader(platform::CdErrorReceiver receive)
{
    platform::receiver = receive;
    cdio_log_set_handler(platform::Handle);
    return new platform::CdioReader;
}
