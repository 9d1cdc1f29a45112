// The fixture of the team tests: the hero fixture with the supporters' tables (the sample rows plus
// test rows that share the sample models), supporter records owned by a player model, heroes with
// their roster entry, and a monster to aim at. A supporter's own attack driver can be switched off
// so that a test decides what it has in range.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "battle/actors/PersonAttack.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/PlayerSupport.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"

namespace Orvex::Data::Test {

class TeamFixture : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        BattleServices::InstallSharedHpPlayer(&PlayerSupport::SharedHpPlayer);
        LoadTeamTables();
    }
    void TearDown() override {
        roster.AllPlayers.clear();
        HeroFixture::TearDown();
    }

    // Test rows on the sample models: 2001-2003 Fire (Warrior, Mage, Archer), 2004 a General,
    // 3002-3005 qualities 2 to 5, 3006 without a support skill; artifact 3099 with skill 5004.
    // Every supporter's life is buff row 9, 200 HP a rank (the sample rows have no HP row).
    void LoadTeamTables() {
        auto support = nlohmann::json::parse(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::SupportTable::TableName())));
        auto& rows = support["Contents"];
        for (auto& [key, r] : rows.items())
            r["Property"]["Life"] = {99};
        const auto base = rows["1001"];
        auto row = [&](int id, const char* ani, int element, int career, int quality) {
            auto r = base;
            r["Ani"] = ani;
            r["Element"] = element;
            r["Career"] = career;
            r["Quality"] = quality;
            rows[std::to_string(id)] = r;
            return &rows[std::to_string(id)];
        };
        row(2001, "support_1001", 1, 1, 3);
        row(2002, "support_1002", 1, 3, 3);
        row(2003, "support_1003", 1, 4, 3);
        row(2004, "support_1002", 1, 6, 3);
        for (int quality = 2; quality <= 5; ++quality)
            row(3000 + quality, "support_1002", 2, 3, quality);
        (*row(3006, "support_1002", 2, 3, 3))["Skill"]["SupportSkill"] = 0;
        tables.Load<Config::SupportTable>(support.dump());

        auto artifacts = nlohmann::json::parse(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::SupportArtifactTable::TableName())));
        auto withSkill = artifacts["Contents"]["3001"];
        withSkill["Skill"] = 5004;
        artifacts["Contents"]["3099"] = withSkill;
        tables.Load<Config::SupportArtifactTable>(artifacts.dump());
        auto buffs = nlohmann::json::parse(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::BuffsPropertyTable::TableName())));
        auto life = buffs["Contents"]["3"];
        life["BuffId"] = 105;
        for (auto& level : life["BuffValue"])
            level["Value"] = 200 * level["Lv"].get<int>();
        buffs["Contents"]["99"] = life;
        tables.Load<Config::BuffsPropertyTable>(buffs.dump());
        tables.LoadSample<Config::WordsTable>();
        tables.LoadSample<Config::GodWordsTable>();
        tables.LoadSample<Config::BattlePointTable>();
    }

    // The sample supporter rows again, with test rows on 1002's model carrying these skills (0:
    // none) in place of the team rows, of that career (1002's, Mage, unless told).
    struct SkillSupporter {
        int id, active, passive, support;
        int career = 3;
    };
    void LoadSkillSupporters(const std::vector<SkillSupporter>& carriers) {
        auto support = nlohmann::json::parse(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::SupportTable::TableName())));
        auto& rows = support["Contents"];
        for (auto& [key, r] : rows.items())
            r["Property"]["Life"] = {99};
        for (const auto& c : carriers) {
            auto r = rows["1002"];
            r["Skill"]["ActiveSkill"] = c.active;
            r["Skill"]["PassiveSkill"] = c.passive;
            r["Skill"]["SupportSkill"] = c.support;
            r["Career"] = c.career;
            rows[std::to_string(c.id)] = r;
        }
        tables.Load<Config::SupportTable>(support.dump());
    }

    // Supporter `id` owned by `model` at that level and rank.
    static std::shared_ptr<SupporterData> Owned(UserData& model, std::uint32_t id,
                                                std::uint32_t level = 3, std::uint32_t rank = 1) {
        auto record = std::make_shared<SupporterData>();
        record->SetID(id);
        record->Level()->SetValue(level);
        record->Rank()->SetValue(rank);
        model.Supporters()->Add(record);
        return record;
    }

    // A model (Model()) with supporters in slots 1 to 3 (0: empty).
    std::shared_ptr<UserData> TeamModel(std::initializer_list<std::uint32_t> ids) {
        auto model = Model();
        int slot = 1;
        for (std::uint32_t id : ids) {
            if (id != 0)
                model->Supporter(slot)->SetValue(Owned(*model, id));
            ++slot;
        }
        return model;
    }

    // A hero of `model` with its roster entry, started unless told otherwise.
    Player* TeamHero(const std::shared_ptr<UserData>& model, bool start = true,
                     const platform::Vector3& at = {}) {
        auto* hero = Hero(model, at);
        entries.push_back(std::make_unique<RosterPlayer>());
        entries.back()->person = hero->person();
        roster.AllPlayers.push_back(entries.back().get());
        if (roster.ControllPlayer == nullptr)
            roster.ControllPlayer = entries.back().get();
        if (start)
            hero->StartRun();
        return hero;
    }

    static PlayerSupport* Slot(const Player& hero, int slot) {
        return hero.Supports()[static_cast<std::size_t>(slot)].Get();
    }

    // The skill ids of an actor's slots, 0 for empty ones.
    static std::vector<std::uint32_t> SlotIds(const Person& person) {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : *person.personSkill()->AllSkills())
            ids.push_back(entry ? entry->ID : 0);
        return ids;
    }

    // A monster of 1000 HP at `at`, in the roster.
    Person* Monster(const platform::Vector3& at) {
        auto* monster = Fighter("Monster", {{105, 1000}, {100, 1}, {102, 1}, {103, 1}});
        monster->GetTransform()->SetPosition(at);
        monster->IsMonster = true;
        roster.CurrentMonsters.push_back({monster, RosterMonster::MonsterType::normal});
        return monster;
    }

    // Leaves the supporter's targets to the test: its driver is off, and `target` is its target
    // (in reach when asked).
    static void Aim(PlayerSupport& support, Person* target, bool inRange) {
        auto* attack = support.person()->personAtk();
        attack->SetEnabled(false);
        attack->SetTargetPerson(target);
        if (inRange)
            attack->OnAttackTargetSelected.Invoke(target);
        else
            attack->OnAttackTargetFree.Invoke();
    }
    // The hero's attack target without its driver: `target`, with the hero attacking it.
    static void OwnerFights(Player& hero, Person* target) {
        auto* attack = hero.person()->personAtk();
        attack->SetEnabled(false);
        attack->SetTargetPerson(target);
        hero.OnAttacking.Invoke(target);
    }

    static bool Anim(const PlayerSupport& support, const char* name) {
        return support.person()->PlayerAnim->GetBool(name);
    }

    std::vector<std::unique_ptr<RosterPlayer>> entries;
};

}  // namespace Orvex::Data::Test
