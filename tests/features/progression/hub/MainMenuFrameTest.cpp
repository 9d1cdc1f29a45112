// The main menu's frame as a finger meets it: the side bar's toggle, lent to the button layer, slides
// the side menu out over the town, its mask puts it back, its buttons take taps, building buttons and
// the layer's own buttons stay reachable with the side menu in; and the chat menu, once open in the global group, is linked and put back by a reset.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "features/progression/hub/DragSideMenu.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "features/progression/hub/UIShowSideBar.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "debug/client/VisibleTexts.h"
#include "ui/widgets/SlidableMenu.h"

namespace Orvex::Hub::Test {
namespace {

using platform::GameObject;

// Builds root/parent/child by walking up and putting each parent's name in front. The path
// describes where the object hangs at the time of the call, so a lent button is found under its
// borrower.
std::string FramePathOf(const GameObject* go) {
    std::string path = go->Name();
    for (platform::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
        path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

// A chat menu that slides by its shown flag at once.
class FrameTestChat final : public UI::SlidableMenu {
public:
    FrameTestChat() = default;
    FrameTestChat(const FrameTestChat& other) : UI::SlidableMenu(other) {}
    PLATFORM_CLONABLE(FrameTestChat)
    void ShowMenuMethod(bool) override {}
};

class MainMenuFrameTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // Registered so that a building tap that gets through shows up as an open menu; its
        // absence after a tap on the mask then means something.
        ORVEX_MENU("BuildingUpgradeMenu", UI::test::TestMenu);
    }
    MainMenuLogic* OpenTown() {
        // The layer opens first, so that it is there when the main menu lends it the side bar's
        // toggle. If the main menu fails to open, the result and comm are both null, so a test
        // asserts what it uses.
        layer = OpenLayer();
        auto* menu = Open<MainMenuLogic>(MainMenuLogic::MenuName);
        comm = menu ? menu->GetGameObject()->GetComponentInChildren<UIShowMainComm>(true) : nullptr;
        return menu;
    }
    AllButtonMenuLogic* layer = nullptr;
    UIShowMainComm* comm = nullptr;
};

TEST_F(MainMenuFrameTest, TheLentToggleSlidesTheSideMenuOutAndTheMaskBringsItBack) {
    MainMenuLogic* menu = OpenTown();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(comm, nullptr);
    GameObject* toggle = layer->GetGameObject()->FindDescendant(UIShowSideBar::BtnMenu);
    ASSERT_NE(toggle, nullptr) << "the toggle is lent to the button layer";
    auto* bar = menu->GetGameObject()->GetComponentInChildren<UIShowSideBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsMainMenu());

    // Click answers the object that took the tap; comparing it with the target shows that nothing
    // lies over the toggle.
    EXPECT_EQ(platform::ui::UiDriver::Click(FramePathOf(toggle)), toggle);
    StepSeconds(0.6f);
    EXPECT_TRUE(comm->SideMenuOut());
    EXPECT_FLOAT_EQ(MainMenuLogic::SideMenuOffset(), UIShowMainComm::TotalOffsetMenu);
    // A building button under the mask: the tap lands on the mask and puts the side menu back.
    GameObject* library = menu->GetGameObject()->FindDescendant("btnLibrary");
    // Here the answer must not be the library button, which the mask covers while the side menu is
    // out. The mask uses the tap up, so no building menu opens.
    EXPECT_NE(platform::ui::UiDriver::Click(FramePathOf(library)), library);
    StepSeconds(0.6f);
    EXPECT_FALSE(comm->SideMenuOut());
    EXPECT_EQ(Main->getMenu("BuildingUpgradeMenu"), nullptr);

    // Out again, a side button in view takes the tap: the frame goes back and its menu opens.
    platform::ui::UiDriver::Click(FramePathOf(toggle));
    StepSeconds(0.6f);
    ASSERT_TRUE(comm->SideMenuOut());
    GameObject* setting = bar->GetGameObject()->FindDescendant("btnSetting");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(platform::ui::UiDriver::Click(FramePathOf(setting)), setting);
    StepSeconds(0.6f);
    EXPECT_FALSE(comm->SideMenuOut());
    EXPECT_NE(Main->getMenu("SettingMenu"), nullptr);
}

TEST_F(MainMenuFrameTest, ASlideCutShortByAHiddenMenuEndsInPlaceAndTheToggleStillWorks) {
    MainMenuLogic* menu = OpenTown();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(comm, nullptr);
    platform::Transform* side =
        comm->GetGameObject()->Find(UIShowMainComm::MenuLayer)->GetTransform();
    // The resting height, taken before the first slide, is where the interrupted slide has to end.
    const float inY = side->LocalPosition().y;
    comm->ShowSideMenu();
    StepSeconds(0.6f);
    ASSERT_TRUE(comm->SideMenuOut());
    // A battle starting resets the frame and hides the town's menus in the same frame.
    comm->Reset();
    // One frame lets the slide back begin but not finish; hiding the menu then cuts it off. The
    // checks below want the side menu at its resting height all the same, with clicks allowed
    // again.
    Step(1);
    menu->GetGameObject()->SetActive(false);
    menu->GetGameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(side->LocalPosition().y, inY);
    EXPECT_TRUE(comm->CanClick());
    comm->ShowSideMenu();
    // No frame has run since the call: the side menu counts as out from the start of the slide,
    // not from its end.
    EXPECT_TRUE(comm->SideMenuOut());
}

TEST_F(MainMenuFrameTest, WithTheSideMenuInTheButtonsOfTheTownAndTheLayerTakeTheirTaps) {
    MainMenuLogic* menu = OpenTown();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(layer, nullptr);
    GameObject* mail = layer->GetGameObject()->FindDescendant("btnMailBox");
    ASSERT_NE(mail, nullptr);
    // The layer and the main menu are open together, and neither may take the tap meant for the
    // other's button.
    EXPECT_EQ(platform::ui::UiDriver::Click(FramePathOf(mail)), mail);
    Step(10);
    GameObject* library = menu->GetGameObject()->FindDescendant("btnLibrary");
    EXPECT_EQ(platform::ui::UiDriver::Click(FramePathOf(library)), library);
}

TEST_F(MainMenuFrameTest, TheNoticeLineKeepsToOneLineBetweenThePlotAndMailButtons) {
    MainMenuLogic* menu = OpenTown();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(layer, nullptr);
    const auto corners = [](const GameObject* go) {
        return go->GetComponent<platform::ui::UiWidget>()->WorldCorners();
    };
    const GameObject* glow = layer->GetGameObject()->FindDescendant("btnMagicBook")->Find("Effect");
    const GameObject* mail = layer->GetGameObject()->FindDescendant("btnMailBox");
    ASSERT_TRUE(glow && mail);
    auto* line =
        menu->GetGameObject()->Find(MainMenuLogic::Notice)->GetComponent<platform::ui::UiLabel>();
    for (const char* text :
         {"    【公告】：本地服务器 欢迎来到本地服务器的城镇。   ",
          "    【公告】：本地服务器 欢迎来到本地服务器的城镇，今晚八点开放新的活动副本。   "}) {
        SCOPED_TRACE(text);
        line->SetText(text);
        line->GetGameObject()->SetActive(true);
        Step(2);
        const auto box = corners(line->GetGameObject());
        // Corner 0 is bottom left and corner 2 top right, so the line's left edge has to lie
        // beyond the right edge of the button's Effect child, and its right edge short of the mail
        // button.
        EXPECT_GT(box[0].x, corners(glow)[2].x);
        EXPECT_LT(box[2].x, corners(mail)[0].x);
        // The text set above has no line break, so one found here would come from the label's own
        // wrapping.
        EXPECT_EQ(line->ProcessedText().find('\n'), std::string::npos) << line->ProcessedText();
        EXPECT_TRUE(line->Fits());
    }
}

TEST_F(MainMenuFrameTest, TheSideMenuOutDrawsOverTheNoticeLine) {
    MainMenuLogic* menu = OpenTown();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(comm, nullptr);
    auto* line =
        menu->GetGameObject()->Find(MainMenuLogic::Notice)->GetComponent<platform::ui::UiLabel>();
    line->SetText("    【公告】：本地服务器 欢迎来到本地服务器的城镇。   ");
    line->GetGameObject()->SetActive(true);
    comm->ShowSideMenu();
    StepSeconds(0.6f);
    ASSERT_TRUE(comm->SideMenuOut());
    const auto* bg = comm->GetGameObject()->FindDescendant(UIShowSideBar::Bg);
    ASSERT_NE(bg, nullptr);
    // Measured once the slide is over and turned into screen coordinates, to be compared with the
    // notice's box below; corner 0 is the background's bottom left.
    const float left =
        Camera->WorldToScreenPoint(bg->GetComponent<platform::ui::UiWidget>()->WorldCorners()[0]).x;
    const App::VisibleTexts::Screen screen = App::VisibleTexts::Read(*Camera);
    const App::VisibleText* notice = screen.Find("公告");
    ASSERT_NE(notice, nullptr) << "the notice's start still shows beside the side menu";
    // The line's end runs under the side menu's background: what shows stops at its left edge.
    EXPECT_LE(notice->Box.X + notice->Box.W, left + 1) << notice->Line();
}

TEST_F(MainMenuFrameTest, TheChatMenuIsLinkedOnceOpenAndAResetPutsItBack) {
    ORVEX_MENU(UIShowMainComm::ChatMenuName, FrameTestChat);
    ASSERT_NE(OpenTown(), nullptr);
    ASSERT_NE(comm, nullptr);
    StepSeconds(0.2f);
    // The town has run for some frames with no chat menu in the global group, so there is nothing
    // to link. The link appears within a few frames of the chat's opening, which means it is not
    // settled once when the town opens.
    EXPECT_EQ(comm->ChatMenu(), nullptr);
    auto* chat = MenuFixture::Open<FrameTestChat>(Global, UIShowMainComm::ChatMenuName);
    ASSERT_NE(chat, nullptr);
    Step(3);
    ASSERT_EQ(comm->ChatMenu(), chat);

    chat->SetIsShow(true);
    EXPECT_TRUE(comm->MaskActive.Value()) << "an opening chat raises the mask";
    comm->Reset();
    EXPECT_FALSE(chat->IsShow()) << "a reset with the side menu in puts only the chat back";
    EXPECT_FALSE(comm->SideMenuOut());
    // The chat button slides the side menu back before it opens the chat.
    comm->ShowSideMenu();
    StepSeconds(0.6f);
    EXPECT_FALSE(chat->canDrag) << "no chat drag over the side menu";
    // Pressed with the side menu out, the button sets off both moves: 0.6 s later the side menu is
    // in, the chat is shown and dragging it is allowed again.
    comm->OnBtnChatClicked(nullptr);
    StepSeconds(0.6f);
    EXPECT_FALSE(comm->SideMenuOut());
    EXPECT_TRUE(chat->IsShow());
    EXPECT_TRUE(chat->canDrag);
}

TEST_F(MainMenuFrameTest, TheDragAreaForwardsTapsAndDragsToTheCentreOnlyOnceAsked) {
    GameObject* centre = GameObject::Create("Centre");
    GameObject* area = GameObject::Create("Area");
    GameObject* mask = GameObject::Create("Mask", area);
    auto* drag = area->AddComponent<DragSideMenu>();
    // Set before AddClickEvent, the call that makes the area and this mask pass their events on;
    // until then a tap on the area does not reach the centre.
    drag->Mask = mask;
    int taps = 0, drags = 0;
    auto* target = platform::ui::UiEventListener::Get(centre);
    target->onClick.Subscribe([&](GameObject*) { ++taps; });
    target->onDrag.Subscribe([&](GameObject*, platform::Vector2) { ++drags; });
    platform::ui::UiEventListener::Get(area)->onClick.Invoke(area);
    EXPECT_EQ(taps, 0);
    drag->AddClickEvent(centre);
    platform::ui::UiEventListener::Get(area)->onClick.Invoke(area);
    platform::ui::UiEventListener::Get(mask)->onClick.Invoke(mask);
    platform::ui::UiEventListener::Get(mask)->onDrag.Invoke(mask, {0, 5});
    // One tap on the area and one on the mask, both after the call; the tap made before it is not
    // delivered late.
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(drags, 1);
}

}  // namespace
}  // namespace Orvex::Hub::Test
