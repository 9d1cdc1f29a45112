/*
 * Keeps the tower's upper bar in step with live values through subscriptions instead of polling.
 * onStart links each value to a label or to one of the Show methods, which return early when
 * something they need is missing. A new shown floor also starts a delayed effect. FlyExp stands
 * apart from the subscriptions: it sends cached objects along a curve to the level label and then
 * plays the gain effect. Subscriptions end with the bar, and their callbacks reach it through weak
 * references.
 */
#include "features/idle/tower/TowerUpperBarLogic.h"

#include <exception>
#include <string>

#include "battle/flow/GameManager.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/core/ItemTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerOnHookCalculater.h"
#include "data/idle/TowerRewardTable.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "framework/ClientTime.h"
#include "framework/CommonExtensions.h"
#include "framework/FlintLog.h"
#include "framework/LocalPrefabCache.h"
#include "platform/base/Color.h"
#include "platform/base/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Tower {
namespace {

using UI::TranslationManager;
using UI::MenuBaseExtensions::ToFormattedString;

}  // namespace

// Without tower data nothing is subscribed, not even the coin count, and the bar keeps its initial
// texts.
void TowerUpperBarLogic::onStart() {
    const auto& tower = Data::TowerUserData::Instance();
    if (tower == nullptr)
        return;
    platform::WeakRef<TowerUpperBarLogic> self(this);
    // Builds a text setter for one label. It takes a pointer to member and not the label itself,
    // so the field is read at each update and only after the bar is known to be alive.
    const auto label = [self](platform::ui::UiLabel* TowerUpperBarLogic::*field) {
        return [self, field](const std::string& text) {
            if (TowerUpperBarLogic* bar = self.Get())
                UI::SetText(bar->*field, text);
        };
    };
    tower->MagicCore()
        ->Subscribe(
            [set = label(&TowerUpperBarLogic::_magicCore)](double v) { set(ToFormattedString(v)); })
        .AddTo(this);
    Data::UserData::Instance()
        .GetItemCountObservable(TrialCoin)
        .Subscribe([set = label(&TowerUpperBarLogic::_testCoin)](std::int64_t v) {
            set(ToFormattedString(static_cast<double>(v)));
        })
        .AddTo(this);
    tower->CurrentLevel()
        ->Subscribe([set = label(&TowerUpperBarLogic::UserLv)](std::uint32_t level) {
            set(" Lv." + std::to_string(level));
        })
        .AddTo(this);
    tower->CombatPoint()
        ->Subscribe(
            [set = label(&TowerUpperBarLogic::ATK)](double v) { set(ToFormattedString(v)); })
        .AddTo(this);
    // The rate is recomputed from the tower as a whole, so the new value is ignored. Floor and
    // level each trigger it, because a change in either calls for a fresh figure.
    const auto perMinute = [self](auto) {
        if (TowerUpperBarLogic* bar = self.Get())
            bar->ShowExpPerMinute();
    };
    tower->Floor()->Subscribe(perMinute).AddTo(this);
    tower->CurrentLevel()->Subscribe(perMinute).AddTo(this);
    tower->Exp()
        ->Subscribe([self](double exp) {
            if (TowerUpperBarLogic* bar = self.Get())
                bar->ShowExp(exp);
        })
        .AddTo(this);
    // The floor and wave shown here are those of the running battle, not the saved floor. Without
    // a game manager these two parts are simply not subscribed.
    if (auto* game = Data::GameManager::Instance()) {
        game->ShowTowerFloor
            .Subscribe([self](std::uint32_t floor) {
                if (TowerUpperBarLogic* bar = self.Get()) {
                    UI::SetText(bar->_floor, std::to_string(floor));
                    bar->StartCoroutine(bar->ShowFloorEffect());
                }
            })
            .AddTo(this);
        game->ShowTowerMonsterWave
            .Subscribe([self](std::uint32_t wave) {
                if (TowerUpperBarLogic* bar = self.Get())
                    bar->ShowWave(wave);
            })
            .AddTo(this);
    }
    tower->BestFloor()
        ->Subscribe([self](std::uint32_t best) {
            if (TowerUpperBarLogic* bar = self.Get())
                bar->ShowTarget(best);
        })
        .AddTo(this);
}

// The calculation may throw, and the catch keeps that from escaping into the observable whose
// change called this method.
void TowerUpperBarLogic::ShowExpPerMinute() {
    const auto& tower = Data::TowerUserData::Instance();
    if (tower == nullptr)
        return;
    try {
        UI::SetText(
            _expPerMinute,
            ToFormattedString(Data::TowerOnHookCalculater::GetBaseTowerExpReward(*tower)) + "/m");
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tower upper bar: ") + e.what());
    }
}

// The value passed in is the total experience, so it is first reduced to the part earned within
// the current level and then divided by what that level needs. 150 of 600 fills a quarter of the
// bar.
void TowerUpperBarLogic::ShowExp(double exp) {
    const auto& tower = Data::TowerUserData::Instance();
    auto upgrades = Config::TowerHeroUpgradeTable::Instance();
    if (Exp == nullptr || tower == nullptr || upgrades == nullptr)
        return;
    const double fill = upgrades->GetCurrentExpByTotalExp(exp) /
                        upgrades->GetNeededExpOfUpgrade(tower->CurrentLevel()->Value());
    Exp->SetFillAmount(static_cast<float>(fill));
    // White is the neutral tint and shows the sprite in its own colours.
    Exp->SetColor(platform::Color::White());
}

// Shows the week's next reward above the best floor. When none is left the label is hidden, unlike
// the talent tab, which goes on showing the highest target as done.
void TowerUpperBarLogic::ShowTarget(std::uint32_t bestFloor) {
    const auto& tower = Data::TowerUserData::Instance();
    auto rewards = Config::TowerRewardTable::Instance();
    if (_target == nullptr || tower == nullptr || rewards == nullptr)
        return;
    const auto* next = Config::TowerRewardTable::GetNextReward(
        rewards->GetRewardConfig(tower->CurrentWeek()), bestFloor);
    if (next == nullptr) {
        _target->GetGameObject()->SetActive(false);
        return;
    }
    // An earlier call may have hidden the label, so it is switched on again whenever there is a
    // target.
    _target->GetGameObject()->SetActive(true);
    auto times = Config::ActivityTimeTable::Instance();
    const bool doubled =
        times != nullptr &&
        times->IsActivityEnabled(Flint::ClientTime::ServerOpenTime, Flint::ClientTime::Now(),
                                 Config::ActivityTimeTable::ActivityTimeType::Tower);
    auto items = Config::ItemTable::Instance();
    const std::string name =
        items != nullptr ? items->GetName(items->GetItemById(next->rewarditem())) : "";
    // The amount is doubled while the tower activity runs, so 50 reads as 100. A missing item
    // table leaves the name empty but still shows floor and amount.
    _target->SetText(TranslationManager::FormatById(TargetText, next->floor(), name,
                                                    next->rewardnum() * (doubled ? 2 : 1)));
}

// Wave 0 means there is no wave to show and hides the label; its text is still set, which has no
// visible effect while hidden.
void TowerUpperBarLogic::ShowWave(std::uint32_t wave) {
    if (_monsterWave == nullptr)
        return;
    _monsterWave->GetGameObject()->SetActive(wave != 0);
    _monsterWave->SetText(TranslationManager::GetTransResultById(WaveBeforeText) +
                          std::to_string(wave) +
                          TranslationManager::GetTransResultById(WaveAfterText));
}

// Counted from the floor change, the effect is visible from second 2 to second 4.
platform::Routine TowerUpperBarLogic::ShowFloorEffect() {
    co_await platform::WaitForSeconds{2.0f};
    if (_floorEffect != nullptr)
        _floorEffect->SetActive(true);
    co_await platform::WaitForSeconds{2.0f};
    if (_floorEffect != nullptr)
        _floorEffect->SetActive(false);
}

platform::Routine TowerUpperBarLogic::PlayExpGetEffect() {
    co_await platform::WaitForSeconds{0.5f};
    if (_expGetEffect != nullptr)
        _expGetEffect->SetActive(true);
    co_await platform::WaitForSeconds{1.0f};
    if (_expGetEffect != nullptr)
        _expGetEffect->SetActive(false);
}

// Purely visual: it changes no experience value. It needs the award box as its starting point and
// the level label as its end, and does nothing if either or the cache is missing.
void TowerUpperBarLogic::FlyExp() {
    auto* buttons = Hub::AllButtonMenuLogic::Instance();
    platform::GameObject* box =
        buttons != nullptr ? buttons->Child(Hub::AllButtonMenuLogic::BtnAwardBox) : nullptr;
    if (_flyExpCache == nullptr || box == nullptr || UserLv == nullptr)
        return;
    // Both ends are read once before the loop, so all copies share them even if the box or the
    // label moves during the flight.
    const platform::Vector3 start = box->GetTransform()->Position();
    const platform::Vector3 target = UserLv->GetGameObject()->GetTransform()->Position();
    for (int i = 0; i < FlyCount; ++i) {
        platform::GameObject* fly = _flyExpCache->Load();
        // The random point lies in the unit circle, so halving it puts the curve's middle point
        // within 0.5 units of the start. The copies fan out near the box and meet again at the
        // label.
        const platform::Vector2 bend = platform::Random::InsideUnitCircle() * 0.5f;
        const platform::Vector3 middle = start + platform::Vector3{bend.x, bend.y, 0};
        // The flight can outlast the bar and its cache, so both the cache and the object are held
        // weakly, and the object is handed back only if both still exist.
        platform::WeakRef<Flint::LocalPrefabCache> cache(_flyExpCache);
        platform::WeakRef<platform::GameObject> flown(fly);
        Flint::CommonExtensions::MoveBezier(fly->GetTransform(), FlySeconds, start, middle, target,
                                            [cache, flown] {
                                                if (cache && flown)
                                                    cache->Unload(flown.Get());
                                            });
    }
    // Started once for the whole burst, not once per flying object.
    StartCoroutine(PlayExpGetEffect());
}

}  // namespace Orvex::Tower
