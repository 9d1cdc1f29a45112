// The guild boss screens with a held guild and the full client: the boss menu's display, ranking,
// reset and challenge checks and page switching; the chest pages (trophy order, the apply queue and
// its place, withdrawing the last row); the ranking menu's own-guild tab; the entrance's looks; and
// the rules behind them (percentages, countdowns, damage positions).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/guild/GuildBossFixture.h"
#include "features/social/guild/boss/GuildBossLayout.h"
#include "features/social/guild/boss/GuildBossMenuItem.h"
#include "features/social/guild/boss/GuildBossMenuLayer.h"
#include "features/social/guild/boss/GuildBossMenuLogic.h"
#include "features/social/guild/boss/GuildBossRankMenuLogic.h"
#include "features/social/guild/boss/GuildBossRequests.h"
#include "features/social/guild/boss/GuildBossRules.h"
#include "features/social/guild/boss/GuildEntranceMenuLogic.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuLayout.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildTargets.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/HeroLayouts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Guild::test {
namespace {

using Data::UserData;
using platform::GameObject;

// Checks the guild boss screens against a guild record built in memory, so each test picks its own
// owner, boss health, activity and damage. The two rule tests call plain functions and need no
// fixture. The screen tests share a path: HoldGuild publishes the record, a menu is opened on it,
// buttons are pressed through their listeners, and labels, row names and request counts are
// compared. The record has to be in place before the menu opens. HoldGuild also clears the
// server's request log, so a count of zero afterwards shows that the screen used what it already
// had.
bool BossShown(GameObject* go) {
    return go != nullptr && go->ActiveInHierarchy();
}

std::string BossText(GameObject* root, const std::string& path) {
    GameObject* go = root != nullptr ? root->Find(path) : nullptr;
    auto* label = go != nullptr ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
}

// Invokes the listener directly, so a hidden button still reacts. Tests below use this to show
// that the handler checks the rules itself.
void BossPress(GameObject* target) {
    ASSERT_NE(target, nullptr);
    platform::ui::UiEventListener::Get(target)->onClick.Invoke(target);
}

// The names of the active children of a grid, in child order.
std::vector<std::string> RowNames(GameObject* grid) {
    std::vector<std::string> names;
    if (grid == nullptr)
        return names;
    platform::Transform* t = grid->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        // A removed row can remain a child for a while, so rows being destroyed are skipped along
        // with inactive ones.
        if (child->ActiveSelf() && !child->IsDestroying())
            names.push_back(child->Name());
    }
    return names;
}

// Builds one chest application. The time in seconds decides the order in the queue and in the
// record, so tests pass small numbers such as 50, 100 and 200 to place players.
Data::GuildRaidChestApplyData::OneApply Application(std::uint32_t player, std::uint32_t item,
                                                    std::int64_t seconds) {
    Data::GuildRaidChestApplyData::OneApply apply;
    apply.set_id(player);
    apply.set_itemid(item);
    apply.mutable_time()->set_seconds(seconds);
    return apply;
}

TEST(GuildBossRulesTest, PercentagesWholeNumbersAndCountdowns) {
    // A ratio above zero doesn't read as 0%: 0.004 is 0.4 percent and shows 1%, so a boss that is
    // barely alive still looks alive. Exact values stay as they are, with 0.01 giving 1% and not
    // 2%.
    const std::pair<float, const char*> percents[] = {{0.5f, "50%"},   {0.004f, "1%"},
                                                      {0.01f, "1%"},   {0.0f, "0%"},
                                                      {0.555f, "56%"}, {1.0f, "100%"}};
    for (const auto& [ratio, text] : percents)
        EXPECT_EQ(GuildBossRules::PercentText(ratio), text) << ratio;
    EXPECT_EQ(GuildBossRules::WholeText(1234.6), "1235");
    EXPECT_EQ(GuildBossRules::WholeText(1234.4), "1234");
    // An initial health of zero gives a ratio of 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(GuildBossRules::HpRatio(50, 0), 0.0f);
    // Both countdowns run to the next full hour. From 10:52:55 that is 7 minutes 5 seconds, shown
    // as "7:5" without padding, while the apply page rounds up to 8 whole minutes. From 10:00:20
    // the remaining 59:40 becomes 60, and 23:59:59 crosses midnight with one second left.
    const platform::DateTime late(2026, 3, 4, 10, 52, 55);
    EXPECT_EQ(GuildBossRules::TrophyCountdown(late), "7:5");
    EXPECT_EQ(GuildBossRules::ApplyCountdown(late), "8");
    EXPECT_EQ(GuildBossRules::ApplyCountdown(platform::DateTime(2026, 3, 4, 10, 0, 20)), "60");
    EXPECT_EQ(GuildBossRules::TrophyCountdown(platform::DateTime(2026, 3, 4, 23, 59, 59)), "0:1");
    // The year has two digits and the month and day are unpadded, but hour and minute are padded:
    // 9:05 becomes 09:05.
    EXPECT_EQ(GuildBossRules::DateLine(platform::DateTime(2026, 3, 4, 9, 5, 0), 10450, "申请"),
              "26年3月4日   09:05申请");
    // Levels count from 1, so level 2 picks the second prefix. Level 0 and a level past the end
    // give an empty string rather than reading outside the list.
    EXPECT_EQ(GuildBossRules::LevelPrefix({"[a]", "[b]"}, 2), "[b]");
    EXPECT_EQ(GuildBossRules::LevelPrefix({"[a]", "[b]"}, 3), "");
    EXPECT_EQ(GuildBossRules::LevelPrefix({"[a]", "[b]"}, 0), "");
}

TEST(GuildBossRulesTest, DamagePositionsAndRefusals) {
    Data::GuildBossFightProto raid;
    // Players 3 and 4 tie on 300 so that the order of equal damage is tested too. Sorted, the list
    // is 2, 3, 4, 1.
    const std::pair<std::uint32_t, float> damage[] = {{1, 50}, {2, 900}, {3, 300}, {4, 300}};
    for (const auto& [id, total] : damage) {
        auto* e = raid.add_damage();
        e->set_key(id);
        e->mutable_value()->set_totaldamage(total);
    }
    // The top player (2) left: positions 2 and 3 only, equal damage in the record's order.
    const auto top = GuildBossRules::TopPositions(raid, [](std::uint32_t id) { return id != 2; });
    // Places are counted before the filter removes anyone. Without player 2, places 2 and 3
    // remain, and player 1 in fourth place doesn't move up into the top three.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].Number, 2u);
    EXPECT_EQ(top[0].Id, 3u);
    EXPECT_EQ(top[1].Number, 3u);
    EXPECT_EQ(top[1].Id, 4u);
    // The ranking menu closes the ranks up instead.
    const auto self = GuildBossRules::SelfRows(raid, [](std::uint32_t id) { return id != 2; });
    // Here the filter comes first and numbering second: player 3 gets 1, player 4 gets 2 and
    // player 1 gets 3.
    ASSERT_EQ(self.size(), 3u);
    EXPECT_EQ(self[0].Number, 1u);
    EXPECT_EQ(self[2].Id, 1u);
    // Attempts are checked before the boss's health, so with neither left the answer is
    // NoAttempts.
    EXPECT_EQ(GuildBossRules::ChallengeRefusal(0, 0), GuildBossRules::Refusal::NoAttempts);
    EXPECT_EQ(GuildBossRules::ChallengeRefusal(1, 0), GuildBossRules::Refusal::Defeated);
    EXPECT_EQ(GuildBossRules::ChallengeRefusal(1, 5), GuildBossRules::Refusal::None);
}

class GuildBossScreensTest : public GuildBossFixture {
protected:
    // Ids 9001 and 9002 are members beside the player. 9003 has a cached name but isn't in the
    // member list, and kLeft is in neither.
    static constexpr std::uint32_t kGuild = 40;
    static constexpr std::uint32_t kOther = 9001;
    static constexpr std::uint32_t kLeft = 9100;  // in the fight, no longer a member

    // A held guild with its members cached and a running fight of boss 1; the chest lists are
    // taken as fetched.
    std::shared_ptr<Data::GuildInfo> HoldGuild(
        bool owner, float hp, std::uint32_t leftActive,
        std::vector<std::pair<std::uint32_t, float>> damage) {
        Data::GuildProto proto;
        proto.set_id(kGuild);
        proto.set_name("Oak");
        // A guild not owned by the player belongs to 9001, so the owner is still a listed member.
        proto.set_owner(owner ? characterId : kOther);
        proto.set_leftactive(leftActive);
        proto.set_currentbossid(1);
        proto.add_members(characterId);
        proto.add_members(kOther);
        proto.add_members(kOther + 1);
        auto* raid = proto.mutable_raid();
        raid->set_bossid(1);
        raid->set_bosshp(hp);
        // With a fixed pool of 10000 the `hp` argument reads as a share: 5000 is 50%, 2500 is 25%
        // and 40 is 0.4%.
        raid->set_bossinithp(10000);
        for (const auto& [id, total] : damage) {
            auto* e = raid->add_damage();
            e->set_key(id);
            e->mutable_value()->set_totaldamage(total);
        }
        // The members are cached before the record names them: a record naming uncached members
        // asks the server for them, and that answer would land at any later frame.
        Data::GuildProto bare = proto;
        bare.clear_members();
        auto guild = std::make_shared<Data::GuildInfo>(bare);
        for (std::uint32_t id : {characterId, kOther, kOther + 1, kOther + 2}) {
            auto m = std::make_shared<Message::GuildMemberMsg>();
            m->set_id(id);
            // One name contains markup, so the tests can tell whether a screen escapes player
            // names before drawing them.
            m->set_name(id == kOther ? "[b]Elm" : "m" + std::to_string(id));
            m->set_avatar("head_" + std::to_string(id));
            guild->LocalMemberMsgCache()[id] = m;
        }
        // The full record, members included, is applied only now that every member it names is in
        // the cache.
        guild->Update(proto);
        guild->IsNeedFetchLocalChestRewards()->SetValue(false);
        guild->IsNeedFetchLocalChestRewardRecord()->SetValue(false);
        // Published last, after the caches and flags are set, so whatever observes the current
        // guild sees a finished record.
        Data::GameManager::CurrentGuildInfo().SetValue(guild);
        UserData::Instance().GuildData()->Value()->ID()->SetValue(kGuild);
        UserData::Instance().GuildBossFightChance()->SetValue(2);
        // Drops everything logged up to here, so later request counts belong to the screen under
        // test.
        server.ClearRequests();
        return guild;
    }
    GuildBossMenuLogic* OpenBoss() {
        GuildBossMenuLogic* menu = nullptr;
        main->popMenu<GuildBossMenuLogic>(
            GuildBossMenuLogic::MenuName, [&](GuildBossMenuLogic* m) { menu = m; }, true);
        // A non-fatal check, since a fatal one can't be used in a function that returns a value.
        // If the menu doesn't open the result can be null, so callers check it before use.
        EXPECT_TRUE(StepUntil([&] { return menu != nullptr && menu->Initialized; }));
        Step(2);
        return menu;
    }
    static std::string BarText() {
        auto* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        return bar != nullptr ? BossText(bar->GetGameObject(), "Content") : "<none>";
    }
    // Null when no confirmation is open, which the tests use to show that a press was refused
    // without asking.
    static UI::CommonMenuLogic* Dialog() {
        return UI::GlobalMenuUIGroupManager::Instance()->getMenu<UI::CommonMenuLogic>();
    }
    static GuildBossMenuLayer* Page(GuildBossMenuLogic* menu, GuildBossMenuLogic::Layer layer) {
        GameObject* page = menu->LayerObject(layer);
        return page != nullptr ? page->GetComponent<GuildBossMenuLayer>() : nullptr;
    }
};

TEST_F(GuildBossScreensTest, TheMainPageDrawsTheBossTheTopMembersAndTheOwnersReset) {
    // The activity is one short of the 16000 a reset costs, and the four damage values are given
    // out of order so the sorting shows.
    const auto guild = HoldGuild(
        true, 40, 15999, {{characterId, 90}, {kOther, 500}, {kOther + 1, 300}, {kOther + 2, 50}});
    GuildBossMenuLogic* menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->BossId(), 1u);
    EXPECT_NE(menu->_bossName->Text(), "");
    EXPECT_TRUE(BossShown(menu->_progress->GetGameObject()));
    EXPECT_EQ(BossText(menu->_progress->GetGameObject(), "txt"), "1%");  // 0.4 % left
    EXPECT_FALSE(BossShown(menu->_victory));
    EXPECT_EQ(menu->_remainning->Text(), "2");
    EXPECT_EQ(menu->_active->Text(), "15999");
    // Four fighters, three rows.
    GameObject* grid = menu->_rankGrid->GetGameObject();
    // Sorted by damage the fighters are 500, 300, 90 and 50. The last, 9003, falls outside the
    // three rows.
    EXPECT_EQ(RowNames(grid),
              (std::vector<std::string>{std::to_string(kOther), std::to_string(kOther + 1),
                                        std::to_string(characterId)}));
    GameObject* elm = grid->Find(std::to_string(kOther));
    EXPECT_EQ(BossText(elm, "num"), "1");
    EXPECT_EQ(BossText(elm, "Name"), UI::NewUIText::EscapeMarkup("[b]Elm"));
    EXPECT_EQ(BossText(grid->Find(std::to_string(characterId)), "num"), "3");
    EXPECT_FALSE(BossShown(menu->_rankTip));
    // The members were cached by HoldGuild, so drawing their names asks the server for nothing.
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetMembers"), 0u);

    EXPECT_TRUE(BossShown(menu->_btnReset));
    BossPress(menu->_btnReset);
    // At 15999 the press ends in the floating bar's message and no dialog opens. One more point is
    // enough for the confirmation.
    EXPECT_EQ(BarText(), "活跃度不足，需花费16000的活跃度重置副本");
    EXPECT_EQ(Dialog(), nullptr);
    guild->LeftActive()->SetValue(16000);
    // The label follows the property at once; no frame is stepped between the change and this
    // check.
    EXPECT_EQ(menu->_active->Text(), "16000");
    BossPress(menu->_btnReset);
    ASSERT_NE(Dialog(), nullptr);
    // The record the reset's push brings, whenever it arrives, redraws the ranking from it.
    HoldGuild(true, 40, 0, {});
    Step(2);
    EXPECT_TRUE(RowNames(grid).empty());
    EXPECT_TRUE(BossShown(menu->_rankTip));
}

TEST_F(GuildBossScreensTest, AnUnreachableRaidRefreshStillOpensTheMenuFromTheHeldRecord) {
    const auto guild = HoldGuild(false, 2500, 0, {{kOther, 10}});
    // Nothing answers at this address, so the refresh made on opening fails and the menu has to
    // draw from the held record.
    rest->API().SetValue("http://127.0.0.1:1/UlmarchGame/");
    GuildBossMenuLogic* menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(BossText(menu->_progress->GetGameObject(), "txt"), "25%");
    EXPECT_EQ(RowNames(menu->_rankGrid->GetGameObject()),
              std::vector<std::string>{std::to_string(kOther)});
    // A boss the table lacks ends only the boss display; the menu keeps its ranking.
    guild->CurrentBossID()->SetValue(999);
    EXPECT_EQ(menu->BossId(), 999u);
    // Counts all children, hidden ones included, so the previous boss's rewards must be gone and
    // not merely switched off.
    EXPECT_EQ(menu->_rewardGrid->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(RowNames(menu->_rankGrid->GetGameObject()).size(), 1u);
}

TEST_F(GuildBossScreensTest, WithoutAGuildTheMenuClosesWithTheGuildText) {
    // Both the id and the record have to be cleared. With an id still set, the menu could fetch
    // the missing record from the server.
    UserData::Instance().GuildData()->Value()->ID()->SetValue(0);
    Data::GameManager::CurrentGuildInfo().SetValue(nullptr);
    main->popMenu(GuildBossMenuLogic::MenuName);
    ASSERT_TRUE(StepUntil([&] { return BarText() == "获取公会信息失败"; }));
    Step(3);
    // The menu closes itself, so it is looked up by name after a few frames instead of being kept
    // by pointer.
    EXPECT_EQ(main->getMenu(GuildBossMenuLogic::MenuName), nullptr);
}

TEST_F(GuildBossScreensTest, ResetFollowsOwnershipAndTheDefeatedBossShowsVictory) {
    // Zero health is what marks the boss as defeated: the victory sign replaces the health bar.
    auto guild = HoldGuild(true, 0, 0, {});
    GuildBossMenuLogic* menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(BossShown(menu->_victory));
    EXPECT_FALSE(BossShown(menu->_progress->GetGameObject()));
    EXPECT_TRUE(BossShown(menu->_rankTip));
    // The ranking shows Reset to the owner after opening; the next boss redraw hides it again.
    EXPECT_TRUE(BossShown(menu->_btnReset));
    EXPECT_TRUE(BossShown(menu->_btnChallenge));
    menu->InitBossInfo(guild->CurrentBossID()->Value());
    EXPECT_FALSE(BossShown(menu->_btnReset));
    EXPECT_FALSE(BossShown(menu->_btnChallenge));
    // The button is hidden by now, yet its handler still refuses with the reason, so the rule
    // doesn't depend on visibility.
    BossPress(menu->_btnChallenge);
    EXPECT_EQ(BarText(), "boss已被击败，无法挑战");
    // The boss is still defeated, but with no attempts left the attempts message wins, in the same
    // order as ChallengeRefusal.
    UserData::Instance().GuildBossFightChance()->SetValue(0);
    BossPress(menu->_btnChallenge);
    EXPECT_EQ(BarText(), "剩余次数不足，无法挑战");
    menu->unpopMe(false);
    Step(2);

    // 20000 activity would pay for a reset, so here Reset can be hidden only because the player
    // isn't the owner.
    guild = HoldGuild(false, 5000, 20000, {});
    menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(BossShown(menu->_btnReset));
    EXPECT_EQ(BossText(menu->_progress->GetGameObject(), "txt"), "50%");
    menu->InitBossInfo(1);
    EXPECT_FALSE(BossShown(menu->_btnReset));
}

TEST_F(GuildBossScreensTest, AChallengeJoinsAtOnceWithoutLoadoutsAndNotBeforeTheRaidManager) {
    HoldGuild(false, 5000, 0, {});
    GuildBossMenuLogic* menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    BossPress(menu->_btnChallenge);  // no raid manager yet: refused, logged
    int joined = 0;
    GuildRaidManager* raid = RaidManagerCounting(joined);
    // With no loadouts there is nothing to choose, so the same press joins directly, without a
    // chooser or a stepped frame.
    UserData::Instance().BattleConfig()->Clear();
    BossPress(menu->_btnChallenge);
    EXPECT_EQ(joined, 1);
    EXPECT_TRUE(raid->IsEntered());
    ASSERT_TRUE(raid->OnJoinSuccess) << "the accepted join starts the fight";
}

// With loadouts the challenge goes through the chooser, which starts on the remembered guild
// loadout (chosen, not only ticked); the fight is joined only once one is confirmed.
TEST_F(GuildBossScreensTest, WithLoadoutsTheChallengeJoinsThroughTheChooserFromTheRememberedOne) {
    Hero::HeroLayouts::RegisterAll();
    HoldGuild(false, 5000, 0, {});
    auto& user = UserData::Instance();
    // Two loadouts are needed because the second is the remembered one. If the first were used, a
    // chooser that ignored the memory and took the first would pass as well.
    ASSERT_GE(user.BattleConfig()->Count(), 2);
    const std::uint32_t remembered = (*user.BattleConfig())[1]->id();
    user.BattleCfgGuild()->SetValue(remembered);
    GuildBossMenuLogic* menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    int joined = 0;
    RaidManagerCounting(joined);
    BossPress(menu->_btnChallenge);
    Hero::ConfigSelectMenu* chooser = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        return (chooser =
                    UI::GlobalMenuUIGroupManager::Instance()->getMenu<Hero::ConfigSelectMenu>()) !=
               nullptr;
    }));
    // Gives a premature join a few frames to show up before the count is compared with zero.
    Step(3);
    EXPECT_EQ(joined, 0) << "nothing is joined before a loadout is chosen";
    EXPECT_EQ(chooser->SelectId(), remembered);
    // Confirming is the step that joins: the count goes from 0 to exactly 1.
    chooser->ClickConfirm();
    Step(2);
    EXPECT_EQ(joined, 1);
}

TEST_F(GuildBossScreensTest, HelpAndTrophyHideMainAndTheTrophyListsItemsInIdOrder) {
    HoldGuild(false, 5000, 0, {});
    GuildBossMenuLogic* menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    BossPress(menu->_btnHelp);
    Step(2);
    EXPECT_FALSE(BossShown(menu->LayerObject(GuildBossMenuLogic::Layer::Main)));
    GameObject* help = menu->LayerObject(GuildBossMenuLogic::Layer::Help);
    ASSERT_TRUE(BossShown(help));
    EXPECT_GT(help->Find("SV")->GetTransform()->ChildCount(), 1);
    BossPress(help->Find("btnReturn"));
    EXPECT_FALSE(BossShown(help));
    EXPECT_TRUE(BossShown(menu->LayerObject(GuildBossMenuLogic::Layer::Main)));

    BossPress(menu->_btnTrophy);
    Step(3);
    EXPECT_FALSE(BossShown(menu->LayerObject(GuildBossMenuLogic::Layer::Main)));
    GuildBossMenuLayer* trophy = Page(menu, GuildBossMenuLogic::Layer::Trophy);
    ASSERT_TRUE(trophy != nullptr && BossShown(trophy->GetGameObject()));
    std::vector<std::uint32_t> items;
    platform::Transform* grid = trophy->Grid()->GetTransform();
    for (int i = 0; i < grid->ChildCount(); ++i)
        items.push_back(
            grid->GetChild(i)->GetGameObject()->GetComponent<GuildBossMenuItem>()->ItemID);
    // An empty list counts as sorted, so it is ruled out before the order is checked.
    EXPECT_FALSE(items.empty());
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    // HoldGuild marked the chest list as already fetched, so opening the page must not ask for it
    // again.
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetRaidChestRewards"), 0u);
}

TEST_F(GuildBossScreensTest, TheQueueShowsThePlayersPlaceAndWithdrawingTheLastRowReturnsToTrophy) {
    auto guild = HoldGuild(false, 5000, 0, {});
    // A fatal check, because the next line dereferences the first entry.
    ASSERT_FALSE(guild->LocalChestRewards()->Items().empty());
    const std::uint32_t item = guild->LocalChestRewards()->begin()->first;
    guild->LocalChestRewards()->Find(item)->get()->SetValue(3);
    ASSERT_TRUE(guild->StoreApplication(Application(kOther, item, 100)));
    ASSERT_TRUE(guild->StoreApplication(Application(kLeft, item, 50)));  // left the guild: no row
    GuildBossMenuLogic* menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    BossPress(menu->_btnTrophy);
    Step(3);
    GuildBossMenuLayer* trophy = Page(menu, GuildBossMenuLogic::Layer::Trophy);
    GuildBossMenuItem* cell = nullptr;
    platform::Transform* grid = trophy->Grid()->GetTransform();
    for (int i = 0; i < grid->ChildCount(); ++i) {
        auto* c = grid->GetChild(i)->GetGameObject()->GetComponent<GuildBossMenuItem>();
        if (c->ItemID == item)
            cell = c;
    }
    ASSERT_NE(cell, nullptr);
    // The count includes the applicant who left the guild, although the queue page gives him no
    // row.
    EXPECT_EQ(cell->_desc->Text(), "剩余3件，已有2人申请");
    EXPECT_TRUE(BossShown(cell->_btnDetail));

    // The player applies (as the server's reply would record it): third in time, place 3.
    ASSERT_TRUE(guild->StoreApplication(Application(characterId, item, 200)));
    // The player's own application is held apart from the item's queue. The button text reads this
    // one, so storing the application in the queue alone wouldn't change it.
    guild->RewardApplyData()->Update(Application(characterId, item, 200));
    EXPECT_EQ(BossText(cell->_btnApply, "txt"), "已申请");
    BossPress(cell->_btnApply);  // already applied: opens the queue instead of a request
    Step(3);
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/RewardApply"), 0u);
    GuildBossMenuLayer* apply = Page(menu, GuildBossMenuLogic::Layer::Apply);
    ASSERT_TRUE(apply != nullptr && BossShown(apply->GetGameObject()));
    EXPECT_FALSE(BossShown(trophy->GetGameObject()));
    EXPECT_EQ(apply->InitedItemId(), item);
    // Rows are named by position, 5005 and then 5015. There are two rows while the place reads 3,
    // because the times 50, 100 and 200 still count the applicant who left.
    EXPECT_EQ(RowNames(apply->Grid()->GetGameObject()), (std::vector<std::string>{"5005", "5015"}));
    EXPECT_EQ(BossText(apply->GetGameObject(), "rank"), "当前排在3位");
    EXPECT_EQ(BossText(apply->GetGameObject(), "resourceCount"), "剩余3件");
    // The applicant who left withdraws: the place moves up without reopening the page.
    guild->WithdrawApplication(kLeft);
    EXPECT_EQ(BossText(apply->GetGameObject(), "rank"), "当前排在2位");
    // A new member's application adds a row after the last one.
    ASSERT_TRUE(guild->StoreApplication(Application(kOther + 1, item, 300)));
    Step(1);
    // Names grow by ten for each position, so the third row is 5025 and the existing rows keep
    // theirs.
    EXPECT_EQ(RowNames(apply->Grid()->GetGameObject()),
              (std::vector<std::string>{"5005", "5015", "5025"}));
    // With the other two gone the player's own row remains, which keeps the page open. Only
    // withdrawing that one sends the page back to the trophy list.
    guild->WithdrawApplication(kOther);
    guild->WithdrawApplication(kOther + 1);
    Step(1);
    EXPECT_TRUE(BossShown(apply->GetGameObject()));
    guild->WithdrawApplication(characterId);
    Step(2);
    EXPECT_FALSE(BossShown(apply->GetGameObject()));
    EXPECT_TRUE(BossShown(trophy->GetGameObject()));
}

TEST_F(GuildBossScreensTest, TheRecordListsMembersHandOutsNewestFirstAndANewOneOnTheNextFrame) {
    auto guild = HoldGuild(false, 5000, 0, {});
    const std::uint32_t item = guild->LocalChestRewards()->begin()->first;
    // Adds a finished hand-out to the held record. The calls below use the times 100, 300 and 200,
    // so the order of adding differs from the order of display.
    const auto record = [&](std::uint32_t player, std::int64_t seconds) {
        guild->LocalChestRewardRecord()->Add(
            std::make_shared<Data::GuildRaidChestApplyData>(Application(player, item, seconds)));
    };
    record(kOther, 100);
    record(kLeft, 300);  // no longer a member: not listed
    record(kOther + 1, 200);
    GuildBossMenuLogic* menu = OpenBoss();
    ASSERT_NE(menu, nullptr);
    BossPress(menu->_btnTrophy);
    Step(2);
    GuildBossMenuLayer* trophy = Page(menu, GuildBossMenuLogic::Layer::Trophy);
    BossPress(trophy->GetGameObject()->Find("Buttons/btnRecord"));
    Step(2);
    GameObject* page = menu->LayerObject(GuildBossMenuLogic::Layer::Record);
    ASSERT_TRUE(BossShown(page));
    EXPECT_FALSE(BossShown(trophy->GetGameObject()));
    GameObject* list = page->Find("SV/Grid");
    const auto names = [&] {
        std::vector<std::string> shown;
        for (const std::string& row : RowNames(list))
            shown.push_back(BossText(list->Find(row), "name"));
        return shown;
    };
    // Newest first would be 300, 200, 100. The entry at 300 belongs to someone who left, so 9002
    // at 200 leads and 9001 at 100 follows with its name escaped.
    EXPECT_EQ(names(), (std::vector<std::string>{"m9002", UI::NewUIText::EscapeMarkup("[b]Elm")}));
    record(characterId, 400);
    Step(1);
    EXPECT_EQ(names().size(), 3u);
    // The player's row uses the name from the user data, not the "m" plus id that HoldGuild put in
    // the member cache.
    EXPECT_EQ(names().front(),
              UI::NewUIText::EscapeMarkup(UserData::Instance().Name()->Value().value_or("")));
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetRaidChestRewardRecord"), 0u);
}

TEST_F(GuildBossScreensTest, TheRankingMenusOwnTabNumbersTheKnownFightersOnce) {
    // Two fighters tie on 1234.6, so the record's order decides and 9001 stays ahead of the
    // player.
    HoldGuild(false, 5000, 300, {{kOther, 1234.6f}, {characterId, 1234.6f}, {kOther + 1, 5}});
    GuildBossRankMenuLogic* menu = nullptr;
    main->popMenu<GuildBossRankMenuLogic>(
        GuildBossRankMenuLogic::MenuName, [&](GuildBossRankMenuLogic* m) { menu = m; }, true);
    ASSERT_TRUE(StepUntil([&] { return menu != nullptr && menu->Initialized; }));
    Step(3);
    GameObject* own = menu->_selfRankGrid->GetGameObject();
    ASSERT_NE(menu->_currentTab, nullptr);
    EXPECT_EQ(menu->_currentTab->GetGameObject()->Name(), "0");
    EXPECT_EQ(RowNames(own),
              (std::vector<std::string>{std::to_string(kOther), std::to_string(characterId),
                                        std::to_string(kOther + 1)}));
    EXPECT_EQ(BossText(own->Find(std::to_string(kOther)), "dmg"), "1235");
    // Tied fighters take separate ranks, so the third row is rank 3 and not 2.
    EXPECT_EQ(BossText(own->Find(std::to_string(kOther + 1)), "rank"), "3");
    EXPECT_EQ(menu->_active->Text(), "300");
    // The active toggle again starts nothing; tab "0" is built once per opening.
    const auto asked = server.CountRequests("/UlmarchGame/Guild/GetSomeMember");
    menu->_tabs[0]->SetValue(true);
    Step(2);
    EXPECT_EQ(RowNames(own).size(), 3u);
    // Compared with the count taken just before the toggle, not with zero, since opening the menu
    // may itself have asked for members.
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/GetSomeMember"), asked);
}

TEST_F(GuildBossScreensTest, TheEntranceShowsTheRankNeededTheBarAndTheVictory) {
    auto guild = HoldGuild(false, 5000, 0, {});
    // One level below the 50 needed, so the entrance shows the required level in place of the tip.
    UserData::Instance().CurrentLevel()->SetValue(49);
    GuildEntranceMenuLogic* entrance = nullptr;
    main->popMenu<GuildEntranceMenuLogic>(
        GuildEntranceMenuLogic::MenuName, [&](GuildEntranceMenuLogic* m) { entrance = m; }, true);
    ASSERT_TRUE(StepUntil([&] { return entrance != nullptr && entrance->Initialized; }));
    EXPECT_EQ(entrance->_level->Text(), "50");
    EXPECT_TRUE(BossShown(entrance->_level->GetGameObject()));
    EXPECT_FALSE(BossShown(entrance->_tip->GetGameObject()));
    EXPECT_EQ(entrance->_remainning->Text(), "2");
    entrance->unpopMe(false);
    Step(2);

    UserData::Instance().CurrentLevel()->SetValue(50);
    // Cleared so that the wait below is for the newly opened menu and not the one just closed.
    entrance = nullptr;
    main->popMenu<GuildEntranceMenuLogic>(
        GuildEntranceMenuLogic::MenuName, [&](GuildEntranceMenuLogic* m) { entrance = m; }, true);
    ASSERT_TRUE(StepUntil([&] { return entrance != nullptr && entrance->Initialized; }));
    EXPECT_EQ(BossText(entrance->_progress->GetGameObject(), "txt"), "50%");
    // The fight is copied, changed and then set as a new value. Editing the held one in place
    // would bypass SetValue, which is what tells the open entrance to redraw.
    auto fallen = std::make_shared<Data::GuildBossFightProto>(*guild->Raid()->Value());
    fallen->set_bosshp(0);
    guild->Raid()->SetValue(fallen);
    EXPECT_EQ(entrance->_tip->Text(), "胜利");
    EXPECT_TRUE(BossShown(entrance->_tip->GetGameObject()));
    EXPECT_FALSE(BossShown(entrance->_lock->Find("Mask")));
}

}  // namespace
}  // namespace Orvex::Guild::test
