// A battle for the encounter scheduler that records what it is asked: flags set by the test, the
// met player's character as a presence flag, and what it was told.
#pragma once

#include <cstdint>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "features/social/encounters/IEncounterBattle.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data::Test {

class RecordingBattle final : public IEncounterBattle {
public:
    platform::rx::ReactiveProperty<std::int32_t>& ShowCurrentFloor() override { return floor; }
    platform::rx::ReactiveProperty<bool>& RunBackGround() override { return background; }
    bool HudExists() const override { return hud; }
    bool IsGuideFloor() const override { return guide; }
    bool BossExists() const override { return boss; }
    bool IsBoss(const Person* target) const override { return target == BossActor(); }
    bool IsInNextFloor() const override { return nextFloor; }
    void SpawnEncounter(const SimpleUserData& summary, DamageHook h) override {
        spawned.push_back(summary.id());
        hook = std::move(h);
        present = true;
    }
    bool HasEncounterPlayer() const override { return present; }
    void HideTag() override { ++tagHidden; }
    void StartFight() override { ++fights; }
    void WalkOff() override { ++walkedOff; }
    void DestroyEncounter() override {
        ++destroyed;
        present = false;
    }

    // Stand-ins for actors: only their addresses are compared.
    const Person* BossActor() const { return reinterpret_cast<const Person*>(&actors[0]); }
    Person* OtherActor() { return reinterpret_cast<Person*>(&actors[1]); }

    platform::rx::ReactiveProperty<std::int32_t> floor{1};
    platform::rx::ReactiveProperty<bool> background{false};
    bool hud = true, guide = false, boss = false, nextFloor = false, present = false;
    std::vector<std::uint32_t> spawned;
    DamageHook hook;
    int tagHidden = 0, fights = 0, walkedOff = 0, destroyed = 0;
    alignas(8) char actors[2]{};
};

}  // namespace Orvex::Data::Test
