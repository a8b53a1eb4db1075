/*
 * Gives the program's windows their common services: start-up paths, file and folder operations,
 * version and volume texts, and helpers for menus and lists. Much of the data passes through the
 * one record Tilstand() returns, which several functions here fill and others read, while other
 * windows are reached through Vinduer(). ProgramMapperSett has to run before OpprettUtvalgMappen,
 * which builds its path on DataMappe. The version readers first ask whether the file belongs to
 * the suite and otherwise read the file's own resources. Where the platform layer's VbError is
 * caught, it becomes a message, a log entry or a neutral return value.
 */
#include "brisna/core/modBrisna.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iForhandsvisning.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modZQFunk.h"

#include "common/Bildetype.h"
#include "controls/filelist/zqFileList.h"
#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/files/Volumes.h"
#include "platform/image/PeResources.h"
#include "platform/system/Desktop.h"
#include "platform/system/Process.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/text/Feillogg.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <cmath>
#include <sys/stat.h>

namespace brisna {

namespace {

constexpr int MaksSisteUtvalg = innstilling::AntallSisteUtvalg;

// The module name that goes with the function's name into each FeilRegistrer call here.
const QString Modul = QStringLiteral("modBrisna");

// The media player's register of windows is full.
constexpr int FilmvinduerFulle = 9;

// The suite's programs, whose version data is compiled in: each one's name and what it is.
struct Suiteprogram {
    // Also the key from which SuiteProgramPath finds the program's file, so changing it changes
    // which file FinnSuiteprogram matches.
    const char* navn;
    const char* beskrivelse;
};
const Suiteprogram Suiteprogrammer[] = {
    {"Brisna", "Filbehandler med bildevisning"},    {"Sikra", "Sikkerhetskopiering"},
    {"Ulvar", "Visning og utpakking av zip-filer"}, {"Rondel", "CD-spiller"},
    {"Scan", "Lager minibilder for Brisna"},        {"Holtra", "Viser hvor mye av minnet som er i bruk"},
    {"Vendra", "Reparerer Brisnas utvalgslister"},
};

// The suite's program the file is, or none.
const Suiteprogram* FinnSuiteprogram(const QString& sFil)
{
    // Both sides are compared in canonical form, so the same file reached by another spelling of
    // its path still matches.
    const QString fil = platform::CanonicalPath(sFil);
    // Without this test an unresolved path could equal a suite program whose own path also came
    // back empty.
    if (fil.isEmpty())
        return nullptr;
    // The pointer returned refers to the static table, so it stays valid and the caller must not
    // free it.
    for (const Suiteprogram& program : Suiteprogrammer)
        if (platform::CanonicalPath(platform::SuiteProgramPath(QString::fromUtf8(program.navn))) == fil)
            return &program;
    return nullptr;
}

// The resources of a Windows program or library; other files are not read, as they have none.
platform::PeResources Programressurser(const QString& sFil)
{
    // The extensions are in upper case because FinnFilendelsen's result is compared with them as
    // it stands.
    static const QStringList endelser{QStringLiteral("EXE"), QStringLiteral("DLL"), QStringLiteral("ICL")};
    if (!endelser.contains(FinnFilendelsen(sFil)))
        return platform::PeResources(QByteArray());
    // The whole file is read into memory. A failed read gives the same empty resources as a wrong
    // file type, so callers need no error handling of their own.
    try {
        return platform::PeResources(platform::ReadWholeFile(sFil));
    } catch (const platform::VbError&) {
        return platform::PeResources(QByteArray());
    }
}

// There are 1440 twips to an inch: 96 dpi gives 15, 120 dpi gives 12 and 144 dpi gives 10. A dpi
// of zero or less falls back to 15, which also avoids dividing by zero.
int TwipsPerPixel(qreal dpi)
{
    return dpi > 0 ? int(std::lround(1440.0 / dpi)) : 15;
}

} // namespace

void ProgramMapperSett()
{
    BrisnaTilstand& t = Tilstand();
    // ResMappe and HlpMappe end in "/", so file names can be appended directly; DataMappe gets
    // none, and what is added to it must bring its own.
    t.ResMappe = platform::ResFolder() + u'/';
    t.HlpMappe = platform::HlpFolder() + u'/';
    t.DataMappe = platform::DataFolderPath();
    t.FreeImageTemp = platform::TempFolder() + QStringLiteral("/FreeImage.bmp");
    // Without a screen, 96 dpi is assumed, which gives 15 twips per pixel.
    const QScreen* skjerm = QGuiApplication::primaryScreen();
    t.TwipsPerPixelX = TwipsPerPixel(skjerm ? skjerm->logicalDotsPerInchX() : 96);
    t.TwipsPerPixelY = TwipsPerPixel(skjerm ? skjerm->logicalDotsPerInchY() : 96);
}

QString FinnOS()
{
    return FinnOS(QSysInfo::kernelVersion());
}

// Only the leading numbers count: "6.1.0-13-amd64" gives "6.1.0" and puts "1" in OSInfo[2]. The
// second and third parts are optional, so "6.1" also becomes "6.1.0".
QString FinnOS(const QString& kjerneversjon)
{
    static const QRegularExpression tall(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch treff = tall.match(kjerneversjon);
    // A part the text lacks reads as "0", so a text that doesn't start with a digit yields "0.0.0"
    // and not stray dots.
    const auto del = [&](int n) {
        return treff.captured(n).isEmpty() ? QStringLiteral("0") : treff.captured(n);
    };
    BrisnaTilstand& t = Tilstand();
    t.OSInfo[0] = QStringLiteral("3");
    t.OSInfo[1] = platform::SystemName();
    t.OSInfo[2] = del(2);
    return del(1) + u'.' + del(2) + u'.' + del(3);
}

QString KommandolinjeMappe(const QString& kommandolinje)
{
    if (!kommandolinje.startsWith(u'"'))
        return kommandolinje;
    // The closing quote is tested after the opening one is gone, so a lone quote gives an empty
    // folder rather than being cut twice.
    QString mappe = kommandolinje.mid(1);
    if (mappe.endsWith(u'"'))
        mappe.chop(1);
    return mappe;
}

void OpprettUtvalgMappen()
{
    BrisnaTilstand& t = Tilstand();
    // Set before the try, so UtvalgMappe names the intended folder even when it can't be created.
    t.UtvalgMappe = t.DataMappe + QStringLiteral("/Utvalg");
    try {
        if (!platform::PathExists(t.UtvalgMappe))
            platform::MakeFolderPath(t.UtvalgMappe);
    } catch (const platform::VbError& feil) {
        // A bad path or a missing device leaves the lists unsaved; the windows that save
        // them say so.
        if (feil.number() != 52 && feil.number() != 76)
            FeilRegistrer(Modul, QStringLiteral("OpprettUtvalgMappen"), feil);
    }
}

void SisteUtvalgLeggTil(const QString& sFil)
{
    QStringList& liste = Tilstand().SisteUtvalg;
    // Taking out the old entry first means a list used again moves to the front without filling a
    // second place. The comparison is exact, including upper and lower case.
    liste.removeOne(sFil);
    liste.prepend(sFil);
    // A loop rather than a single removal, so a list that was already too long is also brought
    // down to the limit.
    while (liste.size() > MaksSisteUtvalg)
        liste.removeLast();
}

QString Versjon()
{
    return QString::number(BRISNA_VERSJON_MAJOR) + u'.' + QString::number(BRISNA_VERSJON_MINOR) + u'.' +
           QString::number(BRISNA_VERSJON_REVISJON);
}

QString Programdato()
{
    const auto status = platform::PathStatus(QCoreApplication::applicationFilePath(), true);
    if (!status)
        return {};
    // Only whole seconds are used, as the text shows nothing finer than the day. The date is in
    // local time.
    const QDateTime skrevet = QDateTime::fromSecsSinceEpoch(status->st_mtim.tv_sec);
    return platform::Format(skrevet, QStringLiteral("dd/mm/yyyy"));
}

QString Produsentnavn()
{
    return QStringLiteral("Brisna-prosjektet");
}

QString JuridiskMerknad()
{
    return QStringLiteral("Fri programvare, levert uten noen form for garanti.");
}

qint16 FinnBildetype(const QString& sEndelse)
{
    return qint16(common::FinnBildetype(sEndelse));
}

void BackSlash()
{
    BrisnaTilstand& t = Tilstand();
    // The length test leaves an empty or one-character path alone, and the last test keeps a
    // second "/" from being added when the function is called again.
    if (t.ListeType == QStringLiteral("filer") && t.AktivSti.size() >= 2 && !t.AktivSti.endsWith(u'/'))
        t.AktivSti += u'/';
}

void VisFullskjerm(iHovedvindu& hoved, const QString& sBildefil, bool bModal, bool bPanorer,
                   bool bAutoRoter)
{
    // A modal view returns when it has closed, so the pointer is busy until then.
    platform::Timeglass timeglass;
    Vinduer().Fullskjerm.apne(hoved, {sBildefil, bModal, bPanorer, bAutoRoter});
}

// Passes the files to the player through Filbuffer in the shared state, so the buffer has to be
// filled before the player is opened. A CDA track leaves early through ApneFil and touches neither
// the buffer nor a player window.
void NyttFilmVindu(iHovedvindu& hoved)
{
    BrisnaTilstand& t = Tilstand();
    if (FinnFilendelsen(t.AktivFil) == QStringLiteral("CDA")) {
        ApneFil(hoved.Eier(), t.AktivSti, t.AktivFil, false);
        return;
    }
    const Vindusapner& spiller = Vinduer().Mediaspiller;
    try {
        // An open player is closed before the buffer is emptied and refilled for the new one.
        if (t.FilmVinduApent)
            spiller.LukkOmApen();
        t.Filbuffer.clear();
        if (zqFileList* liste = hoved.AktivListe()) {
            const qint32 merket = liste->GetSelectedCount();
            // One marked file means "play from here": with AktivIndeks 3 and a count of 5, files
            // 3, 4 and 5 are queued. With several marked, only those are queued; with none marked,
            // or no active list, the buffer stays empty.
            if (merket == 1) {
                const qint32 antall = liste->GetCount();
                for (qint32 i = t.AktivIndeks; i <= antall; ++i)
                    t.Filbuffer.append(liste->GetFile(i));
            } else if (merket > 1) {
                liste->GetSelectedFilesCollection(t.Filbuffer);
            }
        }
        spiller.apne(hoved);
    } catch (const platform::VbError& feil) {
        // Error 9 here means no free player window and 53 a missing program. Both are told to the
        // user, and other errors are logged.
        if (feil.number() == FilmvinduerFulle)
            platform::MsgBox(QStringLiteral("Maks 6 filmvinduer kan være åpen samtidig."),
                             platform::vbExclamation);
        else if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Finner ikke programmet Rondel."), platform::vbExclamation);
        else
            FeilRegistrer(Modul, QStringLiteral("NyttFilmVindu"), feil);
    }
}

void Rediger(const QString& sSti)
{
    // Text goes to the desktop's editor; RTF to the program the desktop opens it with.
    const bool rtf = FinnFilendelsen(sSti) == QStringLiteral("RTF");
    const std::optional<platform::DesktopEntry> program =
        rtf ? platform::DefaultApplicationFor(sSti) : platform::TextEditor();
    // A missing program and a failed launch both continue to the message below.
    if (program && platform::Desktop::current().launch(*program, {sSti}, StiUtenFilnavn(sSti)))
        return;
    // Names the program that would not start, or else describes the kind of program that was not
    // found.
    QString navn = program ? program->name : QString();
    if (navn.isEmpty())
        navn =
            rtf ? QStringLiteral("noe program for RTF-filer") : QStringLiteral("noe tekstredigeringsprogram");
    platform::MsgBox(QStringLiteral("Finner ikke ") + navn + QStringLiteral(".") + u'\n' + u'\n' +
                         QStringLiteral("Sjekk at programmet er installert."),
                     platform::vbExclamation, QStringLiteral("Redigering feilet"));
}

bool EndreFilnavn(const QString& sGammel, const QString& sNy)
{
    // Checked up front, so a missing item returns False without starting a shell operation.
    if (!FilEllerMappeFinnes(sGammel))
        return false;
    // A rename stays in its folder: a "/" in the new name would move the item.
    if (FinnFilnavn(sNy).isEmpty() || StiUtenFilnavn(sNy) != StiUtenFilnavn(sGammel))
        return false;
    try {
        platform::ShellOperation operasjon;
        operasjon.owner = QApplication::activeWindow();
        operasjon.function = platform::ShellFunction::Rename;
        operasjon.from = {sGammel};
        operasjon.to = sNy;
        // An existing name is refused and reported by the operation, never replaced.
        return platform::ShellFileOperation(operasjon).succeeded();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Modul, QStringLiteral("EndreFilnavn"), feil);
        return false;
    }
}

bool SlettKatalog(QWidget* frmEier, const QString& sMappe)
{
    // The trailing "/" is dropped so the operation gets the folder's plain name; the length test
    // keeps the root "/" from becoming an empty path.
    const QString mappe = sMappe.size() > 1 && sMappe.endsWith(u'/') ? sMappe.chopped(1) : sMappe;
    try {
        platform::ShellOperation operasjon;
        operasjon.owner = frmEier;
        operasjon.function = platform::ShellFunction::Delete;
        operasjon.from = {mappe};
        // Allows undo, which is what sends the folder to the trash.
        operasjon.flags = platform::FOF_ALLOWUNDO;
        const platform::ShellResult resultat = platform::ShellFileOperation(operasjon);
        // An operation can end with result 0 and still have been stopped by the user, so the abort
        // flag is looked at separately.
        if (resultat.result == 0 && resultat.anyOperationsAborted) {
            platform::MsgBox(QStringLiteral("Sletting avbrutt."), platform::vbOKOnly, {}, frmEier);
            return false;
        }
        // Success is judged by whether the folder is gone, not by the result code, so a partly
        // completed deletion that leaves the folder counts as False.
        return !FilEllerMappeFinnes(mappe);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Modul, QStringLiteral("SlettKatalog"), feil);
        return false;
    }
}

void SettAutoOppdatering(const QList<zqFileList*>& lister, bool bPaa)
{
    for (zqFileList* liste : lister) {
        // Hidden lists and those with another FillMode keep the setting they have, both when
        // turning on and when turning off.
        if (liste != nullptr && liste->isVisible() && liste->FillMode() == 0)
            liste->setAutoUpdate(bPaa);
    }
}

void SkrivUtKnappStyring(bool bPaa)
{
    // Neither an open view nor its window can be taken for granted, so the flag and then the
    // pointer are tested before the button is touched.
    if (!Tilstand().VisningApen)
        return;
    iForhandsvisning* visning = Vinduer().Forhandsvisning.Apen();
    if (visning == nullptr || visning->ViserNettside())
        return;
    visning->KnappPa(iForhandsvisning::Knapp::SkrivUt, bPaa);
}

QString FinnAttributter(const QString& sSti)
{
    int attributter = 0;
    try {
        attributter = platform::GetAttr(sSti);
    } catch (const platform::VbError&) {
        // An unreadable path gives the same single space as a file with none of these attributes,
        // so the result is never empty.
        return QStringLiteral(" ");
    }
    QString bokstaver;
    if (attributter & platform::vbArchive)
        bokstaver += u'a';
    if (attributter & platform::vbHidden)
        bokstaver += u'h';
    if (attributter & platform::vbReadOnly)
        bokstaver += u'r';
    if (attributter & platform::vbSystem)
        bokstaver += u's';
    return bokstaver.isEmpty() ? QStringLiteral(" ") : bokstaver;
}

qint32 GetWorkArea(qint16 iHva)
{
    const QScreen* skjerm = QGuiApplication::primaryScreen();
    // A result of 0 thus stands for both an unknown iHva and a missing screen.
    if (skjerm == nullptr || (iHva != 0 && iHva != 1))
        return 0;
    const QRect flate = skjerm->availableGeometry();
    // Position plus width is used because QRect::right() is one less: a work area at x 0 and 1920
    // wide gives 1920, not 1919. The bottom edge works the same way.
    return iHva == 0 ? flate.x() + flate.width() : flate.y() + flate.height();
}

bool MinneStatus(qint32& lMinneLast, quint64& cTotalFysisk, quint64& cLedigFysisk, quint64& cTotalSide,
                 quint64& cLedigSide, quint64& cTotalVirtuelt, quint64& cLedigVirtuelt)
{
    const std::optional<platform::MemoryStatus> minne = platform::ReadMemoryStatus();
    // Leaves before the first assignment, so the caller's variables are either all set or all
    // untouched.
    if (!minne)
        return false;
    lMinneLast = minne->loadPercent();
    cTotalFysisk = quint64(minne->totalPhysical);
    cLedigFysisk = quint64(minne->availablePhysical);
    cTotalSide = quint64(minne->totalPageFile);
    cLedigSide = quint64(minne->availablePageFile);
    cTotalVirtuelt = quint64(minne->totalVirtual);
    cLedigVirtuelt = quint64(minne->availableVirtual);
    return true;
}

QString SerienummerTekst(quint32 lSerienummer)
{
    QString hex = QString::number(lSerienummer, 16).toUpper();
    // The number drops its leading zero: 0xA2B3C4D becomes "A2B3C4D", and the padding restores
    // "0A2B-3C4D". Without it the dash would split the digits one place off.
    if (hex.size() == 7)
        hex.prepend(u'0');
    const QString tekst = hex.left(4) + u'-' + hex.mid(4);
    // A serial of 0 gives "0-", two characters, which becomes the empty text.
    return tekst.size() <= 2 ? QString() : tekst;
}

quint32 SerienummerAvUuid(const QString& sUuid)
{
    QString siffer;
    // Dashes are skipped, so "1a2b3c4d-..." and the short form "1A2B-3C4D" both give 0x1A2B3C4D.
    // Eight hex digits just fill 32 bits, and a text without any gives 0.
    for (const QChar tegn : sUuid) {
        if (siffer.size() < 8 && isxdigit(tegn.unicode()) != 0 && tegn.unicode() < 128)
            siffer += tegn;
    }
    return siffer.toUInt(nullptr, 16);
}

QString FinnVolumInfo(QString& sSti, qint16 iHva)
{
    // The path is copied before sSti is overwritten. An empty path stands for the current folder.
    const QString sti = sSti.isEmpty() ? platform::CurrentFolder() : sSti;
    const platform::Volume volum = platform::VolumeModel::current().volumeOf(sti);
    // Written back whatever iHva is, so the caller's path also changes for an unknown iHva and
    // becomes empty when no volume is found.
    sSti = volum.root;
    if (volum.root.isEmpty())
        return {};
    switch (iHva) {
    case 1:
        return volum.label;
    case 2:
        return SerienummerTekst(SerienummerAvUuid(volum.uuid));
    case 3:
        return volum.fileSystem;
    default:
        return {};
    }
}

// The widths are minimums, so larger numbers aren't cut. With a build the parts 5, 1, 7 and 23
// give "5.01.0007.0023"; without one, "5.01.0023".
QString VersjonsTekst(int iMajor, int iMinor, int iBygg, int iRevisjon)
{
    QString tekst =
        QString::number(iMajor) + u'.' + QStringLiteral("%1").arg(iMinor, 2, 10, QChar(u'0')) + u'.';
    if (iBygg != 0)
        tekst += QStringLiteral("%1.").arg(iBygg, 4, 10, QChar(u'0'));
    return tekst + QStringLiteral("%1").arg(iRevisjon, 4, 10, QChar(u'0'));
}

QString FinnVersjonsnummer(const QString& sFil)
{
    // The build is passed as 0 to leave that part out. The padding makes this text differ from
    // Versjon(): 5, 1 and 23 give "5.01.0023" here and "5.1.23" there.
    if (FinnSuiteprogram(sFil) != nullptr)
        return VersjonsTekst(BRISNA_VERSJON_MAJOR, BRISNA_VERSJON_MINOR, 0, BRISNA_VERSJON_REVISJON);
    const auto versjon = Programressurser(sFil).FileVersion();
    if (!versjon)
        return {};
    return VersjonsTekst((*versjon)[0], (*versjon)[1], (*versjon)[2], (*versjon)[3]);
}

QString FinnFirmanavn(const QString& sFil)
{
    if (FinnSuiteprogram(sFil) != nullptr)
        return Produsentnavn();
    return Programressurser(sFil).VersionString(QStringLiteral("CompanyName"));
}

QString FinnOpphavsrett(const QString& sFil)
{
    if (FinnSuiteprogram(sFil) != nullptr)
        return JuridiskMerknad();
    return Programressurser(sFil).VersionString(QStringLiteral("LegalCopyright"));
}

QString FinnBeskrivelse(const QString& sFil)
{
    // The table's text is UTF-8 and is decoded here.
    if (const Suiteprogram* program = FinnSuiteprogram(sFil))
        return QString::fromUtf8(program->beskrivelse);
    return Programressurser(sFil).VersionString(QStringLiteral("FileDescription"));
}

void MenyHvitBakgrunn(QWidget* vindu)
{
    QMenuBar* meny = vindu ? vindu->findChild<QMenuBar*>() : nullptr;
    if (meny == nullptr)
        return;
    // Auto-fill makes Qt paint the Window colour behind the widget, and Base is set as well so
    // that either role gives white.
    const auto hvit = [](QWidget* w) {
        QPalette palett = w->palette();
        palett.setColor(QPalette::Window, Qt::white);
        palett.setColor(QPalette::Base, Qt::white);
        w->setPalette(palett);
        w->setAutoFillBackground(true);
    };
    hvit(meny);
    // findChildren searches at every depth, so submenus are included as long as they are
    // descendants of the menu bar.
    for (QMenu* undermeny : meny->findChildren<QMenu*>())
        hvit(undermeny);
    meny->update();
}

void HvaErDette(qint16 iKnapp, QWidget* kontroll, QMenu* mnuMusehjelp, QPointer<QWidget>& hjelpObjekt)
{
    if (iKnapp != 2 || mnuMusehjelp == nullptr)
        return;
    // exec() doesn't return until the menu closes, and the chosen command runs meanwhile, so the
    // control must be set before it and cleared after. Being a QPointer, it turns null by itself
    // if the control is destroyed while the menu is up.
    hjelpObjekt = kontroll;
    mnuMusehjelp->exec(QCursor::pos());
    hjelpObjekt = nullptr;
}

} // namespace brisna
