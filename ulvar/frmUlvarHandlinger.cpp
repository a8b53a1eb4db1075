#include "ulvar/frmUlvar.h"

#include "ulvar/Utdrag.h"
#include "ulvar/frmKatalog.h"
#include "ulvar/mod1.h"
#include "ulvar/modUlvar.h"

#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QDrag>
#include <QTreeWidget>
#include <optional>

namespace ulvar {

namespace {

// Opening more members than this at once asks first.
constexpr qsizetype kApneUtenSporsmal = 15;

} // namespace

QStringList frmUlvar::MerkedeNavn() const
{
    QStringList navn;
    for (int i = 0; i < lvw1_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* rad = lvw1_->topLevelItem(i);
        if (rad->isSelected())
            navn.append(Medlemsnavn(rad));
    }
    return navn;
}

void frmUlvar::UnzipSelToTemp()
{
    tempFiler_.clear();
    const QStringList navn = MerkedeNavn();
    // The include list has no room for more: the extraction does not run.
    if (navn.size() > UnzipKapasitet) {
        const platform::VbError feil(9);
        FeilRegistrer(kModul, QStringLiteral("UnzipSelToTemp"), feil.number(), feil.description());
        return;
    }
    ForberedTempUtpakking(Ulvar().TempMappe, navn);
    KjorUnzip(this);
    // Only the copies this run wrote are handed on: at the name of a member it refused or
    // failed lies whatever was there before, from another archive or from no archive at all.
    for (const QString& medlem : navn) {
        if (Unzip().UnzipUtpakket.contains(medlem))
            tempFiler_.append(TempKopi(medlem));
    }
}

void frmUlvar::mnuMusApne_Click()
{
    UnzipSelToTemp();
    const QStringList filer = tempFiler_;
    if (filer.size() > kApneUtenSporsmal) {
        const QString sporsmal =
            QStringLiteral("Hvis du velger å Åpne %1 filer samtidig,").arg(filer.size()) + u'\n' +
            QStringLiteral("kan dette ta lang tid, og gjøre at datamaskinen svarer tregt.") +
            QStringLiteral("\n\nVil du fortsette?");
        if (platform::MsgBox(sporsmal, platform::vbYesNo + platform::vbExclamation, Tittel, this) !=
            platform::vbYes)
            return;
    }
    for (const QString& sti : filer) {
        if (FinnFilendelsen(FinnFilnavn(sti)) == u"ZIP")
            OpenInUlvar(sti, this);
        else
            ApneFil(this, StiUtenFilnavn(sti), FinnFilnavn(sti), false);
    }
}

// One member only: with none marked an extraction would cover the whole archive for nothing.
void frmUlvar::mnuMusApneI_Click()
{
    if (Merket2() != 1)
        return;
    UnzipSelToTemp();
    if (tempFiler_.isEmpty())
        return;
    const QString sti = tempFiler_.constFirst();
    ApneFil(this, StiUtenFilnavn(sti), FinnFilnavn(sti), true);
}

void frmUlvar::mnuMusEgenskaper_Click()
{
    if (Merket2() == 0)
        return;
    UnzipSelToTemp();
    if (!tempFiler_.isEmpty())
        VisEgenskaper(tempFiler_.constFirst(), this);
}

void frmUlvar::PakkUt()
{
    Merket();
    // Busy while the dialog loads; the loaded dialog shows the normal pointer.
    std::optional<platform::Timeglass> timeglass(std::in_place);
    frmKatalog dialog(MerkedeNavn(), this);
    timeglass.reset();
    platform::DialogService::current().exec(dialog, dialog.windowTitle(), {});
}

std::unique_ptr<QMimeData> frmUlvar::lvw1_OLEStartDrag()
{
    return std::make_unique<Utdrag>([this] {
        UnzipSelToTemp();
        return tempFiler_;
    });
}

void frmUlvar::StartUtdrag()
{
    // The list takes no drop of its own members; it takes archives again once the drag is over.
    lvw1_->viewport()->setAcceptDrops(false);
    auto* drag = new QDrag(lvw1_);
    drag->setMimeData(lvw1_OLEStartDrag().release());
    drag->exec(Qt::CopyAction);
    lvw1_->viewport()->setAcceptDrops(true);
}

} // namespace ulvar
