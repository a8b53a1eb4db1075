#pragma once

#include <QIcon>
#include <QString>

// The icons of the system's icon library ("shell32.dll" of the system folder) that the
// suite asks for by number, each as the icon of the same meaning in the icon theme. As
// the callers pass them, a negative number is the icon's resource number and 0 or more
// its place in the library.
namespace SystemIcons {

// The sharing hand drawn over a shared folder.
constexpr int SharingHand = -29;

// Whether the path names the system's icon library, whatever folder it is given in.
bool IsSystemIconLibrary(const QString& path);

// The theme's name of the icon of that number; empty for a number the table lacks.
QString ThemeName(int number);

// The theme's icon of that number; a null icon for a number the table lacks.
QIcon Icon(int number);

} // namespace SystemIcons
