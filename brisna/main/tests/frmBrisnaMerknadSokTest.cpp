#include "brisna/main/tests/Brisnastart.h"

#include "common/Utvalgsliste.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqCheckBox.h"
#include "platform/files/PathCodec.h"

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;

class frmBrisnaMerknadSokTest : public brisna_test::Brisnastart {};

// After a note search the active tab closes, but never the first tab and never a selection
// tab holding rows that stand in no list file.
TEST_F(frmBrisnaMerknadSokTest, TheSearchClosesTheActiveTabUnlessItsRowsWouldBeLost)
{
    const QString latin = platform::DecodeFileName("/rad/bl\xe5.jpg");
    const QString a = QStringLiteral("/rad/a.jpg");
    const QString b = QStringLiteral("/rad/b.jpg");
    const QString liste = common::UtvalgMappe() + QStringLiteral("/Ferie.zub");
    enum Fane { Forste, Mappe, Utvalg };
    // A Latin-1 name cannot be written to a list file, so a tab holding one is never all saved.
    const struct {
        Fane fane;
        QStringList rader;
        bool lagret;
        bool lukkes;
    } tilfeller[] = {
        {Forste, {}, false, false},
        {Mappe, {}, false, true},
        {Utvalg, {a, b}, false, false},
        {Utvalg, {a, b}, true, true},
        {Utvalg, {b}, true, true},
        {Utvalg, {a, b, latin}, true, false},
        {Utvalg, {QStringLiteral("/rad/ny.jpg"), a}, true, false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.rader.join(u' ').toStdString() + (t.lagret ? " lagret" : ""));
        frmBrisna& v = Start();
        common::UtvalgSkriv(liste, {a, b, latin});
        if (t.fane == Mappe)
            v.Faner().FaneNy(0, root(), true, false);
        else if (t.fane == Utvalg)
            v.Faner().FaneNy(2, QString(), true, false);
        const int n = Tilstand().AktivFane;
        for (const QString& rad : t.rader)
            v.Faner().lsvRapportA(n)->AddItem(rad, {}, {}, {}, {});
        if (t.lagret)
            v.Hovedvindu().UtvalgLagret(liste);
        v.Hovedvindu().FaneFjernAktiv();
        EXPECT_EQ(v.Faner().chkFaneA(n)->isHidden(), t.lukkes);
    }
}

} // namespace
