/*
 * Each written line goes to the engine log and into one process-wide list, which drops its oldest
 * line once full.
 */
#include "platform/sdk/SdkLog.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace platform::sdk {

namespace {

std::vector<std::string>& TheLines() {
    static auto* lines = [] {
        auto* made = new std::vector<std::string>();
        // The list is never freed, so the hook's pointer stays valid.
        Engine::Instance().AddResetHook([made] { made->clear(); });
        return made;
    }();
    return *lines;
}

}  // namespace

void SdkLog::Write(std::string line) {
    EngineLog::Log("[sdk] " + line);
    auto& lines = TheLines();
    // At 1000 lines the first goes before the new one enters.
    if (lines.size() >= Capacity) {
        lines.erase(lines.begin());
    }
    lines.push_back(std::move(line));
}

const std::vector<std::string>& SdkLog::Lines() {
    return TheLines();
}

void SdkLog::Clear() {
    TheLines().clear();
}

std::string SdkLog::Mask(std::string_view secret) {
    return secret.empty() ? std::string() : std::string("***");
}

}  // namespace platform::sdk
