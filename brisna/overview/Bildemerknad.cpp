/*
 * Stores notes on images in a text file of three-field records and edits them as a list in memory.
 * The functions that set, remove or move a note change just the list they are given;
 * BildemerknadEndre wraps such a change between a fresh read and a full write. Notes are matched
 * through MerknadFinn by platform::PathKey, not by comparing the path texts directly.
 */
#include "brisna/overview/Bildemerknad.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "platform/files/Paths.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <algorithm>
#include <optional>

namespace brisna {

QString BildemerknadFil()
{
    return platform::JoinPath(Tilstand().DataMappe, QStringLiteral("Bildemerknad.txt"));
}

Bildemerknader BildemerknadLes(const QString& sFil)
{
    Bildemerknader merknader;
    // Optional, so that the reader can be created inside the try block that handles a missing file
    // and still be used after it.
    std::optional<platform::DataTextReader> leser;
    try {
        leser.emplace(platform::DataTextReader::fromFile(sFil));
    } catch (const platform::VbError& feil) {
        // Error 53 is "File not found"; other errors go on to the caller.
        if (feil.number() == 53)
            return merknader;
        throw;
    }
    try {
        // Blank lines are skipped before each test for the end, so trailing ones do not start a
        // record that is not there.
        for (leser->skipBlankLines(); !leser->atEnd(); leser->skipBlankLines()) {
            Bildemerknad merknad;
            merknad.Fil = leser->input();
            merknad.Merknad = leser->input();
            merknad.Farge = leser->input();
            // Reached only when all three fields were read, so a record cut off midway leaves no
            // half note.
            merknader.append(merknad);
        }
    } catch (const platform::VbError& feil) {
        // A record cut off at the end of the file: the whole records before it stand.
        if (feil.number() != 62 && feil.number() != 52)
            throw;
    }
    return merknader;
}

void BildemerknadSkriv(const QString& sFil, const Bildemerknader& merknader)
{
    QList<platform::DataRecord> poster;
    poster.reserve(merknader.size());
    for (const Bildemerknad& m : merknader)
        poster.append({m.Fil, platform::DataField::multiLine(m.Merknad), m.Farge});
    platform::WriteDataRecords(sFil, poster);
}

Bildemerknader BildemerknadEndre(const QString& sFil, const std::function<void(Bildemerknader&)>& endring)
{
    Bildemerknader merknader = BildemerknadLes(sFil);
    // If the read or the change throws, the write below is not reached and the file stays as it
    // was.
    endring(merknader);
    BildemerknadSkriv(sFil, merknader);
    return merknader;
}

qsizetype MerknadFinn(const Bildemerknader& merknader, const QString& sSti)
{
    const QString nokkel = platform::PathKey(sSti);
    const auto funnet = std::find_if(merknader.cbegin(), merknader.cend(), [&nokkel](const Bildemerknad& m) {
        return platform::PathKey(m.Fil) == nokkel;
    });
    return funnet == merknader.cend() ? -1 : funnet - merknader.cbegin();
}

void MerknadSett(Bildemerknader& merknader, const QString& sSti, const QString& sMerknad,
                 const QString& sFarge)
{
    const qsizetype i = MerknadFinn(merknader, sSti);
    if (i < 0) {
        merknader.append({sSti, sMerknad, sFarge});
        return;
    }
    // The entry keeps the path as it was first written; just the text and the marker are replaced.
    merknader[i].Merknad = sMerknad;
    merknader[i].Farge = sFarge;
}

void MerknadFjern(Bildemerknader& merknader, const QString& sSti)
{
    const qsizetype i = MerknadFinn(merknader, sSti);
    if (i >= 0)
        merknader.removeAt(i);
}

void MerknadFlytt(Bildemerknader& merknader, const QString& sGammel, const QString& sNy)
{
    // With equal keys, removing the note of sNy would remove the very note to be moved, and the
    // lookup below would then give -1.
    if (platform::PathKey(sGammel) == platform::PathKey(sNy) || MerknadFinn(merknader, sGammel) < 0)
        return;
    MerknadFjern(merknader, sNy);
    // Looked up again because the removal may have shifted it: with the new path at 0 and the old
    // at 1, the old is now at 0.
    merknader[MerknadFinn(merknader, sGammel)].Fil = sNy;
}

QStringList MerknadDode(const Bildemerknader& merknader)
{
    QStringList dode;
    for (qsizetype i = merknader.size() - 1; i >= 0; --i)
        if (!FilEllerMappeFinnes(merknader[i].Fil))
            dode.append(merknader[i].Fil);
    return dode;
}

int MerknadMarkor(const QString& sFarge)
{
    bool tall = false;
    // " 3 " gives 3, while "7", "-1" and an empty text give marker 0.
    const int k = sFarge.trimmed().toInt(&tall);
    return tall && k >= 0 && k < AntallMerknadmarkorer ? k : 0;
}

bool MerknadKanLagres(const QString& sMerknad)
{
    return platform::DataTextCanHoldLines(sMerknad);
}

bool MerknadStiKanLagres(const QString& sSti)
{
    return platform::DataTextCanHold(sSti);
}

} // namespace brisna
