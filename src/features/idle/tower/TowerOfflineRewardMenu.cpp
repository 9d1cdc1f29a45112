#include "features/idle/tower/TowerOfflineRewardMenu.h"

#include <cmath>
#include <string>
#include <vector>

#include "Messages/TowerHookMessage.pb.h"
#include "app/LoadingMenuLogic.h"
#include "battle/idle/OfflineRewardMenu.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UIJointCenter.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using UI::TranslationManager;

constexpr int kMonstersText = 10774;  // "你的队伍击倒了{0}{1}[-]个怪物"
constexpr int kFloorsText = 10863;    // "并推进了{0}{1}[-]层！"
constexpr double kSmallestFloat = 1.401298464324817e-45;

void Build(GameObject& root, TowerOfflineRewardMenu&) {
    Data::OfflineRewardMenu::BuildLayout(root, {{"Exp", "经验", 30}, {"Box", "宝箱", -30}},
                                         "OfflineFloor");
}

}  // namespace

void TowerOfflineRewardMenu::Register() {
    static const bool registered = [] {
        ORVEX_MENU(MenuName, TowerOfflineRewardMenu, Build);
        return true;
    }();
    (void)registered;
}

void TowerOfflineRewardMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    _offlineTime = UI::PartAt<UiLabel>(root, "OfflineTime");
    _rewardExp = UI::PartAt<UiLabel>(root, "Rows/Exp/Value");
    _rewardBox = UI::PartAt<UiLabel>(root, "Rows/Box/Value");
    _offlineFloor = UI::PartAt<UiLabel>(root, "OfflineFloor");
    _monsterCount = UI::PartAt<UiLabel>(root, "MonsterCount");
    _btnReturn = UI::PartAt<platform::ui::UiButton>(root, "btnReturn");
    _rewardExpGo = root->Find("Rows/Exp");
    _rewardBoxGo = root->Find("Rows/Box");
    _center = UI::PartAt<UI::UIJointCenter>(root, "Rows");
    Data::OfflineRewardMenu::CenterRows(_center, {_rewardExpGo, _rewardBoxGo});
}

void TowerOfflineRewardMenu::Initialize(const Message::TowerResponseMsg& msg) {
    platform::WeakRef<TowerOfflineRewardMenu> self = this;
    if (_btnReturn != nullptr) {
        _btnReturn->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    }
    const std::string color = UI::KZExtensions::Color2String(_numColor);
    const std::int64_t span =
        Data::OfflineRewardMenu::SpanSeconds(msg.previousreport(), msg.lastreport());
    UI::SetText(_offlineTime, Data::OfflineRewardMenu::OfflineTimeText(span));
    UI::SetText(_monsterCount,
                TranslationManager::FormatById(kMonstersText, color,
                                               Data::OfflineRewardMenu::OfflineMonsters(span)));
    const bool hasExp = std::abs(msg.rewardexp()) >= kSmallestFloat;
    UI::Show(_rewardExpGo, hasExp);
    if (hasExp)
        UI::SetText(_rewardExp, UI::MenuBaseExtensions::ToFormattedString(msg.rewardexp()));
    UI::Show(_rewardBoxGo, msg.towerboxes_size() > 0);
    if (msg.towerboxes_size() > 0)
        UI::SetText(_rewardBox, "x" + std::to_string(msg.towerboxes_size()));
    if (_center != nullptr)
        _center->Reposition();
    UI::Show(_offlineFloor ? _offlineFloor->GetGameObject() : nullptr, msg.difffloor() != 0);
    if (msg.difffloor() != 0)
        UI::SetText(_offlineFloor,
                    TranslationManager::FormatById(kFloorsText, color, msg.difffloor()));
    StartCoroutine(CloseAfterLoading());
}

platform::Routine TowerOfflineRewardMenu::CloseAfterLoading() {
    platform::WeakRef<TowerOfflineRewardMenu> self = this;
    co_await platform::WaitUntil{
        [] { return GameObject::FindObjectOfType<App::LoadingMenuLogic>() == nullptr; }};
    if (!self)
        co_return;
    co_await platform::WaitForSeconds{CloseAfterSeconds};
    if (self)
        self->unpopMe();
}

}  // namespace Orvex::Tower
