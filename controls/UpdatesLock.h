#pragma once

#include <QPointer>
#include <QWidget>

// Keeps a widget from repainting until the end of a step, however the step ends, so that
// a rebuild is drawn once. Locks nest: each gives back the state it found, so the widget
// draws again when the outermost lock ends.
class UpdatesLock {
public:
    explicit UpdatesLock(QWidget* widget);
    ~UpdatesLock();
    UpdatesLock(const UpdatesLock&) = delete;
    UpdatesLock& operator=(const UpdatesLock&) = delete;

private:
    QPointer<QWidget> widget_;
    bool wasEnabled_;
};
