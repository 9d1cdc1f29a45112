// The full client and a second player on the local server: follows, greetings and the relation
// and interaction pushes both ways, the summary fetches, the profile changes, floor help, and a
// mail from its push to its collection and deletion in the mail menu.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <variant>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "features/social/encounters/EncounterRequests.h"
#include "features/social/friends/FriendRecords.h"
#include "features/social/friends/FriendRequests.h"
#include "features/social/friends/FriendSocketRequests.h"
#include "features/social/mail/MailDetail.h"
#include "features/social/mail/MailItemLogic.h"
#include "features/social/mail/MailMenuLayout.h"
#include "features/social/mail/MailMenuLogic.h"
#include "features/social/mail/MailRequests.h"
#include "net/OXTCPManager.h"
#include "net/PushTable.h"
#include "framework/schema/SchemaCodec.h"
#include "state/updates/PlayerPushes.h"
#include "ui/text/NewUIText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiSprite.h"
#include "data/core/ItemTable.h"
#include "features/social/SocialServerFixture.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Social::test {
namespace {

using Data::FriendData;
using Data::UserData;
using Friends::FriendRecords;

// These tests drive the client through its own request functions and menu objects, then compare
// three places that must agree: the client's UserData model, the server's stored record and, where
// a second player is involved, the frames his bare socket received. A request only queues work, so
// a test captures the reply in a local and runs StepUntil until it arrives before it checks
// results. SignIn has to run before anything uses rest or characterId, and JoinPeer before bob,
// peer or bobId are touched. The last test needs neither, because it feeds push bytes straight
// into the dispatch table.
constexpr std::uint32_t kFriendCoin = 100018;

TEST_F(SocialServer, FollowGreetAndFollowBackReachBothPlayers) {
    JoinPeer();
    SignIn();
    UserData& user = UserData::Instance();

    bool followed = false;
    // Param "1" turns the follow on. The callback only notes success, and the wait below lets the
    // model be read after the reply has been applied.
    Friends::Get(*rest, bobId, FriendRecords::ActFollow, "1",
                 [&](const Message::CommonMsg& reply) { followed = reply.success(); });
    ASSERT_TRUE(StepUntil([&] { return followed; }));
    auto bobRecord = FriendRecords::Find(user, bobId);
    ASSERT_TRUE(bobRecord);
    // One follow is seen from two sides. Ann's record of Bob becomes Follow, while the push Bob
    // receives carries Fans together with Ann's id as the sender.
    EXPECT_EQ(bobRecord->Relation(), FriendData::Follow);
    EXPECT_EQ(user.TotalFollowers()->Value(), 1);
    // The summary missing from the cache is fetched after a follow.
    ASSERT_TRUE(StepUntil([&] { return FriendRecords::HasSummary(bobId); }));
    ASSERT_TRUE(StepUntil([&] { return !peer->Bodies(15).empty(); }));
    const auto told = Data::SchemaCodec::ParseBinary<Message::FriendMsg>(peer->Bodies(15)[0]);
    EXPECT_EQ(told.senderid(), characterId);
    EXPECT_EQ(told.param(), FriendData::Fans);

    // The balance is taken before the greeting, so the check below measures only what the greeting
    // added: coins + 6, whatever the sample record already held.
    const std::int64_t coins = user.GetItemCount(kFriendCoin);
    bool greeted = false;
    Data::ItemProto gained;
    // Greet hands back the reply together with the gained item. By the time the callback has run,
    // the coins, Bob's intimacy and the greeting count in the model have all moved, so they are
    // checked without further steps. Bob's own notice is push 16 and travels separately, hence the
    // extra wait for it.
    Friends::Greet(*rest, bobId,
                   [&](const Message::CommonMsgWithParam& reply, const Data::ItemProto& item) {
                       greeted = reply.success();
                       gained = item;
                   });
    ASSERT_TRUE(StepUntil([&] { return greeted; }));
    EXPECT_EQ(gained.id(), kFriendCoin);
    EXPECT_EQ(user.GetItemCount(kFriendCoin), coins + 6);
    EXPECT_EQ(bobRecord->Intimacy()->Value(), 2);
    EXPECT_EQ(user.GreetCount()->Value(), 1);
    ASSERT_EQ(user.Interactions()->Count(), 1);
    ASSERT_TRUE(StepUntil([&] { return !peer->Bodies(16).empty(); }));

    // Bob follows back: push 15 makes him a friend on the client.
    EXPECT_TRUE(bob->Post<Message::CommonMsg>(
                       "/UlmarchGame/Friend/Get",
                       {{"id", std::to_string(characterId)}, {"act", "4"}, {"param", "1"}})
                    .success());
    // Nothing on the client asked for this change, so the relation can only move through the push.
    // It goes from Follow to Friend on the record object found earlier, which shows that the push
    // updates that record in place.
    ASSERT_TRUE(StepUntil([&] { return bobRecord->Relation() == FriendData::Friend; }));

    // The relation list caches its summaries; a search for nobody caches nothing.
    Data::GameManager::AllFriendData().clear();
    bool listed = false;
    // The callback ignores the message because the summary cache, emptied just before, is what the
    // next check reads.
    Friends::GetAllFriendDataSimple(*rest, 0,
                                    [&](const Message::SeveralPlayerMsg&) { listed = true; });
    ASSERT_TRUE(StepUntil([&] { return listed; }));
    EXPECT_TRUE(FriendRecords::HasSummary(bobId));
    // An optional separates "no reply yet" from "a reply with 0 players", which a plain int
    // starting at 0 could not do.
    std::optional<int> found;
    Friends::SearchID(*rest, 999'999,
                      [&](const Message::SeveralPlayerMsg& r) { found = r.playersdata_size(); });
    ASSERT_TRUE(StepUntil([&] { return found.has_value(); }));
    EXPECT_EQ(*found, 0);
    EXPECT_FALSE(FriendRecords::HasSummary(999'999));

    // Every friend's summary held: nothing is sent. Without it: one request by command 204.
    auto* socket = Net::OXTCPManager::Instance();
    bool done = false;
    // The callback must fire inside the call itself. There is no StepUntil before the check, and
    // the pending count of 0 confirms that nothing was put on the socket.
    Friends::UpdateFriendsData(*socket, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(socket->PendingRequests(), 0u);
    Data::GameManager::AllFriendData().clear();
    done = false;
    // With the cache emptied again the same call has to go to the server, so done turns true only
    // after some steps. It is reset first because the earlier call left it true.
    Friends::UpdateFriendsData(*socket, [&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(FriendRecords::HasSummary(bobId));
    EXPECT_EQ(Data::GameManager::AllFriendData().at(bobId)->name(), "Bob");

    // Several models: none asked sends nothing.
    int models = 0, finals = 0;
    Friends::GetSeveralBattleData(
        *rest, {}, [&](const auto&) { ++models; }, [&] { ++finals; });
    // The final callback runs at once for an empty list, before any step, and the per-model
    // callback is not called.
    EXPECT_EQ(finals, 1);
    Friends::GetSeveralBattleData(
        *rest, {bobId, characterId}, [&](const auto&) { ++models; }, [&] { ++finals; });
    // The wait is on the final callback, which must come once per call: finals goes from 1 to 2.
    // Both models have been delivered by then, Ann's own among them, since her id is accepted in
    // the list too.
    ASSERT_TRUE(StepUntil([&] { return finals == 2; }));
    EXPECT_EQ(models, 2);
}

TEST_F(SocialServer, ProfileChangesAreCheckedByTheServerAndPriced) {
    SignIn(1000);
    UserData& user = UserData::Instance();
    // Sends one profile change and turns the reply into a bool. The wait is an EXPECT because
    // gtest's ASSERT macros return void and cannot be used in a lambda that returns a value. If no
    // reply comes the result is false, and the failed EXPECT tells that apart from a refusal.
    const auto get = [&](std::uint32_t act, const std::string& param) {
        std::optional<bool> success;
        Friends::Get(*rest, 0, act, param,
                     [&](const Message::CommonMsg& reply) { success = reply.success(); });
        EXPECT_TRUE(StepUntil([&] { return success.has_value(); }));
        return success.value_or(false);
    };
    // Read from the server's record, where SignIn stored 1000. The three refused names that follow
    // must neither cost anything nor use up the free rename, or "Anna" would no longer be free.
    const std::int64_t diamonds = Stored(characterId).diamond();
    EXPECT_FALSE(get(FriendRecords::ActRename, "An na"));
    EXPECT_FALSE(get(FriendRecords::ActRename, "An\xe3\x80\x80na"));  // ideographic space
    EXPECT_FALSE(get(FriendRecords::ActRename, std::string(65, 'a')));
    EXPECT_TRUE(get(FriendRecords::ActRename, "Anna"));
    EXPECT_EQ(Stored(characterId).diamond(), diamonds);  // the first one is free
    // The second accepted rename costs 500, so 1000 becomes 500, both in the stored record and in
    // the client's model.
    EXPECT_TRUE(get(FriendRecords::ActRename, "Anne"));
    EXPECT_EQ(Stored(characterId).diamond(), diamonds - 500);
    EXPECT_EQ(user.Diamond()->Value(), diamonds - 500);
    EXPECT_EQ(Stored(characterId).name(), "Anne");

    // A name that is not UTF-8 is refused, whichever layer of the server sees it first.
    calls.token = token;
    calls.Status("/UlmarchGame/Friend/Get", {{"id", "0"}, {"act", "7"}, {"param", "\xff\xfe"}});
    EXPECT_EQ(Stored(characterId).name(), "Anne");

    // 51 one-byte characters are refused, while the text below passes with 50 characters that take
    // 150 bytes. The mood limit therefore counts characters, not bytes.
    EXPECT_FALSE(get(FriendRecords::ActMood, std::string(51, 'x')));
    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += "\xe5\xa5\xbd";  // 50 characters of 3 bytes each
    EXPECT_TRUE(get(FriendRecords::ActMood, fifty));
    EXPECT_EQ(Stored(characterId).mood(), fifty);
    EXPECT_FALSE(get(FriendRecords::ActAvatar, "no_such_head"));
    // After the refusal the client must still show the avatar that the server holds.
    EXPECT_EQ(user.Avatar()->Value(), Stored(characterId).avatar());
}

TEST_F(SocialServer, FloorHelpCountsOnlyWhatTheServerGranted) {
    SignIn(15);
    UserData& user = UserData::Instance();
    // The count is compared relative to its starting value, so the sample record may begin with
    // any number.
    const std::int32_t before = user.DailyFloorHelpCount()->Value();
    // The call returns a task-like object that finishes while frames are stepped, so Result is
    // read only once IsCompleted holds. From the 15 diamonds the first help takes 10 and leaves 5,
    // which cannot pay the 20 asked for the second.
    auto first = Encounters::RequsetFloorHelp(*rest);  // the first help of the day: 10 diamonds
    ASSERT_TRUE(StepUntil([&] { return first.IsCompleted(); }));
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(user.DailyFloorHelpCount()->Value(), before + 1);
    EXPECT_EQ(Stored(characterId).dailyfloorhelpcount(), before + 1);
    EXPECT_EQ(user.Diamond()->Value(), 5);
    // The second costs 20: refused, neither the count nor the items change.
    auto refused = Encounters::RequsetFloorHelp(*rest);
    ASSERT_TRUE(StepUntil([&] { return refused.IsCompleted(); }));
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(user.DailyFloorHelpCount()->Value(), before + 1);
    EXPECT_EQ(user.Diamond()->Value(), 5);
    EXPECT_EQ(Stored(characterId).diamond(), 5);
}

// Finds the first visible row of the mail list. It returns null for a missing menu, a missing list
// or a list with no active row, so it can be polled while the menu is still being built. Inactive
// rows are skipped because they show no mail. The caller does not own the result.
Mail::MailItemLogic* FirstCell(Mail::MailMenuLogic* menu) {
    if (menu == nullptr || menu->UIWrapContentEx == nullptr)
        return nullptr;
    for (const auto& row : menu->UIWrapContentEx->Children()) {
        if (row && row->GetGameObject()->ActiveSelf())
            return row->GetGameObject()->GetComponent<Mail::MailItemLogic>();
    }
    return nullptr;
}

// Raises the click on the object's listener directly, without a pointer position. It has an effect
// only after the target's handler has been wired, which is why the detail panel is stepped before
// its button is clicked.
void Click(platform::GameObject* target) {
    platform::ui::UiEventListener::Get(target)->onClick.Invoke(target);
}

TEST_F(SocialServer, AMailFromItsPushToItsCollectionAndDeletion) {
    JoinPeer();
    SignIn();
    Mail::MailMenuLayout::Register();
    UserData& user = UserData::Instance();
    const std::int64_t coins = user.GetItemCount(kFriendCoin);
    // The item key is repeated, once per attachment, and each value starts with the item id and
    // the count. This mail carries 30 friend coins and 5 of item 100003. The title holds a colour
    // tag on purpose, for the escaping check further down.
    const auto sent = bob->Post<Message::CommonMsg>(
        "/UlmarchGame/Dev/SendMail", {{"player", std::to_string(characterId)},
                                      {"title", "[ff0000]gift[-]"},
                                      {"item", std::to_string(kFriendCoin) + ":30:1"},
                                      {"item", "100003:5:1"}});
    ASSERT_TRUE(sent.success()) << sent.message();
    // The mail reaches the client as a push that raises the first flag of the pair. Opening the
    // menu below must lower it again.
    ASSERT_TRUE(StepUntil([&] { return Data::GameManager::IsNewMail().Value().first; }));

    Mail::MailMenuLogic* menu = nullptr;
    // The menu pointer arrives through the callback, so the wait below first checks that it is set
    // and then that a row has appeared.
    main->popMenu<Mail::MailMenuLogic>(
        "MailMenu", [&](Mail::MailMenuLogic* m) { menu = m; }, true);
    ASSERT_TRUE(StepUntil([&] { return menu != nullptr && FirstCell(menu) != nullptr; }));
    EXPECT_EQ(Data::GameManager::IsNewMail().Value(), std::make_pair(false, false));
    ASSERT_EQ(user.Mails()->Count(), 1);
    Mail::MailItemLogic* cell = FirstCell(menu);
    // The label holds the escaped form, so a sender's colour tag is shown as typed and does not
    // recolour the title.
    EXPECT_EQ(cell->TxtTitle->Text(), UI::NewUIText::EscapeMarkup("[ff0000]gift[-]"));
    EXPECT_FALSE(menu->_noMail->ActiveSelf());

    // Deleting an unread mail is refused on the client.
    menu->DeleteOneOpennedMail(cell);
    // A refusal gives no event to wait for, so two frames are run to let a wrong deletion show
    // itself before the count is checked.
    Step(2);
    EXPECT_EQ(user.Mails()->Count(), 1);

    // The return button lies on the menu's dialog.
    const auto dialog =
        menu->GetGameObject()->Find("Bg")->GetComponent<platform::ui::UiSprite>()->WorldCorners();
    // Corners 0 and 2 of the dialog are opposite and serve as its lower and upper bounds. Each
    // corner of the button must lie between them on both axes.
    for (const auto& corner : menu->GetGameObject()
                                  ->Find("BtnReturn")
                                  ->GetComponent<platform::ui::UiSprite>()
                                  ->WorldCorners()) {
        EXPECT_GE(corner.x, dialog[0].x);
        EXPECT_LE(corner.x, dialog[2].x);
        EXPECT_GE(corner.y, dialog[0].y);
        EXPECT_LE(corner.y, dialog[2].y);
    }

    menu->OnItemClicked(cell);
    Step(2);  // the panel starts and wires its buttons
    Mail::MailDetail* detail = menu->MailDetail;
    ASSERT_TRUE(detail->GetGameObject()->ActiveSelf());
    EXPECT_EQ(detail->_btnGetText->Text(), "领取");
    // The diamonds' slot names what it holds.
    platform::GameObject* slot = detail->_grid->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(slot->Find("num")->GetComponent<platform::ui::UiLabel>()->Text(), "x5");
    const auto items = Config::ItemTable::Instance();
    EXPECT_EQ(slot->Find("name")->GetComponent<platform::ui::UiLabel>()->Text(),
              items->GetName(items->GetItemById(100003)));
    // The same button has two jobs. On an unread mail it collects the items, and once the mail is
    // read its text changes and the next click closes the panel.
    Click(detail->_btnGet);
    // The coins are checked as soon as the read flag turns, with no further frames, so the items
    // must be granted no later than the mail is marked as read.
    ASSERT_TRUE(StepUntil([&] { return (*user.Mails())[0]->IsRead()->Value(); }));
    EXPECT_EQ(user.GetItemCount(kFriendCoin), coins + 30);
    EXPECT_EQ(detail->_btnGetText->Text(), "关闭");
    EXPECT_TRUE(cell->BtnDelete->ActiveSelf());
    // Reads the coin count from the server's stored record on each call, and gives 0 when the item
    // is absent. The lambda's return type is deduced, so that 0 has to be spelled as std::int64_t
    // to match item.count().
    const auto holding = [&] {
        const Data::CharacterDataProto record = Stored(characterId);
        for (const auto& item : record.items()) {
            if (item.id() == kFriendCoin)
                return item.count();
        }
        return std::int64_t{0};
    };
    const std::int64_t stored = holding();

    // Opening it again grants nothing, on the server and on the client.
    std::optional<bool> again;
    // The request is sent directly because the panel's button would now only close the panel. This
    // tests the server's own refusal, with the stored count and the client's count both left as
    // they were.
    Mail::OpenMail(*rest, 1, (*user.Mails())[0]->ID(),
                   [&](const Message::MailRewardMsg& reply) { again = reply.success(); });
    ASSERT_TRUE(StepUntil([&] { return again.has_value(); }));
    EXPECT_FALSE(*again);
    EXPECT_EQ(holding(), stored);
    EXPECT_EQ(user.GetItemCount(kFriendCoin), coins + 30);

    Click(detail->_btnGet);  // read: closes the panel
    EXPECT_FALSE(detail->GetGameObject()->ActiveSelf());

    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/mail-menu.png";
    // Rendered after the detail panel has closed, so the picture shows the mail list. Only a
    // non-empty file is required; the pixels are not compared.
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    // The same call on the same cell was refused earlier. Now that the mail is read it goes
    // through, and the mail leaves both the client's list and the server's table.
    menu->DeleteOneOpennedMail(cell);
    ASSERT_TRUE(StepUntil([&] { return user.Mails()->Count() == 0; }));
    Step(2);
    EXPECT_TRUE(menu->_noMail->ActiveSelf());
    const auto left = server.State().Select("SELECT COUNT(*) FROM mails WHERE player = ?",
                                            {std::int64_t{characterId}});
    EXPECT_EQ(std::get<std::int64_t>(left[0][0]), 0);
}

TEST_F(SocialServer, TheNewMailPushRaisesOneFlagOfThePair) {
    Data::RegisterPlayerPushes();
    auto& flags = Data::GameManager::IsNewMail();
    // Builds the body of push 17 around a given text and dispatches it in process, so no socket or
    // sign-in is involved.
    const auto push = [](const std::string& text) {
        Message::CommonMsg body;
        body.set_message(text);
        const std::string bytes = body.SerializeAsString();
        const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        Net::PushTable::Dispatch(17, &raw);
    };
    // Each case starts with the other flag raised, to show that the push leaves it alone. Text "1"
    // raises the first flag, {false, true} to {true, true}; empty text raises the second, {true,
    // false} to {true, true}.
    flags.SetValue({false, true});
    push("1");
    EXPECT_EQ(flags.Value(), std::make_pair(true, true));
    flags.SetValue({true, false});
    push("");
    EXPECT_EQ(flags.Value(), std::make_pair(true, true));
    // Both flags start lowered, so either one being raised by the unreadable body would be seen.
    flags.SetValue({false, false});
    const std::vector<std::uint8_t> garbage{0x0a, 0x05};
    Net::PushTable::Dispatch(17, &garbage);  // does not parse: logged, nothing set
    EXPECT_EQ(flags.Value(), std::make_pair(false, false));
}

}  // namespace
}  // namespace Orvex::Social::test
