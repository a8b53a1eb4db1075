#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>

namespace scan {

// Works through the items of a list on several threads at once. An item may leave a rest
// that waits on the disk more than it works (a file written and flushed): it runs on a thread
// of its own beside the worker's next item, so the cores go on decoding meanwhile. A failure
// that needs the user or the log is handed back to the thread that started the run, which
// alone shows boxes and writes the log; while it is open no new item starts. Once the run
// stops no new item starts at all, and the items already under way end, rests included.
class Arbeidslag {
public:
    // The rest of an item, run after it; false when the run is to stop.
    using Rest = std::function<bool()>;
    // One item, on a worker, which may leave its rest in `rest`; false when the run is to
    // stop.
    using Jobb = std::function<bool(qsizetype i, Rest& rest)>;
    // Asked on the starting thread about a failure: true when the failing step is to run
    // again, false when the run stops.
    using Avgjorelse = std::function<bool()>;

    // The workers for a list: as many as the cores this process may use, never more than
    // the list has items.
    static int Trader(qsizetype antall);

    // Runs jobb(i) and its rest for every i below `antall` on `trader` workers and answers
    // their questions on this thread; returns when every worker and rest has ended. The first
    // exception of a job or a rest stops the run and is thrown here once all have ended.
    void kjor(qsizetype antall, int trader, const Jobb& jobb);

    // From within a job: `avgjor` asked on the thread that runs kjor, and its answer. Once the
    // run has stopped nothing is asked and the answer is false.
    bool spor(const Avgjorelse& avgjor);

private:
    struct Sporsmal {
        const Avgjorelse* avgjor = nullptr;
        bool besvart = false;
        bool svar = false;
    };

    void arbeid(const Jobb& jobb);
    // Runs a part of an item; false or an exception stops the run.
    void utfor(const std::function<bool()>& del);
    // The rest begun beside the worker's next item.
    std::future<void> start(const Rest& rest);
    bool taNeste(qsizetype& i);
    void stopp(std::exception_ptr feil);
    void besvar();
    bool avgjor(const Sporsmal& sporsmal);

    std::mutex mutex_;
    std::condition_variable tilVindu_;
    std::condition_variable tilArbeidere_;
    qsizetype antall_ = 0;
    qsizetype neste_ = 0;
    // Workers that have not ended yet.
    int aktive_ = 0;
    // Questions asked and not answered yet, the one being answered included.
    int apne_ = 0;
    std::deque<Sporsmal*> ko_;
    bool stoppet_ = false;
    std::exception_ptr feil_;
};

} // namespace scan
