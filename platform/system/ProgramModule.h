#pragma once

#include <QString>
#include <mutex>

namespace platform {

// A module of the suite's own in the program folder (the media player, mail, the CD, the
// picture writer): a library the programs load when they first need what it does, not at
// their start, since each brings many system libraries of its own that a start would load
// and link for nothing. A module is linked normally inside and shows the programs one entry.
// It is loaded once and stays loaded: the objects it made must not outlive their code.
class ProgramModule {
public:
    // The module of that file name in the program folder, and the name of its entry.
    ProgramModule(const char* fileName, const char* entryName);
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

    // The module's entry, loading the module at the first call; null when the module or its
    // entry cannot be loaded. Safe from any thread.
    template <typename Function> Function entry() { return reinterpret_cast<Function>(load()); }

    // The module's file name ("mailmodule.so").
    const QString& fileName() const { return fileName_; }

    // What tells the user that the module cannot be loaded, naming it; empty while it can.
    QString failure() const;

    // Looks for the module at this absolute path from now on (in another copy of the program
    // folder, or where there is none); an empty path goes back to the program folder. A module
    // loaded before stays loaded.
    void pointAt(const QString& path);

private:
    using Entry = void (*)();
    Entry load();
    QString path() const;

    mutable std::mutex mutex_;
    const QString fileName_;
    const char* const entryName_;
    QString pointedAt_;
    bool tried_ = false;
    Entry entry_ = nullptr;
    QString failure_;
};

} // namespace platform
