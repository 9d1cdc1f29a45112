// The fixture of the hero fights on the local server's rows: a fresh sample floor per seed with the
// hero test services, effects noted in a trace, a hero built from learned skills (with rune
// containers) as the player's is, sample melee goblins of monster 101 and the hits traced.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/actors/LocalServerBattle.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/team/HeroFixture.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/ISkillData.h"

namespace Orvex::Data::Test {

class Learned final : public ISkillData {
public:
    Learned(std::uint32_t id, std::uint32_t rune) : _id(id), _rune(rune) {}
    std::uint32_t GetLevel() const override { return 1; }
    std::uint32_t GetId() const override { return _id; }
    std::uint32_t GetRune() const override { return _rune; }

private:
    std::uint32_t _id, _rune;
};

class RuneFightBase : public LocalServerBattle, protected HeroTestServices {
protected:
    void SetUp() override {
        LocalServerBattle::SetUp();
        for (const auto& table : Config::ConfigRegistry::All())
            table.ReloadConfigStatic();
        TestSkill::Trace = &casts;
    }
    void TearDown() override {
        TestSkill::Trace = nullptr;
        LocalServerBattle::TearDown();
    }

    // A fresh floor of `seed` with the services, the effects noted in the trace.
    void Begin(std::int32_t seed) {
        BeginSampleFloor(seed);
        Install();
        BattleServices::InstallTryAddEffect(
            [](Person&, std::uint32_t id, const std::vector<std::any>&) { return id != 0; });
        BattleServices::InstallEffects(
            {[](const std::string&) {},
             [this](const std::string& name, platform::Transform*, float, const platform::Vector3&,
                    float) -> platform::GameObject* {
                 log << " look " << name.substr(name.rfind('_') + 1);
                 return nullptr;
             },
             [this](const std::string& name, platform::Transform*, float, float,
                    bool) -> platform::GameObject* {
                 log << " look " << name.substr(name.rfind('_') + 1);
                 return nullptr;
             }});
        log.str({});
        casts.clear();
    }
    // The hero with these learned skills (id, rune container), in the roster as the player; not
    // wired, it walks and attacks only as its skills move it.
    Person* SpawnHero(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> learned,
                      bool wire = true) {
        auto skills = std::make_shared<SkillList>();
        for (const auto& [id, rune] : learned)
            skills->Add(PersonSkillData::MakeSkillData(Learned(id, rune)));
        auto* object = SampleFighters::Create("Client/Characters/Player", {3.5f, 0, -9});
        auto* attr = object->AddComponent<PersonAttribute>();
        const std::vector<BuffData> buffs{{105, 100000}, {100, 40}, {102, 1}, {103, 1.3f}};
        attr->Init(&buffs, Level(1), 0, 0, 0, true, 0, true);
        auto* hero = object->GetOrAddComponent<Person>();
        hero->Init(attr, skills, false, false, false, 1, Config::ElementType::Fire);
        hero->IsPlayer = true;
        hero->personAtk()->Init();
        if (wire)
            object->AddComponent<SampleFighterOwner>()->Wire(true);
        duelPlayer = RosterPlayer{};
        duelPlayer.person = hero;
        roster.AllPlayers = {&duelPlayer};
        roster.ControllPlayer = &duelPlayer;
        return hero;
    }
    // Sample melee goblins (monster 101 with a million HP more) at these places, in the roster; not
    // wired, they stay where they are.
    std::vector<Person*> SpawnGoblins(std::initializer_list<platform::Vector3> places,
                                      bool wire = true) {
        std::vector<Person*> goblins;
        for (const platform::Vector3 at : places) {
            auto* goblinObject = SampleFighters::Create("Client/Monsters/Goblin_Melee", at);
            auto* goblin = goblinObject->GetComponent<Person>();
            InitMonster(*goblin, 101, Level(1));
            goblin->PersonAttr()->AddBuffValue(105, 1e6f);
            goblin->SetHP(goblin->PersonAttr()->MaxHp);
            goblin->personAtk()->Init();
            if (wire)
                goblinObject->AddComponent<SampleFighterOwner>()->Wire(false);
            roster.CurrentMonsters.push_back({goblin, RosterMonster::MonsterType::normal});
            goblins.push_back(goblin);
        }
        return goblins;
    }
    void TraceHits() {
        platform::rx::MessageBroker::Default()
            .Receive<PersonAttackArgs>()
            .Subscribe([this](const PersonAttackArgs& a) {
                log << " hit " << a.target()->Name() << " " << static_cast<int>(a.Damage());
            })
            .AddTo(subscriptions);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            log << "\n@" << platform::Time::frameCount();
        }
    }

    std::ostringstream log;
    std::vector<std::string> casts;  // the goblin's test skill's notes
};

}  // namespace Orvex::Data::Test
