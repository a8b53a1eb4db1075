#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class ManuellKlokke;

// A timer of a styled control (tmrRefresh, tmrRepeat, ...), with the timer semantics the
// controls are written against: `setEnabled(true)` on a running timer changes nothing,
// and a new interval on a running timer starts the count afresh. It runs on the event
// loop, or on a ManuellKlokke when one is active while it is switched on, so that tests
// can step the controls' timing exactly instead of waiting for it.
class KontrollTimer : public QObject {
    Q_OBJECT

public:
    explicit KontrollTimer(int interval, QObject* parent);
    ~KontrollTimer() override;

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    void Timer();

private:
    friend class ManuellKlokke;
    void arm();
    void disarm();
    void fire();

    int interval_;
    bool enabled_ = false;
    QTimer timer_;
    QPointer<ManuellKlokke> clock_;
};

// A clock that the test moves on by hand. While one exists, every control timer that is
// switched on runs on it: `advance` fires the due timers in the order of their due times,
// each at its own moment, so a timer that changes its interval in its handler is
// rescheduled from that moment, as on the event loop.
class ManuellKlokke : public QObject {
    Q_OBJECT

public:
    ManuellKlokke();
    ~ManuellKlokke() override;

    // The clock of the running test, or nothing.
    static ManuellKlokke* current();

    // Milliseconds since the clock was made.
    qint64 now() const { return now_; }
    // Moves the clock on by `milliseconds`, firing what falls due on the way.
    void advance(qint64 milliseconds);

private:
    friend class KontrollTimer;
    struct Due {
        QPointer<KontrollTimer> timer;
        qint64 at = 0;
    };
    void schedule(KontrollTimer* timer);
    void cancel(KontrollTimer* timer);

    qint64 now_ = 0;
    QList<Due> due_;
    QPointer<ManuellKlokke> previous_;
};
