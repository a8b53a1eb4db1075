// The folder-tree pane built on its own: a real tree in the left pane of a plain window, one
// tab head, and a main window that records when its housekeeping stops and starts again.
#include "brisna/main/Mappetrerute.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/tests/Brisnastart.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Volumes.h"
#include "platform/testing/TempHome.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using brisna::Mappetrerute;

// Writes down each stop (false) and start (true) in order, so a missing restart or a wrong order
// shows in the list.
struct HovedMedHusholdning : brisna_test::FalskHovedvindu {
    QWidget vindu;
    QList<bool> husholdning;
    QWidget* Eier() override { return &vindu; }
    void Husholdning(bool bPa) override { husholdning << bPa; }
};

// Answers each look-up with null and drops commands, so the pane has to manage without a single
// menu item.
struct UtenMenyer : brisna::iHovedmenyer {
    QAction* Meny(const char*) const override { return nullptr; }
    void Koble(QAction*, const std::function<void()>&) override {}
    QMenu* PopupMeny(const QString&) const override { return nullptr; }
    void VisPopupMeny(const brisna::PopupMenyInfo&) override {}
};

// Head 0 is owned here and the other indexes give null. The remaining calls do nothing, since the
// rename is judged by the head and the housekeeping alone.
struct VertMedEnFane : Mappetrerute::iVert {
    std::unique_ptr<zqCheckBox> hode = std::make_unique<zqCheckBox>();
    zqCheckBox* chkFaneA(int i) const override { return i == 0 ? hode.get() : nullptr; }
    void VisMappesti(const QString&) override {}
    void Filbehandler(const QString&) override {}
    void Handlingsmeny(const QString&) override {}
    void mnuRedigerDrop_Click(int) override {}
    void mnuFilSlett_Click() override {}
    void mnuFilEndre_Click() override {}
    void mnuFilEgenskaper_Click() override {}
    void mnuVisOppdater_Click() override {}
    void VisUndermapper() override {}
    int DriveSplitter() const override { return 0; }
};

// One way for the edit to end: a name for the test, the cancel value sent with the signal, and
// whether the tab should take the new name.
struct Navneendring {
    const char* navn;
    qint16 avbrutt;
    bool fanenFolger;
};

class MappetreruteTest : public brisna_test::Brisnagrunn, public testing::WithParamInterface<Navneendring> {};

TEST_P(MappetreruteTest, ARenameInTheTreeNamesTheActiveTabWhileTheHousekeepingWaits)
{
    // The pane is built with references to these three, so they are declared before it and are
    // destroyed after it.
    HovedMedHusholdning hoved;
    UtenMenyer menyer;
    VertMedEnFane vert;
    // Old values that differ from both the new name and the tree's path, so it shows whether the
    // head was changed or left alone.
    vert.hode->setCaption(QStringLiteral("Gammel"));
    vert.hode->setTag(QStringLiteral("/gammel"));
    Mappetrerute::Ruter ruter;
    // The window is the parent of this box and, through it, of the two widgets inside; they are
    // deleted with the window.
    ruter.shbTreeBox = new zqShadeBox(&hoved.vindu);
    ruter.shbDrive = new QWidget(ruter.shbTreeBox);
    ruter.picDrive = new QWidget(ruter.shbTreeBox);
    ruter.zqbZip = new zqTButton(&hoved.vindu);
    Mappetrerute rute(ruter, hoved, menyer, vert);
    rute.KobleKatTre();
    zqTree* tre = rute.zqTree1();
    tre->resize(300, 400);
    hoved.vindu.show();
    // The tree reaches its folder while events run. Waiting for a path that is not empty matters,
    // since that path is what the tag is compared with below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tre->Path().isEmpty(); })) << "the tree stands in a folder";

    qint16 avbrutt = GetParam().avbrutt;
    QString nytt = QStringLiteral("Ferie");
    // The signal is sent by hand in place of a user typing in the tree; a cancel value of 0 means
    // that the edit was carried through.
    emit tre->AfterLabelEdit(avbrutt, nytt);

    if (GetParam().fanenFolger) {
        // The caption comes from the text of the signal, while the tag is taken from the tree's
        // own path.
        EXPECT_EQ(vert.hode->Caption(), QStringLiteral("Ferie"));
        EXPECT_EQ(vert.hode->Tag(), tre->Path()) << "the head follows the tree's folder";
        EXPECT_EQ(hoved.husholdning, QList<bool>({false, true}))
            << "stopped for the change, then running again";
    } else {
        EXPECT_EQ(vert.hode->Caption(), QStringLiteral("Gammel"));
        EXPECT_EQ(vert.hode->Tag(), QStringLiteral("/gammel"));
        // A cancelled edit does not even stop the housekeeping, so there is nothing to start
        // again.
        EXPECT_TRUE(hoved.husholdning.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Navneendring, MappetreruteTest,
                         testing::Values(Navneendring{"Done", 0, true}, Navneendring{"Cancelled", 1, false}),
                         [](const testing::TestParamInfo<Navneendring>& info) {
                             // This becomes the last part of the test's name and may hold only
                             // letters, digits and underscores.
                             return std::string(info.param.navn);
                         });

} // namespace
