#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <iterator>

namespace zip_tests {

// Made-up words, which pack about as well as documents do.
inline QByteArray Words(qsizetype size, quint32 seed)
{
    static const char* const words[] = {"arkiv", "mappe", "fil", "bilde", "og", "i", "til", "sommer", "2018"};
    QRandomGenerator random(seed);
    QByteArray text;
    while (text.size() < size) {
        text += words[random.bounded(int(std::size(words)))];
        text += random.bounded(10) == 0 ? '\n' : ' ';
    }
    return text.left(size);
}

// Random bytes, which deflating makes larger.
inline QByteArray Noise(qsizetype size, quint32 seed)
{
    QByteArray bytes((size + 3) / 4 * 4, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes.left(size);
}

} // namespace zip_tests
