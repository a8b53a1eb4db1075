#pragma once

#include "platform/files/PathCodec.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

// Camera-sized pictures for the image benchmarks: JPEGs of 4000 × 3000 with the detail of a
// photograph, made once into a folder and taken from there by later runs.
namespace bench_fotografier {

// A 4000 × 3000 picture with the detail of a photograph: soft gradients under many shapes and
// a little noise, so the JPEG coder works as hard as on a camera's picture.
inline QImage Foto(QRandomGenerator& random)
{
    QImage bilde(4000, 3000, QImage::Format_RGB32);
    QPainter dc(&bilde);
    QLinearGradient himmel(0, 0, 0, 3000);
    himmel.setColorAt(0, QColor::fromHsv(random.bounded(360), 120, 230));
    himmel.setColorAt(1, QColor::fromHsv(random.bounded(360), 160, 90));
    dc.fillRect(bilde.rect(), himmel);
    dc.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 400; ++i) {
        dc.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256), 160));
        dc.setPen(Qt::NoPen);
        dc.drawEllipse(random.bounded(4000), random.bounded(3000), 20 + random.bounded(600),
                       20 + random.bounded(400));
    }
    dc.end();
    for (int y = 0; y < 3000; ++y) {
        auto* rad = reinterpret_cast<QRgb*>(bilde.scanLine(y));
        for (int x = 0; x < 4000; ++x) {
            const int d = int(random.generate() % 17) - 8;
            const QRgb p = rad[x];
            rad[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                          qBound(0, qBlue(p) + d, 255));
        }
    }
    return bilde;
}

// `antall` pictures IMG_0000.jpg, ... in the folder, made where they are missing; their paths.
inline QStringList Fotografier(const QString& mappe, int antall)
{
    QDir().mkpath(mappe);
    QRandomGenerator random(12);
    QStringList filer;
    int laget = 0;
    for (int i = 0; i < antall; ++i) {
        const QString fil = QStringLiteral("%1/IMG_%2.jpg").arg(mappe).arg(i, 4, 10, QLatin1Char('0'));
        // Each picture draws from the generator in turn, so a picture is the same whether it
        // was made in this run or an earlier one.
        QRandomGenerator egen(random.generate());
        if (!QFileInfo::exists(fil)) {
            QImageWriter skriver(fil + QStringLiteral(".tmp"), "jpeg");
            skriver.setQuality(90);
            if (!skriver.write(Foto(egen)) || !QFile::rename(fil + QStringLiteral(".tmp"), fil))
                qFatal("cannot write %s", qPrintable(fil));
            ++laget;
        }
        filer.append(fil);
    }
    std::printf("%d pictures of 4000 x 3000 in %s (%d made now)\n", antall, qPrintable(mappe), laget);
    return filer;
}

// `antall` names IMG_0000.jpg, ... in the folder, each a hard link to the pictures in turn, so that
// many files cost the disk no more than the pictures; their paths.
inline QStringList Lenker(const QString& mappe, const QStringList& fotografier, int antall)
{
    QDir().mkpath(mappe);
    QStringList filer;
    for (int i = 0; i < antall; ++i) {
        const QString fil = QStringLiteral("%1/IMG_%2.jpg").arg(mappe).arg(i, 4, 10, QLatin1Char('0'));
        if (::link(platform::EncodeFileName(fotografier[i % fotografier.size()]).constData(),
                   platform::EncodeFileName(fil).constData()) != 0)
            qFatal("cannot link %s", qPrintable(fil));
        filer.append(fil);
    }
    return filer;
}

} // namespace bench_fotografier
