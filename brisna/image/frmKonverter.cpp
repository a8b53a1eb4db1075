/*
 * Runs the modal dialog that makes BMP, JPEG, PNG or TIFF copies of images and previews the chosen
 * options. Option handlers store their choices in members such as maalFormat_ and nyBredde_, and
 * VisResultat turns those into a private preview file. Preview, single save and batch all go
 * through Konverter, so they apply the same turning, size, grey and quality. The batch runs on the
 * GUI thread and handles events between rows, which is how the stop button reaches it through
 * avbrytKonvertering_. Controls have to exist before Koble, and Koble has to run before Form_Load,
 * whose assignments rely on the connected handlers.
 */
#include "brisna/image/frmKonverter.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modCdl.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/Bildeinfo.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusKonverter.h"
#include "brisna/image/modGDIPlusResize.h"

#include "common/Bildetype.h"
#include "common/SaveHBitmap.h"
#include "common/modFreeImage.h"
#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqSlider.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/image/ImageFileReader.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace brisna {

namespace {

const QString KonverterModul = QStringLiteral("frmKonverter");
const QString Tittel = QStringLiteral("Konvertering");
const QString Lagringsfeil = QStringLiteral("Feil ved lagring til fil! Status Kode: ");
// Smallest side taken from the size fields while typing; txtSkaler_Change ignores lower values, so
// the first digits of a longer number change nothing.
constexpr int MinsteSide = 13;
// Red as a colour number with the red part in the lowest byte.
constexpr qint32 Rod = 255;
// Error number by which NyForhandsvisningFil recognises a name that is already taken.
constexpr int kFilFinnesFeil = 58;

// One choice of the turning box: tekst is UTF-8, and kode goes unchanged to KonverterBilde.
struct Rotering {
    const char* tekst;
    float kode;
};
// The order is the order of cboRoter_, because Form_Load fills the box from this table and
// cboRoter_Click looks the code up by the same index. Codes are not all angles: index 1 gives -90
// degrees, while index 4 gives the special value 361.
const Rotering Roteringer[] = {
    {"Ingen behandling", 0},        {"90° mot klokken", -90}, {"90° med klokken", 90}, {"Roter 180°", 180},
    {"Roter etter EXIF info", 361}, {"Vend horisontalt", 1},  {"Vend vertikalt", 2}};

// The boxes of optSkaler(0) to (3); -1 × -1 keeps the size.
const QSize Skaleringer[] = {{-1, -1}, {1280, 1024}, {1024, 768}, {800, 600}};

// Pairs of description and pattern, each ended by a null character. KonverterMerket uses one
// number both as the filter position and as the format, so the pairs must stay in the format order
// that cboSaveAs_ also uses: BMP, JPEG, PNG, TIFF.
const QString LagreFilter =
    QStringLiteral("BMP filer (*.bmp)") + QChar(0) + QStringLiteral("*.bmp") + QChar(0) +
    QStringLiteral("JPEG filer (*.jpg;*.jpe;*.jpeg)") + QChar(0) + QStringLiteral("*.jpg;*.jpe;*.jpeg") +
    QChar(0) + QStringLiteral("PNG filer (*.png)") + QChar(0) + QStringLiteral("*.png") + QChar(0) +
    QStringLiteral("TIFF filer (*.tif;*.tiff)") + QChar(0) + QStringLiteral("*.tif;*.tiff") + QChar(0);

// The extension a batch gives its copies by the format.
QString Endelse(int iFormat)
{
    switch (iFormat) {
    case common::FormatBmp:
        return QStringLiteral(".bmp");
    case common::FormatPng:
        return QStringLiteral(".png");
    case common::FormatTiff:
        return QStringLiteral(".tif");
    default:
        return QStringLiteral(".jpg");
    }
}

// A new empty file of this window's own for the preview, in the writable folder: two windows
// never write their previews over each other.
QString NyForhandsvisningFil()
{
    const QString mappe = platform::WritableFolder();
    for (;;) {
        const QString navn = mappe + QStringLiteral("/JPEG_temp-") +
                             QString::number(QRandomGenerator::global()->generate(), 36) +
                             QStringLiteral(".jpg");
        try {
            QFile fil;
            // NewOnly makes creation fail if the file exists, so testing and claiming the name are
            // one step. A separate existence test would let two windows pick the same name.
            platform::OpenFile(fil, navn, QIODevice::WriteOnly | QIODevice::NewOnly);
            return navn;
        } catch (const platform::VbError& feil) {
            // Only a taken name is worth another random try. Any other error, such as a folder
            // that cannot be written, would repeat forever, so the name is returned without a file
            // behind it.
            if (feil.number() != kFilFinnesFeil)
                return navn;
        }
    }
}

} // namespace

Vindusapner KonverterApner()
{
    // Shared by the three functions below. The dialog lives on the stack of apne, and QPointer
    // turns null when it is destroyed, so lukk and vindu see no window after that.
    static QPointer<frmKonverter> apen;
    Vindusapner apner;
    apner.apne = [](iHovedvindu& hoved) {
        frmKonverter vindu(hoved, hoved.Eier());
        apen = &vindu;
        platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
    };
    apner.lukk = [] {
        // done ends the dialog directly; close and reject would have no effect, since reject is
        // overridden to do nothing.
        if (apen)
            apen->done(QDialog::Accepted);
    };
    apner.vindu = []() -> QWidget* { return apen.data(); };
    return apner;
}

frmKonverter::frmKonverter(iHovedvindu& hoved, QWidget* eier) : QDialog(eier), hoved_(hoved)
{
    setObjectName(KonverterModul);
    setWindowTitle(QStringLiteral("Bildekonvertering"));
    // CustomizeWindowHint drops the default title bar buttons, which leaves a title without a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LagKontroller();
    Koble();
    Form_Load();
}

frmKonverter::~frmKonverter()
{
    // Saving here covers both ways out, the close button and lukk of the opener.
    Form_Unload();
}

void frmKonverter::Koble()
{
    connect(tmrVis_, &QTimer::timeout, this, &frmKonverter::tmrVis_Timer);
    // Starting a running timer restarts it, so quick clicks through the list end in one load of
    // the last chosen image instead of one load per click.
    connect(lvw1_, &zqFileList::ItemClick, this, [this](qint32) { tmrVis_->start(); });
    connect(chkVis_, &zqCheckBox::Click, this, &frmKonverter::VisResultat);
    // Both signals just update the number and its label. The costly preview waits for the mouse
    // release caught in eventFilter.
    connect(sldKvalitet_, &zqSlider::Change, this, &frmKonverter::sldKvalitet_Change);
    connect(sldKvalitet_, &zqSlider::Scroll, this, &frmKonverter::sldKvalitet_Change);
    connect(cboSaveAs_, &QComboBox::currentIndexChanged, this, &frmKonverter::cboSaveAs_Click);
    connect(cboRoter_, &QComboBox::currentIndexChanged, this, &frmKonverter::cboRoter_Click);
    connect(chkSH_, &zqCheckBox::Click, this, [this] {
        graatone_ = chkSH_->Value();
        VisResultat();
    });
    for (int i = 0; i < 5; ++i)
        connect(optSkaler_[size_t(i)], &zqCheckBox::Click, this, [this, i] { optSkaler_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(txtSkaler_[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtSkaler_Change(i); });
        // The preview is redone when the field is left or Enter is pressed, while textChanged
        // above merely stores the size for each keystroke.
        connect(txtSkaler_[size_t(i)], &QLineEdit::editingFinished, this, &frmKonverter::VisResultat);
        connect(updSkaler_[size_t(i)], &zqUpDown::Change, this, [this, i] { updSkaler_Change(i); });
    }
    // A picture that fits its box stays centred, so scroll values move it only when it is wider
    // than the box; the vertical bar works the same way with the height.
    connect(hsc1_, &QScrollBar::valueChanged, this, [this](int verdi) {
        if (ResultatStorre(true))
            picResultat_->move(-verdi, picResultat_->y());
    });
    connect(vsc1_, &QScrollBar::valueChanged, this, [this](int verdi) {
        if (ResultatStorre(false))
            picResultat_->move(picResultat_->x(), -verdi);
    });
    // The controls are refreshed here and not in cmdMappe_Click, because OpprettEgenBane also
    // calls that method and cmdKonverter_Click then does the refresh at its end.
    connect(cmdMappe_, &zqCommand::Click, this, [this] {
        cmdMappe_Click();
        AktiverKontroller(-1);
    });
    for (int i = 0; i < 4; ++i)
        connect(cmdKonverter_[size_t(i)], &zqCommand::Click, this, [this, i] { cmdKonverter_Click(i); });
    connect(cmdLukk_, &zqCommand::Click, this, &frmKonverter::cmdLukk_Click);
    picVis_->installEventFilter(this);
    picResultat_->installEventFilter(this);
    sldKvalitet_->installEventFilter(this);
}

void frmKonverter::Form_Load()
{
    Tema();
    const QString& res = Tilstand().ResMappe;
    zqtLogo_->IconFromPNG(res + QStringLiteral("JPG.png"), 32);
    cmdMappe_->IconFromPNG(res + QStringLiteral("Mappe.png"));
    // Must be set before the boxes are filled below, since their change handlers call VisResultat,
    // which works on this path.
    forhandsvisningFil_ = NyForhandsvisningFil();

    for (const QString& fil : Tilstand().KonverterFiler)
        lvw1_->AddFile(fil, 0, false);
    lvw1_->Refresh();

    egenBane_ = Les(innstilling::EgenBane());
    VisEgenBane();
    AktiverKontroller(-1);

    // A stored value outside the range is pulled to the nearest end: 0 becomes 10 and 250 becomes
    // 100.
    jpegKvalitet_ = qint32(std::clamp<qint64>(LesTall(innstilling::JPEGkvalitet), 10, 100));
    sldKvalitet_->setValue(jpegKvalitet_);
    lblKvalitet_->setText(QString::number(jpegKvalitet_) + u'%');
    // Text changes that follow from these values run txtSkaler_Change, which writes nyBredde_ and
    // nyHoyde_. The call of optSkaler_Click(0) below puts both back to -1, so it has to come
    // afterwards.
    updSkaler_[0]->setValue(Les(innstilling::SkalerX).toDouble());
    updSkaler_[1]->setValue(Les(innstilling::SkalerY).toDouble());

    optSkaler_[0]->setValue(true);
    optSkaler_Click(0);
    // Adding the first item to an empty box selects it, so cboRoter_Click already runs here and
    // sets rotasjon_ to 0.
    for (const Rotering& r : Roteringer)
        cboRoter_->addItem(QString::fromUtf8(r.tekst));
    for (const char* format : {"BMP", "JPG", "PNG", "TIFF"})
        cboSaveAs_->addItem(QString::fromLatin1(format));
    // Adding "BMP" above selected index 0 and made maalFormat_ 1; choosing index 1 now makes it 2,
    // the JPEG format.
    cboSaveAs_->setCurrentIndex(1);
    optBane_[0]->setValue(true);
    VelgForsteRad();
    tmrVis_->start();
}

void frmKonverter::VelgForsteRad()
{
    // Rows count from 1, and a selected index of 0 means that no row is chosen. An existing choice
    // is kept, so calling this both at load and at show is harmless.
    if (lvw1_->GetCount() > 0 && lvw1_->GetSelectedIndex() == 0)
        lvw1_->ListFind(lvw1_->GetFile(1));
}

void frmKonverter::showEvent(QShowEvent* hendelse)
{
    QDialog::showEvent(hendelse);
    // The list lays out its columns when it is first shown, which drops the row chosen at load.
    VelgForsteRad();
}

void frmKonverter::VisEgenBane()
{
    zqShadeBox* overskrift = shbSkalerTopp_[2];
    // The tooltip holds the whole path, because the heading shows it shortened to its own width
    // less 10 pixels.
    overskrift->setToolTip(egenBane_);
    overskrift->setText(CompactPath(overskrift->fontMetrics(), egenBane_, overskrift->width() - 10));
}

void frmKonverter::tmrVis_Timer()
{
    // Stopping first makes the repeating timer fire once per click.
    tmrVis_->stop();
    VisBildet();
    VisResultat();
}

void frmKonverter::VisBildet()
{
    const platform::Timeglass timeglass;
    picVis_->hide();
    // The previous image left the widget at its own size. It is stretched over the whole box again
    // before the width and height are read below, or the new image would be fitted into the old
    // one's area.
    picVis_->setGeometry(picVisBoks_->contentsRect());
    for (QWidget* flate : {picVis_, picResultat_})
        PersistentSurface::Clear(flate);
    const int lBoksBredde = picVis_->width();
    const int lBoksHoyde = picVis_->height();
    hsc1_->setEnabled(false);
    vsc1_->setEnabled(false);
    lblSize_[0]->hide();
    lblSize_[1]->hide();
    // Lets the emptied areas be painted before the slow loading starts.
    platform::DoEvents(this);

    const QString sFil = lvw1_->GetFile(0);
    try {
        const int iBildetype = common::FinnBildetype(common::BildeEndelse(sFil));
        QString kilde = sFil;
        // Declared outside the condition so that it lives as long as kilde may point to its path.
        common::MidlertidigBmp bmp;
        // If the transcoding fails, kilde remains the original path and the ordinary loading below
        // is tried on it.
        if (iBildetype == 1 &&
            common::ConvertToTempBmp(sFil, 0, FreeImageFlagg(sFil, platform::FiRawPreview), bmp))
            kilde = bmp.sti();
        qint32 lBredde = 0;
        qint32 lHoyde = 0;
        if (iBildetype == 0) {
            Bildeinfo info;
            if (!GetImageInfo(kilde, info))
                throw platform::VbError(platform::VbError::InvalidPicture);
            // Leaves 8 pixels of air in each direction: a box of 300 × 200 gives at most 292 ×
            // 192.
            common::FitSize(info.Bredde, info.Hoyde, lBoksBredde - 8, lBoksHoyde - 8, lBredde, lHoyde);
            gdipLoadPictureBox(picVis_, kilde, lBredde, lHoyde);
            lblSize_[1]->setText(QString::number(info.Bredde) + QStringLiteral(" (br) x ") +
                                 QString::number(info.Hoyde) + QStringLiteral(" (hø) piks."));
            lblSize_[0]->show();
            lblSize_[1]->show();
        } else {
            const QImage picOriginal = platform::LoadPicture(kilde);
            if (picOriginal.isNull())
                throw platform::VbError(platform::VbError::InvalidPicture);
            common::FitSize(picOriginal.width(), picOriginal.height(), lBoksBredde - 8, lBoksHoyde - 8,
                            lBredde, lHoyde);
            PersistentSurface::Keep(picVis_, picOriginal.scaled(lBredde, lHoyde, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation));
        }
        // Shrinks the widget to the image and centres it in the box. With a box 300 wide and an
        // image 200 wide, the left edge lands at (300 - 200) / 2 - 1 = 49 from the contents edge.
        picVis_->setGeometry(picVisBoks_->contentsRect().x() + (lBoksBredde - lBredde) / 2 - 1,
                             picVisBoks_->contentsRect().y() + (lBoksHoyde - lHoyde) / 2 - 1, lBredde,
                             lHoyde);
        picVis_->show();
    } catch (const platform::VbError& feil) {
        // The widget stays hidden after each of these errors, since show is the last step of the
        // try block. An unreadable picture and the three listed numbers pass without a report;
        // other errors are recorded.
        if (feil.number() == platform::VbError::InvalidPicture)
            PersistentSurface::Clear(picVis_);
        else if (feil.number() != 53 && feil.number() != 76 && feil.number() != 380)
            FeilRegistrer(KonverterModul, QStringLiteral("General_VisBildet"), feil);
    }
}

std::optional<qint32> frmKonverter::Konverter(const QString& sFil, const QString& sMal, int iFormat,
                                              platform::WriteMode mode) const
{
    QString kilde = sFil;
    common::MidlertidigBmp bmp;
    // Type 1 files are first transcoded to a temporary BMP, and bmp must outlive the
    // KonverterBilde call that reads it. An empty result means this step failed, while a number is
    // the status of the conversion itself, with 0 for success.
    if (common::FinnBildetype(common::BildeEndelse(sFil)) == 1) {
        if (!common::ConvertToTempBmp(sFil, 0, FreeImageFlagg(sFil, platform::FiRawDisplay), bmp))
            return std::nullopt;
        kilde = bmp.sti();
    }
    // A size of -1 × -1 keeps the image's own size. The quality is passed for every format, though
    // the slider can be set just for JPEG.
    return KonverterBilde(kilde, sMal, iFormat, jpegKvalitet_, rotasjon_, float(nyBredde_), float(nyHoyde_),
                          true, graatone_, mode);
}

void frmKonverter::VisResultat()
{
    if (!chkVis_->Value()) {
        PersistentSurface::Clear(picResultat_);
        // With a size of zero ResultatStorre is false both ways, so AktiverKontroller also keeps
        // the scroll bars off.
        picResultat_->resize(0, 0);
        hsc1_->setEnabled(false);
        vsc1_->setEnabled(false);
        lblByte_->setText(QStringLiteral("Filstørrelse?"));
        return;
    }
    const platform::Timeglass timeglass;
    picResultat_->hide();
    const QString sFil = lvw1_->GetFile(0);
    try {
        // Removed first, so that a failed conversion does not leave the result of earlier options
        // behind under this name.
        if (platform::PathExists(forhandsvisningFil_))
            platform::RemoveFile(forhandsvisningFil_);
        const std::optional<qint32> status = Konverter(sFil, forhandsvisningFil_, maalFormat_);
        if (!status)
            return;
        if (*status != 0) {
            platform::MsgBox(Lagringsfeil + QString::number(*status), platform::vbCritical, {}, this);
            return;
        }
        qint32 lBredde = -1;
        qint32 lHoyde = -1;
        const QImage resultat = gdipLoadPicture(forhandsvisningFil_, lBredde, lHoyde, Qt::white, true);
        PersistentSurface::Keep(picResultat_, resultat);
        // The widget needs its new size before PlasserResultat, which reads the size from the
        // widget and not from the image.
        picResultat_->resize(resultat.size());
        PlasserResultat();
        lblByte_->setText(QStringLiteral("Filstørrelse, ") + FinnFilInfo(sFil, 1, -1) +
                          QStringLiteral(" ---> ") + FinnFilInfo(forhandsvisningFil_, 1, -1));
        picResultat_->show();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(KonverterModul, QStringLiteral("General_VisResultat"), feil);
    }
}

bool frmKonverter::ResultatStorre(bool bBredde) const
{
    const QRect boks = picResultatBoks_->contentsRect();
    // An equal size counts as fitting: in a box 400 wide, an image of 400 gives false and one of
    // 401 gives true.
    return bBredde ? picResultat_->width() > boks.width() : picResultat_->height() > boks.height();
}

void frmKonverter::PlasserResultat()
{
    const QRect boks = picResultatBoks_->contentsRect();
    const QSize bilde = picResultat_->size();
    // An oversized picture starts at the box edge, a smaller one is centred: box 400 and image 300
    // give 200 - 150 = 50.
    const int x = ResultatStorre(true) ? 0 : boks.width() / 2 - bilde.width() / 2;
    const int y = ResultatStorre(false) ? 0 : boks.height() / 2 - bilde.height() / 2;
    picResultat_->move(boks.x() + x, boks.y() + y);
    const struct {
        QScrollBar* felt;
        bool storre;
        int maks;
        // An image 1000 wide in a box 400 wide gives a maximum of 602 and a page step of 400, so
        // one page moves one box width.
        int side;
    } felter[] = {{hsc1_, ResultatStorre(true), bilde.width() - boks.width() + 2, boks.width()},
                  {vsc1_, ResultatStorre(false), bilde.height() - boks.height() + 2, boks.height()}};
    for (const auto& f : felter) {
        f.felt->setEnabled(f.storre);
        if (!f.storre)
            continue;
        f.felt->setMaximum(f.maks);
        f.felt->setPageStep(f.side);
        f.felt->setValue(0);
    }
}

void frmKonverter::KonverterMerket()
{
    const QString sFil = lvw1_->GetFile(0);
    // Preselects the JPEG filter and is handed to Konverter afterwards as the format to write.
    int iFilter = common::FormatJpeg;
    QString sMal;
    try {
        // The overwrite question belongs to this dialog, so Konverter may run below in its default
        // mode, which replaces an existing file. A VbError from the dialog ends the save quietly
        // with nothing written.
        sMal = ShowSave(this, FinnFilFornavn(sFil), {}, LagreFilter, iFilter, QStringLiteral(".jpg"), {},
                        OFN_OVERWRITEPROMPT);
    } catch (const platform::VbError&) {
        return;
    }
    const platform::Timeglass timeglass;
    // A file that could not even be transcoded is a failed save too, told as such.
    const qint32 status = Konverter(sFil, sMal, iFilter).value_or(common::StatusGenericError);
    if (status != 0)
        platform::MsgBox(Lagringsfeil + QString::number(status), platform::vbCritical, {}, this);
}

bool frmKonverter::OpprettEgenBane()
{
    // There is nothing to create when copies go beside the originals or when the folder already
    // exists.
    if (!optBane_[1]->Value() || platform::PathExists(egenBane_))
        return true;
    try {
        platform::MakeFolder(egenBane_);
        return true;
    } catch (const platform::VbError&) {
        platform::MsgBox(
            QStringLiteral("Klarer ikke å finne eller opprette den egendefinerte mappen, ") + u'\n' +
                QStringLiteral("trykk knappen OK og velg ny mappe fra mappelisten som vises og prøv "
                               "deretter på nytt!"),
            platform::vbCritical, {}, this);
        cmdMappe_Click();
        // The batch does not start even if a new folder was just chosen; the user has to press the
        // button again, as the message says.
        return false;
    }
}

QString frmKonverter::Maalfil(const QString& sFil, const QString& sEndelse) const
{
    // The folder and the name are joined without a separator, so egenBane_ has to end with one. No
    // free name is sought here; a name already taken is left to the caller.
    if (optBane_[1]->Value())
        return egenBane_ + FinnFilFornavn(FinnFilnavn(sFil)) + sEndelse;
    const QString fornavn = FinnFilFornavn(sFil);
    QString mal = fornavn + sEndelse;
    // If bilde.jpg exists, bilde(1).jpg is tried, then bilde(2).jpg. A JPEG converted to JPEG
    // beside itself finds its own name taken in the same way, which keeps the original from being
    // the target.
    for (int k = 1; platform::PathExists(mal); ++k)
        mal = fornavn + u'(' + QString::number(k) + u')' + sEndelse;
    return mal;
}

// Converts the image of a row, never over an existing file, not even over one that appeared
// while the image was being converted: beside the original the next free name is taken then,
// and an existing copy in the chosen folder fails the row.
std::optional<qint32> frmKonverter::KonverterTilLedigNavn(const QString& sFil) const
{
    for (;;) {
        const QString sMal = Maalfil(sFil, Endelse(maalFormat_));
        // Saves a whole conversion when the name is already taken in the chosen folder, where
        // Maalfil does not look for another.
        if (platform::PathExists(sMal))
            return common::StatusFileExists;
        // NoReplace covers the time between the test above and the write, when another program may
        // create the same file.
        const std::optional<qint32> status =
            Konverter(sFil, sMal, maalFormat_, platform::WriteMode::NoReplace);
        // An empty result also differs from StatusFileExists and is returned at once. The loop
        // goes round just for a name lost beside the original, and Maalfil then finds the next
        // number.
        if (status != common::StatusFileExists || optBane_[1]->Value())
            return status;
    }
}

bool frmKonverter::KonverterRad(qint32 lRad, qint32 lAntall)
{
    const QString sFil = lvw1_->GetFile(lRad);
    // Counts finished rows: while row 3 is being converted the bar stands at 2.
    pgr1_->setValue(lRad - 1);
    lblStatus_[1]->setText(QString::number(lRad) + QStringLiteral(" av ") + QString::number(lAntall));
    lblStatus_[2]->setText(CompactPath(lblStatus_[2]->fontMetrics(), sFil, lblStatus_[2]->width() - 10));
    // A file that could not be transcoded or converted fails its row.
    const bool ok = KonverterTilLedigNavn(sFil).value_or(-1) == 0;
    // The colour stays on the row after the batch, and the closing message of Oppsummer refers to
    // it.
    if (!ok)
        lvw1_->setItemColor(lRad, Rod);
    return ok;
}

void frmKonverter::KonverterAlle()
{
    const qint32 lAntall = lvw1_->GetCount();
    pgr1_->setMaxValue(lAntall);
    PersistentSurface::Clear(picResultat_);
    picResultat_->setGeometry(picResultatBoks_->contentsRect().x(), picResultatBoks_->contentsRect().y(), 50,
                              50);
    platform::DoEvents(this);
    // Brings up the stop button before the first row, as it is the way to end the loop early.
    AktiverKontroller(0);
    const platform::LongLoop konvertering("KonverterAlle");
    bool bFeil = false;
    qint32 lRad = 1;
    for (; lRad <= lAntall; ++lRad) {
        // The call stands to the left of || so that it runs for every row. With bFeil first, the
        // rows after the first failure would be skipped.
        bFeil = !KonverterRad(lRad, lAntall) || bFeil;
        // A click on the stop button is handled inside this call, where cmdKonverter_Click(2) sets
        // the flag tested next. The image in progress is therefore always finished first.
        platform::DoEvents(this);
        if (avbrytKonvertering_ == -1) {
            // Reset here, or the next batch would stop after its first row.
            avbrytKonvertering_ = 0;
            break;
        }
    }
    lblStatus_[1]->clear();
    lblStatus_[2]->clear();
    // A full run leaves lRad one past the end, so 10 rows give 11 and the bar is set to 10. After
    // a stop at row 3 it is set to 3.
    pgr1_->setValue(std::min(lRad, lAntall));
    Oppsummer(bFeil);
}

void frmKonverter::Oppsummer(bool bFeil)
{
    if (!bFeil) {
        platform::MsgBox(QStringLiteral("Konvertering er fullført."), platform::vbInformation, Tittel, this);
        return;
    }
    lvw1_->ListSelectClear();
    platform::MsgBox(QStringLiteral("Filene i fillisten som er merket rødt ble ikke konvertert,") + u'\n' +
                         QStringLiteral("kanskje pga. filfeil eller at de allerede finnes som JPEG-fil i "
                                        "mottakermappen."),
                     platform::vbExclamation, Tittel, this);
}

void frmKonverter::AktiverKontroller(qint16 iTilstand)
{
    // The value -1 means ready for use; 0 is passed while a batch runs, which locks the options
    // and swaps the batch button for the stop button.
    const bool paa = iTilstand == -1;
    const bool mange = lvw1_->GetCount() > 1;
    for (QWidget* kontroll :
         std::initializer_list<QWidget*>{sldKvalitet_, chkVis_, lvw1_, picResultat_, picVis_, cboRoter_,
                                         chkSH_, cmdKonverter_[0], cmdLukk_})
        kontroll->setEnabled(paa);
    // Has to follow the loop above, which enables the slider regardless of format.
    sldKvalitet_->setEnabled(paa && maalFormat_ == common::FormatJpeg);
    for (zqCheckBox* valg : optSkaler_)
        valg->setEnabled(paa);
    // The own size fields follow the fifth size option, so they stay off while a fixed size is
    // chosen.
    const bool egen = paa && optSkaler_[4]->Value();
    for (int i = 0; i < 2; ++i) {
        txtSkaler_[size_t(i)]->setEnabled(egen);
        updSkaler_[size_t(i)]->setEnabled(egen);
    }
    lblGang_->setEnabled(egen);
    hsc1_->setEnabled(paa && ResultatStorre(true));
    vsc1_->setEnabled(paa && ResultatStorre(false));
    // Batch choices need at least two files in the list; with one file the single save remains.
    const bool mappe = paa && mange;
    for (QWidget* kontroll :
         std::initializer_list<QWidget*>{cboSaveAs_, lblSize_[3], optBane_[0], optBane_[1], cmdKonverter_[1]})
        kontroll->setEnabled(mappe);
    cmdMappe_->setEnabled(mappe);
    cmdKonverter_[2]->setEnabled(!paa || mange);
    // The stop button takes the exact place of the batch button, and raise puts it on top while it
    // is visible.
    cmdKonverter_[2]->setGeometry(cmdKonverter_[1]->geometry());
    cmdKonverter_[2]->setVisible(!paa);
    cmdKonverter_[2]->raise();
    pgr1_->setVisible(!paa);
    platform::DoEvents(this);
}

void frmKonverter::cmdKonverter_Click(int index)
{
    // Errors are recorded and go no further, so the controls are enabled again below even after a
    // failed conversion.
    try {
        switch (index) {
        case 0:
            KonverterMerket();
            break;
        case 1:
            if (OpprettEgenBane())
                KonverterAlle();
            break;
        case 2:
            avbrytKonvertering_ = -1;
            break;
        default:
            VisHjelp(hoved_, this, QStringLiteral("Bildekonvertering.rtf"), true, {}, false);
            break;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(KonverterModul, QStringLiteral("cmdKonverter_Click(%1)").arg(index), feil);
    }
    // STOPP only raises the flag: the batch that runs under it sets the controls when it ends.
    if (index != 2)
        AktiverKontroller(-1);
}

void frmKonverter::cmdMappe_Click()
{
    // Choosing a folder implies using it, so the option is switched on first and stays on even if
    // no folder is picked.
    optBane_[1]->setValue(true);
    Vinduer().Katalog.apne(hoved_);
    // The folder window delivers its answer through the shared state, which is read after apne has
    // returned. An empty answer keeps the previous folder.
    const QString valgt = Tilstand().ValgtMappe;
    if (valgt.isEmpty())
        return;
    egenBane_ = valgt;
    VisEgenBane();
}

void frmKonverter::cmdLukk_Click()
{
    const platform::Timeglass timeglass;
    // Hidden and painted away first, so the window disappears before the remaining work of
    // closing.
    hide();
    platform::DoEvents();
    done(QDialog::Accepted);
}

// QDialog turns Esc and a close request into reject, so the empty body keeps the dialog open;
// cmdLukk_Click and the opener call done instead.
void frmKonverter::reject()
{
}

void frmKonverter::keyPressEvent(QKeyEvent* hendelse)
{
    if (hendelse->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(hendelse);
}

void frmKonverter::keyReleaseEvent(QKeyEvent* hendelse)
{
    if (hendelse->key() == Qt::Key_F1 && cmdKonverter_[3]->isEnabled()) {
        cmdKonverter_Click(3);
        return;
    }
    QDialog::keyReleaseEvent(hendelse);
}

bool frmKonverter::eventFilter(QObject* objekt, QEvent* hendelse)
{
    // Releasing the mouse on either picture opens it in full screen. Events are merely observed
    // and still go on to their widgets.
    if (hendelse->type() == QEvent::MouseButtonRelease) {
        if (objekt == picVis_)
            VisFullskjermAv(lvw1_->GetFile(0));
        else if (objekt == picResultat_)
            VisFullskjermAv(forhandsvisningFil_);
        else if (objekt == sldKvalitet_)
            QTimer::singleShot(0, this, &frmKonverter::VisResultat);
    }
    return QDialog::eventFilter(objekt, hendelse);
}

void frmKonverter::VisFullskjermAv(const QString& sFil)
{
    // An empty surface means that no image was loaded, and then there is nothing to open. The path
    // tells which of the two surfaces to ask.
    if (!PersistentSurface::Kept(sFil == forhandsvisningFil_ ? picResultat_ : picVis_).isNull())
        VisFullskjerm(hoved_, sFil, true);
}

void frmKonverter::sldKvalitet_Change()
{
    jpegKvalitet_ = sldKvalitet_->Value();
    lblKvalitet_->setText(QString::number(jpegKvalitet_) + u'%');
}

void frmKonverter::cboSaveAs_Click()
{
    // Formats count from 1 in the order of the box: PNG at index 2 gives 3.
    maalFormat_ = cboSaveAs_->currentIndex() + 1;
    sldKvalitet_->setEnabled(maalFormat_ == common::FormatJpeg);
    VisResultat();
}

void frmKonverter::cboRoter_Click()
{
    const int i = cboRoter_->currentIndex();
    // The index is -1 while nothing is selected, and the last code is kept then.
    if (i >= 0 && i < int(std::size(Roteringer)))
        rotasjon_ = Roteringer[i].kode;
    VisResultat();
}

void frmKonverter::optSkaler_Click(int index)
{
    lblGang_->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        txtSkaler_[size_t(i)]->setEnabled(false);
        updSkaler_[size_t(i)]->setEnabled(false);
    }
    // Options 0 to 3 are rows of Skaleringer; option 4 takes the size from the text fields and
    // opens them for typing.
    if (index < 4) {
        nyBredde_ = Skaleringer[index].width();
        nyHoyde_ = Skaleringer[index].height();
    } else {
        lblGang_->setEnabled(true);
        for (int i = 0; i < 2; ++i) {
            txtSkaler_[size_t(i)]->setEnabled(true);
            updSkaler_[size_t(i)]->setEnabled(true);
            updSkaler_[size_t(i)]->setValue(txtSkaler_[size_t(i)]->text().toDouble());
        }
        nyBredde_ = txtSkaler_[0]->text().toInt();
        nyHoyde_ = txtSkaler_[1]->text().toInt();
        txtSkaler_[0]->setFocus();
    }
    VisResultat();
}

void frmKonverter::txtSkaler_Change(int index)
{
    const int verdi = txtSkaler_[size_t(index)]->text().toInt();
    // While 1280 is typed, "1" and "12" are ignored and "128" is the first value stored. Text that
    // is not a number reads as 0 and is ignored too.
    if (verdi < MinsteSide)
        return;
    // The up-down may write the same number back through updSkaler_Change. Setting unchanged text
    // sends no textChanged, so the two handlers do not call each other endlessly.
    updSkaler_[size_t(index)]->setValue(verdi);
    nyBredde_ = qint32(std::lround(updSkaler_[0]->Value()));
    nyHoyde_ = qint32(std::lround(updSkaler_[1]->Value()));
}

void frmKonverter::updSkaler_Change(int index)
{
    // Writing the text also runs txtSkaler_Change, which is how an arrow click reaches nyBredde_
    // and nyHoyde_. Fractions are rounded: 800.4 is shown as 800.
    txtSkaler_[size_t(index)]->setText(QString::number(std::lround(updSkaler_[size_t(index)]->Value())));
}

void frmKonverter::Form_Unload()
{
    // Makes a second call harmless, so the settings are written once per window.
    if (lukket_)
        return;
    lukket_ = true;
    Lagre(innstilling::EgenBane(), egenBane_);
    Lagre(innstilling::JPEGkvalitet, jpegKvalitet_);
    Lagre(innstilling::SkalerX, QString::number(updSkaler_[0]->Value()));
    Lagre(innstilling::SkalerY, QString::number(updSkaler_[1]->Value()));
    try {
        if (platform::PathExists(forhandsvisningFil_))
            platform::RemoveFile(forhandsvisningFil_);
    } catch (const platform::VbError&) {
        // A preview that cannot be removed stays behind; nothing else depends on it.
    }
}

} // namespace brisna
