#pragma once

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/system/ProgramModule.h"

#include <QByteArray>
#include <QString>

namespace testing_support {

// While it lives, the module is looked for in a folder of a Latin-1 name under `folder`: as not
// there at all, or as a file of its name that is no library (a module damaged or cut short).
// Afterwards it is looked for in the program folder again.
class MissingModule {
public:
    enum Kind { Absent, NoLibrary };

    MissingModule(platform::ProgramModule& module, const QString& folder, Kind kind) : module_(module)
    {
        const QString inside = folder + platform::DecodeFileName("/uten modul \xe5");
        const QString file = inside + u'/' + module.fileName();
        if (kind == NoLibrary) {
            platform::MakeFolderPath(inside);
            platform::WriteFileAtomically(file, QByteArray("ikke et bibliotek\n"));
        }
        module.pointAt(file);
    }
    ~MissingModule() { module_.pointAt({}); }
    MissingModule(const MissingModule&) = delete;
    MissingModule& operator=(const MissingModule&) = delete;

private:
    platform::ProgramModule& module_;
};

} // namespace testing_support
