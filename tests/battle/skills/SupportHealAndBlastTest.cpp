// The heal of a wounded ally with its cool-down refund, and the area blast with its passives.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Skill6090.h"
#include "battle/skills/support/Skill6130.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Runs two supporter skills against recorded messages, status requests and hit points: a heal that
// can win back part of its own cool-down, and a delayed area blast whose passives react to the hit
// message it publishes. Both fixtures set their rows before a test creates a supporter, and link
// messages are published after that, when the skill is there to receive them. The blast tests read
// the published hit list first and then the statuses that the passives ask for.
class SupportHeal : public SupportSkillFixture {
protected:
    void SetUp() override {
        SupportSkillFixture::SetUp();
        // The final 10 is the cool-down in seconds from which the refund cases are worked out.
        Rows({{6090, Row(6090, {{1}}, {}, {}, 0, {102}, 10)}});
    }
};

TEST_F(SupportHeal, HealsAnAllyBelowNinetyPercent) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6090)});
    auto* skill = SkillOf<Skill6090>(*owner);
    ASSERT_NE(skill, nullptr);
    auto* ally = Ally("Ally");
    // The limit is strict and the dead are left out: with 1000 hit points, 900 is exactly ninety
    // percent and is refused, 899 is accepted, and 0 is refused.
    for (const auto& [hp, use] : {std::pair{900.0f, false}, {899, true}, {0, false}}) {
        SCOPED_TRACE(hp);
        ally->SetHP(hp);
        EXPECT_EQ(skill->CanUse(ally), use);
    }
    ally->SetHP(500);
    skill->UseSupportSkill(ally);
    Steps(35);
    EXPECT_GT(ally->HP(), 500);
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_4250_2"), 1);
}

// The refund is the linked share of the full cool-down, given when the hurt actor is below half. A
// share of 0.3 leaves 10 - 3 = 7 s, while 1.5 would leave less than nothing and simply ends the
// cool-down.
TEST_F(SupportHeal, ABadlyHurtAllyRefundsTheLinkedShareOfTheCoolDown) {
    enum class Sender { None, Owner, Other };
    struct Case {
        const char* name;
        float hp;
        Sender sender;            // of the 6400 message
        std::vector<float> link;  // its values
        float cdAfterUse;
        // Errors expected from the message alone; they are counted before any frame is stepped, so
        // a link without values must be reported on arrival.
        std::size_t errors;
    };
    const Case cases[] = {
        {"refund", 400, Sender::Owner, {0.3f}, 7, 0},
        {"above half", 600, Sender::Owner, {0.3f}, 10, 0},
        {"ends it", 400, Sender::Owner, {1.5f}, 0, 0},
        {"no link", 400, Sender::None, {}, 10, 0},
        {"empty link", 400, Sender::Owner, {}, 10, 1},
        {"other actor", 400, Sender::Other, {0.3f}, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [owner, support] = Supporter("Owner", {SkillEntry(6090)});
        // No use is called in this test: the skill is used automatically during the frames stepped
        // below, with the owner itself as the wounded actor.
        support->attacking = true;
        owner->SetHP(c.hp);
        errors.clear();
        if (c.sender != Sender::None) {
            auto [other, s] = Supporter("Other", {});
            platform::rx::MessageBroker::Default().Publish(MessageParamSkillInterface{
                c.sender == Sender::Owner ? owner : other, 6400, c.link, {}});
        }
        EXPECT_EQ(errors.size(), c.errors);
        // 31 frames are about 1 s, and the cool-down begins close to their end, so values within
        // 0.1 s of the full or refunded time are expected.
        Steps(31);
        const float cd = owner->personSkill()->CurrentCd(0)->CD.Value();
        // A share above 1 may push the stored value below zero, which counts here as an ended
        // cool-down.
        EXPECT_NEAR(std::max(cd, 0.0f), c.cdAfterUse, 0.1f);
        // Ends this round's skill, so that it takes no part in the messages and frames of the next
        // case.
        SkillOf<Skill>(*owner)->SkillDestroy();
        Steps(1);
    }
}

class AreaBlast : public SupportSkillFixture {
protected:
    void SetUp() override {
        SupportSkillFixture::SetUp();
        Rows({{6130, Row(6130, {{1}}, {}, {}, 2)},
              {6131, Row(6131, {{0.5f, 3}}, {}, {2102})},
              {6133, Row(6133, {{0.4f, 0.2f}}, {}, {2201, 2203})}});
        // Starts collecting the blast's hit messages before any test casts; the pointer leads to
        // the growing list, so tests see new entries without asking again.
        hits = &Record<MessageParamHitBySkill6030>();
    }

    std::vector<MessageParamHitBySkill6030>* hits = nullptr;
};

// The target moves from x 3 to x 10 during the delay and ends 1 unit from the second enemy. With a
// radius of 2 both are hit, which could not happen if the circle had stayed at the place of the
// cast.
TEST_F(AreaBlast, TheCircleFollowsTheTargetUntilTheHit) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6130)});
    auto* a = Enemy("A", {3, 0, 0});
    auto* b = Enemy("B", {10, 0, 0});
    SkillOf<Skill6130>(*owner)->UseSupportSkill(a);
    Steps(5);
    a->GetTransform()->SetPosition({10, 0, 1});
    Steps(10);
    EXPECT_TRUE(hits->empty());  // 0.5 s: not yet
    // 15 frames make 0.5 s without a hit; the blast must land within the next two, by 0.57 s.
    Steps(2);
    ASSERT_EQ(hits->size(), 1u);
    EXPECT_EQ((*hits)[0].owner, owner);
    EXPECT_EQ((*hits)[0].hits, (std::vector<Person*>{a, b}));
    EXPECT_LT(b->HP(), 1000);
    EXPECT_EQ(played.front().at, (Vector3{3, 0, 0}));  // the look stays where it was cast
}

TEST_F(AreaBlast, PassivesPutTheirStatusesOnEveryPersonHitWithTheirOwnDraws) {
    auto [owner, support] = Supporter(
        "Owner", {SkillEntry(6130), SkillEntry(6131), SkillEntry(6133)}, SkillAttackType::Magic);
    DecideCriticals(*owner);
    // B and C each stand 1 unit from A, well inside the radius of 2, so one blast catches all
    // three in this order.
    const std::vector<Person*> enemies{Enemy("A", {3, 0, 0}), Enemy("B", {3, 0, 1}),
                                       Enemy("C", {4, 0, 0})};
    SkillOf<Skill6130>(*owner)->UseSupportSkill(enemies[0]);
    Steps(20);
    ASSERT_EQ(hits->size(), 1u);
    for (const std::uint32_t id : {6130u, 6131u, 6133u}) {
        SCOPED_TRACE(id);
        std::vector<Person*> drawn;
        for (const auto& d : draws)
            if (d.skillId == id)
                drawn.push_back(d.target);
        // The blast itself makes a single draw, on its target, and the damage of the group shares
        // it. Each passive draws separately for each person hit.
        EXPECT_EQ(drawn, id == 6130 ? std::vector<Person*>{enemies[0]} : enemies);
    }
    // Reference values built from the same owner with the ratios of the two passive rows, 0.5 for
    // 6131 and 0.4 for 6133; a change in the rows must be repeated here.
    SkillAttribute timed, plain;
    timed.Init(0, 0.5f, owner->PersonAttr(), 0);
    plain.Init(0, 0.4f, owner->PersonAttr(), 0);
    // If both fields were equal, the checks below could not tell which of them the passives pass
    // on.
    ASSERT_NE(timed.SkillAttackPhysical, timed.SkillAttack);
    const auto burn = Requests(2102), damage = Requests(2201), reduce = Requests(2203);
    ASSERT_EQ(burn.size(), 3u);
    ASSERT_EQ(damage.size(), 3u);
    ASSERT_EQ(reduce.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(burn[i].person, enemies[i]);
        EXPECT_FLOAT_EQ(std::any_cast<float>(burn[i].param[0]), timed.SkillAttackPhysical);
        EXPECT_FLOAT_EQ(std::any_cast<float>(burn[i].param[1]), 3);
        EXPECT_EQ(std::any_cast<Person*>(burn[i].param[2]), owner);
        EXPECT_FALSE(std::any_cast<bool>(burn[i].param[3]));
        EXPECT_FLOAT_EQ(std::any_cast<float>(damage[i].param[0]), plain.SkillAttackPhysical);
        EXPECT_EQ(std::any_cast<Person*>(damage[i].param[1]), owner);
        // The row holds the reduction as a positive 0.2; the passive hands it over negated.
        EXPECT_FLOAT_EQ(std::any_cast<float>(reduce[i].param[0]), -0.2f);
    }

    // Another supporter's blast: nothing.
    statusRequests.clear();
    auto [other, s] = Supporter("Other", {});
    // The message names another owner, so the passives of the first supporter, still alive here,
    // must ignore it even though the enemies are the same.
    platform::rx::MessageBroker::Default().Publish(MessageParamHitBySkill6030{other, enemies});
    EXPECT_TRUE(statusRequests.empty());
}

// The skill goes after 0.33 s, before the delay is over. The next 30 frames run well past the
// moment of the hit, so a blast left pending would show up.
TEST_F(AreaBlast, ABlastDestroyedWithinHalfASecondDealsAndAnnouncesNothing) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6130)});
    auto* a = Enemy("A", {3, 0, 0});
    SkillOf<Skill6130>(*owner)->UseSupportSkill(a);
    Steps(10);
    SkillOf<Skill>(*owner)->SkillDestroy();
    Steps(30);
    EXPECT_TRUE(hits->empty());
    EXPECT_FLOAT_EQ(a->HP(), 1000);
}

}  // namespace
}  // namespace Orvex::Data::Test
