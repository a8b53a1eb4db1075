#pragma once

#include <QString>

// A change notification on one folder, without its subfolders: the names, attributes, size
// and last write of its entries, and the folder's own removal. It is polled, as the list's
// watch timer does: `fired` tells whether anything changed since the notification was
// opened; opening it again (on the same or another folder) starts afresh.
class zqFileListEndringsVarsel {
public:
    zqFileListEndringsVarsel() = default;
    ~zqFileListEndringsVarsel();
    zqFileListEndringsVarsel(const zqFileListEndringsVarsel&) = delete;
    zqFileListEndringsVarsel& operator=(const zqFileListEndringsVarsel&) = delete;

    // Closes the notification there was and opens one on the folder; false when the folder
    // cannot be watched (it is missing, or no folder, as the drive list's "r1").
    bool open(const QString& folder);
    void close();
    bool isOpen() const { return watch_ >= 0; }
    // True when a change came since the notification was opened. Never waits.
    bool fired();

private:
    friend class zqFileListVarselKilde;

    int watch_ = -1;
    bool fired_ = false;
};
