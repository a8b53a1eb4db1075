#include "brisna/overview/frmOversikt.h"
#include "brisna/overview/tests/OversiktFixtur.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/print/VbPrinter.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_oversikt_kontaktark_test {

namespace {

using brisna::frmOversikt;

enum { SkrivUt = 0, Retning, ZoomUt, ZoomInn, Lukk };

// A main window whose active tab is "Ferie" unless a test names another.
struct Hovedvindu : brisna_test::FalskHovedvindu {
    QString fane = QStringLiteral("Ferie");
    QString AktivFaneTekst() override { return fane; }
};

class frmOversiktKontaktarkTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        oversikt_test::OversiktStart(path(QStringLiteral("cache/")), path(QStringLiteral("data")));
        platform::PrinterReset();
        // The preview measures the page the printer has: A4 less 10 mm all round.
        testing_support::PrintToPdf(path(QStringLiteral("ut/forhandsvist.pdf")))(
            platform::Printer().device());
    }

    void TearDown() override
    {
        for (const QPointer<frmOversikt>& vindu : std::as_const(vinduer_))
            delete vindu.data();
        platform::PrinterReset();
        brisna::FargeTemaPalettTom();
        TempHome::TearDown();
    }

    // Pictures of 40 × 30 under the names given as bytes.
    QStringList Bilder(const QList<QByteArray>& navn)
    {
        QStringList filer;
        for (const QByteArray& n : navn)
            filer << writeFile(QStringLiteral("bilder/") + platform::DecodeFileName(n),
                               image_fixtures::Encoded(image_fixtures::Quarters(40, 30), "png"));
        return filer;
    }

    QStringList Bilder(int antall)
    {
        QList<QByteArray> navn;
        for (int i = 0; i < antall; ++i)
            navn << QStringLiteral("bilde%1.png").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        return Bilder(navn);
    }

    frmOversikt& Apne(const QStringList& filer, int S = 150)
    {
        brisna::Tilstand().StanderMinibilde = brisna::Tilstand().MinibildeHoyde = S;
        brisna::Tilstand().Filbuffer = filer;
        auto* vindu = new frmOversikt(hoved_, nullptr);
        QSignalSpy lest(vindu, &frmOversikt::LestFerdig);
        vindu->resize(1000, 700);
        vindu->show();
        EXPECT_TRUE(lest.wait(20000));
        vinduer_ << vindu;
        EXPECT_EQ(vindu->Cellene().MiniBredde(), S);
        return *vindu;
    }

    // The tool command with the print dialog answered by a PDF file; its words page by page.
    QList<QList<testing_support::PdfWord>> Skriv(const std::function<void()>& kommando,
                                                 const QList<int>& meldinger = {})
    {
        const QString pdf = path(QStringLiteral("ut/ark%1.pdf").arg(++utskrifter_));
        for (int svar : meldinger)
            svar_->answerMessage(svar);
        svar_->answerPrint(testing_support::PrintToPdf(pdf));
        kommando();
        EXPECT_EQ(svar_->remaining(), 0);
        sider_ = testing_support::PdfPageSizes(pdf);
        return testing_support::PdfWords(pdf);
    }

    static QStringList Tekster(const QList<testing_support::PdfWord>& side)
    {
        QStringList tekster;
        for (const auto& ord : side)
            tekster << ord.text;
        return tekster;
    }

    static QImage Side(const frmOversikt& vindu)
    {
        return vindu.picPrintBoks()->picPrint()->pixmap().toImage();
    }

    // The printable area as the printer measures it, upright or turned, in preview pixels.
    static QSize Sidestorrelse(double F, bool landskap = false)
    {
        platform::VbPrinter& skriver = platform::Printer();
        skriver.setScaleMode(platform::vbPoints);
        const QSizeF a4(skriver.ScaleWidth(), skriver.ScaleHeight());
        EXPECT_NEAR(a4.width() + a4.height(), (190 + 277) / 25.4 * 72, 2);
        const QSizeF side = landskap == (a4.width() > a4.height()) ? a4 : a4.transposed();
        return {int(std::lround(side.width() / F)), int(std::lround(side.height() / F))};
    }

    static void Klikk(frmOversikt& vindu, int knapp, int ganger = 1)
    {
        for (int i = 0; i < ganger; ++i)
            QTest::mouseClick(vindu.picPrintBoks()->zqbPrintT(knapp), Qt::LeftButton);
    }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    Hovedvindu hoved_;
    QList<QPointer<frmOversikt>> vinduer_;
    QList<QSizeF> sider_;
    int utskrifter_ = 0;
};

// The preview shows the first page at F 1.4 over the grid: placeholders where the names,
// dates and page number go, the sheet's page count in the status bar.
TEST_F(frmOversiktKontaktarkTest, ThePreviewShowsPageOneWithPlaceholders)
{
    frmOversikt& vindu = Apne(Bilder(26));
    ASSERT_TRUE(vindu.Verktoyknapp(frmOversikt::Forhandsvis)->isEnabled());
    QTest::mouseClick(vindu.Verktoyknapp(frmOversikt::Forhandsvis), Qt::LeftButton);
    ASSERT_TRUE(vindu.picPrintBoks()->isVisible());
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Totalt 3 side(r)"));
    const double F = 1.4;
    const QImage side = Side(vindu);
    ASSERT_EQ(side.size(), Sidestorrelse(F));
    EXPECT_EQ(vindu.picPrintBoks()->geometry(), QRect(0, 0, 1000, 700 - 22));

    // The same texts written by hand in the preview's font at the places of the first and the
    // last cell of page one, and of the page number.
    QImage ventet(side.size(), QImage::Format_RGB32);
    ventet.fill(Qt::white);
    QPainter dc(&ventet);
    QFont skrift(QStringLiteral("Arial"));
    skrift.setPointSizeF(6);
    dc.setFont(skrift);
    const double hoyde = QFontMetricsF(skrift, &ventet).height();
    const double ascent = QFontMetricsF(skrift, &ventet).ascent();
    QList<QRectF> felt;
    const auto skriv = [&](QPointF topp, const QString& tekst) {
        dc.drawText(QPointF(topp.x(), topp.y() + ascent), tekst);
        felt << QRectF(topp + QPointF(0, 2),
                       QSizeF(QFontMetricsF(skrift, &ventet).horizontalAdvance(tekst), hoyde - 3));
    };
    // The date runs over the cell's foot, so the frames go in too.
    for (const QPointF celle : {QPointF(25, 30), QPointF(25 + 2 * 156, 30 + 3 * 167)}) {
        dc.drawRect(QRectF(celle / F, QSizeF(150, 150) / F));
        skriv(QPointF(celle.x() / F + 2, celle.y() / F), QStringLiteral("xxxxxx.xxx"));
        skriv(QPointF(celle.x() / F + 2, (celle.y() + 150 - 7.5) / F), QStringLiteral("xx.xx.xx"));
    }
    skriv(QPointF(side.width() / 2.0, side.height() - 10 / F), QStringLiteral("xxxx x "));
    dc.end();
    for (const QRectF& f : felt) {
        const QRect r = f.toAlignedRect().adjusted(1, 0, -1, 0);
        EXPECT_EQ(side.copy(r), ventet.copy(r)) << r.x() << "," << r.y();
    }
    // Page one ends after its twelfth cell: nothing stands where a thirteenth would.
    const QRect fjortende(int(25 / F), int((30 + 4 * 167) / F), int(150 / F), int(20 / F));
    EXPECT_EQ(side.copy(fjortende), ventet.copy(fjortende));
}

// The page is centred below the preview's tool bar where the window has room for it; in a
// window lower than the page it starts right below the tool bar, so that its heading and first
// row are what the user sees.
TEST_F(frmOversiktKontaktarkTest, APageTallerThanTheWindowShowsItsTop)
{
    frmOversikt& vindu = Apne(Bilder(3));
    const QSize side = Sidestorrelse(1.4);
    const struct {
        const char* hva;
        int hoyde;
        int topp;
    } tilfeller[] = {
        {"room for the page", 700, (700 - 22 - side.height()) / 2 + 24},
        {"lower than the page", 450, 49},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        vindu.resize(1000, t.hoyde);
        vindu.Knapp(QStringLiteral("forhandsvis"));
        ASSERT_TRUE(vindu.picPrintBoks()->isVisible());
        const QWidget* verktoy = vindu.picPrintBoks()->zqbPrintT(0)->parentWidget();
        EXPECT_EQ(vindu.picPrintBoks()->picPrint()->y(), t.topp);
        EXPECT_GT(vindu.picPrintBoks()->picPrint()->y(), verktoy->geometry().bottom());
        Klikk(vindu, Lukk);
    }
}

// On screen as on paper the heading ends above the first row: at every zoom step no ink of it,
// descenders included, reaches the row of the first cells' frame line.
TEST_F(frmOversiktKontaktarkTest, TheHeadingOnScreenEndsAboveTheFirstRow)
{
    hoved_.fane = QStringLiteral("Gjøvik og Bygdøy");
    frmOversikt& vindu = Apne(Bilder(3));
    vindu.Knapp(QStringLiteral("forhandsvis"));
    Klikk(vindu, ZoomInn, 2);
    for (int steg = 0; steg <= 7; ++steg) {
        if (steg > 0)
            Klikk(vindu, ZoomUt);
        const double F = vindu.picPrintBoks()->Faktor();
        SCOPED_TRACE(F);
        const QImage side = Side(vindu);
        // The third cell's left frame line stands right of the heading; its top is the row's.
        const int x = int(std::lround((25 + 2 * 156) / F));
        int ramme = -1;
        for (int y = 0; y < side.height() / 2 && ramme < 0; ++y)
            for (int dx = -1; dx <= 1 && ramme < 0; ++dx)
                if (qGray(side.pixel(x + dx, y)) < 128)
                    ramme = y;
        ASSERT_GT(ramme, 0);
        // Left of that line the rows above the frame hold the heading alone: its ink, then at
        // least one blank row before the frame.
        const auto blank = [&](int y) {
            for (int px = 0; px < x - 2; ++px)
                if (qGray(side.pixel(px, y)) < 192)
                    return false;
            return true;
        };
        int forste = -1;
        int siste = -1;
        for (int y = 0; y < ramme; ++y) {
            if (blank(y))
                continue;
            forste = forste < 0 ? y : forste;
            siste = y;
        }
        ASSERT_GE(forste, 0) << "the heading is drawn";
        EXPECT_LT(siste, ramme - 1) << "the heading's ink runs from row " << forste << " into the frame at "
                                    << ramme;
    }
}

// Zoom out and in move F by 0.2 within 1.0 and 2.4, and the page's size follows; the wheel
// zooms too, and Esc closes the preview, not the window.
TEST_F(frmOversiktKontaktarkTest, ZoomStaysWithinItsBoundsAndEscClosesThePreview)
{
    frmOversikt& vindu = Apne(Bilder(3));
    vindu.Knapp(QStringLiteral("forhandsvis"));
    const struct {
        int knapp;
        int ganger;
        double F;
    } steg[] = {{ZoomInn, 2, 1.0}, {ZoomInn, 1, 1.0}, {ZoomUt, 3, 1.6}, {ZoomUt, 6, 2.4}, {ZoomUt, 1, 2.4}};
    for (const auto& s : steg) {
        Klikk(vindu, s.knapp, s.ganger);
        EXPECT_NEAR(vindu.picPrintBoks()->Faktor(), s.F, 1e-9);
        EXPECT_EQ(Side(vindu).size(), Sidestorrelse(s.F));
    }
    const auto hjul = [&vindu](int avstand) {
        QWheelEvent hendelse(QPointF(50, 100), vindu.mapToGlobal(QPointF(50, 100)), QPoint(),
                             QPoint(0, avstand), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&vindu, &hendelse);
    };
    hjul(-120);
    EXPECT_NEAR(vindu.picPrintBoks()->Faktor(), 2.2, 1e-9) << "towards the user zooms in";
    hjul(120);
    EXPECT_NEAR(vindu.picPrintBoks()->Faktor(), 2.4, 1e-9);

    QTest::keyClick(&vindu, Qt::Key_Escape);
    EXPECT_FALSE(vindu.picPrintBoks()->isVisible());
    EXPECT_TRUE(vindu.picPrintBoks()->picPrint()->pixmap().isNull());
    EXPECT_EQ(vindu.Statusfelt(0), QString());
    EXPECT_TRUE(vindu.isVisible());
    vindu.close();
    // F lives on in the settings.
    EXPECT_EQ(brisna::Les(brisna::innstilling::OversiktFaktor).toDouble(), 2.4);
}

// A page of vanished images prints the heading and the page number alone; the preview counts
// one page.
TEST_F(frmOversiktKontaktarkTest, VanishedImagesLeaveTheHeadingAlone)
{
    const QStringList filer = Bilder(5);
    frmOversikt& vindu = Apne(filer);
    vindu.Merkingen().MerkAlle();
    for (const QString& fil : filer)
        platform::RemoveFile(fil);
    vindu.Cellene().MerkMerkedeSlettet();
    vindu.picPrintBoks()->MinibilderVisAlle();
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Totalt 1 side(r)"));
    const auto ord = Skriv([&vindu] { vindu.Knapp(QStringLiteral("skriv ut")); });
    EXPECT_EQ(svar_->questions().size(), 1) << "no marks left: no question";
    ASSERT_EQ(ord.size(), 1);
    EXPECT_EQ(Tekster(ord[0]),
              QStringList({QStringLiteral("Bilder"), QStringLiteral("i"), QStringLiteral("listen"),
                           QStringLiteral("Ferie"), QStringLiteral("Side"), QStringLiteral("1")}));
}

// Twenty-four cells fill two pages: two pages numbered, no third.
TEST_F(frmOversiktKontaktarkTest, TwoFullPagesPrintAsTwo)
{
    frmOversikt& vindu = Apne(Bilder(24));
    vindu.picPrintBoks()->MinibilderVisAlle();
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Totalt 2 side(r)"));
    const auto ord = Skriv([&vindu] { vindu.Knapp(QStringLiteral("skriv ut")); });
    ASSERT_EQ(ord.size(), 2);
    EXPECT_EQ(sider_.size(), 2);
    for (int s = 0; s < 2; ++s) {
        const QStringList tekster = Tekster(ord[s]);
        EXPECT_EQ(tekster.filter(QStringLiteral(".png")).size(), 12);
        EXPECT_TRUE(tekster.contains(QString::number(s + 1)));
        EXPECT_EQ(tekster.contains(QStringLiteral("Bilder")), s == 0);
    }
}

// With marks the print asks which: Yes the marked ones, No all, Cancel nothing. The marked
// sheet skips the unmarked thumbnails of the page and still numbers its page.
TEST_F(frmOversiktKontaktarkTest, WithMarksThePrintAsksWhichToPrint)
{
    brisna::Lagre(brisna::innstilling::MaxThumbnails, 3);
    const QStringList filer = Bilder(8);
    frmOversikt& vindu = Apne(filer);
    vindu.Merkingen().MerkAlle();
    // The page grows to all eight; the first three stay marked.
    brisna::Tilstand().MaxThumbnails = 8;
    vindu.Knapp(QStringLiteral("skan"));
    ASSERT_EQ(vindu.Cellene().AntallCeller(), 8);
    ASSERT_EQ(vindu.Bildene().Merkede().size(), 3);

    const auto merket = Skriv([&vindu] { vindu.Knapp(QStringLiteral("skriv ut")); }, {platform::vbYes});
    const platform::DialogQuestion sporsmal = svar_->questions().value(0);
    EXPECT_EQ(sporsmal.title, QStringLiteral("Forhåndsvisning"));
    EXPECT_EQ(sporsmal.text,
              QStringLiteral("Det er 3 merkede bilder, vil du skrive ut bare de som er merket?\n"
                             "Trykk Nei for å skrive ut alle."));
    EXPECT_EQ(sporsmal.style, platform::vbYesNoCancel + platform::vbDefaultButton2);
    ASSERT_EQ(merket.size(), 1);
    EXPECT_EQ(Tekster(merket[0]).filter(QStringLiteral(".png")),
              QStringList({QStringLiteral("bilde00.png"), QStringLiteral("bilde01.png"),
                           QStringLiteral("bilde02.png")}));
    EXPECT_TRUE(Tekster(merket[0]).contains(QStringLiteral("Side")));

    const auto alle = Skriv([&vindu] { vindu.Knapp(QStringLiteral("skriv ut")); }, {platform::vbNo});
    ASSERT_EQ(alle.size(), 1);
    EXPECT_EQ(Tekster(alle[0]).filter(QStringLiteral(".png")).size(), 8);

    const qsizetype spurt = svar_->questions().size();
    svar_->answerMessage(platform::vbCancel);
    vindu.Knapp(QStringLiteral("skriv ut"));
    EXPECT_EQ(svar_->questions().size(), spurt + 1) << "Cancel asks for no printer";

    // The preview of the marked images prints the marked ones from its own button.
    vindu.Knapp(QStringLiteral("forhandsvis"));
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Totalt 1 side(r)"));
    const auto forhandsvist = Skriv([&vindu] { Klikk(vindu, SkrivUt); });
    ASSERT_EQ(forhandsvist.size(), 1);
    EXPECT_EQ(Tekster(forhandsvist[0]).filter(QStringLiteral(".png")).size(), 3);
    EXPECT_FALSE(vindu.picPrintBoks()->isVisible());
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Totalt 1 side(r)")) << "the status text stays";
}

// A name of L characters prints whole, one of L + 1 as its end behind "..."; a name that is
// not UTF-8 prints as the grid shows it, with its file's date.
TEST_F(frmOversiktKontaktarkTest, LongNamesKeepTheirEndAndLatin1NamesTheirDate)
{
    // At 150 the cell holds 56 characters.
    const QByteArray hel = QByteArray(52, 'a') + ".png";
    const QByteArray lang = "b" + QByteArray(52, 'c') + ".png";
    const QStringList filer = Bilder({hel, lang, QByteArray("sm\xF8rbr\xF8\x64.png")});
    frmOversikt& vindu = Apne(filer);
    const auto ord = Skriv([&vindu] { vindu.picPrintBoks()->MinibilderUtskriftAlle(); });
    ASSERT_EQ(ord.size(), 1);
    const QStringList tekster = Tekster(ord[0]);
    EXPECT_TRUE(tekster.contains(QString::fromLatin1(hel))) << tekster.join(u' ').toStdString();
    EXPECT_TRUE(tekster.contains(QString(49, u'c') + QStringLiteral(".png...")))
        << tekster.join(u' ').toStdString();
    EXPECT_FALSE(tekster.contains(QString::fromLatin1(lang)));
    EXPECT_TRUE(tekster.contains(vindu.Cellene().Tittel(2)->text())) << tekster.join(u' ').toStdString();
    const QString idag = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(tekster.filter(idag).size(), 3) << "each file's date, the Latin-1 one's too";
    EXPECT_TRUE(tekster.contains(QStringLiteral("Ferie")));
}

// "Retning" turns the page: the preview's width and height swap, the cells a page follow,
// and the print comes out on the turned paper.
TEST_F(frmOversiktKontaktarkTest, OrientationSwapsThePage)
{
    // At 120: four cells a row and five rows upright, six a row and three rows turned.
    frmOversikt& vindu = Apne(Bilder(40), 120);
    vindu.Knapp(QStringLiteral("forhandsvis"));
    EXPECT_EQ(Side(vindu).size(), Sidestorrelse(1.4));
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Totalt 2 side(r)"));
    Klikk(vindu, Retning);
    EXPECT_EQ(Side(vindu).size(), Sidestorrelse(1.4, true));
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Totalt 3 side(r)"));
    const auto ord = Skriv([&vindu] { Klikk(vindu, SkrivUt); });
    ASSERT_EQ(sider_.size(), 3);
    for (const QSizeF& s : sider_)
        EXPECT_GT(s.width(), s.height());
    EXPECT_EQ(Tekster(ord[0]).filter(QStringLiteral(".png")).size(), 18);
}

// The margin handles move the cells: the left one sideways within half the page, the top one
// down from where the heading still fits; the paper follows what the preview showed.
TEST_F(frmOversiktKontaktarkTest, MarginHandlesMoveTheCells)
{
    frmOversikt& vindu = Apne(Bilder(1));
    vindu.picPrintBoks()->MinibilderVisAlle();
    const double F = vindu.picPrintBoks()->Faktor();
    const auto dra = [](QWidget* handtak, QPoint flytt) {
        const QPoint fra(4, 4);
        QMouseEvent ned(QEvent::MouseButtonPress, fra, handtak->mapToGlobal(fra), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handtak, &ned);
        QMouseEvent flytter(QEvent::MouseMove, fra + flytt, handtak->mapToGlobal(fra + flytt), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handtak, &flytter);
        QMouseEvent opp(QEvent::MouseButtonRelease, fra, handtak->mapToGlobal(fra), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handtak, &opp);
    };
    const int venstre = int(std::lround(25 / F));
    const int topp = int(std::lround(30 / F));
    EXPECT_EQ(vindu.picPrintBoks()->imgMarg(0)->x() + 4, venstre);
    EXPECT_EQ(vindu.picPrintBoks()->imgMarg(1)->y() + 4, topp);
    dra(vindu.picPrintBoks()->imgMarg(0), QPoint(50, 0));
    dra(vindu.picPrintBoks()->imgMarg(1), QPoint(0, -100));
    EXPECT_EQ(vindu.picPrintBoks()->imgMarg(0)->x() + 4, venstre + 50);
    EXPECT_EQ(vindu.picPrintBoks()->imgMarg(1)->y() + 4, int(std::ceil(15 / F)))
        << "the heading keeps its room";
    const QImage side = Side(vindu);
    const int y = int(std::ceil(15 / F));
    // The cell's frame is the first ink across the middle of its row.
    const int rad = int((std::round(y * F) + 75) / F);
    int blekk = 0;
    while (blekk < side.width() && side.pixel(blekk, rad) == qRgb(255, 255, 255))
        ++blekk;
    EXPECT_NEAR(blekk, std::round((venstre + 50) * F) / F, 1);

    dra(vindu.picPrintBoks()->imgMarg(0), QPoint(2000, 0));
    EXPECT_EQ(vindu.picPrintBoks()->imgMarg(0)->x() + 4, side.width() / 2);

    // Zooming leaves the paper's margins as they were.
    Klikk(vindu, ZoomUt);
    EXPECT_EQ(vindu.picPrintBoks()->imgMarg(0)->x() + 4,
              int(std::lround(std::round(side.width() / 2 * F) / vindu.picPrintBoks()->Faktor())));
    const auto ord = Skriv([&vindu] { vindu.picPrintBoks()->MinibilderUtskriftAlle(); });
    ASSERT_EQ(ord.size(), 1);
    const QStringList tekster = Tekster(ord[0]);
    const int navn = int(tekster.indexOf(QStringLiteral("bilde00.png")));
    ASSERT_GE(navn, 0);
    EXPECT_NEAR(ord[0][navn].x, 10 / 25.4 * 72 + std::round(side.width() / 2 * F) + 1, 1.5);
    EXPECT_NEAR(ord[0][navn].y, 10 / 25.4 * 72 + std::round(y * F) + 0.5, 1.5);
}

// A printer that cannot take the document shows the printer box, and the preview's print
// leaves the preview closed.
TEST_F(frmOversiktKontaktarkTest, APrinterFailureShowsThePrinterBox)
{
    frmOversikt& vindu = Apne(Bilder(2));
    vindu.picPrintBoks()->MinibilderVisAlle();
    const QString fil = writeFile(QStringLiteral("ingen-mappe"), QByteArray("x"));
    svar_->answerPrint(testing_support::PrintToPdf(fil + QStringLiteral("/ark.pdf")));
    svar_->answerMessage(platform::vbOK);
    Klikk(vindu, SkrivUt);
    ASSERT_EQ(svar_->questions().size(), 2);
    const platform::DialogQuestion boks = svar_->questions().at(1);
    EXPECT_EQ(boks.text, QStringLiteral("Det oppstod en feil ved forsøk på utskrift, sjekk at skriver og "
                                        "skriverdrivere er riktig installert."));
    EXPECT_EQ(boks.style, platform::vbCritical);
    EXPECT_FALSE(vindu.picPrintBoks()->isVisible());
}

} // namespace

} // namespace frm_oversikt_kontaktark_test
