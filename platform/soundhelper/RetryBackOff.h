// When a sound server that could not be reached may be tried again.
#pragma once

#include <algorithm>
#include <cstdint>

// Each failure in a row doubles the wait before the next try, from kFirstWaitNs up to
// kLongestWaitNs; a success forgets them all. Times are CLOCK_MONOTONIC, in nanoseconds.
class RetryBackOff {
public:
    static constexpr std::int64_t kFirstWaitNs = 500000000;
    static constexpr std::int64_t kLongestWaitNs = 30000000000;

    bool mayTry(std::int64_t nowNs) const { return !failing() || nowNs >= nextTryNs_; }
    bool failing() const { return wait_ > 0; }

    void failed(std::int64_t nowNs) {
        wait_ = failing() ? std::min(wait_ * 2, kLongestWaitNs) : kFirstWaitNs;
        nextTryNs_ = nowNs + wait_;
    }
    void succeeded() {
        wait_ = 0;
        nextTryNs_ = 0;
    }

    // The wait after the last failure; 0 while none failed.
    std::int64_t waitNs() const { return wait_; }

private:
    std::int64_t wait_ = 0;
    std::int64_t nextTryNs_ = 0;
};
