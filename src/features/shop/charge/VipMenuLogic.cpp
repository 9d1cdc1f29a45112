/*
 * Builds the VIP card's template and runs the card made from it. Init wires the buttons, and
 * LoadUserInfo fills the card for the player's own level and ties the reward button to the
 * daily-reward state. The arrows then step _vipLvToShow, and LoadVipInfo redraws the description
 * and reward for that level. Both loaders read their level through Row, so the Vip table has to be
 * loaded before the card opens. The level picture, the points and the bar are written by
 * LoadUserInfo alone and keep showing the player's own standing while other levels are browsed.
 */
#include "features/shop/charge/VipMenuLogic.h"

#include <stdexcept>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "data/shop/VipTable.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupSeams.h"
#include "features/shop/charge/ChargeRequests.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Charge {
namespace {

using platform::GameObject;
using UI::LayoutParts::Label;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// Throws when the table is absent, so callers use the returned row without a test of their own.
// Only the table is checked here: the level goes to GetVipConfigByLevel as it is.
const Config::OneVipLevel& Row(std::uint32_t level) {
    const auto vip = Config::VipTable::Instance();
    if (!vip)
        throw std::logic_error("Vip is not loaded");
    return vip->GetVipConfigByLevel(level);
}

// The bar's bound: the level's Param, at the top level the one below it.
std::uint32_t Bound(std::uint32_t level) {
    // With a top level of 10, Bound(10) reads the Param of row 9, the same bound as Bound(9). The
    // test for level > 0 matters because the level is unsigned: a table whose top level is 0 would
    // otherwise ask for row 4294967295. Without a table the branch is skipped and Row throws.
    const auto vip = Config::VipTable::Instance();
    if (vip && level == vip->MaxVipLevel() && level > 0)
        return Row(level - 1).param();
    return Row(level).param();
}

void BuildVipMenu(GameObject& root, VipMenuLogic& menu) {
    menu.CachedMenu = false;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    // A screen of its own over the town, between the upper and bottom bars, as the bag is: its
    // background (under every part of the card) hides the town's names and notice around the card
    // and takes the taps that land on it.
    auto* background = Sprite(&root, "Background", "menu_bg", 720, 1240, 0, 0);
    background->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(background->GetGameObject());
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Bg", "vip_bg", 640, 900, 0, 0)->GetGameObject());
    // "vip_0" is only the starting picture; LoadUserInfo replaces it with "vip_" and the player's
    // level.
    menu._lv = Ref(Sprite(&root, "Lv", "vip_0", 120, 60, -220, 380));
    GameObject* bar = GameObject::Create("VipSlider", &root);
    UI::LayoutParts::Place(bar, 60, 380);
    Sprite(bar, "Bg", "bar_bg", 360, 24, 0, 0);
    auto* fill = Sprite(bar, "Fill", "bar_fill", 360, 24, 0, 0);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(fill);
    menu._vipSlider = Ref(progress);
    menu._sliderLabel = Ref(Label(bar, "SliderLabel", 360, 0, 0, 22));
    menu._desc = Ref(Label(&root, "Desc", 560, 300, 0, 160, 24));
    GameObject* grid = GameObject::Create("Grid", &root);
    UI::LayoutParts::Place(grid, 0, -70);
    auto* layout = grid->AddComponent<platform::ui::UiGrid>();
    // The title over its reward: side by side, the reward's cell fell off the card.
    layout->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    // The title and the Reward object are the grid's two children, so they form two rows 90 units
    // apart.
    layout->SetCellSize(560, 90);
    menu._grid = Ref(layout);
    menu._vipdaily = Ref(Label(grid, "VipDaily", 560, 0, 0, 26));
    GameObject* reward = GameObject::Create("Reward", grid);
    menu._itemIcon = Ref(Sprite(reward, "ItemIcon", "item100003", 84, 84, -60, 0));
    menu._itemCount = Ref(Label(reward, "ItemCount", 120, 40, 0, 24));
    // Below the floating bar's place (250 under the middle): a purchase's notice still showing
    // as the card opens lies between the reward and its button.
    auto* take = UI::LayoutParts::Button(&root, "BtnGetReward", "领取", "Label", 200, 72, 0, -380);
    menu._btnGetReward = Ref(take);
    // The lookup is not tested for null, so the button must have a child "Label" that holds a
    // UiLabel; the name is the one passed to Button above.
    menu._vipGetLabel =
        Ref(take->GetGameObject()->Find("Label")->GetComponent<platform::ui::UiLabel>());
    menu._btnBack = Ref(UI::LayoutParts::Button(&root, "BtnBack", "关闭", "Label", 80, 80, 280, 420)
                            ->GetGameObject());
    menu._btnCharge =
        Ref(UI::LayoutParts::Button(&root, "BtnCharge", "充值", "Label", 160, 64, 220, 300)
                ->GetGameObject());
    // The store channel's ten-day gift, beside the charge: the VIP card is where a buyer looks for
    // what the store gives.
    UI::LayoutParts::Button(&root, "BtnTenDay", "十日礼包", "Label", 160, 64, -220, 300);
    menu._btnLeft = Ref(
        UI::LayoutParts::Button(&root, "BtnLeft", "<", "Label", 64, 96, -290, 0)->GetGameObject());
    menu._btnRight = Ref(
        UI::LayoutParts::Button(&root, "BtnRight", ">", "Label", 64, 96, 290, 0)->GetGameObject());
}

}  // namespace

// Copies each child reference together with the source's object, and the level on show. A
// reference field added to the class needs a line here, or a clone starts with it unset. Click
// handlers and the subscription are not copied; Init sets them up on the clone.
VipMenuLogic::VipMenuLogic(const VipMenuLogic& other) : UI::MenuBase(other) {
    const GameObject* source = other.GetGameObject();
    _lv.CopyFrom(other._lv, source);
    _sliderLabel.CopyFrom(other._sliderLabel, source);
    _vipSlider.CopyFrom(other._vipSlider, source);
    _desc.CopyFrom(other._desc, source);
    _vipdaily.CopyFrom(other._vipdaily, source);
    _itemIcon.CopyFrom(other._itemIcon, source);
    _itemCount.CopyFrom(other._itemCount, source);
    _btnGetReward.CopyFrom(other._btnGetReward, source);
    _vipGetLabel.CopyFrom(other._vipGetLabel, source);
    _btnBack.CopyFrom(other._btnBack, source);
    _btnCharge.CopyFrom(other._btnCharge, source);
    _btnLeft.CopyFrom(other._btnLeft, source);
    _btnRight.CopyFrom(other._btnRight, source);
    _grid.CopyFrom(other._grid, source);
    _vipLvToShow = other._vipLvToShow;
}

void VipMenuLogic::Register() {
    ORVEX_MENU(MenuName, VipMenuLogic, BuildVipMenu);
}

// There is no suspension before the last line, so texts, handlers and arrows are all in place when
// the routine first yields. LoadUserInfo has to come before ShowArrows, because it sets the
// _vipLvToShow that the arrows are worked out from.
platform::Routine VipMenuLogic::Init() {
    const GameObject* root = GetGameObject();
    platform::WeakRef<VipMenuLogic> self = this;
    // Turns a member function into a click handler that holds only a weak reference, so a tap that
    // arrives after the menu is gone does nothing.
    auto click = [self](void (VipMenuLogic::*handler)()) {
        return [self, handler] {
            if (self)
                (self.Get()->*handler)();
        };
    };
    platform::ui::UiEventListener::ReplaceClick(_btnBack.Get(root),
                                                click(&VipMenuLogic::OnBackButtonClicked));
    platform::ui::UiEventListener::ReplaceClick(_btnCharge.Get(root),
                                                click(&VipMenuLogic::OnChargeButtonClicked));
    if (auto* take = _btnGetReward.Get(root))
        take->SetOnClick(click(&VipMenuLogic::OnGetRewardButtonClicked));
    // The gift's page takes the card's place, as the charge's market does.
    platform::ui::UiEventListener::ReplaceClick(GetGameObject()->Find("BtnTenDay"), [self] {
        // The card leaves first, then the group opens the other page. The group is tested on its
        // own, so the card closes even when there is none.
        if (self)
            self->unpopMe();
        if (auto* main = UI::MainMenuUIGroupManager::Instance())
            main->popMenu("VipMenu2", true);
    });
    LoadUserInfo();
    platform::ui::UiEventListener::ReplaceClick(_btnLeft.Get(root),
                                                click(&VipMenuLogic::OnLeftButtonClicked));
    platform::ui::UiEventListener::ReplaceClick(_btnRight.Get(root),
                                                click(&VipMenuLogic::OnRightButtonClicked));
    ShowArrows();
    co_await platform::NextFrame{};
}

// The row and the bound are read before anything is written, so a missing table throws with the
// card still unchanged.
void VipMenuLogic::LoadUserInfo() {
    const GameObject* root = GetGameObject();
    Data::UserData& user = Data::UserData::Instance();
    const std::uint32_t level = user.GetVipLevel();
    const auto& row = Row(level);
    const std::uint32_t bound = Bound(level);
    _vipLvToShow = level;
    if (auto* lv = _lv.Get(root))
        lv->SetSpriteName("vip_" + std::to_string(level));
    const std::uint32_t points = user.VipPoint()->Value();
    if (auto* label = _sliderLabel.Get(root))
        label->SetText(std::to_string(points) + "/" + std::to_string(bound));
    // 150 points against a bound of 600 set the bar to 0.25. A bound of 0 shows a full bar, which
    // also avoids the division by zero.
    if (auto* slider = _vipSlider.Get(root))
        slider->SetValue(bound == 0 ? 1.0f
                                    : static_cast<float>(static_cast<double>(points) / bound));
    if (auto* desc = _desc.Get(root))
        desc->SetText(row.desc());
    if (auto* daily = _vipdaily.Get(root))
        daily->SetText(UI::TranslationManager::FormatById(DailyTitleText, level));
    if (auto* icon = _itemIcon.Get(root))
        icon->SetSpriteName("item" + std::to_string(row.itemid()));
    if (auto* count = _itemCount.Get(root))
        count->SetText("x" + std::to_string(row.num()));
    // Without the button there is no subscription, and the caption then keeps its template text.
    auto* take = _btnGetReward.Get(root);
    if (!take)
        return;
    platform::WeakRef<VipMenuLogic> self = this;
    // A value of true disables the button and shows TakenText; false enables it with TakeText. The
    // subscription ends with the menu's object, and the weak reference covers a value that still
    // arrives late.
    user.VipRewardDaily()->TakeUntilDestroy(GetGameObject()).Subscribe([self](bool taken) {
        if (!self)
            return;
        const GameObject* menu = self->GetGameObject();
        if (auto* button = self->_btnGetReward.Get(menu))
            button->SetIsEnabled(!taken);
        if (auto* label = self->_vipGetLabel.Get(menu))
            label->SetText(
                UI::TranslationManager::GetTransResultById(taken ? TakenText : TakeText));
    });
}

// The caller changes _vipLvToShow first, since ShowArrows reads the field and not this parameter.
// Both arrows stay hidden until the new level's texts are set.
void VipMenuLogic::LoadVipInfo(std::uint32_t vipLvToShow) {
    const GameObject* root = GetGameObject();
    UI::Show(_btnLeft.Get(root), false);
    UI::Show(_btnRight.Get(root), false);
    const auto& row = Row(vipLvToShow);
    if (auto* desc = _desc.Get(root))
        desc->SetText(row.desc());
    if (auto* count = _itemCount.Get(root))
        count->SetText("x" + std::to_string(row.num()));
    if (auto* daily = _vipdaily.Get(root))
        daily->SetText("VIP" + std::to_string(vipLvToShow) +
                       UI::TranslationManager::GetTransResultById(DailyText));
    if (auto* icon = _itemIcon.Get(root))
        icon->SetSpriteName("item" + std::to_string(row.itemid()));
    // The reward request carries no level, so the button is offered only while the player's own
    // level is on show. Browsing back to that level brings it back.
    if (auto* take = _btnGetReward.Get(root))
        take->GetGameObject()->SetActive(vipLvToShow == Data::UserData::Instance().GetVipLevel());
    ShowArrows();
    if (auto* grid = _grid.Get(root))
        grid->Reposition();
}

// At level 0 only the right arrow shows, at MaxShownLevel only the left one, and between them
// both.
void VipMenuLogic::ShowArrows() {
    const GameObject* root = GetGameObject();
    UI::Show(_btnRight.Get(root), _vipLvToShow != MaxShownLevel);
    UI::Show(_btnLeft.Get(root), _vipLvToShow != 0);
}

void VipMenuLogic::OnLeftButtonClicked() {
    // The level is unsigned, so stepping down from 0 would wrap to a huge number. From 3, the
    // decrement runs first and LoadVipInfo receives 2.
    if (_vipLvToShow == 0)
        return;
    LoadVipInfo(--_vipLvToShow);
}

void VipMenuLogic::OnRightButtonClicked() {
    // The test is >= and not ==, so a player whose own level lies above MaxShownLevel is not taken
    // further up.
    if (_vipLvToShow >= MaxShownLevel)
        return;
    LoadVipInfo(++_vipLvToShow);
}

// Neither callback captures the menu, so the answer may arrive after the card has closed. The
// button is not touched here: it changes when VipRewardDaily does. On failure the message passed
// in is ignored and the player sees FailedText.
void VipMenuLogic::OnGetRewardButtonClicked() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    Charge::GetVipDailyReward(
        *rest,
        [](const Data::ItemProto& reward) {
            Data::StateTargets::Current().PopReward({{reward.id(), reward.count()}}, RewardTitle);
        },
        [](const std::string&) {
            Data::StateTargets::Current().PopFloatingBar(
                UI::TranslationManager::GetTransResultById(FailedText));
        });
}

void VipMenuLogic::OnChargeButtonClicked() {
    // The town's shop building when there is a town, else the market in the main-menu group.
    if (!UI::PopupSeams::Call("ClickShopBuilding", UI::PopupSeams::Current().ClickShopBuilding)) {
        // The routine runs on the base manager and not on this card, because the card is taken
        // away right after.
        if (UI::UIManager* base = UI::UIManager::BaseInstance())
            base->StartCoroutine(base->popMenuAsync<UI::MenuBase>("SuperMarket"));
    }
    unpopMe();
}

void VipMenuLogic::OnBackButtonClicked() {
    unpopMe();
}

}  // namespace Orvex::Charge
