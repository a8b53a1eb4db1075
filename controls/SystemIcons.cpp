#include "controls/SystemIcons.h"

#include "platform/files/ShellInfo.h"

namespace SystemIcons {

namespace {

struct NumberedIcon {
    int number;
    const char* themeName;
};

// The numbers the suite's windows and controls use.
constexpr NumberedIcon Table[] = {
    {0, "text-x-generic"},         // the first icon: a document of no known kind
    {-4, "folder"},                // closed folder
    {-5, "folder-open"},           // open folder
    {-7, "drive-removable-media"}, // removable drive
    {-9, "drive-harddisk"},        // fixed drive
    {-10, "network-server"},       // network drive
    {-12, "drive-optical"},        // CD drive
    {-13, "media-flash"},          // RAM disk
    {-16, "computer"},             // the computer
    {-29, "emblem-shared"},        // the sharing hand over a shared folder
    {-30, "emblem-symbolic-link"}, // the shortcut arrow
    {-32, "user-trash-full"},      // the recycle bin
    {-54, "dialog-question"},      // unknown
    {31, "user-trash"},            // empty recycle bin
    {32, "user-trash-full"},       // recycle bin holding items
    {77, "edit-delete"},           // permanent delete
};

} // namespace

bool IsSystemIconLibrary(const QString& path)
{
    // Only the name counts: the library's folder is another system's.
    const QString name = path.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    return name.compare(QLatin1String("shell32.dll"), Qt::CaseInsensitive) == 0;
}

QString ThemeName(int number)
{
    for (const NumberedIcon& entry : Table) {
        if (entry.number == number)
            return QString::fromLatin1(entry.themeName);
    }
    return {};
}

QIcon Icon(int number)
{
    const QString name = ThemeName(number);
    if (name.isEmpty())
        return {};
    // The shell's icons choose the suite's icon theme the first time they are asked for.
    static const bool themeChosen = !platform::ShellUnknownIcon().isNull();
    Q_UNUSED(themeChosen)
    return QIcon::fromTheme(name);
}

} // namespace SystemIcons
