// The main mode's monster generator, shared by the floor climb and the first battle of a new
// character: per generation MonsterNum monsters of the floor's stage row (at the hero rank) at the
// spawn point's places, shuffled with the battle stream, the first (a drawn MonsterGroup count)
// melee with move rule near, the rest ranged with one drawn ranged rule; the boss at a random place,
// announced, carrying the artifact demand on floors 29 and 85. It counts kills, pays the hero's
// multi-kill gold, keeps the idle battle record the idle manager reports (a cleared group, a death
// of the hero, the boss, the battle going behind the town with kills in it) and asks for the next
// floor when the boss dies while the hero lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/modes/IMonsterManager.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Config {
class OneMonsterProperty;
class OneStage_OneLevelStage;
}  // namespace Orvex::Config
namespace Orvex::Message {
class OneBattleMsg;
}
namespace platform::rx {
class CompositeDisposable;
}

namespace Orvex::Data {

class Person;
struct MessageParamKillCount;
struct MessageParamDie;

class IMonsterUlmarch final : public IMonsterManager {
public:
    static constexpr std::int32_t SPECAIL_FLOOR1 = 29;  // its boss wants artifact 1
    static constexpr std::int32_t SPECAIL_FLOOR2 = 85;  // its boss wants artifact 2 and a guide
    // The most pooled instances of one monster resource.
    static inline std::int32_t SPAWN_NUM = 5;

    IMonsterUlmarch();
    ~IMonsterUlmarch() override;

    // False (logged) without a spawn point; a shortage of places shrinks the group.
    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    void KillMonster(Monster& monster) override;
    void Start() override;
    void Destroy() override;

    // The artifact demand on the boss of the two special floors.
    static void SpecailProcess(Monster& boss, int floor);

    int monsterGroupIndex = 0;  // groups and bosses placed since Destroy; names the monsters
    std::int32_t SuccessiveKillCount = 0;
    // The record being filled; made on first use.
    Message::OneBattleMsg& Report();

private:
    float OnBossHurt(float damage, Person* owner);
    void Record();
    void OnKillAllMonster();
    void OnSkillCount(const MessageParamKillCount& msg);
    void OnDie(const MessageParamDie& msg);
    void OnRunBackGroundChange(bool background);
    Monster* Place(const Config::OneMonsterProperty& row, platform::Transform& place,
                   const std::string& name, bool boss, const Config::OneStage_OneLevelStage& stage,
                   const std::vector<std::uint32_t>& extraSkills);

    std::unique_ptr<Message::OneBattleMsg> _reportMsg;
    std::unique_ptr<platform::rx::CompositeDisposable> _sub;
    bool _isFirstHurt = true;
    platform::WeakRef<Monster> _hookedBoss;
    std::uint64_t _bossHurtToken = 0;
};

}  // namespace Orvex::Data
