// Summaries and saved loadouts over the local server's sample rows, and the change subscriptions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/model/ModelFixture.h"
#include "state/model/SampleTables.h"

namespace Orvex::Data::ModelTest {
namespace {

// The published sample tables, with the sample's gem rows counted as gem items.
class GemItemTables final : public CharacterDataTables {
public:
    // Only type 12 is answered from the fixed list; other types go to the base class. The list has
    // to hold the gem ids these tests put into sockets or summaries.
    std::vector<std::uint32_t> GetItemIdsOfType(std::uint32_t type) const override {
        if (type == 12)
            return {102001, 102002, 102003, 102010};
        return CharacterDataTables::GetItemIdsOfType(type);
    }
};

// The sample tables are a member, so they are published before SetUp runs and before a test builds
// its first model.
class ConversionsTest : public ModelFixture {
protected:
    // Installed after the base SetUp, so nothing done there can replace this test's tables.
    void SetUp() override {
        ModelFixture::SetUp();
        CharacterDataTables::Install(std::make_shared<GemItemTables>());
    }

    // The sample hero: supporters 1001 (artifacts 3001 in slot 1 and 4001 in slot 4, god word 1) and
    // 1002 in team slots 1 and 3, skill 501 with rune 3 in slot 1, artifact 7, two gems 102001 in
    // the bag and one in socket 2.
    void Build(UserData& user) {
        user.ID()->SetValue(42);
        user.Name()->SetValue("Ann");
        user.Level()->SetValue(2);
        user.CurrentLevel()->SetValue(7);
        auto first = Supporter(1001, 3);
        auto a1 = Piece(31, 3001, 2);
        auto a4 = Piece(34, 4001, 1);
        // The same piece objects go into the owned list and onto the supporter, so a change to one
        // is seen through both.
        user.SupporterArtifacts()->Add(a1);
        user.SupporterArtifacts()->Add(a4);
        first->SupporterArtifact()->SetValue(a1);
        first->SupporterArtifact4()->SetValue(a4);
        auto word = std::make_shared<GodWordData>();
        // Id 5 names this one owned god word and eid 1 its kind. Saved loadouts refer to the 5,
        // while the summary carries the kind.
        word->SetId(5);
        word->SetEid(1);
        word->Level()->SetValue(2);
        user.GodWords()->Add(word);
        first->GodWordId()->SetValue(word);
        auto second = Supporter(1002, 1);
        user.Supporters()->Add(first);
        user.Supporters()->Add(second);
        // Team slot 2 stays empty on purpose: the tests check that nothing is written for it and
        // that supporter 1002 does not move up from slot 3.
        user.Supporter(1)->SetValue(first);
        user.Supporter(3)->SetValue(second);
        auto skill = Skill(501, 4, 3);
        user.Skills()->Add(skill);
        user.Skill(1)->SetValue(skill);
        auto weapon = Artifact(7, 3);
        user.Artifacts()->Add(weapon);
        user.Artifact()->SetValue(weapon);
        // With the one put into socket 2 on the next line, three gems of this kind are held in
        // all. The battle copy test depends on that total.
        AddItem(user, 102001, 2);
        user.Gem(2)->SetValue(102001);
    }

    // Must live as long as the models of a test, since their conversions look up rows in these
    // tables.
    SampleTables sample;
};

// Checks what ToSimpleData writes for filled slots, for empty ones and for the three artifact
// cases: a real record, none, and one with id 0.
TEST_F(ConversionsTest, SummaryOfTheModel) {
    UserData user;
    Build(user);
    SimpleUserData s = user.ToSimpleData();
    EXPECT_EQ(s.level(), 2u);
    EXPECT_EQ(s.rank(), 7u);
    EXPECT_EQ(s.artifactdata().id(), 7u);
    EXPECT_EQ(s.artifactmodel(), "artifact_mod_7");
    EXPECT_EQ(s.supporterdata1().id(), 1001u);
    EXPECT_EQ(s.supportgodword1().eid(), 1u);
    // The summary names the god word's kind only; its own id, 5 in the model, is left at 0.
    EXPECT_EQ(s.supportgodword1().id(), 0u);
    // A supporter's first artifact slot has the plain field, and slots 2, 3 and 4 are the fields
    // 11, 12 and 13. So piece 4001 from slot 4 is found in 13, with 11 and 12 unset.
    EXPECT_EQ(s.supportartifact1().id(), 31u);
    EXPECT_FALSE(s.has_supportartifact11());
    EXPECT_FALSE(s.has_supportartifact12());
    EXPECT_EQ(s.supportartifact13().eid(), 4001u);
    for (bool present :
         {s.has_supporterdata2(), s.has_supportgodword2(), s.has_supportartifact2(),
          s.has_supportartifact21(), s.has_supportartifact22(), s.has_supportartifact23()})
        EXPECT_FALSE(present);
    // Fields follow the team slot, not the order of the filled ones: 1002 stands in slot 3 and is
    // written there.
    EXPECT_EQ(s.supporterdata3().id(), 1002u);
    EXPECT_EQ(s.skill1().rune(), 3u);
    EXPECT_FALSE(s.has_skill2());
    // Socket 2 holds a gem, but ToSimpleData leaves the gem list empty.
    EXPECT_EQ(s.dbsimpledata().gems_size(), 0);
    EXPECT_EQ(s.guildname(), "");
    EXPECT_FALSE(s.has_equip1());

    // No artifact record: the default weapon everywhere; a record with id 0 keeps 0 in the loadout.
    user.Artifact()->SetValue(nullptr);
    // With no record the default 1000 at level 1 goes into the artifact data, the loadout and the
    // model name alike.
    s = user.ToSimpleData();
    EXPECT_EQ(s.artifactdata().id(), 1000u);
    EXPECT_EQ(s.artifactdata().level(), 1u);
    EXPECT_EQ(s.dbsimpledata().artifact(), 1000u);
    EXPECT_EQ(s.artifactmodel(), "weapon_1000");
    // Id 0 is replaced by 1000 for the artifact data and the model name, but the record's level 7
    // is kept, and the loadout gets the raw 0.
    user.Artifact()->SetValue(Artifact(0, 7));
    s = user.ToSimpleData();
    EXPECT_EQ(s.artifactdata().id(), 1000u);
    EXPECT_EQ(s.artifactdata().level(), 7u);
    EXPECT_EQ(s.dbsimpledata().artifact(), 0u);
    EXPECT_EQ(s.artifactmodel(), "weapon_1000");
}

TEST_F(ConversionsTest, ModelFromASummary) {
    UserData source;
    Build(source);
    SimpleUserData s = source.ToSimpleData();
    // A marker: the model must count its own combat power, so this 1 must not come back.
    s.set_combatpoint(1);
    // Set to 0, the fashion still produces a record, with id 0, and not an empty slot.
    s.set_fashion3(0);
    // One entry short of the 24 sockets. A list that short is ignored as a whole, so the gem
    // placed beforehand in socket 1 stays.
    for (int i = 0; i < 23; ++i)
        s.mutable_dbsimpledata()->add_gems(102002);

    UserData other;
    other.Gem(1)->SetValue(102010);
    other.InitWithSimpleData(s);
    EXPECT_EQ(other.Level()->Value(), 2u);
    EXPECT_EQ(other.CurrentLevel()->Value(), 7u);
    EXPECT_EQ(other.Gem(1)->Value(), 102010u);  // 23 gems change nothing
    ASSERT_TRUE(other.Fashion(3)->Value());
    EXPECT_EQ(other.Fashion(3)->Value()->ID(), 0u);
    ASSERT_TRUE(other.Supporter(1)->Value());
    EXPECT_EQ(other.Supporter(1)->Value()->SupporterArtifact()->Value()->ID(), 31u);
    EXPECT_EQ(other.Supporter(1)->Value()->GodWordId()->Value()->Eid(), 1u);
    EXPECT_FALSE(other.Supporter(2)->Value());
    // The owned lists are filled from what the summary shows equipped: two supporters, their two
    // pieces and one skill.
    EXPECT_EQ(other.Supporters()->Count(), 2);
    EXPECT_EQ(other.SupporterArtifacts()->Count(), 2);
    EXPECT_EQ(other.Skills()->Count(), 1);
    EXPECT_EQ(other.Artifact()->Value()->ID(), 7u);
    EXPECT_NE(other.CombatPoint()->Value(), 1u);
    EXPECT_FALSE(other.AllBuff()->empty());

    // Now there are 30 entries, enough to be applied. Entry n goes to socket n, so socket 23 gets
    // the last 102002 and socket 24 the first 102003.
    for (int i = 0; i < 7; ++i)
        s.mutable_dbsimpledata()->add_gems(102003);
    // Without artifact data the model falls back to the default weapon 1000 at level 1.
    s.clear_artifactdata();
    UserData third;
    third.InitWithSimpleData(s);
    EXPECT_EQ(third.Gem(23)->Value(), 102002u);
    EXPECT_EQ(third.Gem(24)->Value(), 102003u);
    EXPECT_EQ(third.Artifact()->Value()->ID(), 1000u);
    EXPECT_EQ(third.Artifact()->Value()->Level()->Value(), 1u);

    // A companion without a supporter row fails naming nothing of the model's state beyond what ran.
    s.mutable_supporterdata2()->set_id(424242);
    UserData broken;
    EXPECT_THROW(broken.InitWithSimpleData(s), std::exception);
    // The level is set before the supporters are built and is not rolled back, so a model whose
    // InitWithSimpleData threw is left partly filled.
    EXPECT_EQ(broken.Level()->Value(), 2u);
}

TEST_F(ConversionsTest, DefaultLoadoutIsTheCurrentSetup) {
    UserData user;
    Build(user);
    // Id 0 asks for the setup as it is now, built from the model's slots.
    auto loadout = user.GetDbSimpleUserDataByCfgId(0);
    EXPECT_EQ(loadout->name(), "当前配置");
    EXPECT_EQ(loadout->id(), 0u);
    // There is an entry for each socket, empty ones included. The list counts from 0 and the
    // sockets from 1, so gems(1) is the gem of socket 2.
    EXPECT_EQ(loadout->gems_size(), 24);
    EXPECT_EQ(loadout->gems(1), 102001u);
    EXPECT_EQ(loadout->supporter1(), 1001u);
    EXPECT_EQ(loadout->supporter2(), 0u);
    // The loadout refers to the owned god word by its id 5, where the summary has the kind.
    EXPECT_EQ(loadout->godwordid1(), 5u);
    EXPECT_EQ(loadout->skill1(), 501u);
    EXPECT_EQ(loadout->rune1(), 3u);
    EXPECT_EQ(loadout->artifact(), 7u);
    // The position in the list is the artifact slot, so the two empty slots in the middle are kept
    // as zeros.
    EXPECT_EQ(std::vector<std::uint32_t>(loadout->supporter1artifact().begin(),
                                         loadout->supporter1artifact().end()),
              (std::vector<std::uint32_t>{31, 0, 0, 34}));
    // Lists of empty team and assist slots are padded to four entries too, so readers can index
    // them by slot.
    for (const auto* list : {&loadout->supporter2artifacteid(), &loadout->assist3artifactlevel()})
        EXPECT_EQ(list->size(), 4);
    EXPECT_NE(user.GetDbSimpleUserDataByCfgId(0),
              user.GetDbSimpleUserDataByCfgId(0));  // fresh each time
    // No loadout with id 3 is saved, and the answer is then false.
    EXPECT_FALSE(user.IsBattleConfigLostSomething(3));
}

// Each entry of the loadout covers one rule of the copy: what is owned is used, and what is not is
// dropped, replaced by a default or kept without an id.
TEST_F(ConversionsTest, BattleCopyOfASavedLoadout) {
    UserData user;
    Build(user);
    auto saved = std::make_shared<DbSimpleUserData>();
    saved->set_id(1);
    saved->set_supporter2(1002);
    saved->set_assist0(1001);
    saved->set_godwordid2(5);
    // Assist 0: an unowned piece keeps its kind and level with id 0; entity id 0 is no piece.
    for (std::uint32_t v : {31u, 99u, 0u, 0u})
        saved->add_assist0artifact(v);
    // The three lists are read together by position. Position 1 has piece 99, which is not owned,
    // with kind 3002 and level 5, and becomes a piece with id 0. Positions 2 and 3 have kind 0 and
    // give nothing.
    for (std::uint32_t v : {3001u, 3002u, 0u, 0u})
        saved->add_assist0artifacteid(v);
    for (std::uint32_t v : {2u, 5u, 0u, 0u})
        saved->add_assist0artifactlevel(v);
    // Team 2: lists too short give no artifacts.
    saved->add_supporter2artifact(31);
    saved->set_skill1(501);
    // The learned skill has rune 3. The copy takes rune 9 from the loadout but its level, 4, from
    // the learned skill.
    saved->set_rune1(9);
    saved->set_skill2(777);  // not learned
    saved->set_artifact(8);  // not owned
    // Gem 102001 in three sockets while three are held (two bagged, one socketed); then 1,000 entries.
    for (int i = 0; i < 1000; ++i)
        saved->add_gems(i < 4 ? 102001 : 0);
    // Copied once all fields are set, so it differs from the first in supporter 2 alone and shares
    // its id 1.
    auto duplicate = std::make_shared<DbSimpleUserData>(*saved);
    duplicate->set_supporter2(1001);
    user.BattleConfig()->Add(saved);
    user.BattleConfig()->Add(duplicate);

    // A saved loadout is returned as the stored object itself, unlike id 0, which is built anew;
    // writing to the result changes the saved one.
    EXPECT_EQ(user.GetDbSimpleUserDataByCfgId(1), saved);  // the first of a duplicated id
    auto copy = user.MakeUseDataByBattleConfigId(1);
    ASSERT_TRUE(copy->Supporter(2)->Value());
    EXPECT_EQ(copy->Supporter(2)->Value()->ID(), 1002u);
    // Piece 31 is named and owned, but the kind and level lists have no entry for it, so no slot
    // is filled.
    EXPECT_FALSE(copy->Supporter(2)->Value()->SupporterArtifact()->Value());
    EXPECT_EQ(copy->Supporter(2)->Value()->GodWordId()->Value()->Id(), 5u);
    // A slot the loadout leaves at 0 stays empty in the copy and is not filled from the player's
    // current team.
    EXPECT_FALSE(copy->Supporter(1)->Value());
    const auto& assist = copy->AssistSupporter(0)->Value();
    ASSERT_TRUE(assist);
    EXPECT_EQ(assist->SupporterArtifact()->Value()->ID(), 31u);
    EXPECT_EQ(assist->SupporterArtifact2()->Value()->ID(), 0u);
    EXPECT_EQ(assist->SupporterArtifact2()->Value()->EID(), 3002u);
    EXPECT_EQ(assist->SupporterArtifact2()->Value()->Level()->Value(), 5u);
    EXPECT_FALSE(assist->SupporterArtifact3()->Value());
    EXPECT_EQ(copy->Skill(1)->Value()->Rune()->Value(), 9u);
    EXPECT_EQ(copy->Skill(1)->Value()->Level()->Value(), 4u);
    EXPECT_FALSE(copy->Skill(2)->Value());
    // Skill 777 is not learned, so it gets neither a slot nor a place in the copy's skill list.
    EXPECT_EQ(copy->Skills()->Count(), 1);
    // Artifact 8 is not owned, and the default weapon at level 1 takes its place; the player's
    // current artifact 7 does not.
    EXPECT_EQ(copy->Artifact()->Value()->ID(), 1000u);
    EXPECT_EQ(copy->Artifact()->Value()->Level()->Value(), 1u);
    EXPECT_EQ(copy->Artifacts()->Count(), 1);
    std::vector<std::uint32_t> gems;
    for (int n = 1; n <= 5; ++n)
        gems.push_back(copy->Gem(n)->Value());
    // The first four entries of the list ask for 102001, but three are held. Sockets are served in
    // order, so the fourth stays empty.
    EXPECT_EQ(gems, (std::vector<std::uint32_t>{102001, 102001, 102001, 0, 0}));
    // Both models share one list of owned pieces, so adding or removing through the copy would
    // change the player as well.
    EXPECT_EQ(copy->SupporterArtifacts(), user.SupporterArtifacts());
    EXPECT_EQ(user.Supporter(1)->Value()->ID(), 1001u);  // the player is unchanged
    EXPECT_GT(copy->CombatPoint()->Value(), 0u);

    // An id without a saved loadout is the default loadout.
    auto current = user.MakeUseDataByBattleConfigId(55);
    EXPECT_EQ(current->Supporter(1)->Value()->ID(), 1001u);
    EXPECT_EQ(current->Gem(2)->Value(), 102001u);
    // The card joins the player's own figures, such as rank 7, with the chosen loadout's contents.
    const SimpleUserData card = user.GetSimpleUserDataByCfgId(1);
    EXPECT_EQ(card.dbsimpledata().supporter2(), 1002u);
    EXPECT_EQ(card.rank(), 7u);
}

// Records what the model asks of the services above it.
class RecordingServices final : public UserDataServices {
public:
    // An empty slot is recorded as skill id 0, so the checks can tell it from a filled one without
    // holding a pointer.
    void SkillChange(UserData&, const std::shared_ptr<SkillData>& skill, int index) override {
        skillChanges.push_back({skill ? skill->ID() : 0, index});
    }
    // Reports success at once, within the call, so tests need not wait for an answer.
    void DailyTaskUpdate(const std::string& text, std::function<void(bool)> done) override {
        reports.push_back(text);
        done(true);
    }
    // Makes the sums easy to follow: task 101 is worth 10 and task 120 is worth 12.
    std::uint32_t DailyTaskActive(std::uint32_t id) override { return id / 10; }
    // Id 20 is also in the test's model, 5 is not, and 1000 checks that not every id listed here
    // gets an entry.
    std::vector<std::uint32_t> BossFightIds() override { return {5, 20, 1000}; }
    void RecalculateAllSupportersRedPoint(UserData&) override { ++teamChanges; }
    void CalculateElement(UserData&) override {}
    void GuildStartCountDown(GuildData&) override {}
    void UploadUserData() override { ++uploads; }
    void ClearGuildData(UserData&) override { ++guildClears; }
    void SearchMapSubscribeDataChange(UserData&) override {}

    // Pairs of skill id and slot index, the index counted from 0.
    std::vector<std::pair<std::uint32_t, int>> skillChanges;
    std::vector<std::string> reports;
    int teamChanges = 0;
    int uploads = 0;
    int guildClears = 0;
};

// The relation is a set of flags, so a caller may combine several values.
std::shared_ptr<FriendData> Friend(std::uint32_t id, std::uint32_t relation) {
    auto f = std::make_shared<FriendData>();
    f->SetID(id);
    f->SetRelation(relation);
    return f;
}

std::shared_ptr<TaskData> Task(std::uint32_t id, std::int32_t value, bool reward) {
    auto t = std::make_shared<TaskData>();
    t->SetID(id);
    t->Value()->SetValue(value);
    t->Reward()->SetValue(reward);
    return t;
}

TEST_F(ConversionsTest, ChangeSubscriptionsKeepDerivedMembersCurrent) {
    auto services = std::make_shared<RecordingServices>();
    // The services must be in place before SubscribeDataChange, which calls them already while
    // subscribing.
    UserDataServices::Install(services);
    UserData& user = UserData::Instance();
    user.Friends()->Add(Friend(1, FriendData::Fans));
    user.DailyTasks()->Add(Task(101, 3, false));
    user.DailyTasks()->Add(Task(120, 0, true));
    user.BossFightData()->Contents()->Add(20, MakeReactive<std::int32_t>(4));
    user.Exp()->SetValue(55);
    // The data above is set first, so the next checks show that subscribing brings derived members
    // up to date without waiting for a change.
    user.SubscribeDataChange();

    EXPECT_EQ(user.ShowedExp()->Value(), 55);
    EXPECT_EQ(user.ShowedGold()->Value(), 0);
    // Only task 120 has its reward taken, so the total is 120 / 10 = 12.
    EXPECT_EQ(user.DailyTaskTotalActive()->Value(), 12u);
    // Of the ids 5, 20 and 1000, two entries remain: 20 keeps its value 4, 5 is added and 1000 is
    // left out.
    ASSERT_EQ(user.BossFightData()->Contents()->Count(), 2);
    EXPECT_EQ(user.BossFightData()->Contents()->At(20)->Value(), 4);
    EXPECT_TRUE(user.BossFightData()->Contents()->ContainsKey(5));
    // All three skill slots are empty here and each reports once, with id 0.
    EXPECT_EQ(services->skillChanges,
              (std::vector<std::pair<std::uint32_t, int>>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(services->teamChanges, 3);

    // Friends: black list, followers and the list cache.
    EXPECT_EQ(user.TotalFollowers()->Value(), 0);
    (*user.Friends())[0]->SetRelation(FriendData::Friend | FriendData::BlackList);
    // The one change of relation sets the black list entry and also raises the total, as the
    // Friend flag counts even next to BlackList.
    EXPECT_TRUE(user.BlackList().at(1));
    EXPECT_EQ(user.TotalFollowers()->Value(), 1);
    user.Friends()->Add(Friend(2, FriendData::Follow));
    EXPECT_EQ(user.TotalFollowers()->Value(), 2);
    // A friend who is only Fans joins the cached list but does not raise the total of 2.
    user.Friends()->Add(Friend(3, FriendData::Fans));
    EXPECT_EQ(user.TotalFollowers()->Value(), 2);
    EXPECT_EQ(user.CachedFriendDataForUIs().size(), 3u);
    // Takes out friend 1, who counted, so the total goes from 2 to 1; friend 2 is the one still
    // counted.
    user.Friends()->RemoveAt(0);
    EXPECT_TRUE(user.BlackList().at(1));  // a friend that left keeps its entry
    EXPECT_EQ(user.TotalFollowers()->Value(), 1);
    // Empties the cached list, while the total keeps its last value of 1.
    user.Friends()->Clear();
    EXPECT_TRUE(user.CachedFriendDataForUIs().empty());
    EXPECT_EQ(user.TotalFollowers()->Value(), 1);

    // Daily-task progress reports, none once the reward is taken.
    (*user.DailyTasks())[0]->Value()->SetValue(4);
    // A report is the task id and its new value, joined by a comma.
    EXPECT_EQ(services->reports, std::vector<std::string>{"101,4"});
    (*user.DailyTasks())[0]->Reward()->SetValue(true);
    (*user.DailyTasks())[0]->Value()->SetValue(5);
    EXPECT_EQ(services->reports.size(), 1u);
    // Taking the reward of task 101 adds 101 / 10 = 10 to the earlier 12.
    EXPECT_EQ(user.DailyTaskTotalActive()->Value(), 22u);

    // A skill in a slot reports its level and rune, and again on each change.
    services->skillChanges.clear();
    auto skill = Skill(501, 1);
    user.Skill(1)->SetValue(skill);
    skill->Level()->SetValue(2);
    // Two reports come from putting the skill in the slot, one each for level and rune, and the
    // third from the new level.
    EXPECT_EQ(services->skillChanges.size(), 3u);

    // The guild: id 0 clears the local guild data and uploads the summary.
    user.GuildData()->Value()->ID()->SetValue(9);
    // The 9 before it makes this 0 a real change; 9 itself causes neither a clear nor an upload.
    user.GuildData()->Value()->ID()->SetValue(0);
    EXPECT_EQ(services->guildClears, 2);  // the first report (0) and the change back to 0
    EXPECT_EQ(services->uploads, 2);

    // Display copies follow their sources until the next clear.
    user.Gold()->SetValue(70);
    EXPECT_EQ(user.ShowedGold()->Value(), 70);
    // Ends the following but keeps the values: the shown gold stays at 70 when the gold becomes
    // 80.
    user.ClearObservers();
    user.Gold()->SetValue(80);
    EXPECT_EQ(user.ShowedGold()->Value(), 70);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
