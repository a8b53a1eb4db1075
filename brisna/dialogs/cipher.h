#pragma once

#include "brisna/dialogs/Slumpgenerator.h"

#include <QByteArray>
#include <QString>

namespace brisna {

// Turns a mail account's password into printable text for the account file and back:
// the bytes are combined with a stream drawn from a generator seeded by the key, then
// every three bytes are spread over four characters between ";" and "z", so the stored
// form never holds a double quote or a comma.
//
// One object serves one pass over the account file: the stream runs on from one password
// to the next, so the passwords must be taken in file order.
class cipher {
public:
    // Stores the key and seeds the stream from it.
    void setKeyString(const QString& key);

    QString Text() const;
    // A character without a byte in the code page becomes "?"; KanHolde tells beforehand.
    void setText(const QString& text);

    // Combines each byte with the next stream byte; enciphers and deciphers alike.
    void DoXor();
    // n bytes to n + (n + 2) / 3 printable characters.
    void Stretch();
    // The way back from Stretch. A text that cannot be a stretched form stays as it is.
    void Shrink();

    // True when every character of the text has a byte in the cipher's code page, so that
    // a password comes back exactly as it was typed.
    static bool KanHolde(const QString& text);

private:
    Slumpgenerator generator_;
    QByteArray text_;
};

} // namespace brisna
