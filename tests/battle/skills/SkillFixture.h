// The fixture of the skill tests: the battle actors' fixture with the hero test services (a
// recording flow and statistics), status requests (TryAddEffect) and effects (played, in
// `effects`, and preloaded) recorded by name, skill rows built as protos, a test-only skill class
// registered under ids of the test's choosing, and helpers that make actors with skill lists.
//
// TestSkill, the test-only class, implements the skill contract directly: its ratio is V[0][0], its
// charges V[0][1] (1 when absent), its static value S[0][0]; a use takes a charge and starts the
// row's cool-down (none on a cool-down skip roll) and is refused without a charge; its damage moment
// hits `targets` through SkillDamage.TakeDamageList. Every call notes "<entry id> <event>" in the
// fixture's trace, and the game time in traceTimes.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/team/HeroFixture.h"
#include "data/hero/SkillTable.h"

namespace Orvex::Data::Test {

class TestSkill final : public Flint::FlintBehaviour, public Skill {
public:
    static inline std::vector<std::string>* Trace = nullptr;
    static inline std::vector<float>* TraceTimes = nullptr;  // game time of each note

    bool UseSkillS() override {
        if (!cd->CanUse()) {
            Note("refused");
            return false;
        }
        const bool free = owner->PersonAttr() != nullptr && owner->PersonAttr()->NotColddown();
        cd->SkillUsed(free ? 0 : attr.SkillCD());
        Note("use");
        if (OnUse)
            OnUse();  // what the use's own hit sets off
        return true;
    }
    std::function<void()> OnUse;
    void SkillBegineS() override { Note("begin"); }
    void EnableDamageS() override {
        if (targets.empty()) {
            Note("damage");
            return;
        }
        const bool critical =
            SkillDamage::TakeDamageList(owner, attr, targets, cfg->skillid(), false, false);
        Note(critical ? "damage critical" : "damage");
    }
    void SkillExitS() override { Note("exit"); }
    void PlaySound() override { Note("sound"); }
    void Init(Person* person, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        owner = person;
        cfg = std::move(cfgData);
        data = std::move(skillData);
        attr.Init(cfg->cooldown(), Value(0), owner->PersonAttr(), Static());
        cd->MaxSaveCount = static_cast<std::int32_t>(Value(1, 1));
        cd->CurrentSaveCount.SetValue(cd->MaxSaveCount);
        if (data->ActiveInitCd)
            cd->SkillUsed(data->InitCD);
        else
            cd->CD.SetValue(data->InitCD);
        cd->MaxCD = attr.SkillCD();
        cd->CoolDownRationAdd =
            owner->personSkill() != nullptr ? owner->personSkill()->SkillCoolDownRation() : 0;
        Note("init");
    }
    void InitProc() override { Note("initproc"); }
    std::shared_ptr<SkillCD> CurrentCd() const override { return cd; }
    void SkillDestroy() override {
        Note("destroy");
        cd->StopAll();
        Destroy(this);
    }
    bool BreakDown() override {
        Note(breakable ? "break" : "no break");
        return breakable;
    }
    void AwakeSkill() override { cd->SkillUsed(data->InitCD); }
    const Config::OneSkill* SkillCfg() const override { return cfg.get(); }
    void Reset() override {
        Note("reset");
        cd->Reset();
    }

    Person* owner = nullptr;
    std::shared_ptr<const Config::OneSkill> cfg;
    std::shared_ptr<PersonSkillData> data;
    std::shared_ptr<SkillCD> cd = std::make_shared<SkillCD>();
    SkillAttribute attr;
    std::vector<Person*> targets;
    bool breakable = false;

private:
    const Config::OneSkill::SkillValueInfo* Group() const {
        if (cfg->properties_size() == 0 || cfg->properties(0).skillvalue_size() == 0)
            return nullptr;
        return &cfg->properties(0).skillvalue(0);
    }
    float Value(int j, float otherwise = 0) const {
        const auto* group = Group();
        return group != nullptr && j < group->value_size() ? group->value(j) : otherwise;
    }
    float Static() const {
        const auto* group = Group();
        return group != nullptr && group->staticvalue_size() > 0 ? group->staticvalue(0) : 0;
    }
    void Note(const std::string& event) {
        if (Trace != nullptr)
            Trace->push_back(std::to_string(data ? data->ID : 0) + " " + event);
        if (TraceTimes != nullptr)
            TraceTimes->push_back(platform::Time::time());
    }
};

// TestSkill under the given ids while the result lives.
inline SkillRegistry::TestEntries TestSkillFor(const std::vector<std::uint32_t>& ids) {
    std::vector<SkillRegistry::Entry> entries;
    for (std::uint32_t id : ids)
        entries.push_back({id, "TestSkill", &MakeSkillComponent<TestSkill>});
    return SkillRegistry::TestEntries(std::move(entries));
}

// A skill row: its class id, base cool-down, V[0] (ratio, then TestSkill's charges), S[0][0] and
// casting time.
inline Config::OneSkill SkillRow(std::uint32_t skillId, float coolDown = 0,
                                 std::vector<float> values = {1}, float staticValue = 0,
                                 float casting = 0) {
    Config::OneSkill row;
    row.set_skillid(skillId);
    row.set_cooldown(coolDown);
    row.set_casting(casting);
    auto* group = row.add_properties()->add_skillvalue();
    for (float v : values)
        group->add_value(v);
    group->add_staticvalue(staticValue);
    return row;
}

inline std::shared_ptr<PersonSkillData> SkillEntry(std::uint32_t id, std::int32_t level = 1,
                                                   float initCd = 0, bool activeInitCd = false) {
    auto entry = std::make_shared<PersonSkillData>();
    entry->ID = id;
    entry->level = level;
    entry->InitCD = initCd;
    entry->ActiveInitCd = activeInitCd;
    return entry;
}

class SkillFixture : public BattleFixture, protected HeroTestServices {
protected:
    struct StatusRequest {
        Person* person;
        std::uint32_t id;
        std::vector<std::any> param;
    };

    void SetUp() override {
        BattleFixture::SetUp();
        Install();
        BattleServices::InstallTryAddEffect(
            [this](Person& person, std::uint32_t id, const std::vector<std::any>& param) {
                statusRequests.push_back({&person, id, param});
                return id != 0;
            });
        BattleServices::InstallEffects(
            {[this](const std::string& name) { preloads.push_back(name); },
             [this](const std::string& name, platform::Transform*, float, const platform::Vector3&,
                    float) -> platform::GameObject* {
                 effects.push_back(name);
                 return nullptr;
             },
             [this](const std::string& name, platform::Transform*, float, float,
                    bool) -> platform::GameObject* {
                 effects.push_back(name);
                 return nullptr;
             }});
        TestSkill::Trace = &trace;
        TestSkill::TraceTimes = &traceTimes;
    }
    void TearDown() override {
        TestSkill::Trace = nullptr;
        TestSkill::TraceTimes = nullptr;
        BattleFixture::TearDown();
    }

    // Publishes the skill table with these rows (key, row).
    void Rows(const std::vector<std::pair<std::uint32_t, Config::OneSkill>>& rows) {
        Config::Skill table;
        for (const auto& [key, row] : rows) {
            auto* entry = table.add_contents();
            entry->set_key(key);
            *entry->mutable_value() = row;
        }
        tables.Load<Config::SkillTable>(table);
    }

    // An actor in monster form with these slot entries (null: an empty slot), 1000 HP; on `object`
    // when given (components a skill looks for at set-up are added there first).
    Person* Actor(const std::string& name,
                  const std::vector<std::shared_ptr<PersonSkillData>>& entries,
                  std::vector<BuffData> buffs = {{105, 1000}, {100, 10}, {102, 1}, {103, 1}},
                  platform::GameObject* object = nullptr) {
        auto list = std::make_shared<SkillList>();
        for (const auto& entry : entries)
            list->Add(entry);
        if (object == nullptr)
            object = platform::GameObject::Create(name);
        auto* person = object->AddComponent<Person>();
        person->Init(&buffs, list, Level(1), 1, 0, 0, 0, 0, Config::ElementType::None,
                     MonsterRacial::None);
        return person;
    }

    static TestSkill* Slot(Person& person, int index) {
        return dynamic_cast<TestSkill*>(person.personSkill()->SkillAt(index));
    }

    std::vector<std::string> trace;
    std::vector<float> traceTimes;
    std::vector<StatusRequest> statusRequests;  // TryAddEffect calls; ids other than 0 admitted
    std::vector<std::string> preloads;          // effect names registered for preloading
};

}  // namespace Orvex::Data::Test
