// What the three timed boss fights share (the world boss with other players, the single world boss
// and the guild boss): the pools and the boss's spawn, the other players' actors (they fight beside
// the hero but deal no damage), the other players' damage pushes, the 60-second countdown after the
// hero's walk, the hurt handlers that sum the own side's damage, and the damage record. Each mode
// finishes once: a trigger after the finish (the hero dying of a status once the boss went) does
// nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"
#include "platform/base/HandlerList.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}

namespace Orvex::Config {
class OneMonsterProperty;
}

namespace Orvex::Data {

class GuildFightRecordProto;
class Monster;
class Person;
class Player;
class Room;
class SimpleUserData;

// The boss's set-up as the tables give it: monster row, extra skills, level, rank and the ratios.
struct RaidBossSetup {
    const Config::OneMonsterProperty* Monster = nullptr;
    std::vector<std::uint32_t> ExtraSkills;
    std::uint32_t Level = 1, Rank = 0;
    float HpRatio = 1, AtkRatio = 1, SpRatio = 1;
};

// The generator of the three modes: the one boss at the spawn point, from the set-up its mode's
// table gives (a missing row refuses the spawn, logged).
class RaidBossGenerator : public IMonsterManager {
public:
    explicit RaidBossGenerator(std::function<RaidBossSetup()> setup);
    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room*, platform::Transform*, int) override { return true; }
    void KillMonster(Monster&) override {}
    void Start() override {}
    void Destroy() override {}

private:
    std::function<RaidBossSetup()> _setup;
};

class BossRaidMode : public IGameModePro {
public:
    static constexpr int MAX_OTHER_PLAYER_COUNT = 3;
    const int COUNT_TIME = 60;

    BossRaidMode();
    ~BossRaidMode() override;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    void onPlayerDie(Player& player) override;
    void onMonsterDie(Monster& monster) override;

    // ---- the other players ----
    // A pooled hero 0.1 above `at` named "GuildFriend", built from the summary, dealing no damage,
    // with its name and level over its head; null when no hero object can be made.
    Player* AddOtherPlayer(const SimpleUserData& data, const platform::Vector3& at);
    void OtherPlayerRun();
    // Refused (logged) at MAX_OTHER_PLAYER_COUNT actors and for an id that has one already.
    void OnPlayerJoin(const SimpleUserData& joinData);
    // An id without an actor only logs.
    void OnPlayerQuit(std::uint32_t quitId);
    void DestroyAllPlayer();
    std::size_t OtherPlayerCount() const { return _otherPlayers.size(); }
    Player* OtherPlayer(std::uint32_t id) const;
    // Other players' damage off the boss's HP, never killing it (a push above its HP leaves 1).
    void OnReceiveDamage(float damage);

    // ---- the fight ----
    float TakeDamageTotal() const { return _takeDamageTotal; }
    platform::rx::ReactiveProperty<std::int32_t>& RestTime() { return _restTime; }
    bool Finished() const { return _finished; }
    // The damage half of the record: the own side's total, the hero's and the three supporters'
    // damage from the battle statistics, and the seconds fought.
    GuildFightRecordProto DamageRecord() const;

protected:
    // The boss of this mode; throws (the message logged by the caller) when its row is missing.
    virtual RaidBossSetup BossSetup() const = 0;
    // The mode's finish; called once, with the boss (null when it is gone). The world bosses'
    // unless a mode has its own.
    virtual void Finish(Monster* boss) { RemoveBossAndReport(boss); }

    // The boss's HP from the server's state: maximum and current.
    static void SetBossHp(float maxHp, float hp);
    // The members in order, skipping the signed-in player, up to MAX_OTHER_PLAYER_COUNT actors
    // (not started).
    void AddMembers(const google::protobuf::RepeatedPtrField<SimpleUserData>& members);
    // Wait 1 s, the countdown shown, then `init`; the hurt handlers on the boss; smart idle.
    platform::Routine LastProcCore(Progress onProgress, std::function<void()> init);
    // 0.5 s, the boss's entrance messages, 2 s.
    static platform::Routine Entrance();
    void StartCountDown();
    void StopCountDown();
    void UnhookBoss(Monster* boss);
    // The first trigger wins; later ones do nothing.
    void FinishOnce(Monster* boss);
    // The world bosses' finish: the hero locked, the monsters removed, the boss rage hidden, and
    // a frame later ReportDamageAndFinish.
    void RemoveBossAndReport(Monster* boss);
    // The world bosses' record to report, logged; the boss's hurt handlers taken off.
    GuildFightRecordProto ReportedDamage(Monster* boss);
    virtual platform::Routine ReportDamageAndFinish(std::weak_ptr<int> alive,
                                                    platform::WeakRef<Monster> boss) {
        (void)alive, (void)boss;
        co_return;
    }
    // The one-frame delay of the report, dropped when the boss object is destroyed first.
    void NextFrame(Monster* boss, std::function<void(Monster*)> action);
    // The story unless this device has shown it (the flag saved when it closes).
    static platform::Routine StoryOnce(std::uint32_t storyId);
    std::weak_ptr<int> Alive() const { return _alive; }

    float _takeDamageTotal = 0;
    platform::rx::ReactiveProperty<std::int32_t> _restTime{60};
    std::map<std::uint32_t, platform::WeakRef<Player>> _otherPlayers;
    platform::Coroutine _corTime;
    bool _finished = false;

private:
    platform::Routine CountDown(std::weak_ptr<int> alive);
    void OnTimeOver();
    Room* CurrentRoom() const;

    platform::WeakRef<Person> _hooked;
    platform::SubscriptionToken _normalHurt = 0, _skillHurt = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Orvex::Data
