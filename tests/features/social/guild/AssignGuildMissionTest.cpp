// The guild mission panel on screen: the mission shown with its thresholds and countdown, the
// one-key choice filling the slot cards and the progress preview, the closed choice of a player
// with an entry, the notice with no empty slot, an empty mission message hiding the panel, and
// confirming without a choice. A PNG of the panel is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <tuple>
#include <vector>
#include <memory>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "battle/flow/GameManager.h"
#include "data/gear/SupportTable.h"
#include "data/social/GuildMissionRewardTable.h"
#include "data/social/GuildMissionTable.h"
#include "features/social/guild/screens/AssignGuildMission.h"
#include "features/social/guild/screens/AssignGuildMissionLayout.h"
#include "features/social/guild/screens/GuildMissionMemberViews.h"
#include "features/progression/tasks/MissionMenuLogic.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "framework/ClientTime.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSnapshot.h"
#include "state/records/GuildInfo.h"
#include "state/records/SupporterData.h"
#include "ui/popups/PopupFixture.h"

namespace Orvex::Guild::test {
namespace {

using Data::UserData;

class AssignGuildMissionPanelTest : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Tables.LoadSample<Config::SupportTable>();
        Tables.Load<Config::GuildMissionTable>(
            R"({"Contents": {"7": {"Des": "守卫城墙", "SkillType": 1, "Item": 100001,
                                   "Num": 500, "Prob": 1}}})");
        Tables.Load<Config::GuildMissionRewardTable>(
            R"({"Contents": {"100": {}, "200": {}, "300": {}}})");
        Supporters::SupporterCardLayouts::RegisterPictures();
    }
    // 13:00 UTC on the server clock, and the panel shown again on it.
    static void AtOneOClock(AssignGuildMission* panel) {
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 12, 29, 13, 0, 0, platform::DateTimeKind::Utc));
        panel->ShowMission(UserData::Instance().GuildMission());
    }
    void TearDown() override {
        Data::GameManager::CurrentGuildInfo().SetValue(nullptr);
        platform::rx::MessageBroker::Default().Clear();
        PopupFixture::TearDown();
    }

    // The player 42 with supporters 1001 and 1002 free and 1009 busy, `filled` mission slots
    // taken, in a guild (promoted or not) whose mission holds `members`.
    void Hold(int filled, bool promoted,
              const std::vector<Data::GuildMissionMemberProto>& members) {
        Data::CharacterDataProto r;
        r.set_id(42);
        for (auto [id, exp, busy] : {std::tuple{1001u, 120, false}, std::tuple{1002u, 450, false},
                                     std::tuple{1009u, 0, true}}) {
            auto* s = r.add_supporters();
            s->set_id(id);
            s->set_level(1);
            s->set_exp(exp);
            s->set_skilllevel(1);
            s->set_inmission(busy);
        }
        if (filled > 0)
            r.set_guildmissionsupporter1(1009);
        if (filled > 1)
            r.set_guildmissionsupporter2(1);
        if (filled > 2)
            r.set_guildmissionsupporter3(2);
        UserData::Instance().InitWithProto(r);
        Data::GuildProto guild;
        guild.set_id(5);
        guild.set_ispromoted(promoted);
        Data::GameManager::CurrentGuildInfo().SetValue(std::make_shared<Data::GuildInfo>(guild));
        auto mission = std::make_shared<Data::GuildMissionProto>();
        mission->set_guildid(5);
        mission->set_missionid(7);
        for (const auto& m : members)
            *mission->add_members() = m;
        UserData::Instance().SetGuildMission(mission);
    }
    static Data::GuildMissionMemberProto Member(std::uint32_t id, float progress,
                                                std::uint32_t supporter = 0) {
        Data::GuildMissionMemberProto m;
        m.set_playerid(id);
        m.set_progress(progress);
        if (supporter)
            m.add_supporters()->set_id(supporter);
        return m;
    }
    AssignGuildMission* Open() {
        auto* panel = AssignGuildMissionLayout::Add(Main->GetGameObject());
        panel->Init();
        Step(2);
        return panel;
    }
    static bool Shown(platform::GameObject* go) { return go && go->ActiveSelf(); }
    static std::string Text(platform::ui::UiLabel* label) { return label ? label->Text() : ""; }
};

TEST_F(AssignGuildMissionPanelTest, OneKeyFillsTheSlotsAndPreviewsTheProgress) {
    Hold(1, true, {Member(77, 50.0f)});
    AssignGuildMission* panel = Open();
    AtOneOClock(panel);
    ASSERT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Text(panel->_description), "守卫城墙");
    ASSERT_EQ(panel->_targetProgress.size(), 4u);
    EXPECT_EQ(Text(panel->_targetProgress[0]), "100%");
    EXPECT_EQ(Text(panel->_targetProgress[2]), "300%");
    EXPECT_FALSE(Shown(panel->_targetProgress[3]->GetGameObject()));
    // Promoted at 13:00: the period ends at 19:00.
    EXPECT_EQ(Text(panel->_leftTime), "06:00:00");
    EXPECT_EQ(Text(panel->_selfProgress), "0.0%");
    EXPECT_EQ(Text(panel->_totalProgress), "50.0%");

    // Two empty slots, two free supporters; the busy one last and locked.
    ASSERT_EQ(panel->_allSupporters.size(), 3u);
    EXPECT_EQ(panel->_allSupporters[2]->ID(), 1009u);
    EXPECT_TRUE(panel->_supporterBoxs[2]->Locked());
    EXPECT_TRUE(
        Shown(panel->_supporterBoxs[2]->Mask.Get(panel->_supporterBoxs[2]->GetGameObject())));
    EXPECT_TRUE(Shown(panel->_supportersInMission[1]->GetGameObject()));
    EXPECT_FALSE(Shown(panel->_supportersInMission[2]->GetGameObject()));

    Click(panel->_btnOneKey->GetGameObject());
    ASSERT_EQ(panel->_choice.Chosen().size(), 2u);
    EXPECT_TRUE(panel->_supporterBoxs[0]->Selected());
    EXPECT_TRUE(panel->_supporterBoxs[1]->Selected());
    EXPECT_FALSE(panel->_supportersInMission[0]->Locked());
    const float own =
        panel->_choice.Cards()[0].Contribution + panel->_choice.Cards()[1].Contribution;
    EXPECT_GT(own, 0.0f);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f%%", static_cast<double>(50.0f + own));
    EXPECT_EQ(Text(panel->_totalProgress), expected);

    // The countdown ticks on the component's one-second timer.
    StepSeconds(2.2f);
    EXPECT_EQ(Text(panel->_leftTime).rfind("05:59:5", 0), 0u) << Text(panel->_leftTime);

    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/guild-mission-panel.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

// The guild menu opens as a copy of its template and initialises the copy's panel while it is still
// hidden, before the panel's own Awake: the copy's buttons and pop-ups still answer on its own
// parts once it shows.
TEST_F(AssignGuildMissionPanelTest, ACopiedPanelInitialisedWhileHiddenAnswersOnItsOwnParts) {
    Hold(1, true, {Member(77, 50.0f)});
    platform::GameObject* templ = platform::GameObject::Create("Template", Main->GetGameObject());
    templ->SetActive(false);
    AssignGuildMissionLayout::Add(templ);
    platform::GameObject* copy = platform::GameObject::Instantiate(templ, Main->GetGameObject());
    auto* panel = copy->Find(AssignGuildMission::kName)->GetComponent<AssignGuildMission>();
    panel->Init();
    copy->SetActive(true);
    Step(2);
    AtOneOClock(panel);

    ASSERT_NE(panel->_btnOneKey, nullptr);
    Click(panel->_btnOneKey->GetGameObject());
    EXPECT_EQ(panel->_choice.Chosen().size(), 2u);

    Click(panel->_btnDetail->GetGameObject());
    Step(2);
    GuildMissionMembersView* members = panel->_membersView;
    ASSERT_TRUE(Shown(members->GetGameObject()));
    EXPECT_EQ(Text(members->_totalProgress), "50.0%");
    ASSERT_NE(members->_btnClose, nullptr);
    EXPECT_TRUE(members->_btnClose->GetTransform()->IsChildOf(copy->GetTransform()));
    Step(10);
    EXPECT_EQ(members->ShowedList().size(), 1u);
    Click(members->_btnClose);
    EXPECT_FALSE(Shown(members->GetGameObject()));

    Click(panel->_btnExtraRewardDetail->GetGameObject());
    Step(4);
    ASSERT_EQ(panel->_extraRewardDetail->_rewards.size(), 3u);
    EXPECT_EQ(Text(panel->_extraRewardDetail->_totalProgress), "50.0%");
    // Each tier names the total its key in the reward table asks for.
    EXPECT_NE(Text(panel->_extraRewardDetail->_rewards[1]->_target).find("200%"), std::string::npos)
        << Text(panel->_extraRewardDetail->_rewards[1]->_target);
}

TEST_F(AssignGuildMissionPanelTest, AnEntryClosesTheChoiceAndNoEmptySlotShowsTheNotice) {
    Hold(1, false, {Member(42, 12.5f, 1009), Member(77, 20.0f)});
    AssignGuildMission* panel = Open();
    AtOneOClock(panel);
    // Not promoted at 13:00: the next 12:00, the day after.
    EXPECT_EQ(Text(panel->_leftTime), "23:00:00");
    EXPECT_EQ(Text(panel->_selfProgress), "12.5%");
    EXPECT_EQ(Text(panel->_totalProgress), "32.5%");
    EXPECT_FALSE(panel->_btnArrange->Enabled());
    EXPECT_FALSE(panel->_btnOneKey->Enabled());
    EXPECT_TRUE(panel->_supporterBoxs[0]->Locked());
    EXPECT_TRUE(Shown(panel->_supportersInMission[0]->GetGameObject()));
    EXPECT_TRUE(panel->_supportersInMission[0]->Locked());
    EXPECT_FALSE(Shown(panel->_supportersInMission[1]->GetGameObject()));
    panel->OnSupporterSelected(0);
    EXPECT_TRUE(panel->_choice.Chosen().empty());

    Hold(3, false, {Member(77, 20.0f)});
    panel->ShowMission(UserData::Instance().GuildMission());
    EXPECT_TRUE(Shown(panel->_noEmptySlot));
    for (auto* slot : panel->_supportersInMission)
        EXPECT_FALSE(Shown(slot->GetGameObject()));
    for (auto* box : panel->_supporterBoxs)
        EXPECT_TRUE(box->Locked());
}

TEST_F(AssignGuildMissionPanelTest, ConfirmWithoutAChoiceSendsNothingAndAnEmptyMissionHides) {
    Hold(0, false, {});
    AssignGuildMission* panel = Open();
    Click(panel->_btnArrange->GetGameObject());
    Step(2);
    EXPECT_EQ(BarText(), "请先选择英雄！");

    // Push 206 without a body publishes an empty mission: the panel hides.
    platform::rx::MessageBroker::Default().Publish(std::shared_ptr<Data::GuildMissionProto>());
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
}

// The members button shows the mission's members by progress with the player's and the guild's
// share; the reward button shows one tier per table row, the reached ones marked.
TEST_F(AssignGuildMissionPanelTest, TheMembersAndRewardButtonsShowTheirPopUps) {
    Hold(1, true, {Member(42, 12.5f, 1009), Member(77, 150.0f), Member(78, 20.0f)});
    AssignGuildMission* panel = Open();
    AtOneOClock(panel);
    ASSERT_NE(panel->_membersView, nullptr);
    ASSERT_NE(panel->_extraRewardDetail, nullptr);
    EXPECT_FALSE(Shown(panel->_membersView->GetGameObject()));
    Click(panel->_btnDetail->GetGameObject());
    Step(2);
    ASSERT_TRUE(Shown(panel->_membersView->GetGameObject()));
    EXPECT_EQ(Text(panel->_membersView->_selfProgress), "12.5%");
    EXPECT_EQ(Text(panel->_membersView->_totalProgress), "182.5%");
    std::vector<std::uint32_t> order;
    for (const auto& e : panel->_membersView->_data)
        order.push_back(e->Data().PlayerId);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{77, 78, 42}));
    Click(panel->_membersView->_btnClose);
    EXPECT_FALSE(Shown(panel->_membersView->GetGameObject()));

    Click(panel->_btnExtraRewardDetail->GetGameObject());
    Step(4);
    GuildMissionExtraRewardDetail* detail = panel->_extraRewardDetail;
    ASSERT_TRUE(Shown(detail->GetGameObject()));
    ASSERT_EQ(detail->_rewards.size(), 3u);  // the table's 100, 200 and 300
    EXPECT_TRUE(detail->_rewards[0]->Achieved());
    EXPECT_FALSE(detail->_rewards[1]->Achieved());
    EXPECT_NE(detail->_rewards[0]->_target, nullptr);  // a copy finds its own parts
    EXPECT_EQ(Text(detail->_totalProgress), "182.5%");
}

}  // namespace
}  // namespace Orvex::Guild::test
