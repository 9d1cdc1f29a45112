// The VIP menu on a signed-in player: points against the bound, the reward button following the
// day's flag, browsing levels 0 to 5, the reward taken once, the charge button, and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ChargeServerFixture.h"
#include "features/shop/charge/VipMenuLogic.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSnapshot.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Charge::test {
namespace {

// Drives the VIP menu on a signed-in player by clicking its objects in the scene, then compares
// labels, buttons and the reward pop-up with the sample level rows. Open builds the menu root,
// registers and opens the menu and leaves the root in main, which is null until then. Of resolves
// the menu's child references, and Click turns an object into its scene path for the driver and
// lets two frames pass. SignIn has to come before Open, since the points are drawn at opening.
std::string PathTo(const platform::GameObject* go) {
    std::string path = go->Name();
    // Walks up to the root and puts each parent's name in front, so B under A under Root gives
    // "Root/A/B". Siblings that share a name get the same path.
    for (platform::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
        path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

class VipMenu : public ChargeServer {
protected:
    void TearDown() override {
        // ClickShopBuilding may still hold a lambda that captured a test's local counter by
        // reference; the reset drops it before another test can call it.
        UI::PopupSeams::Reset();
        ChargeServer::TearDown();
    }
    VipMenuLogic* Open() {
        main = MakeMenuRoot();
        VipMenuLogic::Register();
        // The callback writes this local by reference, so it has to run before Open returns. If it
        // has not run within the ten frames the result is null, which the tests assert on first.
        VipMenuLogic* opened = nullptr;
        main->popMenu<VipMenuLogic>(
            VipMenuLogic::MenuName, [&](VipMenuLogic* m) { opened = m; }, true);
        platform::ui::UiDriver::Step(10);
        return opened;
    }
    template <class T>
    static T* Of(VipMenuLogic* menu, const platform::ui::ChildRef<T>& ref) {
        return ref.Get(menu->GetGameObject());
    }
    static void Click(const platform::GameObject* go) {
        platform::ui::UiDriver::Click(PathTo(go));
        platform::ui::UiDriver::Step(2);
    }
    // Asks the parents too: an active button under a hidden parent counts as not shown, and so
    // does null.
    static bool Shown(const platform::GameObject* go) { return go && go->ActiveInHierarchy(); }

    UI::MainMenuUIGroupManager* main = nullptr;
};

TEST_F(VipMenu, PointsRewardButtonAndBrowsing) {
    SignIn("vip-menu", [](Data::CharacterDataProto& r) { r.set_vippoint(50); });
    VipMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Level 0 of the sample: bound 100, 10 diamonds a day.
    EXPECT_EQ(Of(menu, menu->_sliderLabel)->Text(), "50/100");
    EXPECT_FLOAT_EQ(Of(menu, menu->_vipSlider)->Value(), 0.5f);
    EXPECT_EQ(Of(menu, menu->_itemCount)->Text(), "x10");
    auto* take = Of(menu, menu->_btnGetReward);
    auto* caption = Of(menu, menu->_vipGetLabel);
    EXPECT_TRUE(take->IsEnabled());
    EXPECT_EQ(caption->Text(), UI::TranslationManager::GetTransResultById(10294));
    EXPECT_FALSE(Shown(Of(menu, menu->_btnLeft)));
    EXPECT_TRUE(Shown(Of(menu, menu->_btnRight)));

    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/vip-menu.png";
    const platform::RgbaImage picture = platform::ui::UiSnapshot::Render();
    platform::ui::UiSnapshot::WritePng(path, picture);
    // Only proves that a picture was written; its content is not compared.
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    // Taken: disabled and captioned 10300; a charge result's forced notice re-enables it while the
    // points drawn at opening stay.
    Data::UserData& user = Data::UserData::Instance();
    // No frame is stepped before the checks, so the button has to follow the value within the
    // SetValue call itself.
    user.VipRewardDaily()->SetValue(true);
    EXPECT_FALSE(take->IsEnabled());
    EXPECT_EQ(caption->Text(), UI::TranslationManager::GetTransResultById(10300));
    // The 80 is stored before the flag's notice goes out. A notice that also redrew the points
    // would turn the label into "80/100" and fail the check below.
    user.VipPoint()->SetValue(80);
    user.VipRewardDaily()->SetValue(false);
    EXPECT_TRUE(take->IsEnabled());
    EXPECT_EQ(Of(menu, menu->_sliderLabel)->Text(), "50/100");

    // Five clicks up: level 5, right arrow hidden, no reward button off the player's own level.
    for (int i = 0; i < 5; ++i)
        Click(Of(menu, menu->_btnRight));
    EXPECT_EQ(menu->_vipLvToShow, 5u);
    EXPECT_FALSE(Shown(Of(menu, menu->_btnRight)));
    EXPECT_TRUE(Shown(Of(menu, menu->_btnLeft)));
    EXPECT_FALSE(Shown(take->GetGameObject()));
    EXPECT_EQ(Of(menu, menu->_vipdaily)->Text(),
              "VIP5" + UI::TranslationManager::GetTransResultById(10600));
    for (int i = 0; i < 5; ++i)
        Click(Of(menu, menu->_btnLeft));
    EXPECT_EQ(menu->_vipLvToShow, 0u);
    EXPECT_FALSE(Shown(Of(menu, menu->_btnLeft)));
    EXPECT_TRUE(Shown(take->GetGameObject()));

    // The reward once: the pop-up of level 0's reward, then the button disabled.
    Click(take->GetGameObject());
    // The reward arrives some steps after the click. The assert also keeps rewards[0] from being
    // read on an empty list.
    ASSERT_TRUE(StepUntil([&] { return !shown->rewards.empty(); }));
    EXPECT_EQ(shown->rewards[0],
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100003, 10}}));
    // The flag was put back to false above, so here it is the claim that disables the button, not
    // the test's own SetValue.
    EXPECT_FALSE(take->IsEnabled());
}

TEST_F(VipMenu, ChargeButtonGoesToTheShopAndCloses) {
    SignIn("vip-charge");
    int shopClicks = 0;
    VipMenuLogic* menu = Open();
    ASSERT_NE(menu, nullptr);
    UI::PopupSeams::Current().ClickShopBuilding = [&] {
        ++shopClicks;
        return true;
    };
    Click(Of(menu, menu->_btnCharge));
    // Five frames on top of Click's two, for the menu to be taken off the root before getMenu
    // looks for it.
    platform::ui::UiDriver::Step(5);
    EXPECT_EQ(shopClicks, 1);
    EXPECT_EQ(main->getMenu<VipMenuLogic>(), nullptr);
}

}  // namespace
}  // namespace Orvex::Charge::test
