// The login menu's small widgets in-process: the character slot boxes with their shared selection
// and their two looks, and server names shown as text, never as markup.
#include <gtest/gtest.h>

#include "DataStructs/SimpleUserData.pb.h"
#include "app/login/CreateRoleBox.h"
#include "app/login/UIShowServerOne.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "ui/text/NewUIText.h"

namespace Orvex::App::test {
namespace {

using platform::GameObject;

// Builds the login widgets by hand, without a menu or a server, and checks what they show and whom
// they call. The boxes share one static selection and one static set of callbacks, so the tests
// watch several boxes at once: a change to one can alter another. The engine is reset before and
// after each test, which keeps boxes of one test out of the list the next one sees.
class LoginWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::Instance().Reset(); }
    void TearDown() override {
        // The callbacks are static, and those set by a test refer to a local vector of that test,
        // so they are emptied before the next one.
        CreateRoleBox::SetCallback({}, {}, {});
        platform::Engine::Instance().Reset();
    }
    // Makes a box with stand-alone child objects for its parts. Boxes join EnabledBoxes in the
    // order of these calls, and that order decides which one inherits a lost selection.
    static CreateRoleBox* Box(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);  // the widgets are in place before the box wakes
        auto* box = o->AddComponent<CreateRoleBox>();
        box->SelectedSprite = GameObject::Create("Selected", o);
        box->UnselectedSprite = GameObject::Create("Unselected", o);
        box->HaveRoleGo = GameObject::Create("HaveRole", o);
        box->NoRoleGo = GameObject::Create("NoRole", o);
        box->_suspendGo = GameObject::Create("Suspend", o);
        box->Name = GameObject::Create("Name", o)->AddComponent<platform::ui::UiLabel>();
        box->Level = GameObject::Create("Level", o)->AddComponent<platform::ui::UiLabel>();
        box->btnSelect = GameObject::Create("Select", o);
        box->btnDelete = GameObject::Create("Delete", o);
        o->SetActive(true);
        return box;
    }
    // True for a box only if its flag and both of its sprites agree, so a box that is selected but
    // still drawn as unselected reads as false.
    static std::vector<bool> Selection(const std::vector<CreateRoleBox*>& boxes) {
        std::vector<bool> out;
        for (auto* b : boxes)
            out.push_back(b->Selected() && b->SelectedSprite->ActiveSelf() &&
                          !b->UnselectedSprite->ActiveSelf());
        return out;
    }
};

TEST_F(LoginWidgetsTest, OneBoxAtMostIsSelectedAndALostSelectionPassesToTheFirstLiveBox) {
    CreateRoleBox* a = Box("A");
    CreateRoleBox* b = Box("B");
    CreateRoleBox* c = Box("C");
    EXPECT_EQ(CreateRoleBox::EnabledBoxes(), (std::vector<CreateRoleBox*>{a, b, c}));
    EXPECT_EQ(Selection({a, b, c}), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(CreateRoleBox::Current(), a);  // asking settles the selection on the first
    c->SetSelected(true);
    EXPECT_EQ(Selection({a, b, c}), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(CreateRoleBox::Current(), c);
    c->SetSelected(false);
    // The selection goes to the first box in the list, not to c's neighbour b.
    EXPECT_EQ(Selection({a, b, c}), (std::vector<bool>{true, false, false}));
    b->SetSelected(true);
    // Destroyed while selected, and at once rather than at the end of a frame, so the list and the
    // selection can be checked on the next line. The pointer b is dead from here on, which is why
    // only a and c are asked.
    GameObject::DestroyImmediate(b->GetGameObject());
    EXPECT_EQ(CreateRoleBox::EnabledBoxes(), (std::vector<CreateRoleBox*>{a, c}));
    EXPECT_EQ(CreateRoleBox::Current(), a);
    EXPECT_EQ(Selection({a, c}), (std::vector<bool>{true, false}));
}

TEST_F(LoginWidgetsTest, ABoxShowsItsCharacterOrTheEmptyLookAndItsButtonsCallBack) {
    std::vector<std::string> calls;
    // Makes a callback that logs its label and the box's name, such as "have A". The label is
    // captured by value and the list by reference, as the callbacks run after this lambda has
    // returned.
    auto record = [&](const char* what) {
        return [&calls, what](CreateRoleBox* box) {
            calls.push_back(std::string(what) + " " + box->GetGameObject()->Name());
        };
    };
    // The third callback, the one for deleting, is left empty on purpose for the click further
    // down.
    CreateRoleBox::SetCallback(record("have"), record("none"), {});
    CreateRoleBox* a = Box("A");
    Orvex::Data::SimpleUserData data;
    data.set_name("[b]Ann[-]");
    data.set_level(3);
    data.set_suspended(true);
    a->SetDescription(data);
    EXPECT_TRUE(a->HaveRoleGo->ActiveSelf());
    EXPECT_FALSE(a->NoRoleGo->ActiveSelf());
    EXPECT_TRUE(a->_suspendGo->ActiveSelf());
    EXPECT_EQ(a->Level->Text(), "3");
    EXPECT_EQ(a->Name->Text(), Orvex::UI::NewUIText::EscapeMarkup("[b]Ann[-]"));
    a->btnSelect->GetComponent<platform::ui::UiButton>()->OnClick();
    a->btnDelete->GetComponent<platform::ui::UiButton>()->OnClick();  // no callback: skipped

    CreateRoleBox* b = Box("B");
    b->SetSelected(true);
    b->SetDescription(std::nullopt);
    EXPECT_FALSE(b->Selected());  // an empty box gives its selection up
    // The selection b gave up falls to a, the first box in the list.
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->NoRoleGo->ActiveSelf());
    EXPECT_FALSE(b->_suspendGo->ActiveSelf());
    EXPECT_FALSE(b->Data().has_value());
    b->btnSelect->GetComponent<platform::ui::UiButton>()->OnClick();
    // The same button calls a different callback depending on whether the box holds a character: a
    // has one, b was given none. The delete click left no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"have A", "none B"}));
}

TEST_F(LoginWidgetsTest, AServerNameWithMarkupIsShownAsText) {
    GameObject* grid = GameObject::Create("Grid");
    UIShowServerOne* one = UIShowServerOne::Create(*grid);
    Orvex::Config::ServerListItem server;
    server.set_name("[00ff00]Fast[-] [url=x]here[/url]");
    one->Init(server, false, nullptr, false, {});
    EXPECT_EQ(one->_serverName->Text(), Orvex::UI::NewUIText::EscapeMarkup(server.name()));
    // Needed beside the check above, which would also pass if EscapeMarkup gave its input back
    // unchanged.
    EXPECT_NE(one->_serverName->Text(), server.name());
}

}  // namespace
}  // namespace Orvex::App::test
