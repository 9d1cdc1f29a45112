// The trials: per trial its map style, name and floors, per floor one entry per promotion level.
// Owns the trial code (trial id << 16 | floor << 8 | progress percentage), the trial level (id x 256
// + floor count) and the rule that turns a code into the chests of a run.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/TrialConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class TrialConfigTable final : public ConfigSingleton<TrialConfigTable, TrialConfig> {
public:
    ORVEX_CONFIG_TABLE(TrialConfigTable)
    using Floor = OneTrialConfig::TrialLevelConfig;
    using Entry = OneTrialConfig::OnePlayerLevelEntry;
    using Chests = std::vector<std::pair<std::uint32_t, std::int32_t>>;  // (chest type, count)

    // Per trial its id, per floor its trial, number and Level index; a Level twice in a floor fails.
    void Prepare() override;

    // "没有Id为<id>的试炼配置" for an id without a row.
    const OneTrialConfig& GetTrialConfig(std::int32_t id) const;
    const Floor& GetOneTrialFloorByCode(std::int32_t code) const;
    // The chests a run of code earns at promotion level level; earlier floors are read through the
    // published table.
    Chests GetChests(std::int32_t code, std::uint32_t level) const;
    // The same, counts of one chest type added, in first-seen order.
    platform::OrderedMap<std::uint32_t, std::int32_t> GetChestsInDictionary(
        std::int32_t code, std::uint32_t level) const;
    // The trial level of trial id: id x 256 + its floor count.
    std::int32_t GetMaxFloor(std::int32_t id) const;
    // SystemLimitManager::GetMaxTrialLevel.
    static std::int32_t GetMaxLevel();

    static std::int32_t ParseTrialId(std::int32_t code) { return code >> 16; }
    static std::int32_t ParseFloor(std::int32_t code) { return (code >> 8) & 0x7F; }
    static std::int32_t ParseProgress(std::int32_t code) { return code & 0x7F; }
    // Plain 32-bit additions without masking: a value wider than its field runs into the one above.
    static std::int32_t GetSaveCode(std::int32_t trialId, std::int32_t floor,
                                    std::int32_t progress) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(trialId) * 65536u +
                                         static_cast<std::uint32_t>(floor) * 256u +
                                         static_cast<std::uint32_t>(progress));
    }

    // Param[floor - 1]; "试炼<id>没有层数为<floor>的配置信息" outside 1 to the floor count.
    const Floor& GetConfigByFloor(const OneTrialConfig& row, std::int32_t floor) const;
    std::uint32_t GetTrialId(const OneTrialConfig& row) const;
    // The scene of the trial's map style, and its display name through the translation hook.
    static std::string GetSceneName(const OneTrialConfig& row);
    std::string GetMapName(const OneTrialConfig& row) const {
        return GetTranslation(row.mapname());
    }

    // The entry of exactly level; "地图{0}第{1}层没有玩家晋升等级为{2}的配置" without one.
    const Entry& GetTrialEntryByPlayerLevel(const Floor& floor, std::uint32_t level) const;
    Chests GetChestsByProgressAndLevel(const Floor& floor, std::uint32_t level,
                                       std::int32_t progress) const;

private:
    struct FloorCache {
        std::uint32_t MapId = 0;
        std::int32_t Number = 0;
        std::unordered_map<std::uint32_t, const Entry*> EntriesByLevel;
    };
    const FloorCache& Cache(const Floor& floor) const;
    static std::shared_ptr<const TrialConfigTable> Published();

    std::unordered_map<const OneTrialConfig*, std::uint32_t> _ids;
    std::unordered_map<const Floor*, FloorCache> _floors;
};

}  // namespace Orvex::Config
