#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace bench_support {

// Checks a run's result outside its time: true when it holds. When it does not, that side's
// runs end with `failure` as their message. The timer resumes before the failure is told, as
// the benchmark library aborts on any pause or resume after a failure; a run that has already
// failed is not checked.
inline bool CheckUntimed(benchmark::State& state, const std::function<bool()>& holds, const char* failure)
{
    if (state.error_occurred())
        return false;
    state.PauseTiming();
    const bool held = holds();
    state.ResumeTiming();
    if (!held)
        state.SkipWithError(failure);
    return held;
}

} // namespace bench_support
