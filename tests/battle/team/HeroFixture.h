// The fixture of the hero tests: the battle actors' fixture with a battle flow and statistics that
// record what the hero tells them, effects that record their names, the sample hero resources and
// the local server's hero tables (plus the default weapon's artifact row), and helpers that make
// models and heroes. HeroTestServices serves fixtures on other bases too.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/actors/BattleFixture.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/flow/IBattleStats.h"
#include "battle/team/Player.h"
#include "battle/team/SampleHero.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "state/model/UserDataIncludes.h"
#include "support/CheckoutPaths.h"

namespace Orvex::Data::Test {

class FakeFlow final : public IBattleFlow {
public:
    GameMode CurrentMode() const override { return mode; }
    bool isRunBackGround() const override { return background; }
    bool isGameStart() const override { return started; }
    Player* ControllPlayer() const override { return controlled; }
    void OnPlayerDie(Player& player) override {
        deaths.push_back(&player);
        if (onDie)
            onDie(player);
    }
    bool IsInEncounter() const override { return inEncounter; }
    bool IsInHunter() const override { return inHunter; }
    bool IsDrugAdded() const override { return drugAdded; }
    void PlayMusicWhenBossDie() override { ++bossMusic; }
    void DisableBossRage() override { ++bossRageOff; }
    void onMonsterDie(Monster& monster) override { monsterDeaths.push_back(&monster); }

    GameMode mode = GameMode::Ulmarch;
    bool background = false;
    bool started = true;
    Player* controlled = nullptr;
    std::vector<Player*> deaths;
    std::function<void(Player&)> onDie;
    bool inEncounter = false, inHunter = false, drugAdded = false;
    int bossMusic = 0, bossRageOff = 0;
    std::vector<Monster*> monsterDeaths;
};

class FakeStats final : public IBattleStats {
public:
    struct Entry {
        std::string kind;
        float amount;
        bool isSkill;
        const PlayerSupport* support = nullptr;  // null for the hero
    };
    void AddPlayerBattleInfoHurt(Player&, float damage, bool isSkill) override {
        entries.push_back({"hurt", damage, isSkill});
    }
    void AddPlayerBattleInfoTakeHurt(Player&, float damage, bool isSkill) override {
        entries.push_back({"dealt", damage, isSkill});
    }
    void AddPlayerTakedRestoreHp(Player&, float hp) override {
        entries.push_back({"restored", hp, false});
    }
    void AddVsTakeHurt(float damage) override { entries.push_back({"vsdealt", damage, false}); }
    void EnsureVsPlayerInfo(float bossMaxHp) override {
        entries.push_back({"vsmaxhp", bossMaxHp, false});
    }
    void AddSupportBattleInfoHurt(PlayerSupport& support, float damage, bool isSkill) override {
        entries.push_back({"hurt", damage, isSkill, &support});
    }
    void AddSupportBattleInfoTakeHurt(PlayerSupport& support, float damage, bool isSkill) override {
        entries.push_back({"dealt", damage, isSkill, &support});
    }
    void AddSupportTakedRestoreHp(PlayerSupport& support, float hp) override {
        entries.push_back({"restored", hp, false, &support});
    }
    std::vector<Entry> entries;
};

// What a hero needs installed besides the actors' services: the recording flow and statistics,
// effects that record their names and the sample hero resources.
struct HeroTestServices {
    void Install() {
        platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        SampleHero::Register();
        BattleServices::InstallFlow(&flow);
        BattleServices::InstallStats(&stats);
        BattleServices::InstallEffects(
            {[](const std::string&) {},
             [this](const std::string& name, platform::Transform*, float, const platform::Vector3&,
                    float) -> platform::GameObject* {
                 effects.push_back(name);
                 return nullptr;
             },
             [](const std::string&, platform::Transform*, float, float,
                bool) -> platform::GameObject* { return nullptr; }});
    }

    FakeFlow flow;
    FakeStats stats;
    std::vector<std::string> effects;
};

class HeroFixture : public BattleFixture, protected HeroTestServices {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Install();
        LoadHeroTables();
    }

    // The sample hero tables; the artifacts get the default weapon's row (1000, "Weapon1") and
    // `extraArtifacts` (rows by id, as JSON objects).
    void LoadHeroTables(const std::string& extraArtifacts = "") {
        auto artifacts = nlohmann::json::parse(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::ArtifactTable::TableName())));
        auto weapon = artifacts["Contents"]["1"];
        weapon["ID"] = 1000;
        weapon["Mod"] = "Weapon1";
        artifacts["Contents"]["1000"] = weapon;
        if (!extraArtifacts.empty()) {
            const auto extra = nlohmann::json::parse(extraArtifacts);
            for (const auto& [key, row] : extra.items())
                artifacts["Contents"][key] = row;
        }
        tables.Load<Config::ArtifactTable>(artifacts.dump());
        tables.LoadSample<Config::ShowTable>();
        tables.LoadSample<Config::SkillTable>();
        // The hero skills preload the looks of their rows' statuses.
        tables.LoadSample<Config::StatusTable>();
        tables.LoadSample<Config::EffectTable>();
        tables.LoadSample<Config::RuneUnlockTable>();
        tables.LoadSample<Config::PromotionConfigTable>();
        tables.LoadSample<Config::SupportTable>();
    }

    // A player model (id 42) with 100 HP, attack 10 and one attack a second.
    std::shared_ptr<UserData> Model() {
        auto model = std::make_shared<UserData>();
        model->ID()->SetValue(42);
        *model->AllBuff() = {{105, 100}, {100, 10}, {102, 1}, {103, 1}};
        return model;
    }

    static std::shared_ptr<SkillData> Skill(std::uint32_t id, std::uint32_t level,
                                            std::uint32_t rune = 0) {
        auto skill = std::make_shared<SkillData>();
        skill->SetID(id);
        skill->Level()->SetValue(level);
        skill->Rune()->SetValue(rune);
        return skill;
    }

    static std::shared_ptr<ArtifactData> Artifact(std::uint32_t id, std::uint32_t level) {
        auto artifact = std::make_shared<ArtifactData>();
        artifact->SetID(id);
        artifact->Level()->SetValue(level);
        return artifact;
    }

    // A hero built from `model` on a copy of the sample object at `position`.
    Player* Hero(const std::shared_ptr<UserData>& model, const platform::Vector3& position = {},
                 bool init = true) {
        auto prefab = platform::Resources::Load<platform::Prefab>("Client/Characters/Player");
        auto* object = prefab->Instantiate();
        object->GetTransform()->SetPosition(position);
        auto* hero = object->AddComponent<Player>();
        hero->InitData = model;
        if (init)
            hero->Init();
        return hero;
    }
};

}  // namespace Orvex::Data::Test
