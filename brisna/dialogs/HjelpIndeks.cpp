/*
 * Turns the RTF pages of a help folder into two record files in the data folder: an index of the
 * marks found in the pages, and the hits of the latest text search. Both paths list the pages,
 * convert each to plain text, pick out entries and write them as three-field records, which
 * separate functions read back. The two files are what links the writing and reading halves, so a
 * reader returns what the last successful write left there, or nothing when the file is missing.
 */
#include "brisna/dialogs/HjelpIndeks.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"

#include "platform/files/NativeFiles.h"
#include "platform/rtf/RtfReader.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <algorithm>
#include <optional>

namespace brisna {

namespace {

// A snippet is the search text and at most this many characters after the occurrence.
constexpr int kUtdragLengde = 35;
// It ends before the blank with this number, counted from its start.
constexpr int kUtdragBlanke = 4;

bool ErOrdtegn(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_';
}

// The start and end of the text count as word borders, and testing them first keeps at() inside
// the text. "fil" is whole in "fil." but not in "filer", where "e" follows.
bool ErHeltOrd(const QString& tekst, qint64 p, qint64 lengde)
{
    return (p == 0 || !ErOrdtegn(tekst.at(p - 1))) &&
           (p + lengde >= tekst.size() || !ErOrdtegn(tekst.at(p + lengde)));
}

std::optional<timespec> Endret(const QString& sti)
{
    const auto status = platform::PathStatus(sti, true);
    // For the index file, no time means it must be built; for a page, it means the page does not
    // force a rebuild.
    if (!status)
        return std::nullopt;
    return status->st_mtim;
}

// Nanoseconds decide only within the same second. Equal times are not later.
bool Senere(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The snippet ends before the 4th blank, a brace, a "#" or a line end; and before a double
// quote, which the result file cannot hold.
QString Utdrag(const QString& tekst, const QString& sok, qint64 p)
{
    // The snippet starts with the search text as typed, not as the page spells it. Its own blanks
    // count too: "a b" followed by " c d e" is cut to "a b c d".
    const QString utdrag = sok + tekst.mid(p + sok.size(), kUtdragLengde);
    int blanke = 0;
    for (qsizetype i = 0; i < utdrag.size(); ++i) {
        const QChar ch = utdrag.at(i);
        if ((ch == u' ' && ++blanke == kUtdragBlanke) || ch == u'{' || ch == u'}' || ch == u'#' ||
            ch == u'\n' || ch == u'"')
            return utdrag.left(i);
    }
    return utdrag;
}

QList<QStringList> LesPoster(const QString& fil)
{
    try {
        return platform::ReadDataRecords(fil, 3);
    } catch (const platform::VbError& feil) {
        // 53 is "File not found" and 76 "Path not found". Other errors go on to the caller, so a
        // damaged file is not taken for an empty one.
        if (feil.number() == 53 || feil.number() == 76)
            return {};
        throw;
    }
}

} // namespace

QStringList HjelpSider(const QString& hlpMappe)
{
    QList<platform::FolderEntry> poster;
    try {
        poster = platform::ReadFolder(hlpMappe);
    } catch (const platform::VbError&) {
        return {}; // no help folder, no pages
    }
    QStringList sider;
    for (const platform::FolderEntry& post : poster) {
        if (post.name.startsWith(u'.') || FinnFilendelsen(post.name, false) != QLatin1String("RTF"))
            continue;
        // The name is joined directly to the folder, as in the callers, so hlpMappe must end with
        // a separator.
        if (platform::IsFilePath(hlpMappe + post.name))
            sider.append(post.name);
    }
    // Names that differ only in case are ordered by a case-sensitive comparison, so the order does
    // not depend on how the folder was read.
    std::sort(sider.begin(), sider.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return sider;
}

QString HjelpSideTekst(const QString& sti)
{
    return platform::RtfPlainText(platform::ReadWholeFile(sti));
}

QString HjelpIndeksFil()
{
    return Tilstand().DataMappe + QStringLiteral("/HelpIndex.txt");
}

QString SokeResultatFil()
{
    return Tilstand().DataMappe + QStringLiteral("/SeekResult.txt");
}

qint64 FinnTekst(const QString& tekst, const QString& sok, qint64 fra, int valg)
{
    // indexOf finds an empty text at every position, which would give SokISide a hit for each
    // character; a negative start would count from the end.
    if (sok.isEmpty() || fra < 0)
        return -1;
    const Qt::CaseSensitivity cs = (valg & SkillStoreSma) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Moves on by one character, not by the length of the search text, so a rejected place does
    // not hide an overlapping one.
    for (qint64 p = tekst.indexOf(sok, fra, cs); p >= 0; p = tekst.indexOf(sok, p + 1, cs))
        if (!(valg & HeleOrd) || ErHeltOrd(tekst, p, sok.size()))
            return p;
    return -1;
}

QString FinnSideTittel(const QString& tekst)
{
    const qint64 start = tekst.indexOf(u'#');
    // Positions count from 0: the first "#" may be at 49 at the latest, the second at 99.
    if (start < 0 || start >= 50)
        return {};
    const qint64 slutt = tekst.indexOf(u'#', start + 1);
    if (slutt < 0 || slutt >= 100)
        return {};
    return tekst.mid(start + 1, slutt - start - 1);
}

// A mark is "{" + words + "{" + identifier + "}". A "{" that no complete mark follows ends
// the page's marks: no later mark could be complete either.
QList<HjelpMerke> SideMerker(const QString& side, const QString& tekst)
{
    QList<HjelpMerke> merker;
    qint64 fra = 0;
    while (true) {
        const qint64 p = tekst.indexOf(u'{', fra);
        if (p < 0)
            break;
        const qint64 q = tekst.indexOf(u'{', p + 1);
        if (q < 0)
            break;
        const qint64 r = tekst.indexOf(u'}', q + 1);
        if (r < 0)
            break;
        // In "{fil{12}" p is 0, q is 4 and r is 7, giving the words "fil" and the mark "{12}" with
        // its braces.
        merker.append({side, tekst.mid(p + 1, q - p - 1), tekst.mid(q, r - q + 1)});
        fra = r;
    }
    return merker;
}

bool LagHjelpIndeks(const QString& hlpMappe, QList<HjelpMerke>* utelatt)
{
    const QString fil = HjelpIndeksFil();
    const QStringList sider = HjelpSider(hlpMappe);
    if (const auto laget = Endret(fil)) {
        const bool endret = std::any_of(sider.cbegin(), sider.cend(), [&](const QString& side) {
            const auto siden = Endret(hlpMappe + side);
            return siden && Senere(*siden, *laget);
        });
        if (!endret)
            return false;
    }
    try {
        QList<HjelpMerke> merker;
        // All pages are read before anything is written, so a page that fails leaves the old index
        // in place.
        for (const QString& side : sider)
            merker += SideMerker(side, HjelpSideTekst(hlpMappe + side));
        QList<platform::DataRecord> poster;
        for (const HjelpMerke& m : merker)
            poster.append({m.side, m.ord, m.merke});
        const QList<int> ut = platform::WriteDataRecords(fil, poster);
        // The numbers returned are positions in poster, which was filled in the order of merker,
        // so they fit both lists.
        if (utelatt != nullptr)
            for (const int i : ut)
                utelatt->append(merker.at(i));
        return true;
    } catch (const platform::VbError&) {
        // The file is written whole or not at all: an index that is missing, or older than
        // the page that made it out of date, is built again at the next load.
        return false;
    }
}

QList<HjelpMerke> LesHjelpIndeks()
{
    QList<HjelpMerke> merker;
    for (const QStringList& post : LesPoster(HjelpIndeksFil()))
        merker.append({post.at(0), post.at(1), post.at(2)});
    return merker;
}

QList<HjelpTreff> SokISide(const QString& side, const QString& tekst, const QString& sok, int valg)
{
    QList<HjelpTreff> treff;
    // Hits may overlap: "aa" in "aaa" is found at 0 and 1.
    for (qint64 p = FinnTekst(tekst, sok, 0, valg); p >= 0; p = FinnTekst(tekst, sok, p + 1, valg))
        treff.append({side, Utdrag(tekst, sok, p), p});
    return treff;
}

bool SokIHjelp(const QString& hlpMappe, const QString& sok, int valg, QStringList* utelatt)
{
    // An empty search text passes, finds nothing and still writes the file, which clears the
    // previous result.
    if (!sok.isEmpty() && !platform::DataTextCanHold(sok))
        return false;
    // Declared outside the try so that the hits survive an error. The first page that fails ends
    // the search, and the pages after it are not read.
    QList<platform::DataRecord> poster;
    try {
        for (const QString& side : HjelpSider(hlpMappe))
            for (const HjelpTreff& t : SokISide(side, HjelpSideTekst(hlpMappe + side), sok, valg))
                poster.append({t.side, t.utdrag, QString::number(t.posisjon)});
    } catch (const platform::VbError&) {
        // The occurrences found before the page that failed are kept.
    }
    const QList<int> ut = platform::WriteDataRecords(SokeResultatFil(), poster);
    if (utelatt != nullptr)
        for (const int i : ut)
            if (!utelatt->contains(poster.at(i).at(0).value))
                utelatt->append(poster.at(i).at(0).value);
    return true;
}

QList<HjelpTreff> LesSokeResultat()
{
    QList<HjelpTreff> treff;
    for (const QStringList& post : LesPoster(SokeResultatFil()))
        treff.append({post.at(0), post.at(1), post.at(2).toLongLong()});
    return treff;
}

} // namespace brisna
