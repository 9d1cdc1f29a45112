// The own card's panels on the local server: a rename (free first, then 500 diamonds, refused
// names sending nothing), the mood (shown escaped) and the portrait picker (locked entries
// refused, the picked portrait stored and shown).
#include <string>

#include <gtest/gtest.h>

#include "features/social/SocialServerFixture.h"
#include "data/social/EmojiTables.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendLayouts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Social::test {
namespace {

using Data::UserData;
using Friends::FriendInfoMenuLogic;
using platform::GameObject;

// Adds the global menu group, the popups and the friend layouts to the signed-in server fixture,
// which the card's dialogs and panels need. A test signs in, opens its own card, presses children
// by path and steps frames until the reply has arrived. It then compares the card, the local user
// data and the server's stored copy.
class FriendCardPanels : public SocialServer {
protected:
    void SetUp() override {
        SocialServer::SetUp();
        GameObject* root = main->GetGameObject()->GetTransform()->Parent()->GetGameObject();
        GameObject* groupRoot = GameObject::Create("GlobalMenuGroupRoot", root);
        // GroupRoot is set as soon as the component exists, before any popup can be opened under
        // it.
        GameObject::Create("GlobalMenuGroup", root)
            ->AddComponent<UI::GlobalMenuUIGroupManager>()
            ->GroupRoot = groupRoot->GetTransform();
        UI::PopupMenus::RegisterAll();
        Friends::FriendLayouts::Register();
    }

    // The menu arrives through a callback, possibly some frames later, so frames are stepped until
    // it has been delivered. A timeout is recorded with EXPECT, since ASSERT cannot be used in a
    // function that returns a value; the caller gets null and has to assert on it.
    FriendInfoMenuLogic* OwnCard() {
        FriendInfoMenuLogic* card = nullptr;
        main->popMenu<FriendInfoMenuLogic>(
            "FriendInfo", [&](FriendInfoMenuLogic* c) { card = c; }, true);
        EXPECT_TRUE(StepUntil([&] { return card != nullptr; }));
        if (card == nullptr)
            return nullptr;
        card->Init(characterId, UserData::ServerId());
        Step(2);
        return card;
    }
    static void Press(GameObject* target) {
        // A fatal failure leaves only this helper, not the calling test; it keeps the listener
        // lookup from running on null.
        ASSERT_NE(target, nullptr);
        platform::ui::UiEventListener::Get(target)->onClick.Invoke(target);
    }
    // The rename and mood panels both name their field "input", so one helper serves both.
    static void Type(GameObject* panel, const std::string& text) {
        panel->Find("input")->GetComponent<platform::ui::UiInputField>()->SetValue(text);
    }
    static std::string BarText() {
        auto* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        GameObject* content = bar != nullptr ? bar->GetGameObject()->Find("Content") : nullptr;
        auto* label = content != nullptr ? content->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }
    // Null as long as no common dialog is open. Tests use that both to prove that a refusal opened
    // none and to wait for one to appear.
    static UI::CommonMenuLogic* Dialog() {
        return UI::GlobalMenuUIGroupManager::Instance()->getMenu<UI::CommonMenuLogic>();
    }
    // Counts what the server received on the route that friend acts use; an equal count before and
    // after an action shows that it sent nothing.
    std::size_t FriendRequests() const { return server.CountRequests("/UlmarchGame/Friend/Get"); }
};

TEST_F(FriendCardPanels, TheFirstRenameIsFreeTheNextCostsFiveHundredAndBadNamesSendNothing) {
    // The 100 diamonds serve both halves of the test: they must be untouched after the free rename
    // and are too few for the 500 of the second.
    SignIn(100);
    FriendInfoMenuLogic* card = OwnCard();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isMe);
    Press(card->GetGameObject()->Find("Bottom/Mine/btnName"));
    ASSERT_TRUE(card->ChangeName->ActiveSelf());
    GameObject* change = card->ChangeName->Find("btnChange");

    // Refused before any dialog: blanks, then the own name.
    Type(card->ChangeName, "Ann B");
    Press(change);
    EXPECT_EQ(BarText(), "用户名包含非法字符");
    Type(card->ChangeName, UserData::Instance().Name()->Value().value_or(""));
    Press(change);
    EXPECT_EQ(BarText(), "姓名没有修改");
    // Has to be checked before the first accepted name, because that one opens a dialog.
    EXPECT_EQ(Dialog(), nullptr);

    // The first rename: the dialog asks 0 diamonds, the name changes here and at the server.
    Type(card->ChangeName, "Annie");
    Press(change);
    ASSERT_TRUE(StepUntil([&] { return Dialog() != nullptr; }));
    EXPECT_NE(Dialog()->GetGameObject()->ActiveSelf(), false);
    Dialog()->BtnOKClicked(nullptr);
    // The panel closes once the rename has gone through, so this wait comes before the stored
    // values are read; earlier they could still be the old ones.
    ASSERT_TRUE(StepUntil([&] { return !card->ChangeName->ActiveSelf(); }));
    EXPECT_EQ(Stored(characterId).name(), "Annie");
    EXPECT_EQ(Stored(characterId).namechangecount(), 1);
    EXPECT_EQ(Stored(characterId).diamond(), 100);
    // The card's label catches up separately and gets its own wait. The search accepts other text
    // around the name.
    ASSERT_TRUE(StepUntil([&] { return card->Name->Text().find("Annie") != std::string::npos; }));
    EXPECT_EQ(UserData::Instance().NameChangeCount()->Value(), 1);
    // With one rename counted the button's price switches to 500, before the player tries again.
    EXPECT_EQ(
        card->ChangeName->Find("btnChange/txt")->GetComponent<platform::ui::UiLabel>()->Text(),
        "500");

    // The second costs 500: with 100 diamonds it is refused and nothing is sent.
    Press(card->GetGameObject()->Find("Bottom/Mine/btnName"));
    Type(card->ChangeName, "Anna");
    Press(change);
    EXPECT_EQ(BarText(), "钻石不足");
    // The frames give a wrongly sent request time to reach the server; without them an unchanged
    // name would prove little.
    Step(5);
    EXPECT_EQ(Stored(characterId).name(), "Annie");
}

TEST_F(FriendCardPanels, TheMoodIsStoredAndShownEscaped) {
    SignIn();
    FriendInfoMenuLogic* card = OwnCard();
    ASSERT_NE(card, nullptr);
    Press(card->GetGameObject()->Find("Bottom/Mine/btnMood"));
    ASSERT_TRUE(card->ChangeMood->ActiveSelf());
    auto* input = card->ChangeMood->Find("input")->GetComponent<platform::ui::UiInputField>();
    EXPECT_EQ(input->CharacterLimit, FriendInfoMenuLogic::kMoodCharacters);
    // The tags are typed as text. The server keeps them exactly as entered, and escaping happens
    // only where the mood is displayed, so the stored value and the label differ.
    const std::string mood = "[ff0000]hi[-]";
    Type(card->ChangeMood, mood);
    Press(card->ChangeMood->Find("btnConfirm"));
    ASSERT_TRUE(StepUntil([&] { return !card->ChangeMood->ActiveSelf(); }));
    EXPECT_EQ(Stored(characterId).mood(), mood);
    EXPECT_EQ(card->Mood->Text(), UI::NewUIText::EscapeMarkup(mood));
}

TEST_F(FriendCardPanels, ThePortraitPickerRefusesLockedEntriesAndStoresThePickedOne) {
    SignIn();
    // Portrait 3 waits for an item the player does not hold.
    constexpr std::uint32_t kMissingItem = 108002;
    ASSERT_EQ(UserData::Instance().GetItemCount(kMissingItem), 0);
    TestSupport::TableRows heads;  // read from here rather than the server's bundle
    // Entries 1 and 2 have no unlock condition, and entry 3 names the item that was just shown to
    // be missing.
    heads.Load<Config::ImageHeadTable>(
        R"({"Contents":{"1":{"Image":"headmale","Unlock":0},"2":{"Image":"headfemale","Unlock":0},)"
        R"("3":{"Image":"head_1001","Unlock":3001,"Param":108002}}})");
    // Equals the image of entry 1, which makes that entry the one picked at the start. It has to
    // be set before the picker opens.
    UserData::Instance().Avatar()->SetValue(std::string("headmale"));
    FriendInfoMenuLogic* card = OwnCard();
    ASSERT_NE(card, nullptr);
    Press(card->GetGameObject()->Find("Bottom/Mine/btnIcon"));
    ASSERT_TRUE(card->ChangeAvatar->ActiveSelf());
    // The panel is active before its entries exist, so the test waits for the grid and all three
    // children before looking any of them up.
    ASSERT_TRUE(StepUntil([&] {
        return card->avatarGrid != nullptr && card->avatarGrid->GetTransform()->ChildCount() == 3;
    }));
    GameObject* grid = card->avatarGrid->GetGameObject();
    const auto icon = [&](const char* entry) {
        return grid->Find(std::string(entry) + "/Icon")->GetComponent<platform::ui::UiSprite>();
    };
    const auto selected = [&](const char* entry) {
        return grid->Find(std::string(entry) + "/select")->ActiveSelf();
    };
    // Entry 3 waits for its unlock condition; the own portrait is picked at the start.
    EXPECT_TRUE(grid->Find("3/lock")->ActiveSelf());
    EXPECT_FALSE(grid->Find("1/lock")->ActiveSelf());
    const char* ownEntry = "1";
    const char* otherEntry = "2";
    EXPECT_TRUE(selected(ownEntry));

    // The press goes to the entry object, the parent of its icon.
    Press(icon("3")->GetGameObject()->GetTransform()->Parent()->GetGameObject());
    EXPECT_FALSE(selected("3"));
    EXPECT_TRUE(selected(ownEntry)) << "a locked entry is not picked";
    // Searching backwards from position 0 matches only at the start, so this is a prefix check;
    // the wording of the condition after it is left open.
    EXPECT_EQ(BarText().rfind("解锁条件:", 0), 0u) << BarText();

    // Confirming the own portrait only closes the picker.
    const std::size_t before = FriendRequests();
    Press(card->ChangeAvatar->Find("btnConfirm"));
    EXPECT_FALSE(card->ChangeAvatar->ActiveSelf());
    // Lets a few frames pass so that a request, had one been made, would be counted.
    Step(5);
    EXPECT_EQ(FriendRequests(), before);

    Press(card->GetGameObject()->Find("Bottom/Mine/btnIcon"));
    // Picking an unlocked entry moves the selection: the earlier one is cleared, so one portrait
    // is marked at a time.
    Press(icon(otherEntry)->GetGameObject()->GetTransform()->Parent()->GetGameObject());
    EXPECT_TRUE(selected(otherEntry));
    EXPECT_FALSE(selected(ownEntry));
    Press(card->ChangeAvatar->Find("btnConfirm"));
    ASSERT_TRUE(StepUntil([&] { return !card->ChangeAvatar->ActiveSelf(); }));
    EXPECT_EQ(Stored(characterId).avatar(), icon(otherEntry)->SpriteName());
    EXPECT_EQ(card->Icon->SpriteName(), icon(otherEntry)->SpriteName());
}

TEST_F(FriendCardPanels, AnOwnPortraitMissingFromTheTablePicksNothingAndConfirmsNothing) {
    SignIn();
    UserData::Instance().Avatar()->SetValue(std::string("not_a_portrait"));
    FriendInfoMenuLogic* card = OwnCard();
    ASSERT_NE(card, nullptr);
    Press(card->GetGameObject()->Find("Bottom/Mine/btnIcon"));
    // The loaded head table is used as it is here, so any number of entries above zero will do.
    ASSERT_TRUE(StepUntil([&] {
        return card->avatarGrid != nullptr && card->avatarGrid->GetTransform()->ChildCount() > 0;
    }));
    EXPECT_EQ(card->currentSelectedAvatar, nullptr);
    const std::size_t before = FriendRequests();
    Press(card->ChangeAvatar->Find("btnConfirm"));
    Step(5);
    // With nothing picked the confirm does not even close the picker, unlike confirming the
    // portrait one already has, which closes it without a request.
    EXPECT_TRUE(card->ChangeAvatar->ActiveSelf());
    EXPECT_EQ(FriendRequests(), before);
}

}  // namespace
}  // namespace Orvex::Social::test
