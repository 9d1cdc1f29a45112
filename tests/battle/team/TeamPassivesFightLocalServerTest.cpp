// The sample character's hero, with the counters against hit-less bodies and regeneration and an
// assist slot, fights goblins that ignore physical hits and regenerate, beside a team of the local
// server's supporters carrying team passives and assist skills; two supporters are swapped in the
// middle. The hero's physical hits land, no regeneration lands while its healing is blocked, every
// team buff left at the end returns to its base when its passive ends, one seed gives one log.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "SampleCharacterBattle.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/Skill.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/team/PlayerSupport.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

class TeamPassivesFight : public SampleCharacterBattle {
protected:
    TeamPassivesFight() : SampleCharacterBattle("team-passives-fight") {}

    static constexpr std::uint32_t WARDEN = 123;  // a goblin with 2013 and 2004
    static constexpr std::uint32_t BUFFS[] = {101, 113, 136, 159, 201, 204};

    struct Values {
        std::vector<float> buffs;
        float partC = 0, skillPartC = 0;
        bool operator==(const Values&) const = default;
    };
    static Values Of(const Person& person) {
        Values v;
        for (auto id : BUFFS)
            v.buffs.push_back(person.PersonAttr()->BuffValue(id));
        v.partC = person.PersonAttr()->AttackValuePartC.Value();
        v.skillPartC = person.PersonAttr()->SkillAttackValuePartC.Value();
        return v;
    }
    // Back at its first values: a base such as a crit chance of 0.012 returns to within a float
    // step of adding and taking away the same amount.
    static bool Near(const Values& a, const Values& b) {
        auto near = [](float x, float y) {
            return std::abs(x - y) <= 1e-5f * std::max(1.0f, std::abs(y));
        };
        if (a.buffs.size() != b.buffs.size() || !near(a.partC, b.partC) ||
            !near(a.skillPartC, b.skillPartC))
            return false;
        for (std::size_t i = 0; i < a.buffs.size(); ++i)
            if (!near(a.buffs[i], b.buffs[i]))
                return false;
        return true;
    }

    Person* Warden(const Vector3& at) {
        auto* object = SampleFighters::Create("Client/Monsters/Goblin_Melee", at);
        auto* warden = object->GetComponent<Person>();
        const auto& row = MonsterPropertyTable::Instance()->GetMonsterPropertyById(WARDEN);
        auto skills = std::make_shared<SkillList>();
        for (const auto& [id, cd] : MonsterPropertyTable::Instance()->GetAllSkills(row)) {
            auto entry = std::make_shared<PersonSkillData>();
            entry->ID = id;
            entry->level = 1;
            entry->InitCD = cd;
            skills->Add(std::move(entry));
        }
        const auto& ratio = row.ratio();
        const auto buffs = MonsterBuffs(row);
        warden->Init(&buffs, skills, Level(1), 1, ratio.hpratio() - 1, ratio.attackratio() - 1,
                     ratio.skillratio() - 1, row.controlledlevel(),
                     MonsterPropertyTable::GetElementType(row),
                     MonsterPropertyTable::GetRacial(row));
        warden->PersonAttr()->AddBuffValue(105, 1e6f);      // outlasts the fight
        warden->SetHP(warden->PersonAttr()->MaxHp * 0.8f);  // room for its regeneration
        auto* attack = warden->personAtk();
        attack->Init();
        auto* animator = attack->AttackAnim;
        attack->OnAttackTargetSelected.Subscribe(
            [animator](Person*) { animator->SetBool("IsAttack", true); });
        attack->OnAttackTargetFree.Subscribe([animator] { animator->SetBool("IsAttack", false); });
        roster.CurrentMonsters.push_back({warden, RosterMonster::MonsterType::normal});
        return warden;
    }

    struct Outcome {
        std::string log;
        float heroDealt = 0;                  // the hero's hits on the wardens
        int heals = 0, blockedHeals = 0;      // regeneration landed; landed while blocked
        bool blocked = false;                 // some warden's healing was blocked
        bool mageBoosted = false;             // the lone mage's passive switched on
        int passivesEnded = 0, restored = 0;  // of the supporters left at the end
    };

    Outcome Fight(std::int32_t seed) {
        auto map = BeginOnFloor(seed);
        StatusAdmission::Install();
        InstallSupporterServices();
        auto* hero = SpawnHero(*map, true);
        // The counters in the hero's two empty skill slots, ahead of the entries the line-up's
        // leader skills add and take out.
        hero->OnSkillChange(10001, 1, 0, std::nullopt);
        hero->OnSkillChange(10003, 1, 2, std::nullopt);
        heroModel->Supporter(1)->SetValue(Fielded(1082));        // the lone mage, 9130
        heroModel->Supporter(2)->SetValue(Fielded(1083));        // 9030
        heroModel->Supporter(3)->SetValue(Fielded(1084));        // 9080
        heroModel->AssistSupporter(0)->SetValue(Fielded(1087));  // 8000 on the hero
        heroModel->AssistSupporter(1)->SetValue(Fielded(1088));  // 8006 on the mage
        const Vector3 room{1.5f, 0, 12};
        std::vector<Person*> wardens;
        for (const Vector3& at : {room, room + Vector3{1.5f, 0, 1}, room + Vector3{2.5f, 0, -2}})
            wardens.push_back(Warden(at));

        Outcome out;
        const auto isWarden = [&wardens](const Person* p) {
            return std::find(wardens.begin(), wardens.end(), p) != wardens.end();
        };
        hero->person()->personAtk()->OnHitEnemyNormal.Subscribe(
            [&out, isWarden](Person* target, float damage) {
                if (isWarden(target))
                    out.heroDealt += damage;
            });
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamAddHp>()
            .Subscribe([&out, isWarden](const MessageParamAddHp& heal) {
                if (!isWarden(heal.owner))
                    return;
                ++out.heals;
                if (heal.owner->IsRestoreHpRestricted())
                    ++out.blockedHeals;
            })
            .AddTo(subscriptions);
        hero->StartRun();
        // Each supporter's values when it first shows, before any of its passives switched on.
        std::vector<std::pair<platform::WeakRef<PlayerSupport>, Values>> seen;
        const auto note = [&seen, hero] {
            for (const auto& slot : hero->Supports()) {
                auto* support = slot.Get();
                if (support != nullptr &&
                    std::none_of(seen.begin(), seen.end(),
                                 [support](const auto& s) { return s.first.Get() == support; }))
                    seen.emplace_back(support, Of(*support->person()));
            }
        };
        note();
        auto* mage = hero->Supports()[0].Get();
        if (mage == nullptr)
            return out;
        const float mageBase = mage->person()->PersonAttr()->BuffValue(113);
        for (int frame = 0; frame < 30 * 40; ++frame) {
            Step();
            if (frame == 30 * 15)
                heroModel->Supporter(2)->SetValue(Fielded(1086));  // 9290 for 9030
            if (frame == 30 * 25)
                heroModel->Supporter(3)->SetValue(Fielded(1085));  // 9240 for 9080
            note();
            for (auto* w : wardens)
                out.blocked = out.blocked || w->IsRestoreHpRestricted();
            out.mageBoosted =
                out.mageBoosted || mage->person()->PersonAttr()->BuffValue(113) > mageBase;
        }
        // Each passive left ends: its owner is back at its first values.
        for (const auto& slot : hero->Supports()) {
            auto* support = slot.Get();
            if (support == nullptr)
                continue;
            if (auto* passive = support->person()->personSkill()->SkillAt(1)) {
                passive->SkillDestroy();
                ++out.passivesEnded;
            }
        }
        Step();
        for (const auto& [held, first] : seen)
            if (auto* support = held.Get();
                support != nullptr && Near(Of(*support->person()), first))
                ++out.restored;
        const auto end = EndFight({});
        out.log = end.log;
        return out;
    }
};

TEST_F(TeamPassivesFight, HitsLandHealsStayBlockedAndTeamBuffsReturnToBase) {
    const auto first = Fight(7);
    EXPECT_GT(first.heroDealt, 0) << first.log;
    EXPECT_TRUE(first.blocked);
    EXPECT_GT(first.heals, 0);  // the wardens regenerate between blocks
    EXPECT_EQ(first.blockedHeals, 0);
    EXPECT_TRUE(first.mageBoosted);
    EXPECT_EQ(first.passivesEnded, 3);
    EXPECT_EQ(first.restored, 3);
    EXPECT_EQ(Fight(7).log, first.log);
}

}  // namespace
}  // namespace Orvex::Data::Test
