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

QIcon FromTheme(const ThemePicture& picture)
{
    return QIcon::fromTheme(QString::fromLatin1(picture.themeName),
                            QApplication::style()->standardIcon(picture.fallback));
}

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
    for (const ThemePicture& picture : FixedPictures)
        add(QString::fromLatin1(picture.key), FromTheme(picture));
    const QPixmap hidden = Faded(picture(QStringLiteral("ClosedFolder")));
    add(QStringLiteral("HiddenClosed"), hidden);
    add(QStringLiteral("HiddenOpen"), hidden);
    const struct {
        const char* key;
        const char* below;
    } shared[] = {{"SharedClosed", "ClosedFolder"},
                  {"SharedOpen", "OpenFolder"},
                  {"SharedHiddenClosed", "HiddenClosed"},
                  {"SharedHiddenOpen", "HiddenOpen"}};
    for (const auto& picture : shared)
        add(QString::fromLatin1(picture.key),
            WithSharingHand(this->picture(QString::fromLatin1(picture.below))));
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

void zqTreeImages::add(const QString& key, const QIcon& icon)
{
    add(key, icon.pixmap(Size, Size));
}

void zqTreeImages::add(const QString& key, const QPixmap& picture)
{
    if (contains(key))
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
