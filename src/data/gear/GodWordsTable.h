// The god-word suit table: every god word by id, its level rows by level (the first row of a level
// wins), and per level row the six part ids and their buffs, gathered from the part table once per
// load.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Configs/GodWords.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/gear/SupporterCareer.h"

namespace Orvex::Config {

class GodWordsTable final : public ConfigSingleton<GodWordsTable, GodWords> {
public:
    ORVEX_CONFIG_TABLE(GodWordsTable)
    static constexpr std::string_view kReadsTables[] = {"Words"};

    using Ids = std::vector<std::uint32_t>;

    static constexpr std::uint32_t CREATE_COST_ID = 100008;
    static constexpr std::int32_t CREATE_COST = 200;

    // Prepares every god word and level row; reads the published part table (WordsTable), so a part
    // it lacks, or no part table at all, fails the preparation.
    void Prepare() override;

    // Throws "没有Id为<id>的神语".
    const GodWordSuitConfig& GetGodWordSuitConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有Id为", "的神语");
    }

    // GodWordSuitConfig operations.
    std::uint32_t Id(const GodWordSuitConfig& row) const;  // 0 for a row this table did not prepare
    static SupporterCareer GetCareer(const GodWordSuitConfig& row) {
        return static_cast<SupporterCareer>(row.career());
    }
    // Throws "Id为<id>的神语没有第<level>级的配置".
    const OneLevelGodWord& GetOneLevelGodWord(const GodWordSuitConfig& row,
                                              std::uint32_t level) const;

    // OneLevelGodWord operations.
    std::uint32_t Id(const OneLevelGodWord& level) const;  // the owning god word's key
    // The six part ids in slot order.
    const Ids& GetCompounds(const OneLevelGodWord& level) const;
    // The parts' buff ids, concatenated in slot order.
    const Ids& GetBuffs(const OneLevelGodWord& level) const;

private:
    struct PreparedLevel {
        std::uint32_t id = 0;
        Ids compounds;  // _compounds
        Ids buffs;      // _buffs
    };
    struct PreparedSuit {
        std::uint32_t id = 0;
        std::unordered_map<std::uint32_t, const OneLevelGodWord*> levels;  // _cachedGodWords
    };
    const PreparedLevel& Level(const OneLevelGodWord& level) const;

    std::unordered_map<const GodWordSuitConfig*, PreparedSuit> suits_;
    std::unordered_map<const OneLevelGodWord*, PreparedLevel> levels_;
};

}  // namespace Orvex::Config
