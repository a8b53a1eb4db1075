/*
 * Filters paths down to playable files, measures and formats their lengths, and collects play-list
 * files from a folder tree. FinnLengdeMs opens each file on the media device for a moment, apart
 * from playback, while the folder search works on directory entries alone. SpillelisteFiler hands
 * out one list shared by all callers.
 */
#include "brisna/media/Spilleliste.h"

#include "brisna/core/modZQFunk.h"
#include "brisna/media/Tidstekst.h"
#include "common/Mediaendelser.h"
#include "common/Utvalgsliste.h"
#include "platform/files/NativeFiles.h"
#include "platform/media/MciSender.h"
#include "platform/text/VbError.h"

#include <dirent.h>

namespace brisna {

namespace {

// One fixed name is enough because FinnLengdeMs closes the device before it returns.
const QString Alias = QStringLiteral("alias");

bool ErSpillelisteNavn(const QString& sNavn)
{
    return common::FinnUtvalgstype(sNavn) == common::Utvalgstype::Medialiste;
}

// Adds the subfolders' lists in reverse name order, then the folder's own in ascending order: with
// subfolders a and b, b's come first.
void SeekDirDiver(const QString& sMappe, QStringList& funnet)
{
    QList<platform::FolderEntry> innhold;
    try {
        innhold = platform::ReadFolder(sMappe);
    } catch (const platform::VbError&) {
        return;
    }
    QStringList mapper;
    QStringList filer;
    for (const platform::FolderEntry& navn : innhold) {
        const QString sti = sMappe + u'/' + navn.name;
        // An entry of unknown type or a link needs a look at its target. Linked folders are
        // neither entered nor listed, so a link back up cannot cause endless recursion.
        const bool mappe = navn.type == DT_DIR ||
                           ((navn.type == DT_UNKNOWN || navn.type == DT_LNK) && platform::IsFolderPath(sti));
        if (mappe && navn.type != DT_LNK)
            mapper << sti;
        else if (!mappe && ErSpillelisteNavn(navn.name))
            filer << sti;
    }
    mapper.sort();
    filer.sort();
    for (auto mappe = mapper.crbegin(); mappe != mapper.crend(); ++mappe)
        SeekDirDiver(*mappe, funnet);
    funnet << filer;
}

} // namespace

bool ErSpillbar(const QString& sSti)
{
    return common::ErMediaEndelse(common::Mediasett::Utvalg, FinnFilendelsen(sSti)) && FilFinnes(sSti);
}

QStringList SpillbareFiler(const QStringList& stier)
{
    QStringList spillbare;
    for (const QString& sti : stier) {
        if (ErSpillbar(sti))
            spillbare << sti;
    }
    return spillbare;
}

// 3725 seconds give "1:02:05" and 65 give "1:05"; minutes are padded only after an hour.
QString LengdeTekst(qint64 ms)
{
    const qint64 sekunder = SekunderAvMs(ms);
    const qint64 timer = sekunder / 3600;
    const QString minSek =
        QStringLiteral("%1:%2").arg(sekunder / 60 % 60).arg(sekunder % 60, 2, 10, QChar(u'0'));
    if (timer == 0)
        return minSek;
    return QStringLiteral("%1:%2").arg(timer).arg(minSek.rightJustified(5, u'0'));
}

qint64 FinnLengdeMs(platform::MciSender& mci, const QString& sSti)
{
    const auto apne = [&](const QString& type) {
        return mci.sendString(QStringLiteral("open type %1 alias %2").arg(type, Alias), nullptr, sSti) == 0;
    };
    const bool apnet = (FinnFilendelsen(sSti) == QLatin1String("AVI") && apne(QStringLiteral("aviVideo"))) ||
                       apne(QStringLiteral("MPEGVideo"));
    if (!apnet)
        return -1;
    QString svar;
    mci.sendString(QStringLiteral("set %1 time format milliseconds").arg(Alias));
    const bool lest = mci.sendString(QStringLiteral("status %1 length").arg(Alias), &svar) == 0;
    // Sent even when the length query failed, or the alias would stay taken for the next file.
    mci.sendString(QStringLiteral("Close %1 wait").arg(Alias));
    bool tall = false;
    const qint64 lengde = svar.trimmed().toLongLong(&tall);
    return lest && tall ? lengde : -1;
}

QStringList SeekFinnFiler(const QString& sMappe)
{
    QStringList funnet;
    QString mappe = sMappe;
    // Trailing slashes go, but a lone "/" is kept.
    while (mappe.size() > 1 && mappe.endsWith(u'/'))
        mappe.chop(1);
    SeekDirDiver(mappe, funnet);
    return funnet;
}

QStringList& SpillelisteFiler()
{
    static QStringList filer;
    return filer;
}

} // namespace brisna
