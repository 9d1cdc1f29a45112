#include "platform/engine/EnginePasses.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "platform/engine/EngineLog.h"

namespace platform {

namespace {

struct System {
    int rank;
    std::function<void()> run;
};

std::array<std::vector<System>, 3>& Systems() {
    static std::array<std::vector<System>, 3> systems;
    return systems;
}

}  // namespace

void EnginePasses::Add(EnginePass pass, int rank, std::function<void()> system) {
    if (!system) {
        return;
    }
    auto& list = Systems()[static_cast<size_t>(pass)];
    const auto at = std::upper_bound(list.begin(), list.end(), rank,
                                     [](int r, const System& s) { return r < s.rank; });
    list.insert(at, System{rank, std::move(system)});
}

void EnginePasses::Run(EnginePass pass) {
    const auto& list = Systems()[static_cast<size_t>(pass)];
    // By index: a system touched for the first time inside a pass may register another.
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            list[i].run();
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "an engine system");
        }
    }
}

}  // namespace platform
