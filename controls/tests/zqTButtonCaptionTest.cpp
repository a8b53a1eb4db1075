#include "controls/zqTButton.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// A toolbar of tight buttons: 24-pixel icons at the left with one-pixel margins and no
// alignment space, which leaves a 76-pixel button 50 pixels for its caption.
constexpr int IconSize = 24;
// A widening by an even number of pixels keeps the centred caption on the same
// fraction of a pixel, so the wide button draws the very same glyphs.
constexpr int Widening = 200;

class TButtonCaption : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QImage icon(IconSize, IconSize, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        iconPath = folder.filePath(QStringLiteral("icon.png"));
        ASSERT_TRUE(icon.save(iconPath));
        form.resize(600, 100);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    zqTButton* toolbarButton(const QString& caption, int width, bool enabled)
    {
        auto* button = new zqTButton(&form);
        button->setGeometry(0, 0, width, 36);
        button->setCaption(caption);
        button->setIconEdgeSpace(1);
        button->setIconTextSpace(1);
        button->setAlignSpace(0);
        button->IconFromPNG(iconPath, IconSize);
        button->setEnabled(enabled);
        button->show();
        return button;
    }

    // The painted pixels right of the icon: the caption's ink.
    static QRect CaptionInk(const zqTButton& button)
    {
        const QImage& image = button.surfaceImage();
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = button.captionRect().left; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

    static std::string Columns(const QRect& box)
    {
        return "columns " + std::to_string(box.left()) + ".." + std::to_string(box.right());
    }

    QTemporaryDir folder;
    QString iconPath;
    QWidget form;
};

} // namespace

// Each caption of a tight toolbar keeps its first and last letter, enabled or not: its
// ink in the button is the ink it has where nothing can clip it.
TEST_F(TButtonCaption, CaptionsOfATightToolbarAreDrawnWhole)
{
    const struct {
        const char* caption;
        int width;
    } cases[] = {{"Start", 52},     {"Ny mal", 75}, {"Lagre mal", 76},
                 {"Slett mal", 76}, {"Utelat", 66}, {"Avslutt", 76}};
    for (const auto& c : cases) {
        for (const bool enabled : {true, false}) {
            const QString caption = QString::fromUtf8(c.caption);
            const zqTButton* button = toolbarButton(caption, c.width, enabled);
            const zqTButton* roomy = toolbarButton(caption, c.width + Widening, enabled);
            const QRect ink = CaptionInk(*button);
            const QRect whole = CaptionInk(*roomy);
            EXPECT_EQ(ink.translated(Widening / 2, 0), whole)
                << c.caption << (enabled ? " enabled: " : " disabled: ") << Columns(ink) << " of "
                << Columns(whole.translated(-Widening / 2, 0));
            EXPECT_TRUE(button->captionRect().toQRect().contains(ink)) << c.caption;
            delete button;
            delete roomy;
        }
    }
}

// A caption wider than its rectangle is centred on it and clipped at both sides, as the
// platform's text drawing does; the margins are not widened for it.
TEST_F(TButtonCaption, ACaptionWiderThanItsRectangleIsClippedAtBothSides)
{
    const QString caption = QStringLiteral("Lagre valgene som ny mal");
    const zqTButton* button = toolbarButton(caption, 76, false);
    const zqTButton* roomy = toolbarButton(caption, 76 + Widening, false);
    const QRect ink = CaptionInk(*button);
    const GdiPaint::GdiRect rect = button->captionRect();
    EXPECT_EQ(ink.left(), rect.left);
    EXPECT_EQ(ink.right(), rect.right - 1);
    EXPECT_LT(ink.width(), CaptionInk(*roomy).width());
}
