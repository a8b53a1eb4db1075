// The properties window on a volume: the walk that counts everything on it.
#include "brisna/dialogs/frmEgenskaper.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modZQFunk.h"

#include "controls/zqProgress.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellInfo.h"
#include "platform/files/Volumes.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace brisna {

namespace {

// Counts the files, folders and bytes on a volume and shows partial and final figures.
// FindFilesStart runs the walk in a single call that handles events along the way, so
// tmrByte_Timer can draw from totaler_ while the walk is still filling it. Those events may also
// delete the window, which is why a QPointer is tested before members are used again.
const QString EgenskaperDiskModul = QStringLiteral("frmEgenskaper");

// 68 is the system's "device unavailable"; 71 "disk not ready" says the same of a volume.
bool IkkeTilgjengelig(int feilNr)
{
    return feilNr == 68 || feilNr == 71;
}

} // namespace

void frmEgenskaper::FindFilesStart()
{
    const QString& disk = bestilling_.Disk;
    QPointer<frmEgenskaper> vakt(this);
    lblTilknyttet_->hide();
    lblTilknyttet2_->hide();
    opptatt_ = true;
    stopp_ = false;
    setWindowTitle(QStringLiteral("Egenskaper for ") + platform::DisplayName(disk));
    txtSti_->setText(CompactPath(txtSti_->fontMetrics(), platform::DisplayName(disk), txtSti_->width() - 5));
    txtSti_->setToolTip(platform::DisplayName(disk));
    if (!platform::DoEvents(this) || !vakt)
        return;
    try {
        // A volume without media raises the same error number as a lost device, so both end in the
        // catch block below.
        if (!platform::VolumeModel::current().volumeOf(disk).mediaPresent)
            throw platform::VbError(68);
        const QString rot = disk.endsWith(u'/') ? disk : disk + u'/';
        const platform::LongLoop telling("FindFilesStart");
        // The callback returns true to end the walk. Its order matters: events run first, then
        // vakt is tested, and stopp_ is read only if the window still exists.
        TellVolumInnhold(rot, totaler_,
                         [this, &vakt] { return !platform::DoEvents(this) || !vakt || stopp_; });
        if (!vakt)
            return;
        VisTotaler(true);
    } catch (const platform::VbError& feil) {
        if (!vakt)
            return;
        if (IkkeTilgjengelig(feil.number())) {
            // Busy state and timer end before the message box, so no tick redraws the totals while
            // it is open.
            opptatt_ = false;
            tmrByte_->stop();
            platform::MsgBox(QStringLiteral("Enheten er ikke tilgjengelig."), platform::vbExclamation, {},
                             this);
            hoved_.GaTilMappe(platform::SpecialFolderPath(platform::SpecialFolder::Home));
            close();
            return;
        }
        // Error 53, file not found, is passed over without logging; the clean-up below still runs.
        if (feil.number() != 53)
            FeilRegistrer(EgenskaperDiskModul, QStringLiteral("General_FindFilesStart"), feil);
    }
    tmrByte_->stop();
    pgr1_->hide();
    opptatt_ = false;
}

void frmEgenskaper::tmrByte_Timer()
{
    VisTotaler(false);
}

void frmEgenskaper::VisTotaler(bool bFerdig)
{
    const double byte = double(totaler_.Byte);
    // The bar counts whole mebibytes, rounded: 1,572,864 bytes is 1.5 and sets 2.
    pgr1_->setValue(qint32(qRound64(byte / 1024.0 / 1024.0)));
    if (bFerdig)
        lblInneholder2_->setText(platform::Format(totaler_.Filer, QStringLiteral("###,###,###,##0")) +
                                 QStringLiteral(" filer, ") + QString::number(totaler_.Mapper) +
                                 QStringLiteral(" mapper."));
    else
        lblInneholder2_->setText(QString::number(totaler_.Filer) + QStringLiteral(" filer, ") +
                                 QString::number(totaler_.Mapper) + QStringLiteral(" mapper"));
    lblKatStorrelse2_->setText(FormatByteSize(totaler_.Byte) + QStringLiteral(" (") +
                               platform::Format(byte, QStringLiteral("#,0")) + QStringLiteral(" byte)"));
}

} // namespace brisna
