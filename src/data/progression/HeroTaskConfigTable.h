// Hero-task types: the game system whose use advances a type, or the custom kind it is.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/HeroTaskConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/progression/SystemUnlockType.h"

namespace Orvex::Config {

// The values are the type ids themselves, because CustomTypeOf casts between the two. A new
// enumerator also needs a case there, or its id is still answered with Default.
enum class CustomHeroTaskType : std::uint32_t {
    Default = 0,
    KillMonster = 1001,
    ThreeSuccessiveSkill = 1002,
    MonsterFestival = 1010,
    MonsterFestivalWin = 1011,
    Duel = 1020,
    DuelRank = 1022,
    Encounter = 1030,
    GreetFriend = 1070,
    TrialWin = 1081,
    Raid = 1090,
    RaidWin = 1091,
    PublicChat = 1100,
    Upgrade = 1130,
    DefeatFire = 1141,
    DefeatWater = 1142,
    DefeatWood = 1143,
    DefeatLight = 1144,
    DefeatDark = 1145,
};

class HeroTaskConfigTable final : public ConfigSingleton<HeroTaskConfigTable, HeroTaskConfig> {
public:
    ORVEX_CONFIG_TABLE(HeroTaskConfigTable)

    static constexpr std::uint32_t DROP_ITEM_TYPE = 1000;  // tasks that count a held item

    // A row is identified by its address, so the map has to be rebuilt whenever the rows change;
    // clearing first drops the addresses of earlier rows.
    void Prepare() override {
        _id.clear();
        for (const auto& e : Contents())
            _id[&e.value()] = e.key();
    }

    // "没有类型为<id>的英雄支线任务条件" for a type without row.
    const OneTypeHeroTask& GetHeroTaskConfig(std::uint32_t typeId) const {
        return RowOrThrow(typeId, "没有类型为", "的英雄支线任务条件");
    }

    // Row operations.
    std::uint32_t Id(const OneTypeHeroTask& row) const {
        // A row that is not from this table, a copy included, gives 0.
        auto it = _id.find(&row);
        return it == _id.end() ? 0 : it->second;
    }
    // An unknown row has Id 0, which both this method and GetCustemSystemType turn into Default.
    SystemUnlockType GetSystem(const OneTypeHeroTask& row) const { return SystemOf(Id(row)); }
    CustomHeroTaskType GetCustemSystemType(const OneTypeHeroTask& row) const {
        return CustomTypeOf(Id(row));
    }

    static SystemUnlockType SystemOf(std::uint32_t typeId);
    static CustomHeroTaskType CustomTypeOf(std::uint32_t typeId);

private:
    // Row address to type id; the pointers do not own the rows.
    std::unordered_map<const OneTypeHeroTask*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
