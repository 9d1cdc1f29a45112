// The hooks Engine::Reset runs once the fresh world is in place.
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace platform {

namespace {

std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

namespace detail {

void RunResetHooks() {
    // A hook may register another (a service touched for the first time); the copy keeps the walk safe.
    const std::vector<std::function<void()>> hooks = Hooks();
    for (const auto& hook : hooks) {
        try {
            hook();
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "an engine reset hook");
        }
    }
}

}  // namespace detail

void Engine::AddResetHook(std::function<void()> hook) {
    if (hook) {
        Hooks().push_back(std::move(hook));
    }
}

}  // namespace platform
