// The fixture of the monster skill tests: the hero skill fixture (effects as real objects, rows as
// protos) with a monster-side owner (an attack driver aimed at the players, optionally a bare
// Monster component with effect names and hand points) and players as its enemies: the first is the
// controlled hero, the others friends of it.
#pragma once

#include <any>
#include <deque>
#include <string>
#include <vector>

#include "HeroSkillFixture.h"
#include "battle/monsters/Monster.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {

struct MonsterLookSpec {
    bool monster = false;  // a Monster component on the owner
    bool weaponHolder = true, leftHand = true, rightHand = true;
};

class MonsterSkillFixture : public HeroSkillFixture {
protected:
    using Look = MonsterLookSpec;

    void SetUp() override {
        HeroSkillFixture::SetUp();
        auto effects = BattleServices::InstalledEffects();
        effects.PlayEffectAtWorld = [this](const std::string& name, const platform::Vector3& at,
                                           const platform::Quaternion& rotation, float duration,
                                           float) {
            auto* object = platform::GameObject::Create(name);
            object->GetTransform()->SetPositionAndRotation(at, rotation);
            shown.push_back({name, duration, object, false});
            return object;
        };
        BattleServices::InstallEffects(std::move(effects));
    }

    // The owner at `at` facing +z, attack and skill attack 100, with these slots (rows by entry id
    // in the skill table).
    Person* Owner(const std::vector<std::shared_ptr<PersonSkillData>>& entries, Look look = {},
                  const platform::Vector3& at = {}, float hp = 1000) {
        auto* object = platform::GameObject::Create("Owner");
        object->GetTransform()->SetPosition(at);
        if (look.monster) {
            auto* monster = object->AddComponent<Data::Monster>();
            monster->EffectSkill3003 = "Client/Characters/m3003";
            monster->EffectSkill3003Cast = "Client/Characters/m3003_cast";
            monster->EffectSkill3003Weapon = "Client/Characters/m3003_weapon";
            monster->EffectSkill3003Hand = "Client/Characters/m3003_hand";
            monster->EffectSkill3040Body = "Client/Characters/m3040_body";
            monster->EffectSkill3040Weapon = "Client/Characters/m3040_weapon";
            monster->EffectSkill3040Hand = "Client/Characters/m3040_hand";
            const auto point = [&](Data::Monster::Node& node, bool present, const char* name) {
                if (present)
                    node.Set(platform::GameObject::Create(name, object)->GetTransform());
            };
            point(monster->WeaponHolder, look.weaponHolder, "Weapon");
            point(monster->LeftHand, look.leftHand, "LeftHand");
            point(monster->RightHand, look.rightHand, "RightHand");
        }
        auto* attack = object->AddComponent<PersonAttack>();
        attack->targetType = PersonAttack::TargetType::player;
        return Actor("Owner", entries, {{105, hp}, {100, 100}, {110, 100}, {102, 1}, {103, 1}},
                     object);
    }

    // `row` naming these statuses (0: none) for its enemies and its owner.
    static Config::OneSkill WithStatus(Config::OneSkill row, std::uint32_t enemy,
                                       std::uint32_t self = 0) {
        if (enemy != 0)
            row.add_statusonenemy(enemy);
        if (self != 0)
            row.add_statusonself(self);
        return row;
    }
    // Slot i of a recorded status request.
    template <class T>
    static T At(const StatusRequest& r, std::size_t i) {
        return std::any_cast<T>(r.param.at(i));
    }
    // The owner of one skill `id` of this row, at `level`.
    Person* Single(std::uint32_t id, const Config::OneSkill& row, Look look = {true},
                   std::int32_t level = 1, const platform::Vector3& at = {}) {
        Rows({{id, row}});
        return Owner({SkillEntry(id, level)}, look, at);
    }

    // A player at `at` with `hp` HP; the first one is the controlled hero.
    Person* Enemy(const platform::Vector3& at, float hp = 5000) {
        auto* person = Fighter("P" + std::to_string(_players.size()), {{105, hp}, {101, 2}});
        person->GetTransform()->SetPosition(at);
        auto& entry = _players.emplace_back();
        entry.person = person;
        if (roster.ControllPlayer == nullptr)
            roster.ControllPlayer = &entry;
        else
            roster.FriendPlayers.push_back(&entry);
        return person;
    }

    std::deque<RosterPlayer> _players;
};

}  // namespace Orvex::Data::Test
