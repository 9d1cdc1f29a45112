// The supporter detail: skill rows by evolution level and rank, voice lines, the attribute rows
// and the tower folds, the choice between the upgrade and evolution panels, and the detail menu's
// parameter, arrows and red dots.
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <vector>

#include "DetailFixture.h"
#include "data/gear/SupportUpgradeTable.h"
#include "features/gear/supporters/SupporterDetail.h"
#include "features/gear/supporters/SupporterDetailLayouts.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "features/gear/supporters/SupporterEvolveMenu.h"
#include "features/gear/supporters/SupporterUpgradeMenu.h"
#include "platform/ui/UiButton.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Supporters::test {
namespace {

using Config::SupportUpgradeTable;
using Data::UserData;

// Checks the view and its menu on records built in memory. Most tests change a SupporterData or a
// config row by hand and then read which objects are active or what their labels say.
class SupporterDetailTest : public DetailFixture {
protected:
    SupporterDetail* View() {
        // The layout is created under Cards, and the Init without arguments runs once before a
        // test gives the view an id or a record.
        SupporterDetail* view = SupporterDetailLayouts::AddDetailView(Cards, "Detail");
        view->Init();
        return view;
    }
    // The menu arrives through the callback, which writes to a local variable, so the frames are
    // stepped before that variable is read. The result is null if the menu did not open within
    // those ten frames.
    SupporterDetailMenuLogic* OpenDetail(UI::MenuBase::Param param) {
        SupporterDetailMenuLogic* opened = nullptr;
        Main->popMenu<SupporterDetailMenuLogic>(
            "SupporterDetailMenu", [&](SupporterDetailMenuLogic* m) { opened = m; }, true,
            std::move(param));
        Step(10);
        return opened;
    }
    // Builds a config row that is in no table. An active or passive id of 0 stands for no such
    // skill, and the captain skills keep the order given.
    static Config::OneSupporter Row(std::uint32_t active, std::uint32_t passive,
                                    std::vector<std::uint32_t> leaders) {
        Config::OneSupporter row;
        row.mutable_skill()->set_activeskill(active);
        row.mutable_skill()->set_passiveskill(passive);
        for (std::uint32_t id : leaders)
            row.mutable_skill()->add_leaderskill(id);
        return row;
    }
    std::vector<platform::GameObject*> Widgets(int count) {
        std::vector<platform::GameObject*> widgets;
        for (int i = 0; i < count; ++i)
            widgets.push_back(platform::GameObject::Create("Skill" + std::to_string(i), Cards));
        return widgets;
    }
    // Entries in _allAttr can be hidden, so only the active ones count as rows on screen.
    static std::vector<std::string> ShownRows(SupporterDetail* view) {
        std::vector<std::string> rows;
        for (const auto& entry : view->_allAttr) {
            if (entry->GetGameObject()->ActiveSelf())
                rows.push_back(entry->_num.Get(entry->GetGameObject())->Text());
        }
        return rows;
    }
};

TEST_F(SupporterDetailTest, SkillSlotsOpenByEvolutionLevelAndTheRankNeededAtExactlyThatLevel) {
    const Config::OneSupporter row = Row(5001, 5002, {5101, 5102});
    const auto widgets = Widgets(2);
    struct Case {
        // The passive skill opens at level 3 from rank 120, and above level 3 at any rank. So
        // 3/119 is closed, 3/120 and 4/0 are open, and 2/500 stays closed however high its rank.
        std::uint32_t level, rank;
        bool passiveOpen;
    } passive[] = {{3, 119, false}, {3, 120, true}, {4, 0, true}, {2, 500, false}};
    for (const Case& c : passive) {
        // The order of the arguments is skill level, rank, evolution level. The last two are both
        // plain numbers and easy to swap, and the loop's struct lists them the other way round.
        SupporterDetail::ShowSupporterSkill(row, widgets, 2, c.rank, c.level);
        EXPECT_TRUE(skills[widgets[0]].enabled) << c.level << "/" << c.rank;
        EXPECT_EQ(skills[widgets[0]].id, 5001u);
        EXPECT_EQ(skills[widgets[0]].level, 2u);
        EXPECT_EQ(skills[widgets[1]].enabled, c.passiveOpen) << c.level << "/" << c.rank;
        // A closed passive shows the rank it needs in its hint, and an open one has an empty hint.
        EXPECT_EQ(skills[widgets[1]].hint,
                  c.passiveOpen ? "" : UI::TranslationManager::FormatById(10838, 120));
    }
    struct Captain {
        // The first captain skill needs level 2 with rank 60, the second level 4 with rank 180. At
        // 4/179 only the first is open, at 5/0 both are, since the level is past either need, and
        // at 1/999 neither is.
        std::uint32_t level, rank;
        bool first, second;
    } captains[] = {{2, 59, false, false}, {2, 60, true, false}, {4, 179, true, false},
                    {4, 180, true, true},  {5, 0, true, true},   {1, 999, false, false}};
    for (const Captain& c : captains) {
        SupporterDetail::ShowSupporterCaptainSkill(row, widgets, c.rank, c.level);
        EXPECT_EQ(skills[widgets[0]].enabled, c.first) << c.level << "/" << c.rank;
        EXPECT_EQ(skills[widgets[1]].enabled, c.second) << c.level << "/" << c.rank;
        // Captain skills are shown at level 1 in every case, whether open or closed.
        EXPECT_EQ(skills[widgets[0]].level, 1u);
    }
}

TEST_F(SupporterDetailTest, ARowWithoutAnActiveSkillHidesTheSkillRow) {
    const auto widgets = Widgets(3);
    // The active id of 0 hides all three widgets even though the row has a passive skill.
    SupporterDetail::ShowSupporterSkill(Row(0, 5002, {}), widgets, 1, 1, 1);
    for (auto* widget : widgets)
        EXPECT_FALSE(widget->ActiveSelf());
    // No passive: the second widget alone hides; the third is left alone.
    for (auto* widget : widgets)
        widget->SetActive(true);
    SupporterDetail::ShowSupporterSkill(Row(5001, 0, {}), widgets, 1, 1, 1);
    EXPECT_TRUE(widgets[0]->ActiveSelf());
    EXPECT_FALSE(widgets[1]->ActiveSelf());
    EXPECT_TRUE(widgets[2]->ActiveSelf());
    // One captain skill for two widgets: the second hides.
    SupporterDetail::ShowSupporterCaptainSkill(Row(5001, 0, {5101}), widgets, 0, 1);
    // A closed skill keeps its widget: at level 1 this captain skill is not open yet, but it is
    // still shown. Only widgets with no skill behind them are hidden.
    EXPECT_TRUE(widgets[0]->ActiveSelf());
    EXPECT_FALSE(widgets[1]->ActiveSelf());
    // This widget was still active after the call before, so it is the captain call that hid it:
    // widgets past the end of the skill list are turned off.
    EXPECT_FALSE(widgets[2]->ActiveSelf());
}

TEST_F(SupporterDetailTest, VoiceLinesOpenWithTheOwnedSupportersLevelAndSkillLevel) {
    SupporterDetail* view = View();
    platform::GameObject* root = view->GetGameObject();
    // For each of the four lines, either the line or its tip must show, never both and never
    // neither. The lambda checks that on every call and returns which lines are open.
    const auto open = [&] {
        std::vector<bool> lines;
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_NE(Active(root, "Lines/Line" + n), Active(root, "Lines/Tip" + n));
            lines.push_back(Active(root, "Lines/Line" + n));
        }
        return lines;
    };
    // At level 2 with skill level 4 the first three lines are open. Raising the skill level to 5
    // opens the fourth.
    auto sd = OwnAt(1001, 2, 0, 4);
    view->Init(sd);
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, false}));
    sd->SkillLevel()->SetValue(5);
    view->Init(sd);
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, true}));
    // A preview record of a supporter not owned, and the same supporter shown by id.
    auto preview = std::make_shared<Data::SupporterData>();
    preview->SetID(1003);
    preview->SkillLevel()->SetValue(5);
    view->Init(preview);
    // The preview has the same skill level of 5 that opened the fourth line above, yet every line
    // is closed, because the player does not own 1003.
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false, false}));
    view->Init(1003u);
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false, false}));
    // Showing by id drops the record of the preview shown just before, so no stale supporter is
    // left behind.
    EXPECT_EQ(view->Supporter(), nullptr);
}

// A supporter shown by id that the player does not own has nothing to feed, evolve, take off or
// pass on: those parts show for a record only.
TEST_F(SupporterDetailTest, WhatChangesASupporterShowsForARecordOnly) {
    SupporterDetail* view = View();
    platform::GameObject* root = view->GetGameObject();
    const auto shown = [&] {
        return std::vector<bool>{Active(root, "Artifacts"),
                                 Active(root, "UpgradePanel") || Active(root, "EvolvePanel"),
                                 Active(root, "PassivePanel/btnShowInherit")};
    };
    view->Init(1003u);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    view->Init(OwnAt(1001, 3, 0));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    // The second showing by id proves that the parts are hidden again after a record had turned
    // them on, and not merely off from the start.
    view->Init(1003u);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(SupporterDetailTest, TheAttributeTableLeavesOut102And103AndTheTowerFoldsRaise) {
    SupporterDetail::Buffs buffs;
    buffs[100] = 50;
    buffs[102] = 7;
    buffs[103] = 8;
    buffs[110] = 20;
    buffs[160] = 0.25f;
    // The fold changes the map in place. Buff 160 at 0.25 raises 100 from 50 to 62.5 and 110 from
    // 20 to 25, and does not appear in the table itself.
    SupporterDetail::FoldTowerBuffs(buffs);
    EXPECT_EQ(SupporterDetail::TableBuffs(buffs),
              (std::map<std::uint32_t, float>{{100, 62.5f}, {110, 25}}));
    // 106 raises 105 only when 105 is there; else it stays.
    SupporterDetail::Buffs alone{{106, 0.5f}};
    SupporterDetail::FoldTowerBuffs(alone);
    EXPECT_EQ(alone.count(106), 1u);
    SupporterDetail::Buffs both{{105, 10}, {106, 0.5f}};
    SupporterDetail::FoldTowerBuffs(both);
    // 10 raised by half is 15, and 106 has no row of its own once it has been applied.
    EXPECT_EQ(SupporterDetail::TableBuffs(both), (std::map<std::uint32_t, float>{{105, 15}}));
}

TEST_F(SupporterDetailTest, APreviewRecordGetsAnEmptyTableAndNoCombatPower) {
    SupporterDetail* view = View();
    auto preview = std::make_shared<Data::SupporterData>();
    preview->SetID(1003);
    view->Init(preview);
    // The preview has an id but does not belong to the player, so no attributes are listed and the
    // power reads "0" rather than being blank.
    EXPECT_TRUE(ShownRows(view).empty());
    EXPECT_EQ(Text(view->GetGameObject(), "CombatPoint"), "0");
    // An owned supporter gets rows and a power.
    view->Init(OwnAt(1001, 3, 0));
    EXPECT_FALSE(ShownRows(view).empty());
    EXPECT_NE(Text(view->GetGameObject(), "CombatPoint"), "0");
}

TEST_F(SupporterDetailTest, TheCombatPowerReadsAfterItsCaptionOnOneLine) {
    SupporterDetail* view = View();
    view->Init(OwnAt(1001, 3, 0));
    platform::GameObject* root = view->GetGameObject();
    ASSERT_EQ(Text(root, "CombatPointCaption"), "战力");
    auto* caption = root->Find("CombatPointCaption")->GetComponent<platform::ui::UiLabel>();
    auto* number = root->Find("CombatPoint")->GetComponent<platform::ui::UiLabel>();
    // Positions are taken as label centres, so half a width is added or taken off to get the
    // facing edges. The comparison also needs both labels to sit under the same parent.
    const auto& at = caption->GetTransform()->LocalPosition();
    const auto& to = number->GetTransform()->LocalPosition();
    EXPECT_EQ(at.y, to.y);
    EXPECT_LE(at.x + caption->Width() / 2.0f, to.x - number->Width() / 2.0f);
}

TEST_F(SupporterDetailTest, TheEvolutionPanelShowsOnceTheExpReachesTheLevelsCapBelowTheTop) {
    SupporterDetail* view = View();
    platform::GameObject* root = view->GetGameObject();
    // Level 1 tops out at rank 3, below the hero's cap.
    const std::uint32_t cap = SupportUpgradeTable::Instance()->GetNeededExpByRank(3, 3);
    // One exp short of the cap, which makes the next change of a single point the one that swaps
    // the panels.
    auto sd = OwnAt(1001, 1, cap - 1);
    view->Init(sd);
    EXPECT_TRUE(Active(root, "UpgradePanel"));
    EXPECT_FALSE(Active(root, "EvolvePanel"));
    // Only the value is set, with no new Init: the view follows the record's exp, and below also
    // its level, by itself.
    sd->Exp()->SetValue(cap);
    EXPECT_FALSE(Active(root, "UpgradePanel"));
    EXPECT_TRUE(Active(root, "EvolvePanel"));
    sd->Level()->SetValue(4);  // the highest level: potions only
    EXPECT_TRUE(Active(root, "UpgradePanel"));
    EXPECT_FALSE(Active(root, "EvolvePanel"));
}

TEST_F(SupporterDetailTest, TheMenuTakesAnIdOrARecordAndNothingElse) {
    OwnAt(1001, 3, 0);
    // The braces fix the type as unsigned. The same number as an int is not taken, as the last
    // part of this test shows.
    auto* byId = OpenDetail({std::uint32_t{1001}});
    ASSERT_NE(byId, nullptr);
    ASSERT_NE(byId->Detail()->Supporter(), nullptr);
    EXPECT_EQ(byId->Detail()->Supporter()->ID(), 1001u);
    EXPECT_EQ(byId->Current(), 1001u);
    EXPECT_TRUE(byId->Detail()->TabDetail()->Active());
    EXPECT_NE(byId->TabUpgrade.Get(), nullptr);
    EXPECT_NE(byId->expPotion1.Get(), nullptr);
    // The artifact reset buttons take a slot's artifact off: artifact id 0.
    std::vector<std::array<std::uint32_t, 3>> resets;
    // The seam is replaced so that the request is recorded here with its arguments.
    SupporterCardSeams::Current().RequestEquipSupporterArtifact =
        [&](std::uint32_t id, std::uint32_t artifact, std::uint32_t slot) {
            resets.push_back({id, artifact, slot});
        };
    // The buttons are indexed from 0 and the slots numbered from 1, so button 2 resets slot 3.
    byId->Detail()->_btnReset[2]->OnClick();
    EXPECT_EQ(resets, (std::vector<std::array<std::uint32_t, 3>>{{1001, 0, 3}}));
    EXPECT_FALSE(byId->Detail()->_btnResetGodWord->GetGameObject()->ActiveSelf());
    // The menu is closed and given time to finish, because the next part opens the same menu again
    // with another parameter.
    byId->unpopMe();
    Step(30);

    auto preview = std::make_shared<Data::SupporterData>();
    preview->SetID(1004);
    auto* byRecord = OpenDetail({preview});
    ASSERT_NE(byRecord, nullptr);
    // The view holds the very record it was given, not a copy, so later changes to that record
    // reach it.
    EXPECT_EQ(byRecord->Detail()->Supporter(), preview);
    byRecord->unpopMe();
    Step(30);

    auto* other = OpenDetail({1001});  // an int, not an unsigned id
    // A parameter of the wrong type still opens the menu. It just has neither a record nor a
    // config row.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Detail()->Supporter(), nullptr);
    EXPECT_EQ(other->Detail()->Config(), nullptr);
    // No record: logged, the view kept.
    other->Detail()->Init(std::shared_ptr<Data::SupporterData>());
    EXPECT_TRUE(Logged("supporterdetail 输入支援者数据为null"));
    EXPECT_EQ(other->Detail()->Config(), nullptr);
}

TEST_F(SupporterDetailTest, TheArrowsWrapAroundTheOrderAndTheTabSetsTheMenuState) {
    auto* menu = OpenDetail({std::uint32_t{1002}});
    ASSERT_NE(menu, nullptr);
    // From 1002 the steps go to 1003, past the end to 1001, and back past the start to 1003.
    menu->InitOrder({1001, 1002, 1003});
    menu->Switch(1);
    EXPECT_EQ(menu->Current(), 1003u);
    menu->Switch(1);
    EXPECT_EQ(menu->Current(), 1001u);
    menu->Switch(-1);
    EXPECT_EQ(menu->Current(), 1003u);
    menu->InitOrder({1004, 1005});  // the shown id is not in the list
    // With the shown id missing from the list, a step forward starts at the first entry.
    menu->Switch(1);
    EXPECT_EQ(menu->Current(), 1004u);
    menu->InitOrder({1004, 1005});
    // 1004 is shown by now and is first in the list, so this step back wraps to the last entry.
    menu->Switch(-1);
    EXPECT_EQ(menu->Current(), 1005u);
    // Compares addresses: the view points at the table's own row and does not copy it.
    EXPECT_EQ(menu->Detail()->Config(),
              &Config::SupportTable::Instance()->GetSupporterConfigById(1005));

    menu->Detail()->TabUpgrade()->SetTabState(true);
    EXPECT_EQ(menu->state, 1);
    menu->Detail()->TabDetail()->SetTabState(true);
    EXPECT_EQ(menu->state, 0);
}

TEST_F(SupporterDetailTest, RedDotsFollowTheTeamSlotThatHoldsTheShownSupporter) {
    auto sd = OwnAt(1001, 3, 0);
    // Puts the supporter in team slot 2. That slot number shows up in the condition ids expected
    // below, such as 1402 and 1412.
    UserData::Instance().Supporter(2)->SetValue(sd);
    auto* menu = OpenDetail({std::uint32_t{1001}});
    ASSERT_NE(menu, nullptr);
    const auto first = [](const platform::WeakRef<UI::RedPointHelper>& helper) {
        return static_cast<std::int32_t>(helper->Conditions().at(0));
    };
    for (const auto& helper : menu->_upgradeHelpers)
        EXPECT_EQ(first(helper), 1402);
    for (const auto& helper : menu->_evolveHelpers)
        EXPECT_EQ(first(helper), 1412);
    for (const auto& helper : menu->_skillUpgradeHelpers)
        EXPECT_EQ(first(helper), 1452);
    std::vector<std::int32_t> artifacts;
    for (const auto& helper : menu->_artifactHelpers)
        artifacts.push_back(first(helper));
    // One condition for each artifact place, three apart, all for team slot 2. The equip dot below
    // gathers these four and adds 1472.
    EXPECT_EQ(artifacts, (std::vector<std::int32_t>{14402, 14405, 14408, 14411}));
    std::vector<std::int32_t> equip;
    for (auto condition : menu->_equipHelper->Conditions())
        equip.push_back(static_cast<std::int32_t>(condition));
    EXPECT_EQ(equip, (std::vector<std::int32_t>{14402, 14405, 14408, 14411, 1472}));
    EXPECT_TRUE(menu->_upgradeHelper->GetGameObject()->ActiveSelf());

    // A supporter in no team slot: every dot hidden.
    OwnAt(1003, 1, 0);
    // The menu stays open while the supporter changes, so the dots have to be worked out again on
    // a switch and not only when the menu opens.
    menu->InitOrder({1001, 1003});
    menu->Switch(1);
    EXPECT_FALSE(menu->_upgradeHelper->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(menu->_equipHelper->GetGameObject()->ActiveSelf());
    for (const auto& helper : menu->_artifactHelpers)
        EXPECT_FALSE(helper->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Supporters::test
