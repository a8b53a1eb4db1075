/*
 * Drives a picture overview window from outside and checks two behaviours: reordering its list
 * through the sort menus, and the balloon shown over a thumbnail's caption. Each test writes small
 * pictures to a temporary folder, opens one window on them and then acts through menu items,
 * buttons or synthetic mouse moves. Results are read both from the window's own parts and from the
 * shared state in Tilstand(), which must agree after a sort. The order of the paths given at
 * opening matters, because the expected lists are derived from it.
 */
#include "brisna/overview/frmOversikt.h"
#include "brisna/overview/tests/OversiktFixtur.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/overview/OversiktTooltip.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brisna::frmOversikt;

// The sorting and the caption balloon of an overview over pictures in a temporary folder.
class frmOversiktSorterTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        oversikt_test::OversiktStart(path(QStringLiteral("cache/")), path(QStringLiteral("data")));
    }

    void TearDown() override
    {
        delete vindu_.data();
        brisna::FargeTemaPalettTom();
        TempHome::TearDown();
    }

    // The name is raw bytes, so a letter such as \xe5 passes through the file name decoding before
    // the file is written. The returned path is what the tests put in their lists.
    QString Bilde(const QByteArray& navn) const
    {
        return writeFile(QStringLiteral("bilder/") + platform::DecodeFileName(navn),
                         image_fixtures::Encoded(image_fixtures::Quarters(40, 30), "png"));
    }

    // Only the latest window is remembered for TearDown, so a test should open one. The exposure
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    frmOversikt& Apne(const QStringList& filer)
    {
        vindu_ = oversikt_test::ApneOversikt(hoved_, filer);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(vindu_.data()));
        return *vindu_;
    }

    // The item is looked up by object name: "mnuMenySortSynk" with i = 0 gives
    // "mnuMenySortSynkA(0)". A missing menu or item gives nullptr.
    static QAction* Sorteringspunkt(frmOversikt& vindu, const char* meny, int i)
    {
        QMenu* under = vindu.mnuMeny()->findChild<QMenu*>(QString::fromUtf8(meny));
        return under == nullptr
                   ? nullptr
                   : under->findChild<QAction*>(QString::fromUtf8(meny) + QStringLiteral("A(%1)").arg(i));
    }

    // The event is sent straight to the widget and handled before the call returns; the real
    // pointer stays where it is.
    static void Flytt(QWidget* mal, QPoint punkt)
    {
        QMouseEvent flytt(QEvent::MouseMove, QPointF(punkt), QPointF(mal->mapToGlobal(punkt)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mal, &flytt);
    }

    testing_support::QuietOffscreenNotices stille_;
    platform::ScopedDialogAnswerer svar_;
    brisna_test::FalskHovedvindu hoved_;
    QPointer<frmOversikt> vindu_;
};

TEST_F(frmOversiktSorterTest, BothSubMenusOfferTheSixColumnsAndAreOffWhileAPageIsRead)
{
    QStringList filer;
    for (int i = 0; i < 12; ++i)
        filer << Bilde(QByteArray("bilde") + QByteArray::number(i) + ".png");
    frmOversikt& vindu = Apne(filer);
    // Seven entries for six columns: index 5 is the separator, whose text is empty.
    const char* tekster[] = {"Filnavn",   "Bildetype", "Filstørrelse",         "Sist endret",
                             "Attributt", "",          "Eksponeringstidspunkt"};
    for (const char* meny : {"mnuMenySortStig", "mnuMenySortSynk"}) {
        SCOPED_TRACE(meny);
        EXPECT_TRUE(vindu.Menypunkt(QString::fromUtf8(meny))->isEnabled());
        for (int i = 0; i < 7; ++i) {
            QAction* punkt = Sorteringspunkt(vindu, meny, i);
            ASSERT_NE(punkt, nullptr) << i;
            EXPECT_EQ(punkt->isSeparator(), i == 5);
            EXPECT_EQ(punkt->text(), QString::fromUtf8(tekster[i]));
        }
    }
    // Both flags start at the value that fails the test, so a queued call that never runs cannot
    // pass unnoticed.
    bool paUnderLesing = true;
    bool underLesing = false;
    // Queued, so it waits until the read started by "skan" lets events through and then runs in
    // the middle of it.
    QMetaObject::invokeMethod(
        &vindu,
        [&] {
            underLesing = vindu.Leseren().Leser();
            emit vindu.mnuMeny()->aboutToShow();
            paUnderLesing = vindu.Menypunkt(QStringLiteral("mnuMenySortStig"))->isEnabled();
        },
        Qt::QueuedConnection);
    vindu.Knapp(QStringLiteral("skan"));
    ASSERT_TRUE(underLesing);
    EXPECT_FALSE(paUnderLesing);
    // The menu items get their state as the menu is about to show, so the signal is sent again
    // once the read is over.
    emit vindu.mnuMeny()->aboutToShow();
    EXPECT_TRUE(vindu.Menypunkt(QStringLiteral("mnuMenySortSynk"))->isEnabled());
}

// Sorting reorders every page, not the one shown, and starts again from the first.
TEST_F(frmOversiktSorterTest, SortingFromThePageThreeShowsPageOneOfTheNewOrder)
{
    // With two thumbnails a page, five pictures give pages starting at 1, 3 and 5; two steps
    // forward therefore land on StartNr 5.
    brisna::Lagre(brisna::innstilling::MaxThumbnails, 2);
    QStringList filer;
    for (const char* navn : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        filer << Bilde(navn);
    frmOversikt& vindu = Apne(filer);
    vindu.Knapp(QStringLiteral("neste"));
    vindu.Knapp(QStringLiteral("neste"));
    ASSERT_EQ(vindu.Leseren().StartNr(), 5);
    ASSERT_TRUE(vindu.Verktoyknapp(frmOversikt::Forste)->isEnabled());
    // No picture here has number 7, so the 1 expected below must have been set by the sort.
    brisna::Tilstand().AktivIndeks = 7;

    Sorteringspunkt(vindu, "mnuMenySortSynk", 0)->trigger();

    // The files were listed in name order, so the descending order is simply the list reversed: e,
    // d, c, b, a.
    const QStringList synkende(filer.rbegin(), filer.rend());
    EXPECT_EQ(brisna::Tilstand().Filbuffer, synkende);
    EXPECT_EQ(vindu.Bildene().Liste(), synkende);
    EXPECT_EQ(vindu.Leseren().SideNr(), 0);
    EXPECT_EQ(vindu.Leseren().StartNr(), 1);
    EXPECT_EQ(vindu.Leseren().SideAntall(), 2);
    EXPECT_EQ(vindu.Bildene().SideFiler().mid(0, 2), synkende.mid(0, 2));
    EXPECT_EQ(brisna::Tilstand().AktivIndeks, 1);
    EXPECT_FALSE(vindu.Verktoyknapp(frmOversikt::Forste)->isEnabled());
    EXPECT_TRUE(vindu.Verktoyknapp(frmOversikt::Neste)->isEnabled());
    // A wait cursor left on after the sort would show up here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The file vanishes after the window has listed it, so the sort itself has to leave it out of the
// window's list, the shared buffer and the cells.
TEST_F(frmOversiktSorterTest, APictureGoneSinceTheWindowOpenedDropsOutOfTheSortedList)
{
    const QString a = Bilde("a.png");
    const QString borte = Bilde("b\xe5t.png");
    const QString c = Bilde("c.png");
    // Opened in the order c, a, so the expected a, c also proves that a sort took place.
    frmOversikt& vindu = Apne({c, borte, a});
    platform::RemoveFile(borte);

    vindu.Sortering().SorterListe(0, 0);

    EXPECT_EQ(vindu.Bildene().Liste(), QStringList({a, c}));
    EXPECT_EQ(brisna::Tilstand().Filbuffer, QStringList({a, c}));
    EXPECT_EQ(vindu.Cellene().AntallCeller(), 2);
}

// The balloon comes when the pointer moves onto a caption and goes when it moves on the grid
// beside the captions; a deleted cell's caption has none.
TEST_F(frmOversiktSorterTest, TheBalloonShowsOverACaptionAndGoesBesideIt)
{
    const QString bilde = Bilde("m\xf8te.png");
    const QString andre = Bilde("andre.png");
    frmOversikt& vindu = Apne({bilde, andre});
    ASSERT_EQ(vindu.Cellene().AntallCeller(), 2);
    QLabel* tittel = vindu.Cellene().Tittel(0);

    // The first move builds the balloon, the next one starts its wait for the pointer to rest.
    Flytt(tittel, QPoint(5, 5));
    Flytt(tittel, QPoint(6, 5));

    const CTooltip& ballong = vindu.Ballong().OversiktTooltip();
    ASSERT_NE(ballong.tipWindow(), nullptr);
    // The tip window is fetched anew at each poll, since it may be missing while waiting.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ballong.tipWindow() != nullptr && ballong.tipWindow()->isVisible(); }));
    EXPECT_TRUE(vindu.Ballong().TooltipVises());
    EXPECT_EQ(ballong.TTTitle(), brisna::OversiktTooltipTittel(tittel->text()));
    // The tip text marks its line breaks with '#', while the balloon holds real newlines.
    EXPECT_EQ(ballong.TTTipText(), brisna::OversiktTooltipTekst(bilde, QString()).replace(u'#', u'\n'));
    EXPECT_EQ(ballong.TTVisibleTime(), 10000);
    EXPECT_EQ(ballong.TTStyle(), 1);
    EXPECT_EQ(ballong.TTIcon(), 1);
    EXPECT_EQ(vindu.Statusfelt(0), QStringLiteral("Merk bildet ved å trykke på tittelen."));
    // Built once per visit: moving on over the other caption changes nothing.
    Flytt(vindu.Cellene().Tittel(1), QPoint(5, 5));
    EXPECT_EQ(ballong.TTTitle(), brisna::OversiktTooltipTittel(tittel->text()));

    // A point just below the caption; the check that no child lies there ensures the move reaches
    // the grid itself.
    const QPoint ved = tittel->geometry().bottomLeft() + QPoint(2, 8);
    ASSERT_EQ(vindu.picBoksInn()->childAt(ved), nullptr);
    Flytt(vindu.picBoksInn(), ved);
    EXPECT_EQ(ballong.tipWindow(), nullptr);
    EXPECT_FALSE(vindu.Ballong().TooltipVises());

    platform::RemoveFile(bilde);
    // This marks the active cell, so the caption check also confirms that cell 0 is the active
    // one.
    vindu.Cellene().MerkAktivSlettet();
    ASSERT_EQ(tittel->text(), frmOversikt::Slettet);
    // The same point that brought up the balloon earlier must now give none.
    Flytt(tittel, QPoint(5, 5));
    EXPECT_EQ(ballong.tipWindow(), nullptr);
    EXPECT_FALSE(vindu.Ballong().TooltipVises());
}

} // namespace
