#include "brisna/main/tests/Filkommandostart.h"
#include "brisna/main/tests/Vindusapning.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/image/frmHelskjerm.h"
#include "brisna/image/frmVis.h"
#include "controls/zqTButton.h"

#include "platform/testing/FramedWindow.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>

namespace {

using brisna::Innstilling;
using brisna::Tilstand;
using brisna::Vindusapner;
using brisna_test::Av;
using brisna_test::Vindusapning;
using testing_support::WaitForFrame;
using testing_support::WaitUntilFrameStandsStill;

// A window's stored left and top are its frame's, in twips: 600 and 450 put the title bar's
// corner at (40, 30) on the screen.
constexpr qint64 kVenstre = 600;
constexpr qint64 kTopp = 450;
const QPoint kRamme(40, 30);

// What the window manager lets the user do with a window, as it announces it on the window.
QString TillatteHandlinger(const QWidget& vindu)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(vindu.winId()),
                                          QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    if (!xprop.waitForFinished(10000))
        return {};
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

// A window of fixed size can be moved and closed, but neither maximised nor resized.
void ErFast(const QWidget& vindu)
{
    QString handlinger;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (handlinger = TillatteHandlinger(vindu)).contains(QStringLiteral("_NET_WM_ACTION_CLOSE"));
        },
        10000))
        << handlinger.toStdString();
    for (const char* handling :
         {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(handlinger.contains(QLatin1String(handling))) << handlinger.toStdString();
}

QPoint Lest(const Innstilling& venstre, const Innstilling& topp)
{
    return {int(brisna::LesTall(venstre)), int(brisna::LesTall(topp))};
}

class VindusplassTest : public brisna_test::Filkommandostart {
protected:
    void SetUp() override
    {
        Filkommandostart::SetUp();
        filejob_tests::Tree filer;
        for (const char* navn : {"a.png", "b.png"}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image_fixtures::Quarters(64, 48).save(&buffer, "PNG");
            filer.insert(QString::fromLatin1(navn), bytes);
        }
        StartI(QStringLiteral("bilder"), filer);
        const QStringList bilder = {mappe_ + QStringLiteral("/a.png"), mappe_ + QStringLiteral("/b.png")};
        Merk({bilder[0]});
        Tilstand().AktivFil = bilder[0];
        Tilstand().Filbuffer = bilder;
        // The preview stands where it was put, not docked beside the main window.
        brisna::LagreBool(brisna::innstilling::VisningFeste, false);
        Tilstand().VisningFeste = false;
    }

    // Opens the window through its opener, hands it to `sjekk` once it is shown (`Vent::Vist`)
    // or stands in its frame (`Vent::Ramme`), and closes it again through the opener.
    enum class Vent { Vist, Ramme };
    void Apne(const Vindusapning& apner, bool modal, const std::function<void(QWidget&)>& sjekk,
              Vent vent = Vent::Ramme)
    {
        const auto klar = [vent](QWidget& vindu) {
            return vent == Vent::Ramme ? WaitForFrame(vindu) : QTest::qWaitForWindowExposed(&vindu, 10000);
        };
        platform::ScopedDialogAnswerer svar;
        if (modal)
            svar->answerExec([&](QDialog& dialog) {
                dialog.show();
                EXPECT_TRUE(klar(dialog));
                sjekk(dialog);
                dialog.done(QDialog::Rejected);
            });
        apner.apne(vindu_->Hovedvindu());
        if (!modal) {
            QPointer<QWidget> vindu = apner.lukker->vindu();
            ASSERT_NE(vindu, nullptr);
            EXPECT_TRUE(klar(*vindu));
            sjekk(*vindu);
            apner.lukker->LukkOmApen();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    testing_support::QuietOffscreenNotices stille_;
};

// Each window opens with its title bar where the stored place says, and closing it stores
// the same place again, so it opens there the next time too.
TEST_F(VindusplassTest, EveryWindowOpensWithItsFrameAtTheStoredPlaceAndStoresItBack)
{
    namespace inn = brisna::innstilling;
    brisna::BrisnaVinduer& v = brisna::Vinduer();
    const struct {
        const char* navn;
        Vindusapning apner;
        bool modal;
        const Innstilling& venstre;
        const Innstilling& topp;
    } vinduer[] = {
        {"Bildeoversikt", Av(v.Bildeoversikt), false, inn::OversiktVenstre, inn::OversiktTopp},
        {"Lysbildevisning", Av(v.Lysbildevisning), false, inn::HelskjermVenstre, inn::HelskjermTopp},
        {"Forhandsvisning", Av(v.Forhandsvisning), false, inn::VisningVenstre, inn::VisningTopp},
        {"Sammenligning", Av(v.Sammenligning), false, inn::SammenlignVenstre, inn::SammenlignTopp},
        {"Ikonviser", Av(v.Ikonviser), false, inn::IkonerVenstre, inn::IkonerTopp},
        {"KopierFlytt", Av(v.KopierFlytt, brisna::KopiBestilling{Tilstand().Filbuffer}), false,
         inn::KopiVenstre, inn::KopiTopp},
        {"Hjelp", Av(v.Hjelp, brisna::HjelpBestilling{}), false, inn::HjelpVenstre, inn::HjelpTopp},
        {"Mediaspiller", Av(v.Mediaspiller), false, inn::FilmVenstre, inn::FilmTopp},
        {"Katalog", Av(v.Katalog), true, inn::KatalogVenstre, inn::KatalogTopp},
    };
    for (const auto& vindu : vinduer) {
        SCOPED_TRACE(vindu.navn);
        brisna::Lagre(vindu.venstre, kVenstre);
        brisna::Lagre(vindu.topp, kTopp);
        // The second opening starts from the place the first one stored.
        for (int gang = 0; gang < 2; ++gang) {
            Apne(vindu.apner, vindu.modal, [gang](QWidget& w) {
                EXPECT_EQ(w.frameGeometry().topLeft(), kRamme) << "opening " << gang;
            });
            EXPECT_EQ(Lest(vindu.venstre, vindu.topp), QPoint(kVenstre, kTopp))
                << "stored at closing " << gang;
        }
    }
}

// The main window's title bar stands on the screen at the default place, and the place it
// stores at its exit is where it stood.
TEST_F(VindusplassTest, TheMainWindowStandsInItsFrameAtTheStoredPlace)
{
    ASSERT_TRUE(WaitForFrame(*vindu_));
    EXPECT_EQ(vindu_->frameGeometry().topLeft(), QPoint(0, 0));
    Avslutt();
    EXPECT_EQ(Lest(brisna::innstilling::Venstre, brisna::innstilling::Topp), QPoint(0, 0));
    brisna::Lagre(brisna::innstilling::Venstre, kVenstre);
    brisna::Lagre(brisna::innstilling::Topp, kTopp);
    // A width that leaves the window whole at that place on a screen 800 pixels wide too.
    brisna::Lagre(brisna::innstilling::Bredde, 720 * 15);
    Start(mappe_);
    ASSERT_TRUE(WaitForFrame(*vindu_));
    EXPECT_EQ(vindu_->frameGeometry().topLeft(), kRamme);
}

// After full screen and Esc the slide show stands again where it stood, its title bar on the
// screen.
TEST_F(VindusplassTest, TheSlideShowReturnsFromFullScreenToItsPlace)
{
    const Vindusapner& apner = brisna::Vinduer().Lysbildevisning;
    apner.apne(vindu_->Hovedvindu());
    auto* vis = qobject_cast<brisna::frmHelskjerm*>(apner.vindu());
    ASSERT_NE(vis, nullptr);
    ASSERT_TRUE(WaitForFrame(*vis));
    const QRect for_ = vis->frameGeometry();
    EXPECT_EQ(for_.topLeft(), QPoint(0, 0));
    vis->Kommando(QStringLiteral("fullskjerm"));
    // The user presses Esc on a window that shows full screen, not on one the window manager
    // has yet to grow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return vis->isMaximized() && vis->width() > for_.width(); }, 10000));
    QTest::keyClick(vis, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vis->isMaximized() && vis->isVisible(); }, 10000));
    ASSERT_TRUE(WaitForFrame(*vis));
    EXPECT_EQ(vis->frameGeometry(), for_);
    apner.LukkOmApen();
}

// What a window manager offers on a dialog's frame: under a real X server only.
class FasteDialogerXvfbTest : public VindusplassTest {
protected:
    void SetUp() override
    {
        VindusplassTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs a real X server and a window manager";
    }
};

// The dialogs of a fixed size offer the user no way to grow them. What the window manager
// allows is read once it announces it; the frame's place is not the question here.
TEST_F(FasteDialogerXvfbTest, TheFixedDialogsCanNeitherBeMaximisedNorGrown)
{
    brisna::BrisnaVinduer& v = brisna::Vinduer();
    const struct {
        const char* navn;
        Vindusapning apner;
    } vinduer[] = {
        {"Zip", Av(v.Zip, brisna::ZipBestilling{})},
        {"Utskriftsvalg", Av(v.Utskriftsvalg)},
    };
    for (const auto& vindu : vinduer) {
        SCOPED_TRACE(vindu.navn);
        Apne(
            vindu.apner, true, [](QWidget& w) { ErFast(w); }, Vent::Vist);
    }
    // A message box is Qt's own: it is checked while it waits for its answer.
    QTimer sjekk;
    sjekk.setInterval(20);
    QObject::connect(&sjekk, &QTimer::timeout, [&sjekk] {
        auto* boks = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (boks == nullptr)
            return;
        sjekk.stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(boks, 10000));
        ErFast(*boks);
        boks->done(0);
    });
    sjekk.start();
    platform::QtDialogService().msgBox(vindu_.get(), QStringLiteral("Slette filen?"), 4,
                                       QStringLiteral("Brisna"));
}

// The pinned preview beside the main window, where a window manager gives both their frames.
class ForhandsvisningXvfbTest : public VindusplassTest {
protected:
    void SetUp() override
    {
        VindusplassTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs a real X server and a window manager";
        ASSERT_TRUE(WaitForFrame(*vindu_));
        Tilstand().VisningFeste = true;
    }

    zqTButton* Topp(int n) const
    {
        return vindu_->findChild<zqTButton*>(QStringLiteral("zqbTopp(%1)").arg(n));
    }
    static brisna::frmVis* Visning()
    {
        return qobject_cast<brisna::frmVis*>(brisna::Vinduer().Forhandsvisning.vindu());
    }
    static QRect Skjermen(const QWidget& vindu) { return vindu.screen()->availableGeometry(); }

    // The main window's title bar and the toolbar's buttons "Utvalg" and "Forhåndsvisning" stay
    // free: a click on them reaches them and not the preview.
    void ErFri(brisna::frmVis& vis)
    {
        WaitUntilFrameStandsStill(vis);
        const QRect ramme = vindu_->frameGeometry();
        const QRect tittel(ramme.topLeft(), QPoint(ramme.right(), vindu_->geometry().top() - 1));
        EXPECT_FALSE(vis.frameGeometry().intersects(tittel))
            << "title bar " << tittel.y() << ".." << tittel.bottom() << ", preview at "
            << vis.frameGeometry().y();
        for (zqTButton* knapp : {Topp(11), Topp(12)}) {
            SCOPED_TRACE(knapp->objectName().toStdString());
            const QRect flate(knapp->mapToGlobal(QPoint(0, 0)), knapp->size());
            EXPECT_FALSE(vis.frameGeometry().intersects(flate));
            EXPECT_EQ(QApplication::widgetAt(flate.center()), knapp) << "a click there reaches the button";
        }
        EXPECT_TRUE(Skjermen(vis).contains(vis.frameGeometry()));
    }
};

// F4, the toolbar's button and the View menu's item all open the preview pinned under the
// toolbar, at the main window's right end, and it stays there when the main window moves.
TEST_F(ForhandsvisningXvfbTest, APinnedPreviewLeavesTheTitleBarAndTheToolBarFreeHoweverItOpens)
{
    QAction* meny = vindu_->Menyer().Meny("mnuVisVisning");
    const struct {
        const char* hvordan;
        std::function<void()> apne;
    } maater[] = {
        {"F4",
         [&] {
             vindu_->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(vindu_.get()));
             QTest::keyClick(vindu_.get(), Qt::Key_F4);
         }},
        {"the toolbar's button", [&] { QTest::mouseClick(Topp(12), Qt::LeftButton, {}, QPoint(10, 10)); }},
        {"the View menu", [&] { meny->trigger(); }},
    };
    for (const auto& m : maater) {
        SCOPED_TRACE(m.hvordan);
        vindu_->move(0, 0);
        ASSERT_TRUE(WaitForFrame(*vindu_, QPoint(0, 0)));
        m.apne();
        brisna::frmVis* vis = Visning();
        ASSERT_NE(vis, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vis));
        ASSERT_TRUE(vis->zqbTopp(0)->Value());
        ErFri(*vis);
        const QPoint festet = vis->pos();

        // Pressing the pin off and on puts it where it stands already.
        QTest::mouseClick(vis->zqbTopp(0), Qt::LeftButton);
        QTest::mouseClick(Visning()->zqbTopp(0), Qt::LeftButton);
        WaitUntilFrameStandsStill(*Visning());
        EXPECT_EQ(Visning()->pos(), festet);

        vindu_->move(60, 40);
        ASSERT_TRUE(WaitForFrame(*vindu_, QPoint(60, 40)));
        QCoreApplication::processEvents();
        ErFri(*Visning());
        EXPECT_EQ(Visning()->pos(), festet + QPoint(60, 40)) << "it follows the main window";

        meny->trigger();
        ASSERT_EQ(Visning(), nullptr);
    }
}

// Let go, the preview gets its title bar back on the screen, where the user can take it,
// wherever it was pinned.
TEST_F(ForhandsvisningXvfbTest, ThePreviewLetGoHasItsWholeFrameOnTheScreen)
{
    const struct {
        const char* hvor;
        std::function<void(QWidget&)> plasser;
    } steder[] = {
        {"under the toolbar", [](QWidget&) {}},
        {"at the screen's top edge", [](QWidget& vis) { vis.move(vis.x(), Skjermen(vis).top()); }},
    };
    for (const auto& s : steder) {
        SCOPED_TRACE(s.hvor);
        vindu_->Menyer().Meny("mnuVisVisning")->trigger();
        brisna::frmVis* vis = Visning();
        ASSERT_NE(vis, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vis));
        s.plasser(*vis);
        WaitUntilFrameStandsStill(*vis);
        const QPoint festet = vis->pos();
        QTest::mouseClick(vis->zqbTopp(0), Qt::LeftButton);
        ASSERT_FALSE(Tilstand().VisningFeste);
        vis = Visning();
        ASSERT_TRUE(WaitForFrame(*vis));
        EXPECT_TRUE(Skjermen(*vis).contains(vis->frameGeometry()))
            << vis->frameGeometry().y() << " on a screen from " << Skjermen(*vis).y();
        EXPECT_EQ(vis->frameGeometry().topLeft(), festet) << "the title bar where its top was";
        vindu_->Menyer().Meny("mnuVisVisning")->trigger();
        Tilstand().VisningFeste = true;
    }
}

} // namespace
