/*
 * Runs four kinds of control through the same three tests: set a row of BackColors while the
 * control is hidden, then compare one pixel with the last of them. The table of kinds hides each
 * concrete class behind two functions, one that builds the control and one that sets its colour,
 * so one test body serves them all. The look is fetched either by reading surfaceImage() directly
 * or by showing the control and grabbing the window.
 */
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqSlider.h"
#include "controls/zqTButton.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using GdiPaint::RGB;
using zqKontrollerFelles::OleColor;

namespace {

// A clickable control of one kind, set up so that its BackColor fills a known pixel of
// its resting look.
struct Kind {
    const char* name;
    // In the control's own coordinates, so it indexes surfaceImage() directly but needs the
    // control's pos() added before it is looked up in a grab of the window.
    QPoint back;
    std::function<KlikkbarKontroll*(QWidget*)> make;
    std::function<void(KlikkbarKontroll*, OleColor)> setBackColor;
};

template <class Control>
Kind Filled(const char* name, QRect geometry, QPoint back, std::function<void(Control*)> opaque)
{
    return {name, back,
            [geometry, opaque](QWidget* parent) -> KlikkbarKontroll* {
                auto* made = new Control(parent);
                made->setGeometry(geometry);
                opaque(made);
                return made;
            },
            [](KlikkbarKontroll* control, OleColor colour) {
                // The downcast is valid only for a control built by the make of this same Kind;
                // don't mix the functions of two entries.
                static_cast<Control*>(control)->setBackColor(colour);
            }};
}

const Kind Kinds[] = {
    Filled<zqTButton>("zqTButton", {10, 10, 40, 30}, {20, 15},
                      [](zqTButton* button) { button->setTransparentBG(false); }),
    Filled<zqCheckBox>("zqCheckBox", {10, 10, 120, 14}, {100, 7},
                       [](zqCheckBox* box) {
                           box->setStyle(zqCheckBox::StyleCheckClassic);
                           box->setTransparentBG(false);
                       }),
    Filled<zqCommand>("zqCommand", {10, 10, 75, 25}, {5, 3},
                      [](zqCommand* button) {
                          button->setStyle(zqCommand::StyleClassic);
                          button->setFocusRectangle(false);
                      }),
    Filled<zqSlider>("zqSlider", {10, 10, 130, 28}, {2, 10},
                     [](zqSlider* slider) {
                         slider->setTransparentBG(false);
                         slider->setFocusRectangle(false);
                     }),
};

// Each has a different strongest channel, so a look left over from an earlier set cannot be
// mistaken for Colours[2].
constexpr OleColor Colours[] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200)};

QColor Expected(OleColor colour)
{
    return GdiPaint::ToQColor(colour);
}

// A hidden control paints nothing at its property sets; these check that the look it
// shows once it is needed is the one its latest settings give.
class HiddenLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        form.resize(200, 80);
    }

    void showForm()
    {
        form.show();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // What the window has painted into its backing store, after the pending paints.
    QImage screen()
    {
        QApplication::processEvents();
        return form.screen()->grabWindow(form.winId()).toImage();
    }

    static void setColours(const Kind& kind, KlikkbarKontroll* control)
    {
        for (OleColor colour : Colours)
            kind.setBackColor(control, colour);
    }

    QWidget form;
};

} // namespace

TEST_F(HiddenLook, ANeverShownControlGivesTheLookOfItsLatestSettingsWhenItIsRead)
{
    for (const Kind& kind : Kinds) {
        KlikkbarKontroll* control = kind.make(&form);
        setColours(kind, control);
        ASSERT_FALSE(control->isVisible());
        EXPECT_EQ(control->surfaceImage().pixelColor(kind.back), Expected(Colours[2])) << kind.name;
        EXPECT_EQ(control->surfaceImage().size(), control->size()) << kind.name;
        delete control;
    }
}

TEST_F(HiddenLook, AControlShownAfterItsSettingsPaintsItsLatestLookOnTheScreen)
{
    QList<KlikkbarKontroll*> controls;
    for (const Kind& kind : Kinds) {
        controls << kind.make(&form);
        setColours(kind, controls.last());
        // One row per kind: tops at 10, 50, 90 and 130. The tallest control is 30 high, so rows 40
        // apart do not overlap, and the slider ends at 158 in a form 160 high.
        controls.last()->move(10, 10 + 40 * int(controls.size() - 1));
    }
    form.resize(200, 40 * int(controls.size()));
    showForm();
    const QImage shown = screen();
    for (int i = 0; i < controls.size(); ++i) {
        const QPoint at = controls[i]->pos() + Kinds[i].back;
        EXPECT_EQ(shown.pixelColor(at), Expected(Colours[2])) << Kinds[i].name;
    }
}

TEST_F(HiddenLook, AControlChangedWhileHiddenShowsTheNewLookWhenShownAgain)
{
    showForm();
    for (const Kind& kind : Kinds) {
        // The form is already on screen here, and Qt keeps a child added to a visible parent
        // hidden until its own show().
        KlikkbarKontroll* control = kind.make(&form);
        kind.setBackColor(control, Colours[0]);
        control->show();
        const QPoint at = control->pos() + kind.back;
        ASSERT_EQ(screen().pixelColor(at), Expected(Colours[0])) << kind.name;
        control->hide();
        setColours(kind, control);
        control->show();
        EXPECT_EQ(screen().pixelColor(at), Expected(Colours[2])) << kind.name;
        // The kinds share the position (10, 10), so one left alive would overlap the next.
        delete control;
    }
}
