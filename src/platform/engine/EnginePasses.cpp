#include "platform/engine/EnginePasses.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>
#include <vector>

#include "platform/engine/EngineLog.h"

namespace platform {

namespace {

struct System {
    int rank;
    std::function<void()> run;
};

std::array<std::vector<System>, 4>& Systems() {
    static std::array<std::vector<System>, 4> systems;
    return systems;
}

// Systems added while a pass runs (a component kind used for the first time inside one) join after
// it, so the running walk never shifts: every frame of a run sees the same systems.
std::vector<std::pair<EnginePass, System>>& Joining() {
    static std::vector<std::pair<EnginePass, System>> joining;
    return joining;
}

int passesRunning = 0;

void Insert(EnginePass pass, System system) {
    auto& list = Systems()[static_cast<size_t>(pass)];
    const auto at = std::upper_bound(list.begin(), list.end(), system.rank,
                                     [](int r, const System& s) { return r < s.rank; });
    list.insert(at, std::move(system));
}

}  // namespace

void EnginePasses::Add(EnginePass pass, int rank, std::function<void()> system) {
    if (!system) {
        return;
    }
    if (passesRunning > 0) {
        Joining().emplace_back(pass, System{rank, std::move(system)});
        return;
    }
    Insert(pass, System{rank, std::move(system)});
}

void EnginePasses::Run(EnginePass pass) {
    const auto& list = Systems()[static_cast<size_t>(pass)];
    ++passesRunning;
    for (const System& system : list) {
        try {
            system.run();
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "an engine system");
        }
    }
    if (--passesRunning == 0 && !Joining().empty()) {
        auto joining = std::move(Joining());
        Joining().clear();
        for (auto& [p, system] : joining) {
            Insert(p, std::move(system));
        }
    }
}

}  // namespace platform
