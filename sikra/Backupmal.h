#pragma once

#include <QString>

namespace sikra {

// One backup job: which folder to back up, where to, and how.
struct Backupmal {
    QString Navn;          // as entered, without surrounding blanks
    QString Fra;           // the source folder, ending in "/"
    QString Til;           // the target folder, ending in "/"
    bool Underkat = false; // subfolders included
    bool Endrede = false;  // only new and changed files; otherwise all files
    QString SistKjort;     // when it last ran; empty until then
    bool Zip = false;      // one dated zip archive; otherwise a plain copy

    bool operator==(const Backupmal&) const = default;
};

} // namespace sikra
