#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace brisna {

// The pictures of an icon file, read whole once: how many it holds and each one in the
// large (32 × 32) or small (16 × 16) form, as an icon viewer draws them. Every picture of
// the file counts, whatever its own size and depth; a picture that cannot be decoded is
// an empty (transparent) icon.
class Ikonfil {
public:
    // Reads the file by its exact name bytes. Throws VbError 53 when the file is missing
    // and the error of the read otherwise. A file that is no icon file holds no icons.
    explicit Ikonfil(const QString& sFil);

    int Antall() const { return antall_; }
    // Picture i (from 0) stretched to storrelse × storrelse with its transparency kept.
    QImage Ikon(int i, int storrelse) const;

private:
    QByteArray innhold_;
    int antall_ = 0;
};

} // namespace brisna
