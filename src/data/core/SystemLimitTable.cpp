#include "data/core/SystemLimitTable.h"

#include "data/core/SystemLimitManager.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

namespace {

void Index(const google::protobuf::RepeatedPtrField<FunctionLimit>& list,
           std::unordered_map<std::uint32_t, std::uint32_t>& limits) {
    limits.clear();
    for (const FunctionLimit& limit : list)
        UniqueKey::Add(limits, limit.buildinglevel(), limit.level());
}

}  // namespace

std::uint32_t SystemLimitTable::LevelAt(const Limits& limits, std::uint32_t buildingLevel) {
    auto it = limits.find(buildingLevel);
    return it == limits.end() ? 1 : it->second;
}

void SystemLimitTable::Prepare() {
    const SystemLimitConfig& config = Config();
    Index(config.skilllevellimit(), _cachedSkillLimit);
    Index(config.artifactlevellimit(), _cachedArtifactLimit);
    // The hero level table answers its maximum level through the caps; installed here, because the
    // caps only differ from that table's own answer once a limit table has been loaded.
    HeroUpgradeTable::SetMaxLevelSource(&SystemLimitManager::GetMaxPlayerLevel);
}

}  // namespace Orvex::Config
