// The handle of a started routine: what StartCoroutine returns and StopCoroutine takes. A plain value;
// it reads as not running once the routine ends or is stopped.
#pragma once

#include <cstdint>

namespace platform {

class Coroutine {
public:
    Coroutine() = default;

    // True while the routine is started and has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    std::uint64_t Id() const { return id_; }

    friend bool operator==(const Coroutine&, const Coroutine&) = default;

private:
    friend class RoutineScheduler;
    explicit Coroutine(std::uint64_t id) : id_(id) {}

    std::uint64_t id_ = 0;  // 0: never started
};

}  // namespace platform
