/*
 * Shows a picture file on a black full-screen window, reached through an opener whose functions
 * share one static pointer to the open view. The constructor runs the whole load: Form_Load finds
 * the screen, and Fullskjerm sends the file either to VisPanorert for full size or to VisKrympet
 * for a fitted picture. Both leave the result on the surface picFull_, which black-and-white
 * viewing and panning then work on. The shared program state carries the open flag and the centred
 * start position that Panorer counts from. Unload takes the flag down once, whether the window is
 * closed or just destroyed.
 */
#include "brisna/image/frmSkjermSpar.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/image/Bildeinfo.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"
#include "brisna/image/modLysKontrast.h"
#include "common/Bildetype.h"
#include "common/modFreeImage.h"
#include "controls/PersistentSurface.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/image/ImageFileReader.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace brisna {

namespace {

const QString SkjermSparModul = QStringLiteral("frmSkjermSpar");

// Half the screen less half the picture, to the nearest whole pixel (halves to even).
int Midtstilt(int lSkjerm, int lBilde)
{
    // Halving as doubles keeps the half of an odd size: 1080 and 601 give 540 - 300.5 = 239.5,
    // rounded to 240. A picture larger than the screen gives a negative place: 1920 and 4000 give
    // -1040, which hangs equally far out on both sides.
    return int(platform::RoundHalfEven(lSkjerm / 2.0 - lBilde / 2.0));
}

qint16 Som16bit(int verdi)
{
    // Clamps instead of wrapping: 40000 becomes 32767, where a bare conversion would give -25536.
    return qint16(std::clamp(verdi, -32768, 32767));
}

void SettSvart(QWidget* kontroll)
{
    QPalette palett = kontroll->palette();
    palett.setColor(QPalette::Window, Qt::black);
    kontroll->setPalette(palett);
    // A child widget does not paint its palette's background by itself; without this the black
    // would not show on picFull_.
    kontroll->setAutoFillBackground(true);
}

} // namespace

Handtaksapner<iFullskjerm, Bestillingsapner<FullskjermBestilling>> SkjermSparApner()
{
    // Static, so every opener returned here shares the same view and the lambdas need no captures.
    // QPointer turns null when the window is destroyed, so nothing has to reset it.
    static QPointer<frmSkjermSpar> apen;
    Handtaksapner<iFullskjerm, Bestillingsapner<FullskjermBestilling>> apner;
    apner.apne = [](iHovedvindu&, const FullskjermBestilling& bestilling) {
        // A request that comes while a view is up just raises that view; the new request's file is
        // not loaded.
        if (apen) {
            apen->raise();
            apen->activateWindow();
            return;
        }
        if (bestilling.Modal) {
            // Modal over the window that asked for it (the converter, the properties window).
            frmSkjermSpar vindu(bestilling, QApplication::activeWindow());
            // The pointer refers to a local window while exec runs, so closing through the opener
            // works meanwhile. It turns null when the window leaves scope.
            apen = &vindu;
            platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
            return;
        }
        auto* vindu = new frmSkjermSpar(bestilling);
        vindu->setAttribute(Qt::WA_DeleteOnClose);
        apen = vindu;
        vindu->showFullScreen();
    };
    apner.lukk = [] {
        if (apen)
            apen->close();
    };
    apner.vindu = []() -> QWidget* { return apen.data(); };
    apner.handtak = []() -> iFullskjerm* { return apen.data(); };
    return apner;
}

// The request is kept as a copy. vending_ is built from picFull_, so picFull_ must stay declared
// before it in the class, as members are initialised in that order.
frmSkjermSpar::frmSkjermSpar(const FullskjermBestilling& bestilling, QWidget* eier)
    : QDialog(eier, Qt::Dialog | Qt::FramelessWindowHint), bestilling_(bestilling),
      picFull_(new QWidget(this)), vending_(picFull_, SkjermSparModul)
{
    setObjectName(SkjermSparModul);
    setWindowTitle(QStringLiteral("Brisna"));
    picFull_->setObjectName(QStringLiteral("picFull"));
    picFull_->installEventFilter(this);
    Form_Load();
}

frmSkjermSpar::~frmSkjermSpar()
{
    Unload();
}

void frmSkjermSpar::Form_Load()
{
    SettSvart(this);
    SettPicFull({});
    picFull_->hide();
    SettSvart(picFull_);
    // A view with an owner opens on the owner's screen, otherwise on the primary one; 1024 x 768
    // stands in when there is no screen.
    const QScreen* skjerm =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    skjerm_ = skjerm != nullptr ? skjerm->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(skjerm_);
    setWindowState(Qt::WindowFullScreen);
    Fullskjerm();
    Tilstand().FullskjermAktiv = true;
}

// Keeps the surface's size and the sizes vending_ works with in step, so resizing should go
// through here. A plain move() is fine, since it leaves the size alone.
void frmSkjermSpar::SettPicFull(const QRect& plass)
{
    picFull_->setGeometry(plass);
    vending_.VisBredde = Som16bit(plass.width());
    vending_.VisHoyde = Som16bit(plass.height());
}

void frmSkjermSpar::Fullskjerm()
{
    const platform::Timeglass timeglass;
    const QString& sFil = bestilling_.Fil;
    try {
        // The surface starts empty and as large as the screen. The loaders rely on this: when they
        // return early, plain black is left, and VisKrympet takes its canvas size from it.
        SettPicFull(QRect(QPoint(0, 0), skjerm_.size()));
        PersistentSurface::Clear(picFull_);
        picFull_->show();
        const int iBildetype = common::FinnBildetype(common::BildeEndelse(sFil));
        if (bestilling_.Panorer)
            VisPanorert(sFil, iBildetype);
        else
            VisKrympet(sFil, iBildetype);
    } catch (const platform::VbError& feil) {
        // A bad picture just leaves the black screen, and 53, 76 and 380 pass silently; other
        // errors are registered. None leaves this method as a VbError, so the constructor still
        // finishes.
        if (feil.number() == platform::VbError::InvalidPicture)
            PersistentSurface::Clear(picFull_);
        else if (feil.number() != 53 && feil.number() != 76 && feil.number() != 380)
            FeilRegistrer(SkjermSparModul, QStringLiteral("General_Fullskjerm"), feil);
    }
    // Frees the full-size original, since the surface has its own picture by now. VisSortHvitt
    // later uses the same member for the colour version.
    picFullOrig_ = QImage();
}

void frmSkjermSpar::VisPanorert(const QString& sFil, int iBildetype)
{
    qint32 lBredde = 0;
    qint32 lHoyde = 0;
    if (iBildetype == 1) {
        const QImage bilde =
            common::LoadDib(sFil, 0, lBredde, lHoyde, FreeImageFlagg(sFil, platform::FiRawDisplay));
        if (bilde.isNull())
            return;
        SettPicFull(QRect(0, 0, lBredde, lHoyde));
        PersistentSurface::Keep(picFull_, bilde);
    } else {
        Bildeinfo info;
        if (!GetImageInfo(sFil, info))
            return;
        lBredde = info.Bredde;
        lHoyde = info.Hoyde;
        SettPicFull(QRect(0, 0, lBredde, lHoyde));
        gdipLoadPictureBox(picFull_, sFil, lBredde, lHoyde);
        if (bestilling_.AutoRoter) {
            // The picture covers the whole surface here, so its rectangle starts at 0, 0 with the
            // full size.
            vending_.BildeX = 0;
            vending_.BildeY = 0;
            vending_.BildeBredde = lBredde;
            vending_.BildeHoyde = lHoyde;
            vending_.VendEtterExif(sFil);
        }
    }
    const QPoint plass(Midtstilt(skjerm_.width(), lBredde), Midtstilt(skjerm_.height(), lHoyde));
    picFull_->move(plass);
    // The centred place is stored as the fixed start for Panorer.
    Tilstand().FullskjermVenstre = Som16bit(plass.x());
    Tilstand().FullskjermTopp = Som16bit(plass.y());
}

void frmSkjermSpar::VisKrympet(const QString& sFil, int iBildetype)
{
    const int lSkjermBredde = skjerm_.width();
    const int lSkjermHoyde = skjerm_.height();
    qint32 lBredde = 0;
    qint32 lHoyde = 0;
    qint32 lNyBredde = 0;
    qint32 lNyHoyde = 0;
    if (iBildetype == 0) {
        Bildeinfo info;
        if (!GetImageInfo(sFil, info))
            return;
        common::FitSize(info.Bredde, info.Hoyde, lSkjermBredde, lSkjermHoyde, lNyBredde, lNyHoyde);
        SettPicFull(QRect(0, 0, lNyBredde, lNyHoyde));
        gdipLoadPictureBox(picFull_, sFil, lNyBredde, lNyHoyde);
        // SettPicFull has just made the surface as large as the fitted picture, so these come out
        // as 0 for sizes within 16 bits.
        vending_.BildeX = Midtstilt(vending_.VisBredde, lNyBredde);
        vending_.BildeY = Midtstilt(vending_.VisHoyde, lNyHoyde);
        vending_.BildeBredde = lNyBredde;
        vending_.BildeHoyde = lNyHoyde;
        if (bestilling_.AutoRoter)
            vending_.VendEtterExif(sFil);
        picFull_->move(Midtstilt(lSkjermBredde, lNyBredde), Midtstilt(lSkjermHoyde, lNyHoyde));
        return;
    }
    QImage tilpasset;
    if (iBildetype == 1) {
        // The size passed in asks for a picture that fits the screen. It is drawn below without
        // scaling, so its size must agree with what FitSize works out for the centring.
        tilpasset = common::LoadDib(sFil, 0, lBredde, lHoyde, FreeImageFlagg(sFil, platform::FiRawPreview),
                                    QSize(lSkjermBredde, lSkjermHoyde));
        if (tilpasset.isNull())
            return;
        common::FitSize(lBredde, lHoyde, lSkjermBredde, lSkjermHoyde, lNyBredde, lNyHoyde);
    } else {
        picFullOrig_ = platform::LoadPicture(sFil);
        if (picFullOrig_.isNull())
            throw platform::VbError(platform::VbError::InvalidPicture);
        common::FitSize(picFullOrig_.width(), picFullOrig_.height(), lSkjermBredde, lSkjermHoyde, lNyBredde,
                        lNyHoyde);
        // FitSize has already kept the proportions, so the image is scaled to exactly those two
        // sides.
        tilpasset = picFullOrig_.scaled(lNyBredde, lNyHoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImage flate(picFull_->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the borders round the picture must be filled first.
    flate.fill(Qt::black);
    QPainter dc(&flate);
    dc.drawImage(Midtstilt(lSkjermBredde, lNyBredde), Midtstilt(lSkjermHoyde, lNyHoyde), tilpasset);
    dc.end();
    PersistentSurface::Keep(picFull_, flate);
}

void frmSkjermSpar::keyPressEvent(QKeyEvent* hendelse)
{
    // Escape is taken here because QDialog would answer it with reject() and bypass Lukk.
    if (hendelse->key() == Qt::Key_Escape)
        Lukk();
    else if (hendelse->key() == Qt::Key_S)
        VisSortHvitt();
    else
        QDialog::keyPressEvent(hendelse);
}

void frmSkjermSpar::VisSortHvitt()
{
    const platform::Timeglass timeglass;
    if (sortHvitt_) {
        PersistentSurface::Keep(picFull_, picFullOrig_);
        sortHvitt_ = false;
        return;
    }
    // The colour picture must be saved before LagSortHvitt changes the surface; the next press of
    // S puts it back.
    picFullOrig_ = PersistentSurface::Kept(picFull_);
    sortHvitt_ = true;
    LagSortHvitt(picFull_);
}

void frmSkjermSpar::mouseReleaseEvent(QMouseEvent* hendelse)
{
    if (hendelse->button() == Qt::LeftButton && rect().contains(hendelse->position().toPoint()))
        Klikk();
}

bool frmSkjermSpar::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (objekt == picFull_ && hendelse->type() == QEvent::MouseButtonRelease) {
        const auto* mus = static_cast<QMouseEvent*>(hendelse);
        if (mus->button() == Qt::LeftButton && picFull_->rect().contains(mus->position().toPoint())) {
            Klikk();
            // Stops the event here. Otherwise it could go on to the dialog's mouseReleaseEvent and
            // count as a second click.
            return true;
        }
    }
    return QDialog::eventFilter(objekt, hendelse);
}

void frmSkjermSpar::Klikk()
{
    if (!bestilling_.Panorer)
        Lukk();
}

void frmSkjermSpar::Lukk()
{
    // Hiding and then running the waiting events takes the picture off the screen before the
    // closing work starts.
    hide();
    platform::DoEvents();
    close();
}

void frmSkjermSpar::closeEvent(QCloseEvent* hendelse)
{
    Unload();
    QDialog::closeEvent(hendelse);
}

void frmSkjermSpar::Unload()
{
    // Both closeEvent and the destructor come here, so a normal close makes two calls; the second
    // does nothing.
    if (lukket_)
        return;
    lukket_ = true;
    Tilstand().FullskjermAktiv = false;
}

void frmSkjermSpar::Panorer(QPoint forskyvning)
{
    const BrisnaTilstand& t = Tilstand();
    // The offset counts from the stored start, not from the last position: from -1040, offsets of
    // -100 and then -150 give -1140 and then -1190. The caller must therefore pass the whole
    // distance since the start.
    picFull_->move(QPoint(t.FullskjermVenstre, t.FullskjermTopp) + forskyvning);
}

} // namespace brisna
