// Marks on the thumbnails: toggling one, all or none, the rubber band, the buttons and menu
// items that follow the marks, and the blinking frame of the active image.
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iForhandsvisning.h"
#include "brisna/overview/frmOversikt.h"
#include "controls/zqTButton.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>

namespace brisna {

namespace {

const QColor Merkefarge(253, 180, 89);
constexpr int BlinkTid = 750;
// "2 - 6" compares this many pictures at the most.
constexpr int FlestSammenlignet = 6;

} // namespace

void frmOversikt::KobleMerking()
{
    tmrMrk_.setInterval(BlinkTid);
    connect(&tmrMrk_, &QTimer::timeout, this, &frmOversikt::tmrMrk_Timer);
    tmrMrk_.start();
    shpSelect_ = new QRubberBand(QRubberBand::Rectangle, picBoksInn_);
    shpSelect_->setObjectName(QStringLiteral("shpSelect"));
    shpSelect_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpSelect_->hide();

    QAction* merk = Menypunkt(QStringLiteral("mnuMenyMerk"));
    connect(merk, &QAction::triggered, this, [this] { lblTittel_MouseUp(aktivCelle_, Qt::LeftButton); });
    connect(Menypunkt(QStringLiteral("mnuMenyMerkAlle")), &QAction::triggered, this, &frmOversikt::MerkAlle);
    QAction* krymp = Menypunkt(QStringLiteral("mnuMenyKrymp"));
    krymp->setCheckable(true);
    connect(krymp, &QAction::triggered, this, &frmOversikt::mnuMenyKrymp_Click);
    connect(mnuMeny_, &QMenu::aboutToShow, this, &frmOversikt::mnuMeny_Apnes);
}

void frmOversikt::mnuMeny_Apnes()
{
    const bool merket = !bilder_.Merkede().isEmpty();
    // The first item speaks of the active image: marking it, or taking its mark away.
    QAction* merk = Menypunkt(QStringLiteral("mnuMenyMerk"));
    merk->setEnabled(!leser_ && Virker(aktivCelle_));
    if (merk->isEnabled())
        merk->setText(bilder_.VisesMerket(aktivCelle_) ? QStringLiteral("&Avmerk bildet")
                                                       : QStringLiteral("&Merk bildet"));
    Menypunkt(QStringLiteral("mnuMenyMerkAlle"))->setEnabled(!leser_ && !celler_.empty());
    mnuVisMerkede_->setEnabled(merket && !leser_);
    QAction* krymp = Menypunkt(QStringLiteral("mnuMenyKrymp"));
    krymp->setEnabled(true);
    krymp->setChecked(krympBildet_);
}

// The menu item and the "Krymp" button are one switch.
void frmOversikt::mnuMenyKrymp_Click()
{
    zqbTopp_[KrympKnapp]->setValue(!krympBildet_);
    krympBildet_ = zqbTopp_[KrympKnapp]->Value();
    Menypunkt(QStringLiteral("mnuMenyKrymp"))->setChecked(krympBildet_);
}

void frmOversikt::FargTittel(QLabel* tittel, bool bMerket)
{
    QPalette palett = tittel->palette();
    palett.setColor(QPalette::Window, bMerket ? Merkefarge : QApplication::palette().color(QPalette::Button));
    palett.setColor(QPalette::WindowText, Qt::black);
    tittel->setPalette(palett);
}

bool frmOversikt::Virker(int i) const
{
    return i >= 0 && i < int(celler_.size()) && bilder_.Virker(i);
}

void frmOversikt::lblTittel_MouseUp(int i, Qt::MouseButton Button)
{
    if (!Virker(i))
        return;
    if (Button == Qt::LeftButton)
        VeksleMerke(i);
    else if (Button == Qt::RightButton)
        imgMini_MouseUp(i, Qt::RightButton);
}

void frmOversikt::VeksleMerke(int i)
{
    Celle& celle = celler_[size_t(i)];
    if (bilder_.Veksle(i)) {
        if (!celle.imgMini->pixmap().isNull())
            celle.imgMini->show();
        VelgCelle(i);
    } else {
        if (visMerkede_)
            celle.imgMini->hide();
        TomForhandsvisning();
        Tilstand().AktivFil.clear();
    }
    MerkingKnapper();
}

void frmOversikt::MerkAlle()
{
    if (leser_)
        return;
    bilder_.MerkSiden();
    for (int i = 0; i < int(celler_.size()); ++i) {
        Celle& celle = celler_[size_t(i)];
        if (Virker(i) && !celle.imgMini->pixmap().isNull())
            celle.imgMini->show();
    }
    if (aktivBildefil_.isEmpty())
        VelgCelle(0);
    MerkingKnapper();
}

void frmOversikt::FjernMerking()
{
    try {
        if (bilder_.Merkede().size() > FlestSammenlignet &&
            platform::MsgBox(QStringLiteral("Vil du avmerke alle merkede bilder?"),
                             platform::vbQuestion + platform::vbYesNo, {}, this) == platform::vbNo)
            return;
        bilder_.FjernMerkene();
        TomForhandsvisning();
        Tilstand().AktivFil.clear();
        MerkingKnapper();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_FjernMerking"), feil);
    }
}

// The captions take their colours from the marks, and the buttons follow their number.
void frmOversikt::MerkingKnapper()
{
    MerkedeEndret();
    if (!bilder_.Merkede().isEmpty())
        for (int i : {Jpeg, Vis})
            zqbTopp_[size_t(i)]->setEnabled(true);
    SammenlignKnapp();
}

void frmOversikt::SammenlignKnapp()
{
    const qsizetype antall = bilder_.Merkede().size();
    zqbTopp_[Sammenlign]->setEnabled(antall >= 2 && antall <= FlestSammenlignet);
}

// The preview shows the active file; with the marks gone it shows nothing.
void frmOversikt::TomForhandsvisning()
{
    if (iForhandsvisning* visning = Vinduer().Forhandsvisning.Apen())
        visning->Tom();
}

// The comparison window takes the marked pictures of this page.
void frmOversikt::SammenlignBilder()
{
    QStringList& buffer = Tilstand().Filbuffer;
    buffer.clear();
    for (int i = 0; i < int(celler_.size()); ++i)
        if (bilder_.VisesMerket(i))
            buffer.append(bilder_.SideSti(i));
    Vinduer().Sammenligning.apne(hoved_);
}

void frmOversikt::tmrMrk_Timer()
{
    rammeFarge_ = rammeFarge_ == QColor(Qt::red) ? QColor(Qt::yellow) : QColor(Qt::red);
    shp1_->setStyleSheet(
        QStringLiteral("border: 2px solid %1; background: transparent;").arg(rammeFarge_.name()));
}

// A thumbnail is inside the band when the band covers its centre, so a band over a thin edge
// of it catches nothing.
void frmOversikt::RammeVelg(const QRect& Ramme)
{
    rammeTreff_.clear();
    for (int i = 0; i < int(celler_.size()); ++i) {
        if (!Virker(i))
            continue;
        const QRect bilde = Minibildeflate(i);
        const double midtX = bilde.x() + bilde.width() / 2.0;
        const double midtY = bilde.y() + bilde.height() / 2.0;
        if (Ramme.left() <= midtX && midtX <= Ramme.right() && Ramme.top() <= midtY &&
            midtY < Ramme.bottom()) {
            rammeTreff_.append(i);
            if (!rammeTreffForrige_.contains(i))
                rammeTreffForrige_.append(i);
            bilder_.RammeInn(i);
        }
    }
    for (int i : std::as_const(rammeTreffForrige_))
        if (!rammeTreff_.contains(i))
            bilder_.RammeUt(i);
    VisMerkene();
}

void frmOversikt::MerkRamme(const QList<int>& celler)
{
    for (int i : celler)
        if (Virker(i))
            bilder_.Merk(bilder_.SideSti(i));
    bilder_.RammeSlipp();
    MerkingKnapper();
    rammeTreff_.clear();
}

// Where the thumbnail stands; a cell without a picture answers with its whole box.
QRect frmOversikt::Minibildeflate(int i) const
{
    const Celle& celle = celler_[size_t(i)];
    if (!celle.imgMini->pixmap().isNull())
        return celle.imgMini->geometry();
    const QRect tittel = celle.lblTittel->geometry();
    return {tittel.x(), tittel.y() - miniHoyde_ - 1, miniBredde_, miniHoyde_};
}

// Pressing on the inner area starts a band, dragging with the left button draws it, and
// letting go marks what it holds.
void frmOversikt::picBoksInn_Mus(const QMouseEvent& mus)
{
    const QPoint punkt = mus.position().toPoint();
    if (mus.type() == QEvent::MouseButtonPress) {
        rammeTreffForrige_.clear();
        bilder_.RammeSlipp();
        rammeStart_ = punkt;
    } else if (mus.type() == QEvent::MouseMove && mus.buttons().testFlag(Qt::LeftButton)) {
        const QRect ramme = QRect(rammeStart_, punkt).normalized();
        shpSelect_->setGeometry(ramme);
        shpSelect_->show();
        RammeVelg(ramme);
    } else if (mus.type() == QEvent::MouseButtonRelease && mus.button() == Qt::LeftButton) {
        shpSelect_->hide();
        MerkRamme(rammeTreff_);
    }
}

} // namespace brisna
