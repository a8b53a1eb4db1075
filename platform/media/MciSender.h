#pragma once

#include "platform/media/MciErrors.h"

#include <QString>

namespace platform {

// What a player sends its media commands to: the interpreter that plays, or a recorder
// that only notes them (tests).
class MciSender {
public:
    virtual ~MciSender() = default;

    // Runs one command string and answers 0 or an error number (MciErrors.h); a reply
    // text, when the command has one, goes to `reply`. `file` is the file an "open"
    // names: it travels beside the text and never becomes part of it, so no name (one
    // holding quotes or command words) can change what the command does.
    virtual quint32 sendString(const QString& command, QString* reply = nullptr,
                               const QString& file = {}) = 0;

    // The text shown for an error number.
    virtual QString errorString(quint32 error) const { return mcierr::Text(error); }
};

} // namespace platform
