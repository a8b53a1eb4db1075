/*
 * Runs one zip job from a single static set of values and answers the writer's callbacks from that
 * same set. LagZipArkiv hands the names to a ZipArchiveWriter, which calls back for messages,
 * comment, password and progress; the results are then copied into the values. Messages and
 * progress checks let the event loop run, which is how a cancel can set ZipAvbryt during a run.
 */
#include "platform/zip/VBZipBas.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/ScreenPace.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

const QString kAdding = QStringLiteral(" adding:");
// The library's password buffer: 80 bytes and the closing zero.
constexpr qsizetype kPassordBuffer = 81;

bool AskPassword(QByteArray& password)
{
    QByteArray buffer(kPassordBuffer, '\0');
    if (ZipPassord(buffer, buffer.size(), QStringLiteral("Enter password: "), {}) != 0)
        return false;
    // The answer is shorter than the buffer, so a closing zero is always found.
    password = buffer.left(buffer.indexOf('\0'));
    return true;
}

// The print and comment results are dropped because those functions return constants; for service
// and progress only 1 becomes true, which stops the run.
ZipCallbacks BindingCallbacks()
{
    ZipCallbacks callbacks;
    callbacks.print = [](const QString& message) { ZipUtskrift(message); };
    callbacks.comment = [](QString& comment) { ZipKommentar(comment); };
    callbacks.password = AskPassword;
    callbacks.service = [](const QString& name, qint64 size) { return ZipTjeneste(name, size) == 1; };
    callbacks.progress = [] { return ZipFremdrift() == 1; };
    return callbacks;
}

// The pace of the running LagZipArkiv's display, when the display asks for one.
std::optional<ScreenPace>& Takt()
{
    static std::optional<ScreenPace> takt;
    return takt;
}

// Lets the event loop run: at once, or at the display's pace during a paced run.
void GiTur()
{
    if (Takt())
        Takt()->turn();
    else
        DoEvents();
}

void VisStatus(const QString& tekst)
{
    const ZipVisning& visning = VBZipBas().ZipStatusVisning;
    if (!visning.vis)
        return;
    // The text is copied into the closure, and the display is looked up again when it runs, since
    // the values may have changed by then.
    if (Takt())
        Takt()->keep([tekst] {
            if (const auto& vis = VBZipBas().ZipStatusVisning.vis)
                vis(tekst);
        });
    else
        visning.vis(tekst);
}

} // namespace

ZipVerdier& VBZipBas()
{
    static ZipVerdier values;
    return values;
}

int LagZipArkiv()
{
    // ZipAvbryt is not cleared here: a 1 left from an earlier run stops this one too, so the
    // caller sets it to 0 first.
    ZipVerdier& zip = VBZipBas();
    zip.ZipTeller = 0;
    zip.ZipAvvistNavn.reset();
    // first() needs a count from 0 to the list's size.
    if (zip.ZipAntall < 0 || zip.ZipAntall > zip.ZipNavneliste.size()) {
        ZipUtskrift(QStringLiteral("zip error: the name count exceeds the name list"));
        return ZipBadParameters;
    }
    // Set up before the writer starts, since its callbacks choose between pace and plain DoEvents
    // by whether this is filled.
    if (zip.ZipStatusVisning.skjermtakt)
        Takt().emplace();
    ZipArchiveWriter writer(zip.ZipOpsjoner, BindingCallbacks());
    const int result = writer.write(zip.ZipArkivNavn, zip.ZipNavneliste.first(zip.ZipAntall));
    zip.ZipUlesbare = writer.unreadable();
    zip.ZipUtelatte = writer.leftOut();
    zip.ZipAvvistNavn = writer.refusedName();
    if (Takt()) {
        // The window ends showing the last file added.
        Takt()->finish();
        Takt().reset();
    }
    return result;
}

int ZipUtskrift(const QString& melding)
{
    ZipVerdier& zip = VBZipBas();
    // In "  adding: a.txt" the mark is found at 1 and is 8 long, so the name starts at 10.
    const qsizetype at = melding.indexOf(kAdding, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        ++zip.ZipTeller;
        // The file part follows the colon and one blank.
        VisStatus(zip.ZipStatusVisning.prefiks + melding.mid(at + kAdding.size() + 1));
    }
    GiTur();
    return 0;
}

int ZipTjeneste(const QString& /*navn*/, qint64 /*storrelse*/)
{
    return VBZipBas().ZipAvbryt == 1 ? 1 : 0;
}

int ZipKommentar(QString& kommentar)
{
    const QString& tekst = VBZipBas().ZipKommentarTekst;
    if (!tekst.isEmpty())
        kommentar = tekst;
    return 1;
}

int ZipPassord(QByteArray& buffer, qsizetype storrelse, const QString& /*ledetekst*/, const QString& /*navn*/)
{
    const QByteArray svar =
        PasswordBox(QStringLiteral("Vennligst tast inn passordet du vil bruke!")).toUtf8();
    storrelse = std::min(storrelse, buffer.size());
    // Sizes are in UTF-8 bytes, and one is kept for the closing zero: with 81, an answer of 80
    // bytes fits and one of 81 is refused.
    if (svar.isEmpty() || svar.size() >= storrelse)
        return 1;
    std::fill_n(buffer.data(), storrelse, '\0');
    std::copy(svar.cbegin(), svar.cend(), buffer.data());
    return 0;
}

int ZipFremdrift()
{
    // The loop turns before the flag is read, so a cancel handled in this turn counts at once.
    GiTur();
    return VBZipBas().ZipAvbryt == 1 ? 1 : 0;
}

} // namespace platform
