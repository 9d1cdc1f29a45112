// A building's function menu and its describe menu on one tab bar.
#include "PopupFixture.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/TabFunctionMenu.h"
#include "ui/widgets/UITab.h"

namespace Orvex::UI::test {
namespace {

// Shared by the tabs of both menus, the describe menu's own tab included.
constexpr std::int32_t kTabs = 4117;

// Writes the starting state straight into the fields. In the library only TabFunction starts
// active.
UITab* AddTab(platform::GameObject* parent, const char* name, bool active) {
    auto* tab = platform::GameObject::Create(name, parent)->AddComponent<UITab>();
    tab->_groupId = kTabs;
    tab->_active = active;
    return tab;
}

// Two function tabs and a describe tab; no third function page.
void BuildLibrary(platform::GameObject& root, TabFunctionMenu&) {
    AddTab(&root, "TabDescribe", false);
    AddTab(&root, "TabFunction", true);
    AddTab(&root, "TabFunction2", false);
    auto* back = platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(&root, "btnReturn");
    // The button gets a size and a collider because the test closes the menus by clicking it.
    back->SetDimensions(80, 80);
    platform::ui::UiTools::AddWidgetCollider(back->GetGameObject());
}

class TabFunctionMenuTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        ORVEX_MENU("LibraryDescribeMenu", TestMenu);
        ORVEX_MENU("LibraryFunctionMenu", TabFunctionMenu, BuildLibrary);
        Describe = Open(Main, "LibraryDescribeMenu");
        DescribeTab = AddTab(Describe->GetGameObject(), "DescribeTab", false);
        // The function menu opens over the describe menu, and the callback hands it that menu and
        // its tab, the links it needs to switch between the two.
        Main->popMenu<TabFunctionMenu>(
            "LibraryFunctionMenu",
            [this](TabFunctionMenu* m) {
                m->DescribeMenu = Describe;
                m->DescribeMenuTab = DescribeTab;
                Function = m;
            },
            true);
        Step(5);
    }
    TestMenu* Describe = nullptr;
    UITab* DescribeTab = nullptr;
    TabFunctionMenu* Function = nullptr;
};

TEST_F(TabFunctionMenuTest, TabsSwitchMenusAndPagesAndReturnClosesBoth) {
    ASSERT_NE(Function, nullptr);
    // Switching on the second tab moves the page state from 0 to 1 and switches the first tab off.
    Function->TabFunction2->SetActive(true);
    EXPECT_EQ(Function->state, 1);
    EXPECT_FALSE(Function->TabFunction->Active());

    Function->TabDescribe->SetActive(true);
    EXPECT_EQ(Main->CurrentMenu(), Describe);
    // The function menu is hidden, not closed, so the pointer stays good and the next call can
    // bring it back.
    EXPECT_FALSE(Function->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(DescribeTab->Active());

    Function->TabToFunction3();  // no third tab: the first function page
    EXPECT_EQ(Main->CurrentMenu(), Function);
    EXPECT_TRUE(Function->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Function->TabFunction->Active());
    EXPECT_EQ(Function->state, 0);

    Click(Function->btnReturn.Get());
    Step(30);
    // A count of 0 shows that the describe menu was closed as well, though the button belongs to
    // the function menu.
    EXPECT_EQ(Main->getMenuCount(), 0);
}

}  // namespace
}  // namespace Orvex::UI::test
