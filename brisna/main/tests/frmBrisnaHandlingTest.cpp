/*
 * Drives the main window's file list with mouse events and checks which program would be launched
 * for the file under the pointer. SetUp installs a fake desktop with an editor for plain text and
 * keeps the desktop it replaced for TearDown to put back. StartVed writes a folder with a single
 * file, starts the window there and returns the point to click. The tests then read the outcome
 * from the fake's launches, so no editor is run.
 */
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"

#include "controls/filelist/zqFileList.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/system/Desktop.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

using brisna::frmBrisna;

// Brisna with a fake desktop whose text editor records what it would have opened.
class frmBrisnaHandlingTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        auto desktop = std::make_unique<platform::FakeDesktop>();
        platform::DesktopEntry editor;
        editor.id = "editor.desktop";
        editor.name = "Redigering";
        editor.exec = "editor %F";
        desktop->setDefault("text/plain", editor);
        // The raw pointer has to be taken before the move, because install takes over the
        // unique_ptr. It stays usable until TearDown installs the previous desktop, which destroys
        // the fake.
        desktop_ = desktop.get();
        forrige_ = platform::Desktop::install(std::move(desktop));
    }
    void TearDown() override
    {
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
        platform::Desktop::install(std::move(forrige_));
    }

    // Starts Brisna in a folder holding the file and gives the file's row's centre.
    QPoint StartVed(const QString& navn)
    {
        mappe_ = root() + QStringLiteral("/dokumenter");
        filejob_tests::WriteTree(mappe_, {{navn, "tekst"}});
        frmBrisna& v = Start(mappe_);
        liste_ = v.Faner().lsvRapportA(0);
        // The row's rectangle means something only once the list shows this folder and its one
        // file, so both are awaited before index 0 is measured. The list gives its path with a
        // trailing separator.
        const QString ventet = platform::WithTrailingSeparator(mappe_);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return liste_->Path() == ventet && liste_->GetCount() == 1; }, 5000));
        QAbstractItemView* visning = liste_->hWnd();
        return visning->visualRect(visning->model()->index(0, 0)).center();
    }

    QWidget* Flate() const { return liste_->hWnd()->viewport(); }

    QString mappe_;
    zqFileList* liste_ = nullptr;
    platform::FakeDesktop* desktop_ = nullptr;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;

private:
    std::unique_ptr<platform::Desktop> forrige_;
};

TEST_F(frmBrisnaHandlingTest, ADoubleClickedTextFileOpensInTheEditor)
{
    for (const QString& navn :
         {QStringLiteral("notat med blank.txt"), platform::DecodeFileName("bl\xe5.txt")}) {
        const QPoint rad = StartVed(navn);
        QTest::mouseClick(Flate(), Qt::LeftButton, {}, rad);
        QTest::mouseDClick(Flate(), Qt::LeftButton, {}, rad);
        ASSERT_FALSE(desktop_->launches().isEmpty());
        // The same fake serves both rounds, so in the second round the list still starts with the
        // first launch and the newest one is at the end.
        EXPECT_EQ(desktop_->launches().last().arguments, QStringList({"editor", mappe_ + "/" + navn}));
        EXPECT_EQ(desktop_->launches().last().workingFolder, mappe_ + "/");
        // StartVed waits for exactly one row, and both rounds use the same folder. A file left
        // over from the first round would make the count two and the wait would run out.
        Avslutt();
        filejob_tests::RemoveTree(mappe_);
    }
    // The opened file became a recent document; the one whose name is not UTF-8 cannot be
    // stored in the list's file, and the exit says so. Nothing else is asked.
    for (const platform::DialogQuestion& q : answerer->questions())
        if (!q.text.contains(QStringLiteral("/bl\uFFFD.txt")) && !q.text.contains(platform::DecodeFileName("bl\xe5.txt")))
            ADD_FAILURE() << q.title.toStdString() << ": " << q.text.toStdString();
}

TEST_F(frmBrisnaHandlingTest, ShiftWithTheRightButtonShowsTheActionMenuOfTheRow)
{
    const QPoint rad = StartVed("notat.txt");
    QTest::mouseClick(Flate(), Qt::RightButton, {}, rad);
    QWidget* listemeny = QApplication::activePopupWidget();
    ASSERT_NE(listemeny, nullptr);
    EXPECT_EQ(listemeny->objectName(), "mnuMus") << "the right button alone is the list's own menu";
    listemeny->close();
    QTest::mouseClick(Flate(), Qt::RightButton, Qt::ShiftModifier, rad);
    auto* meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(meny, nullptr);
    EXPECT_EQ(meny->objectName(), "mnuExplorer");
    EXPECT_EQ(meny->pos(), Flate()->mapToGlobal(rad));
    meny->findChild<QAction*>("mnuApne")->trigger();
    meny->close();
    // Exactly one launch also shows that the right clicks and the closing of the list's own menu
    // opened nothing.
    ASSERT_EQ(desktop_->launches().size(), 1);
    EXPECT_EQ(desktop_->launches().first().arguments, QStringList({"editor", mappe_ + "/notat.txt"}));
}

} // namespace
