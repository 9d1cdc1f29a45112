#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/UiEventHandler.h"
#include "platform/ui/UiEventListener.h"

namespace platform::ui::test {
namespace {

// Writes every notification it gets as "<object>.<event>".
class Probe : public Behaviour, public UiEventHandler {
public:
    explicit Probe(std::vector<std::string>& journal) : journal_(&journal) {}
    void OnPress(bool pressed) override { Note(pressed ? "press" : "release"); }
    void OnClick() override { Note("click"); }
    void OnDragStart() override { Note("dragstart"); }
    void OnDrag(Vector2 delta) override {
        Note("drag " + std::to_string(static_cast<int>(delta.y)));
    }
    void OnDragEnd() override { Note("dragend"); }

private:
    void Note(const std::string& what) {
        journal_->push_back(GetGameObject()->Name() + "." + what);
    }
    std::vector<std::string>* journal_;
};

class HitTestTest : public UiFixture {
protected:
    // A menu panel with two buttons side by side and a third covering the first at a higher depth.
    void BuildMenu() {
        GameObject* menu = GameObject::Create("Menu", Root);
        MenuPanel = menu->AddComponent<UiPanel>();
        MenuPanel->SetDepth(1);
        Ok = Add<UiWidget>(menu, "BtnOk", 200, 80, {-150, 0, 0}, true);
        Cancel = Add<UiWidget>(menu, "BtnCancel", 200, 80, {150, 0, 0}, true);
        Ok->GetGameObject()->AddComponent<Probe>(Journal);
        Cancel->GetGameObject()->AddComponent<Probe>(Journal);
        Step();
    }

    UiPanel* MenuPanel = nullptr;
    UiWidget* Ok = nullptr;
    UiWidget* Cancel = nullptr;
    std::vector<std::string> Journal;
};

TEST_F(HitTestTest, ClickByPathPressesReleasesAndClicksTheWidgetThere) {
    BuildMenu();
    EXPECT_EQ(UiDriver::ScreenPointOf("UI Root/Menu/BtnOk"), Vector2(210, 640));
    EXPECT_EQ(UiDriver::Click("UI Root/Menu/BtnOk"), Ok->GetGameObject());
    EXPECT_EQ(Journal, (std::vector<std::string>{"BtnOk.press", "BtnOk.release", "BtnOk.click"}));
    EXPECT_EQ(UiCamera::SelectedObject(), Ok->GetGameObject());
    EXPECT_THROW(UiDriver::Click("UI Root/Menu/Missing"), std::invalid_argument);
}

TEST_F(HitTestTest, TopMostWidgetWinsByPanelDepthThenWidgetDepth) {
    BuildMenu();
    // Same panel, higher widget depth: the cover takes the touch.
    UiWidget* cover =
        Add<UiWidget>(MenuPanel->GetGameObject(), "Cover", 200, 80, {-150, 0, 0}, true);
    cover->SetDepth(5);
    cover->GetGameObject()->AddComponent<Probe>(Journal);
    EXPECT_EQ(UiDriver::Click("UI Root/Menu/BtnOk"), cover->GetGameObject());
    EXPECT_EQ(Journal, (std::vector<std::string>{"Cover.press", "Cover.release", "Cover.click"}));

    // A panel of higher depth beats any widget depth of a lower panel, whatever the order of creation.
    GameObject* popup = GameObject::Create("Popup", Root);
    popup->AddComponent<UiPanel>()->SetDepth(2);
    UiWidget* blocker = Add<UiWidget>(popup, "Blocker", 720, 1280, {}, true);
    blocker->SetDepth(-10);
    EXPECT_EQ(UiDriver::Click("UI Root/Menu/BtnOk"), blocker->GetGameObject());
    MenuPanel->SetDepth(3);
    EXPECT_EQ(UiDriver::Click("UI Root/Menu/BtnOk"), cover->GetGameObject());
}

TEST_F(HitTestTest, CellsMovedWithAnAncestorJoinThePanelNowAboveThem) {
    BuildMenu();
    // The menu's mask covers the screen over its own widgets; a list panel lies above the menu.
    UiWidget* mask = Add<UiWidget>(MenuPanel->GetGameObject(), "Mask", 720, 1280, {}, true);
    mask->SetDepth(10);
    mask->GetGameObject()->AddComponent<Probe>(Journal);
    GameObject* list = GameObject::Create("List", MenuPanel->GetGameObject());
    auto* listPanel = list->AddComponent<UiPanel>();
    listPanel->SetDepth(2);
    // A cell made under the menu (its holder carries no widget), then moved into the list.
    GameObject* holder = GameObject::Create("Holder", MenuPanel->GetGameObject());
    GameObject* cell = GameObject::Create("Cell", holder);
    UiWidget* button = Add<UiWidget>(cell, "BtnRow", 200, 80, {0, 300, 0}, true);
    button->GetGameObject()->AddComponent<Probe>(Journal);
    Step();
    ASSERT_EQ(button->Panel(), MenuPanel);

    const Vector2 at = UiDriver::ScreenPointOf(button->GetGameObject());
    holder->GetTransform()->SetParent(list->GetTransform(), false);
    EXPECT_EQ(button->Panel(), listPanel);
    EXPECT_EQ(UiDriver::TapScreen(at), button->GetGameObject());
    // And back: the menu's mask lies over it again.
    holder->GetTransform()->SetParent(MenuPanel->GetTransform(), false);
    EXPECT_EQ(button->Panel(), MenuPanel);
    EXPECT_EQ(UiDriver::TapScreen(at), mask->GetGameObject());
    // An inactive branch joins when it shows.
    holder->SetActive(false);
    holder->GetTransform()->SetParent(list->GetTransform(), false);
    holder->SetActive(true);
    EXPECT_EQ(button->Panel(), listPanel);

    // A copy switched on before it joins the list (shown or hidden as it moves) made a panel of its
    // own, below the menu's mask; in the list it is the list's.
    for (const bool hidden : {false, true}) {
        GameObject* copy = GameObject::Create("Copy");
        UiWidget* row =
            Add<UiWidget>(copy, "BtnCopy", 200, 80, {hidden ? 200.0f : -200.0f, 0, 0}, true);
        Step();
        ASSERT_NE(row->Panel(), nullptr);
        copy->SetActive(!hidden);
        copy->GetTransform()->SetParent(list->GetTransform(), false);
        copy->SetActive(true);
        EXPECT_EQ(row->Panel(), listPanel) << hidden;
        EXPECT_EQ(copy->GetComponent<UiPanel>(), nullptr) << hidden;
        EXPECT_EQ(UiDriver::TapScreen(UiDriver::ScreenPointOf(row->GetGameObject())),
                  row->GetGameObject())
            << hidden;
    }
    // A stand-in below the moved object goes too: the copy waited in a holder without a panel.
    GameObject* wrapper = GameObject::Create("Wrapper");
    GameObject* copy = GameObject::Create("Copy");
    UiWidget* row = Add<UiWidget>(copy, "BtnCopy", 200, 80, {-200.0f, 0, 0}, true);
    Step();
    ASSERT_NE(copy->GetComponent<UiPanel>(), nullptr);
    copy->GetTransform()->SetParent(wrapper->GetTransform(), false);
    ASSERT_NE(copy->GetComponent<UiPanel>(), nullptr);
    wrapper->GetTransform()->SetParent(list->GetTransform(), false);
    EXPECT_EQ(copy->GetComponent<UiPanel>(), nullptr);
    EXPECT_EQ(row->Panel(), listPanel);
}

TEST_F(HitTestTest, DisabledCollidersInactiveObjectsAndClippedPointsTakeNoTouch) {
    BuildMenu();
    Ok->GetComponent<UiCollider>()->SetEnabled(false);
    EXPECT_EQ(UiDriver::Click("UI Root/Menu/BtnOk"), nullptr);
    Ok->GetComponent<UiCollider>()->SetEnabled(true);
    Cancel->GetGameObject()->SetActive(false);
    EXPECT_EQ(UiDriver::TapScreen({510, 640}), nullptr);
    // The menu clips to its left half: the OK button's right edge lies outside.
    MenuPanel->SetClipping(UiPanel::Clipping::SoftClip);
    MenuPanel->SetBaseClipRegion({-180, 0, 360, 1280});
    EXPECT_EQ(UiDriver::TapScreen({170, 640}), Ok->GetGameObject());
    EXPECT_EQ(UiDriver::TapScreen({300, 640}), Ok->GetGameObject());
    MenuPanel->SetClipOffset({-100, 0});  // the region's right edge moves to x = -100
    EXPECT_EQ(UiDriver::TapScreen({300, 640}), nullptr);
    EXPECT_TRUE(Journal.size() > 0);
    EXPECT_TRUE(Journal.back() == "BtnOk.click");
}

TEST_F(HitTestTest, DragStartsPastTheThresholdAndSuppressesTheClick) {
    BuildMenu();
    UiDriver::Drag("UI Root/Menu/BtnOk", {0, -120},
                   4);  // moves of 30: the drag starts on the second
    EXPECT_EQ(Journal, (std::vector<std::string>{"BtnOk.press", "BtnOk.dragstart", "BtnOk.drag -30",
                                                 "BtnOk.drag -30", "BtnOk.drag -30",
                                                 "BtnOk.dragend", "BtnOk.release"}));
    Journal.clear();
    UiDriver::Drag("UI Root/Menu/BtnOk", {0, -20}, 2);  // below the threshold: still a click
    EXPECT_EQ(Journal, (std::vector<std::string>{"BtnOk.press", "BtnOk.release", "BtnOk.click"}));
    Journal.clear();
    UiDriver::SetUseMouse(
        true);  // the mouse drags after 4 pixels; within 10 pixels it still clicks
    UiDriver::Drag("UI Root/Menu/BtnOk", {0, -8}, 2);
    EXPECT_EQ(Journal, (std::vector<std::string>{"BtnOk.press", "BtnOk.dragstart", "BtnOk.drag -4",
                                                 "BtnOk.dragend", "BtnOk.release", "BtnOk.click"}));
}

TEST_F(HitTestTest, ReleaseAwayFromThePressedWidgetIsNoClick) {
    BuildMenu();
    UiDriver::Press("UI Root/Menu/BtnOk");
    UiDriver::MoveTo(UiDriver::ScreenPointOf("UI Root/Menu/BtnCancel"));
    UiDriver::Release();
    EXPECT_EQ(Journal.back(), "BtnOk.release");
    EXPECT_EQ(std::count(Journal.begin(), Journal.end(), "BtnOk.click"), 0);
    EXPECT_EQ(std::count(Journal.begin(), Journal.end(), "BtnCancel.press"), 0);
}

TEST_F(HitTestTest, InputSwitchesGateTouchesMouseAndKeys) {
    BuildMenu();
    Camera->EnableInput(false);
    UiDriver::Click("UI Root/Menu/BtnOk");
    EXPECT_TRUE(Journal.empty());
    Camera->SetUseMouse(true);
    UiDriver::SetUseMouse(true);
    UiDriver::Click("UI Root/Menu/BtnOk");
    EXPECT_EQ(Journal.back(), "BtnOk.click");
    // A touch pressed while input is on and released after it went off is released without a click.
    Journal.clear();
    UiDriver::SetUseMouse(false);
    Camera->SetUseTouch(true);
    UiDriver::Press("UI Root/Menu/BtnOk");
    Camera->EnableInput(false);
    UiDriver::Release();
    EXPECT_EQ(Journal, (std::vector<std::string>{"BtnOk.press", "BtnOk.release"}));
}

TEST_F(HitTestTest, ListenerHandlersAreReplacedOrAddedAndNamedEventsReachGameComponents) {
    BuildMenu();
    UiEventListener* listener = UiEventListener::Get(Ok->GetGameObject());
    EXPECT_EQ(UiEventListener::Get(Ok->GetGameObject()), listener);
    std::vector<std::string> calls;
    listener->onClick.Replace([&](GameObject*) { calls.push_back("first"); });
    listener->onClick.Replace([&](GameObject*) { calls.push_back("second"); });
    listener->onClick.Subscribe([&](GameObject* o) { calls.push_back("added " + o->Name()); });
    listener->onPress.Subscribe(
        [&](GameObject*, bool down) { calls.push_back(down ? "down" : "up"); });
    UiDriver::Click("UI Root/Menu/BtnOk");
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "second", "added BtnOk"}));

    // Sending by name reaches the same handlers, as a guide does for a pointed button.
    calls.clear();
    EXPECT_TRUE(UiCamera::Notify(Ok->GetGameObject(), "OnClick"));
    EXPECT_TRUE(UiCamera::Notify(Ok->GetGameObject(), "OnPress", true));
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added BtnOk", "down"}));
    Ok->GetGameObject()->SetActive(false);
    EXPECT_FALSE(UiCamera::Notify(Ok->GetGameObject(), "OnClick"));

    // A handler that throws is logged; the press still reaches the global listeners.
    int anyPress = 0;
    UiCamera::AnyPress().Subscribe([&](GameObject*, bool) { ++anyPress; });
    UiEventListener::Get(Cancel->GetGameObject())->onPress.Replace([](GameObject*, bool) {
        throw std::runtime_error("boom");
    });
    UiDriver::Click("UI Root/Menu/BtnCancel");
    EXPECT_EQ(anyPress, 2);
    EXPECT_TRUE(std::any_of(Logged.begin(), Logged.end(), [](const std::string& l) {
        return l.find("boom") != std::string::npos;
    }));
    UiCamera::AnyPress().Clear();
}

}  // namespace
}  // namespace platform::ui::test
