// The met player's requests and the invitation code on the local server with a second player:
// the fetch makes the other player the opponent, an invitation grants its items once per player
// met, and an invite code is redeemed once, trimmed of blanks only.
#include <gtest/gtest.h>

#include "Messages/EncounterMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/state/DevCharacterRecord.h"
#include "features/social/encounters/EncounterRequests.h"
#include "features/social/sharing/InviteMenu.h"
#include "features/social/sharing/SharingFeature.h"
#include "features/social/SocialServerFixture.h"
#include "net/RefusalShow.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Social::test {
namespace {

using Data::UserData;

// Sends the real encounter and invite-code requests to a local server and compares three views of
// each result: the reply, the client's UserData and the record the server stored. EncounterServer
// supplies the waiting and gathers floating bars and shown refusals in one list. InviteCodes
// builds on it with the centre's address and token, then works through the invite menu. The
// encounter requests must run in order, since an invitation refers to the player met by the fetch
// before it.
class BarTargets final : public Data::StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    bool CanPopBattlePointChange() override { return false; }
    std::vector<std::string> bars;
};

class EncounterServer : public SocialServer {
protected:
    void SetUp() override {
        SocialServer::SetUp();
        Data::StateTargets::Install(targets);
        // A refusal the reply policy shows lands on the same floating bars.
        Net::SetRefusalShow(
            [bars = targets](const std::string& text) { bars->PopFloatingBar(text); });
    }
    void TearDown() override {
        Net::SetRefusalShow({});
        SocialServer::TearDown();
    }
    // A request moves forward only while frames are stepped, so the task is driven to its end
    // before its result is read.
    template <class T>
    T Await(platform::Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    std::shared_ptr<BarTargets> targets = std::make_shared<BarTargets>();
    // Refers into targets and therefore has to be declared after it: members are initialised in
    // the order of their declaration.
    std::vector<std::string>& bars = targets->bars;
};

TEST_F(EncounterServer, TheMetPlayerBecomesTheOpponentAndItsInvitationPaysOnce) {
    JoinPeer();
    SignIn();
    auto& user = UserData::Instance();
    const Message::EncounterMsg met = Await(Encounters::GetEncounterAysnc(*rest));
    ASSERT_TRUE(met.success()) << met.message();
    EXPECT_EQ(met.opponentdata().id(), bobId);
    ASSERT_NE(user.EncounterOpponent(), nullptr);
    EXPECT_EQ(user.EncounterOpponent()->ID()->Value(), bobId);

    using Orvex::Config::ConfigsExtensions;
    const std::int64_t goldBefore =
        devserver::Holding(Stored(characterId), ConfigsExtensions::GOLD_ID);
    // The call names no player. Whom it pays for follows from the fetch above, which has to come
    // first.
    const Message::EncounterMsg invited = Await(Encounters::InviteEncounterAysnc(*rest));
    ASSERT_TRUE(invited.success()) << invited.message();
    ASSERT_EQ(invited.otheritems_size(), 1);
    const auto& item = invited.otheritems(0);
    EXPECT_EQ(user.GetItemCount(item.id()), item.count()) << "the reply carries the new total";
    // The seed's loot is the smallest gold lot, added to the gold held in the record's own field
    // (the item list holds no gold).
    ASSERT_EQ(item.id(), ConfigsExtensions::GOLD_ID);
    // The count is a total and not the gain: with 500 gold held before, the reply would say 1500.
    EXPECT_EQ(item.count(), goldBefore + 1000);
    const Data::CharacterDataProto record = Stored(characterId);
    EXPECT_EQ(devserver::Holding(record, item.id()), item.count());
    // Gold in the item list as well would be a second holding beside the record's own field.
    for (const auto& held : record.items())
        EXPECT_NE(held.id(), ConfigsExtensions::GOLD_ID);

    // The refusal must also leave the client's total as it was.
    const Message::EncounterMsg again = Await(Encounters::InviteEncounterAysnc(*rest));
    EXPECT_FALSE(again.success()) << "the same player pays once";
    EXPECT_EQ(user.GetItemCount(item.id()), item.count());
}

class InviteCodes : public EncounterServer {
protected:
    void SetUp() override {
        EncounterServer::SetUp();
        Sharing::SharingFeature::Install();
        JoinPeer();
        SignIn();
        // The centre has its own client, so it needs its address and token set apart from the game
        // server's.
        rest->center().SetAPIPath(server.CenterUrl());
        rest->center().SetToken(token);
        bobCode = Stored(bobId).invitecode();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an
        // empty code.
        ASSERT_FALSE(bobCode.empty()) << "every character has a code";
    }
    Sharing::InviteMenu* Open() {
        Sharing::InviteMenu* menu = nullptr;
        main->popMenu<Sharing::InviteMenu>(
            Sharing::InviteMenu::MenuName, [&](Sharing::InviteMenu* m) { menu = m; }, true);
        EXPECT_TRUE(StepUntil([&] { return menu != nullptr && menu->Initialized; }));
        if (menu != nullptr)
            menu->ServerId = server.Options().ServerId;
        return menu;
    }
    static std::string Text(std::int32_t id) {
        return UI::TranslationManager::GetTransResultById(id);
    }
    std::string bobCode;
};

TEST_F(InviteCodes, ACodeIsSentWithoutItsBlanksAndRedeemedOnce) {
    Sharing::InviteMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->_myInviteCode->Text(), Stored(characterId).invitecode());

    // Blanks alone are stripped to an empty code. The bar is there without a single step, and the
    // menu stays open for the next try.
    menu->_inviteInput->SetValue("   ");
    menu->ConfirmInviteCode();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars.back(), Text(Sharing::InviteMenu::EmptyCodeText));

    // A code the centre does not know: its refusal shows and closes the menu.
    menu->_inviteInput->SetValue("NO" + bobCode);
    menu->ConfirmInviteCode();
    ASSERT_TRUE(StepUntil([&] { return main->getMenu(Sharing::InviteMenu::MenuName) == nullptr; }));
    EXPECT_FALSE(UserData::Instance().GotInviteReward()->Value());
    EXPECT_FALSE(Stored(characterId).gotinvitereward());
    EXPECT_EQ(bars.back(), "招待码不存在");

    menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->_inviteInput->SetValue("  " + bobCode + " ");
    menu->ConfirmInviteCode();
    ASSERT_TRUE(StepUntil([] { return UserData::Instance().GotInviteReward()->Value(); }));
    EXPECT_TRUE(Stored(characterId).gotinvitereward());
    // Exactly 1, so the unknown code tried before was not counted for Bob.
    EXPECT_EQ(Stored(bobId).invitecodeusecount(), 1);

    ASSERT_TRUE(StepUntil([&] { return main->getMenu(Sharing::InviteMenu::MenuName) == nullptr; }));
    menu = Open();
    ASSERT_NE(menu, nullptr);
    // Bars from the earlier steps are still in the list, so the count is taken here and exactly
    // one more is expected.
    const std::size_t shown = bars.size();
    menu->_inviteInput->SetValue(bobCode);
    menu->ConfirmInviteCode();
    ASSERT_EQ(bars.size(), shown + 1);
    EXPECT_EQ(bars.back(), Text(Sharing::InviteMenu::UsedText)) << "refused without a request";
    EXPECT_EQ(Stored(bobId).invitecodeusecount(), 1);
}

TEST(InviteCode, OnlySpacesAreStrippedFromBothEnds) {
    // Inner spaces stay, and so do tabs and line ends: "  AB C  " becomes "AB C", but a code
    // between a tab and a newline is sent unchanged. Only spaces, or nothing, gives the empty code
    // that the menu refuses.
    for (const auto& [typed, sent] : std::vector<std::pair<std::string, std::string>>{
             {"  AB C  ", "AB C"}, {"\tAB\n", "\tAB\n"}, {"    ", ""}, {"", ""}})
        EXPECT_EQ(Sharing::InviteMenu::StripBlanks(typed), sent) << "[" << typed << "]";
}

}  // namespace
}  // namespace Orvex::Social::test
