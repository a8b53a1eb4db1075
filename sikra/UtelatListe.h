#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace sikra {

// "BackupUtelat.txt" in the data folder: the excluded extensions, one quoted entry per line.
QString BackupUtelatFil();

// The entry box of the excluded-types dialog takes at most this many characters.
inline constexpr int UtelatMaksLengde = 20;

// The file types every backup leaves out: extensions as the user typed them, trimmed and in
// lower case, in the dialog's order.
class UtelatListe {
public:
    // Reloads the list from the file and returns it (the dialog's list). A missing file is an
    // empty list; a damaged end keeps the entries before it. An empty entry leaves out the
    // files without an extension.
    const QStringList& LesUtelat();
    // Rewrites the file from the dialog's entries and takes them as the list. When the file
    // cannot be written the user is told, the file and the list stay as they were, and false
    // is returned so the dialog can stay open with its edits. An entry the file cannot hold is
    // left out, and the user is told.
    bool LagreUtelat(const QStringList& oppforinger, QWidget* eier = nullptr);

    const QStringList& Oppforinger() const { return liste_; }
    // True when the file's extension (lower case) is an entry. An entry typed with its dot or
    // with a wildcard matches no file.
    bool ErUtelatt(const QString& sFil) const;

private:
    QStringList liste_;
};

// "&Tilføy" is enabled exactly when the entry box holds more than blanks.
bool KanTilfoye(const QString& tekst);
// The entry "&Tilføy" adds for the box's text: trimmed and in lower case; "" when it is blank
// or the list already holds it (without regard to case).
QString NyOppforing(const QString& tekst, const QStringList& liste);

} // namespace sikra
