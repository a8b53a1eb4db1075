#include "brisna/main/Listeslipp.h"
#include "brisna/main/Listetyper.h"
#include "brisna/main/tests/Brisnastart.h"

#include "brisna/core/tests/FalskHovedvindu.h"
#include "controls/filelist/DragFiles.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/testing/FileTreeSupport.h"

#include <QMimeData>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using brisna::Listeslipp;

// The drops under a window of their own that is no main window: the tab's list and head and
// what the drop asks of the window go through its interfaces, which write down what they were
// asked.
class ListeslippAleneTest : public brisna_test::Brisnagrunn {
protected:
    // One object plays both the main window and the drop's own interface, so calls through either
    // end up in the same list and their order can be compared.
    struct Vindu : brisna_test::FalskHovedvindu, Listeslipp::iVert {
        Vindu()
        {
            eier.setObjectName("frmBrisna");
            liste = new zqFileList(&eier);
            hode = new zqCheckBox(&eier);
        }

        QWidget* Eier() override { return &eier; }
        void KnappeStyring() override { hendelser << "knapper"; }
        // Tab 0 is the one tab there is; another index gives null here, as it does for the head,
        // and an empty string for the type.
        zqFileList* Faneliste(int i) override { return i == 0 ? liste : nullptr; }
        zqCheckBox* chkFaneA(int i) const override { return i == 0 ? hode : nullptr; }
        QString ListeTag(int i) const override { return i == 0 ? type : QString(); }
        void LeggTilRader(zqFileList* l, const QStringList& stier, zqKontrollerFelles::OleColor) override
        {
            // The list itself is compared, so rows sent to a list other than that of tab 0 give
            // another text and fail the test.
            hendelser << (l == liste ? "rader " : "rader i en annen liste ") + stier.join(u',');
        }
        QTimer& Husholdningstimer() override { return tidtaker; }
        void mnuVisOppdater_Click() override { hendelser << "oppdater"; }
        void KatalogInnhold() override { hendelser << "innhold"; }

        // Owns the list and the head as their parent widget, so the two pointers below are not
        // deleted by hand.
        QWidget eier;
        zqFileList* liste = nullptr;
        zqCheckBox* hode = nullptr;
        QString type = brisna::listetype::Filer;
        QTimer tidtaker;
        QStringList hendelser;
    };

    void Slipp(const QMimeData& data)
    {
        qint32 effekt = 1;
        slipp_.lsvRapportA_OLEDragDrop(0, &data, effekt, 1, 0, 0, 0);
    }

    // Must stand before slipp_, which is built with references to it and is destroyed first. It is
    // passed twice, once for each interface.
    Vindu vindu_;
    Listeslipp slipp_{vindu_, vindu_};
};

TEST_F(ListeslippAleneTest, AnAddressDroppedOnAFolderTabIsAShortcutInTheHeadsFolder)
{
    // The byte E5 alone is not valid UTF-8, so the path also shows that the folder name keeps its
    // raw byte on the way from the tag to the new file.
    const QString mappe = root() + u'/' + platform::DecodeFileName("bl\xe5");
    filejob_tests::MakeFolders(mappe);
    vindu_.hode->setTag(mappe);
    // Setting the interval does not start the timer. It is thus the drop that makes it active
    // below, and a minute is long enough that it does not fire during the test.
    vindu_.tidtaker.setInterval(60000);
    QMimeData data;
    data.setText(QStringLiteral("https://example.com/omtale.html"));
    Slipp(data);
    // The shortcut takes its name from the last part of the address with the ending changed:
    // omtale.html gives omtale.url.
    EXPECT_EQ(platform::ReadWholeFile(mappe + QStringLiteral("/omtale.url")),
              QByteArray("[InternetShortcut]\r\nURL=https://example.com/omtale.html\r\n"));
    EXPECT_TRUE(vindu_.tidtaker.isActive()) << "the housekeeping goes on after the drop";
    EXPECT_TRUE(vindu_.liste->AutoUpdate());
    // No "rader" entry: the shortcut is written to the folder, and the window is not asked to add
    // rows.
    EXPECT_EQ(vindu_.hendelser, QStringList({"innhold", "knapper"}));
}

TEST_F(ListeslippAleneTest, FilesFromElsewhereBecomeRowsOfASelectionTabThroughTheTabs)
{
    const QString kilde = root() + QStringLiteral("/kilde");
    const QString latin1 = kilde + u'/' + platform::DecodeFileName("\xe6\xf8\xe5.txt");
    filejob_tests::WriteTree(kilde, {{QStringLiteral("a.txt"), "a"}});
    platform::WriteFileAtomically(latin1, "b");
    vindu_.type = brisna::listetype::Utvalg;
    QMimeData data;
    DragFiles::Add(data, {kilde + QStringLiteral("/a.txt"), latin1});
    Slipp(data);
    // Both paths come in one call, joined by a comma, and the counts and the command state follow
    // after the rows.
    EXPECT_EQ(vindu_.hendelser,
              QStringList({"rader " + kilde + QStringLiteral("/a.txt,") + latin1, "innhold", "knapper"}));
}

TEST_F(ListeslippAleneTest, TheTabOfAllVolumesTakesNothingBesideItsVolumeRows)
{
    vindu_.hode->setTag(brisna::listetype::Datamaskin);
    vindu_.tidtaker.setInterval(60000);
    QMimeData data;
    data.setText(QStringLiteral("https://example.com/omtale.html"));
    Slipp(data);
    // The folder test, with the same text, gives two events and a running timer. Here nothing is
    // asked of the window and the timer stays off.
    EXPECT_TRUE(vindu_.hendelser.isEmpty());
    EXPECT_FALSE(vindu_.tidtaker.isActive());
}

} // namespace
