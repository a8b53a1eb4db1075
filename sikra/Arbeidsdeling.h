#pragma once

#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sikra {

// Shares the parts of a job out over the calling thread and a few helpers that wait for jobs
// while it lives. On a virtual machine every system call is dear, and a run of short ones (a
// look at each name of a folder) goes about as many times faster as there are processors to
// make them.
class Arbeidsdeling {
public:
    // One helper less than the processors this process may use, at most `mest`.
    static int Hjelpere(int mest);

    explicit Arbeidsdeling(int hjelpere);
    ~Arbeidsdeling();
    Arbeidsdeling(const Arbeidsdeling&) = delete;
    Arbeidsdeling& operator=(const Arbeidsdeling&) = delete;

    using Del = std::function<void(qsizetype)>;
    // Calls `gjor(i)` for every i below `antall`, from this thread and the helpers, and
    // returns when every call has returned. The first exception of a call is thrown here once
    // the others are done; the parts not started by then are left.
    void kjor(qsizetype antall, const Del& gjor);

private:
    void hjelp();
    void taDeler();
    void husk(std::exception_ptr feil);

    std::mutex mutex_;
    std::condition_variable jobbKlar_;
    std::condition_variable hjelpereFerdige_;
    // The job under way: open while parts may still be taken.
    const Del* gjor_ = nullptr;
    qsizetype antall_ = 0;
    std::atomic<qsizetype> neste_{0};
    bool apen_ = false;
    quint64 jobbNr_ = 0;
    int aktive_ = 0;
    bool slutt_ = false;
    std::exception_ptr feil_;
    std::vector<std::thread> hjelpere_;
};

} // namespace sikra
