#pragma once

#include <QByteArray>
#include <QString>

namespace holtra_test {

// A meminfo file as the kernel writes it, with the four figures Holtra reads among others.
inline QByteArray Meminfo(qint64 totalKb, qint64 ledigKb, qint64 commitLimitKb, qint64 committedKb)
{
    const QString tekst = QStringLiteral("MemTotal:       %1 kB\n"
                                         "MemFree:          123456 kB\n"
                                         "MemAvailable:   %2 kB\n"
                                         "Buffers:            2332 kB\n"
                                         "SwapTotal:             0 kB\n"
                                         "CommitLimit:    %3 kB\n"
                                         "Committed_AS:   %4 kB\n"
                                         "HugePages_Total:       0\n")
                              .arg(totalKb)
                              .arg(ledigKb)
                              .arg(commitLimitKb)
                              .arg(committedKb);
    return tekst.toUtf8();
}

// A text with its thousands separators written as blanks, as the formatter's no-break spaces.
inline QString Tusen(const char* tekst)
{
    return QString::fromUtf8(tekst).replace(QLatin1Char(' '), QChar(0x00A0));
}

constexpr qint64 GiB = qint64(1) << 30;
constexpr qint64 MiB = qint64(1) << 20;

} // namespace holtra_test
