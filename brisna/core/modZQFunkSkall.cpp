// The shell, system and window services of the general function library.
#include "brisna/core/modZQFunk.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"

#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Trash.h"
#include "platform/system/Desktop.h"
#include "platform/system/OpenWithDialog.h"
#include "platform/system/PropertiesWindow.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVariant>
#include <QWindow>
#include <cmath>

namespace brisna {

namespace {

// The module name that errors are registered under. DeleteFiles uses the owner window's object
// name instead when it has one.
const QString ZQFunkSkallModul = QStringLiteral("modZQFunk");

// The help window is shown modal while it is open modeless.
constexpr int HjelpAlleredeApen = 400;
// How long VisHjelp lets events run between closing the help window and opening it again.
constexpr int HjelpVentMs = 500;

// The rows of ListBoxTooltip beyond this are never measured.
constexpr int TooltipRadGrense = 2000;
// Taken off the list's width in ListBoxTooltip, so a text that just fills the list already counts
// as cut.
constexpr int TooltipMarginTwips = 18;

// What the header's style was when ListViewFlatHeader last set it; 0 when none.
qint32 sistHeaderstil = 0;
// The parts of a header's style: always a visible child window, and the button look.
constexpr qint32 HeaderGrunnstil = 0x50000000;
// The one bit that tells a clickable header from a flat one. ListViewFlatHeader turns a style into
// its opposite by XOR with it: 0x50000002 becomes 0x50000000 and back.
constexpr qint32 HeaderKnapper = 2;

// A null list fails both casts as well, so the null return covers it together with the views that
// have no column header.
QHeaderView* Kolonnehode(QAbstractItemView* liste)
{
    if (auto* tre = qobject_cast<QTreeView*>(liste))
        return tre->header();
    if (auto* tabell = qobject_cast<QTableView*>(liste))
        return tabell->horizontalHeader();
    return nullptr;
}

// Catches nothing itself: a VbError from the opening goes on to VisHjelp, which decides by its
// number whether to try again.
void VisHjelpVindu(iHovedvindu& hoved, QWidget* frmEier, const QString& sHjelpefil, bool bModal,
                   const QString& sFinnOrd, bool bVisIndeks)
{
    Vinduer().Hjelp.apne(hoved, HjelpBestilling{sHjelpefil, sFinnOrd, bVisIndeks, bModal, frmEier});
}

// The vendor is tested before the family, since the family number is read on the x86 scale. Family
// 6 and family 25 both end in the Pentium text, as everything from 5 up does; below 3 the answer
// is "Ukjent", the same as for another vendor.
QString Prosessortype(const platform::ProcessorInfo& info)
{
    const bool x86 =
        info.vendor == QStringLiteral("GenuineIntel") || info.vendor == QStringLiteral("AuthenticAMD") ||
        info.vendor.contains(QStringLiteral("Centaur")) || info.vendor == QStringLiteral("HygonGenuine");
    if (!x86)
        return QStringLiteral("Ukjent");
    if (info.family >= 5)
        return QStringLiteral("Pentium/586 eller kompatibel");
    if (info.family == 4)
        return QStringLiteral("486");
    return info.family == 3 ? QStringLiteral("386") : QStringLiteral("Ukjent");
}

} // namespace

// ---- Shell file operations and opening ---------------------------------------------------

void CopyFiles(QWidget* hWnd, QString& sFiler, const QString& sMal, bool bFlytt)
{
    try {
        // The list comes by reference, so the caller's own string still carries this closing null
        // after the call.
        sFiler += QChar(0);
        platform::ShellOperation operasjon;
        operasjon.owner = hWnd;
        operasjon.function = bFlytt ? platform::ShellFunction::Move : platform::ShellFunction::Copy;
        operasjon.from = platform::SplitFileList(sFiler);
        // Without its separator the target would be taken as a name beside the folder.
        operasjon.to = sMal.endsWith(u'/') ? sMal : sMal + u'/';
        platform::ShellFileOperation(operasjon);
    } catch (const platform::VbError& feil) {
        // The error ends here: the function returns nothing, so the caller is not told that the
        // copying failed.
        FeilRegistrer(ZQFunkSkallModul, QStringLiteral("General_CopyFiles"), feil);
    }
}

// Returns the result of the shell operation, or the error number when it threw. The two flags are
// numbers and are read differently: bPermanent counts as set for anything but 0, bUtenBekreftelse
// for -1 alone.
qint32 DeleteFiles(const QString& sFiler, qint16 bUtenBekreftelse, qint16 bPermanent, QWidget* frmEier)
{
    // Right after a question of its own closes, the window that asks may not be active again
    // yet: its questions belong over it all the same.
    QWidget* eier = frmEier != nullptr ? frmEier : QApplication::activeWindow();
    try {
        platform::ShellOperation operasjon;
        operasjon.owner = eier;
        operasjon.function = platform::ShellFunction::Delete;
        operasjon.from = platform::SplitFileList(sFiler);
        // Both 1 and -1 in bPermanent leave the undo flag out, which makes the deletion final.
        if (bPermanent == 0)
            operasjon.flags |= platform::FOF_ALLOWUNDO;
        // A value of 1 does not silence the questions; only -1, the True of Visual Basic, does.
        if (bUtenBekreftelse == -1)
            operasjon.flags |= platform::FOF_NOCONFIRMATION;
        const platform::ShellResult resultat = platform::ShellFileOperation(operasjon);
        // An aborted operation can come with result 0, and that 0 is also what the caller gets.
        // The message is what tells the user that the deletion stopped.
        if (resultat.result == 0 && resultat.anyOperationsAborted)
            platform::MsgBox(QStringLiteral("Sletting avbrutt."), platform::vbOKOnly, {}, eier);
        return resultat.result;
    } catch (const platform::VbError& feil) {
        const QString modul = eier && !eier->objectName().isEmpty() ? eier->objectName() : ZQFunkSkallModul;
        FeilRegistrer(modul, QStringLiteral("General_DeleteFiles"), feil);
        // The caller must not take a failed deletion for a done one.
        return feil.number();
    }
}

// Tries the default program first and asks the user only when that does not work out. True means
// that the file was handed to a program, the chooser or the editor, not that it was seen to open;
// the outcome of the last two is not looked at.
bool ApneFil(QWidget* hWnd, const QString& sMappe, const QString& sFil, bool bApneMed)
{
    // Joined without a separator, so sMappe must end in a slash: "/tmp/" and "a.txt" give
    // "/tmp/a.txt", while "/tmp" would give "/tmpa.txt".
    const QString sSti = sMappe + sFil;
    try {
        if (bApneMed) {
            platform::ChooseAndOpen(hWnd, sSti, sMappe);
            return true;
        }
        const std::optional<platform::DesktopEntry> program = platform::DefaultApplicationFor(sSti);
        // Tested before the launch, so that a terminal program without a terminal gets a message
        // of its own and does not reach the question below, which says that no program is linked
        // to the file.
        if (program && program->terminal && platform::TerminalProgram().isEmpty()) {
            platform::MsgBox(QStringLiteral("Finner ikke noe terminalvindu å kjøre ") + program->name +
                                 QStringLiteral(" i."),
                             platform::vbExclamation, {}, hWnd);
            return false;
        }
        // A launch that fails falls through to the same question as a file without a program.
        if (program && platform::Desktop::current().launch(*program, {sSti}, sMappe))
            return true;
        const QString sporsmal = platform::DisplayName(sFil) +
                                 QStringLiteral(" er ikke koblet mot noen programmer.") + u'\n' +
                                 QStringLiteral("Vil du åpne den i ") + TekstredigererNavn() + u'?' + u'\n' +
                                 QStringLiteral("Trykk Nei for å åpne filen i valgfritt program.");
        // Yes goes to the text editor and No to the chooser. Cancel lands in the default branch
        // and returns false, since nothing was opened.
        switch (platform::MsgBox(sporsmal, platform::vbYesNoCancel + platform::vbExclamation, {}, hWnd)) {
        case platform::vbYes:
            Rediger(sSti);
            return true;
        case platform::vbNo:
            platform::ChooseAndOpen(hWnd, sSti, sMappe);
            return true;
        default:
            return false;
        }
    } catch (const platform::VbError&) {
        // An error gives the caller the same false as a cancel, and nothing is registered or shown
        // here.
        return false;
    }
}

bool ShowFileProperties(const QString& sFil, QWidget* hWnd)
{
    return platform::ShowPropertiesWindow(sFil, hWnd) != nullptr;
}

// Makes at most two attempts. Error 400 from the first one leads to closing, waiting and opening
// again; with another error number the function gives up without a message.
void VisHjelp(iHovedvindu& hoved, QWidget* frmEier, const QString& sHjelpefil, bool bModal,
              const QString& sFinnOrd, bool bVisIndeks)
{
    try {
        VisHjelpVindu(hoved, frmEier, sHjelpefil, bModal, sFinnOrd, bVisIndeks);
        return;
    } catch (const platform::VbError& feil) {
        if (feil.number() != HjelpAlleredeApen)
            return;
    }
    // Open modeless, it cannot turn modal: close it, let it go, and open it again.
    Vinduer().Hjelp.LukkOmApen();
    // A local event loop rather than a sleep, because the closing window needs its events handled
    // to go away. The user's input is handled too in this half second, so other code of the
    // program can run before the second attempt.
    QEventLoop vent;
    QTimer::singleShot(HjelpVentMs, &vent, &QEventLoop::quit);
    vent.exec();
    try {
        // The index is left out this time, whatever the caller asked for; the search word and the
        // modality go along unchanged.
        VisHjelpVindu(hoved, frmEier, sHjelpefil, bModal, sFinnOrd, false);
    } catch (const platform::VbError&) {
    }
}

// The parts are expected as plain text, since a percent sign already in them is encoded again as
// %25. An address that ends in ?cc=x, with the subject "Hei du", gives ?cc=x&subject=Hei%20du
// after the recipient.
QString MailToUrl(const QString& sAdresse, const QString& sEmne, const QString& sTekst)
{
    // The address may bring a query of its own ("a@b.no?cc=c@d.no"); its separators stay.
    const qsizetype sporring = sAdresse.indexOf(u'?');
    const QString mottaker = sporring < 0 ? sAdresse : sAdresse.left(sporring);
    QByteArray url = "mailto:" + QUrl::toPercentEncoding(mottaker, "@") + '?';
    // A question mark that ends the address brings no query, and is passed over so that no empty
    // part stands before the subject.
    if (sporring >= 0 && sporring + 1 < sAdresse.size())
        url += QUrl::toPercentEncoding(sAdresse.mid(sporring + 1), "=&@") + '&';
    url += "subject=" + QUrl::toPercentEncoding(sEmne);
    // Null and empty differ here: a null text leaves the body out of the url, an empty one gives
    // "&body=" with nothing after it.
    if (!sTekst.isNull())
        url += "&body=" + QUrl::toPercentEncoding(sTekst);
    return QString::fromLatin1(url);
}

void MailToSupport(QWidget* hWnd, const QString& sAdresse)
{
    // The null text keeps the body out of the url. StrictMode fits because MailToUrl has already
    // encoded the parts, and the parser need not mend anything.
    const QUrl url(MailToUrl(sAdresse, QStringLiteral("Melding"), QString()), QUrl::StrictMode);
    if (!platform::Desktop::current().openUrl(url))
        platform::MsgBox(QStringLiteral("Det oppstod en feil ved åpning av epostprogrammet."),
                         platform::vbExclamation, {}, hWnd);
}

void OpenMailTo(const QString& sAdresse, const QString& sEmne, const QString& sTekst)
{
    // An empty subject or text becomes one space, so both fields stand in the url, as %20, even
    // when the caller gave nothing. This also turns a null text into a body, unlike in
    // MailToSupport.
    const QString emne = sEmne.isEmpty() ? QStringLiteral(" ") : sEmne;
    const QString tekst = sTekst.isEmpty() ? QStringLiteral(" ") : sTekst;
    platform::Desktop::current().openUrl(QUrl(MailToUrl(sAdresse, emne, tekst), QUrl::StrictMode));
}

// ---- System queries -------------------------------------------------------------------

QString GetSpecialFolder(int iMappe)
{
    using platform::SpecialFolder;
    // Several numbers may share a folder, as 0 and 16 do for the desktop. A number that is not in
    // the table gives a null string, so a caller must be ready for an empty path.
    static const QList<QPair<int, SpecialFolder>> mapper{
        {0, SpecialFolder::Desktop},    {5, SpecialFolder::Documents}, {10, SpecialFolder::Trash},
        {13, SpecialFolder::Music},     {14, SpecialFolder::Videos},   {16, SpecialFolder::Desktop},
        {21, SpecialFolder::Templates}, {39, SpecialFolder::Pictures}, {40, SpecialFolder::Home}};
    for (const auto& [nummer, mappe] : mapper) {
        if (nummer == iMappe)
            return platform::SpecialFolderPath(mappe);
    }
    return {};
}

QString GetTempFolder()
{
    const QString mappe = platform::TempFolder();
    // The closing slash is ensured so that a caller can append a file name directly.
    return mappe.endsWith(u'/') ? mappe : mappe + u'/';
}

QString GetWindowsFolder()
{
    // Passed on as it comes; no closing slash is ensured here, unlike in GetTempFolder.
    return platform::WritableFolder();
}

QString TekstredigererNavn()
{
    const std::optional<platform::DesktopEntry> editor = platform::TextEditor();
    // The fallback is a common noun that still fits the sentence ApneFil builds, for when there is
    // no editor or it has no name.
    return editor && !editor->name.isEmpty() ? editor->name : QStringLiteral("tekstredigeringsprogrammet");
}

qint32 GetRecycleBinCount(const QString& sRot)
{
    return platform::TrashCount(sRot);
}

void EmptyRecycleBin(QWidget* hWnd)
{
    // A no to the question, or a stop in the progress window, is the user's choice, not a fault.
    bool tomt = false;
    try {
        // Both a result other than 0 and a thrown error leave tomt false, and so lead to the one
        // message below.
        tomt = platform::EmptyTrash(hWnd).result == 0;
    } catch (const platform::VbError&) {
    }
    if (!tomt)
        platform::MsgBox(QStringLiteral("Fikk ikke tømt papirkurven av ukjent årsak."),
                         platform::vbExclamation, {}, hWnd);
}

QString GetPcName()
{
    return platform::HostName();
}

bool SettPCNavn(const QString& sNavn)
{
    switch (platform::SetStaticHostName(sNavn)) {
    case platform::HostNameResult::Changed:
        return true;
    case platform::HostNameResult::InvalidName:
        platform::MsgBox(QStringLiteral("Operasjonen feilet på grunn av ulovlige tegn i navnet.") + u'\n' +
                             QStringLiteral("Lovlige tegn er bokstaver, tall og tegnene") + u'\n' +
                             QStringLiteral("! @ # $ % ^ & ' ) ( . - _ { } ~"),
                         platform::vbCritical);
        return false;
    // Leaves the switch for the general message below; an invalid name has already returned with
    // its own text.
    case platform::HostNameResult::Failed:
        break;
    }
    platform::MsgBox(QStringLiteral("Operasjonen feilet av ukjent grunn."), platform::vbCritical);
    return false;
}

QString GetLoginName()
{
    return platform::LoginName();
}

QString GetProcessorInfo(int iHva)
{
    const platform::ProcessorInfo info = platform::ReadProcessorInfo();
    if (iHva == 0)
        return QString::number(info.count);
    // The type for 1; any number but 0 and 1 gives a null string.
    return iHva == 1 ? Prosessortype(info) : QString();
}

// The type of the answer follows iHva: a double for 0, a text for 1 and an invalid QVariant for
// anything else.
QVariant GetColorDepth(int iBitsPerPixel, int iHva)
{
    // Powers of two in this range are exact in a double, so the comparison with == against the
    // table below holds: 24 gives exactly 16777216.
    const double farger = std::pow(2.0, iBitsPerPixel);
    if (iHva == 0)
        return farger;
    if (iHva != 1)
        return {};
    static const QList<QPair<double, const char*>> dybder{
        {16, "(4 bpp)."}, {256, "(8 bpp)."}, {65536, "(16 bpp)."}, {16777216, "(24 bpp)."}};
    // Every depth above 24 gets the 32 bpp text, 30 as well as 32. A depth that is not in the
    // table, such as 15 with its 32768 colours, keeps the empty string, and the text ends after
    // "farger".
    QString dybde = farger > 16777216 ? QStringLiteral("(32 bpp).") : QString();
    for (const auto& [antall, tekst] : dybder) {
        if (farger == antall)
            dybde = QString::fromLatin1(tekst);
    }
    return platform::Format(farger, QStringLiteral("###,###,###,###")) + QStringLiteral(" farger ") + dybde;
}

QString GetStandardPrinter()
{
    // Only what stands before the first comma is the name: "Kontor, andre etasje" gives "Kontor".
    // A name that is empty after trimming counts as no printer.
    const QString navn = platform::DefaultPrinterName().section(u',', 0, 0).trimmed();
    return navn.isEmpty() ? QStringLiteral("Ingen skriver installert") : navn;
}

bool IsNetworkPresent()
{
    return platform::NetworkPresent();
}

// ---- Window routines ---------------------------------------------------------------------

void SetCueBanner(QLineEdit* txt, const QString& sTekst)
{
    if (txt != nullptr)
        txt->setPlaceholderText(sTekst);
}

void SetComboCueBanner(QComboBox* cbo, const QString& sTekst)
{
    // Only an editable combo box has a line edit; for the others the call does nothing.
    if (cbo != nullptr && cbo->lineEdit() != nullptr)
        cbo->lineEdit()->setPlaceholderText(sTekst);
}

void SetMenuItemBitmap(QMenuBar* meny, int iMeny, int iPos, const QPixmap& bilde)
{
    if (meny == nullptr)
        return;
    // value() gives null for an index outside the list, so a wrong iMeny or iPos changes nothing.
    // Both count from 0, and separators count as positions too.
    const QAction* topp = meny->actions().value(iMeny);
    QMenu* undermeny = topp ? topp->menu() : nullptr;
    if (QAction* valg = undermeny ? undermeny->actions().value(iPos) : nullptr)
        valg->setIcon(QIcon(bilde));
}

void SkjulTittellinje(QWidget* vindu, bool bSkjul)
{
    if (vindu == nullptr)
        return;
    const bool utenTittel = vindu->windowFlags().testFlag(Qt::FramelessWindowHint);
    // Asking to hide a title bar that is already gone brings it back, so two calls with true end
    // where they began. Calling with false only restores: a window that has its title bar is left
    // alone.
    const bool nyUtenTittel = bSkjul && !utenTittel;
    if (nyUtenTittel == utenTittel)
        return;
    // Changing the frame hides the window. It comes back with its outer corner where that
    // stood, the title bar going or coming inside the window's place: a title bar given back
    // stands where the window's top was, on the screen, and not above it.
    const bool synlig = vindu->isVisible();
    // Corner and size are read before the flag changes, while the old frame still stands;
    // afterwards they could no longer be trusted to describe the place the user saw.
    const QPoint hjorne = platform::FramePosition(*vindu);
    const QSize inni = vindu->size();
    vindu->setWindowFlag(Qt::FramelessWindowHint, nyUtenTittel);
    // A window that was hidden only gets the new flag and stays hidden.
    if (synlig) {
        platform::PlaceWindow(*vindu, hjorne, inni);
        vindu->show();
    }
}

void FlyttVindu(QWidget* vindu)
{
    // A child widget will do, since its top-level window is the one moved. Until that window has a
    // native handle, nothing happens.
    QWindow* handle = vindu ? vindu->window()->windowHandle() : nullptr;
    if (handle != nullptr)
        handle->startSystemMove();
}

// Returns 1 when a header was set and 0 when the view has none. The last style is kept once for
// the whole program and not per list, so a call for one list has a bearing on the next call for
// another.
qint32 ListViewFlatHeader(QWidget*, QAbstractItemView* liste, bool bPa)
{
    QHeaderView* hode = Kolonnehode(liste);
    if (hode == nullptr)
        return 0;
    // The current style is worked out from the header itself: 0x50000002 when its sections are
    // clickable, 0x50000000 when not.
    const qint32 stil = HeaderGrunnstil | (hode->sectionsClickable() ? HeaderKnapper : 0);
    const qint32 vendt = stil ^ HeaderKnapper;
    qint32 ny = 0;
    if (bPa) {
        // With nothing remembered, 0 is less than 0x50000002, so a clickable header turns flat and
        // 0x50000000 is remembered. A second call finds the two equal and leaves the header flat.
        ny = sistHeaderstil < stil ? vendt : stil;
        sistHeaderstil = ny;
    } else {
        // Turns the header back only when it still has the style last set; one that differs keeps
        // what it has. The memory is cleared either way.
        ny = stil == sistHeaderstil ? vendt : stil;
        sistHeaderstil = 0;
    }
    if (ny == 0)
        return 0;
    hode->setSectionsClickable((ny & HeaderKnapper) != 0);
    hode->update();
    return 1;
}

void ListBoxTooltip(QListWidget* liste, float x, float y)
{
    if (liste == nullptr)
        return;
    // The position comes in twips and loses its fraction before it is turned into pixels, which is
    // what itemAt takes.
    const QPoint punkt(platform::TwipsToPixels(int(x)), platform::TwipsToPixels(int(y)));
    const QListWidgetItem* rad = liste->itemAt(punkt);
    if (rad == nullptr) {
        // Clears the tip of the row the pointer left, which would otherwise show over the empty
        // part of the list.
        liste->setToolTip(QString());
        return;
    }
    // A tab is measured as nine spaces. This is done on a copy; the row keeps its tab.
    const QString tekst = rad->text().replace(u'\t', QString(9, u' '));
    // Row 1999 is the last one measured. Later rows get width 0, which leaves them without a tip
    // in a list wider than its margin.
    const int bredde = liste->row(rad) < TooltipRadGrense ? liste->fontMetrics().horizontalAdvance(tekst) : 0;
    const int plass = liste->width() - platform::TwipsToPixels(TooltipMarginTwips);
    QString tips;
    // A tip is given only when the text does not fit, and without its leading spaces: a row of a
    // tab and "Navn" shows "Navn".
    if (bredde > plass)
        tips = tekst.mid(tekst.indexOf(QRegularExpression(QStringLiteral("[^ ]"))));
    liste->setToolTip(tips);
}

void DrawFileIcon(const QString& sFil, QPainter& dc, int iStorrelse, int x, int y)
{
    // Other sizes draw nothing, and the caller is not told.
    if (iStorrelse != 16 && iStorrelse != 32)
        return;
    platform::ShellIcon(sFil).paint(&dc, QRect(x, y, iStorrelse, iStorrelse));
}

} // namespace brisna
