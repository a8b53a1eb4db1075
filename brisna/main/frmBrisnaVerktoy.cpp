// The system tools of the Tools menu: emptying the trash and the desktop's text editor.
// Connecting network drives, the registry editor and the system's own search have no
// counterpart here; their items stay, disabled.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modZQFunk.h"

#include "platform/files/Folders.h"
#include "platform/system/Desktop.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace brisna {

namespace {

constexpr int TomPapirkurven = 0;
constexpr int Tekstredigerer = 5;

const QString Verktoymeny = QStringLiteral("mnuVerktøy");

// The item that starts the text editor bears the editor's name.
QString TekstredigererTekst()
{
    QString navn = TekstredigererNavn();
    navn[0] = navn[0].toUpper();
    return u'&' + navn.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void frmBrisna::LagVerktoymeny()
{
    auto* verktoy = findChild<QMenu*>(Verktoymeny);
    if (verktoy == nullptr) {
        verktoy = new QMenu(QStringLiteral("V&erktøy"), this);
        verktoy->setObjectName(Verktoymeny);
        QAction* foran = nullptr;
        for (QAction* meny : menuBar()->actions()) {
            if (meny->text() == QStringLiteral("F&aner") || meny->text() == QStringLiteral("&Hjelp")) {
                foran = meny;
                break;
            }
        }
        menuBar()->insertMenu(foran, verktoy);
    }
    QMenu* system = verktoy->addMenu(QStringLiteral("&Linuxverktøy"));
    system->setObjectName(QStringLiteral("mnuVerktøyWindows"));
    // The system's own search has no counterpart here, so the menu ends with the register.
    const char* tekster[7] = {"Tøm &papirkurven...",
                              "-",
                              "Koble &til nettverksstasjon...",
                              "Koble &fra nettverksstasjon...",
                              "-",
                              nullptr,
                              "System&register..."};
    for (int i = 0; i < 7; ++i) {
        if (qstrcmp(tekster[i], "-") == 0) {
            system->addSeparator();
            continue;
        }
        // The editor's item is named when its menu opens: finding the desktop's editor reads
        // the desktop's application files, which the start need not wait for.
        QAction* punkt = system->addAction(tekster[i] != nullptr ? QString::fromUtf8(tekster[i]) : QString());
        punkt->setObjectName(QStringLiteral("mnuVerktøyWindowsDrop(%1)").arg(i));
        if (i == TomPapirkurven || i == Tekstredigerer)
            menyer_->Koble(punkt, [this, i] { mnuVerktoyWindowsDrop_Click(i); });
        else
            menyer_->Koble(punkt, {});
    }
    // The desktop's choice of editor may also change while the program runs.
    connect(system, &QMenu::aboutToShow, this,
            [this] { menyer_->Meny("mnuVerktøyWindowsDrop(5)")->setText(TekstredigererTekst()); });
}

void frmBrisna::mnuVerktoyWindowsDrop_Click(int Index)
{
    try {
        if (Index == TomPapirkurven)
            EmptyRecycleBin(this);
        else if (Index == Tekstredigerer)
            TekstredigererStart();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuVerktøyWindowsDrop_Click ") + QString::number(Index),
                      feil);
    }
}

void frmBrisna::TekstredigererStart()
{
    const std::optional<platform::DesktopEntry> editor = platform::TextEditor();
    if (editor && platform::Desktop::current().launch(*editor, {}, platform::HomeFolder()))
        return;
    const QString navn = TekstredigererNavn();
    platform::MsgBox(QStringLiteral("Finner ikke ") + navn + u'.' + u'\n' + u'\n' +
                         QStringLiteral("Sjekk at programmet er installert."),
                     platform::vbExclamation, QStringLiteral("Åpning av ") + navn + QStringLiteral(" feilet"),
                     this);
}

} // namespace brisna
