#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The folder tree's image list (`iml1`): 16 × 16 pictures by key. A key keeps the first
// picture it was given, so loading again or adding a second drive of a kind changes
// nothing. The fixed pictures come from the icon theme; the drives' and the user folder's
// are the shell's icons of those paths.
class zqTreeImages {
public:
    static constexpr int Size = 16;

    // Offers the fixed pictures: folders, the computer, the trash, the well-known folders,
    // and the half-faded pictures of hidden folders. Each is looked up in the icon theme
    // when it is first asked for, as most trees show only a few of them.
    void load();
    // The shell's icon of a path under a key (`zSystemIkon`).
    void addSystemIcon(const QString& path, const QString& key);

    bool contains(const QString& key) const;
    QPixmap picture(const QString& key) const;
    // A node's icon: its image, and its selected image while it is selected (its image
    // when it has none).
    QIcon icon(const QString& image, const QString& selectedImage) const;

private:
    void add(const QString& key, const QIcon& icon) const;
    void add(const QString& key, const QPixmap& picture) const;
    // Makes the fixed picture of the key, when it is one.
    void makeFixed(const QString& key) const;

    bool fixedOffered_ = false;
    // Filled as pictures are asked for.
    mutable QHash<QString, QPixmap> pictures_;
};
