/*
 * Runs the delete command on marked files through the program's own delete dialog and checks the
 * sentence shown, the folder and the trash afterwards. One window serves the four cases, so files
 * leave the folder case by case, while the trash count and the number of answered dialogs add up
 * until the end.
 */
#include "brisna/main/tests/Filkommandostart.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/dialogs/frmSlett.h"
#include "controls/zqShadeBox.h"
#include "platform/files/Trash.h"

#include <QDialog>

namespace {

using brisna::Tilstand;
using filejob_tests::ReadTree;

class frmBrisnaSlettdialogTest : public brisna_test::Filkommandostart {
protected:
    platform::ScopedDialogAnswerer svar_;
};

// The names to mark and the sentence expected for them: a single file is named, two files become a
// count.
struct Sletting {
    QStringList merket;
    QString oppsummering;
};

// The delete command hands the dialog the count beside the name: a file whose name reads as a
// number is still one file, named.
TEST_F(frmBrisnaSlettdialogTest, SlettekommandoenGirDialogenAntallOgNavn)
{
    brisna::Vinduer().Slett = brisna::SlettApner();
    // The deletion's own questions were turned off in the dialog before.
    brisna::LagreBool(brisna::innstilling::SlettBekreft, true);
    // The lone byte E5 is not valid UTF-8, which is why the expected sentence has U+FFFD in its
    // place.
    const QString latin = Navn("bl\xe5.txt");
    StartI("filer", {{"7", "7"}, {"0", "0"}, {"a.txt", "a"}, {"b.txt", "b"}, {latin, "l"}});
    const Sletting tilfeller[] = {
        {{QStringLiteral("7")}, QStringLiteral("Flytter 7 til papirkurven.")},
        {{QStringLiteral("0")}, QStringLiteral("Flytter 0 til papirkurven.")},
        {{QStringLiteral("a.txt"), QStringLiteral("b.txt")},
         QStringLiteral("Flytter 2 elementer til papirkurven.")},
        {{latin}, QStringLiteral("Flytter bl\uFFFD.txt til papirkurven.")},
    };
    for (const Sletting& t : tilfeller) {
        SCOPED_TRACE(t.oppsummering.toStdString());
        QStringList stier;
        for (const QString& navn : t.merket)
            stier << mappe_ + u'/' + navn;
        Merk(stier);
        QString vist;
        // The answer is laid ready before Velg, as the dialog holds up the command until it is
        // closed.
        svar_->answerExec([&](QDialog& vindu) {
            vist = vindu.findChild<zqShadeBox*>(QStringLiteral("shbStatus"))->Text();
            QTest::mouseClick(vindu.findChild<QWidget*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        });
        ASSERT_TRUE(Velg("mnuFilSlett"));
        EXPECT_EQ(vist, t.oppsummering);
        for (const QString& navn : t.merket)
            EXPECT_FALSE(ReadTree(mappe_).contains(navn));
    }
    // The four cases move 1 + 1 + 2 + 1 files.
    EXPECT_EQ(platform::TrashCount(), 5);
    EXPECT_EQ(svar_->questions().size(), 4) << "the dialog itself, and nothing more";
}

} // namespace
