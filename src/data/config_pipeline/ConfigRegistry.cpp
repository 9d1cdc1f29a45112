#include "data/config_pipeline/ConfigRegistry.h"

#include <algorithm>

namespace Orvex::Config {

const std::vector<ConfigTableEntry>& ConfigRegistry::All() {
  static const std::vector<ConfigTableEntry> all = [] {
    std::vector<ConfigTableEntry> tables = Collect();
    std::sort(tables.begin(), tables.end(),
              [](const ConfigTableEntry& a, const ConfigTableEntry& b) { return *a.Name < *b.Name; });
    return tables;
  }();
  return all;
}

const ConfigTableEntry* ConfigRegistry::Find(std::string_view name) {
  for (const ConfigTableEntry& e : All()) {
    if (*e.Name == name) return &e;
  }
  return nullptr;
}

}  // namespace Orvex::Config
