// Team passives on a real team: the make-up passives count the careers in the line-up (the owner
// among them) and recount a frame after a slot changes, once the hero has replaced the supporter;
// the team-wide amount goes back only to those it was given to; the hero's HP switches the HP
// passives at the threshold itself; mages are fed on critical skill hits; an active use gives
// every living ally a status; an assist on the controlled hero shows the player's avatar.
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "TeamFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/support/TeamPassives.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

// Fixture for the passive tests. The tables go in first, through LoadCarriers and SkillValues, and
// the team is fielded afterwards with TeamHero(LineUp(...)), so supporters are built from the test
// rows. Carrier rows are copies of one sample row that differ only in id, career and skills, so
// two carriers of equal level start from equal values.
class TeamPassiveSkills : public TeamFixture {
protected:
    struct Carrier {
        int id, career, passive, support;
    };
    // Rows on 1002's model of these careers with these passive and assist skills, no active one.
    void LoadCarriers(std::initializer_list<Carrier> carriers) {
        std::vector<SkillSupporter> rows;
        for (const auto& c : carriers)
            rows.push_back({c.id, 0, c.passive, c.support, c.career});
        LoadSkillSupporters(rows);
    }
    // The sample skill rows with these first-level values (the other levels dropped).
    void SkillValues(std::initializer_list<std::pair<int, std::vector<float>>> values) {
        // Each call starts again from the sample file, so a second call would discard the values
        // of the first; a test that changes several skills has to pass them together.
        auto skills = nlohmann::json::parse(platform::Files::ReadAllText(
            TestSupport::TableRows::SampleFile(Config::SkillTable::TableName())));
        for (const auto& [id, v] : values) {
            auto& row = skills["Contents"][std::to_string(id)];
            // A copy, not a reference: the row's Properties array is replaced below by one that
            // holds just this edited level.
            auto level = row["Properties"][0];
            level["SkillValue"][0]["Value"] = v;
            row["Properties"] = nlohmann::json::array({level});
        }
        tables.Load<Config::SkillTable>(skills.dump());
    }
    // A model with supporters in slots 1 to 3 (0: empty), their passives unlocked.
    std::shared_ptr<UserData> LineUp(const std::vector<std::uint32_t>& ids) {
        // The ids fill slots by position, and a 0 still uses up its slot: {WARRIOR_9130, 0, MAGE}
        // puts the mage in slot 3 and leaves slot 2 empty. Level 4, not Owned's default of 3, is
        // what unlocks the passives.
        auto model = Model();
        int slot = 1;
        for (std::uint32_t id : ids) {
            if (id != 0)
                model->Supporter(slot)->SetValue(Owned(*model, id, 4));
            ++slot;
        }
        return model;
    }
    // Finds a skill by its class, whichever slot holds it. An empty slot gives null, which
    // dynamic_cast passes through as null, so the scan just moves on; the first match wins and
    // null means that the supporter has no such skill.
    template <class T>
    static T* SkillOf(const PlayerSupport& support) {
        for (int slot = 0; slot < 9; ++slot)
            if (auto* skill = dynamic_cast<T*>(support.person()->personSkill()->SkillAt(slot)))
                return skill;
        return nullptr;
    }
    static float Buff(const PlayerSupport& support, std::uint32_t id) {
        return support.person()->PersonAttr()->BuffValue(id);
    }

    struct Request {
        Person* person;
        std::uint32_t id;
        std::vector<std::any> param;
    };
    // Puts a recorder in place of the service that applies statuses: a request is noted and
    // reported as accepted, but the person's values stay as they were. Requests pile up in call
    // order and are not cleared between steps of a test.
    void RecordStatuses() {
        BattleServices::InstallTryAddEffect(
            [this](Person& person, std::uint32_t id, const std::vector<std::any>& param) {
                requests.push_back({&person, id, param});
                return true;
            });
    }
    std::vector<Request> requests;

    // Careers: 1 Warrior, 3 Mage, 4 Archer, 5 Oracle.
    static constexpr int MAGE_9130 = 5101, WARRIOR_9130 = 5102, MAGE = 5103, WARRIOR = 5104,
                         ARCHER = 5105, ORACLE_9320 = 5106, ORACLE = 5107;
    // The carriers with passive 0 are there to be counted by career. The two 9130 rows differ in
    // the owner's career, which lets a test tell an owner that counts itself from one that
    // doesn't.
    void LoadMakeUpCarriers() {
        LoadCarriers({{MAGE_9130, 3, 9130, 0},
                      {WARRIOR_9130, 1, 9130, 0},
                      {MAGE, 3, 0, 0},
                      {WARRIOR, 1, 0, 0},
                      {ARCHER, 4, 0, 0},
                      {ORACLE_9320, 5, 9320, 0},
                      {ORACLE, 5, 0, 0}});
        SkillValues({{9130, {0.05f}}, {9320, {0.06f}}});
    }
};

TEST_F(TeamPassiveSkills, AMakeUpPassiveHoldsWhileExactlyOneOfItsCareerIsInTheLineUp) {
    LoadMakeUpCarriers();
    struct Case {
        const char* name;
        std::vector<std::uint32_t> lineUp;  // the owner first
        bool on;
    };
    const Case cases[] = {{"a lone mage owner counts itself", {MAGE_9130, WARRIOR, ARCHER}, true},
                          {"two mages", {MAGE_9130, MAGE, WARRIOR}, false},
                          {"one mage beside the owner", {WARRIOR_9130, 0, MAGE}, true},
                          {"no mage", {WARRIOR_9130, ARCHER}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* hero = TeamHero(LineUp(c.lineUp));
        auto* owner = Slot(*hero, 0);
        ASSERT_NE(owner, nullptr);
        auto* passive = SkillOf<TeamMakeUpPassive>(*owner);
        ASSERT_NE(passive, nullptr);
        const float base = Buff(*owner, 113);
        // The first count comes at 2 s, which is 60 steps at 30 a second. 55 steps stop just short
        // of it and the 10 below go past it, so both sides of the moment are checked.
        Steps(55);  // not before 2 s
        EXPECT_FALSE(passive->IsAddBuff());
        Steps(10);
        EXPECT_EQ(passive->IsAddBuff(), c.on);
        EXPECT_FLOAT_EQ(Buff(*owner, 113), base + (c.on ? 0.05f : 0));
        // The next case needs a clean start: the steps let the destruction finish, and
        // ControllPlayer must be null again because TeamHero fills it only when it is null.
        // Otherwise it would keep pointing at this case's entry.
        hero->SafeDestroy();
        Steps(2);
        roster.AllPlayers.clear();
        roster.ControllPlayer = nullptr;
    }
}

TEST_F(TeamPassiveSkills, ARecountAfterASlotChangeSeesTheNewLineUpAndDestroyingTakesTheAmountOnce) {
    LoadMakeUpCarriers();
    auto model = LineUp({MAGE_9130, WARRIOR});
    auto* hero = TeamHero(model);
    auto* owner = Slot(*hero, 0);
    auto* passive = SkillOf<TeamMakeUpPassive>(*owner);
    ASSERT_NE(passive, nullptr);
    const float base = Buff(*owner, 113);
    Steps(65);
    ASSERT_TRUE(passive->IsAddBuff());

    // A second mage in the third slot, heard by the passive before the hero places it.
    model->Supporter(3)->SetValue(Owned(*model, MAGE, 4));
    // The slot change reaches the passive while the old line-up still stands, so the recount is
    // put off by a frame; checking without these steps would see the old state. Two mages now
    // switch it off, and the archer below brings the count back to one.
    Steps(2);
    EXPECT_FALSE(passive->IsAddBuff());
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base);
    model->Supporter(3)->SetValue(Owned(*model, ARCHER, 4));
    Steps(2);
    EXPECT_TRUE(passive->IsAddBuff());
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base + 0.05f);

    // Destroyed while its amount is on, so this call itself has to give the 0.05 back.
    passive->SkillDestroy();
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base);
    model->Supporter(3)->SetValue(Owned(*model, MAGE, 4));
    // The line-up ends as mage, warrior, warrior, which again has exactly one mage. A passive
    // still listening would add its amount here, so an unchanged base shows that it has let go of
    // the slots.
    model->Supporter(3)->SetValue(Owned(*model, WARRIOR, 4));
    Steps(2);
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base);
}

TEST_F(TeamPassiveSkills, TheTeamAmountGoesBackOnlyToThoseGivenIt) {
    LoadMakeUpCarriers();
    auto model = LineUp({ORACLE_9320, WARRIOR});
    auto* hero = TeamHero(model);
    auto* owner = Slot(*hero, 0);
    auto* warrior = Slot(*hero, 1);
    const float ownerBase = Buff(*owner, 101);
    const float warriorBase = Buff(*warrior, 101);
    Steps(65);
    EXPECT_FLOAT_EQ(Buff(*owner, 101), ownerBase + 0.06f);
    EXPECT_FLOAT_EQ(Buff(*warrior, 101), warriorBase + 0.06f);

    // A joiner while it is on gets nothing, and loses nothing when a second oracle ends it.
    model->Supporter(3)->SetValue(Owned(*model, MAGE, 4));
    Steps(2);
    auto* joiner = Slot(*hero, 2);
    ASSERT_NE(joiner, nullptr);
    const float joinerBase = Buff(*joiner, 101);
    // The oracle takes the slot of the warrior who had received the amount, and the count of
    // oracles goes from one to two. The joiner's base was read while the passive was on; a blanket
    // removal would leave it 0.06 lower.
    model->Supporter(2)->SetValue(Owned(*model, ORACLE, 4));
    Steps(2);
    auto* second = Slot(*hero, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(Buff(*owner, 101), ownerBase);
    EXPECT_FLOAT_EQ(Buff(*joiner, 101), joinerBase);
    // The warrior's base serves for the newcomer too, since both rows copy the same sample row and
    // both supporters are level 4.
    EXPECT_FLOAT_EQ(Buff(*second, 101), warriorBase);
}

TEST_F(TeamPassiveSkills, HpPassivesHoldAtTheThresholdItselfAndFollowTheHerosHp) {
    LoadCarriers({{5201, 1, 9030, 0}, {5202, 1, 9330, 0}});
    // The first value is the share of the hero's HP that acts as threshold, the second the amount
    // given: 9030 adds 0.2 to buff 159 at half HP or below, 9330 adds 0.1 to buff 204 at half HP
    // or above.
    SkillValues({{9030, {0.5f, 0.2f}}, {9330, {0.5f, 0.1f}}});
    auto* hero = TeamHero(LineUp({5201, 5202}));
    auto* low = Slot(*hero, 0);
    auto* high = Slot(*hero, 1);
    ASSERT_NE(SkillOf<HeroHpPassive>(*low), nullptr);
    ASSERT_NE(SkillOf<HeroHpPassive>(*high), nullptr);
    auto* heroPerson = hero->person();
    const float maxHp = heroPerson->PersonAttr()->MaxHp;
    // Full HP fixes the starting state before the bases are read: the low passive is off, and the
    // high one is on, so its amount is subtracted to get its base.
    heroPerson->SetHP(maxHp);
    const float low159 = Buff(*low, 159);
    const float high204 = Buff(*high, 204) - 0.1f;  // on at full HP
    struct Step {
        float share;
        bool lowOn, highOn;
    };
    // No steps run between the cases, so the passives must react within SetHP itself. The
    // threshold is met twice, coming down from full HP and from 0.9, and both passives hold there.
    for (const Step& s : {Step{0.5f, true, true}, Step{0.3f, true, false}, Step{0.9f, false, true},
                          Step{0.5f, true, true}}) {
        SCOPED_TRACE(s.share);
        heroPerson->SetHP(maxHp * s.share);
        EXPECT_FLOAT_EQ(Buff(*low, 159), low159 + (s.lowOn ? 0.2f : 0));
        EXPECT_FLOAT_EQ(Buff(*high, 204), high204 + (s.highOn ? 0.1f : 0));
    }
    SkillOf<HeroHpPassive>(*low)->SkillDestroy();
    // At 0.2 the low passive would be on if it still followed the HP.
    heroPerson->SetHP(maxHp * 0.2f);
    EXPECT_FLOAT_EQ(Buff(*low, 159), low159);
}

TEST_F(TeamPassiveSkills, CriticalSkillHitsFeedEveryMageOnce) {
    LoadCarriers({{5301, 3, 9140, 0}, {5302, 3, 0, 0}, {5303, 1, 0, 0}});
    SkillValues({{9140, {0.1f, 5}}});
    RecordStatuses();
    auto* hero = TeamHero(LineUp({5301, 5302, 5303}));
    auto* owner = Slot(*hero, 0);
    auto& critical = owner->person()->personSkill()->OnCalcCritcal;
    critical.Invoke(nullptr, false, 6010);
    EXPECT_TRUE(requests.empty());
    critical.Invoke(nullptr, true, 6010);
    critical.Invoke(nullptr, true, 6010);
    std::vector<Person*> fed;
    for (const auto& r : requests) {
        EXPECT_EQ(r.id, 116u);
        fed.push_back(r.person);
    }
    // Two critical hits give four requests: owner and second mage for the first hit, then the same
    // pair for the second. The warrior in slot 3 is absent, and the hit that was not critical
    // added nothing.
    EXPECT_EQ(fed, (std::vector<Person*>{owner->person(), Slot(*hero, 1)->person(), owner->person(),
                                         Slot(*hero, 1)->person()}));
}

TEST_F(TeamPassiveSkills, AnActiveUseGivesEveryLivingAllyTheStatus) {
    LoadCarriers({{5401, 5, 9240, 0}, {5402, 1, 0, 0}, {5403, 4, 0, 0}});
    SkillValues({{9240, {0.1f, 5}}});
    RecordStatuses();
    auto* hero = TeamHero(LineUp({5401, 5402, 5403}));
    auto* owner = Slot(*hero, 0);
    auto* dead = Slot(*hero, 2);
    dead->person()->SetIsDie(true);
    auto& broker = platform::rx::MessageBroker::Default();
    // Another supporter's use of a skill must not set off the owner's passive.
    broker.Publish(MessageParamUseSkillSuccess{Slot(*hero, 1)->person(), 0});
    EXPECT_TRUE(requests.empty());
    broker.Publish(MessageParamUseSkillSuccess{owner->person(), 0});
    std::vector<Person*> given;
    for (const auto& r : requests) {
        EXPECT_EQ(r.id, 118u);
        // The parameters are the skill's two values, 0.1 and 5, in that order. They have to be
        // stored as float, since any_cast throws for another type, even double or int.
        EXPECT_FLOAT_EQ(std::any_cast<float>(r.param[0]), 0.1f);
        EXPECT_FLOAT_EQ(std::any_cast<float>(r.param[1]), 5);
        given.push_back(r.person);
    }
    EXPECT_EQ(std::count(given.begin(), given.end(), dead->person()), 0);
    EXPECT_EQ(std::count(given.begin(), given.end(), hero->person()), 1);
    EXPECT_EQ(std::count(given.begin(), given.end(), owner->person()), 1);
    // The hero and the two living supporters make three; together with the counts above this rules
    // out duplicates.
    EXPECT_EQ(given.size(), 3u);
}

TEST_F(TeamPassiveSkills, AnAssistOnTheControlledHeroShowsThePlayersAvatar) {
    LoadCarriers({{5501, 3, 0, 8000}});
    RecordStatuses();
    // The avatar is set on the global user data, not on the hero's own model, and the notice is
    // expected to take its icon from there.
    UserData::Instance().Avatar()->SetValue(std::string("avatar_9"));
    auto model = Model();
    // Assist slots count from 0, unlike the supporter slots of the model, which count from 1.
    model->AssistSupporter(0)->SetValue(Owned(*model, 5501, 4));
    auto* hero = TeamHero(model);
    // The hero has to be the controlled one, and the recorder listening, before time runs; the
    // notice is published during the seven seconds of steps below.
    flow.controlled = hero;
    auto& notices = Record<MessageParamShowSkillAssiter>();
    Steps(30 * 7);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0].SkillId, 8000u);
    EXPECT_EQ(notices[0].TargetPerson, hero->person());
    EXPECT_EQ(notices[0].TargetIcon, "avatar_9");
    EXPECT_EQ(notices[0].TeamPlayer, hero);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].person, hero->person());
    EXPECT_EQ(requests[0].id, 108u);
}

}  // namespace
}  // namespace Orvex::Data::Test
