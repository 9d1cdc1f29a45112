// The assisting heroes' skills 8000 to 8006: when the polling base uses them (battle started,
// assisted actor alive, cool-down run out or skipped), the status each puts on the assisted actor
// with its parameters from its own row and level, and an assister without its component.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SupportSkillFixture.h"

namespace Orvex::Data::Test {
namespace {

class AssisterSkills : public SupportSkillFixture {
protected:
    // Two levels: [ratio, duration] = [a, 6], [a + 0.1, 7]; cool-down 3.
    static Config::OneSkill Ratio(std::uint32_t id, float a, std::uint32_t status) {
        return Row(id, {{a, 6}, {a + 0.1f, 7}}, {status}, {}, 0, {}, 3);
    }
    static std::vector<float> Floats(const StatusRequest& r) {
        std::vector<float> values;
        for (const auto& p : r.param)
            values.push_back(std::any_cast<float>(p));
        return values;
    }
};

TEST_F(AssisterSkills, UsedOnlyInARunningBattleOnALivingActorAndAgainAtOnceOnASkippedCoolDown) {
    Rows({{8000, Ratio(8000, 0.2f, 108)}});
    auto* ally = Ally("Ally");
    auto [helper, assister] = Assister("Helper", {SkillEntry(8000, 1, 5, true)}, ally);
    flow.started = false;
    Steps(30 * 8);
    EXPECT_TRUE(statusRequests.empty());  // the cool-down has long run out

    flow.started = true;
    Steps(31);
    ASSERT_EQ(Requests(108).size(), 1u);
    EXPECT_EQ(statusRequests[0].person, ally);

    ally->SetIsDie(true);
    Steps(30 * 5);
    EXPECT_EQ(statusRequests.size(), 1u);
    ally->SetIsDie(false);  // the polling went on
    Steps(31);
    EXPECT_EQ(statusRequests.size(), 2u);

    // Skipped cool-downs: each poll, one second apart, uses it again (the row's 3 s would allow
    // one use in these 3 s).
    helper->PersonAttr()->SkillNotColddownRation = 2;
    Steps(30 * 4);
    const auto used = statusRequests.size();
    Steps(90);
    EXPECT_GE(statusRequests.size(), used + 2);
    EXPECT_FLOAT_EQ(helper->personSkill()->CurrentCd(0)->CD.Value(), 0);
    EXPECT_TRUE(engineErrors.empty()) << engineErrors.front();
}

TEST_F(AssisterSkills, EachIdPutsItsRowsStatusWithTheLevelsRatioAndDuration) {
    struct Case {
        std::uint32_t id;
        float a;  // the first level's ratio
        std::int32_t level;
        float ratio, duration;
    };
    // Level 0 reads the first row, a level past the rows the last.
    const Case cases[] = {{8000, 0.2f, 1, 0.2f, 6}, {8001, 0.3f, 2, 0.4f, 7},
                          {8002, 0.4f, 0, 0.4f, 6}, {8003, 0.5f, 5, 0.6f, 7},
                          {8004, 0.6f, 1, 0.6f, 6}, {8005, 0.7f, 2, 0.8f, 7}};
    std::vector<std::pair<std::uint32_t, Config::OneSkill>> rows;
    for (const auto& c : cases)
        rows.push_back({c.id, Ratio(c.id, c.a, c.id - 7800)});
    Rows(rows);
    auto* ally = Ally("Ally");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        statusRequests.clear();
        engineErrors.clear();
        auto [helper, assister] = Assister("Helper", {SkillEntry(c.id, c.level)}, ally);
        SkillOf<SkillBaseAssister>(*helper)->UseSupportSkill(ally);
        ASSERT_EQ(statusRequests.size(), 1u);
        EXPECT_EQ(statusRequests[0].id, c.id - 7800);
        EXPECT_EQ(statusRequests[0].person, ally);
        const auto got = Floats(statusRequests[0]);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NEAR(got[0], c.ratio, 1e-5f);
        EXPECT_FLOAT_EQ(got[1], c.duration);
        if (c.level > 2)
            EXPECT_EQ(engineErrors,
                      (std::vector<std::string>{"8003 skill cfg err,skilllevel=5, cfg count=2"}));
        else
            EXPECT_TRUE(engineErrors.empty());
    }
}

TEST_F(AssisterSkills, AttackAssistCarriesThePhysicalSkillAttackAndItsId) {
    auto row = Ratio(8006, 0.5f, 601);
    row.mutable_properties(0)->mutable_skillvalue(0)->set_staticvalue(0, 20);
    Rows({{8006, row}});
    auto* ally = Ally("Ally");
    auto [helper, assister] = Assister("Helper", {SkillEntry(8006)}, ally);
    SkillOf<SkillBaseAssister>(*helper)->UseSupportSkill(ally);
    ASSERT_EQ(Requests(601).size(), 1u);
    const auto& param = statusRequests[0].param;
    ASSERT_EQ(param.size(), 4u);
    SkillAttribute attr;
    attr.Init(3, 0.5f, helper->PersonAttr(), 20);
    EXPECT_FLOAT_EQ(std::any_cast<float>(param[0]), 6);
    EXPECT_GT(attr.SkillAttackPhysical, 0);
    EXPECT_FLOAT_EQ(std::any_cast<float>(param[1]), attr.SkillAttackPhysical);
    EXPECT_TRUE(std::any_cast<bool>(param[2]));
    EXPECT_EQ(std::any_cast<std::uint32_t>(param[3]), 8006u);
}

TEST_F(AssisterSkills, WithoutItsAssisterComponentTheSkillNeverFires) {
    Rows({{8000, Ratio(8000, 0.2f, 108)}});
    Actor("Lonely", {SkillEntry(8000, 1, 5, true)});
    Steps(30 * 8);
    EXPECT_EQ(engineErrors, (std::vector<std::string>{"skill init err,no assiter Lonely"}));
    EXPECT_TRUE(statusRequests.empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
