// Supporter skills on a real team: the supporter and assister components answer the skill bases,
// team haste tells each friend whether an assist slot backs it, and the assist heal waits for the
// hero of the supporter it assists.
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "TeamFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/team/PlayerSupportAssiter.h"

namespace Orvex::Data::Test {
namespace {

class SupportSkillTeam : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        // Sample supporter rows carrying the skills under test: 4001 team haste, 4002 a plain
        // striker, 4003 the assist heal.
        LoadSkillSupporters({{4001, 6100, 0, 0}, {4002, 6010, 0, 0}, {4003, 6010, 0, 6091}});
        BattleServices::InstallTryAddEffect(
            [this](Person& person, std::uint32_t id, const std::vector<std::any>& param) {
                requests.push_back({&person, id, param});
                return true;
            });
    }

    struct Request {
        Person* person;
        std::uint32_t id;
        std::vector<std::any> param;
    };
    std::vector<Request> requests;
};

TEST_F(SupportSkillTeam, TeamHasteTellsEachFriendWhetherAnAssistSlotBacksIt) {
    auto model = TeamModel({4001, 4002});
    model->AssistSupporter(0)->SetValue(Owned(*model, 4002));
    model->AssistSupporter(2)->SetValue(Owned(*model, 4002));
    auto* hero = TeamHero(model);
    auto* owner = Slot(*hero, 0);
    auto* other = Slot(*hero, 1);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(other, nullptr);
    auto* haste = dynamic_cast<SkillBaseSupport*>(owner->person()->personSkill()->SkillAt(0));
    ASSERT_NE(haste, nullptr);
    EXPECT_TRUE(haste->IsPhysicalHurt() == (owner->GetAtkType() == Config::AttackType::Physical));

    haste->UseSupportSkill(nullptr);
    std::vector<std::pair<Person*, bool>> got;
    for (const auto& r : requests) {
        EXPECT_EQ(r.id, 112u);
        got.emplace_back(r.person, std::any_cast<bool>(r.param[3]));
    }
    EXPECT_EQ(got, (std::vector<std::pair<Person*, bool>>{
                       {hero->person(), true}, {owner->person(), false}, {other->person(), true}}));
}

TEST_F(SupportSkillTeam, AssistHealWaitsForTheHeroOfTheAssistedSupporter) {
    auto model = TeamModel({4002});
    model->AssistSupporter(1)->SetValue(Owned(*model, 4003));
    auto* hero = TeamHero(model);
    auto* supporter = Slot(*hero, 0);
    ASSERT_NE(supporter, nullptr);
    ASSERT_NE(supporter->Assiter(), nullptr);
    auto& notices = Record<MessageParamShowSkillAssiter>();
    supporter->person()->SetHP(1);  // hurt itself, but its hero is whole
    Steps(300);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(engineErrors.empty());  // the assist skill found its assister

    hero->person()->SetHP(hero->person()->PersonAttr()->MaxHp * 0.5f);
    Steps(45);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].SkillId, 6091u);
    EXPECT_EQ(notices[0].TargetPerson, supporter->person());
    const auto& log = BattleEventLog::Lines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find(" cast ") != std::string::npos &&
                                       line.ends_with(" 6091.000");
                            }),
              1);
}

}  // namespace
}  // namespace Orvex::Data::Test
