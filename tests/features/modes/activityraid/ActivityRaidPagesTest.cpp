// The festival raid pages against the running local server: the resource raid's finish (only what
// rose, refused before an entry), the single boss page over the player's record with its requests'
// forms, the boss bar's texts, the world boss page's pushes, and the root buffs a character earns.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/ResourceRaid.pb.h"
#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "SupporterServerFixture.h"
#include "features/modes/activityraid/SingleBossRequests.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivitySources.h"
#include "data/activities/ActivityTimeHelper.h"
#include "data/gear/SupporterArtifactView.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/IRootBuffCfg.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/MessageParamWorldBoss.h"
#include "data/modes/ResourceRaidTable.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/WorldBossTable.h"
#include "features/modes/activityraid/ActivityRaidFeature.h"
#include "features/modes/activityraid/ActivityRaidRequests.h"
#include "features/modes/activityraid/BossRaidPages.h"
#include "features/modes/activityraid/ResourceRaidBase.h"
#include "features/modes/activityraid/ResourceRaid.h"
#include "features/modes/raid/WorldBossGradeRule.h"
#include "features/modes/raid/WorldBossRequests.h"
#include "data/modes/IResourceRaidStateSink.h"
#include "framework/ClientTime.h"
#include "net/RestRequestParameter.h"
#include "platform/base/StringFormat.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "data/gear/SupportTable.h"
#include "ui/widgets/ReadablePrint.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SingleBossFightData.h"
#include "state/sinks/StoreSinks.h"
#include "support/FakeCharacter.h"

namespace Orvex::ActivityRaid::test {
namespace {

using platform::GameObject;

// Drives the raid pages and their requests through one fixture: sign in to a local server, load
// sample tables, build the page tree, then act and read the labels and buttons back. State travels
// one way, from a server reply, a broker message or a direct store write into UserData or the
// page, and the page's labels follow without being told by the test. Requests are asynchronous, so
// a test must await each one before it looks at the store. RaidPageErrors replaces the log sink
// for its own scope, which lets a test count the error lines that one step writes.
class RaidPageErrors {
public:
    // The sink captures this object's address, so the object has to stay where it is until its
    // destructor runs. SetSink hands back the sink it replaces, which is kept for that moment.
    RaidPageErrors() {
        _previous = Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                // Warnings and plain messages are dropped, so a check for exactly one line counts
                // errors alone. The view is copied into a string because the logged text need not
                // outlive the call.
                if (level == platform::LogType::Error)
                    lines.emplace_back(line);
            });
    }
    // Puts back the sink found at construction. Nested instances must therefore end in reverse
    // order, which block scopes give.
    ~RaidPageErrors() { Flint::FlintLog::SetSink(_previous); }
    std::vector<std::string> lines;

private:
    Flint::FlintLog::Sink _previous;
};

// A missing label yields a marker text, so a comparison fails with a readable message instead of
// dereferencing null.
std::string TextOf(const platform::ui::UiLabel* label) {
    return label != nullptr ? label->Text() : "<none>";
}

// Needs no server: the buffs are computed from a fake character and a hand-made row. Supporter 11
// is fielded through the team and 12 through the assists, while 13 is only owned, so each source
// of a buff can be told apart in the sums.
TEST(RootBuffShownTest, OnlyFieldedSupportersAndTheirEquippedPiecesCount) {
    TestSupport::FakeCharacter ann;
    ann.team = {11, 0, 0};
    ann.assists = {0, 12, 0, 0};
    ann.supporters[11].skillLevel = 3;
    ann.supporters[12].skillLevel = 2;
    ann.supporters[13].skillLevel = 5;  // owned, not fielded
    auto piece = [](std::uint32_t eid) {
        auto proto = std::make_shared<Data::SupporterArtifactProto>();
        proto->set_eid(eid);
        return std::make_shared<Data::SupporterArtifactView>(proto);
    };
    // Covers an empty slot, one id worn twice, and 502, which has no buff in the row and so must
    // add nothing.
    ann.supporters[12].artifacts = {piece(501), nullptr, piece(501), piece(502)};
    ann.supporters[13].artifacts = {piece(503), nullptr, nullptr, nullptr};

    Config::OneLevelResourceRaid row;
    auto buff = [](auto* list, std::uint32_t id, float param) {
        auto* b = list->Add();
        b->set_id(id);
        b->set_param(param);
    };
    // The shown value is the parameter times the skill level: 0.2 * 3 = 0.6 for supporter 11. Had
    // supporter 12 been counted too, its 0.1 * 2 would have raised the sum to 0.8.
    buff(row.mutable_spsupporter(), 11, 0.2f);
    buff(row.mutable_spsupporter(), 13, 0.5f);
    buff(row.mutable_spsupporter(), 12, 0.1f);  // beyond the two boxes: neither shown nor counted
    buff(row.mutable_spsupporterartifact(), 501, 0.05f);
    buff(row.mutable_spsupporterartifact(), 503, 1.0f);
    const Config::RootBuffOf<Config::OneLevelResourceRaid> cfg(row);

    // The last two arguments are the numbers of supporter and artifact boxes. The result has that
    // many places whatever the row holds: with two artifact buffs and three boxes, the third place
    // is simply empty.
    const RootBuffShown shown = RootBuffShown::Of(cfg, ann, 2, 3);
    ASSERT_EQ(shown.supporters.size(), 2u);
    ASSERT_TRUE(shown.supporters[0]);
    EXPECT_FLOAT_EQ(shown.supporters[0]->value, 0.6f);
    EXPECT_FALSE(shown.supporters[1]);
    EXPECT_FLOAT_EQ(shown.supporterSum, 0.6f);
    ASSERT_EQ(shown.artifacts.size(), 3u);
    ASSERT_TRUE(shown.artifacts[0]);
    EXPECT_EQ(shown.artifacts[0]->count, 2);  // two pieces of one id count twice
    // An artifact's value is the parameter times the pieces worn by fielded supporters: 0.05 * 2 =
    // 0.1. Piece 503 would add 1.0 if its owner's absence from the field were ignored.
    EXPECT_FLOAT_EQ(shown.artifacts[0]->value, 0.1f);
    EXPECT_FALSE(shown.artifacts[1]);  // worn by a supporter who is not fielded
    EXPECT_FALSE(shown.artifacts[2]);
    EXPECT_FLOAT_EQ(shown.artifactSum, 0.1f);

    // Only the fielding is emptied. The supporters and their pieces are still owned, so a sum
    // above zero here would mean that ownership alone counts.
    ann.team = {};
    ann.assists = {};
    const RootBuffShown none = RootBuffShown::Of(cfg, ann, 2, 3);
    EXPECT_FALSE(none.supporters[0]);
    // min() of a float is the smallest positive normal value, not the most negative one, so this
    // accepts a sum of zero and rejects any real bonus.
    EXPECT_LT(none.supporterSum, std::numeric_limits<float>::min());
    EXPECT_LT(none.artifactSum, std::numeric_limits<float>::min());
}

// Gives each test a signed-in character and a freshly built page tree. The sample tables are
// loaded before the pages exist, because building a page and its Init may look up rows in them.
class ActivityRaidServerTest : public Supporters::test::SupporterServer {
protected:
    void SetUp() override {
        SupporterServer::SetUp();
        Config::ActivitySources::Install();
        rows.LoadSample<Config::ActivityConfigTable>();
        rows.LoadSample<Config::ResourceRaidTable>();
        rows.LoadSample<Config::MapStyleConfigTable>();
        rows.LoadSample<Config::MonsterPropertyTable>();
        rows.LoadSample<Config::WorldBossTable>();
        rows.LoadSample<Config::SingleBossTable>();
        // The starting level matters to the single boss page: its Init succeeds at this level and
        // fails in the test that raises the level to 9.
        SignIn("81", [](Data::CharacterDataProto& r) {
            r.set_level(1);
            r.set_diamond(1000);
        });
        // The opening is set relative to the client clock, so the server has been open for a day
        // whatever date the test runs on.
        Flint::ClientTime::ServerOpenTime =
            Flint::ClientTime::Now() - platform::TimeSpan::FromDays(1);
        pages = GameObject::Create("BigActivityMenu5");
        ActivityRaidFeature::BuildRaidPages(*pages);
    }
    // The pointer is cleared before the base class tears down, so the fixture keeps no reference
    // into the page tree during that step.
    void TearDown() override {
        pages = nullptr;
        SupporterServer::TearDown();
    }

    // Steps the frame loop until the task completes and only then reads its result. The test runs
    // on the thread that does the stepping, so a reply can arrive only while this waits.
    template <class T>
    T Await(platform::Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // The callback writes through the two pointers, so their targets must outlive the awaited
    // task. It replaces the list rather than adding to it, and leaves both untouched when it is
    // not called, so a caller reusing the flag must reset it first.
    platform::Task<Message::ResourceRaidMsg> Finish(std::vector<Data::ItemProto>* gains,
                                                    bool* called) {
        Config::ResourceRaidEntry sent;  // physics, difficulty 0; its rewards are the server's
        return ActivityRaid::FinishResourceRaid(
            *rest, 5, 0, Net::RestRequestParameter::Text(sent), {}, {}, 0,
            [gains, called](const std::vector<Data::ItemProto>& g) {
                *gains = g;
                *called = true;
            });
    }

    GameObject* pages = nullptr;
};

TEST_F(ActivityRaidServerTest, TheResourceRaidFinishListsOnlyWhatRoseAndNeedsAnEntry) {
    auto& user = Data::UserData::Instance();
    std::vector<Data::ItemProto> gains;
    bool called = false;
    // Read before the refused finish, so the later comparisons show that a refusal costs no chance
    // and a purchase adds exactly one.
    const std::int32_t chances = user.ResourceRaidChance()->Value();
    {
        // The inner scope limits the count to the refused finish: one error line, and the callback
        // is not reached.
        RaidPageErrors errors;
        const auto refused = Await(Finish(&gains, &called));
        EXPECT_FALSE(refused.success());
        EXPECT_EQ(errors.lines.size(), 1u);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(user.ResourceRaidChance()->Value(), chances);

    ASSERT_TRUE(Await(ActivityRaid::BuyResourceRaidChance(*rest)).success());
    EXPECT_EQ(user.ResourceRaidChance()->Value(), chances + 1);
    EXPECT_EQ(user.ResourceRaidBuyDaily()->Value(), 1);
    ASSERT_TRUE(Await(ActivityRaid::EnterResourceRaid(*rest, 0)).success());
    // Taken after the entry and right before the finish, so the difference below holds nothing but
    // what the finish paid.
    const std::int64_t before = user.GetItemCount(100001);
    ASSERT_TRUE(Await(Finish(&gains, &called)).success());
    ASSERT_TRUE(called);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].id(), 100001u);
    EXPECT_EQ(gains[0].count(), user.GetItemCount(100001) - before);  // the rise, not the total
    EXPECT_GT(gains[0].count(), 0);

    // The store held more than the server's new total: nothing rose, the list is empty.
    ASSERT_TRUE(Await(ActivityRaid::BuyResourceRaidChance(*rest)).success());
    ASSERT_TRUE(Await(ActivityRaid::EnterResourceRaid(*rest, 0)).success());
    // Raises only the client's count; the server keeps its own. The total in the next reply is
    // then below the stored one, and a negative difference must not be listed as a gain.
    Data::StoreSinks::ResourceRaid().SetItemCount(100001, 1'000'000'000);
    // The flag is still true from the first finish, and the list still holds that finish's item.
    // Finding it empty afterwards therefore proves that the callback ran and overwrote it.
    called = false;
    ASSERT_TRUE(Await(Finish(&gains, &called)).success());
    EXPECT_TRUE(called);
    EXPECT_TRUE(gains.empty());
}

// Make looks the entry up by map id and returns null with one logged error when there is none, as
// for 99. A found entry also carries the activity and battle configuration ids passed in.
TEST_F(ActivityRaidServerTest, TheResourceRaidManagerFindsItsEntryAndWinsOnce) {
    const auto made = ResourceRaid::Make(2, 5, 7);  // the magic entries' map
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->RaidEntry()->type(), 1);
    EXPECT_EQ(made->ActivityType(), 5);
    {
        RaidPageErrors errors;
        EXPECT_EQ(ResourceRaid::Make(99, 5, 0), nullptr);
        EXPECT_EQ(errors.lines.size(), 1u);
    }
    // Ownership stays with the returned pointer; the cast only gives access to the concrete type's
    // methods, so the plain pointer must not outlive it.
    auto* raid = static_cast<ResourceRaid*>(made.get());
    EXPECT_EQ(raid->BattleCfg(), 7u);
    // The argument decides whether the end counts as a win: false leaves the raid unreported, true
    // reports it.
    raid->KillBoss(false);
    EXPECT_FALSE(raid->IsReported());
    raid->KillBoss(true);
    EXPECT_TRUE(raid->IsReported());
    raid->Win();  // a second win does nothing
    EXPECT_TRUE(raid->IsReported());
}

TEST_F(ActivityRaidServerTest, TheBossBarReadsThePercentAndIgnoresNoNumber) {
    BossPageParts parts;
    // Find fills the widget pointers from the page's subtree and has to run before ShowBossHp,
    // which writes to those widgets.
    parts.Find(pages->Find("raidPages/worldBoss"));
    ASSERT_NE(parts._progressTxt, nullptr);
    ASSERT_NE(parts._victoryGo, nullptr);
    const struct {
        float hp;
        const char* text;
        bool victory;
    } cases[] = {
        {0, "0%", true}, {-3, "0%", true}, {100, "100.000%", false}, {12.3456f, "12.346%", false}};
    // Zero and negative values share one outcome: a bare "0%", the victory sign shown and the
    // challenge button off. Anything above zero is printed with three rounded decimals, so 12.3456
    // becomes 12.346.
    for (const auto& c : cases) {
        parts.ShowBossHp(c.hp);
        EXPECT_EQ(TextOf(parts._progressTxt), c.text) << c.hp;
        EXPECT_EQ(parts._victoryGo->ActiveSelf(), c.victory) << c.hp;
        EXPECT_EQ(parts._btnChallenge->IsEnabled(), !c.victory) << c.hp;
    }
    // Installed after the loop, so the single error counted belongs to the NaN call. The text
    // expected there is the one left by the last case, which makes the order of the cases matter.
    RaidPageErrors errors;
    parts.ShowBossHp(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(TextOf(parts._progressTxt), "12.346%");
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(ActivityRaidServerTest, TheSingleBossPageFollowsThePlayersRecord) {
    // Recording has to start before the requests are sent, since FormOf reads back what was
    // captured.
    RecordForm("/ActivityRaid/EnterSingleBossFight");
    RecordForm("/ActivityRaid/BuySingleBossChance");
    auto* page = pages->Find("raidPages/singleBoss")->GetComponent<SingleBossBase>();
    ASSERT_NE(page, nullptr);
    auto& user = Data::UserData::Instance();
    page->Init(Config::ActivityType::MidAutumn);
    ASSERT_TRUE(page->Inited());
    EXPECT_TRUE(page->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(page->Parts()._progressTxt), "100.000%");  // the record made by opening
    EXPECT_EQ(page->Parts()._ruleGrid->GetGameObject()->GetTransform()->ChildCount(), 3);
    // Each row copied from the template is a rule of its own, filled from its reward rank.
    const Config::OneWorldBoss* cfg =
        Config::SingleBossTable::Instance()->GetSingleBossConfig(Config::ActivityType::MidAutumn);
    ASSERT_NE(cfg, nullptr);
    const platform::Transform* rules = page->Parts()._ruleGrid->GetGameObject()->GetTransform();
    for (int i = 0; i < rules->ChildCount(); ++i) {
        const platform::GameObject* row = rules->GetChild(i)->GetGameObject();
        SCOPED_TRACE(i);
        ASSERT_NE(row->GetComponent<Raid::WorldBossGradeRule>(), nullptr);
        const auto text = [&](const char* name) {
            return TextOf(row->Find(name)->GetComponent<platform::ui::UiLabel>());
        };
        EXPECT_EQ(text("level"), "Rank" + std::to_string(cfg->reward(i).rank()));
        EXPECT_EQ(text("name0"), Raid::WorldBossGradeRule::GetGradeName(0));
        // The cast drops the fraction, so the label is expected to show whole damage without
        // rounding up.
        EXPECT_EQ(text("damage1"),
                  std::to_string(static_cast<long>(cfg->reward(i).grade(1).damage())));
    }
    page->Init(Config::ActivityType::MidAutumn);  // a second Init does nothing
    page->Clear();
    EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
    // Showing the page again after Clear must end with three rule rows, not six, so rows from the
    // first showing may not pile up.
    page->Init(Config::ActivityType::MidAutumn);
    EXPECT_EQ(page->Parts()._ruleGrid->GetGameObject()->GetTransform()->ChildCount(), 3);

    ASSERT_TRUE(Await(ActivityRaid::BuySingleBossChance(*rest)).success());
    EXPECT_EQ(FormOf("/ActivityRaid/BuySingleBossChance"), (Fields{{"_", "_"}}));
    EXPECT_EQ(user.SingleBossChance()->Value(), 1);
    EXPECT_EQ(TextOf(page->Parts()._leftChance), "1");
    // The record is the one the open page follows. Writing to it changes the label with no call on
    // the page, which shows that the page is subscribed to the store.
    auto record = user.GetOrAddSingleBoss(2);
    record->BossHP()->SetValue(37.5f);
    EXPECT_EQ(TextOf(page->Parts()._progressTxt), "37.500%");
    const auto entered = Await(ActivityRaid::EnterSingleBossFight(*rest, 2, 0));
    ASSERT_TRUE(entered.success());
    EXPECT_EQ(FormOf("/ActivityRaid/EnterSingleBossFight"),
              (Fields{{"battleCfgId", "0"}, {"activityType", "2"}}));
    // The server decides the remaining percent, so the expected text is built from its reply
    // instead of a fixed number.
    EXPECT_EQ(TextOf(page->Parts()._progressTxt),
              platform::Format("{0:F3}%", entered.bosshppercent()));
    record->BossHP()->SetValue(0);
    EXPECT_EQ(TextOf(page->Parts()._progressTxt), "0%");
    EXPECT_FALSE(page->Parts()._btnChallenge->IsEnabled());
}

// A grade's reward of another kind than an item (the sample's single boss pays a supporter) shows
// in its cell with its name, where the cell stood empty; the boss's skill cells and the supporter
// cards print their lines at a size a phone reads, the skills side by side without meeting.
TEST_F(ActivityRaidServerTest, TheBossPageShowsEveryRewardAndReadableSkills) {
    auto* page = pages->Find("raidPages/singleBoss")->GetComponent<SingleBossBase>();
    ASSERT_NE(page, nullptr);
    page->Init(Config::ActivityType::MidAutumn);
    ASSERT_TRUE(page->Inited());
    const Config::OneWorldBoss* cfg =
        Config::SingleBossTable::Instance()->GetSingleBossConfig(Config::ActivityType::MidAutumn);
    ASSERT_NE(cfg, nullptr);
    const auto& drops = cfg->reward(0).grade(0).drop();
    const platform::Transform* cells = page->GetGameObject()->Find("fightRewards")->GetTransform();
    bool sawSupporter = false;
    for (int k = 0; k < cells->ChildCount(); ++k) {
        SCOPED_TRACE(k);
        GameObject* cell = cells->GetChild(k)->GetGameObject();
        // The cells exist beforehand and are switched on by index: with two drops, cells 0 and 1
        // are active and the rest stay hidden.
        ASSERT_EQ(cell->ActiveSelf(), k < drops.size());
        if (k >= drops.size())
            continue;
        // The separator keeps the end of one label and the start of the next from forming a name
        // that no single label shows.
        std::string names;
        for (auto* label : cell->GetComponentsInChildren<platform::ui::UiLabel>())
            names += TextOf(label) + "|";
        if (drops[k].itemtype() == 2) {
            sawSupporter = true;
            const auto& row =
                Config::SupportTable::Instance()->GetSupporterConfigById(drops[k].itemid());
            EXPECT_NE(names.find(Flint::FlintExtensions::ToLocalization(row.realname())),
                      std::string::npos)
                << names;
        }
    }
    // Without this the test would pass on a sample that has no supporter among its drops, because
    // the name check above would not run.
    EXPECT_TRUE(sawSupporter);

    // The fielded supporters' cards print their bonus (the card's name line) at 16 as well.
    const platform::Transform* cards =
        page->GetGameObject()->Find("rootBuff/supporters")->GetTransform();
    // An empty holder would make the loop below pass without checking a card.
    ASSERT_GT(cards->ChildCount(), 0);
    for (int k = 0; k < cards->ChildCount(); ++k) {
        auto* name = cards->GetChild(k)->GetGameObject()->Find("Name");
        ASSERT_NE(name, nullptr);
        EXPECT_GE(UI::ReadablePrint::DrawnPoints(*name->GetComponent<platform::ui::UiLabel>()),
                  16.0f)
            << k;
    }

    for (const char* holder : {"skills", "extraSkills"}) {
        SCOPED_TRACE(holder);
        const platform::Transform* boxes = page->GetGameObject()->Find(holder)->GetTransform();
        for (int k = 0; k < boxes->ChildCount(); ++k) {
            GameObject* box = boxes->GetChild(k)->GetGameObject();
            for (const char* line : {"SkillName", "SkillLevel"}) {
                auto* label = box->Find(line)->GetComponent<platform::ui::UiLabel>();
                EXPECT_GE(UI::ReadablePrint::DrawnPoints(*label), 16.0f) << k << line;
            }
            // Neighbouring names' boxes do not meet.
            if (k > 0) {
                // The distance is in the holder's space and the label's width in the box's own, so
                // the width is scaled before comparing: at scale 0.5 a width of 100 needs more
                // than 50 between neighbours. The signed difference also requires the boxes to run
                // left to right.
                const float apart = box->GetTransform()->LocalPosition().x -
                                    boxes->GetChild(k - 1)->LocalPosition().x;
                auto* name = box->Find("SkillName")->GetComponent<platform::ui::UiLabel>();
                EXPECT_GT(apart,
                          box->GetTransform()->LocalScale().x * static_cast<float>(name->Width()))
                    << k;
            }
        }
    }
}

TEST_F(ActivityRaidServerTest, TheWorldBossPageFollowsQuitAndRebirthPushes) {
    auto* page = pages->Find("raidPages/worldBoss")->GetComponent<WorldBossBase>();
    ASSERT_NE(page, nullptr);
    page->Init(Config::ActivityType::Peachblossom);
    ASSERT_TRUE(page->Inited());
    // One message serves every publish in this test, so the differing results come from the number
    // sent with it. 211 takes the bar from the message's 0 percent, while 212 refills it to 100
    // and ignores that value.
    auto quit = std::make_shared<Message::WorldBossMsg>();
    quit->set_success(true);
    quit->set_bosshppercent(0);
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(Data::MessageParamWorldBoss{211, quit});
    EXPECT_EQ(TextOf(page->Parts()._progressTxt), "0%");
    EXPECT_TRUE(page->Parts()._victoryGo->ActiveSelf());
    EXPECT_FALSE(page->Parts()._btnChallenge->IsEnabled());
    broker.Publish(Data::MessageParamWorldBoss{212, quit});
    EXPECT_EQ(TextOf(page->Parts()._progressTxt), "100.000%");
    EXPECT_FALSE(page->Parts()._victoryGo->ActiveSelf());
    EXPECT_TRUE(page->Parts()._btnChallenge->IsEnabled());
    // The quit that emptied the bar and the rebirth after it make one defeat together, not two.
    EXPECT_EQ(page->DefeatedTimes(), 1);
    page->Clear();
    // The message still carries 0 percent, so a page that kept its subscription would drop to "0%"
    // here.
    broker.Publish(Data::MessageParamWorldBoss{211, quit});  // no longer followed
    EXPECT_EQ(TextOf(page->Parts()._progressTxt), "100.000%");
}

TEST_F(ActivityRaidServerTest, TheShownWorldBossPageTakesTheServersBarAndDefeats) {
    // The page starts hidden inside a menu that is itself still hidden while it opens.
    auto* page = pages->Find("raidPages/worldBoss")->GetComponent<WorldBossBase>();
    ASSERT_FALSE(page->GetGameObject()->ActiveSelf());
    pages->SetActive(false);
    // Awaited before the UPDATE, which can change only a row that already exists. The new values
    // go straight into the database, so the page can learn them only by asking the server.
    ASSERT_TRUE(Await(Raid::GetWorldBoss(*rest, 5)).success());
    server.State().Execute(
        "UPDATE world_bosses SET hp_percent = 42.5, defeated = 2 WHERE activity = 5");
    // Init runs while the parent is hidden, and the parent is shown afterwards. The page must
    // still fetch the boss's state in that order.
    page->Init(Config::ActivityType::Peachblossom);
    pages->SetActive(true);
    // The fetch takes some frames, so the test waits for the defeat count before reading the bar.
    // Earlier defeats do not show the victory sign while 42.5 percent is left.
    ASSERT_TRUE(StepUntil([&] { return page->DefeatedTimes() == 2; }));
    EXPECT_EQ(TextOf(page->Parts()._progressTxt), "42.500%");
    EXPECT_FALSE(page->Parts()._victoryGo->ActiveSelf());
}

TEST_F(ActivityRaidServerTest, AFestivalWithoutItsBossRowLeavesThePageUninitialised) {
    auto* world = pages->Find("raidPages/worldBoss")->GetComponent<WorldBossBase>();
    world->Init(Config::ActivityType::Halloween);
    EXPECT_FALSE(world->Inited());
    EXPECT_FALSE(world->GetGameObject()->ActiveSelf());
    // The festival itself has a boss row, as the other tests show, so only the level can make this
    // Init fail. It is set first because Init picks the reward block by it.
    Data::UserData::Instance().Level()->SetValue(9);  // no reward block for this rank
    auto* single = pages->Find("raidPages/singleBoss")->GetComponent<SingleBossBase>();
    single->Init(Config::ActivityType::MidAutumn);
    EXPECT_FALSE(single->Inited());
}

TEST_F(ActivityRaidServerTest, TheResourceRaidPageShowsTodaysDifficulties) {
    auto* page = pages->Find("raidPages/resourceRaid")->GetComponent<ResourceRaidBase>();
    ASSERT_NE(page, nullptr);
    page->Init(Config::ActivityType::Peachblossom);
    ASSERT_TRUE(page->Inited());
    ASSERT_EQ(page->Boxes().size(), 4u);  // the four difficulties of the day's type
    // The requirement is compared with CurrentLevel: 3 is below the 5 that the second box needs,
    // so its button is off while the first box stays open. ShowRaidBg is called to apply the new
    // level to the boxes.
    Data::UserData::Instance().CurrentLevel()->SetValue(3);
    page->ShowRaidBg();
    ASSERT_EQ(page->Boxes().size(), 4u);                         // reused, not made again
    EXPECT_TRUE(page->Boxes()[0]->_btnChallenge->IsEnabled());   // no requirement
    EXPECT_FALSE(page->Boxes()[1]->_btnChallenge->IsEnabled());  // rank 5 needed
    EXPECT_EQ(page->Boxes()[1]->_bp->Text(), "2000");
    // No page call follows, so the label can show 4 only by following the store.
    Data::UserData::Instance().ResourceRaidChance()->SetValue(4);
    EXPECT_EQ(TextOf(pages->Find("raidPages/resourceRaid/leftChance")
                         ->GetComponent<platform::ui::UiLabel>()),
              "4");
    page->Clear();
    EXPECT_FALSE(page->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::ActivityRaid::test
