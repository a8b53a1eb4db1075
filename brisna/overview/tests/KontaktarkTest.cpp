#include "brisna/overview/Kontaktark.h"

#include "platform/files/PathCodec.h"
#include "platform/print/VbPrinter.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"

#include <QDateTime>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace brisna::kontaktark {
namespace {

using testing_support::PdfWord;

// The printable area of the test printer (A4 less 10 mm all round) and where it starts on
// the sheet, in points.
constexpr double Kant = 10 / 25.4 * 72;
const QSizeF A4(190 / 25.4 * 72, 277 / 25.4 * 72);

class KontaktarkTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        platform::PrinterReset();
    }
    void TearDown() override
    {
        platform::PrinterReset();
        TempHome::TearDown();
    }

    // A sheet of n cells of 150 × 100 pictures whose names count them.
    static Ark Ark_(int n, int S = 150)
    {
        Ark ark;
        ark.S = S;
        ark.overskrift = QStringLiteral("Bilder i listen Ferie");
        for (int k = 0; k < n; ++k)
            ark.celler.append(
                {k, image_fixtures::Quarters(S, S * 2 / 3), QStringLiteral("bilde%1.jpg").arg(k), QString()});
        return ark;
    }

    // The sheet printed to a PDF of its own, its words page by page.
    QList<QList<PdfWord>> Skriv(const Ark& ark, const QString& navn = QStringLiteral("ark.pdf"))
    {
        const QString pdf = path(QStringLiteral("ut/") + navn);
        testing_support::PrintToPdf(pdf)(platform::Printer().device());
        SkrivUt(platform::Printer(), ark);
        sider_ = testing_support::PdfPageSizes(pdf).size();
        return testing_support::PdfWords(pdf);
    }

    static const PdfWord* Ord(const QList<PdfWord>& side, const QString& tekst)
    {
        for (const PdfWord& ord : side)
            if (ord.text == tekst)
                return &ord;
        return nullptr;
    }

    qsizetype sider_ = 0;
};

// L is S × 37 / 100 with halves to the even neighbour; a longer name keeps its last L − 3
// characters behind "...".
TEST_F(KontaktarkTest, NamesLongerThanTheCellHoldsKeepTheirEnd)
{
    const struct {
        int S;
        int L;
    } tilfeller[] = {{60, 22}, {90, 33}, {150, 56}, {250, 92}, {270, 100}, {300, 111}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.S);
        EXPECT_EQ(Navnegrense(t.S), t.L);
        const QString hel = QStringLiteral("x").repeated(t.L - 4) + QStringLiteral(".jpg");
        EXPECT_EQ(Navn(hel, t.S), hel);
        const QString lang = QStringLiteral("A") + hel;
        const QString kort = Navn(lang, t.S);
        EXPECT_EQ(kort, hel.right(t.L - 3) + QStringLiteral("..."));
        EXPECT_EQ(kort.size(), t.L);
    }
}

// The first page's share of cells goes into the sheet as many times as it takes; a sheet that
// ends on a full page gets no empty page after it, and every page carries its number.
TEST_F(KontaktarkTest, PagesHoldTheFirstPagesShareAndEveryOneIsNumbered)
{
    // At 150 points with margins 25/30: three cells a row, four rows a page.
    EXPECT_EQ(CellerForsteSide(Ark_(100), A4, 100), 12);
    const struct {
        int celler;
        int sider;
    } tilfeller[] = {{0, 1}, {1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.celler);
        const Ark ark = Ark_(t.celler);
        EXPECT_EQ(Sider(ark, A4), t.sider);
        const auto ord = Skriv(ark, QStringLiteral("%1.pdf").arg(t.celler));
        ASSERT_EQ(sider_, t.sider);
        ASSERT_EQ(ord.size(), t.sider);
        int celler = 0;
        for (int s = 0; s < t.sider; ++s) {
            const PdfWord* side = Ord(ord[s], QStringLiteral("Side"));
            ASSERT_NE(side, nullptr) << s;
            EXPECT_NE(Ord(ord[s], QString::number(s + 1)), nullptr) << s;
            EXPECT_NEAR(side->x, Kant + A4.width() / 2, 1);
            EXPECT_EQ(Ord(ord[s], QStringLiteral("Bilder")) != nullptr, s == 0)
                << "the heading is the first page's";
            for (const PdfWord& w : ord[s])
                celler += w.text.startsWith(QStringLiteral("bilde"));
        }
        EXPECT_EQ(celler, t.celler);
    }
}

// Heading, names and dates stand where the cells are: rows 167 points apart, the next page
// starting again at the top margin, the date 7.5 points above the cell's foot.
TEST_F(KontaktarkTest, CellsStandOnWholePointsFromTheMargins)
{
    Ark ark = Ark_(13);
    ark.venstre = 40.4;
    ark.topp = 60.6;
    const QString fil = writeFile(QStringLiteral("bilder/dato.jpg"), QByteArray("x"));
    const QDateTime tid(QDate(2024, 3, 5), QTime(14, 7));
    const struct timespec tider[2] = {{tid.toSecsSinceEpoch(), 0}, {tid.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, platform::EncodeFileName(fil).constData(), tider, 0), 0);
    ark.celler[4].fil = fil;
    const auto ord = Skriv(ark);
    ASSERT_EQ(ord.size(), 2);
    const PdfWord* overskrift = Ord(ord[0], QStringLiteral("Bilder"));
    ASSERT_NE(overskrift, nullptr);
    EXPECT_NEAR(overskrift->x, Kant + 40, 1);
    EXPECT_NEAR(overskrift->y, Kant + 61 - 15, 1.5);
    const struct {
        int side;
        const char* navn;
        double x;
        double y;
    } celler[] = {{0, "bilde0.jpg", 40, 61},
                  {0, "bilde1.jpg", 196, 61},
                  {0, "bilde4.jpg", 196, 228},
                  {1, "bilde12.jpg", 40, 61}};
    for (const auto& c : celler) {
        SCOPED_TRACE(c.navn);
        const PdfWord* navn = Ord(ord[c.side], QString::fromUtf8(c.navn));
        ASSERT_NE(navn, nullptr);
        EXPECT_NEAR(navn->x, Kant + c.x + 1, 1);
        EXPECT_NEAR(navn->y, Kant + c.y + 0.5, 1.5);
    }
    const PdfWord* dato = Ord(ord[0], QStringLiteral("05.03.2024"));
    ASSERT_NE(dato, nullptr) << "the date of the file that exists";
    EXPECT_NEAR(dato->x, Kant + 196 + 1, 1);
    EXPECT_NEAR(dato->y, Kant + 228 + 150 - 7.5, 1.5);
    EXPECT_NE(Ord(ord[0], QStringLiteral("14:07")), nullptr);
    int datoer = 0;
    for (const PdfWord& w : ord[0])
        datoer += w.text.contains(u'.') && w.text.size() == 10 && w.text[2] == u'.';
    EXPECT_EQ(datoer, 1) << "cells whose file is gone carry no date";
}

// The picture is centred in its cell, shrunk on every side by the inset its size gives.
TEST_F(KontaktarkTest, PicturesAreCentredAndInset)
{
    const struct {
        int S;
        double prosent;
    } tilfeller[] = {{60, 13}, {119, 10}, {120, 7.5}, {150, 6}, {209, 5}, {210, 4.6}, {300, 3.6}, {301, 0}};
    for (const auto& t : tilfeller)
        EXPECT_EQ(Innrykk(t.S), t.prosent) << t.S;

    // The preview at F 1 draws the paper's figures as pixels: a 150 × 100 picture in a cell
    // of 150 stands 25 + 6 pixels below the cell's top and 9 in from its side.
    Ark ark = Ark_(1);
    ark.celler[0].bilde.fill(Qt::red);
    QImage side(Forhandsvisningsside(A4, 1), QImage::Format_RGB32);
    side.fill(Qt::white);
    QPainter dc(&side);
    EXPECT_EQ(TegnForhandsvisning(dc, ark, A4, 1, Qt::blue), 1);
    dc.end();
    const QPoint celle(25, 30);
    EXPECT_EQ(side.pixel(celle + QPoint(75, 0)), qRgb(0, 0, 0)) << "the cell's frame";
    EXPECT_EQ(side.pixel(celle + QPoint(75, 25 + 6)), qRgb(0, 0, 255)) << "the picture's frame";
    EXPECT_EQ(side.pixel(celle + QPoint(75, 25 + 8)), qRgb(255, 0, 0));
    EXPECT_EQ(side.pixel(celle + QPoint(9, 75)), qRgb(0, 0, 255));
    EXPECT_EQ(side.pixel(celle + QPoint(7, 75)), qRgb(255, 255, 255));
    EXPECT_EQ(side.pixel(celle + QPoint(75, 25 + 100 - 6 + 2)), qRgb(255, 255, 255));
}

// The preview draws the paper's heading to the preview's scale: at every reduction its text
// ends above the first row's frame line, as the paper's does.
TEST_F(KontaktarkTest, ThePreviewsHeadingStandsClearAboveTheFirstRow)
{
    for (const double F : {1.0, 1.4, 2.4}) {
        Ark ark = Ark_(0);
        QImage side(Forhandsvisningsside(A4, F), QImage::Format_RGB32);
        side.fill(Qt::white);
        QPainter dc(&side);
        TegnForhandsvisning(dc, ark, A4, F, Qt::blue);
        dc.end();
        const int ramme = int(std::floor(ark.topp / F));
        int bunn = -1;
        for (int y = 0; y < side.height() / 2; ++y)
            for (int x = 0; x < side.width(); ++x)
                if (qGray(side.pixel(x, y)) < 128)
                    bunn = y;
        ASSERT_GE(bunn, 0) << "the heading is drawn at F " << F;
        EXPECT_LT(bunn, ramme) << "at F " << F;
    }
}

} // namespace

} // namespace brisna::kontaktark
