// The fixture of the supporter skill tests: the skill fixture with supporter and assister
// stand-ins, enemies in the roster, rows built for the supporter skills, and effects recorded with
// where they played; shots and trails become real objects so that they fly.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "battle/actors/PersonAttack.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillFixture.h"
#include "battle/skills/SupportStandIns.h"
#include "data/gear/SupportTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {

class SupportSkillFixture : public SkillFixture {
protected:
    struct Played {
        std::string name;
        platform::Vector3 at;
    };

    void SetUp() override {
        SkillFixture::SetUp();
        tables.LoadSample<Config::SupportTable>();
        auto made = [this](const std::string& name, const platform::Vector3& at,
                           const platform::Quaternion& rotation) {
            played.push_back({name, at});
            auto* object = platform::GameObject::Create(name);
            object->GetTransform()->SetPosition(at);
            object->GetTransform()->SetRotation(rotation);
            return object;
        };
        BattleServices::InstallEffects(
            {[this](const std::string& name) { preloads.push_back(name); },
             [this](const std::string& name, platform::Transform* parent, float,
                    const platform::Vector3& offset, float) -> platform::GameObject* {
                 played.push_back({name, parent->Position() + offset});
                 return nullptr;
             },
             [made](const std::string& name, platform::Transform* at, float, float, bool) {
                 return made(name, at->Position(), at->Rotation());
             },
             [this](platform::GameObject* effect) {
                 destroyed.push_back(effect->Name());
                 platform::GameObject::Destroy(effect);
             },
             {},
             {},
             [made](const std::string& name, const platform::Vector3& at,
                    const platform::Quaternion& rotation, float,
                    float) { return made(name, at, rotation); }});
    }
    void TearDown() override {
        SkillTeamServices::Reset();
        SkillFixture::TearDown();
    }

    // A supporter actor (the stand-in on its object, a driver aimed at the monsters) with these
    // skill entries and 1000 HP.
    std::pair<Person*, SupporterStandIn*> Supporter(
        const std::string& name, const std::vector<std::shared_ptr<PersonSkillData>>& entries,
        SkillAttackType type = SkillAttackType::Physical,
        std::vector<BuffData> buffs = {{105, 1000}, {100, 10}, {110, 20}, {102, 1}, {103, 1}}) {
        auto* object = platform::GameObject::Create(name);
        auto* support = object->AddComponent<SupporterStandIn>();
        support->atkType = type;
        object->AddComponent<PersonAttack>();
        return {Actor(name, entries, std::move(buffs), object), support};
    }
    std::pair<Person*, AssisterStandIn*> Assister(
        const std::string& name, const std::vector<std::shared_ptr<PersonSkillData>>& entries,
        Person* assisted) {
        auto* object = platform::GameObject::Create(name);
        auto* assister = object->AddComponent<AssisterStandIn>();
        assister->assisted = assisted;
        return {
            Actor(name, entries, {{105, 1000}, {100, 10}, {110, 20}, {102, 1}, {103, 1}}, object),
            assister};
    }
    // A monster of `hp` at `at`, in the roster in call order.
    Person* Enemy(const std::string& name, const platform::Vector3& at, float hp = 1000) {
        auto* enemy = Fighter(name, {{105, hp}, {100, 1}, {102, 1}, {103, 1}});
        enemy->GetTransform()->SetPosition(at);
        enemy->GetGameObject()->AddComponent<PersonAttack>()->targetType =
            PersonAttack::TargetType::player;
        enemy->IsMonster = true;
        roster.CurrentMonsters.push_back({enemy, RosterMonster::MonsterType::normal});
        return enemy;
    }
    // An ally on the supporters' side with 1000 HP.
    Person* Ally(const std::string& name) {
        auto* ally = Fighter(name, {{105, 1000}, {100, 10}, {102, 1}, {103, 1}});
        ally->GetGameObject()->AddComponent<PersonAttack>();
        return ally;
    }

    struct Draw {
        Person* target;
        std::uint32_t skillId;
    };
    // Every critical decision of `person`'s skills is noted and answered `critical`.
    void DecideCriticals(Person& person, bool critical = false) {
        person.personSkill()->OnCalcCritcal.Subscribe(
            [this, critical](Person* target, bool, std::uint32_t skillId) {
                draws.push_back({target, skillId});
                return critical;
            });
    }

    template <class T = Skill>
    static T* SkillOf(Person& person, int slot = 0) {
        return dynamic_cast<T*>(person.personSkill()->SkillAt(slot));
    }

    // A supporter skill row: V[0] per level, the status lists, a circle radius (0: none), reach
    // 10 and a Target list.
    static Config::OneSkill Row(std::uint32_t id, std::vector<std::vector<float>> levels,
                                std::vector<std::uint32_t> self = {},
                                std::vector<std::uint32_t> enemy = {}, float radius = 0,
                                std::vector<std::int32_t> targets = {}, float coolDown = 10) {
        Config::OneSkill row;
        row.set_skillid(id);
        row.set_cooldown(coolDown);
        row.set_range(10);
        for (const auto& values : levels) {
            auto* group = row.add_properties()->add_skillvalue();
            for (float v : values)
                group->add_value(v);
            group->add_staticvalue(0);
        }
        for (auto s : self)
            row.add_statusonself(s);
        for (auto e : enemy)
            row.add_statusonenemy(e);
        if (radius > 0)
            row.add_area()->add_shapevalue(radius);
        for (auto t : targets)
            row.add_target(t);
        return row;
    }

    // The status requests with this id.
    std::vector<StatusRequest> Requests(std::uint32_t id) const {
        std::vector<StatusRequest> found;
        for (const auto& r : statusRequests)
            if (r.id == id)
                found.push_back(r);
        return found;
    }
    int PlayedCount(const std::string& name) const {
        int n = 0;
        for (const auto& p : played)
            n += p.name == name ? 1 : 0;
        return n;
    }

    std::vector<Played> played;
    std::vector<Draw> draws;
    std::vector<std::string> destroyed;
};

}  // namespace Orvex::Data::Test
