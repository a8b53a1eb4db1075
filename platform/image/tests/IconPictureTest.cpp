#include "platform/image/IconPicture.h"

#include "platform/testing/ImageFixtures.h"
#include "platform/testing/QtWarnings.h"

#include <QColor>
#include <QtEndian>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace icon_picture_test {

namespace {

using namespace image_fixtures;

QImage Filled(const QColor& colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The bytes with a little-endian value written at `at`.
template <typename Value> QByteArray With(QByteArray bytes, qsizetype at, Value value)
{
    qToLittleEndian<Value>(value, bytes.data() + at);
    return bytes;
}

// Icons and cursors decode; an index, a directory or a picture that is not in the bytes gives
// no picture, and Qt is never left to seek past their end, which it would complain about.
TEST(IconPicture, DecodesWhatTheBytesHoldAndNothingPastTheirEnd)
{
    const QByteArray icon = Encoded(Filled(Qt::red), "ico");
    const QByteArray cursor = Cursor(Filled(Qt::blue));
    QByteArray reserved = icon;
    reserved[0] = 1;
    const struct {
        const char* what;
        QByteArray bytes;
        int index;
        QColor colour; // invalid: no picture
    } cases[] = {
        {"an icon", icon, 0, Qt::red},
        {"a cursor", cursor, 0, Qt::blue},
        {"an index past the directory", icon, 1, {}},
        {"a negative index", icon, -1, {}},
        {"a picture past the end", With<quint32>(icon, 6 + 12, quint32(icon.size())), 0, {}},
        {"a picture far past the end", With<quint32>(icon, 6 + 12, 0xFFFFFF00u), 0, {}},
        {"a directory that claims more entries than the bytes hold", With<quint16>(icon, 4, 200), 150, {}},
        {"the header alone", icon.left(6), 0, {}},
        {"a header cut short", icon.left(5), 0, {}},
        {"no icon file", reserved, 0, {}},
        {"nothing", QByteArray(), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QtWarnings warnings;
        const QImage picture = platform::ReadIconPicture(c.bytes, c.index);
        EXPECT_EQ(picture.isNull() ? QColor() : picture.pixelColor(8, 8), c.colour);
        EXPECT_TRUE(warnings.caught().isEmpty()) << warnings.caught().join(u'\n').toStdString();
    }
}

} // namespace

} // namespace icon_picture_test
