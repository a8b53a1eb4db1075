// The properties window's tabs for one file: image, MP3 tag, version and the animated cursor.
#include "brisna/dialogs/frmEgenskaper.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/ID3Tag.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/dialogs/AniLeser.h"
#include "brisna/dialogs/frmMailFelles.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"

#include "common/modFreeImage.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace brisna {

namespace {

// Fills the image, MP3 and version tabs for the first entry of the request and plays an animated
// cursor in the icon label. Storrelse picks a loader by image type and hands the fitted picture to
// VisForhandsvisning. For MP3 files, LesMP3Tag reads the record into tag_, VisSjanger selects its
// genre in the lists FyllSjangre filled, and zqtLagreTag_Click writes the edited fields back.
// FinnANIIcon is driven by a timer and keeps its frames and position in members between ticks.
const QString EgenskaperFanerModul = QStringLiteral("frmEgenskaper");
const QString Piksler = QStringLiteral("Piks. (b x h):  ");

// A field of the record as shown: up to its first NUL, without the blanks it was padded with.
QString Felttekst(QString tekst)
{
    // The cut at the NUL must come first, since blanks in front of it are not at the end until
    // then: "Abc", two blanks, a NUL and leftovers becomes "Abc".
    TrimNull(tekst);
    while (tekst.endsWith(u' '))
        tekst.chop(1);
    return tekst;
}

} // namespace

void frmEgenskaper::Storrelse()
{
    const QString& fil = bestilling_.Filer.first();
    QPointer<frmEgenskaper> vakt(this);
    platform::Timeglass timeglass;
    picVis_->hide();
    picVis_->clear();
    // VisForhandsvisning shrinks the label to the picture, so the full area is restored before its
    // size is taken as the limit for the next fit. At 15 twips per pixel it is 147 x 144.
    picVis_->setGeometry(platform::TwipsRect(135, 240, 2205, 2160));
    lblCm_[1]->hide();
    lblCm_[2]->hide();
    // Lets the cleared preview be drawn before the load; the window may be gone afterwards, hence
    // the test of vakt.
    if (!platform::DoEvents(this) || !vakt)
        return;
    try {
        const QSize plass = picVis_->size();
        Bildeinfo info;
        bool etiketter = false;
        // Type 1 loads through LoadDib and 0 through GDI+; any other value is left to Qt's own
        // decoders, which give pixel dimensions but no print size or DPI.
        const qint16 type = FinnBildetype(FinnFilendelsen(fil));
        if (type == 1) {
            qint32 bredde = 0, hoyde = 0;
            const QImage bilde = common::LoadDib(fil, -1, bredde, hoyde, FreeImageFlagg(fil, 1), plass);
            if (!bilde.isNull()) {
                VisForhandsvisning(bilde);
                // The dimension labels are filled only if GetPsdInfo succeeds; the preview is
                // shown either way.
                etiketter = GetPsdInfo(fil, info);
            }
        } else if (type == 0) {
            // Without image information there is nothing to fit, so the method leaves with the
            // preview still hidden.
            if (!GetImageInfo(fil, info))
                return;
            qint32 nyBredde = 0, nyHoyde = 0;
            common::FitSize(info.Bredde, info.Hoyde, plass.width(), plass.height(), nyBredde, nyHoyde);
            const QImage bilde = gdipLoadPicture(fil, nyBredde, nyHoyde, Qt::white, true);
            if (bilde.isNull())
                platform::MsgBox(platform::DisplayName(FinnFilnavn(fil)) + u'\n' +
                                     QStringLiteral("Gjenkjenner ikke formatet på dette bildet..."),
                                 platform::vbExclamation, {}, this);
            else
                VisForhandsvisning(bilde);
            // Set even when the picture could not be loaded, because the figures come from
            // GetImageInfo and not from the decoded image.
            etiketter = true;
        } else {
            const QImage bilde = QImage::fromData(platform::ReadWholeFile(fil));
            if (bilde.isNull())
                return;
            lblPiksler_->setText(Piksler + QString::number(bilde.width()) + QStringLiteral(" x ") +
                                 QString::number(bilde.height()));
            qint32 nyBredde = 0, nyHoyde = 0;
            common::FitSize(bilde.width(), bilde.height(), plass.width(), plass.height(), nyBredde, nyHoyde);
            VisForhandsvisning(
                bilde.scaled(nyBredde, nyHoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        if (etiketter) {
            lblPiksler_->setText(Piksler + QString::number(info.Bredde) + QStringLiteral(" x ") +
                                 QString::number(info.Hoyde));
            lblCm_[1]->setText(QStringLiteral("Utskrift i cm:  ") + platform::Format(info.BreddeCm, "0.00") +
                               QStringLiteral(" x ") + platform::Format(info.HoydeCm, "0.00"));
            lblCm_[2]->setText(QStringLiteral("Oppløsning i DPI:  ") + QString::number(qRound(info.Dpi)));
            lblCm_[1]->show();
            lblCm_[2]->show();
        }
        // Reuses the size text of the general tab, so lblKb_ must be filled before this runs.
        lblCm_[0]->setText(QStringLiteral("Filstørrelse: ") + lblKb_->text());
        picVis_->show();
    } catch (const platform::VbError& feil) {
        // Errors 5 (invalid call), 53 (file not found) and 75 (path or file access) just leave the
        // tab without a preview; others are logged.
        if (feil.number() != 5 && feil.number() != 53 && feil.number() != 75)
            FeilRegistrer(EgenskaperFanerModul, QStringLiteral("General_Storrelse"), feil);
    }
}

// The preview at its fitted size, centred in its group.
void frmEgenskaper::VisForhandsvisning(const QImage& bilde)
{
    picVis_->resize(bilde.size());
    // Half the leftover space goes on each side: a 100 pixel wide picture in a 200 pixel group
    // starts at 50. The vertical position is pushed down by a further 90 twips.
    picVis_->move((shbVis_->width() - bilde.width()) / 2,
                  platform::TwipsToPixels(90) + (shbVis_->height() - bilde.height()) / 2);
    picVis_->setPixmap(QPixmap::fromImage(bilde));
}

void frmEgenskaper::FyllSjangre()
{
    QStringList navn;
    // The first empty name ends the table, so genre numbers must run from 0 without gaps.
    for (int n = 0; !MP3GenreTrext(n).isEmpty(); ++n)
        navn.append(MP3GenreTrext(n));
    // Added before the sort so that an index in cboGenre2_ equals the genre number, which saving
    // relies on. cboGenre_ gets the same names alphabetically, and its indexes mean nothing
    // outside that list.
    cboGenre2_->addItems(navn);
    navn.sort(Qt::CaseInsensitive);
    cboGenre_->addItems(navn);
}

void frmEgenskaper::LesMP3Tag()
{
    lblNoTag_->clear();
    // Same order as tekster below; the two lists are paired by index.
    const QList<QLineEdit*> felt{txtTitle_, txtArtist_, txtAlbum_, txtYear_, txtComment_};
    const bool funnet = ReadID3Tag(bestilling_.Filer.first(), tag_);
    for (QLineEdit* boks : felt)
        boks->setEnabled(funnet);
    cboGenre_->setEnabled(funnet);
    if (!funnet) {
        lblNoTag_->setText(QStringLiteral("Filen mangler TAG-elementet."));
        return;
    }
    const QStringList tekster{tag_.Tittel, tag_.Artist, tag_.Album, tag_.Aar, tag_.Kommentar};
    for (int i = 0; i < felt.size(); ++i)
        felt[i]->setText(Felttekst(tekster[i]));
}

// A genre number without a name selects nothing in either list.
void frmEgenskaper::VisSjanger()
{
    // The lookup goes by name because the same genre sits at different indexes in the two lists.
    const QString navn = MP3GenreTrext(tag_.Sjanger);
    cboGenre_->setCurrentIndex(navn.isEmpty() ? -1 : cboGenre_->findText(navn));
    cboGenre2_->setCurrentIndex(navn.isEmpty() ? -1 : cboGenre2_->findText(navn));
}

// The genre number is the index in cboGenre2_, so that list must hold the choice by now; index 17
// is written as genre 17. An index of -1 falls back on the byte in tag_.
void frmEgenskaper::zqtLagreTag_Click()
{
    // A genre byte the table has no name for is written back as it was read.
    const int sjanger = cboGenre2_->currentIndex() >= 0 ? cboGenre2_->currentIndex() : int(tag_.Sjanger);
    MP3WriteTag(bestilling_.Filer.first(), txtTitle_->text(), txtArtist_->text(), txtAlbum_->text(),
                txtYear_->text(), txtComment_->text(), sjanger, this);
    cmdLukk_Click();
}

void frmEgenskaper::FinnVersjon()
{
    const QString& fil = bestilling_.Filer.first();
    lblFilversjon1_->clear();
    lblBeskrivelse1_->clear();
    lblOpphavsrett1_->clear();
    txtInfo_->clear();
    const QString versjon = FinnVersjonsnummer(fil);
    // An empty version number is taken to mean no version information at all, so the other lookups
    // are skipped and the labels stay blank.
    if (versjon.isEmpty()) {
        txtInfo_->setPlainText(QStringLiteral("Dos-fil/16 bits fil, inneholder ikke fil-informasjon."));
        return;
    }
    lblFilversjon1_->setText(versjon);
    lblBeskrivelse1_->setText(FinnBeskrivelse(fil));
    lblOpphavsrett1_->setText(FinnOpphavsrett(fil));
    QString info = QStringLiteral("Produkt versjon: \t") + versjon;
    const QString firma = FinnFirmanavn(fil);
    if (!firma.isEmpty())
        info += QStringLiteral("\n\nFirmanavn: \t") + firma;
    txtInfo_->setPlainText(info);
}

// The first tick reads the frames; every later one shows the next, one each 150 ms, for as
// long as the window shows.
void frmEgenskaper::FinnANIIcon()
{
    try {
        // An empty frame list marks the first tick. If the file yields no frames, the repeating
        // timer is never started here; otherwise the code falls through and shows frame 0 at once.
        if (aniRammer_.isEmpty()) {
            lblType2_->setText(GetFileTypeName(bestilling_.Filer.first()));
            aniRammer_ = LesAniFil(bestilling_.Filer.first());
            if (aniRammer_.isEmpty())
                return;
            imgIcon_->show();
            tmrANI_->setSingleShot(false);
            tmrANI_->start(150);
        }
        if (!isVisible()) {
            tmrANI_->stop();
            return;
        }
        // aniBilder_ only counts up, and the remainder makes the animation loop: with 4 frames,
        // count 5 shows frame 1. The list cannot be empty at this point.
        const QImage& ramme = aniRammer_.at(aniBilder_ % aniRammer_.size());
        // The frame is scaled to fit within 32 x 32 with its proportions kept, so 48 x 24 becomes
        // 32 x 16.
        imgIcon_->setPixmap(
            QPixmap::fromImage(ramme.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        ++aniBilder_;
    } catch (const platform::VbError& feil) {
        FeilRegistrer(EgenskaperFanerModul, QStringLiteral("General_FinnANIIcon"), feil);
    }
}

} // namespace brisna
