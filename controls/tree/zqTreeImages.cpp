#include "controls/tree/zqTreeImages.h"

#include "controls/SystemIcons.h"
#include "platform/files/ShellInfo.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

struct ThemePicture {
    const char* key;
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

// The pictures of the same meaning as the system's shell pictures. Well-known folders
// the platform has no counterpart for (searches, fonts, favourites, recent, contacts,
// links, saved games) get no picture.
constexpr ThemePicture FixedPictures[] = {
    {"bosskorg", "user-trash", QStyle::SP_TrashIcon},
    {"OpenFolder", "folder-open", QStyle::SP_DirOpenIcon},
    {"ClosedFolder", "folder", QStyle::SP_DirClosedIcon},
    {"ukjent", "dialog-question", QStyle::SP_MessageBoxQuestion},
    {"stasjoner", "computer", QStyle::SP_ComputerIcon},
    {"music", "folder-music", QStyle::SP_DirIcon},
    {"desktop", "user-desktop", QStyle::SP_DesktopIcon},
    {"documents", "folder-documents", QStyle::SP_DirIcon},
    {"pictures", "folder-pictures", QStyle::SP_DirIcon},
    {"downloads", "folder-download", QStyle::SP_DirIcon},
    {"videos", "folder-videos", QStyle::SP_DirIcon},
};

// The theme's picture, or the style's when the theme has none (the style's is made only
// then: it costs a decoding each).
QIcon FromTheme(const ThemePicture& picture)
{
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(picture.themeName));
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        return themed;
    return QApplication::style()->standardIcon(picture.fallback);
}

struct DerivedPicture {
    const char* key;
    const char* below;
};

// The hidden folders' pictures, faded from the closed folder.
constexpr const char* FadedPictures[] = {"HiddenClosed", "HiddenOpen"};
// The shared folders' pictures: the picture below with the sharing hand.
constexpr DerivedPicture SharedPictures[] = {{"SharedClosed", "ClosedFolder"},
                                             {"SharedOpen", "OpenFolder"},
                                             {"SharedHiddenClosed", "HiddenClosed"},
                                             {"SharedHiddenOpen", "HiddenOpen"}};

// The picture with the sharing hand over its lower left corner.
QPixmap WithSharingHand(const QPixmap& picture)
{
    QPixmap shared = picture;
    QPainter painter(&shared);
    constexpr int Hand = zqTreeImages::Size * 5 / 8;
    painter.drawPixmap(QRect(0, zqTreeImages::Size - Hand, Hand, Hand),
                       SystemIcons::Icon(SystemIcons::SharingHand).pixmap(Hand, Hand));
    return shared;
}

QPixmap Faded(const QPixmap& picture)
{
    QPixmap faded(picture.size());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.5);
    painter.drawPixmap(0, 0, picture);
    return faded;
}

} // namespace

void zqTreeImages::load()
{
    fixedOffered_ = true;
}

bool zqTreeImages::contains(const QString& key) const
{
    if (pictures_.contains(key))
        return true;
    makeFixed(key);
    return pictures_.contains(key);
}

QPixmap zqTreeImages::picture(const QString& key) const
{
    if (!pictures_.contains(key))
        makeFixed(key);
    return pictures_.value(key);
}

void zqTreeImages::makeFixed(const QString& key) const
{
    if (!fixedOffered_)
        return;
    for (const ThemePicture& picture : FixedPictures)
        if (key == QLatin1String(picture.key))
            return add(key, FromTheme(picture));
    for (const char* faded : FadedPictures)
        if (key == QLatin1String(faded))
            return add(key, Faded(picture(QStringLiteral("ClosedFolder"))));
    for (const DerivedPicture& shared : SharedPictures)
        if (key == QLatin1String(shared.key))
            return add(key, WithSharingHand(picture(QString::fromLatin1(shared.below))));
}

void zqTreeImages::addSystemIcon(const QString& path, const QString& key)
{
    if (!contains(key))
        add(key, platform::ShellIcon(path));
}

QIcon zqTreeImages::icon(const QString& image, const QString& selectedImage) const
{
    QIcon icon;
    const QPixmap normal = picture(image);
    if (normal.isNull())
        return icon;
    icon.addPixmap(normal, QIcon::Normal);
    const QPixmap selected = picture(selectedImage);
    icon.addPixmap(selected.isNull() ? normal : selected, QIcon::Selected);
    return icon;
}

void zqTreeImages::add(const QString& key, const QIcon& icon) const
{
    add(key, icon.pixmap(Size, Size));
}

void zqTreeImages::add(const QString& key, const QPixmap& picture) const
{
    if (pictures_.contains(key))
        return;
    // Every picture is drawn into a cleared 16 × 16 box, whatever size it came in.
    QPixmap box(Size, Size);
    box.fill(Qt::transparent);
    if (!picture.isNull()) {
        QPainter painter(&box);
        painter.drawPixmap(QRect(0, 0, Size, Size), picture);
    }
    pictures_.insert(key, box);
}
