// The guild mission's member list and extra rewards: the progress texts, the members' order, the
// rows' supporter cards and the reward boxes made one a frame and reused.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "features/social/guild/screens/GuildMissionMemberViews.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/progression/tasks/MissionMenuLogic.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SupporterData.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Guild::test {
namespace {

using Data::SchemaCodec;

// The reward test's JSON repeats this id as 31 for the player's own entry, so the two must change
// together.
constexpr std::uint32_t kMissionSelf = 31;

class GuildMissionViewsTest : public ::testing::Test {
protected:
    // The engine and the user data are singletons shared by all tests in the process. Both are
    // cleaned around each test so that objects, the player id or a stored mission cannot leak into
    // the next one.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Data::UserData::Instance().ID()->SetValue(kMissionSelf);
    }
    void TearDown() override {
        Data::UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
    }
    // Returns a shared pointer because that is what the user data's mission slot is assigned from.
    static std::shared_ptr<Data::GuildMissionProto> Mission(const std::string& json) {
        return std::make_shared<Data::GuildMissionProto>(
            SchemaCodec::ParseJson<Data::GuildMissionProto>(json));
    }
    static platform::ui::UiLabel* NewLabel(const char* name) {
        return platform::GameObject::Create(name)->AddComponent<platform::ui::UiLabel>();
    }
};

TEST_F(GuildMissionViewsTest, ProgressTextsAndTheMembersOrder) {
    // One decimal is always shown, and the value is rounded rather than cut: 7.96 becomes 8.0%,
    // while 12.345 becomes 12.3%.
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
             {12.345f, "12.3%"}, {0.0f, "0.0%"}, {100.0f, "100.0%"}, {7.96f, "8.0%"}})
        EXPECT_EQ(GuildMissionProgress::Format(value), text);

    const auto mission = Mission(R"({"Members":[{"PlayerId":5,"Name":"A","Progress":10},
                                                {"PlayerId":6,"Name":"B","Progress":30},
                                                {"PlayerId":7,"Name":"C","Progress":10}]})");
    // Total takes no argument and reads the mission from the user data, so it must be stored
    // before the call. The sum is 10 + 30 + 10 = 50.
    Data::UserData::Instance().GuildMission() = mission;
    EXPECT_FLOAT_EQ(GuildMissionProgress::Total(), 50.0f);
    // The player's id 31 is not among the members, which gives zero instead of a failure.
    EXPECT_FLOAT_EQ(GuildMissionProgress::Own(*mission, kMissionSelf), 0.0f);
    EXPECT_FLOAT_EQ(GuildMissionProgress::Own(*mission, 6), 30.0f);
    std::vector<std::uint32_t> order;
    for (const auto& e : GuildMissionProgress::Entries(*mission))
        order.push_back(e->PlayerId);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{6, 5, 7}));  // equal progress: mission order

    // The view's labels: not a member shows 0.0%.
    auto* view = platform::GameObject::Create("Members")->AddComponent<GuildMissionMembersView>();
    // The labels are wired by hand and must be in place before InitData, which writes both texts.
    view->_selfProgress = NewLabel("self");
    view->_totalProgress = NewLabel("total");
    view->InitData(*mission);
    EXPECT_EQ(view->_selfProgress->Text(), "0.0%");
    EXPECT_EQ(view->_totalProgress->Text(), "50.0%");
    ASSERT_EQ(view->_data.size(), 3u);
    // The view keeps its rows in the sorted order, so B with 30 comes ahead of A, who is first in
    // the mission.
    EXPECT_EQ(view->_data[0]->Data().Name, "B");
}

TEST_F(GuildMissionViewsTest, ARowShowsAsManySupportersAsItHasCardsAndEscapesTheName) {
    platform::GameObject* row = platform::GameObject::Create("Row");
    NewLabel("name")->GetTransform()->SetParent(row->GetTransform(), false);
    NewLabel("progress")->GetTransform()->SetParent(row->GetTransform(), false);
    // The box is added after the labels hang under the row. The test never assigns its name and
    // progress labels, so the box has to find them itself.
    auto* box = row->AddComponent<GuildMissionMemberBox>();
    std::vector<platform::GameObject*> cards;
    for (int i = 0; i < 2; ++i) {
        platform::GameObject* card = platform::GameObject::Create(std::to_string(i));
        card->GetTransform()->SetParent(row->GetTransform(), false);
        cards.push_back(card);
        // The length of this list sets how many supporters a row can show; here it is two.
        box->_supporters.push_back(card->AddComponent<Supporters::SupporterBoxBase>());
    }
    auto entry = std::make_shared<GuildMissionMemberData>(Data::GuildMissionMemberProto{});
    entry->Name = "[ff0000]Eve";
    entry->Progress = 33.33f;
    // Three supporters for two cards: the third has no card, and Init must stop at the end of the
    // cards without touching anything past it.
    for (int i = 0; i < 3; ++i)
        entry->Supporters.push_back(std::make_shared<Data::SupporterData>());
    box->Init(entry);
    // The brackets in the name would otherwise be read as markup by the label, so a player could
    // colour the list. The expected text comes from the same escaping function, which leaves its
    // exact form out of this test.
    EXPECT_EQ(box->_name->Text(), UI::NewUIText::EscapeMarkup("[ff0000]Eve"));
    EXPECT_EQ(box->_progress->Text(), "33.3%");
    EXPECT_TRUE(cards[0]->ActiveSelf());
    EXPECT_TRUE(cards[1]->ActiveSelf());

    // The same box is filled again with a shorter list. The second card is still visible from the
    // first Init, so it must be switched off explicitly.
    entry->Supporters.resize(1);
    box->Init(entry);
    EXPECT_TRUE(cards[0]->ActiveSelf());
    EXPECT_FALSE(cards[1]->ActiveSelf());
    // A row handed back for reuse hides its whole object, not just its cards.
    box->OnReuse();
    EXPECT_FALSE(row->ActiveSelf());
}

TEST_F(GuildMissionViewsTest,
       RewardBoxesAreMadeOneAFrameMarkedAtTheirPointAndHiddenBeyondTheTable) {
    auto* detail =
        platform::GameObject::Create("Detail")->AddComponent<GuildMissionExtraRewardDetail>();
    detail->_grid = platform::GameObject::Create("Grid")->AddComponent<platform::ui::UiGrid>();
    // The template carries the box component, and the boxes shown in the grid are made from it.
    detail->_extraRewardPrefab = platform::GameObject::Create("BoxTemplate");
    detail->_extraRewardPrefab->AddComponent<Tasks::MissionExtraRewardBox>();
    // These are the points at which the boxes count as achieved, in table order: 30, 50 and 90.
    for (std::uint32_t needed : {30u, 50u, 90u})
        detail->_cfgRewards.emplace_back(needed, Config::OnePeriodMissionReward{});
    // The members' progress adds up to 20 + 30 = 50, placed on purpose exactly at the second
    // reward's point.
    Data::UserData::Instance().GuildMission() =
        Mission(R"({"Members":[{"PlayerId":31,"Progress":20},{"PlayerId":8,"Progress":30}]})");
    const auto mission = Data::UserData::Instance().GuildMission();

    // Starting the coroutine runs it up to its first yield, so one box exists before any frame has
    // passed.
    detail->StartCoroutine(detail->Show(mission));
    EXPECT_EQ(detail->_rewards.size(), 1u);  // the first at once, then one a frame
    // Two frames are enough for the remaining boxes. The third shows that no fourth box is made
    // once the table is used up.
    for (int i = 0; i < 3; ++i)
        platform::Engine::Instance().Step(1.0f / 30);
    ASSERT_EQ(detail->_rewards.size(), 3u);
    EXPECT_TRUE(detail->_rewards[0]->Achieved());
    EXPECT_TRUE(detail->_rewards[1]->Achieved());  // exactly at its point
    EXPECT_FALSE(detail->_rewards[2]->Achieved());

    // Five boxes held for a table of three: the last two hidden, none made.
    for (int i = 0; i < 2; ++i) {
        platform::GameObject* extra = platform::GameObject::Create("Extra");
        // The extra boxes go straight into the held list, as if an earlier table had been longer.
        detail->_rewards.push_back(extra->AddComponent<Tasks::MissionExtraRewardBox>());
    }
    // The second Show is checked without stepping the engine: with enough boxes held, nothing has
    // to wait for a frame. Boxes 0 to 2 are reused and 3 and 4 are hidden, not destroyed, so the
    // count stays at five.
    detail->StartCoroutine(detail->Show(mission));
    EXPECT_EQ(detail->_rewards.size(), 5u);
    EXPECT_TRUE(detail->_rewards[2]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(detail->_rewards[3]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(detail->_rewards[4]->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Guild::test
