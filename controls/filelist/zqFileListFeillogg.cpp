// The file list's own error log, "ERROR_zqFileList.txt" in the writable folder, under the
// title and version of the program that hosts the list.

#include "controls/filelist/zqFileList.h"

#include "platform/text/Feillogg.h"
#include "platform/files/Folders.h"

#include <QCoreApplication>
#include <QVersionNumber>

void zqFileList::zFeilLogg(const QString& prosedyre, qint64 feilNr, const QString& beskrivelse,
                           bool visBoks) const
{
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    const platform::Feillogg logg(
        platform::ZqFileListVariant(platform::WritableFolder(), QCoreApplication::applicationName(),
                                    version.majorVersion(), version.minorVersion(), version.microVersion()));
    logg.registrer(QStringLiteral("zqFileList"), prosedyre, feilNr, beskrivelse, visBoks);
}
