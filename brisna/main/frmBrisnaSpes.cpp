// The special-folder buttons beside the favourites: the user's well-known folders, chosen
// in the drive menu's "Spesialmapper" and kept in "ValgteSpesKnapper" as their numbers.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modZQFunk.h"

#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellInfo.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QAction>
#include <QMenu>

namespace brisna {

namespace {

constexpr int AntallSpesialmapper = 8;
constexpr int Bunnrom = 135;
constexpr int Knappegap = 15;

// The folder of special folder n (1 to 8), without a trailing separator; "" for one the
// platform does not have: "Windows" (6) and "System32" (7) have no counterpart here.
QString Spesialmappe(int n)
{
    // Indexed by n - 1, so folder 3 uses 39. Numbers 6 and 7 match neither branch below and leave
    // the path empty.
    static const int skallnummer[] = {16, 5, 39, 13, 14};
    QString mappe;
    if (n >= 1 && n <= 5)
        mappe = GetSpecialFolder(skallnummer[n - 1]);
    else if (n == 8)
        mappe = GetTempFolder();
    return mappe.isEmpty() ? QString() : platform::PathKey(platform::WithoutTrailingSeparator(mappe));
}

// Takes the menu index from 0, which is one less than the folder's number.
QString SpesialpunktNavn(int n)
{
    return QStringLiteral("mnuDriveSpesialDrop(") + QString::number(n) + u')';
}

} // namespace

// A plain substring search: with "1-3-8-" folder 3 is found and folder 2 is not. This works
// because the numbers have a single digit; with a folder 10, its "1" would also count as folder 1.
bool frmBrisna::SpesValgt(int n) const
{
    return ValgteSpesKnapper.contains(QString::number(n), Qt::CaseInsensitive);
}

void frmBrisna::SpesMenu()
{
    try {
        // The submenu is built once; later calls find its items and leave at once.
        if (mnuDriveSpesial_ != nullptr && mnuDriveSpesial_->actions().size() > 1)
            return;
        QMenu* drive = PopupMeny(QStringLiteral("Drive"));
        QAction* plass = Meny("mnuDriveSpesial");
        mnuDriveSpesial_ = new QMenu(plass->text(), drive);
        mnuDriveSpesial_->menuAction()->setObjectName(QStringLiteral("mnuDriveSpesial"));
        // The submenu goes in before the placeholder item and so takes over its position, text and
        // object name. The placeholder's name is cleared because deleteLater keeps the object
        // alive until the event loop runs, and two objects would otherwise carry the same name.
        drive->insertMenu(plass, mnuDriveSpesial_);
        plass->setObjectName(QString());
        drive->removeAction(plass);
        plass->deleteLater();
        for (int n = 0; n < AntallSpesialmapper; ++n) {
            QAction* punkt = mnuDriveSpesial_->addAction(SpesMappenavn[n]);
            punkt->setObjectName(SpesialpunktNavn(n));
            punkt->setCheckable(true);
            punkt->setChecked(SpesValgt(n + 1));
            // A folder the platform lacks is hidden rather than left out, so an item's index plus
            // one remains its folder number. Folder 8 stays visible even when its path is empty.
            punkt->setVisible(!Spesialmappe(n + 1).isEmpty() || n + 1 == 8);
            // The click inverts the tick itself: the one Qt has just made is taken back first.
            Koble(punkt, [this, n, punkt] {
                punkt->setChecked(!punkt->isChecked());
                mnuDriveSpesialDrop_Click(n);
            });
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_SpesMenu"), feil);
    }
}

// The chosen folders are rewritten from the ticked items, each number followed by "-".
void frmBrisna::mnuDriveSpesialDrop_Click(int Index)
{
    try {
        const QList<QAction*> punkter = mnuDriveSpesial_->actions();
        // value gives a null pointer for an index outside the list, which ends the call below.
        QAction* punkt = punkter.value(Index);
        if (punkt == nullptr)
            return;
        punkt->setChecked(!punkt->isChecked());
        // Built from the positions of the ticked items: ticks at 0, 2 and 7 give "1-3-8-".
        // SpesListFill reads this string through SpesValgt, so it must be stored before the
        // buttons are rebuilt.
        QString valgte;
        for (int n = 0; n < punkter.size(); ++n)
            if (punkter[n]->isChecked())
                valgte += QString::number(n + 1) + u'-';
        ValgteSpesKnapper = valgte;
        SpesListClear();
        SpesListFill();
        picSpes_->setUpdatesEnabled(false);
        SpesListJuster();
        picSpes_->setUpdatesEnabled(true);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuDriveSpesialDrop_Click"), feil);
    }
}

// Button 0 is the template: it is hidden and loses its caption but stays in the list, which must
// therefore not be empty. The others are hidden right away because deleteLater destroys them only
// later.
void frmBrisna::SpesListClear()
{
    for (int n = int(zqbSpes_.size()) - 1; n >= 1; --n) {
        if (zqbSpes_[n] == nullptr)
            continue;
        zqbSpes_[n]->hide();
        zqbSpes_[n]->deleteLater();
    }
    zqbSpes_ = {zqbSpes_.first()};
    zqbSpes_.first()->hide();
    zqbSpes_.first()->setCaption(QString());
    shbSpes_->resize(shbSpes_->width(), SpesKnappHoyde);
}

// Makes one button for each chosen folder that exists here. The buttons are numbered in sequence,
// not by folder: with "1-3-8-" folder 8 gets button 3, so the path is kept in the button's tag for
// zqbSpes_Click.
void frmBrisna::SpesListFill()
{
    try {
        if (zqbSpes_.size() > 1)
            SpesListClear();
        shbSpes_->resize(shbSpes_->width(), picSpes_->height());
        zqTButton* mal = zqbSpes_.first();
        KnappemalStorrelse(mal, SpesKnappHoyde);
        const int ikonstorrelse = mal->property("Ikonstorrelse").toInt();
        int topp = 0;
        for (int n = 1; n <= AntallSpesialmapper; ++n) {
            const QString mappe = Spesialmappe(n);
            if (!SpesValgt(n) || mappe.isEmpty())
                continue;
            zqTButton* knapp = LastKnapp(zqbSpes_, topp);
            knapp->setCaption(SpesMappenavn[n - 1]);
            knapp->setTag(mappe);
            const QIcon ikon = platform::ShellIcon(mappe);
            if (!ikon.isNull())
                knapp->setIconDefault(ikon.pixmap(ikonstorrelse, ikonstorrelse).toImage());
            knapp->show();
            topp += SpesKnappHoyde + platform::TwipsToPixels(Knappegap);
        }
        // The template is not counted.
        const int antall = int(zqbSpes_.size()) - 1;
        // The gaps are not added one by one; Bunnrom covers them, as eight gaps of 15 twips make
        // 120 of its 135.
        shbSpes_->resize(shbSpes_->width(), antall * SpesKnappHoyde + platform::TwipsToPixels(Bunnrom));
        SpesListJuster();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_SpesListFill"), feil);
    }
    // Stands outside the try block, so the timer starts even when filling the list failed with a
    // VbError.
    tmrDrive.start();
}

void frmBrisna::zqbSpes_Click(int Index)
{
    DriveIkkeKlarAvbrutt = 0;
    try {
        zqTButton* knapp = zqbSpes_.value(Index);
        // The folder comes from the tag, and a button without one does nothing.
        if (knapp != nullptr && Index <= AntallSpesialmapper && !knapp->Tag().isEmpty())
            zqTree1_->setGoToPath(knapp->Tag());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("zqbSpes_Click"), feil);
    }
}

} // namespace brisna
