/*
 * Shows the gifts of a ten-day series, the current day's in one grid and the following day's in
 * the other, and claims the current one. Init turns the stored ten-day value, a day count combined
 * with a claimed-today flag, into a day index, fills both grids from it and marks the button if
 * today is claimed. A claim's reply refreshes the button, pops the reward and closes the menu.
 * WaitUnpop lets a coroutine wait for that closing through a flag set by unpopMe.
 */
#include "features/activities/VipMenu2Logic.h"

#include <utility>

#include "Configs/RegisterReward.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "features/activities/ActivityRequests.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

constexpr std::int32_t kReceivedTitleId = 10184;  // "获得"
constexpr std::int32_t kClaimedTextId = 10300;    // "已领取"
constexpr std::int32_t kDays = 10;

void Hide(GameObject* go) {
    if (go)
        go->SetActive(false);
}

}  // namespace

// One inner list per day, counted from zero, and one cell per amount in it: index 1, the second
// day, gives a single cell reading "x500".
std::vector<std::vector<std::string>> VipMenu2Logic::DefaultRewards() {
    return {{"400"}, {"500"}, {"400"}, {"400"}, {"500"},
            {"400"}, {"600"}, {"600"}, {"600"}, {"600"}};
}

// Keeps the index steady across a claim: a count of 3 without the flag gives 3, and after
// claiming, a count of 4 with the flag gives 3 again. A flag with a zero count gives 0 rather than
// -1.
std::int32_t VipMenu2Logic::DayShown(std::uint32_t tenDay) {
    const auto days = static_cast<std::int32_t>(tenDay & kDaysMask);
    if ((tenDay & kClaimedToday) == 0)
        return static_cast<std::int32_t>(tenDay);
    // The stored count already holds today: the day just claimed stays on show.
    return days > 0 ? days - 1 : 0;
}

void VipMenu2Logic::FindWidgets() {
    GameObject* root = GetGameObject();
    auto find = [root](platform::WeakRef<GameObject>& field, const char* name) {
        if (!field)
            field = root->Find(name);
    };
    find(_grid, "grid");
    find(_grid2, "grid2");
    find(_itemPref, "itemPref");
    find(_vipPref, "vipPref");
    find(_supporterPref, "supporterPref");
    find(_monthCardPref, "monthCardPref");
    find(_tip_None, "tip_None");
    find(_btnGet, "btnGet");
}

void VipMenu2Logic::OnAwake() {
    UI::MenuBase::OnAwake();
    FindWidgets();
}

platform::Routine VipMenu2Logic::Init() {
    FindWidgets();
    // Set first, because InitReward reads it for both grids.
    _dayIndex = DayShown(Data::UserData::Instance().TovrikTestTenDay()->Value());
    InitReward();
    UpdateBtn(0);
    return UI::MenuBase::Init();
}

// The templates are hidden, not destroyed, since FillDay clones the item template.
void VipMenu2Logic::onStart() {
    UI::MenuBase::onStart();
    Hide(_itemPref.Get());
    Hide(_vipPref.Get());
    Hide(_supporterPref.Get());
    Hide(_monthCardPref.Get());
}

void VipMenu2Logic::FillDay(std::int32_t day, GameObject* grid) {
    // Also reached in normal use: on the last day, index 9, the second grid asks for day 10 and
    // the "none" tip appears instead of cells.
    if (day < 0 || day >= kDays || static_cast<std::size_t>(day) >= _rewards.size()) {
        if (_tip_None)
            _tip_None->SetActive(true);
        return;
    }
    if (!grid || !_itemPref) {
        Flint::FlintLog::LogError("VipMenu2: no grid or gift cell");
        return;
    }
    for (const std::string& amount : _rewards[static_cast<std::size_t>(day)]) {
        GameObject* cell = GameObject::Instantiate(_itemPref.Get());
        if (GameObject* count = cell->Find("count")) {
            if (auto* label = count->GetComponent<platform::ui::UiLabel>())
                label->SetText("x" + amount);
        }
        // A clone copies its template's active state, so one made from a hidden template must be
        // switched on.
        cell->SetActive(true);
        cell->GetTransform()->SetParent(grid->GetTransform(), false);
        cell->GetTransform()->SetLocalScale({1, 1, 1});
    }
    // Laid out once, after all cells are parented, so the grid places the full set.
    if (auto* layout = grid->GetComponent<platform::ui::UiGrid>())
        layout->Reposition();
}

void VipMenu2Logic::InitReward() {
    FillDay(_dayIndex, _grid.Get());
    FillDay(_dayIndex + 1, _grid2.Get());
}

// Only ever moves the button to its claimed look; while today is unclaimed it leaves the
// template's text and colour alone. The argument is ignored.
void VipMenu2Logic::UpdateBtn(std::int32_t) {
    if ((Data::UserData::Instance().TovrikTestTenDay()->Value() & kClaimedToday) == 0 || !_btnGet)
        return;
    if (GameObject* txt = _btnGet->Find("txt")) {
        if (auto* label = txt->GetComponent<platform::ui::UiLabel>())
            label->SetText(UI::TranslationManager::GetTransResultById(kClaimedTextId));
    }
    Flint::FlintExtensions::BeGray(_btnGet.Get(), false);
}

void VipMenu2Logic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn && btn->Name() == "btnClose") {
        unpopMe();
        return;
    }
    if (!btn || btn->Name() != "btnGet")
        return;
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        Flint::FlintLog::LogError("VipMenu2: no request client");
        return;
    }
    platform::WeakRef<VipMenu2Logic> self = this;
    Activities::TovrikTest_GetReward_TenDay(
        *rest, {}, [self](const Message::CommonMsgWithParam& reply, const Config::ItemInfo& got) {
            if (!self)
                return;
            // Reads the stored value again rather than the reply, so the button changes only if
            // the claimed flag is set by now.
            self->UpdateBtn(0);
            // Item id 0 stands for no reward, so a success without one closes the menu with no
            // popup.
            if (reply.success() && got.item() != 0)
                Data::StateTargets::Current().PopReward({{got.item(), got.num()}},
                                                        kReceivedTitleId);
            self->unpopMe();
        });
}

void VipMenu2Logic::unpopMe(bool cached) {
    // Raised before the base class closes the menu, so WaitUnpop ends on its next check.
    _isUnpoped = true;
    UI::MenuBase::unpopMe(cached);
}

platform::Routine VipMenu2Logic::WaitUnpop() {
    platform::WeakRef<VipMenu2Logic> self = this;
    // Checks once a frame and goes through the weak reference, so the wait also ends if the menu
    // is destroyed without unpopMe, and no member of a dead menu is read.
    while (self && !self->_isUnpoped)
        co_await platform::NextFrame{};
}

}  // namespace Orvex::Activities
