// The mission board, the assignment menu and the reward menu against the running local server.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Messages/MissionMsg.pb.h"
#include "MissionFixture.h"
#include "data/progression/MissionChance.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "features/progression/tasks/AssignMission.h"
#include "features/progression/tasks/MissionMenuLogic.h"
#include "features/progression/tasks/MissionRecords.h"
#include "features/progression/tasks/MissionRewardMenu.h"
#include "features/progression/tasks/MissionViews.h"
#include "framework/ClientTime.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/records/BuildingData.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Tasks::test {
namespace {

using platform::DateTime;
using platform::TimeSpan;

// Drives the menus frame by frame and checks what they show, what they write to the store and
// which requests they send. Apart from the first test, which calls static helpers alone, every
// test signs in through SignInWithBoard. That call ends by clearing the recorded requests, so a
// later Count covers only what came after it. Tests then change the client's store or the server's
// answers, open a menu and step until it is ready. An edit to the store does not reach the
// server's record, which is why a Get can undo one.
class MissionMenusTest : public MissionFixture {
protected:
    // Changes the existing entry if there is one and adds an entry only when none matches, so the
    // record never gains a second one for this building. It belongs in the sign-in edit, which
    // runs before the server is asked for the board.
    static void SetBuilding(CharacterDataProto& r, std::uint32_t level) {
        for (auto& b : *r.mutable_buildings()) {
            if (b.id() == MissionMenuLogic::kBuilding) {
                b.set_level(level);
                return;
            }
        }
        auto* b = r.add_buildings();
        b->set_id(MissionMenuLogic::kBuilding);
        b->set_level(level);
    }
    // Opens the board and steps until its open step (which may wait on a Get) has ended.
    MissionMenuLogic* OpenBoard() {
        // popMenu puts a menu on screen; unpopMe is the call that takes it off.
        Main->popMenu<MissionMenuLogic>(MissionMenuLogic::MenuName);
        MissionMenuLogic* board = nullptr;
        // RunningOpens is tested first, so the pointer is not taken while an open is still waiting
        // for its reply. If the wait runs out the result is null, which the callers assert on.
        StepUntil([&] {
            return UI::UIManager::RunningOpens() == 0 &&
                   (board = Main->getMenu<MissionMenuLogic>());
        });
        Step(3);
        return board;
    }
    template <class T>
    T* Opened(const char* name) {
        T* menu = nullptr;
        (void)name;
        // The menu is looked up by type in each group, because the group that ends up holding it
        // is not fixed here. Null groups are skipped, and the list is built again at each poll. A
        // menu that never appears gives null.
        StepUntil([&] {
            for (UI::UIManager* group :
                 std::vector<UI::UIManager*>{Main, Global, Battle, UI::UIManager::BaseInstance()}) {
                if (group && (menu = group->getMenu<T>()))
                    return true;
            }
            return false;
        });
        Step(2);
        return menu;
    }
    static std::string Label(platform::ui::UiLabel* label) {
        return label ? label->Text() : "<none>";
    }
    // Null counts as hidden. ActiveSelf is the object's own flag, so a shown part under a hidden
    // parent still counts as shown here.
    static bool Shown(platform::GameObject* go) { return go && go->ActiveSelf(); }
    // Takes components. A plain GameObject pointer matches both overloads equally well, and the
    // language then prefers the one that is not a template.
    template <class T>
    static bool Shown(T* part) {
        return part && part->GetGameObject()->ActiveSelf();
    }
};

TEST_F(MissionMenusTest, BoardLevelsOrderAndCountdown) {
    struct Level {
        std::uint32_t building, highest;
    };
    // The pairs sit on both sides of the steps from 3 to 4, 7 to 8 and 15 to 16. Level 21, just
    // past 20, falls back to 1 instead of staying at 5.
    for (const Level l : {Level{0, 1}, Level{1, 1}, Level{3, 1}, Level{4, 2}, Level{7, 2},
                          Level{8, 3}, Level{15, 4}, Level{16, 5}, Level{20, 5}, Level{21, 1}})
        EXPECT_EQ(MissionMenuLogic::GetMissionLevelByBuilidng(l.building), l.highest) << l.building;

    // A (flag 1, level 2: 201), B (flag 0, level 1, id 103), C (flag 0, level 1, id 101),
    // D (flag 2, level 1, 102): D, C, B, A; the higher level first within a flag.
    const auto mission = [](std::uint32_t id, std::int32_t flag) {
        auto m = std::make_shared<Data::MissionData>();
        m->SetMissionId(id);
        m->MissionFlag()->SetValue(flag);
        return m;
    };
    // The fifth entry repeats id 201 with flag 0, so the same mission appears once among the open
    // ones and once among those under way.
    std::vector<std::shared_ptr<Data::MissionData>> board{
        mission(201, 1), mission(103, 0), mission(101, 0), mission(102, 2), mission(201, 0)};
    // std::sort needs a strict order, so only a negative result counts as "before"; equal missions
    // must compare false both ways.
    std::sort(board.begin(), board.end(), [](const auto& a, const auto& b) {
        return MissionMenuLogic::CompareMission(*a, *b) < 0;
    });
    std::vector<std::pair<std::uint32_t, std::int32_t>> order;
    for (const auto& m : board)
        order.emplace_back(m->MissionId(), m->MissionFlag()->Value());
    // The flag decides first, in the order 2, 0, 1. Within flag 0, 201 leads by its level, and 101
    // comes before 103 by the lower id.
    EXPECT_EQ(order, (std::vector<std::pair<std::uint32_t, std::int32_t>>{
                         {102, 2}, {201, 0}, {101, 0}, {103, 0}, {201, 1}}));

    // A time exactly on a refresh counts to the following one: 0:00:00 gives 12 hours to noon, not
    // zero. 23:30 runs over into the next day's midnight. The parts of the text are not padded, so
    // half an hour reads 0:30:0.
    struct Tick {
        int h, m, s;
        const char* left;
    };
    const DateTime day(2026, 3, 1);
    for (const Tick t : {Tick{11, 59, 50, "0:0:10"}, Tick{23, 30, 0, "0:30:0"},
                         Tick{19, 0, 0, "5:0:0"}, Tick{0, 0, 0, "12:0:0"}}) {
        const DateTime now = day + TimeSpan(t.h, t.m, t.s);
        EXPECT_EQ(MissionMenuLogic::LeftTimeText(MissionMenuLogic::CalculateNextTime(
                                                     now, Config::MissionRefreshClock::Offsets()) -
                                                 now),
                  t.left);
    }
}

// Building level 7 opens mission levels 1 and 2, which makes four rows here: three missions of
// level 1 and 201.
TEST_F(MissionMenusTest, TheBoardFetchesWhenALevelIsShortAndShowsOneRowPerMission) {
    SignInWithBoard([](CharacterDataProto& r) { SetBuilding(r, 7); });
    // Level 2 holds one mission less than the level table gives.
    const std::uint32_t levelTwo = 201;
    ASSERT_NE(Held(levelTwo), nullptr);
    // Removed from the client's store only. The board finds the level short when it opens and
    // sends the Get that brings 201 back.
    UserData::Instance().Missions()->Remove(levelTwo);
    MissionMenuLogic* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Count(kGet), 1);
    // A successful reply clears the guard; after a refused one it stays set.
    EXPECT_FALSE(board->GettingMission);
    EXPECT_NE(Held(levelTwo), nullptr);
    EXPECT_EQ(board->_currentShowedMission.size(), 4u);
    MissionBox* row = board->_currentShowedMission.at(101)->GetComponent<MissionBox>();
    EXPECT_EQ(Label(row->btnLabel), "接受");
    EXPECT_TRUE(Shown(row->btnAccept));
    EXPECT_FALSE(Shown(row->btnComplete));

    // Ticks: opened at 19:00:00 the board counts to midnight; a count to 19:00 shows 0:0:0 at that
    // tick and 4:59:59 one second later. Every row shows the same text.
    const DateTime day(2026, 3, 1);
    struct Tick {
        TimeSpan at;
        const char* left;
    };
    // Clearing completeTime makes the next ShowLeftTime choose its target from the clock. With an
    // older target kept, the text at 19:00:00 would depend on when that target was chosen.
    board->completeTime = DateTime::MinValue();
    for (const Tick t : {Tick{TimeSpan(19, 0, 0), "5:0:0"}}) {
        Flint::ClientTime::setTime(day + t.at);
        board->ShowLeftTime({row->TimeLabel});
        EXPECT_EQ(Label(board->NextTime), t.left);
    }
    // Cleared again, or the midnight target of the loop above would still hold and 18:59:50 would
    // read 5:0:10.
    board->completeTime = DateTime::MinValue();
    // These ticks build on each other. The first one sets the target to 19:00, the second reaches
    // it and still shows zero, and only the third, one second past it, moves on to midnight:
    // 24:00:00 less 19:00:01 is 4:59:59.
    for (const Tick t : {Tick{TimeSpan(18, 59, 50), "0:0:10"}, Tick{TimeSpan(19, 0, 0), "0:0:0"},
                         Tick{TimeSpan(19, 0, 1), "4:59:59"}}) {
        Flint::ClientTime::setTime(day + t.at);
        board->ShowLeftTime({row->TimeLabel});
        EXPECT_EQ(Label(board->NextTime), t.left);
        EXPECT_EQ(Label(row->TimeLabel), t.left);
    }
}

TEST_F(MissionMenusTest, AMissionUnderWayOffersToCompleteNowForItsPriceInCoin) {
    SignInWithBoard();
    MissionMenuLogic* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    MissionBox* row = board->_currentShowedMission.at(101)->GetComponent<MissionBox>();
    // The row is already built and no frame is stepped before the checks, so the buttons must
    // follow the flag's change directly.
    Held(101)->MissionFlag()->SetValue(1);
    ASSERT_TRUE(Shown(row->btnComplete));
    EXPECT_FALSE(Shown(row->btnAccept));
    const auto table = MissionRecords::Table();
    // The expected price comes from the same table the game loads, so a change to the sample's
    // numbers does not break this check.
    EXPECT_EQ(Label(row->CostLabel), std::to_string(table->GetCost(table->GetMissionById(101))));
    // The button reads as a price: the coin's icon beside the number.
    const platform::GameObject* icon = row->btnComplete->GetGameObject()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    // ActiveInHierarchy takes the parents into account too, so an icon under a hidden parent would
    // fail here.
    EXPECT_TRUE(icon->ActiveInHierarchy());
    EXPECT_EQ(icon->GetComponent<platform::ui::UiSprite>()->SpriteName(), "icon_coin");
}

TEST_F(MissionMenusTest, ARefusedGetReleasesTheOpeningAndSendsNoSecond) {
    SignInWithBoard([](CharacterDataProto& r) { SetBuilding(r, 7); });
    UserData::Instance().Missions()->Remove(201);
    // Replaces the server's answer before the board opens; Answer records the resource again, so
    // Count still sees the request.
    Answer(kGet, R"({"Success": false, "Message": "维护中"})");
    MissionMenuLogic* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // The refusal ends the opening but leaves the guard set, and that is what holds back the later
    // Get.
    EXPECT_TRUE(board->GettingMission);
    EXPECT_EQ(board->_currentShowedMission.size(), 3u);  // the board as the store holds it
    // A run past its end would fetch, but the refused Get still guards.
    Held(101)->MissionFlag()->SetValue(1);
    Held(101)->SetCompleteTime(Flint::ClientTime::Now() - TimeSpan::FromSeconds(5));
    // Three seconds are more than enough for a passed run to be noticed, which takes at most one
    // second on a board without the guard.
    StepSeconds(3.0f);
    EXPECT_EQ(Count(kGet), 1);
}

TEST_F(MissionMenusTest, APassedRunFetchesOnceWithinASecond) {
    SignInWithBoard();
    MissionMenuLogic* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // A board with no level short opens from the store alone, so the Get counted below can only
    // come from the passed run.
    EXPECT_EQ(Count(kGet), 0);
    // The reply waits until the test lets it go.
    std::atomic<bool> release = false;
    // The registered handler is the one SetUp put under recording. Passing the request on to it
    // keeps the count right without another Record call.
    const auto original = server.Endpoints().Find(devserver::DevService::Game, kGet);
    // The handler is copied into the capture, so it stays usable after its entry is replaced. The
    // reply spins until release is set, so keep checks that leave the test early, such as ASSERT,
    // out of the lines before that.
    server.Endpoints().AddRaw(devserver::DevService::Game, kGet,
                              [&, handle = original->Handle](const devserver::DevRequest& r) {
                                  while (!release)
                                      std::this_thread::yield();
                                  return handle(r);
                              });
    Held(101)->MissionFlag()->SetValue(1);
    Held(101)->SetCompleteTime(Flint::ClientTime::Now() - TimeSpan::FromSeconds(1));
    StepSeconds(1.0f);
    EXPECT_TRUE(board->GettingMission);
    // The run is still past its end while the reply is held back, so these two seconds would bring
    // a second Get if GettingMission did not block it.
    StepSeconds(2.0f);
    release = true;
    ASSERT_TRUE(AnsweredAfter(kGet, 1));
    EXPECT_EQ(Count(kGet), 1);
    EXPECT_FALSE(board->GettingMission);
}

TEST_F(MissionMenusTest, ARefreshPricedInGoldUnitsShowsGoldAndBuysTheUnits) {
    SignInWithBoard();
    Tables.Load<Config::TicketConfigTable>(
        R"({"Contents": {"2": {"Cost": [{"ItemId": 100010, "ItemCount": "3", "Times": 1}]}}})");
    // Three units at 1200 gold each make 3600, exactly the gold set below. This has to be in place
    // before the board opens and shows the price.
    SetGoldPerMinute(1200);
    UserData::Instance().Level()->SetValue(1);
    UserData::Instance().Floor()->SetValue(1);
    UserData::Instance().Gold()->SetValue(3600);
    MissionMenuLogic* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Label(board->_refreshCost), UI::MenuBaseExtensions::ToFormattedString(3600));
    // Bought as 3 units: the 3600 gold held are enough, so the refresh goes out at once.
    board->btnRefresh->OnClick();
    ASSERT_TRUE(AnsweredAfter(kRefresh, 1));
}

TEST_F(MissionMenusTest, AcceptIsRefusedAtNineRunsOrNineStarts) {
    SignInWithBoard();
    MissionMenuLogic* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    MissionBox* row = board->_currentShowedMission.at(101)->GetComponent<MissionBox>();
    // Ids 900 to 908 are nine runs. Their end at MaxValue keeps them from passing, which would
    // make the board fetch.
    for (std::uint32_t id = 900; id < 909; ++id) {
        auto m = std::make_shared<Data::MissionData>();
        m->SetMissionId(id);
        m->MissionFlag()->SetValue(1);
        m->SetCompleteTime(DateTime::MaxValue());
        UserData::Instance().Missions()->Set(id, m);
    }
    board->PopAssignMissionMenu(row->btnAccept->GetGameObject());
    Step(3);
    EXPECT_EQ(BarText(), "已有9项委托任务正在进行");
    // Eight runs are left, so the first limit no longer applies and the count of nine starts is
    // what refuses.
    UserData::Instance().Missions()->Remove(908);
    UserData::Instance().SetMissionArrangeCount(9);
    board->PopAssignMissionMenu(row->btnAccept->GetGameObject());
    Step(3);
    EXPECT_EQ(BarText(), "本轮已进行9项委托任务");
    EXPECT_EQ(Main->getMenu<AssignMission>(), nullptr);
}

TEST_F(MissionMenusTest, AssignmentSlotsChanceAndAutoChoice) {
    SignInWithBoard();
    // Mission 102: rank 6, weight 50, Assassin 4 and Mage 2.
    UserData& user = UserData::Instance();
    user.GetSupporter(1001)->Rank()->SetValue(3);  // a Warrior
    user.GetSupporter(1002)->Rank()->SetValue(3);  // a Mage
    user.GetSupporter(1002)->SkillLevel()->SetValue(2);
    MissionMenuLogic* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    board->PopAssignMissionMenu(board->_currentShowedMission.at(102)
                                    ->GetComponent<MissionBox>()
                                    ->btnAccept->GetGameObject());
    AssignMission* menu = Opened<AssignMission>(AssignMission::MenuName);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->MissionId, 102u);
    EXPECT_EQ(Label(menu->_chance), "0%");
    EXPECT_FALSE(MissionViews::Enabled(menu->btnSubmit));
    // 1002 alone gives more than 1001, so it sorts first.
    ASSERT_EQ(menu->AllSupporters.size(), 2u);
    // Rank 3 of 6 times 50 gives 25 to either supporter. The Mage's skill, 2 of the 2 asked for,
    // adds another 25 to 1002, while a Warrior matches neither class: 50 against 25.
    EXPECT_EQ(menu->AllSupporters[0]->ID(), 1002u);

    // Finds the box anew at each call and resolves the button from the box's own object. An id
    // without a card throws from at().
    const auto card = [&](std::uint32_t id) {
        return menu->_arrange->_boxes.at(id)->btnArrange.Get(
            menu->_arrange->_boxes.at(id)->GetGameObject());
    };
    card(1001)->OnClick();
    card(1002)->OnClick();
    // Taps fill the slots in the order they are made, not in the sorted order of the list.
    EXPECT_EQ(menu->SupporterValues, (std::array<std::uint32_t, 3>{1001, 1002, 0}));
    // (3 + 3) / 6 x 50 + 2 / 2 x 25 = 75.
    EXPECT_EQ(Label(menu->_chance), "75%");
    // The bar's full length stands for 200%, so 75 / 200 = 0.375.
    EXPECT_FLOAT_EQ(menu->_chanceBar->Value(), 0.375f);
    EXPECT_TRUE(MissionViews::Enabled(menu->btnSubmit));
    EXPECT_EQ(menu->state, 1);
    EXPECT_TRUE(Shown(menu->_arrange->_boxes.at(1002)->SelectFrame.Get(
        menu->_arrange->_boxes.at(1002)->GetGameObject())));
    // A card in slot 2 tapped again empties slot 2.
    card(1002)->OnClick();
    EXPECT_EQ(menu->SupporterValues, (std::array<std::uint32_t, 3>{1001, 0, 0}));
    EXPECT_FALSE(Shown(menu->SupportersView[1]));
    EXPECT_TRUE(Shown(menu->SupportersEmpty[1]));
    // With three slots full a fourth card replaces slot 1.
    menu->Supporters[1]->SetValue(77);
    menu->Supporters[2]->SetValue(78);
    card(1002)->OnClick();
    EXPECT_EQ(menu->SupporterValues, (std::array<std::uint32_t, 3>{1002, 77, 78}));
    menu->Supporters[0]->SetValue(0);
    menu->Supporters[1]->SetValue(0);
    menu->Supporters[2]->SetValue(0);
    EXPECT_FALSE(MissionViews::Enabled(menu->btnSubmit));

    // Automatic choice: the two free supporters, best first.
    menu->AutoChooseSupporters();
    // The choice follows the sorted list, so 1002 leads here, unlike the tapped order above. With
    // two supporters the third slot stays 0.
    EXPECT_EQ(menu->SupporterValues, (std::array<std::uint32_t, 3>{1002, 1001, 0}));
    // Busy supporters leave nothing to choose.
    menu->Supporters[0]->SetValue(0);
    menu->Supporters[1]->SetValue(0);
    user.GetSupporter(1001)->InMission()->SetValue(true);
    user.GetSupporter(1002)->InMission()->SetValue(true);
    // Sorted again after the supporters became busy, so the choice does not work from a list made
    // while both were free.
    menu->SortSupporters();
    menu->AutoChooseSupporters();
    EXPECT_EQ(menu->SupporterValues, (std::array<std::uint32_t, 3>{0, 0, 0}));
    EXPECT_EQ(Label(UI::PartAt<platform::ui::UiLabel>(menu->FloatHint, "Text")),
              "无英雄可接受委托！");
}

TEST_F(MissionMenusTest, AReusedAssignmentMenuStartsWithEmptySlotsAndOneCardPerSupporter) {
    SignInWithBoard();
    MissionMenuLogic* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const auto open = [&](std::uint32_t id) {
        board->PopAssignMissionMenu(board->_currentShowedMission.at(id)
                                        ->GetComponent<MissionBox>()
                                        ->btnAccept->GetGameObject());
        return Opened<AssignMission>(AssignMission::MenuName);
    };
    AssignMission* menu = open(101);
    ASSERT_NE(menu, nullptr);
    // Fills the slots so that anything left over from the first opening would show in the second.
    menu->AutoChooseSupporters();
    menu->unpopMe(true);
    // Gives the closing time to finish before the same menu is asked for again.
    Step(10);
    menu = open(102);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->SupporterValues, (std::array<std::uint32_t, 3>{0, 0, 0}));
    EXPECT_EQ(menu->_arrange->_boxes.size(), 2u);
    // _boxes is keyed by supporter id and could hide a doubled card; counting the grid's children
    // finds cards that the map no longer refers to.
    EXPECT_EQ(menu->_arrange->Grid->GetTransform()->ChildCount(), 2);
}

// The reveal, frame by frame: a mission already finished with the result given.
class RewardRevealTest : public MissionMenusTest {
protected:
    // The id travels in a std::any, which matches only the exact type, so it must stay a
    // std::uint32_t; a plain int would not be read back as one.
    MissionRewardMenu* OpenReward(std::uint32_t id) {
        UI::UIManager::BaseInstance()->popMenu<MissionRewardMenu>(MissionRewardMenu::MenuName, {},
                                                                  true, {std::any(id)});
        return Opened<MissionRewardMenu>(MissionRewardMenu::MenuName);
    }
    // A finished mission 102 with `result`, sent with the supporters given.
    void Finished(std::int32_t result, std::vector<std::uint32_t> party) {
        // Held gives the store's own record, so the edits are seen by the menu. Mission 102 must
        // be on the board, as null is not checked for.
        auto m = Held(102);
        // The result goes in before the flag turns to 2, so whatever reacts to the flag already
        // finds it.
        m->SetMissionReward(result);
        m->MissionFlag()->SetValue(2);
        // Emptied first, because the cases of one test reuse the same mission and would otherwise
        // add the party again each time.
        m->Supporters()->Clear();
        for (std::uint32_t id : party)
            m->Supporters()->Add(id);
    }
    static std::vector<bool> Marks(MissionRewardMenu* menu) {
        std::vector<bool> marks;
        for (auto* m : menu->_rewardGet)
            marks.push_back(m->ActiveSelf());
        return marks;
    }
};

TEST_F(RewardRevealTest, TheBarFillsToTheChanceThenToABetterResult) {
    SignInWithBoard();
    UserData& user = UserData::Instance();
    // 1002 alone on 102 at rank 12, skill 4: 2 x 50 + 2 x 25 = 150.
    user.GetSupporter(1002)->Rank()->SetValue(12);
    // Neither ratio is capped at 1: rank 12 of 6 counts twice, and so does skill 4 of 2.
    user.GetSupporter(1002)->SkillLevel()->SetValue(4);
    struct Case {
        std::int32_t result;
        bool skip;
        std::vector<std::string> labels;  // at the fill's end, then after pause and second fill
        std::vector<bool> marks;
    };
    // The reveal ends at the larger of the chance and the result times 100. Result 2 is 200, above
    // 150, so a second fill follows; result 1 is only 100, so the bar stays at 150. The skipped
    // case goes straight to the end value, and its first label is not read.
    const Case cases[] = {
        {2, false, {"150%", "200%"}, {true, true, true}},
        {1, false, {"150%", "150%"}, {true, true, false}},
        {2, true, {"200%", "200%"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Finished(c.result, {1002});
        MissionRewardMenu* menu = OpenReward(102);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->_chance, 150);
        if (c.skip) {
            Step(2);
            // A tap during the first fill jumps to the final state.
            menu->Trigger->OnClick();
        } else {
            // A tenth of a second past the first fill falls within the pause, before the second
            // fill can change the label.
            StepSeconds(menu->_firstLerpTime + 0.1f);
            EXPECT_EQ(Label(menu->_progressLabel), c.labels[0]);
            // With result 1 nothing more is to come, so the button is there already; with result 2
            // it waits for the second fill.
            EXPECT_EQ(Shown(menu->btnConfirm), c.result == 1);
        }
        StepSeconds(menu->_pauseTime + menu->_secondLerpTime + 0.2f);
        EXPECT_EQ(Label(menu->_progressLabel), c.labels[1]);
        EXPECT_EQ(Marks(menu), c.marks);
        EXPECT_TRUE(Shown(menu->btnConfirm));
        EXPECT_TRUE(Shown(menu->btnDouble));
        // The doubled claim's price beside the coin's icon.
        EXPECT_FALSE(Label(menu->_doubleCost).empty());
        const platform::GameObject* icon = menu->btnDouble->GetGameObject()->Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->ActiveInHierarchy());
        // The menu has to be gone before the next case opens it again.
        menu->unpopMe(true);
        Step(10);
    }
}

TEST_F(RewardRevealTest, ALowChanceMarksTheBaseRewardAndAMissingSupporterIsLeftOut) {
    SignInWithBoard();
    UserData& user = UserData::Instance();
    user.GetSupporter(1002)->Rank()->SetValue(1);
    user.GetSupporter(1002)->SkillLevel()->SetValue(1);
    // 555 is not among the player's supporters. Opening the menu drops it from the mission's own
    // list, so it takes no place in the view and adds nothing to the chance.
    Finished(0, {1002, 555});
    MissionRewardMenu* menu = OpenReward(102);
    ASSERT_NE(menu, nullptr);
    // (1 / 6) x 50 + (1 / 2) x 25 = 20.8: 21, and 555 is gone from the mission.
    EXPECT_EQ(menu->_chance, 21);
    EXPECT_EQ(Held(102)->Supporters()->Count(), 1);
    EXPECT_TRUE(Shown(menu->Supporter[0]));
    EXPECT_FALSE(Shown(menu->Supporter[1]));
    StepSeconds(menu->_firstLerpTime + 0.2f);
    // Result 0 is worth 0%, less than the chance, so the bar rests at 21%.
    EXPECT_EQ(Label(menu->_progressLabel), "21%");
    // The first mark is lit even though the chance is far below 100%.
    EXPECT_EQ(Marks(menu), (std::vector<bool>{true, false, false}));
}

TEST_F(RewardRevealTest, AnUnknownResultFetchesTheBoardFirstAndARefusalClosesTheMenu) {
    SignInWithBoard();
    const std::uint32_t id = Start({"1001"});
    // Completed by a direct call, so the server knows the result while the client's store has not
    // been told of it.
    ASSERT_TRUE(Calls()
                    .Post<Message::MissionMsg>("/UlmarchGame/Mission/Complete",
                                               {{"missionid", std::to_string(id)}})
                    .success());
    Held(id)->SetMissionReward(-1);  // the store has not heard the result
    Held(id)->MissionFlag()->SetValue(2);
    MissionRewardMenu* menu = OpenReward(id);
    ASSERT_NE(menu, nullptr);
    // The menu can exist while its opening still waits for the Get, so the checks below need the
    // opening to have ended.
    ASSERT_TRUE(StepUntil([] { return UI::UIManager::RunningOpens() == 0; }));
    EXPECT_EQ(Count(kGet), 1);
    EXPECT_NE(Held(id)->MissionReward(), -1);
    menu->unpopMe(true);
    Step(10);

    // The result has to be unknown again, or the menu would have no need to fetch and the refusal
    // would never come.
    Held(id)->SetMissionReward(-1);
    Answer(kGet, R"({"Success": false, "Message": "维护中"})");
    // OpenReward is not used here, because it waits for a menu to be found and this one is
    // expected to close.
    UI::UIManager::BaseInstance()->popMenu<MissionRewardMenu>(MissionRewardMenu::MenuName, {}, true,
                                                              {std::any(id)});
    ASSERT_TRUE(StepUntil([&] { return BarText() == "维护中"; }));
    // The message may appear before the menu has gone, so some frames pass before its absence is
    // checked.
    Step(10);
    EXPECT_EQ(Main->getMenu<MissionRewardMenu>(), nullptr);
}

}  // namespace
}  // namespace Orvex::Tasks::test
