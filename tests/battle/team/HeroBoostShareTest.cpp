// The supporters' share of hero skill 506's boost: each supporter of the hero's line-up gets the
// share (1 minus rune 1031's value) of the four bonuses whatever rune 1032 makes of the hero's own,
// empty slots are skipped, and everything returns exactly at the boost's end.
#include <array>

#include "Configs/Skill.pb.h"
#include "TeamFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/hero/Skill506.h"
#include "battle/team/Player.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

constexpr std::array<std::uint32_t, 4> SHARED{150, 152, 113, 159};
using Values = std::array<float, 4>;

class HeroBoostShare : public TeamFixture {
protected:
    static Values Now(const Person& p) {
        Values v{};
        for (std::size_t i = 0; i < SHARED.size(); ++i)
            v[i] = p.PersonAttr()->BuffValue(SHARED[i]);
        return v;
    }
    static Values Plus(Values v, const Values& delta) {
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] += delta[i];
        return v;
    }
    // Skill 506 on the hero's own object (S[0][0] 32, V[0] [0.25, 0.5, 2]) with these rune values.
    static Skill506* Boost(Person& hero, float rune1031, float rune1032) {
        Config::OneSkill row;
        row.set_skillid(506);
        auto* group = row.add_properties()->add_skillvalue();
        for (float v : {0.25f, 0.5f, 2.0f})
            group->add_value(v);
        group->add_staticvalue(32);
        auto entry = std::make_shared<PersonSkillData>();
        entry->ID = 506;
        entry->level = 1;
        auto* skill = hero.GetGameObject()->AddComponent<Skill506>();
        skill->Init(&hero, std::make_shared<const Config::OneSkill>(row), entry);
        auto& bus = platform::rx::MessageBroker::Default();
        bus.Publish(MessageParamSkillInterface{&hero, 1031, {rune1031}, {}});
        if (rune1032 > 0)
            bus.Publish(MessageParamSkillInterface{&hero, 1032, {rune1032}, {}});
        return skill;
    }
};

TEST_F(HeroBoostShare, SupportersGetTheirShareOfTheFourBonusesAndGiveItBackExactly) {
    struct Case {
        float rune1031, rune1032;
        Values hero, supporter;
    };
    for (const Case& c : {Case{0.25f, 0.375f, {0, 0, 0.375f, 0}, {24, 24, 0.1875f, 0.375f}},
                          Case{1, 0, {32, 32, 0.25f, 0.5f}, {0, 0, 0, 0}}}) {
        BattleServices::InstallTryAddEffect(
            [](Person&, std::uint32_t id, const std::vector<std::any>&) { return id != 0; });
        auto* player = TeamHero(TeamModel({1001, 0, 1002}));
        ASSERT_EQ(Slot(*player, 1), nullptr);
        Person* hero = player->person();
        ASSERT_EQ(hero->GetGameObject()->GetComponent<Player>(), player);
        Person* first = Slot(*player, 0)->person();
        Person* third = Slot(*player, 2)->person();
        const Values heroBefore = Now(*hero), firstBefore = Now(*first), thirdBefore = Now(*third);
        auto* boost = Boost(*hero, c.rune1031, c.rune1032);
        ASSERT_TRUE(boost->UseSkillS());
        EXPECT_EQ(Now(*hero), Plus(heroBefore, c.hero)) << c.rune1031;
        EXPECT_EQ(Now(*first), Plus(firstBefore, c.supporter)) << c.rune1031;
        EXPECT_EQ(Now(*third), Plus(thirdBefore, c.supporter)) << c.rune1031;
        Steps(65);
        EXPECT_FALSE(boost->IsBoosted());
        // The same amount comes off; a base such as a supporter's crit chance of 0.012 comes back
        // to within a float step of adding and taking away, not bit for bit.
        for (std::size_t i = 0; i < SHARED.size(); ++i) {
            EXPECT_NEAR(Now(*hero)[i], heroBefore[i], 1e-6f) << c.rune1031 << " buff " << SHARED[i];
            EXPECT_NEAR(Now(*first)[i], firstBefore[i], 1e-6f)
                << c.rune1031 << " buff " << SHARED[i];
            EXPECT_NEAR(Now(*third)[i], thirdBefore[i], 1e-6f)
                << c.rune1031 << " buff " << SHARED[i];
        }
        boost->SkillDestroy();
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
