#pragma once

#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <sys/stat.h>

namespace testing_support {

// Two folders whose files differ in their attributes: a plain file, a hidden one and a folder
// in a/, a read-only file with a Latin-1 name in b/.
class AttributeFolders : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        writeFile("a/fil.txt", "a");
        writeFile("a/.skjult", "h");
        ::chmod(
            platform::EncodeFileName(writeFile(platform::DecodeFileName("b/l\xe5st.txt"), "b")).constData(),
            0444);
        QDir(root()).mkpath("a/mappe");
    }
    QString at(const char* relative) const { return root() + "/" + platform::DecodeFileName(relative); }
};

} // namespace testing_support
