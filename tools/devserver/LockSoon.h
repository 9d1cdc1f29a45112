// Takes a mutex that each request holds for the whole of its write (the state's). A thread that
// finds it held spins for a while before it sleeps, one thread at a time: the futex wake-up of a
// sleeping waiter (tens of microseconds, its core often idle) was dead time in the serial section
// at every hand-off, with 16 clients about a sixth of each request's turn. A lone spinner takes the
// lock the moment it is let go; the others sleep and burn nothing; a hold longer than the spin
// falls back to sleep.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace devserver {

namespace lock_soon {

constexpr auto kSpin = std::chrono::microseconds(200);

// Whether a thread spins on a mutex now, by the mutex's address (two mutexes sharing a slot only
// take turns at spinning).
inline std::atomic<bool>& SpinningOn(const void* mutex) {
    static std::atomic<bool> slots[16];
    return slots[(reinterpret_cast<std::uintptr_t>(mutex) >> 6) % 16];
}

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace lock_soon

template <class Mutex>
std::unique_lock<Mutex> LockSoon(Mutex& mutex) {
    std::unique_lock guard(mutex, std::try_to_lock);
    if (guard.owns_lock())
        return guard;
    std::atomic<bool>& spinning = lock_soon::SpinningOn(&mutex);
    if (!spinning.load(std::memory_order_relaxed) &&
        !spinning.exchange(true, std::memory_order_acquire)) {
        const auto until = std::chrono::steady_clock::now() + lock_soon::kSpin;
        do {
            // A try every few hundred nanoseconds: the holder's own re-entries touch the same
            // line.
            for (int i = 0; i < 16; ++i)
                lock_soon::Pause();
            if (guard.try_lock())
                break;
        } while (std::chrono::steady_clock::now() < until);
        spinning.store(false, std::memory_order_release);
        if (guard.owns_lock())
            return guard;
    }
    guard.lock();
    return guard;
}

}  // namespace devserver
