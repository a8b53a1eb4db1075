/*
 * Finds where the user's folders lie, and what name, type and icon a path is shown with. A folder
 * is matched against the volume roots first, then, for names and icons, against the user folders,
 * and is a plain folder otherwise. Files are judged by their names through the MIME database,
 * except icon files, which show their own pictures. The user's folder settings are read again at
 * each lookup, while MIME descriptions and the choice of icon theme are kept for the life of the
 * process.
 */
#include "platform/files/ShellInfo.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Trash.h"
#include "platform/text/VbError.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <array>
#include <optional>

namespace platform {

namespace {

// ---- XDG user folders -------------------------------------------------------------------

struct UserFolder {
    SpecialFolder folder;
    const char* xdgKey;      // the key in user-dirs.dirs; null when the folder has none
    const char* defaultName; // below the home folder when user-dirs.dirs does not say
    // Null leaves the folder shown under its own name (ShellDisplayName).
    const char16_t* norwegianName;
    const char* iconName;
};

// The order matters where two user folders share one path: UserFolderAt returns the first match,
// so Music wins over Videos. The rows with a null key, Home and Trash, must be handled in
// ConfiguredPath before the key is looked up.
const std::array<UserFolder, 10> UserFolders = {{
    {SpecialFolder::Home, nullptr, "", nullptr, "user-home"},
    {SpecialFolder::Desktop, "XDG_DESKTOP_DIR", "Desktop", u"Skrivebord", "user-desktop"},
    {SpecialFolder::Documents, "XDG_DOCUMENTS_DIR", "Documents", u"Dokumenter", "folder-documents"},
    {SpecialFolder::Pictures, "XDG_PICTURES_DIR", "Pictures", u"Bilder", "folder-pictures"},
    {SpecialFolder::Music, "XDG_MUSIC_DIR", "Music", u"Musikk", "folder-music"},
    {SpecialFolder::Videos, "XDG_VIDEOS_DIR", "Videos", u"Videoer", "folder-videos"},
    {SpecialFolder::Downloads, "XDG_DOWNLOAD_DIR", "Downloads", u"Nedlastinger", "folder-download"},
    {SpecialFolder::Templates, "XDG_TEMPLATES_DIR", "Templates", u"Maler", "folder-templates"},
    {SpecialFolder::PublicShare, "XDG_PUBLICSHARE_DIR", "Public", u"Offentlig", "folder-publicshare"},
    {SpecialFolder::Trash, nullptr, "", u"Papirkurv", "user-trash"},
}};

QString ShellConfigHome()
{
    const QString configured = PathFromEnvironment("XDG_CONFIG_HOME");
    // A relative or unset value is ignored in favour of ".config" in the home folder.
    return configured.startsWith(u'/') ? configured : HomeFolder() + QStringLiteral("/.config");
}

// The entries of user-dirs.dirs ("XDG_DOCUMENTS_DIR" to its folder), "$HOME" expanded.
QHash<QByteArray, QString> ReadUserDirs()
{
    QHash<QByteArray, QString> values;
    QByteArray text;
    try {
        text = ReadWholeFile(ShellConfigHome() + QStringLiteral("/user-dirs.dirs"));
    } catch (const VbError&) {
        // A missing or unreadable file is no error: with no entries, each folder falls back to its
        // default name.
        return values;
    }
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        // Position 0 would mean an empty key and -1 a line without "=", so both are skipped along
        // with comments.
        if (line.startsWith('#') || equals <= 0)
            continue;
        // The folder's bytes as they stand: one whose name is not UTF-8 is still found.
        QString value = DecodeFileName(line.mid(equals + 1));
        // The size test keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
            value = value.mid(1, value.size() - 2);
        // Five characters are cut and the rest kept, slash included: with the home folder
        // /home/kari, "$HOME/Bilder" becomes /home/kari/Bilder.
        if (value.startsWith(QLatin1String("$HOME")))
            value = HomeFolder() + value.mid(5);
        // Only "$HOME/..." and absolute paths are valid; a relative one would name a folder
        // below whatever folder the program happens to run in.
        if (value.startsWith(u'/'))
            values.insert(line.left(equals), value);
    }
    return values;
}

QString ConfiguredPath(const UserFolder& entry, const QHash<QByteArray, QString>& userDirs)
{
    // Home and Trash are settled first, since they have neither a key to look up nor a default
    // name.
    if (entry.folder == SpecialFolder::Home)
        return HomeFolder();
    if (entry.folder == SpecialFolder::Trash)
        return HomeTrashFolder() + QStringLiteral("/files");
    const QString configured = userDirs.value(entry.xdgKey);
    if (!configured.isEmpty())
        return configured;
    return HomeFolder() + u'/' + QLatin1String(entry.defaultName);
}

QString FolderPathOf(const UserFolder& entry, const QHash<QByteArray, QString>& userDirs)
{
    // Cleaned before the comparison below, so that a setting of "$HOME/" or "$HOME/." is also
    // recognised as the home folder.
    const QString path = WithoutTrailingSeparator(QDir::cleanPath(ConfiguredPath(entry, userDirs)));
    // A user folder set to the home folder itself is switched off.
    if (entry.folder != SpecialFolder::Home && path == WithoutTrailingSeparator(HomeFolder()))
        return {};
    // A configured folder that does not exist gives an empty path, just as one that is switched
    // off does.
    return IsFolderPath(path) ? path : QString();
}

// The user folder whose path the given one is; null for any other path.
const UserFolder* UserFolderAt(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // Both sides are cleaned and compared by PathKey, so a closing slash or a "." part in the
    // given path does not hide a match.
    const QString key = PathKey(WithoutTrailingSeparator(QDir::cleanPath(path)));
    const QHash<QByteArray, QString> userDirs = ReadUserDirs();
    for (const UserFolder& entry : UserFolders) {
        const QString folder = FolderPathOf(entry, userDirs);
        // Folders that are switched off or missing have an empty path and must not take part in
        // the match. The pointer returned leads into the constant table, so it stays valid.
        if (!folder.isEmpty() && PathKey(folder) == key)
            return &entry;
    }
    return nullptr;
}

// The volume whose root the path is. A volume model that cannot answer leaves the path a
// plain folder: names and icons never fail.
std::optional<Volume> VolumeRootedAt(const QString& path)
{
    // Normalised in the same way as the volume roots below; the volume is returned as a copy
    // because the list ends with this call.
    const QString key = PathKey(WithoutTrailingSeparator(QDir::cleanPath(path)));
    QList<Volume> volumes;
    try {
        volumes = VolumeModel::current().volumes();
    } catch (const VbError&) {
        return std::nullopt;
    }
    for (const Volume& volume : volumes) {
        if (PathKey(WithoutTrailingSeparator(volume.root)) == key)
            return volume;
    }
    return std::nullopt;
}

// ---- MIME database ----------------------------------------------------------------------

const QMimeDatabase& MimeDatabase()
{
    static const QMimeDatabase database;
    return database;
}

// The comment of a MIME type in one language, read from the type's own description file
// of the shared MIME database; empty when no file has it.
QString CommentInLanguage(const QString& mimeName, const QString& language)
{
    // A type's name doubles as its relative path: "text/plain" is looked for as
    // mime/text/plain.xml in each data folder, and the first file with a comment in the language
    // decides.
    const QStringList files = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("mime/") + mimeName + QStringLiteral(".xml"));
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            // The comment without a language has an empty attribute value and so is passed over. A
            // malformed file ends the loop, as atEnd() is also true after an error, and the next
            // file is tried.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"comment" &&
                xml.attributes().value(QStringLiteral("xml:lang")) == language)
                return xml.readElementText();
        }
    }
    return {};
}

QString CapitalizedFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The Norwegian description of a MIME type, else its own.
QString MimeComment(const QMimeType& type)
{
    // Keeps each answer, the fallback included, so a type's description files are searched once
    // per process. The table has no lock, so the calls belong on one thread.
    static QHash<QString, QString> cache;
    const auto found = cache.constFind(type.name());
    if (found != cache.constEnd())
        return *found;
    QString comment = CommentInLanguage(type.name(), QStringLiteral("nb"));
    // The type's own comment stands in, in whatever language Qt picks for it.
    if (comment.isEmpty())
        comment = type.comment();
    comment = CapitalizedFirst(comment);
    cache.insert(type.name(), comment);
    return comment;
}

QString NameOfEntry(const QString& path)
{
    return WithoutTrailingSeparator(path).section(u'/', -1);
}

QString ExtensionOf(const QString& name)
{
    // Expects a bare name, not a path: in "/a.b/c" the last dot belongs to the folder and would
    // give "b/c". For "x.tar.gz" the result is "gz", for ".profile" it is "profile".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// ---- Icons ------------------------------------------------------------------------------

// The folders icon themes are installed in, by the XDG rules.
QStringList XdgIconFolders()
{
    QStringList folders{HomeFolder() + QStringLiteral("/.icons")};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/icons");
    return folders;
}

// The icon theme the suite's icons come from: the desktop's own theme, or the one the
// install script brings where no desktop sets one (a headless platform names no theme and
// searches no folder).
void EnsureIconTheme()
{
    // The initialiser of a static runs once, so the theme is settled at the first icon asked for
    // and later calls cost nothing.
    [[maybe_unused]] static const bool chosen = [] {
        // The extra folders go after those Qt already has, so Qt's own keep their precedence.
        QStringList searchPaths = QIcon::themeSearchPaths();
        for (const QString& folder : XdgIconFolders()) {
            if (!searchPaths.contains(folder))
                searchPaths << folder;
        }
        QIcon::setThemeSearchPaths(searchPaths);
        const QString theme = QIcon::themeName();
        // "hicolor" is the fallback theme that others build on, so finding it here means that no
        // real theme was chosen.
        if (theme.isEmpty() || theme == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
}

QIcon ThemeIcon(const QString& name, const QString& fallbackName = {})
{
    EnsureIconTheme();
    // The result may still be null when the theme has neither name; FileIcon checks for that.
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull() && !fallbackName.isEmpty())
        icon = QIcon::fromTheme(fallbackName);
    return icon;
}

QString DriveIconName(DriveType type)
{
    switch (type) {
    case DriveType::Removable:
        return QStringLiteral("drive-removable-media");
    case DriveType::Remote:
        return QStringLiteral("folder-remote");
    case DriveType::CdRom:
        return QStringLiteral("media-optical");
    // Fixed disks land here together with every type not named above.
    default:
        return QStringLiteral("drive-harddisk");
    }
}

bool TrashHoldsItems()
{
    // Looks in the home trash alone, the same folder that the Trash user folder leads to.
    return !IsEmptyFolder(HomeTrashFolder() + QStringLiteral("/files"));
}

QIcon FolderIcon(const QString& path)
{
    // The volume comes first, so a disk mounted at the user's Documents folder gets a drive icon
    // and not the folder's.
    if (const std::optional<Volume> volume = VolumeRootedAt(path))
        return ThemeIcon(DriveIconName(volume->type), QStringLiteral("folder"));
    if (const UserFolder* entry = UserFolderAt(path)) {
        // The full trash has its own icon name; a theme without it shows the ordinary trash icon.
        if (entry->folder == SpecialFolder::Trash && TrashHoldsItems())
            return ThemeIcon(QStringLiteral("user-trash-full"), QString::fromLatin1(entry->iconName));
        return ThemeIcon(QString::fromLatin1(entry->iconName), QStringLiteral("folder"));
    }
    return ThemeIcon(QStringLiteral("folder"));
}

bool CarriesOwnIcon(const QString& extension)
{
    return extension.compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String("cur"), Qt::CaseInsensitive) == 0;
}

// Every picture an icon file holds, read through a descriptor so any name's bytes open it.
QIcon IconFromFile(const QString& path)
{
    QIcon icon;
    QFile file;
    try {
        OpenFile(file, path, QIODevice::ReadOnly);
    } catch (const VbError&) {
        return icon;
    }
    QImageReader reader(&file);
    // The first picture is read before any jump. One that cannot be decoded comes back null and is
    // left out, and the rest are still tried, so a damaged file may give an icon with no sizes.
    do {
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon;
}

QIcon FileIcon(const QString& path)
{
    // Icon files show the picture they hold, as the shell shows them.
    if (CarriesOwnIcon(ExtensionOf(NameOfEntry(path)))) {
        const QIcon own = IconFromFile(path);
        // No sizes means that the file could not be opened or held no readable picture; its type
        // then decides the icon like any other file's.
        if (!own.availableSizes().isEmpty())
            return own;
    }
    // Matching by extension does not look at the contents, so this also works for a name with no
    // file behind it (ShellIconByName).
    const QMimeType type = MimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QIcon icon = ThemeIcon(type.iconName(), type.genericIconName());
    return icon.isNull() ? ShellUnknownIcon() : icon;
}

} // namespace

// Empty when the folder is switched off or does not exist; SpecialFolderOrHome is for callers that
// need some folder in any case.
QString SpecialFolderPath(SpecialFolder folder)
{
    for (const UserFolder& entry : UserFolders) {
        if (entry.folder == folder)
            return FolderPathOf(entry, ReadUserDirs());
    }
    return {};
}

QString SpecialFolderOrHome(SpecialFolder folder)
{
    const QString path = SpecialFolderPath(folder);
    return path.isEmpty() ? HomeFolder() : path;
}

QString MimeTypeName(const QString& fileName)
{
    const QMimeType type = MimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // The default type is what the database gives when nothing matches. It counts as unknown here,
    // so that ShellTypeName can use the extension instead.
    if (!type.isValid() || type.isDefault())
        return {};
    return MimeComment(type);
}

const QString& FolderTypeName()
{
    static const QString name = [] {
        const QMimeType folder = MimeDatabase().mimeTypeForName(QStringLiteral("inode/directory"));
        // The fixed name is for a MIME database without the folder type; whichever is found is
        // kept for the life of the process.
        return folder.isValid() ? MimeComment(folder) : QStringLiteral("Filmappe");
    }();
    return name;
}

QString ShellTypeName(const QString& path, bool isFolder)
{
    // The caller's word is taken for whether the path is a folder; the disk is not asked.
    if (isFolder) {
        if (const std::optional<Volume> volume = VolumeRootedAt(path))
            return DriveKindName(volume->type);
        return FolderTypeName();
    }
    // For a name such as "plan.qqz" with no known type, the result is "QQZ-fil".
    const QString name = MimeTypeName(NameOfEntry(path));
    // A type the database does not know is named after its extension, as the shell does.
    return name.isEmpty() ? ExtensionOf(NameOfEntry(path)).toUpper() + QStringLiteral("-fil") : name;
}

QString ShellDisplayName(const QString& path)
{
    if (const std::optional<Volume> volume = VolumeRootedAt(path))
        return DriveDisplayName(*volume);
    // The home folder is found here too but has no Norwegian name, so it goes on to the last line
    // and is shown by its own name.
    const UserFolder* entry = UserFolderAt(path);
    if (entry != nullptr && entry->norwegianName != nullptr)
        return QString::fromUtf16(entry->norwegianName);
    return DisplayName(NameOfEntry(path));
}

QString DriveKindName(DriveType type)
{
    switch (type) {
    case DriveType::Fixed:
        return QStringLiteral("Lokal disk");
    case DriveType::Removable:
        return QStringLiteral("Flyttbar disk");
    case DriveType::Remote:
        return QStringLiteral("Nettverksstasjon");
    case DriveType::CdRom:
        return QStringLiteral("CD-stasjon");
    case DriveType::RamDisk:
        return QStringLiteral("RAM-disk");
    default:
        return QStringLiteral("Ukjent");
    }
}

QString DriveDisplayName(const Volume& volume)
{
    // A volume without a label goes by its kind: an unlabelled fixed disk starts with "Lokal
    // disk", one labelled "Data" with "Data", and the root follows in brackets.
    const QString name = volume.label.isEmpty() ? DriveKindName(volume.type) : volume.label;
    return name + QStringLiteral(" (") + DisplayName(volume.root) + u')';
}

QIcon ShellIcon(const QString& path)
{
    // Without attributes, the link and ghosted marks are left at their defaults.
    return ShellIconWithAttributes(path, false).icon;
}

ShellIconInfo ShellIconWithAttributes(const QString& path, bool withAttributes)
{
    ShellIconInfo info;
    std::optional<struct stat> own;
    try {
        // A path whose status cannot be read is treated like one that does not exist: the status
        // stays empty and the unknown icon is given.
        own = PathStatus(path);
    } catch (const VbError&) {
    }
    info.known = own.has_value();
    if (!info.known) {
        info.icon = ShellUnknownIcon();
        return info;
    }
    info.icon = IsFolderPath(path) ? FolderIcon(path) : FileIcon(path);
    if (withAttributes) {
        // The status can be read here because a path without one has already returned above.
        info.link = S_ISLNK(own->st_mode);
        info.ghosted = NameOfEntry(path).startsWith(u'.');
    }
    return info;
}

QIcon ShellLinkOverlay()
{
    return ThemeIcon(QStringLiteral("emblem-symbolic-link"));
}

QIcon ShellUnknownIcon()
{
    // The last resort for files; with neither name in the theme, the icon is null.
    return ThemeIcon(QStringLiteral("application-x-generic"), QStringLiteral("text-x-generic"));
}

QIcon ShellIconByName(const QString& fileName)
{
    // An .ico or .cur name is still opened for its own picture, and falls back to its type when
    // that fails.
    return FileIcon(fileName);
}

} // namespace platform
