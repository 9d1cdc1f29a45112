// The hooks Engine::Reset runs once the fresh world is in place, and those run at quit.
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

std::vector<std::function<void()>>& QuitHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void RunAll(const std::vector<std::function<void()>>& registered, const char* what) {
    // A hook may register another (a service touched for the first time); the copy keeps the walk safe.
    const std::vector<std::function<void()>> hooks = registered;
    for (const auto& hook : hooks) {
        try {
            hook();
        } catch (...) {
            EngineLog::Exception(std::current_exception(), what);
        }
    }
}

}  // namespace

namespace detail {

void RunResetHooks() {
    RunAll(Hooks(), "an engine reset hook");
}

void RunQuitHooks() {
    RunAll(QuitHooks(), "an engine quit hook");
}

}  // namespace detail

void Engine::AddResetHook(std::function<void()> hook) {
    if (hook) {
        Hooks().push_back(std::move(hook));
    }
}

void Engine::AddQuitHook(std::function<void()> hook) {
    if (hook) {
        QuitHooks().push_back(std::move(hook));
    }
}

}  // namespace platform
