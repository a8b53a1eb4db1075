// The Help menu: the help pages, mail to and the home page of the program's maker, and the
// about window.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modZQFunk.h"

#include "platform/system/Desktop.h"
#include "platform/text/Maker.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace brisna {

namespace {

// Item 7 gets an empty command and is hidden below, yet keeps its place, so the about item after
// it still has the index 9 that mnuHjelpA_Click tests for.
constexpr int Oppdateringer = 7;

struct Hjelpside {
    const char* fil;
    bool indeks;
};

// The pages of items 0 to 3, and whether the help window's index shows with them.
const Hjelpside Hjelpsider[4] = {
    {"Hovedvindu.rtf", false}, {"Emner.rtf", true}, {"Viktig.rtf", false}, {"Egenskaper og tips.rtf", false}};

} // namespace

// A text's position in the array is also its index: it goes into the object name and into the call
// of mnuHjelpA_Click. Inserting or removing a text shifts the ones after it, so Hjelpsider,
// Oppdateringer, the tests in mnuHjelpA_Click and the two names at the end must follow.
void frmBrisna::LagHjelpmeny()
{
    QMenu* hjelp = menuBar()->addMenu(QStringLiteral("&Hjelp"));
    hjelp->setObjectName(QStringLiteral("mnuHjelp"));
    const char* tekster[10] = {"Hjelp...",
                               "Emner...",
                               "Viktig...",
                               "Tips og triks...",
                               "-",
                               "Send e&post til ZQ Software",
                               "Gå til ZQ &Softwares hjemmeside",
                               "Se etter oppd&ateringer",
                               "-",
                               "&Om Brisna..."};
    for (int i = 0; i < 10; ++i) {
        // A separator uses up an index too, so 4 and 8 have no named action.
        if (qstrcmp(tekster[i], "-") == 0) {
            hjelp->addSeparator();
            continue;
        }
        QAction* punkt = hjelp->addAction(QString::fromUtf8(tekster[i]));
        punkt->setObjectName(QStringLiteral("mnuHjelpA(%1)").arg(i));
        // Captures i by value, because the command runs long after the loop has ended.
        std::function<void()> kommando = [this, i] { mnuHjelpA_Click(i); };
        if (i == Oppdateringer)
            kommando = nullptr;
        menyer_->Koble(punkt, kommando);
    }
    // Both names are set in the loop above, so these lookups have to come after it.
    menyer_->Meny("mnuHjelpA(0)")->setShortcut(QKeySequence(Qt::Key_F1));
    menyer_->Meny("mnuHjelpA(7)")->setVisible(false);
}

// An index that no branch takes, such as that of a separator, does nothing.
void frmBrisna::mnuHjelpA_Click(int Index)
{
    if (Index >= 0 && Index < 4) {
        const Hjelpside& side = Hjelpsider[Index];
        brisna::VisHjelp(*this, this, QString::fromUtf8(side.fil), false, {}, side.indeks);
    } else if (Index == 5) {
        MailToSupport(this, QString::fromUtf16(platform::SupportAddress));
    } else if (Index == 6) {
        const QString adresse = QString::fromUtf16(platform::HomePage);
        // The message repeats the address, so the user can still read it when it could not be
        // opened.
        if (!platform::Desktop::current().openUrl(QUrl(adresse)))
            platform::MsgBox(QStringLiteral("Fikk ikke åpnet web området.") + u'\n' + adresse,
                             platform::vbInformation, {}, this);
    } else if (Index == 9) {
        Vinduer().Om.apne(*this);
    }
}

void frmBrisna::VisHjelp(const QString& sHjelpefil)
{
    brisna::VisHjelp(*this, this, sHjelpefil, false, {}, false);
}

} // namespace brisna
