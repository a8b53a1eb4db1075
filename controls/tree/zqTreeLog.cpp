// The folder tree's own error log, "ERROR_zqTree.txt" in the writable folder, under the
// title and version of the program that hosts the tree. The build, the folder filling and
// the watch write it without the box: they run on their own and must not stop the user.

#include "controls/tree/zqTree.h"

#include "platform/text/Feillogg.h"
#include "platform/files/Folders.h"
#include "platform/text/VbError.h"

#include <QCoreApplication>
#include <QVersionNumber>

void zqTree::zFeilRegistrer(const QString& prosedyre, const platform::VbError& error, bool visBoks)
{
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    const platform::Feillogg log(
        platform::ZqTreeVariant(platform::WritableFolder(), QCoreApplication::applicationName(),
                                version.majorVersion(), version.minorVersion(), version.microVersion()));
    log.registrer(QStringLiteral("zqTree"), prosedyre, error.number(), error.description(), visBoks);
}
