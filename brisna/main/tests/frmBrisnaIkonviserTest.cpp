/*
 * Opens icon viewers through the menu command and follows the register that holds them, from two
 * open viewers to none. The register adds a place for each viewer opened, while Antall counts the
 * ones still open: after one close and one more opening there are three places and a count of two.
 * Each stage waits until the viewers have finished reading, or are deleted, before the next one
 * acts on them.
 */
#include "brisna/main/tests/Filkommandostart.h"

#include "brisna/overview/frmVisIkoner.h"
#include "brisna/overview/tests/IkonFixtur.h"

#include "platform/testing/OffscreenNotices.h"

#include <QPointer>

namespace {

using brisna::Tilstand;

class frmBrisnaIkonviserTest : public brisna_test::Filkommandostart {
protected:
    testing_support::QuietOffscreenNotices stille_;
};

// Every "Vis ikoner" opens a viewer of the current file in a register entry of its own: a
// viewer closed earlier leaves its entry empty, and a new one never takes an open one's entry.
TEST_F(frmBrisnaIkonviserTest, EachViewerKeepsItsOwnRegisterEntry)
{
    brisna::Vinduer().Ikonviser = brisna::IkonviserApner();
    const QByteArray ikon =
        ikon_test::Ikonfil({ikon_test::Farget(32, Qt::red), ikon_test::Farget(16, Qt::blue)});
    StartI(QStringLiteral("ikoner"), {{QStringLiteral("a.ico"), ikon}});
    const QString fil = mappe_ + QStringLiteral("/a.ico");
    Merk({fil});
    // The list shows the command for an icon file.
    const auto velg = [this] {
        QAction* punkt = Punkt(QStringLiteral("mnuFilVisIkoner"));
        punkt->setVisible(true);
        punkt->trigger();
        // An explicitly disabled QAction ignores trigger, so the enabled state is returned and a
        // greyed command fails the caller's ASSERT.
        return punkt->isEnabled();
    };
    brisna::BrisnaTilstand& t = Tilstand();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(velg());
    ASSERT_EQ(t.Ikonvinduer.Plasser().size(), 2);
    // A QPointer becomes null when its widget is destroyed, which tells a viewer that was deleted
    // from one that was merely hidden.
    const QPointer<QWidget> forste = t.Ikonvinduer.Vindu(0);
    const QPointer<QWidget> andre = t.Ikonvinduer.Vindu(1);
    ASSERT_TRUE(forste && andre);
    EXPECT_NE(forste, andre);
    EXPECT_EQ(static_cast<brisna::frmVisIkoner*>(andre.data())->IkonFil(), fil);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !static_cast<brisna::frmVisIkoner*>(forste.data())->Leser() &&
               !static_cast<brisna::frmVisIkoner*>(andre.data())->Leser() &&
               forste->windowTitle() == QStringLiteral("Ikoner i filen a.ico");
    }));

    forste->close();
    // The deletion may come later through the event loop, so the third viewer is opened only after
    // the first one is really gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return forste.isNull(); }));
    ASSERT_TRUE(velg());
    ASSERT_EQ(t.Ikonvinduer.Plasser().size(), 3);
    EXPECT_EQ(t.Ikonvinduer.Vindu(0), nullptr);
    EXPECT_EQ(t.Ikonvinduer.Vindu(1), andre.data()) << "the open viewer keeps its entry";
    EXPECT_NE(t.Ikonvinduer.Vindu(2), nullptr);
    EXPECT_EQ(t.Ikonvinduer.Antall(), 2);
    const QPointer<QWidget> tredje = t.Ikonvinduer.Vindu(2);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !static_cast<brisna::frmVisIkoner*>(tredje.data())->Leser() &&
               tredje->windowTitle().startsWith(u"Ikoner i filen");
    }));
    for (QWidget* vindu : {andre.data(), tredje.data()})
        vindu->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return andre.isNull() && tredje.isNull(); }));
    EXPECT_EQ(t.Ikonvinduer.Antall(), 0);
}

} // namespace
