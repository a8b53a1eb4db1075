#pragma once

#include <QString>

namespace platform {

// The folder of the files a run looks at and renames, held open while the run lasts, so that
// each file is reached by its name alone rather than along its whole path. A path in another
// folder opens that folder in its place. Results and failures are those of the calls on whole
// paths that each member names.
class HeldFolder {
public:
    HeldFolder() = default;
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // As GetAttrWithoutArchive(path).
    int attributes(const QString& path);
    // As filejob::RenameNoReplace(from, to).
    void renameNoReplace(const QString& from, const QString& to);

private:
    // The open folder; throws VbError when it cannot be opened.
    int open(const QString& folder);
    void close();

    QString folder_;
    int descriptor_ = -1;
};

} // namespace platform
