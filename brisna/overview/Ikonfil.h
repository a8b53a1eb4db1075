#pragma once

#include "platform/image/PeResources.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace brisna {

// The icons of a file, read whole once: how many it holds and each one in the large
// (32 × 32) or small (16 × 16) form, as an icon viewer draws them. In an icon file every
// picture counts, whatever its own size and depth; in a Windows program or library (.exe,
// .dll, .icl) every icon group of its resources, drawn from the group's picture nearest the
// size. A picture that cannot be decoded is an empty (transparent) icon.
class Ikonfil {
public:
    // Reads the file by its exact name bytes. Throws VbError 53 when the file is missing
    // and the error of the read otherwise. A file that is neither an icon file nor a program
    // holds no icons.
    explicit Ikonfil(const QString& sFil);

    int Antall() const { return antall_; }
    // Picture i (from 0) stretched to storrelse × storrelse with its transparency kept.
    QImage Ikon(int i, int storrelse) const;

private:
    QByteArray innhold_;
    std::optional<platform::PeResources> program_;
    int antall_ = 0;
};

} // namespace brisna
