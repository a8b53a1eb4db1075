#include "brisna/main/MinibildeSkann.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"

#include "common/Minibildebuffer.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"

#include <QDateTime>
#include <dirent.h>

namespace brisna {

namespace {

namespace buffer = common::Minibildebuffer;

// Faults that leave the folder's walk to go on with its next step: access, a vanished name,
// a path or file error.
bool GaarVidere(int feilNr)
{
    return feilNr == 5 || feilNr == 53 || feilNr == 75 || feilNr == 76;
}

// A thumbnail is superfluous when its image is gone or was written after it.
bool Overflodig(const QString& sMinibilde, const QString& sBilde)
{
    const std::optional<QDateTime> minibilde = buffer::FilDato(sMinibilde);
    if (!minibilde)
        return false;
    if (sBilde.isEmpty())
        return true;
    const std::optional<QDateTime> bilde = buffer::FilDato(sBilde);
    return !bilde || *bilde > *minibilde;
}

// A thumbnail the cache wrote: a regular file whose name ends in ".ZOLK".
bool ErMinibilde(const platform::FolderEntryOwnStatus& o)
{
    return o.error == 0 && S_ISREG(o.status.st_mode) &&
           o.name.endsWith(QStringLiteral(".ZOLK"), Qt::CaseInsensitive);
}

void Legg(QString& sListe, const QString& sSti)
{
    sListe += sSti;
    sListe += QChar(u'\0');
}

// Walks one cache folder (ending in "/"). True when everything in it was listed, at least one
// item: the folder held only what the clean-up deletes, so it may go as well.
bool SkannMappe(const QString& mappe, Oppryddingsinfo& Info, QString& sListe, qint16 bAlle)
{
    const QString bildemappe = buffer::Bildemappe(Info.Rot, mappe);
    if (bildemappe.isEmpty())
        return false;
    const bool erRot = bildemappe == QStringLiteral("/");
    bool alleListet = false;
    try {
        try {
            const QList<platform::FolderEntryOwnStatus> oppforinger = platform::ReadFolderOwnStatus(mappe);
            alleListet = !oppforinger.isEmpty();
            for (const platform::FolderEntryOwnStatus& o : oppforinger) {
                ++Info.Oppforinger;
                const QString sti = mappe + o.name;
                const bool erMappe = o.error == 0 ? S_ISDIR(o.status.st_mode) : o.type == DT_DIR;
                bool listet = false;
                if (erMappe) {
                    if (Info.Rekursiv == -1 && (erRot || platform::IsFolderPath(bildemappe)))
                        listet = SkannMappe(sti + u'/', Info, sListe, bAlle);
                } else if (ErMinibilde(o)) {
                    const QString bilde = bAlle == -1 ? QString() : buffer::Bildefil(Info.Rot, sti);
                    listet = Overflodig(sti, bilde);
                    if (listet) {
                        Legg(sListe, sti);
                        ++Info.Minibilder;
                        Info.Storrelse += o.status.st_size;
                    }
                }
                alleListet = alleListet && listet;
            }
        } catch (const platform::VbError& feil) {
            if (!GaarVidere(feil.number()))
                throw;
            alleListet = false;
        }
        // The root itself is never deleted; a folder that could not be read may hold anything.
        if (alleListet && !erRot) {
            Legg(sListe, platform::WithoutTrailingSeparator(mappe));
            ++Info.TommeMapper;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(QStringLiteral("frmBrisna"), QStringLiteral("General_MinibildeSkann"), feil);
        return false;
    }
    platform::DoEvents();
    if (Tilstand().Avbryt)
        Info.Rekursiv = 0;
    return alleListet && !erRot;
}

} // namespace

qint16 MinibildeSkann(const QString& sMappe, Oppryddingsinfo& Info, QString& sListe, qint16 bAlle)
{
    if (!buffer::ErEgenRot(Info.Rot))
        return 0;
    const platform::LongLoop skann("MinibildeSkann");
    SkannMappe(platform::WithTrailingSeparator(sMappe), Info, sListe, bAlle);
    return Tilstand().Avbryt ? 0 : -1;
}

} // namespace brisna
