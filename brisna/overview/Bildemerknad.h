#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace brisna {

// One image's note: the image's path, the note's text (line breaks allowed) and its marker,
// "0" to "6" as text.
struct Bildemerknad {
    QString Fil;
    QString Merknad;
    QString Farge;
    bool operator==(const Bildemerknad&) const = default;
};

// The notes in table order: the order of the file, new notes at the end, one per path.
using Bildemerknader = QList<Bildemerknad>;

// A note holds at most this many characters.
inline constexpr int MerknadMaksLengde = 200;
// The number of markers, 0 to 6.
inline constexpr int AntallMerknadmarkorer = 7;

// "Bildemerknad.txt" in the data folder: one record per note (path, text, marker).
QString BildemerknadFil();

// The notes of the file. A missing file has none; a file that ends inside a record keeps the
// records before it. Other failures throw VbError.
Bildemerknader BildemerknadLes(const QString& sFil);
// Writes the notes whole and atomically. Throws VbError when the file cannot be written; the
// old file then stays.
void BildemerknadSkriv(const QString& sFil, const Bildemerknader& merknader);
// Applies one change to the notes as the file holds them now and writes the result, so a
// note another window saved meanwhile stays. Nothing is written when the file cannot be read.
Bildemerknader BildemerknadEndre(const QString& sFil, const std::function<void(Bildemerknader&)>& endring);

// The place of a path's note, -1 when it has none.
qsizetype MerknadFinn(const Bildemerknader& merknader, const QString& sSti);
// Gives the path the note: an existing note keeps its place, a new one goes last.
void MerknadSett(Bildemerknader& merknader, const QString& sSti, const QString& sMerknad,
                 const QString& sFarge);
void MerknadFjern(Bildemerknader& merknader, const QString& sSti);
// The note of the old path now belongs to the new one, in the same place; a note the new path
// had is dropped with the file the rename replaced.
void MerknadFlytt(Bildemerknader& merknader, const QString& sGammel, const QString& sNy);
// The paths whose file or folder is gone, last first.
QStringList MerknadDode(const Bildemerknader& merknader);

// The marker of a marker text: a text that is not a number 0 to 6 shows marker 0.
int MerknadMarkor(const QString& sFarge);
// The file can hold the note's text (a double quote cannot stand inside its quotes) and the
// path (a name whose bytes are not UTF-8 cannot be written to it).
bool MerknadKanLagres(const QString& sMerknad);
bool MerknadStiKanLagres(const QString& sSti);

} // namespace brisna
