// Monster skill 3000: summons V[0][1] monsters of row V[0][0] on an arc of 120° behind the
// summoner, 4 away (short of any wall the ray from 1 above the summoner meets), at the begin
// moment 0.6 s after the use. They are set up as spawned monsters of the summoner's group, marked
// summoned and woken at once; those still alive and still summoned go when the skill goes. The
// list of summoned monsters drops the dead and reused ones at every cast. A row naming no monster,
// or a monster whose asset name is no safe path, summons nothing (logged at set-up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Config {
class OneMonsterProperty;
}

namespace Orvex::Data {

class Monster;

class Skill3000 : public SkillBase {
public:
    static constexpr float WALL_GAP = 0.8f;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_3000_1"; }
    std::string AnimationName() const override { return "cast1-3"; }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void OnCasting() override;
    void SkillBegineS() override;
    void EnableDamageS() override {}
    void SkillDestroy() override;

    virtual float RADIUS() const { return 4; }
    virtual float DEGREEN() const { return 120; }
    // The object whose position and facing centre the placement; null when there is none.
    virtual platform::Transform* SpawnedCenter() const;
    virtual std::string SpawnEffect() const { return "Client/Characters/skilleffect_3000_2"; }
    std::vector<platform::Vector3> GetSpawnedPoints() const;

    const std::vector<platform::WeakRef<Monster>>& Spawned() const { return spawnMonsters; }

private:
    void AddMonsterCache();
    void SpawnMonsters();
    void SpawnOne(Monster& summoner, const platform::Vector3& point, int index);

    int monsterID = 0;
    int count = 0;
    // Kept with its table; none: nothing is summoned.
    std::shared_ptr<const Config::OneMonsterProperty> _row;
    std::string _asset;
    std::vector<platform::WeakRef<Monster>> spawnMonsters;
    SendSkillMsgManual _skillMsg;
};

}  // namespace Orvex::Data
