// The raid generators: each request fills the room with the raid's next monster entry, a normal
// group or its boss, and only a boss's death moves the raid on: the raid manager hears it (as the
// last one after the final entry), otherwise the next room is filled at once. The group raid, the
// solo raid and the resource raid differ only in where the entries, levels and ranks come from and
// in whether the fighters' statistics restart for a boss.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/modes/IMonsterManager.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace Orvex::Config {
class MonsterInfo;
}

namespace Orvex::Data {

class IRaidFinish;

class RaidMonsterGenerator : public IMonsterManager {
public:
    static constexpr int SPAWN_NUM = 5;

    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    void KillMonster(Monster& monster) override;
    void Start() override {}
    void Destroy() override;

    int MonsterGroupIndex() const { return _monsterGroupIndex; }
    int MonsterSpawnCount() const { return _monsterSpawnCount; }

    struct Source {
        const google::protobuf::RepeatedPtrField<Config::MonsterInfo>* entries = nullptr;
        std::int32_t startIndex = 0;
        // The difficulty's extra skills, unless each entry brings its own.
        std::vector<std::uint32_t> sharedExtraSkills;
        bool entryExtraSkills = false;
        std::uint32_t level = 0, normalRank = 0, bossRank = 0;
        bool resetBattleInfo = true;
        IRaidFinish* finish = nullptr;
    };

protected:
    // The raid's entries now; false (logged) without a manager or rows.
    virtual bool Current(Source& source) const = 0;

private:
    // The entry at the spawn count plus the start index; null when none is left.
    static const Config::MonsterInfo* EntryAt(const Source& source, int spawned);

    int _monsterGroupIndex = 0;
    int _monsterSpawnCount = 0;
};

class IMonsterRaid final : public RaidMonsterGenerator {
protected:
    bool Current(Source& source) const override;
};

class IMonsterRaidSolo final : public RaidMonsterGenerator {
protected:
    bool Current(Source& source) const override;
};

class IMonsterResourceRaid final : public RaidMonsterGenerator {
protected:
    bool Current(Source& source) const override;
};

}  // namespace Orvex::Data
