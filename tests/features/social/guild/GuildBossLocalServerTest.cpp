// The guild boss screens on the local server with the full client (Ann, the guild's owner) and a
// protocol peer (Bob): both fight and report, the boss menu shows the boss, its bar and both names,
// the ranking menu fills both tabs, a chest application of each lands in the client's queue in
// order, and the owner's reset with 16000 activity points redraws the ranking. A PNG of the menu
// is written.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/guild/GuildBossFixture.h"
#include "features/social/guild/boss/GuildBossLayout.h"
#include "features/social/guild/boss/GuildBossMenuItem.h"
#include "features/social/guild/boss/GuildBossMenuLayer.h"
#include "features/social/guild/boss/GuildBossMenuLogic.h"
#include "features/social/guild/boss/GuildBossRankMenuLogic.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuLayout.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "features/social/guild/records/GuildTargets.h"
#include "net/OXTCPManager.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/PopupMenus.h"

namespace Orvex::Guild::test {
namespace {

using Data::UserData;
using platform::GameObject;

// One long scenario walks a guild boss fight from guild creation to the owner's reset, with two
// players against a single local server. Ann acts through the real client, so her effects are read
// from menus. Bob is a bare session, so his effects are read from replies and from the pushes his
// socket receives. The helpers here read a label, list a grid's live rows and fire a click, while
// the fixture adds the raid join and the damage report. The steps build on each other: a fight
// needs the guild, the ranking needs both reports, and the queue needs both applications.
std::string ServerBossText(GameObject* root, const std::string& path) {
    GameObject* go = root != nullptr ? root->Find(path) : nullptr;
    auto* label = go != nullptr ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
}

// Rows that are inactive or already marked for destruction are left out, because they can still
// hang under the grid after a redraw. A null grid gives an empty list, the same answer as a grid
// with no rows.
std::vector<std::string> ServerBossRows(platform::ui::UiGrid* grid) {
    std::vector<std::string> names;
    if (grid == nullptr)
        return names;
    platform::Transform* t = grid->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        if (child->ActiveSelf() && !child->IsDestroying())
            names.push_back(child->Name());
    }
    return names;
}

// Fires the click listener directly, without a pointer or a hit test. The fatal check on null
// leaves only this helper, so the calling test carries on after recording the failure.
void ServerBossPress(GameObject* target) {
    ASSERT_NE(target, nullptr);
    platform::ui::UiEventListener::Get(target)->onClick.Invoke(target);
}

class GuildBossServerTest : public GuildBossFixture {
protected:
    // The reply arrives through a callback while frames are stepped, so the wait is for `joined`
    // to turn true. A refusal and a missing reply look alike here: both return false.
    bool JoinRaid(Net::OXTCPManager* socket) {
        bool joined = false;
        Guild::JoinGuildRaid(*socket, 0,
                             [&](const Message::GuildRaidMsg& r) { joined = r.success(); });
        StepUntil([&] { return joined; });
        return joined;
    }
    // A template because the fixture itself and Bob's session both offer the same `Post`, so one
    // body reports for either player. Damage travels as a JSON string inside the form: 6000
    // becomes {"TotalDamage":6000}.
    template <class Session>
    static void Report(Session& session, int damage) {
        const auto reply = session.template Post<Message::CommonMsgWithParam>(
            "/UlmarchGame/Guild/Report",
            {{"bossid", "1"},
             {"damage", R"({"TotalDamage":)" + std::to_string(damage) + "}"},
             {"battleRecord", ""},
             {"battleRecordVs", ""}});
        EXPECT_TRUE(reply.success()) << reply.message();
    }
};

TEST_F(GuildBossServerTest, TwoFightersReportApplyForTheChestAndTheOwnerResets) {
    // Ann's guild, Bob accepted into it, a fight of boss 1 at its first difficulty.
    GiveDiamonds(characterId, 100);
    const auto created = Post<Message::CommonMsgWithParam>(
        "/UlmarchGame/Guild/Create", {{"name", "Oak"}, {"avatar", "Guild_3"}});
    ASSERT_TRUE(created.success()) << created.message();
    // The create reply carries the new guild as JSON in its parameter. Its id is needed as a
    // number for the database and the client record, and as text for the request forms.
    const std::uint32_t guildId =
        Data::SchemaCodec::ParseJson<Data::GuildProto>(created.param()).id();
    const std::string gid = std::to_string(guildId);
    auto bob = std::make_unique<TestSupport::LocalServerSession>(server);
    const auto bobCreated = bob->SignInAndCreate("bob", R"({"Name":"Bob"})");
    ASSERT_TRUE(bobCreated.success());
    // For a new character the reply's message is the character id. It serves below as the id to
    // accept and as the name of Bob's ranking row.
    const std::string bobId = bobCreated.message();
    ASSERT_TRUE(
        bob->Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/Join", {{"guildId", gid}})
            .success());
    // Membership takes two requests: Bob's join first, then the owner's acceptance naming him. The
    // acceptance has nothing to act on if the order is swapped.
    ASSERT_TRUE(Post<Message::CommonMsgWithParamList>("/UlmarchGame/Guild/Accept",
                                                      {{"otherId", bobId}, {"oneKey", "false"}})
                    .success());
    ASSERT_TRUE(Post<Message::CommonMsg>("/UlmarchGame/Guild/StartBossFight",
                                         {{"guildId", gid}, {"difficulty", "0"}})
                    .success());
    // The activity a reset costs, set in the server's guild store.
    server.State().Execute("UPDATE guilds SET left_active = 16000 WHERE id = ?",
                           {std::int64_t{guildId}});

    ASSERT_TRUE(JoinRaid(Net::OXTCPManager::Instance()));
    Report(*this, 6000);
    platform::rx::CompositeDisposable bobSubscriptions;
    std::vector<std::uint8_t> bobPushes;
    Net::OXTCPManager* bobSocket = bob->ConnectSocket(bobSubscriptions);
    ASSERT_NE(bobSocket, nullptr);
    // Each push's command number is kept from before Bob joins the raid, so the later wait for 197
    // can't miss one that arrives early.
    bobSocket->PushCommandObservable()
        .Subscribe(
            [&](const Net::OXTCPManager::PushCommand& push) { bobPushes.push_back(push.Cmd); })
        .AddTo(bobSubscriptions);
    ASSERT_TRUE(JoinRaid(bobSocket));
    Report(*bob, 3000);
    // The token is a static shared by both players' sockets in this process. It is set back to the
    // client's own once Bob is connected, so what follows runs as Ann.
    Net::OXTCPManager::Token = token;

    // The client's record comes with the menu's opening.
    UserData::Instance().GuildData()->Value()->ID()->SetValue(guildId);
    Data::GameManager::CurrentGuildInfo().SetValue(nullptr);
    UserData::Instance().GuildBossFightChance()->SetValue(2);
    GuildBossMenuLogic* menu = nullptr;
    main->popMenu<GuildBossMenuLogic>(
        GuildBossMenuLogic::MenuName, [&](GuildBossMenuLogic* m) { menu = m; }, true);
    ASSERT_TRUE(StepUntil([&] { return menu != nullptr && menu->Initialized; }));
    // An initialised menu may still lack its ranking, so the two rows get their own wait before
    // anything is compared.
    ASSERT_TRUE(StepUntil([&] { return ServerBossRows(menu->_rankGrid).size() == 2; }));
    Step(2);
    EXPECT_EQ(menu->BossId(), 1u);
    // The reports add up to 6000 + 3000 = 9000, and the bar shows what is left: 10%, as 1000 of
    // 10000 would give.
    EXPECT_EQ(ServerBossText(menu->_progress->GetGameObject(), "txt"), "10%");
    // Rows are named by player id and ordered by damage, so Ann's 6000 stands above Bob's 3000.
    EXPECT_EQ(ServerBossRows(menu->_rankGrid),
              (std::vector<std::string>{std::to_string(characterId), bobId}));
    EXPECT_EQ(ServerBossText(menu->_rankGrid->GetGameObject()->Find(bobId), "Name"), "Bob");
    EXPECT_EQ(menu->_active->Text(), "16000");
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/guild-boss-menu.png",
                                       platform::ui::UiSnapshot::Render());

    // The chest: Ann applies for the first item; Bob hears push 197 and applies too.
    ServerBossPress(menu->_btnTrophy);
    auto* trophy =
        menu->LayerObject(GuildBossMenuLogic::Layer::Trophy)->GetComponent<GuildBossMenuLayer>();
    ASSERT_TRUE(StepUntil([&] { return !ServerBossRows(trophy->Grid()).empty(); }));
    Step(2);
    auto* cell = trophy->Grid()
                     ->GetTransform()
                     ->GetChild(0)
                     ->GetGameObject()
                     ->GetComponent<GuildBossMenuItem>();
    // The item id is taken from the first cell rather than written down, so the test holds
    // whichever item the chest lists first.
    const std::uint32_t item = cell->ItemID;
    ServerBossPress(cell->_btnApply);
    const auto guild = GuildReplies::Current();
    // Ann's application must be recorded before Bob sends his. That order makes her first in the
    // queue, which the place text below relies on.
    ASSERT_TRUE(StepUntil([&] { return guild->RewardApplyData()->ItemID()->Value() == item; }));
    ASSERT_TRUE(StepUntil([&] { return std::count(bobPushes.begin(), bobPushes.end(), 197) > 0; }));
    ASSERT_TRUE(
        bob->Post<Message::CommonMsgWithParam>("/UlmarchGame/Guild/RewardApply",
                                               {{"itemid", std::to_string(item)}, {"type", "1"}})
            .success());
    ServerBossPress(cell->_btnApply);  // applied: opens the queue
    auto* apply =
        menu->LayerObject(GuildBossMenuLogic::Layer::Apply)->GetComponent<GuildBossMenuLayer>();
    ASSERT_TRUE(StepUntil([&] { return ServerBossRows(apply->Grid()).size() == 2; }));
    // Queue rows are named by position, not by player: 5005 is the first and 5015 the second, so
    // Bob's later application is looked up under 5015.
    EXPECT_EQ(ServerBossText(apply->Grid()->GetGameObject()->Find("5015"), "name"), "Bob");
    EXPECT_EQ(ServerBossText(apply->GetGameObject(), "rank"), "当前排在1位");

    // The ranking menu: both tabs fill.
    ServerBossPress(apply->GetGameObject()->Find("Buttons/btnReturn"));
    ServerBossPress(menu->_btnRank);
    GuildBossRankMenuLogic* ranking = nullptr;
    // The button opens this menu without handing back a pointer, so it is looked up again on each
    // step until it exists and is initialised.
    ASSERT_TRUE(StepUntil([&] {
        ranking = main->getMenu<GuildBossRankMenuLogic>();
        return ranking != nullptr && ranking->Initialized;
    }));
    ASSERT_TRUE(StepUntil([&] { return ServerBossRows(ranking->_selfRankGrid).size() == 2; }));
    ranking->_tabs[1]->SetValue(true);
    ASSERT_TRUE(StepUntil([&] { return ServerBossRows(ranking->_allRankGrid).size() == 2; }));
    EXPECT_EQ(ServerBossText(ranking->_allRankGrid->GetGameObject()->Find(bobId), "dmg"), "3000");
    ranking->unpopMe(false);
    Step(2);

    // The owner resets for 16000: the fight ends and the ranking redraws empty.
    menu = nullptr;
    // The pointer was cleared just before, so the wait below can't be satisfied by the earlier
    // menu instance.
    main->popMenu<GuildBossMenuLogic>(
        GuildBossMenuLogic::MenuName, [&](GuildBossMenuLogic* m) { menu = m; }, true);
    ASSERT_TRUE(StepUntil([&] { return menu != nullptr && menu->Initialized; }));
    // Both rows must be present before the reset; otherwise the empty ranking checked afterwards
    // would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return ServerBossRows(menu->_rankGrid).size() == 2; }));
    Step(2);
    ServerBossPress(menu->_btnReset);
    auto* dialog = UI::GlobalMenuUIGroupManager::Instance()->getMenu<UI::CommonMenuLogic>();
    ASSERT_NE(dialog, nullptr);
    // The reset button only opens a confirmation. Pressing OK is what sends the request.
    dialog->BtnOKClicked(nullptr);
    ASSERT_TRUE(StepUntil([&] { return menu->_rankTip->ActiveInHierarchy(); }));
    EXPECT_TRUE(ServerBossRows(menu->_rankGrid).empty());
    // The reset costs all the activity stored earlier: 16000 - 16000 = 0. The record fetched
    // before the reset is the one watched, so it has to be updated in place.
    ASSERT_TRUE(StepUntil([&] { return guild->LeftActive()->Value() == 0; }));
    // The server counts the request once it has answered it; its push can come before that.
    ASSERT_TRUE(
        StepUntil([&] { return server.CountRequests("/UlmarchGame/Guild/ResetBossFight") > 0; }));
    // The wait above accepts one or more requests; this check then rules out a second one from the
    // single confirmation.
    EXPECT_EQ(server.CountRequests("/UlmarchGame/Guild/ResetBossFight"), 1u);
}

}  // namespace
}  // namespace Orvex::Guild::test
