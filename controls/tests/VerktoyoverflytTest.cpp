#include "controls/Verktoyoverflyt.h"
#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A strip of four 30-pixel buttons, the last one after a wider gap, and a control of its own
// that the overflow leaves alone.
class VerktoyoverflytTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        strip = std::make_unique<QWidget>();
        strip->resize(200, 30);
        for (int x : {0, 31, 62, 100}) {
            auto* knapp = new QWidget(strip.get());
            knapp->setGeometry(x, 0, 30, 30);
            knapper.append(knapp);
        }
        egen = new QWidget(strip.get());
        egen->setGeometry(170, 0, 30, 30);
        egen->hide();
        overflyt = new Verktoyoverflyt(strip.get(), knapper);
        strip->show();
    }

    QList<bool> Synlige() const
    {
        QList<bool> synlige;
        for (const QWidget* knapp : knapper)
            synlige.append(knapp->isVisible());
        return synlige;
    }

    std::unique_ptr<QWidget> strip;
    QList<QWidget*> knapper;
    QWidget* egen = nullptr;
    Verktoyoverflyt* overflyt = nullptr;
};

TEST_F(VerktoyoverflytTest, HidesWhatReachesPastTheStripsEndAndShowsItAgainAsTheStripGrows)
{
    const struct {
        int bredde;
        QList<bool> synlige;
    } tilfeller[] = {
        {200, {true, true, true, true}},   {130, {true, true, true, true}},
        {129, {true, true, true, false}},  {110, {true, true, true, false}},
        {109, {true, true, false, false}}, {79, {true, true, false, false}},
        {78, {true, false, false, false}}, {20, {false, false, false, false}},
        {300, {true, true, true, true}},
    };
    for (const auto& t : tilfeller) {
        strip->resize(t.bredde, 30);
        EXPECT_EQ(Synlige(), t.synlige) << "width " << t.bredde;
        EXPECT_FALSE(egen->isVisible()) << "width " << t.bredde;
        // The overflow button stands after the last control shown, inside the strip.
        const zqTButton* flere = overflyt->cmdOverflyt();
        EXPECT_EQ(flere->isVisible(), t.synlige.contains(false)) << "width " << t.bredde;
        if (!flere->isVisible())
            continue;
        EXPECT_TRUE(strip->rect().contains(flere->geometry())) << "width " << t.bredde;
        for (const QWidget* knapp : knapper)
            EXPECT_FALSE(knapp->isVisible() && knapp->geometry().intersects(flere->geometry()))
                << "width " << t.bredde;
    }
}

// A control moved out of room by its window is hidden as soon as the strip places again, and
// everything after a hidden control stays hidden even where it would fit.
TEST_F(VerktoyoverflytTest, AControlAfterOneWithoutRoomIsHiddenToo)
{
    knapper[1]->move(180, 0);
    overflyt->Plasser();
    EXPECT_EQ(Synlige(), (QList<bool>{true, false, false, false}));
}

// A row that ends before a control of its own at the strip's right end gives way to it, and
// so does the overflow button; as the end control moves on, the row follows.
TEST(VerktoyoverflytEnde, TheRowGivesWayToTheControlAtItsEnd)
{
    QWidget strip;
    strip.resize(200, 30);
    QList<QWidget*> rad;
    for (int x : {0, 31, 62, 93}) {
        auto* knapp = new QWidget(&strip);
        knapp->setGeometry(x, 0, 30, 30);
        rad.append(knapp);
    }
    auto* ende = new QWidget(&strip);
    ende->setGeometry(160, 0, 30, 30);
    auto* overflyt = new Verktoyoverflyt(&strip, rad, ende);
    strip.show();
    const auto synlige = [&] {
        QList<bool> vist;
        for (const QWidget* knapp : rad)
            vist.append(knapp->isVisible());
        return vist;
    };
    EXPECT_EQ(synlige(), (QList<bool>{true, true, true, true}));
    const struct {
        int endeX;
        QList<bool> synlige;
    } tilfeller[] = {{125, {true, true, true, true}},
                     {124, {true, true, true, false}},
                     {112, {true, true, true, false}},
                     {111, {true, true, false, false}},
                     {160, {true, true, true, true}}};
    for (const auto& t : tilfeller) {
        ende->move(t.endeX, 0);
        EXPECT_EQ(synlige(), t.synlige) << "end at " << t.endeX;
        const zqTButton* flere = overflyt->cmdOverflyt();
        ASSERT_EQ(flere->isVisible(), t.synlige.contains(false)) << "end at " << t.endeX;
        if (flere->isVisible()) {
            EXPECT_LT(flere->geometry().right(), ende->x()) << "end at " << t.endeX;
        }
    }
    ende->hide();
    ende->move(40, 0);
    EXPECT_EQ(synlige(), (QList<bool>{true, true, true, true})) << "a hidden end takes no room";
}

// A column of buttons gives way at the strip's bottom in the same way.
TEST_F(VerktoyoverflytTest, AColumnHidesWhatReachesPastTheStripsBottom)
{
    QWidget kolonne;
    kolonne.resize(40, 100);
    QList<QWidget*> rad;
    for (int y : {0, 34, 68}) {
        auto* knapp = new QWidget(&kolonne);
        knapp->setGeometry(5, y, 30, 30);
        rad.append(knapp);
    }
    new Verktoyoverflyt(&kolonne, rad);
    kolonne.show();
    kolonne.resize(40, 98);
    EXPECT_TRUE(rad[2]->isVisible());
    kolonne.resize(40, 97);
    EXPECT_FALSE(rad[2]->isVisible());
    EXPECT_TRUE(rad[1]->isVisible());
    const QWidget* flere = kolonne.findChild<QWidget*>(QStringLiteral("cmdOverflyt"));
    ASSERT_NE(flere, nullptr);
    EXPECT_TRUE(flere->isVisible());
    EXPECT_EQ(flere->geometry().top(), rad[1]->geometry().bottom() + 3) << "below the last button shown";
    EXPECT_TRUE(kolonne.rect().contains(flere->geometry()));
    kolonne.resize(40, 60);
    EXPECT_FALSE(rad[1]->isVisible());
}

// The hidden buttons stay within reach: the overflow's menu names them in their order, as
// enabled as they are, and choosing one clicks it.
TEST(VerktoyoverflytMeny, OffersEveryHiddenButtonAndClicksTheOneChosen)
{
    QWidget strip;
    strip.resize(400, 30);
    QList<QWidget*> rad;
    QStringList klikket;
    const struct {
        const char* tekst;
        const char* tips;
        bool pa;
        const char* overskrift = "";
    } knapper[] = {{"Hjelp", "", true},
                   {"2 - 6", "", true},
                   {"", "Roter bildet#med klokka", true},
                   {"Slett", "", false},
                   {"Egensk.", "", true},
                   {"", "Viser bildet i et eget vindu.", true, "Visningsvindu (F4)"}};
    int x = 0;
    for (const auto& k : knapper) {
        auto* knapp = new zqTButton(&strip);
        knapp->setCaption(QString::fromUtf8(k.tekst));
        knapp->setzqToolTip(QString::fromUtf8(k.tips));
        knapp->setzqToolTipHeader(QString::fromUtf8(k.overskrift));
        knapp->setEnabled(k.pa);
        knapp->setGeometry(x, 0, 60, 30);
        x += 62;
        QObject::connect(knapp, &zqTButton::Click, &strip,
                         [&klikket, k] { klikket << QString::fromUtf8(*k.tekst ? k.tekst : k.tips); });
        rad.append(knapp);
    }
    auto* overflyt = new Verktoyoverflyt(&strip, rad);
    strip.show();
    strip.resize(140, 30);
    ASSERT_TRUE(rad[1]->isVisible());
    ASSERT_FALSE(rad[2]->isVisible());
    overflyt->FyllMeny();
    QStringList punkter;
    QList<bool> pa;
    for (QAction* punkt : overflyt->mnuOverflyt()->actions()) {
        punkter << punkt->text();
        pa << punkt->isEnabled();
    }
    EXPECT_EQ(punkter, QStringList({"Roter bildet", "Slett", "Egensk.", "Visningsvindu (F4)"}));
    EXPECT_EQ(pa, QList<bool>({true, false, true, true}));
    overflyt->mnuOverflyt()->actions().at(2)->trigger();
    overflyt->mnuOverflyt()->actions().at(0)->trigger();
    EXPECT_EQ(klikket, QStringList({"Egensk.", "Roter bildet#med klokka"}));
    strip.resize(400, 30);
    EXPECT_FALSE(overflyt->cmdOverflyt()->isVisible());
}

// A toggle in the menu shows its state as the item's tick, and choosing it toggles the control;
// a spin button stands as the commands its window gives it, each doing its command, not as its
// tool tip.
TEST(VerktoyoverflytMeny, TogglesShowTheirStateAndASpinButtonOffersItsCommands)
{
    QWidget strip;
    strip.resize(400, 30);
    auto* trykk = new zqTButton(&strip);
    trykk->setCaption(QStringLiteral("Neste"));
    auto* krymp = new zqTButton(&strip);
    krymp->setCaption(QStringLiteral("Krymp"));
    krymp->setMode(zqTButton::ModeToggle);
    krymp->setValue(true);
    auto* roter = new zqTButton(&strip);
    roter->setCaption(QStringLiteral("Rotér"));
    roter->setMode(zqTButton::ModeToggle);
    auto* boks = new zqCheckBox(&strip);
    boks->setCaption(QStringLiteral("Gjenta"));
    boks->setValue(true);
    auto* storrelse = new zqUpDown(&strip);
    storrelse->setzqToolTip(QStringLiteral("Øker eller reduserer størrelsen."));
    QStringList utfort;
    const QList<QWidget*> rad = {trykk, krymp, roter, boks, storrelse};
    for (int i = 0; i < rad.size(); ++i)
        rad[i]->setGeometry(10 + 62 * i, 0, 60, 30);
    auto* overflyt = new Verktoyoverflyt(&strip, rad);
    overflyt->SettKommandoer(storrelse, {{QStringLiteral("Større"), [&utfort] { utfort << "større"; }},
                                         {QStringLiteral("Mindre"), [&utfort] { utfort << "mindre"; }}});
    strip.show();
    strip.resize(20, 30);
    ASSERT_FALSE(trykk->isVisible());
    overflyt->FyllMeny();
    const QList<QAction*> punkter = overflyt->mnuOverflyt()->actions();
    QStringList tekster;
    QList<int> haker;
    for (const QAction* punkt : punkter) {
        tekster << punkt->text();
        haker << (punkt->isCheckable() ? int(punkt->isChecked()) : -1);
    }
    EXPECT_EQ(tekster, QStringList({"Neste", "Krymp", "Rotér", "Gjenta", "Større", "Mindre"}));
    EXPECT_EQ(haker, QList<int>({-1, 1, 0, 1, -1, -1}));
    punkter.at(2)->trigger();
    EXPECT_TRUE(roter->Value());
    punkter.at(5)->trigger();
    punkter.at(4)->trigger();
    EXPECT_EQ(utfort, QStringList({"mindre", "større"}));
    overflyt->FyllMeny();
    EXPECT_TRUE(overflyt->mnuOverflyt()->actions().at(2)->isChecked()) << "the menu shows the new state";
}

} // namespace
