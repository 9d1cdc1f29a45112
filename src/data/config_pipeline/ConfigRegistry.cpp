#include "data/config_pipeline/ConfigRegistry.h"

#include <algorithm>
#include <functional>

namespace Orvex::Config {

const std::vector<ConfigTableEntry>& ConfigRegistry::All() {
    static const std::vector<ConfigTableEntry> all = [] {
        std::vector<ConfigTableEntry> tables = Collect();
        std::sort(
            tables.begin(), tables.end(),
            [](const ConfigTableEntry& a, const ConfigTableEntry& b) { return *a.Name < *b.Name; });
        return PrepareOrder(std::move(tables));
    }();
    return all;
}

// Name order, except that a table comes after the tables its Prepare reads, so a reload prepares it
// against their new rows. A cycle (or an unknown name) leaves the rest in name order.
std::vector<ConfigTableEntry> ConfigRegistry::PrepareOrder(std::vector<ConfigTableEntry> byName) {
    std::vector<ConfigTableEntry> ordered;
    std::vector<int> state(byName.size(), 0);  // 0 not placed, 1 being placed, 2 placed
    std::function<void(std::size_t)> place = [&](std::size_t i) {
        if (state[i] != 0)
            return;
        state[i] = 1;
        for (std::string_view read : byName[i].ReadsTables) {
            for (std::size_t j = 0; j < byName.size(); ++j) {
                if (*byName[j].Name == read)
                    place(j);
            }
        }
        state[i] = 2;
        ordered.push_back(byName[i]);
    };
    for (std::size_t i = 0; i < byName.size(); ++i)
        place(i);
    return ordered;
}

const ConfigTableEntry* ConfigRegistry::Find(std::string_view name) {
    for (const ConfigTableEntry& e : All()) {
        if (*e.Name == name)
            return &e;
    }
    return nullptr;
}

}  // namespace Orvex::Config
