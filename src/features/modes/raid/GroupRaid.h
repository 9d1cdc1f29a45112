// The group raid's manager on the captain's device: the room's difficulty, where a resumed fight
// starts, the report of every boss but the last over the socket, and the raid's end: the win
// (report, result screen, analytics, skill slots unlocked, back to town) or the loss (the failure
// report, the result or a bar behind the town, a hint story after a first-level loss).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/flow/RaidManagers.h"

namespace Orvex::Config {
class DifficultyConfig;
}  // namespace Orvex::Config
namespace Orvex::DataStructs {
class MultiPlayerBattleInfo;
}  // namespace Orvex::DataStructs
namespace Orvex::Data {
class PlayerBattleInfo;
}  // namespace Orvex::Data

namespace Orvex::Raid {

class GroupRaid final : public Data::RaidManager {
public:
    static constexpr std::int32_t RaidSettlement = 5;
    static constexpr std::int32_t RaidHeroTaskType = 1090;
    static constexpr std::int32_t DefeatInTownText = 10086, WinBehindText = 10789;

    // The raid of the current room's map with its teammates; null (logged) without a room or a
    // difficulty row for its map.
    static std::shared_ptr<Data::RaidManager> Make(
        std::shared_ptr<Data::UserData> captain,
        std::vector<std::shared_ptr<Data::UserData>> teammates);

    // The entry after the `defeated`-th boss of `row`: 0 for none defeated; the list's length
    // (logged) when that boss is the last entry; -1 (logged) when the list holds fewer bosses.
    static std::int32_t InitMonsterStartIndex(const Config::DifficultyConfig& row,
                                              std::uint32_t defeated);
    // Where the fight starts for such an index: -1 at the first entry, the list's length at the
    // last boss's entry, so the generator never reads past the list.
    static std::int32_t FightStart(const Config::DifficultyConfig& row, std::int32_t startIndex);
    // The statistics as reported: per fighter its totals, hit points (0 for one no longer on the
    // field or fallen below 0) and supporters' totals, and the battle's time.
    static DataStructs::MultiPlayerBattleInfo BattleInfoOf(
        const std::map<std::uint32_t, Data::PlayerBattleInfo>& infos,
        const std::function<float(std::uint32_t playerId)>& hitPoints, float time);
    // The hint story after a loss of series `seriesId` at difficulty index `index`, or 0: only the
    // first level's normal difficulty, when its leading supporter is not ready. `unready(supporter,
    // leadSkill)` answers whether that supporter lacks the skill (supporter 0: the first slot).
    static std::uint32_t FailStoryOf(
        std::uint32_t seriesId, std::int32_t index,
        const std::function<bool(std::uint32_t supporter, std::uint32_t leadSkill)>& unready);

    const std::vector<std::shared_ptr<Data::UserData>>* AllFriends() const override {
        return _friends.empty() ? nullptr : &_friends;
    }
    const Config::DifficultyConfig* DifficultyCfg() const override { return _row; }
    std::int32_t MonsterStartIndex() const override { return _start; }
    std::uint32_t MapStyleId() const override { return _mapStyle; }
    std::int32_t MapCode() const { return _mapCode; }

    DataStructs::MultiPlayerBattleInfo GetMultiPlayerBattleInfo() const;
    void KillBoss(bool isLastBoss) override;
    // The hero (living) untouchable 2 s and locked, the teammates locked, the won finish started.
    void Win();
    platform::Routine OnRaidFinish(bool win) override;
    platform::Routine ShowFailStory() const;

private:
    GroupRaid(std::int32_t mapCode, const Config::DifficultyConfig* row, std::uint32_t mapStyle,
              std::vector<std::shared_ptr<Data::UserData>> friends, std::int32_t start)
        : _mapCode(mapCode),
          _row(row),
          _mapStyle(mapStyle),
          _friends(std::move(friends)),
          _start(start) {}
    platform::Routine Won();
    platform::Routine Lost();

    std::int32_t _mapCode = 0;
    const Config::DifficultyConfig* _row = nullptr;
    std::uint32_t _mapStyle = 0;
    std::vector<std::shared_ptr<Data::UserData>> _friends;
    std::int32_t _start = 0;
};

// The skill slots the raid locked when the hero fell, unlocked.
void UnlockSkillSlots();

}  // namespace Orvex::Raid
