// A battle of the running local server's sample character: signed in under its own name, the
// sample character made, its battle summary fetched; a fresh battle on the sample floor, the
// character's hero at the floor's hero spawn, sample goblins that strike what comes into their
// reach and stand; stepping until a condition holds.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "HeroFixture.h"
#include "Messages/CommonMsg.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/LocalServerBattle.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/SampleFighters.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/skills/PersonSkill.h"
#include "battle/team/PlayerSupport.h"
#include "data/hero/BuffData.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"

namespace Orvex::Data::Test {

class SampleCharacterBattle : public LocalServerBattle, protected HeroTestServices {
protected:
    explicit SampleCharacterBattle(std::string account) : _account(std::move(account)) {}

    void SetUp() override {
        LocalServerBattle::SetUp();
        for (const auto& table : Config::ConfigRegistry::All())
            table.ReloadConfigStatic();
        const auto created = session.SignInAndCreate(_account, R"({"Name":"Ann","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        ASSERT_TRUE(session
                        .Post<Message::CommonMsg>("/UlmarchGame/Dev/SampleCharacter",
                                                  {{"CID", created.message()}})
                        .success());
        summary = session.Post<SimpleUserData>("/UlmarchGame/CharacterData/GetBattleData",
                                               {{"id", created.message()}});
    }

    // A fresh battle of `seed` on the sample floor with the test services, its event log begun.
    std::shared_ptr<platform::MapAsset> BeginOnFloor(std::int32_t seed) {
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        roster = BattleRoster{};
        roster.GameManager = &gameManager;
        flow = FakeFlow{};
        stats = FakeStats{};
        Install();
        auto map = platform::MapAsset::Load("Maps/BattleFloor");
        map->Instantiate();
        platform::Navigation::AddGraph(map->Name(), map->navmesh());
        platform::Physics::SyncTransforms();
        BattleServices::BeginBattle(seed);
        BattleEventLog::Begin();
        return map;
    }

    // The character's hero from a pool at the floor's hero spawn (in `heroModel`), the controlled
    // player and the roster's one (`heroEntry`); with or without its supporters.
    Player* SpawnHero(const platform::MapAsset& map, bool useSupport) {
        auto* pool = platform::GameObject::Create("Pools")->AddComponent<Flint::OXPoolManager>();
        auto* object = pool->Load("Client/Characters/Player")->GetGameObject();
        object->GetTransform()->SetPosition(map.FindSpawnPoint("Hero")->position);
        auto* hero = object->AddComponent<Player>();
        heroModel = std::make_shared<UserData>();
        heroModel->InitWithSimpleData(summary);
        hero->InitData = heroModel;
        hero->IsUseSupport = useSupport;
        hero->Init();
        flow.controlled = hero;
        heroEntry = RosterPlayer{};
        heroEntry.person = hero->person();
        roster.AllPlayers = {&heroEntry};
        roster.ControllPlayer = &heroEntry;
        return hero;
    }

    // Monster 101 of the tables at `at` with `extraHp` more maximum HP, at full HP.
    Person* Goblin(const platform::Vector3& at, float extraHp = 0) {
        auto* object = SampleFighters::Create("Client/Monsters/Goblin_Melee", at);
        auto* goblin = object->GetComponent<Person>();
        InitMonster(*goblin, 101, Level(1));
        if (extraHp > 0) {
            goblin->PersonAttr()->AddBuffValue(105, extraHp);
            goblin->SetHP(goblin->PersonAttr()->MaxHp);
        }
        auto* attack = goblin->personAtk();
        attack->Init();
        auto* animator = attack->AttackAnim;
        attack->OnAttackTargetSelected.Subscribe(
            [animator](Person*) { animator->SetBool("IsAttack", true); });
        attack->OnAttackTargetFree.Subscribe([animator] { animator->SetBool("IsAttack", false); });
        roster.CurrentMonsters.push_back({goblin, RosterMonster::MonsterType::normal});
        return goblin;
    }

    // Effects without a time limit made as objects (kept in `lasting`), the others as none.
    void InstallLastingEffects(std::vector<platform::WeakRef<platform::GameObject>>& lasting) {
        using platform::Vector3;
        BattleServices::Effects effects;
        effects.AddToPreload = [](const std::string&) {};
        const auto made = [&lasting](const std::string& name, const Vector3& at,
                                     float duration) -> platform::GameObject* {
            if (duration > 0)
                return nullptr;
            auto* effect = platform::GameObject::Create(name);
            effect->GetTransform()->SetPosition(at);
            lasting.emplace_back(effect);
            return effect;
        };
        effects.PlayEffectAtParent = [made](const std::string& name, platform::Transform* parent,
                                            float duration, const Vector3& offset, float) {
            return made(name, parent->Position() + offset, duration);
        };
        effects.PlayEffectAtPos = [made](const std::string& name, platform::Transform* at,
                                         float duration, float,
                                         bool) { return made(name, at->Position(), duration); };
        effects.PlayEffectAtPosOffset = [made](const std::string& name, platform::Transform* at,
                                               float duration, const Vector3& offset, float) {
            return made(name, at->Position() + offset, duration);
        };
        effects.PlayEffectAtWorld = [made](const std::string& name, const Vector3& at,
                                           const platform::Quaternion&, float duration,
                                           float) { return made(name, at, duration); };
        effects.DestroyEffect = [](platform::GameObject* e) { platform::GameObject::Destroy(e); };
        effects.DestroyEffectImmediate = effects.DestroyEffect;
        BattleServices::InstallEffects(effects);
    }

    // The real supporters' services: a supporter shares its hero's HP, and the team buffs reach it.
    static void InstallSupporterServices() {
        BattleServices::InstallSharedHpPlayer(&PlayerSupport::SharedHpPlayer);
        BattleServices::InstallConvertToSupportBuff([](const std::vector<BuffData>& buffs, bool) {
            auto converted = buffs;
            converted.emplace_back(103, 1.0f);
            return converted;
        });
    }
    // A record of supporter `id` owned by the hero, at a level with its passive unlocked.
    std::shared_ptr<SupporterData> Fielded(std::uint32_t id) {
        auto record = std::make_shared<SupporterData>();
        record->SetID(id);
        record->Level()->SetValue(4);
        heroModel->Supporters()->Add(record);
        return record;
    }
    template <class T>
    static T* SkillOf(const PlayerSupport& support) {
        for (int slot = 0; slot < 9; ++slot)
            if (auto* skill = dynamic_cast<T*>(support.person()->personSkill()->SkillAt(slot)))
                return skill;
        return nullptr;
    }
    // The fight's end: the skills whose notices showed, and its event log.
    struct FightEnd {
        std::set<std::uint32_t> cast;
        std::string log;
    };
    FightEnd EndFight(const std::vector<MessageParamFloatingInfo>& floating) {
        FightEnd end;
        for (const auto& f : floating)
            if (f.type == MessageParamFloatingInfo::InfoType::Skill)
                end.cast.insert(f.ID);
        end.log = BattleEventLog::Text();
        BattleEventLog::End();
        subscriptions.Clear();
        roster = BattleRoster{};
        return end;
    }

    template <class Done>
    static bool StepUntil(Done done, int frames) {
        for (int frame = 0; frame < frames && !done(); ++frame)
            Step();
        return done();
    }

    SimpleUserData summary;
    std::shared_ptr<UserData> heroModel;
    RosterPlayer heroEntry;

private:
    std::string _account;
};

}  // namespace Orvex::Data::Test
