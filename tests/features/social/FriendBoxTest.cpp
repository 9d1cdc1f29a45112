// The private conversation tab: the red point under selection, the name's colour by gender and a
// name that is shown as typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendBox.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Social::test {
namespace {

using Friends::FriendBox;

// Assembles one tab from children with the names that FriendBox uses and adds the component last,
// when they all exist. The tests put summaries into the shared friend cache, give the tab an id
// and read back what its children show.
class FriendBoxTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::GameObject* root = platform::GameObject::Create("FriendBox");
        platform::GameObject::Create("btnSelect", root)->AddComponent<platform::ui::UiButton>();
        platform::GameObject::Create("btnClose", root)->AddComponent<platform::ui::UiButton>();
        // The frame and the red point start hidden, so a visible red point later on can only come
        // from ShowRedPoint.
        platform::GameObject::Create("SelectFrame", root)->SetActive(false);
        platform::GameObject::Create("RedPoint", root)->SetActive(false);
        platform::GameObject::Create("Name", root)->AddComponent<platform::ui::UiLabel>();
        box = root->AddComponent<FriendBox>();
    }
    // The cache is static and would carry summaries into the next test, where an id without a
    // summary may be the very case under test.
    void TearDown() override { Data::GameManager::AllFriendData().clear(); }

    // SetDescription receives nothing but an id, so the name and gender it shows have to be in
    // this cache under that id beforehand.
    static void Cache(std::uint32_t id, const std::string& name, std::uint32_t gender) {
        auto summary = std::make_shared<Data::SimpleUserData>();
        summary->set_id(id);
        summary->set_name(name);
        summary->set_gender(gender);
        Data::GameManager::AllFriendData()[id] = summary;
    }

    FriendBox* box = nullptr;
};

TEST_F(FriendBoxTabTest, ASelectedTabNeverShowsItsRedPoint) {
    box->ShowRedPoint();
    EXPECT_TRUE(box->RedPoint()->ActiveSelf());
    box->SetIsSelected(true);
    EXPECT_FALSE(box->RedPoint()->ActiveSelf());
    // A request made while the tab is selected is dropped, not kept for later: deselecting leaves
    // the point hidden, and it takes a new ShowRedPoint to bring it up.
    box->ShowRedPoint();
    EXPECT_FALSE(box->RedPoint()->ActiveSelf());
    box->SetIsSelected(false);
    EXPECT_FALSE(box->RedPoint()->ActiveSelf());
    box->ShowRedPoint();
    EXPECT_TRUE(box->RedPoint()->ActiveSelf());
}

TEST_F(FriendBoxTabTest, TheNameTakesTheGenderColourAndNoMarkup) {
    Cache(21, "[ff0000]Bo", 0);
    Cache(22, "Ann", 1);
    box->SetDescription(21);
    EXPECT_TRUE(box->Inited());
    EXPECT_EQ(box->Name()->GetColor(), box->ManColor);
    // The name holds a colour tag as plain typed text. The check asks only that the raw string is
    // not passed to the label, and leaves the escaped form open.
    EXPECT_NE(box->Name()->Text(), "[ff0000]Bo");
    // The same tab is filled a second time, so the colour and text of the first partner have to be
    // replaced, not just set once.
    box->SetDescription(22);
    EXPECT_EQ(box->Name()->GetColor(), box->WomanColor);
    EXPECT_EQ(box->Name()->Text(), "Ann");
}

TEST_F(FriendBoxTabTest, ThePartnerWithoutASummaryLeavesTheTabUnfilled) {
    FriendBox* clicked = nullptr;
    box->onSelectClicked = [&](FriendBox* b) { clicked = b; };
    // No summary is cached for 40. The call still returns the tab and keeps the id, so a click can
    // report which conversation was meant even though Inited stays false.
    EXPECT_EQ(box->SetDescription(40), box);
    EXPECT_FALSE(box->Inited());
    EXPECT_EQ(box->ID(), 40u);
    box->btnSelect()->OnClick();
    EXPECT_EQ(clicked, box);
}

}  // namespace
}  // namespace Orvex::Social::test

#include "features/social/friends/FollowMenu.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Social::test {
namespace {

TEST_F(FriendBoxTabTest, ClosingTheFollowMenuRunsItsActionAndFillsFromTheSummary) {
    Cache(21, "[b]Bo", 0);
    platform::GameObject* root = platform::GameObject::Create("FollowMenu");
    for (const char* name : {"_name", "_lv", "_id"})
        platform::GameObject::Create(name, root)->AddComponent<platform::ui::UiLabel>();
    platform::GameObject* close = platform::GameObject::Create("btnClose", root);
    auto* menu = root->AddComponent<Friends::FollowMenu>();
    // The target carries only its id. The name has to be looked up in the cached summary for 21,
    // which is why Cache runs before Init.
    auto target = std::make_shared<Data::UserData>();
    target->ID()->SetValue(21);
    int closed = 0;
    menu->Init(target, [&] { ++closed; });
    EXPECT_EQ(root->Find("_id")->GetComponent<platform::ui::UiLabel>()->Text(), "21");
    EXPECT_NE(root->Find("_name")->GetComponent<platform::ui::UiLabel>()->Text(), "[b]Bo");
    // The handler gets the pressed object as its argument, so btnClose needs no button component
    // here. The counter must read exactly 1 afterwards, which also rules out that Init already ran
    // the action.
    menu->OnBtnClick(close);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace Orvex::Social::test
