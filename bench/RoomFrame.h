// The benchmarks' room of 34 fighters (4 heroes, 30 monsters): the battle they start with, their
// buff lists and one frame of the room's work, every actor taking a normal hit from the fifth after
// it, five buff writes landing and the engine stepping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "data/hero/BuffData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RoutineHost.h"
#include "platform/rx/MessageBroker.h"

namespace BenchSupport {

inline const std::vector<Orvex::Data::BuffData> RoomHeroBuffs{
    {105, 1e9f}, {100, 40}, {102, 1}, {103, 1.3f}, {113, 0.2f}, {136, 0.3f}, {108, 0.05f}};
inline const std::vector<Orvex::Data::BuffData> RoomMonsterBuffs{
    {105, 1e9f}, {100, 20}, {102, 1}, {103, 1}, {117, 50}};

// Effects that show nothing: registering for the preload does nothing, playing gives no object.
inline void InstallNoEffects() {
    Orvex::Data::BattleServices::InstallEffects(
        {[](const std::string&) {},
         [](const std::string&, platform::Transform*, float, const platform::Vector3&,
            float) -> platform::GameObject* { return nullptr; },
         [](const std::string&, platform::Transform*, float, float, bool) -> platform::GameObject* {
             return nullptr;
         }});
}

// A fresh engine and battle of `seed` with the room's services installed: the roster on `host`,
// controllers and companions that need nothing.
inline void BeginRoomBattle(Orvex::Data::BattleRoster& roster, platform::RoutineHost& host,
                            std::int32_t seed) {
    using Orvex::Data::BattleServices;
    platform::Engine::Instance().Reset();
    platform::rx::MessageBroker::Default().Clear();
    BattleServices::Reset();
    BattleServices::InstallAddCharacterC(
        [](platform::GameObject*, platform::CharacterController*) {});
    BattleServices::InstallSharedHpPlayer(
        [](const Orvex::Data::Person&) -> Orvex::Data::Person* { return nullptr; });
    roster.GameManager = &host;
    BattleServices::InstallRoster(&roster);
    BattleServices::BeginBattle(seed);
}

// `n` counts the buff writes across frames.
inline void RoomFrame(const std::vector<Orvex::Data::Person*>& actors, std::size_t& n) {
    for (std::size_t i = 0; i < actors.size(); ++i) {
        auto* target = actors[i];
        auto* owner = actors[(i + 5) % actors.size()];
        target->TakeDamage(owner->PersonAttr()->AttackValue, owner, false, false, true);
    }
    for (int w = 0; w < 5; ++w) {
        auto* attr = actors[n++ % actors.size()]->PersonAttr();
        const float sign = (n / actors.size()) % 2 == 0 ? 1.0f : -1.0f;
        attr->AddBuffValue(127, sign * 0.01f);
    }
    platform::Engine::Instance().Step(1.0f / 30);
}

}  // namespace BenchSupport
