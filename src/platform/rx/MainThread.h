#pragma once

// The main thread as the reactive layer sees it, bound to the engine's dispatcher.

#include <functional>

namespace platform::rx {

bool IsMainThread();
// Thread-safe; runs `action` at the next drain of the main-thread dispatcher (once per frame).
void PostToMainThread(std::function<void()> action);

}  // namespace platform::rx
