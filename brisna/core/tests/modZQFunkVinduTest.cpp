/*
 * Checks the window helpers of modZQFunk.h on real Qt widgets: title bar, list tooltips, flat
 * headers, hint texts and file icons. Each test calls a helper and then reads the effect back from
 * the widget or, for icons, from the pixels of an image.
 */
#include "brisna/core/modZQFunk.h"
#include "platform/testing/OffscreenNotices.h"

#include "platform/testing/TempHome.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class VindusrutinerTest : public testing_support::TempHome {
protected:
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

// The flag does not mean the same both ways: true flips the present state, while false shows the
// title bar whatever the state was.
TEST_F(VindusrutinerTest, HidingTheTitleBarTogglesAndShowingItAlwaysShowsIt)
{
    QWidget vindu;
    vindu.setGeometry(100, 100, 200, 150);
    vindu.show();
    const auto utenTittel = [&] { return vindu.windowFlags().testFlag(Qt::FramelessWindowHint); };
    brisna::SkjulTittellinje(&vindu, true);
    EXPECT_TRUE(utenTittel());
    // Qt hides a window whose flags change, so the helper has to show it again and keep its
    // position.
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_EQ(vindu.geometry(), QRect(100, 100, 200, 150));
    brisna::SkjulTittellinje(&vindu, true);
    EXPECT_FALSE(utenTittel()) << "hiding a hidden title bar gives it back";
    brisna::SkjulTittellinje(&vindu, false);
    EXPECT_FALSE(utenTittel());
}

TEST_F(VindusrutinerTest, ARowTooWideToReadBecomesTheTooltipAndOthersClearIt)
{
    QListWidget liste;
    liste.resize(120, 200);
    liste.addItem("kort");
    liste.addItem("  en\tsvært lang rad som ikke får plass i listen");
    liste.show();
    // ListBoxTooltip takes its position in twips, 15 to a pixel, so a centre at x = 60 is passed
    // as 900.
    const auto twips = [&](int rad) {
        const QRect r = liste.visualItemRect(liste.item(rad));
        return std::pair<float, float>(float(r.center().x() * 15), float(r.center().y() * 15));
    };
    auto [x1, y1] = twips(1);
    brisna::ListBoxTooltip(&liste, x1, y1);
    // The leading blanks are gone and the tab has become spaces.
    EXPECT_EQ(liste.toolTip(), "en         svært lang rad som ikke får plass i listen");
    auto [x0, y0] = twips(0);
    brisna::ListBoxTooltip(&liste, x0, y0);
    EXPECT_EQ(liste.toolTip(), "");
    // Sets the tooltip again first, so that the next call has something to clear.
    brisna::ListBoxTooltip(&liste, x1, y1);
    brisna::ListBoxTooltip(&liste, x1, 190 * 15);
    EXPECT_EQ(liste.toolTip(), "") << "below the rows";
}

TEST_F(VindusrutinerTest, RowsFromTwoThousandOnAreNeverShown)
{
    QListWidget liste;
    liste.resize(120, 200);
    // 2001 rows give the indexes 0 to 2000, one on each side of the limit: 1999 still gets a
    // tooltip, 2000 does not.
    for (int i = 0; i < 2001; ++i)
        liste.addItem(QStringLiteral("rad %1 med en tekst som er altfor lang for listen").arg(i));
    liste.show();
    for (const int rad : {1999, 2000}) {
        liste.scrollToItem(liste.item(rad));
        const QRect r = liste.visualItemRect(liste.item(rad));
        brisna::ListBoxTooltip(&liste, float(r.center().x() * 15), float(r.center().y() * 15));
        EXPECT_EQ(liste.toolTip().isEmpty(), rad == 2000) << rad;
    }
}

TEST_F(VindusrutinerTest, TheFlatHeaderSwitchesTheButtonLookAndBack)
{
    QTreeView liste;
    QHeaderView* hode = liste.header();
    hode->setSectionsClickable(true);
    // The result is 1 when a list was given and 0 without one; the first argument may be null.
    EXPECT_EQ(brisna::ListViewFlatHeader(nullptr, &liste, true), 1);
    EXPECT_FALSE(hode->sectionsClickable());
    EXPECT_EQ(brisna::ListViewFlatHeader(nullptr, &liste, false), 1);
    EXPECT_TRUE(hode->sectionsClickable());
    EXPECT_EQ(brisna::ListViewFlatHeader(nullptr, nullptr, true), 0);
}

TEST_F(VindusrutinerTest, HintsAndIcons)
{
    QLineEdit felt;
    brisna::SetCueBanner(&felt, "Søk");
    EXPECT_EQ(felt.placeholderText(), "Søk");
    QComboBox boks;
    boks.setEditable(true);
    brisna::SetComboCueBanner(&boks, "Filter");
    EXPECT_EQ(boks.lineEdit()->placeholderText(), "Filter");

    const QString fil = writeFile("a.txt", "x");
    // Only 16 and 32 are drawn; 24 must leave the image untouched.
    for (const int storrelse : {16, 32, 24}) {
        QImage bilde(40, 40, QImage::Format_ARGB32);
        bilde.fill(Qt::transparent);
        QPainter dc(&bilde);
        brisna::DrawFileIcon(fil, dc, storrelse, 2, 2);
        dc.end();
        bool tegnet = false;
        for (int y = 0; y < 40 && !tegnet; ++y) {
            for (int x = 0; x < 40 && !tegnet; ++x)
                tegnet = qAlpha(bilde.pixel(x, y)) != 0;
        }
        EXPECT_EQ(tegnet, storrelse != 24) << storrelse;
        // This pixel lies just outside the icon's square, which must not be painted over.
        EXPECT_EQ(qAlpha(bilde.pixel(2 + storrelse + 1, 2 + storrelse + 1)), 0) << storrelse;
    }
}

} // namespace
