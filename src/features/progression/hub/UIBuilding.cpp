/*
 * Drives one building's town widget from its record. Start registers the widget for Find, looks up
 * its parts and, if the building can be locked, either shows the held record or waits for the
 * unlock. ShowBuilding then binds the record: ResetReward runs the production bar and its red
 * points each minute, StartUpgradeTimer the upgrade block each second. Every timer or watcher sits
 * in its own serial slot, so showing a record again replaces the running one instead of adding a
 * second.
 */
#include "features/progression/hub/UIBuilding.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "data/progression/BuildingTable.h"
#include "features/progression/hub/HeldBuilding.h"
#include "ui/widgets/FindPart.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/AudioManager.h"
#include "framework/ClientTime.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "state/model/UserData.h"
#include "state/records/BuildingData.h"
#include "state/updates/redpoints/RedPointFlags.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Hub {
namespace {

using Config::BuildingTable;
using Data::BuildingData;
using Data::UserData;

constexpr std::int32_t kLevelText = 10922;
// Bases to which the building's id is added to form its two red point keys: id 3 gives 1613 for a
// full store and 1623 for anything to collect. The bases lie ten apart, so ids 0 to 9 never share
// a key.
constexpr std::int32_t kFullRedPoints = 1610;
constexpr std::int32_t kAnyRedPoints = 1620;

// Widgets add themselves in Start and are not removed in OnDestroy; weak references let Find drop
// the dead ones.
std::vector<platform::WeakRef<UIBuilding>>& Live() {
    static std::vector<platform::WeakRef<UIBuilding>> live;
    return live;
}

}  // namespace

UIBuilding* UIBuilding::Find(BuildingType type) {
    auto& live = Live();
    // Dead entries go first, so the loop below can dereference each one without a check.
    std::erase_if(live, [](const platform::WeakRef<UIBuilding>& w) { return !w; });
    for (const auto& w : live)
        if (w->Type() == type)
            return w.Get();
    return nullptr;
}

void UIBuilding::Start() {
    Live().emplace_back(this);
    platform::GameObject* root = GetGameObject();
    UI::FindNamedPart(root, _locked, "_locked");
    UI::FindNamedPart(root, _unlocked, "_unlocked");
    UI::FindNamedPart(root, _upgrade, "_upgrade");
    UI::FindNamedPart(root, _finishUpgrade, "_finishUpgrade");
    UI::FindNamedPart(root, _product, "_product");
    UI::FindNamedPart(root, _productProgress, "_productProgress");
    UI::FindNamedPart(root, _upgradeProgress, "_upgradeProgress");
    UI::FindNamedPart(root, _upgradeLeftTime, "_upgradeLeftTime");
    UI::FindNamedPart(root, _textUpgrade, "_textUpgrade");
    // The parts are looked up before this return because the public methods need them on every
    // widget; one that cannot be locked waits for no record here.
    if (!_canLock)
        return;
    const auto id = static_cast<std::uint32_t>(_type);
    if (auto record = FindHeldBuilding(id)) {
        ShowBuilding(record);
        return;
    }
    platform::WeakRef<UIBuilding> self = this;
    // This building opens by its bit in the system unlock mask, not by a record being added, so it
    // leaves before the wait below.
    if (_type == BuildingType::Draw) {
        _waitWatch.SetDisposable(
            UserData::Instance().SystemUnlock()->Subscribe([self](std::int64_t mask) {
                if (self)
                    self->ShowLocked(
                        (mask & static_cast<std::int64_t>(Config::SystemUnlockType::Draw)) == 0);
            }));
        return;
    }
    ShowLocked(true);
    // Shows the building as soon as a record with its id joins the player's buildings; records of
    // other ids pass by.
    _waitWatch.SetDisposable(
        UserData::Instance().Buildings()->ObserveAdd().Subscribe([self, id](const auto& added) {
            if (self && added.Value && added.Value->ID() == id)
                self->ShowBuilding(added.Value);
        }));
}

// Stops all six slots before the base class is torn down. The callbacks also test their weak
// reference, so a late call finds nothing to touch.
void UIBuilding::OnDestroy() {
    for (auto* slot :
         {&_upgradeTimer, &_rewardTimer, &_expandWatch, &_levelWatch, &_waitWatch, &_finishTimer})
        slot->Dispose();
    FlintBehaviour::OnDestroy();
}

void UIBuilding::ShowLocked(bool locked) {
    UI::Show(_locked, locked);
    UI::Show(_unlocked, !locked);
}

// Can be called again for a changed record. A null record still shows the unlocked part, but
// starts no timers and binds no level text.
void UIBuilding::ShowBuilding(const std::shared_ptr<BuildingData>& record) {
    ShowLocked(false);
    ResetReward(record);
    StartUpgradeTimer(record);
    if (_textUpgrade && record) {
        platform::WeakRef<UIBuilding> self = this;
        _levelWatch.SetDisposable(record->Level()->Subscribe([self](std::uint32_t level) {
            if (self && self->_textUpgrade)
                self->_textUpgrade->SetText(UI::TranslationManager::Format(
                    UI::TranslationManager::GetTransResultById(kLevelText), level));
        }));
    }
}

void UIBuilding::ResetReward(const std::shared_ptr<BuildingData>& record) {
    // Both slots are emptied before any check, so a null record or a building without a product
    // leaves no old refresh running.
    _rewardTimer.SetDisposable(platform::rx::Disposable::Empty());
    _expandWatch.SetDisposable(platform::rx::Disposable::Empty());
    if (!record)
        return;
    const auto table = BuildingTable::Instance();
    const auto* row = table ? table->Contents().Find(record->ID()) : nullptr;
    // A building with no product, or with no row in the table, hides its icon and gets no refresh.
    if (!_haveProduct || row == nullptr) {
        if (_product)
            _product->GetGameObject()->SetActive(false);
        return;
    }
    if (_product) {
        _product->GetGameObject()->SetActive(true);
        _product->SetDescription(
            table->GetOneBuildingConfigByItsLevel(row->value(), record->Level()->Value())
                .production()
                .item());
    }
    if (!_productProgress)
        return;
    ShowRewardProgress(*record);
    platform::WeakRef<UIBuilding> self = this;
    // Held weakly, so the timer does not keep a record alive after the player's data lets it go.
    // The handler ignores its argument and so serves both the minute timer and the expansion
    // count.
    std::weak_ptr<BuildingData> held = record;
    auto again = [self, held](auto) {
        if (auto r = held.lock(); r && self)
            self->ShowRewardProgress(*r);
    };
    _rewardTimer.SetDisposable(platform::rx::Interval(60.0).Subscribe(again));
    // The expansion count's current value is the stream's first element, already drawn above.
    _expandWatch.SetDisposable(record->ExpandTimes()->Skip(1).Subscribe(again));
}

void UIBuilding::ShowRewardProgress(const BuildingData& record) {
    const auto table = BuildingTable::Instance();
    const auto& row = table->GetBuildingConfigByID(record.ID());
    platform::DateTime rewardTime;
    const std::int32_t count =
        table->GetRewardCount(row, Flint::ClientTime::Now(), HeldBuilding(record), rewardTime);
    const auto& level = table->GetOneBuildingConfigByItsLevel(row, record.Level()->Value());
    // Each expansion adds a fifth of the level's base reserves: reserves of 100 with 5 expansions
    // give 200, and a count of 50 then fills a quarter of the bar.
    const float capacity = static_cast<float>(level.production().reserves()) *
                           (1.0f + 0.2f * static_cast<float>(record.ExpandTimes()->Value()));
    const auto& user = UserData::Instance();
    const auto id = static_cast<std::int32_t>(record.ID());
    Data::redpoints::Set(user, Data::redpoints::Key(id + kFullRedPoints),
                         static_cast<float>(count) >= capacity);
    Data::redpoints::Set(user, Data::redpoints::Key(id + kAnyRedPoints), count > 0);
    // A capacity of zero shows an empty bar instead of dividing by it, and a count above capacity
    // stops at a full one.
    if (_productProgress)
        _productProgress->SetValue(
            capacity > 0 ? std::clamp(static_cast<float>(count) / capacity, 0.0f, 1.0f) : 0.0f);
}

void UIBuilding::StartUpgradeTimer(const std::shared_ptr<BuildingData>& record) {
    _upgradeTimer.SetDisposable(platform::rx::Disposable::Empty());
    if (!_canUpgrade || !_upgrade || !record)
        return;
    // Drawn once at once, so the block does not wait a second for the first tick.
    UpdateUpgradeProgress(*record);
    platform::WeakRef<UIBuilding> self = this;
    std::weak_ptr<BuildingData> held = record;
    _upgradeTimer.SetDisposable(platform::rx::Interval(1.0).Subscribe([self, held](auto) {
        if (auto r = held.lock(); r && self)
            self->UpdateUpgradeProgress(*r);
    }));
}

void UIBuilding::UpdateUpgradeProgress(const BuildingData& record) {
    // A default start time means no upgrade is running. The timer keeps ticking all the same, so a
    // start time set later on the same record brings the block back.
    if (record.StartUpgradeTime() == platform::DateTime()) {
        UI::Show(_upgrade, false);
        return;
    }
    UI::Show(_upgrade, true);
    const auto table = BuildingTable::Instance();
    // The duration, in hours, belongs to the level being built, one above the current. With 8
    // hours needed and 2 elapsed, the bar stands at 0.25 and the countdown at 6 hours.
    const auto& next = table->GetOneBuildingConfigByItsLevel(
        table->GetBuildingConfigByID(record.ID()), record.Level()->Value() + 1);
    const double elapsed = (Flint::ClientTime::Now() - record.StartUpgradeTime()).TotalHours();
    // A duration of zero skips the bar, which avoids dividing by it. Running past the end only
    // fills the bar; the block stays until the start time is cleared or FinishUpgrade hides it.
    if (_upgradeProgress && next.time() > 0)
        _upgradeProgress->SetValue(
            std::clamp(static_cast<float>(elapsed / next.time()), 0.0f, 1.0f));
    if (_upgradeLeftTime)
        UI::MenuBaseExtensions::ShowCountDown(platform::TimeSpan::FromHours(next.time() - elapsed),
                                              _upgradeLeftTime.Get());
}

bool UIBuilding::UpgradeShown() const {
    return _upgrade && _upgrade->ActiveSelf();
}

void UIBuilding::FinishUpgrade() {
    // Stopped first, since a later tick would show the block again while the record still carries
    // its start time.
    _upgradeTimer.SetDisposable(platform::rx::Disposable::Empty());
    UI::Show(_upgrade, false);
    if (_finishUpgrade) {
        _finishUpgrade->SetActive(true);
        platform::WeakRef<platform::GameObject> effect = _finishUpgrade;
        // The effect hides after three seconds. A second finish within that time replaces the
        // timer, so the effect gets its full three seconds again.
        _finishTimer.SetDisposable(platform::rx::Timer(3.0).Subscribe([effect](auto) {
            if (effect)
                effect->SetActive(false);
        }));
    }
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::skill);
}

}  // namespace Orvex::Hub
