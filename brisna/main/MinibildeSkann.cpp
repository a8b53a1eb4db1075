#include "brisna/main/MinibildeSkann.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"

#include "common/Minibildebuffer.h"
#include "platform/files/Folders.h"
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

// The same folder however it is spelt (a trailing "/", "." parts, a link to it).
bool SammeMappe(const QString& a, const QString& b)
{
    const QString ka = platform::CanonicalPath(a);
    const QString kb = platform::CanonicalPath(b);
    if (!ka.isEmpty() && ka == kb)
        return true;
    return platform::PathKey(platform::WithoutTrailingSeparator(a)) ==
           platform::PathKey(platform::WithoutTrailingSeparator(b));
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

bool ErMinibilde(const QString& sNavn)
{
    return sNavn.endsWith(QStringLiteral(".ZOLK"), Qt::CaseInsensitive);
}

void Legg(QString& sListe, const QString& sSti)
{
    sListe += sSti;
    sListe += QChar(u'\0');
}

} // namespace

bool MinibilderotKanRyddes(const QString& sRot)
{
    if (sRot.isEmpty() || !sRot.startsWith(u'/'))
        return false;
    return !SammeMappe(sRot, QStringLiteral("/")) && !SammeMappe(sRot, platform::HomeFolder());
}

qint16 MinibildeSkann(const QString& sMappe, Oppryddingsinfo& Info, QString& sListe, qint16 bAlle)
{
    if (!MinibilderotKanRyddes(Info.Rot))
        return 0;
    const QString mappe = platform::WithTrailingSeparator(sMappe);
    const QString bildemappe = buffer::Bildemappe(Info.Rot, mappe);
    if (bildemappe.isEmpty())
        return -1;
    const bool erRot = bildemappe == QStringLiteral("/");
    try {
        bool lest = false;
        int antall = 0;
        try {
            const QList<platform::FolderEntryOwnStatus> oppforinger = platform::ReadFolderOwnStatus(mappe);
            lest = true;
            antall = int(oppforinger.size());
            for (const platform::FolderEntryOwnStatus& o : oppforinger) {
                ++Info.Oppforinger;
                const QString sti = mappe + o.name;
                const bool erMappe = o.error == 0 ? S_ISDIR(o.status.st_mode) : o.type == DT_DIR;
                if (erMappe) {
                    if (Info.Rekursiv == -1 && (erRot || platform::IsFolderPath(bildemappe)))
                        MinibildeSkann(sti + u'/', Info, sListe, bAlle);
                } else if (ErMinibilde(o.name)) {
                    const QString bilde = bAlle == -1 ? QString() : buffer::Bildefil(Info.Rot, sti);
                    if (Overflodig(sti, bilde)) {
                        Legg(sListe, sti);
                        ++Info.Minibilder;
                        Info.Storrelse += o.status.st_size;
                    }
                }
            }
        } catch (const platform::VbError& feil) {
            if (!GaarVidere(feil.number()))
                throw;
        }
        // Only a folder that was read and held nothing counts as empty: one that could not be
        // read may hold anything.
        if (lest && antall == 0) {
            Legg(sListe, platform::WithoutTrailingSeparator(mappe));
            ++Info.TommeMapper;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(QStringLiteral("frmBrisna"), QStringLiteral("General_MinibildeSkann"), feil);
        return -1;
    }
    platform::DoEvents();
    if (Tilstand().Avbryt != 0) {
        Info.Rekursiv = 0;
        return 0;
    }
    return -1;
}

} // namespace brisna
