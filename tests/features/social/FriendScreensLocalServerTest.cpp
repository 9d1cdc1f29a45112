// The friends menu, the player card and the ranking screen on the local server with a second
// player: a fan followed back, greeted, opened on the card, blocked and unblocked; the floor and
// combat lists with the own row.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "features/social/SocialServerFixture.h"
#include "features/social/rankings/RankingBox.h"
#include "features/social/rankings/RankingMenuLayout.h"
#include "features/social/rankings/RankingMenuLogic.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendLayouts.h"
#include "features/social/friends/FriendMenuItem.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "features/social/friends/FriendMenuLogic.h"
#include "features/social/friends/FriendRecords.h"
#include "data/hero/SkillTable.h"
#include "features/hero/SkillBox.h"
#include "features/social/friends/FriendRequests.h"
#include "features/social/friends/FriendSocketRequests.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "state/records/SupporterData.h"
#include "framework/ClientTime.h"
#include "state/updates/RedPointCondition.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/widgets/UIWrapContentExtension.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Social::test {
namespace {

using Data::FriendData;
using Data::UserData;
using Friends::FriendMenuItem;
using Friends::FriendMenuLayer;
using Friends::FriendMenuLogic;
using Friends::FriendRecords;

// Calls the click handler directly, with no pointer or hit test in between. A null target fails
// the test but returns from this helper alone, so the calling test goes on.
void Press(platform::GameObject* target) {
    ASSERT_NE(target, nullptr);
    platform::ui::UiEventListener::Get(target)->onClick.Invoke(target);
}

// The shown cell of a relation page for the player, or null.
FriendMenuItem* RelationCell(FriendMenuLayer* page, std::uint32_t id) {
    // A page whose list is not built yet gives null instead of a failure, which lets StepUntil
    // poll this from the first frame.
    if (page == nullptr || page->_uiWrapContentExtension == nullptr)
        return nullptr;
    for (const auto& row : page->_uiWrapContentExtension->Children()) {
        // A hidden row may still hold a player's data, so it is passed over before its id is read.
        if (!row || !row->GetGameObject()->ActiveSelf())
            continue;
        auto* cell = row->GetGameObject()->GetComponent<FriendMenuItem>();
        // FriendID() is read after the record has been checked, since a cell may have no record
        // set.
        if (cell != nullptr && cell->FriendData && cell->FriendID() == id)
            return cell;
    }
    return nullptr;
}

std::string Text(platform::ui::UiLabel* label) {
    return label != nullptr ? label->Text() : std::string("<none>");
}

// Renders the current screen into a PNG for people to look at. Nothing compares the picture, so a
// changed layout does not fail a test here.
void Snapshot(const char* name) {
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name,
                                       platform::ui::UiSnapshot::Render());
}

// The relation pages keep static state in FriendMenuLayer (LayerIndex, the refresh flags) that
// outlives a menu. The fixture clears it before and after a test, so the tests do not depend on
// their order.
class FriendScreensServer : public SocialServer {
protected:
    void SetUp() override {
        SocialServer::SetUp();
        FriendMenuLayer::ClearSharedState();
        Friends::FriendLayouts::Register();
        Friends::InstallFriendPushes();
        Encounters::RankingMenuLayout::Register();
    }
    void TearDown() override {
        FriendMenuLayer::ClearSharedState();
        SocialServer::TearDown();
    }

    // Opens the menu and waits until its first tab is set. A value-returning function cannot use
    // ASSERT, so a timeout is recorded by EXPECT and the result may be null; callers check it
    // before use.
    FriendMenuLogic* OpenFriends() {
        FriendMenuLogic* menu = nullptr;
        main->popMenu<FriendMenuLogic>(
            "FriendMenu", [&](FriendMenuLogic* m) { menu = m; }, true);
        EXPECT_TRUE(StepUntil([&] { return menu != nullptr && menu->_currentTabIndex == 0; }));
        return menu;
    }
    // Switches the tab through its toggle, as a click would, then runs two frames for the page to
    // react. The index is the same one that selects the page in Layers.
    static void ShowTab(FriendMenuLogic* menu, int index) {
        menu->BtnTabs[static_cast<std::size_t>(index)]->SetValue(true);
        Step(2);
    }
};

// Follows one relation through its states: Bob is a fan, becomes a mutual friend, is greeted, then
// is blocked and unblocked from the card. The steps build on one another and cannot be reordered.
TEST_F(FriendScreensServer, AFanIsFollowedBackGreetedOpenedOnTheCardBlockedAndUnblocked) {
    JoinPeer();
    SignIn();
    UserData& user = UserData::Instance();
    // Sent by Bob's own client with the player's id as target, so the player's side has to learn
    // of the new fan from the server.
    ASSERT_TRUE(bob->Post<Message::CommonMsg>(
                       "/UlmarchGame/Friend/Get",
                       {{"id", std::to_string(characterId)}, {"act", "4"}, {"param", "1"}})
                    .success());
    // Bob's answer says nothing about the player's client, whose record arrives separately. The
    // Fans bit is tested with a mask because the relation is a set of flags.
    ASSERT_TRUE(StepUntil([&] {
        const auto f = FriendRecords::Find(user, bobId);
        return f && (f->Relation() & FriendData::Fans) != 0;
    }));

    FriendMenuLogic* menu = OpenFriends();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->BtnRefresh->ActiveSelf());
    ShowTab(menu, 0);  // the tab shown already: nothing changes
    EXPECT_EQ(menu->_currentTabIndex, 0);
    FriendMenuLayer* friends = menu->Layers[FriendMenuLayer::FRIENDS];
    FriendMenuLayer* fans = menu->Layers[FriendMenuLayer::FANS];
    // One fan is on record by now, yet the friends page stays empty: the Fans flag alone does not
    // make a friend.
    ASSERT_TRUE(StepUntil([&] { return friends->NoFriendLabel->GetGameObject()->ActiveSelf(); }));
    EXPECT_EQ(friends->NoFriendLabel->Text(), "没有好友呢~");

    // The fans page lists Bob (his summary fetched first); following him back from his row.
    ShowTab(menu, FriendMenuLayer::FANS);
    ASSERT_TRUE(StepUntil([&] { return RelationCell(fans, bobId) != nullptr; }));
    Step(2);  // the new row starts and wires its buttons
    Press(RelationCell(fans, bobId)->GetGameObject()->Find(FriendMenuItem::BTNFOLLOW));
    // Compared as a whole: following a fan back turns the relation into exactly Friend, not into
    // Follow and Fans side by side.
    ASSERT_TRUE(StepUntil([&] {
        const auto f = FriendRecords::Find(user, bobId);
        return f && f->Relation() == FriendData::Friend;
    }));

    // The friends page lists him now; a greeting leaves 7 of 8.
    ShowTab(menu, FriendMenuLayer::FRIENDS);
    ASSERT_TRUE(StepUntil([&] { return RelationCell(friends, bobId) != nullptr; }));
    EXPECT_FALSE(friends->NoFriendLabel->GetGameObject()->ActiveSelf());
    // The label reads greetings left over the daily limit. With a count of 0 it is 8/8; the
    // greeting below raises the count to 1, so 8 - 1 gives 7/8.
    EXPECT_EQ(friends->GreetingLimit->Text(), "8/8");
    Step(2);
    Press(RelationCell(friends, bobId)->GetGameObject()->Find(FriendMenuItem::BTNGREETING));
    // The count is the signal to wait for; the label is expected to have followed it by the time
    // the wait ends.
    ASSERT_TRUE(StepUntil([&] { return user.GreetCount()->Value() == 1; }));
    EXPECT_EQ(friends->GreetingLimit->Text(), "7/8");
    Step(2);
    Snapshot("friend-menu.png");

    // His card from the cell's portrait: a mutual friend reads "退粉".
    Press(RelationCell(friends, bobId)->GetGameObject()->Find("icon"));
    Friends::FriendInfoMenuLogic* card = menu->_friendInfoMenu.Get();
    ASSERT_NE(card, nullptr);
    // The menu holds the card object whether or not it is shown, so both the active state and the
    // id must match before its contents mean anything.
    ASSERT_TRUE(
        StepUntil([&] { return card->GetGameObject()->ActiveSelf() && card->id == bobId; }));
    // The name is wrapped in the colour code used for other players; the player's own name gets
    // another colour.
    ASSERT_TRUE(StepUntil([&] { return Text(card->Name) == "[0778ed]Bob[-]"; }));
    EXPECT_FALSE(card->isMe);
    EXPECT_EQ(Text(card->btnFollowTxt), "退粉");
    // The button names what a press will do, not the present state: "拉黑" (block) while he is not
    // blocked, "恢复" (restore) once he is.
    EXPECT_EQ(Text(card->btnForbidTxt), "拉黑");
    EXPECT_EQ(Text(card->ArtifactName), "初心者短剑");
    Snapshot("friend-card.png");

    // Forbid works as a toggle: this call sets the BlackList flag and the next one clears it. The
    // label is awaited in between, so the second call starts from the answered state of the first.
    card->Forbid();
    ASSERT_TRUE(StepUntil([&] { return Text(card->btnForbidTxt) == "恢复"; }));
    // Masked, because blocking is one flag of the relation and says nothing about the others.
    EXPECT_NE(FriendRecords::Find(user, bobId)->Relation() & FriendData::BlackList, 0u);
    card->Forbid();
    ASSERT_TRUE(StepUntil([&] { return Text(card->btnForbidTxt) == "拉黑"; }));
    EXPECT_EQ(FriendRecords::Find(user, bobId)->Relation() & FriendData::BlackList, 0u);

    // The card only hides; the menu comes back.
    Press(card->btnClose);
    Step(1);
    EXPECT_FALSE(card->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf());
}

// The point goes on and off again before a test step could read it, so a subscription has to catch
// it rather than a look at its value.
TEST_F(FriendScreensServer, ANewFanWhileTheFansPageShowsLightsTheRedPointOnlyForAMoment) {
    JoinPeer();
    SignIn();
    UserData& user = UserData::Instance();
    const auto point = user.RedPointSubjects().find(Data::RedPointCondition::NewFans);
    ASSERT_NE(point, user.RedPointSubjects().end());
    ASSERT_TRUE(point->second);
    // Latches: once the point has been on, this stays true even after it goes off, until the test
    // resets it.
    bool lit = false;  // watched before the page watches it
    // The returned handle is kept to the end of the test so the subscription stays in place. It is
    // declared after lit, so it is destroyed before the variable its callback writes.
    const auto watch = point->second->Subscribe([&](bool on) { lit = lit || on; });
    FriendMenuLogic* menu = OpenFriends();
    ASSERT_NE(menu, nullptr);
    ShowTab(menu, FriendMenuLayer::FANS);
    FriendMenuLayer* fans = menu->Layers[FriendMenuLayer::FANS];
    // The new fan has to meet a page that has finished building; during the build he could simply
    // be part of the first list.
    ASSERT_TRUE(StepUntil([&] { return !fans->_isIniting; }));
    // Drops whatever opening the menu and the tab reported, so the wait below can be met only by
    // the follow that comes next.
    lit = false;
    ASSERT_TRUE(bob->Post<Message::CommonMsg>(
                       "/UlmarchGame/Friend/Get",
                       {{"id", std::to_string(characterId)}, {"act", "4"}, {"param", "1"}})
                    .success());
    ASSERT_TRUE(StepUntil([&] { return lit; }));
    EXPECT_FALSE(point->second->Value());  // the shown page turned it off at once
    Step(2);
    // The flag marks a page that must be rebuilt when next shown. The fans page is on screen, so
    // none is left pending.
    EXPECT_FALSE(FriendMenuLayer::_isNeedRefreshGrid[FriendMenuLayer::FANS]);
    // A rebuild lists him with his summary fetched.
    fans->Rebuild();
    ASSERT_TRUE(StepUntil([&] { return RelationCell(fans, bobId) != nullptr; }));
}

// Texts that are no valid player id leave the result panel closed; a valid id opens it, and the
// follow button then acts on the player found.
TEST_F(FriendScreensServer, SearchRefusesBadTextsSendsOnlyNumbersAndFollowsFromThePanel) {
    JoinPeer();
    SignIn();
    FriendMenuLogic* menu = OpenFriends();
    ASSERT_NE(menu, nullptr);
    ShowTab(menu, FriendMenuLayer::SEARCH);
    EXPECT_TRUE(menu->BtnRefresh->ActiveSelf());
    FriendMenuLayer* add = menu->Layers[FriendMenuLayer::SEARCH];
    Step(3);
    // The panel is not below the page itself but beside it, hence the way through the parent.
    platform::GameObject* panel = add->GetTransform()->Parent()->GetGameObject()->Find("add");
    ASSERT_NE(panel, nullptr);

    // Four ways to be wrong: eleven characters are too long, "abc" is no number, "-5" is negative,
    // and 4294967296 has an allowed ten digits but is one more than a 32-bit unsigned id can hold.
    for (const char* bad : {"12345678901", "abc", "-5", "4294967296"}) {
        add->Input->SetValue(bad);
        add->OnBtnSearchClicked();
        Step(3);
        EXPECT_FALSE(panel->ActiveSelf()) << bad;
    }
    add->Input->SetValue(std::to_string(bobId));
    add->OnBtnSearchClicked();
    ASSERT_TRUE(StepUntil([&] { return panel->ActiveSelf(); }));
    // The follow button takes its target from this stored result and not from the input text, so
    // it must be set before the button is used.
    ASSERT_TRUE(add->_searchedUser.has_value());
    EXPECT_EQ(add->_searchedUser->id(), bobId);
    add->OnBtnFollowClicked();
    // Bob has not followed the player, so the relation is Follow alone; a mutual one would read
    // Friend.
    ASSERT_TRUE(StepUntil([&] {
        const auto f = FriendRecords::Find(UserData::Instance(), bobId);
        return f && f->Relation() == FriendData::Follow;
    }));
    // The followers page is not on screen, so the change only marks it for a rebuild. Compare the
    // fans test, where the page was showing and no mark remained.
    EXPECT_TRUE(FriendMenuLayer::_isNeedRefreshGrid[FriendMenuLayer::FOLLOWERS]);
}

TEST_F(FriendScreensServer, InteractionsListOnlyRelatedPlayersNewestFirstAndGrowWhileOpen) {
    JoinPeer();
    SignIn();
    UserData& user = UserData::Instance();
    bool followed = false;
    // Following Bob gives the player a record of him. Without it his interactions would be left
    // out just like the stranger's.
    Friends::Get(*rest, bobId, FriendRecords::ActFollow, "1",
                 [&](const Message::CommonMsg& r) { followed = r.success(); });
    ASSERT_TRUE(StepUntil([&] { return followed; }));
    // Builds an interaction of the greeting kind, dated back from the client clock. The sign of
    // the minutes matters: 30 means half an hour ago, and 0 means now.
    const auto entry = [&](std::uint32_t friendId, bool fromMe, int minutesAgo) {
        auto a = std::make_shared<Data::FriendInteractionData>();
        a->SetID(2);
        a->SetFriendId(friendId);
        a->SetFromMe(fromMe);
        a->SetTime(Flint::ClientTime::Now().AddMinutes(-minutesAgo));
        return a;
    };
    // Added oldest first, so a page that kept the order of adding would fail the check on
    // positions.
    user.Interactions()->Add(entry(bobId, true, 30));
    user.Interactions()->Add(entry(bobId, false, 10));
    user.Interactions()->Add(entry(999'999, false, 1));  // nobody the player has a record of
    FriendMenuLogic* menu = OpenFriends();
    ASSERT_NE(menu, nullptr);
    ShowTab(menu, FriendMenuLayer::INTERACTIONS);
    FriendMenuLayer* page = menu->Layers[FriendMenuLayer::INTERACTIONS];
    // Three entries were added but two cells are expected: the one from 999999 has no record
    // behind it. A count of 3 here would mean that filter is gone.
    ASSERT_TRUE(StepUntil([&] { return !page->_isIniting && page->_itemCache.size() == 2; }));
    Step(2);
    EXPECT_FALSE(page->NoFriendLabel->GetGameObject()->ActiveSelf());
    // Newest first: the entry of 10 minutes ago stands above the one of 30.
    const auto y = [&](std::size_t i) {
        // Local y grows upwards, so a greater value means a higher row.
        return page->_itemCache[i]->GetTransform()->LocalPosition().y;
    };
    // Tells which cell is which: the entry 10 minutes old came from Bob, the one 30 minutes old
    // from the player. The position check after it relies on index 0 being the newer.
    ASSERT_FALSE(page->_itemCache[0]->_interactionData->FromMe());
    EXPECT_GT(y(0), y(1));

    // Another tab shown: a new entry still gets its cell (on the left, from the other player); the
    // stranger's does not.
    ShowTab(menu, FriendMenuLayer::FRIENDS);
    user.Interactions()->Add(entry(bobId, false, 0));
    user.Interactions()->Add(entry(999'999, false, 0));
    Step(3);
    // The new cell is appended to the cache and the old indices keep their meaning: 0 is 10
    // minutes old, 1 is 30 and 2 is new.
    ASSERT_EQ(page->_itemCache.size(), 3u);
    EXPECT_FALSE(page->_itemCache[2]->_interactionData->FromMe());
    EXPECT_TRUE(page->_itemCache[2]->GetGameObject()->Find(FriendMenuItem::BTNGREETING));
    // Made last, the newest entry is sorted to the top when the page shows again.
    ShowTab(menu, FriendMenuLayer::INTERACTIONS);
    Step(2);
    // Position and cache index differ from here on: from top to bottom the rows are 2, 0, 1, for
    // ages of 0, 10 and 30 minutes.
    EXPECT_GT(y(2), y(0));
    EXPECT_GT(y(0), y(1));
}

// Proves that nothing was sent, which cannot be awaited directly. A later request serves as a
// marker: once it is answered, an earlier follow would have left its traces too.
TEST_F(FriendScreensServer, FollowsBeyondTheLimitAndRepeatedFollowsSendNothing) {
    JoinPeer();
    SignIn();
    UserData& user = UserData::Instance();
    FriendMenuLogic* menu = OpenFriends();
    ASSERT_NE(menu, nullptr);
    ShowTab(menu, FriendMenuLayer::SEARCH);
    FriendMenuLayer* add = menu->Layers[FriendMenuLayer::SEARCH];
    Step(3);
    add->Input->SetValue(std::to_string(bobId));
    add->OnBtnSearchClicked();
    // The search must be answered before the follow limit is filled, because the follow button
    // needs the player found.
    ASSERT_TRUE(StepUntil([&] { return add->_searchedUser.has_value(); }));
    // Fifty follows, ids 1000000 to 1000049, exist in the client's records alone. They bring the
    // player to the limit without fifty real characters on the server.
    for (std::uint32_t id = 1'000'000; id < 1'000'050; ++id) {
        auto f = std::make_shared<FriendData>();
        f->SetID(id);
        f->SetRelation(FriendData::Follow);
        user.Friends()->Add(f);
    }
    add->OnBtnFollowClicked();
    // A request sent after it answers after it.
    bool synced = false;
    Friends::GetAllFriendDataSimple(*rest, 0,
                                    [&](const Message::SeveralPlayerMsg&) { synced = true; });
    ASSERT_TRUE(StepUntil([&] { return synced; }));
    Step(2);
    // Both ends are checked: the client made no record of Bob, and his connection received nothing
    // about a follow.
    EXPECT_FALSE(FriendRecords::Find(user, bobId));
    EXPECT_TRUE(peer->Bodies(15).empty());  // the server told Bob of no follow

    // On the interactions page a card's follow of a followed player only tells.
    auto followed = std::make_shared<FriendData>();
    followed->SetID(bobId);
    followed->SetRelation(FriendData::Follow);
    // Added to the records directly, so the limit reached above does not stand in the way of this
    // setup.
    user.Friends()->Add(followed);
    Friends::FriendInfoMenuLogic* card = menu->_friendInfoMenu.Get();
    ASSERT_NE(card, nullptr);
    card->Init(bobId, 0);
    // Set by hand instead of switching the tab, since the card's button consults this static index
    // to decide how to treat the press.
    FriendMenuLayer::LayerIndex = FriendMenuLayer::INTERACTIONS;
    card->OnBtnClick(card->GetGameObject()->Find("Bottom/Other/btnFollow"));
    // Still true from the first marker; without the reset the next wait would end at once and
    // prove nothing.
    synced = false;
    Friends::GetAllFriendDataSimple(*rest, 0,
                                    [&](const Message::SeveralPlayerMsg&) { synced = true; });
    ASSERT_TRUE(StepUntil([&] { return synced; }));
    Step(2);
    // The press must not unfollow him either, so the relation is unchanged and Bob again hears
    // nothing.
    EXPECT_EQ(followed->Relation(), FriendData::Follow);
    EXPECT_TRUE(peer->Bodies(15).empty());
}

TEST_F(FriendScreensServer, OwnCardForAnyServerAndOtherServerFollowRefused) {
    JoinPeer();
    SignIn(150);
    Friends::FriendInfoMenuLogic* card = nullptr;
    main->popMenu<Friends::FriendInfoMenuLogic>(
        "FriendInfo", [&](Friends::FriendInfoMenuLogic* c) { card = c; }, true);
    ASSERT_TRUE(StepUntil([&] { return card != nullptr; }));
    // The player's own id paired with a foreign server number: the id decides, so the card still
    // shows as the own one, with the second set of bottom buttons.
    card->Init(characterId, 77);
    Step(2);
    EXPECT_TRUE(card->isMe);
    EXPECT_TRUE(card->BottomBtnLayers[1]->ActiveSelf());
    EXPECT_FALSE(card->BottomBtnLayers[0]->ActiveSelf());
    EXPECT_EQ(Text(card->FreeDiamond), "150");
    // The battle supporters in their boxes with the level their experience gives.
    ASSERT_EQ(card->supporters.size(), 3u);
    // Slots in the user data count from 1, the card's boxes from 0, so Supporter(1) belongs to
    // supporters[0]. An id of 0 stands for an empty slot.
    const auto& captain = UserData::Instance().Supporter(1)->Value();
    ASSERT_TRUE(captain && captain->ID() != 0);
    auto* box = card->supporters[0];
    EXPECT_TRUE(box->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Text(box->Rank.Get(box->GetGameObject())),
              "Lv." + std::to_string(captain->Rank()->Value()));
    // The three battle skills in their boxes, by name; an empty slot reads "无".
    ASSERT_EQ(card->skills.size(), 3u);
    const auto skillTable = Config::SkillTable::Instance();
    ASSERT_TRUE(skillTable);
    int held = 0;
    // The same shift as for the supporters: skill slot i + 1 is shown in box i.
    for (int i = 0; i < 3; ++i) {
        const auto& skill = UserData::Instance().Skill(i + 1)->Value();
        const std::string name =
            skill && skill->ID() != 0
                ? skillTable->GetName(skillTable->GetSkillInfoById(skill->ID()))
                : "无";
        // Counts filled slots. Three empty ones would also match, all reading "无", and the check
        // after the loop rules out such a hollow pass.
        held += skill && skill->ID() != 0 ? 1 : 0;
        EXPECT_EQ(Text(card->skills[static_cast<std::size_t>(i)]->SkillName.Get(
                      card->skills[static_cast<std::size_t>(i)]->GetGameObject())),
                  name)
            << "skill " << i + 1;
    }
    EXPECT_GT(held, 0) << "the sample character holds skills";

    // The own server's id takes the own-server path: a cached summary is used as it is unless its
    // Exp is 0, which counts as incomplete and is fetched again.
    auto stale = std::make_shared<Data::SimpleUserData>();
    // The cached name differs from the stored "Bob", so the name on the card reveals whether the
    // cache or the server supplied it.
    stale->set_id(bobId);
    stale->set_name("Cached");
    stale->set_exp(5);
    Data::GameManager::AllFriendData()[bobId] = stale;
    card->Init(bobId, UserData::ServerId());
    EXPECT_FALSE(card->isOtherServer);
    // Read without a single step after Init, so the text can only have come from the cached
    // summary.
    EXPECT_EQ(Text(card->Name), "[0778ed]Cached[-]");
    // The cache shares this object, so changing it here changes the cached entry. Server 0 in the
    // next Init is taken as the own server as well.
    stale->set_exp(0);
    card->Init(bobId, 0);
    ASSERT_TRUE(StepUntil([&] { return Text(card->Name) == "[0778ed]Bob[-]"; }));

    // A player of another server whose summary is cached: no chat request, "其他"; following him is
    // refused before anything is sent.
    auto summary = std::make_shared<Data::SimpleUserData>();
    summary->set_id(bobId);
    summary->set_name("[b]Far[/b]");
    summary->set_exp(3);
    // Summaries from other servers are kept apart, by server number and then by player id, so
    // Bob's own-server entry under the same id is not touched.
    Data::GameManager::OtherServerSimpleUserData()[77][bobId] = summary;
    card->Init(bobId, 77);
    Step(2);
    EXPECT_TRUE(card->isOtherServer);
    EXPECT_EQ(Text(card->Server), "其他");
    // The brackets in the name are markup; the expected text goes through the same helper, so they
    // appear as typed and do not format the label.
    EXPECT_EQ(Text(card->Name),
              Friends::FriendInfoMenuLogic::GetNameWithColor("[b]Far[/b]", false));
    for (auto* skill : card->skills)
        EXPECT_EQ(Text(skill->SkillName.Get(skill->GetGameObject())), "无")
            << "a summary without skills";
    card->OnBtnClick(card->GetGameObject()->Find("Bottom/Other/btnFollow"));
    // A refusal gives no event to wait for, so a few frames pass before the records are checked
    // for a follow.
    Step(5);
    EXPECT_FALSE(FriendRecords::Find(UserData::Instance(), bobId));
    // Chat with a player who is not a mutual friend is refused.
    card->OnBtnClick(card->GetGameObject()->Find("Bottom/Other/btnChat"));
    EXPECT_TRUE(card->GetGameObject()->ActiveSelf());
}

TEST_F(FriendScreensServer, RankingShowsFloorAndCombatListsWithTheOwnRowAndLoadsTabsOnce) {
    JoinPeer();
    SignIn();
    Encounters::RankingMenuLogic* menu = nullptr;
    UI::UIManager::BaseInstance()->popMenu<Encounters::RankingMenuLogic>(
        "RankingListMenu", [&](Encounters::RankingMenuLogic* m) { menu = m; }, true);
    // An empty optional means not loaded, an empty map means loaded without rows. Both are ruled
    // out before the page is examined.
    ASSERT_TRUE(StepUntil([&] {
        return menu != nullptr && menu->_cachedFPRank && !menu->_cachedFPRank->empty() &&
               menu->_FPRank->ActiveSelf();
    }));
    ASSERT_TRUE(menu->_cachedFPRank.has_value());
    const auto ranked = menu->_cachedFPRank->size();
    // The player and Bob make at least two. Staying below seven matters too, because the child
    // count checked next only equals the list size when surplus rows are removed.
    ASSERT_GE(ranked, 2u);
    ASSERT_LT(ranked, 7u);
    // Fewer than seven rows: the rest go, the first ones carry ranks from 1 with a crown.
    platform::GameObject* wrap = menu->_FPWrap->GetGameObject();
    EXPECT_EQ(wrap->GetTransform()->ChildCount(), static_cast<int>(ranked));
    // Rows are found by name, and the name is the rank they show. The first one has a crown in
    // place of its number.
    auto* first = wrap->Find("1")->GetComponent<Encounters::RankingBox>();
    EXPECT_TRUE(first->Crown->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->Crown->SpriteName(), "ranking_1");
    EXPECT_FALSE(first->Ranking->GetGameObject()->ActiveSelf());
    EXPECT_NE(menu->_FPSelfBox->Name->Text(), "");
    // The combat list is not fetched at opening but when its tab is first shown.
    EXPECT_FALSE(menu->_cachedCPRank.has_value());

    menu->_tabCPRank->SetState(true, false);
    ASSERT_TRUE(StepUntil([&] { return menu->_CPRank->ActiveSelf() && menu->_cachedCPRank; }));
    ASSERT_TRUE(StepUntil([&] { return !menu->_cachedCPRank->empty(); }));
    EXPECT_NE(menu->_CPSelfBox->Name->Text(), "");
    // Shown again, the combat list keeps its first load; the floor tab was loaded at opening.
    menu->_cachedCPRank->clear();
    menu->_tabFPRank->SetState(true, false);
    menu->_tabCPRank->SetState(true, false);
    Step(5);
    EXPECT_TRUE(menu->_cachedCPRank->empty());
    Step(2);
    Snapshot("ranking-menu.png");
}

// Forty-six characters give pages of 20, 20 and 6. Rows are requested by hand through their list
// index, so the paging is tested without scrolling.
TEST_F(FriendScreensServer, RankingPagesOfTwentyAreFetchedByTheirFirstRankAndKeptOnePerRank) {
    SignIn();
    const Data::CharacterDataProto base = Stored(characterId);
    const auto self = server.State().FindCharacter(characterId);
    ASSERT_TRUE(self);
    // Floors fall from 900 for r0 to 856 for r44, so rank n belongs to the name r(n-1) and the
    // signed-in player comes last.
    for (int i = 0; i < 45; ++i) {
        const std::string name = "r" + std::to_string(i);
        const std::uint32_t id = server.State().AddCharacter(self->AccountId, self->ServerId, name);
        Data::CharacterDataProto record = base;
        // The copy carries the player's own id, name and floor; these three must be replaced
        // before it is stored under the new id.
        record.set_id(id);
        record.set_name(name);
        record.set_floor(static_cast<std::uint32_t>(900 - i));
        server.State().SetCharacterData(id, record.SerializeAsString());
    }
    Encounters::RankingMenuLogic* menu = nullptr;
    UI::UIManager::BaseInstance()->popMenu<Encounters::RankingMenuLogic>(
        "RankingListMenu", [&](Encounters::RankingMenuLogic* m) { menu = m; }, true);
    ASSERT_TRUE(StepUntil([&] {
        return menu != nullptr && menu->_cachedFPRank && menu->_cachedFPRank->size() == 20 &&
               menu->_FPRank->ActiveSelf();
    }));
    // A reference into the menu's cache, not a copy: the pages that arrive later show up in it.
    auto& cache = *menu->_cachedFPRank;
    // The list index runs downwards from 0, and the rank is 1 minus the index: 0 is rank 1, -45 is
    // rank 46.
    EXPECT_EQ(menu->_FPWrap->MinIndex, 1 - 46);  // ranks 1 to 46, the player's own last
    EXPECT_EQ(cache.at(1).name(), "r0");
    EXPECT_EQ(menu->_FPSelfBox->Ranking->Text(), "46");
    auto* scroll = menu->_FPWrap->GetTransform()
                       ->Parent()
                       ->GetGameObject()
                       ->GetComponent<platform::ui::UiScrollView>();
    platform::GameObject* row = menu->_FPWrap->GetGameObject()->Find("1");

    // Rank 21 asks for the page from 21; the list cannot be dragged until it arrives.
    menu->InitializeFloorRankingBox(row, 0, -20);
    // No frame has run since the call, so the request is still open and scrolling is locked.
    EXPECT_FALSE(scroll->Enabled());
    ASSERT_TRUE(StepUntil([&] { return cache.size() == 40; }));
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_TRUE(cache.contains(21) && cache.contains(40) && !cache.contains(41));
    // Rank 40 comes from that page; 41 asks from 41.
    menu->InitializeFloorRankingBox(row, 0, -39);
    // Index -39 is rank 40, already cached, so no request starts and the list stays free.
    EXPECT_TRUE(scroll->Enabled());
    menu->InitializeFloorRankingBox(row, 0, -40);
    EXPECT_FALSE(scroll->Enabled());
    ASSERT_TRUE(StepUntil([&] { return scroll->Enabled(); }));
    // The last page is short: 40 entries and ranks 41 to 46 make 46.
    EXPECT_EQ(cache.size(), 46u);
    EXPECT_EQ(cache.at(41).name(), "r40");
    // A page again: still one entry per rank.
    menu->InitializeFloorRankingBox(row, 0, -50);
    // Index -50 means rank 51, past the end of the list. Scrolling must be free again, and the
    // cache must not have grown.
    ASSERT_TRUE(StepUntil([&] { return scroll->Enabled(); }));
    EXPECT_EQ(cache.size(), 46u);

    // A guild row opens no card; a player row does.
    Data::GuildProto guild;
    guild.set_name("[b]G[/b]");
    guild.set_current(3);
    guild.set_content(20);
    auto* guildRow =
        menu->_guildWrap->GetGameObject()->Find("1")->GetComponent<Encounters::RankingBox>();
    guildRow->SetGuildContents(2, guild);
    EXPECT_EQ(guildRow->GuildName->Text(), UI::NewUIText::EscapeMarkup("[b]G[/b]"));
    EXPECT_EQ(guildRow->GuildMemberCount->Text(), "3/20");
    EXPECT_EQ(guildRow->Crown->SpriteName(), "ranking_2");
    Press(guildRow->Avatar->GetGameObject());
    Step(10);
    // Searches the whole scene, so this must come before the player row below opens a card.
    EXPECT_EQ(platform::GameObject::FindObjectOfType<Friends::FriendInfoMenuLogic>(), nullptr);
    auto* playerRow = menu->_FPSelfBox;
    // Fills the own row with another player's entry. Rank 4 has no crown and shows its number
    // instead.
    playerRow->SetContents(4, cache.at(4));
    EXPECT_FALSE(playerRow->Crown->GetGameObject()->ActiveSelf());
    EXPECT_EQ(playerRow->Ranking->Text(), "4");
    Press(playerRow->Avatar->GetGameObject());
    Friends::FriendInfoMenuLogic* card = nullptr;
    // The card object can exist before it has been given a player, so a non-zero id is awaited as
    // well.
    ASSERT_TRUE(StepUntil([&] {
        card = platform::GameObject::FindObjectOfType<Friends::FriendInfoMenuLogic>();
        return card != nullptr && card->id != 0;
    }));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->id, cache.at(4).id());
}

}  // namespace
}  // namespace Orvex::Social::test
