// What the preview shows of the current file, and its copying and printing.

#include "brisna/image/frmVis.h"

#include "brisna/core/Bildeutskrift.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modClipboard.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Bildeinfo.h"
#include "brisna/image/Utklippsbilde.h"
#include "brisna/image/VisNettleser.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"

#include "common/modFreeImage.h"
#include "controls/PersistentSurface.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/image/ImageFileReader.h"
#include "platform/print/VbPrinter.h"
#include "platform/rtf/RtfReader.h"
#include "platform/text/DataText.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextEdit>

namespace brisna {

namespace {

// Fills the preview with the current file and lets the user copy or print it. Pictures enter
// through UtklippstavleKnapp, which calls Størrelse to lay out the picture box and pick the kind,
// and VisBilde then loads and fits the picture. Other files enter through VisTekstvindu, which
// hands them by extension to VisTekst or VisNett. Both paths read the shared Tilstand() for
// whether the window is open. Copying and printing act on what is already shown. Platform failures
// arrive as numbered VbError exceptions, sorted by number in Størrelse, VisTekstvindu and
// SkrivUtTekst.
const QString InnholdModul = QStringLiteral("frmVis");

// Extensions are upper case without a dot, and contains() compares case, so "txt" would match none
// of the groups. A new text type needs only an entry here; RTF is in the list too, and
// VisTekstvindu singles it out afterwards.
const QStringList& Tekstgruppe()
{
    static const QStringList gruppe = {
        QStringLiteral("TXT"),  QStringLiteral("RTF"), QStringLiteral("INI"), QStringLiteral("LOG"),
        QStringLiteral("INF"),  QStringLiteral("BAT"), QStringLiteral("SYS"), QStringLiteral("VBW"),
        QStringLiteral("VBP"),  QStringLiteral("FRM"), QStringLiteral("BAS"), QStringLiteral("CLS"),
        QStringLiteral("RC"),   QStringLiteral("ZUT"), QStringLiteral("ZUB"), QStringLiteral("ZOR"),
        QStringLiteral("DAT"),  QStringLiteral("CNT"), QStringLiteral("ZOT"), QStringLiteral("HPJ"),
        QStringLiteral("BAK"),  QStringLiteral("SCF"), QStringLiteral("PRX"), QStringLiteral("ASP"),
        QStringLiteral("ASPX"), QStringLiteral("SLN"), QStringLiteral("VB"),  QStringLiteral("CSS"),
        QStringLiteral("JS"),   QStringLiteral("H")};
    return gruppe;
}

// All of these go to the browser, but VisNett marks only HTML and HTM as web pages; an entry added
// here is treated like XML unless VisNett is changed as well.
const QStringList& Nettgruppe()
{
    static const QStringList gruppe = {
        QStringLiteral("HTML"),   QStringLiteral("HTM"),      QStringLiteral("XML"),
        QStringLiteral("VBPROJ"), QStringLiteral("MANIFEST"), QStringLiteral("CSPROJ"),
        QStringLiteral("RESX"),   QStringLiteral("XAMBE"),    QStringLiteral("CONFIG"),
        QStringLiteral("MYAPP"),  QStringLiteral("USER"),     QStringLiteral("SETTINGS")};
    return gruppe;
}

// Office documents and videos: nothing is embedded here, so they show as nothing.
const QStringList& Dokumentgruppe()
{
    static const QStringList gruppe = {QStringLiteral("PPT"), QStringLiteral("XLS"),  QStringLiteral("DOC"),
                                       QStringLiteral("AVI"), QStringLiteral("MPEG"), QStringLiteral("MPG"),
                                       QStringLiteral("MOV"), QStringLiteral("WMV"),  QStringLiteral("DOCX"),
                                       QStringLiteral("XLSX")};
    return gruppe;
}

// Text files come in UTF-8 or, older ones, in the Windows code page.
QString VisInnholdSomTekst(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works lazily: converting to QString is what runs it, so this line must come
    // before hasError(). One invalid sequence sends the whole file to the code page. For example,
    // the byte E6 followed by 72 ("ær" in Windows-1252) is not valid UTF-8, while plain ASCII
    // reads the same either way.
    QString tekst = utf8(bytes);
    return utf8.hasError() ? platform::DecodeWindows1252(bytes) : tekst;
}

QFont CourierNew()
{
    QFont skrift(QStringLiteral("Courier New"));
    skrift.setPointSize(10);
    return skrift;
}

// The fitted picture drawn in the middle of a surface of the box's size and colour.
QImage VisInnholdMidtstilt(const QImage& bilde, const QSize& boks, const QColor& bakgrunn)
{
    // At least 1 by 1 pixel, because a painter cannot start on an empty image when the box has
    // shrunk to nothing.
    QImage flate(boks.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    flate.fill(bakgrunn);
    QPainter dc(&flate);
    // Half the spare room goes on each side: a 400 by 200 picture in a 400 by 300 box is drawn at
    // 0, 50.
    dc.drawImage((boks.width() - bilde.width()) / 2, (boks.height() - bilde.height()) / 2, bilde);
    return flate;
}

// A print to a file that cannot be written fails before it starts.
bool Skrivbar(const QString& sFil)
{
    // No file name means the output goes to a printer and not to a file, so there is nothing to
    // check.
    if (sFil.isEmpty())
        return true;
    const QFileInfo fil(sFil);
    // The folder must accept writing in either case, and a file already there must be replaceable
    // too.
    return QFileInfo(fil.absolutePath()).isWritable() && (!fil.exists() || fil.isWritable());
}

} // namespace

void frmVis::VisStatus(const QString& sFil)
{
    // Measured with the status bar's own font against the present window width less 20, so a 400
    // pixel window leaves 380 for the path. The text is not refitted by itself when the window
    // changes size.
    shbStatus_->setText(CompactPath(shbStatus_->fontMetrics(), sFil, width() - 20));
}

void frmVis::Tom()
{
    PersistentSurface::Clear(picBilde_);
    // The box is only hidden here; its old content goes when VisTekstvindu next clears it.
    rtfTekst_->hide();
    shbStatus_->setText(QString());
}

void frmVis::UtklippstavleKnapp(const QString& Endelse)
{
    PersistentSurface::Clear(picBilde_);
    if (!Tilstand().VisningApen)
        return;
    // Kinds 0 to 2 are the ones VisBilde can draw. Endelse decides only this test and the buttons,
    // as Størrelse works out the kind again from the current file's name.
    const bool bilde = FinnBildetype(Endelse) <= 2;
    if (bilde)
        Størrelse();
    zqbTopp_[3]->setEnabled(bilde);
    zqbTopp_[2]->setEnabled(bilde);
}

void frmVis::Størrelse()
{
    BrisnaTilstand& t = Tilstand();
    const platform::Timeglass timeglass;
    const bool apent = t.VisningApen;
    try {
        PersistentSurface::Clear(picBilde_);
        if (!apent) {
            zqbTopp_[1]->setEnabled(false);
            return;
        }
        picBilde_->hide();
        // Sets the full box again each time, since a kind 0 picture shrinks the control to its own
        // size. A 409 pixel wide frame gives a box of 400, with 5 pixels free on the left and 4 on
        // the right.
        picBilde_->setGeometry(5, 5, std::max(0, picBoks_->width() - 9), std::max(0, picBoks_->height() - 9));
        VisStatus(Gjeldende());
        zqbTopp_[1]->setEnabled(true);
        // Taken before events are handled, so the picture loaded below is this file even if the
        // current file changes meanwhile.
        const QString fil = Gjeldende();
        platform::DoEvents();
        // Handling events can let the user close the window, and nothing may be loaded into it
        // after that.
        if (utlastet_)
            return;
        VisBilde(fil, FinnBildetype(FinnFilendelsen(fil)));
        picBilde_->update();
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 481:
            PersistentSurface::Clear(picBilde_);
            zqbTopp_[1]->setEnabled(false);
            break;
        case 53:
            platform::MsgBox(QStringLiteral("Finner ikke filen...") + u'\n' +
                                 platform::DisplayName(Gjeldende()),
                             platform::vbInformation, {}, this);
            break;
        case 71: {
            const QString rot = platform::VolumeModel::current().volumeOf(Gjeldende()).root;
            const int svar =
                platform::MsgBox(platform::DisplayName(rot) + QStringLiteral(" er ikke tilgjengelig.") +
                                     QStringLiteral("\n\nEnheten er ikke klar."),
                                 platform::vbRetryCancel, {}, this);
            if (svar == platform::vbCancel)
                hoved_.GaTilMappe(QDir::homePath());
            break;
        }
        case 76:
        case 380:
            break;
        default:
            FeilRegistrer(InnholdModul, QStringLiteral("General_Størrelse"), feil);
        }
    }
}

// The picture by its kind: FreeImage's (a camera file's embedded preview), the platform
// loader's, or Qt's readers decoding straight at the fitted size.
void frmVis::VisBilde(const QString& sFil, int iBildetype)
{
    // Relies on Størrelse having just laid out and hidden the box. A return before the end leaves
    // it hidden, so an unreadable picture shows as nothing.
    const QSize boks = picBilde_->size();
    const QColor bakgrunn = picBilde_->palette().color(QPalette::Window);
    qint32 lNyBredde = 0;
    qint32 lNyHoyde = 0;
    if (iBildetype == 1) {
        qint32 lBredde = 0;
        qint32 lHoyde = 0;
        const QImage bilde =
            common::LoadDib(sFil, 0, lBredde, lHoyde, FreeImageFlagg(sFil, platform::FiRawPreview), boks);
        if (bilde.isNull())
            return;
        common::FitSize(lBredde, lHoyde, boks.width(), boks.height(), lNyBredde, lNyHoyde);
        PersistentSurface::Keep(picBilde_, VisInnholdMidtstilt(bilde, boks, bakgrunn));
    } else if (iBildetype == 2) {
        const QImage original = platform::LoadPicture(sFil);
        // Unlike the other two kinds, a failed load here is thrown, for Størrelse to handle.
        if (original.isNull())
            throw platform::VbError(platform::VbError::InvalidPicture);
        common::FitSize(original.width(), original.height(), boks.width(), boks.height(), lNyBredde,
                        lNyHoyde);
        const QImage tilpasset =
            original.scaled(lNyBredde, lNyHoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        PersistentSurface::Keep(picBilde_, VisInnholdMidtstilt(tilpasset, boks, bakgrunn));
    } else if (iBildetype == 0) {
        Bildeinfo info;
        if (!GetImageInfo(sFil, info))
            return;
        common::FitSize(info.Bredde, info.Hoyde, boks.width(), boks.height(), lNyBredde, lNyHoyde);
        // Here the control itself takes the fitted size and is centred in its frame, where the
        // other kinds keep the box and paint the picture in its middle.
        picBilde_->setGeometry((picBoks_->width() - lNyBredde) / 2, (picBoks_->height() - lNyHoyde) / 2,
                               lNyBredde, lNyHoyde);
        gdipLoadPictureBox(picBilde_, sFil, lNyBredde, lNyHoyde);
    } else {
        return;
    }
    picBilde_->show();
}

void frmVis::VisTekstvindu(const QString& Endelse)
{
    BrisnaTilstand& t = Tilstand();
    const QString fil = Gjeldende();
    try {
        // Both viewers are hidden and the text emptied first, so a file that fails to load or has
        // no viewer leaves nothing of the previous one.
        brw1_->hide();
        rtfTekst_->hide();
        rtfTekst_->clear();
        if (Tekstgruppe().contains(Endelse)) {
            PlasserBilde();
            for (int i : {5, 4, 3})
                zqbTopp_[size_t(i)]->setEnabled(true);
            // With the window closed the buttons are set but the file is not read.
            if (!t.VisningApen)
                return;
            t.VisningTekst = true;
            zqbTopp_[1]->setEnabled(true);
            VisTekst(fil, Endelse == QStringLiteral("RTF"));
            // Shown only after loading succeeds; an exception from VisTekst leaves the box hidden.
            rtfTekst_->show();
        } else if (Nettgruppe().contains(Endelse)) {
            PlasserBilde();
            zqbTopp_[1]->setEnabled(false);
            VisNett(fil, Endelse);
            for (int i : {5, 6, 3, 2})
                zqbTopp_[size_t(i)]->setEnabled(false);
            picBilde_->show();
        } else if (Dokumentgruppe().contains(Endelse)) {
            PlasserBilde();
            zqbTopp_[1]->setEnabled(false);
        }
    } catch (const platform::VbError& feil) {
        const int nr = feil.number();
        // These four numbers are dropped silently, and others are registered.
        if (nr != 75 && nr != 338 && nr != 31024 && nr != 31031)
            FeilRegistrer(InnholdModul, QStringLiteral("General_VisTekstvindu"), feil);
    }
}

// RTF with its own looks; anything else as plain text in Courier New 10, from the top.
void frmVis::VisTekst(const QString& sFil, bool bRtf)
{
    const QByteArray innhold = platform::ReadWholeFile(sFil);
    // A file named RTF whose content is not RTF falls through and is shown as plain text.
    if (bRtf && platform::ReadRtf(innhold, *rtfTekst_->document()) != platform::RtfEnd::NotRtf) {
        rtfTekst_->moveCursor(QTextCursor::Start);
        return;
    }
    rtfTekst_->setPlainText(VisInnholdSomTekst(innhold));
    // The font applies to the selection, so everything is marked first; without this the loaded
    // text would keep its old font. Moving the cursor to the start then removes the marking, which
    // SkrivUtTekst would otherwise take for the user's own selection.
    rtfTekst_->selectAll();
    rtfTekst_->setCurrentFont(CourierNew());
    rtfTekst_->moveCursor(QTextCursor::Start);
}

void frmVis::VisNett(const QString& sFil, const QString& sEndelse)
{
    // The cast is unchecked, so brw1_ must always be created as a VisNettleser.
    auto* nett = static_cast<VisNettleser*>(brw1_);
    nett->show();
    nett->Vis(sFil, sEndelse == QStringLiteral("HTML") || sEndelse == QStringLiteral("HTM"));
}

void frmVis::Kopier()
{
    // Text goes before the picture when both are visible, and with neither visible nothing is
    // copied.
    if (rtfTekst_->isVisible())
        KopierTekst();
    else if (picBilde_->isVisible())
        KopierBilde(Gjeldende());
}

void frmVis::KopierBilde(const QString& sFil)
{
    // Works from the file's path and not from the fitted surface in picBilde_.
    KopierBildeTilUtklipp(sFil, picOriginal_, platform::FiRawPreview);
}

// The marked text as rich text, or the whole document when nothing is marked.
void frmVis::KopierTekst()
{
    ClipboardCopyRtf(*rtfTekst_);
}

void frmVis::SkrivUtTekst()
{
    try {
        const bool merket = rtfTekst_->textCursor().hasSelection();
        qint32 flaggUt = 0;
        // The selection choice is requested only when text is marked. A false answer ends the
        // printing without a message.
        if (!ShowPrinter(this, PD_RETURNDC | PD_HIDEPRINTTOFILE | (merket ? PD_SELECTION : 0), &flaggUt))
            return;
        QPrinter& skriver = platform::Printer().device();
        if (!skriver.isValid() || !Skrivbar(skriver.outputFileName()))
            throw platform::VbError(482);
        // The text box prints the selection itself when the dialog kept that choice.
        rtfTekst_->print(&skriver);
        // print() returns no result, so the printer's state is the only sign of a failure along
        // the way. It ends in the same message as a printer refused before the start.
        if (skriver.printerState() == QPrinter::Error)
            throw platform::VbError(482);
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 5:
        case 481:
            Tilstand().VisningTekst = false;
            break;
        case 482:
            VisSkriverfeil(this);
            break;
        default:
            FeilRegistrer(InnholdModul, QStringLiteral("General_SkrivUtTekst"), feil);
        }
    }
}

} // namespace brisna
