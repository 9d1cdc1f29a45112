/*
 * Decides which of two offers the hint shows, equipping a better bag piece or upgrading a slot,
 * with equipping taking precedence. Start waits for the guide if needed, then subscribes to the
 * battle mode, which switches the whole object, and to the red points, which drive ShowOneKeyHint.
 * While the upgrade offer is being considered, one further watch on slot levels keeps it current
 * between red-point changes. OnDestroy has to release all of these subscriptions.
 */
#include "features/gear/equipment/OneKeyEquipHint.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/GameManager.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Factories.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RedPointManager.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment {
namespace {

using Data::UserData;

// The store's red point, off when it does not hold the condition.
bool IsOn(OneKeyEquipHint::Condition condition) {
    const auto& flags = UserData::Instance().RedPointSubjects();
    const auto found = flags.find(condition);
    return found != flags.end() && found->second && found->second->Value();
}

void LogHintError(const std::string& what) {
    Flint::FlintLog::LogError("one-key equip hint: " + what, Flint::FlintLogType::UI);
}

// The slot's level properties merged: each delivers its current value at subscription.
template <class Property>
platform::rx::Observable<std::uint32_t> EightLevels(Property property) {
    // The merged stream does not tell which slot a level belongs to, so subscribers ignore the
    // value and check all slots again.
    std::vector<platform::rx::Observable<std::uint32_t>> levels;
    for (int n = 1; n <= 8; ++n)
        levels.push_back(*property(n));
    return platform::rx::Merge(std::move(levels));
}

}  // namespace

// Subscriptions and the guide token are deliberately not carried over: they belong to the
// original, and a copy makes its own in Start.
OneKeyEquipHint::OneKeyEquipHint(const OneKeyEquipHint& other)
    : Flint::FlintBehaviour(other),
      betterEquipConditions(other.betterEquipConditions),
      upgradeConditions(other.upgradeConditions) {
    const platform::GameObject* source = other.GetGameObject();
    _btnEquip.CopyFrom(other._btnEquip, source);
    _btnUpgrade.CopyFrom(other._btnUpgrade, source);
    _showDiff.CopyFrom(other._showDiff, source);
    _oneKeyUpgradeGo.CopyFrom(other._oneKeyUpgradeGo, source);
    _oneKeyEquipGo.CopyFrom(other._oneKeyEquipGo, source);
    _betterEquip.CopyFrom(other._betterEquip, source);
}

void OneKeyEquipHint::Start() {
    UserData& user = UserData::Instance();
    platform::GameObject* self = GetGameObject();
    // Without the cached guide list the object hides itself before anything is subscribed or
    // wired.
    if (!user._cachedFinishedGuides()) {
        self->SetActive(false);
        return;
    }
    platform::WeakRef<OneKeyEquipHint> hint = this;
    if (user.IsGuideFinished(GuideId)) {
        StartModeWatch();
    } else {
        self->SetActive(false);
        _guideToken = user.OnGuideFinished().Subscribe([hint](std::uint32_t id) {
            if (!hint || id != GuideId)
                return;
            // The guide watch is needed once only and ends itself here.
            hint->StopGuideWatch();
            hint->GetGameObject()->SetActive(true);
            // Comes after SetActive(true) because the mode watch also sets the active state and
            // must have the last word.
            hint->StartModeWatch();
        });
    }
    if (const auto* redPoints = UI::RedPointManager::Instance()) {
        // All sixteen conditions go into one registration, so the callback's flag is true only
        // when neither kind of offer exists. It is registered even while the object waits for the
        // guide.
        std::vector<Condition> all(betterEquipConditions.begin(), betterEquipConditions.end());
        all.insert(all.end(), upgradeConditions.begin(), upgradeConditions.end());
        _subscriptions.Add(redPoints->Register(all).Subscribe([hint](bool allOff) {
            if (hint)
                hint->ShowOneKeyHint(allOff);
        }));
    }
    if (auto* upgrade = _btnUpgrade.Get(self)) {
        upgrade->SetOnClick([hint] {
            if (hint)
                hint->StartCoroutine(hint->UpgradeAll());
        });
    }
    if (auto* equip = _btnEquip.Get(self)) {
        equip->SetOnClick([] {
            if (auto* rest = Net::OXRestClient::Instance())
                Equipment::OneKeyEquip(*rest, {});
            else
                LogHintError("no request client for the one-key equip");
        });
    }
}

void OneKeyEquipHint::OnDestroy() {
    // The guide watch is held by a token and not by a disposable, so it needs its own release.
    StopGuideWatch();
    upgradeDis.Dispose();
    _subscriptions.Dispose();
}

void OneKeyEquipHint::StopGuideWatch() {
    // The token is set to 0 as it is handed over, and 0 means no watch, so calling this again does
    // nothing.
    if (_guideToken != 0)
        UserData::Instance().OnGuideFinished().Unsubscribe(std::exchange(_guideToken, 0));
}

void OneKeyEquipHint::StartModeWatch() {
    auto* manager = Data::GameManager::Instance();
    if (!manager)
        return;  // no battle manager yet: no mode to hide in
    platform::WeakRef<OneKeyEquipHint> hint = this;
    _subscriptions.Add(manager->CurrentMode_.Subscribe([hint](Data::GameMode mode) {
        if (hint)
            hint->GetGameObject()->SetActive(mode != Data::GameMode::TowerUlmarch);
    }));
}

platform::Routine OneKeyEquipHint::UpgradeAll() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        LogHintError("no request client for the one-key upgrade");
        co_return;
    }
    co_await Equipment::OneKeyUpgrade(*rest);
}

void OneKeyEquipHint::ShowOneKeyHint(bool isConditionNotSatisfied) {
    platform::GameObject* self = GetGameObject();
    if (isConditionNotSatisfied) {
        UI::Show(_oneKeyEquipGo.Get(self), false);
        UI::Show(_oneKeyUpgradeGo.Get(self), false);
        return;
    }
    // ShowEquipHint fills in the piece and its gain as well as answering, and the upgrade offer is
    // looked at only when it returns false. At most one of the two parts is visible.
    if (ShowEquipHint()) {
        UI::Show(_oneKeyEquipGo.Get(self), true);
        UI::Show(_oneKeyUpgradeGo.Get(self), false);
        return;
    }
    UI::Show(_oneKeyEquipGo.Get(self), false);
    // Read first: ShowUpgradeHint may hide the part itself when no slot can be upgraded.
    const bool upgrade = ShowUpgradeHint();
    UI::Show(_oneKeyUpgradeGo.Get(self), upgrade);
}

bool OneKeyEquipHint::ShowEquipHint() {
    std::optional<std::uint32_t> slot;
    // Stops at the first condition that is on and turns its index into a slot number: if the first
    // two are off and the third is on, the slot is 3.
    for (std::uint32_t i = 0; i < betterEquipConditions.size() && !slot; ++i) {
        if (IsOn(betterEquipConditions[i]))
            slot = i + 1;
    }
    if (!slot)
        return false;
    UserData& user = UserData::Instance();
    const auto equips = Config::EquipTable::Instance();
    std::shared_ptr<Data::EquipData> best;
    float bestValue = 0;
    for (const auto& piece : user.EquipsInBag()) {
        if (!piece || !equips)
            continue;
        try {
            if (Config::EquipTable::GetSlot(equips->GetEquipConfigById(piece->EID())) != *slot)
                continue;
            const float value = user.CalculateEquipBuff(piece->ID());
            // The first candidate is taken whatever its value, and later ones only if strictly
            // greater, so values 120, 150, 150 choose the second piece.
            if (!best || value > bestValue) {
                best = piece;
                bestValue = value;
            }
        } catch (const std::exception& e) {
            // A piece the tables do not know is not offered.
            LogHintError(e.what());
        }
    }
    platform::GameObject* self = GetGameObject();
    UI::ItemBox* box = _betterEquip.Get(self);
    platform::ui::UiLabel* diff = _showDiff.Get(self);
    // With the point on but no fitting piece found, the box and the label are hidden, yet the
    // method still returns true and the equip part stays.
    UI::Show(box, best != nullptr);
    UI::Show(diff, best != nullptr);
    if (best) {
        if (box)
            box->SetEquipDescription(best->EID());
        // Slots count from 1 and this list from 0. The gain is rounded up: 150.2 against 120.5 is
        // 29.7 and shows as "+30".
        const float worn = user.CalculateEquipBuff(user.GetEquips()[*slot - 1]);
        UI::SetText(diff,
                    "+" + std::to_string(static_cast<std::int64_t>(std::ceil(bestValue - worn))));
    }
    // The equip offer replaces the upgrade offer, so the level watch of the latter must not go on
    // changing the display.
    upgradeDis.Dispose();
    return true;
}

bool OneKeyEquipHint::ShowUpgradeHint() {
    upgradeDis.Dispose();
    UserData& user = UserData::Instance();
    platform::WeakRef<OneKeyEquipHint> hint = this;
    const auto anyUpgradable = [hint] {
        // Dereferences `hint` untested, so callers must know the object is alive; the subscription
        // below therefore tests `hint` before calling it.
        for (Condition c : hint->upgradeConditions) {
            if (CanUpgrade(c))
                return true;
        }
        return false;
    };
    if (anyUpgradable()) {
        // The values delivered at subscription change nothing, since a slot has just been found
        // upgradable. Later, any level change checks all slots again, and when none is left the
        // part is hidden and the watch ends.
        upgradeDis = EightLevels([&user](int n) {
                         return user.Upgrade(n);
                     }).Subscribe([hint, anyUpgradable](std::uint32_t) {
            if (!hint || anyUpgradable())
                return;
            UI::Show(hint->_oneKeyUpgradeGo.Get(hint->GetGameObject()), false);
            hint->upgradeDis.Dispose();
        });
        return true;
    }
    upgradeDis = EightLevels([&user](int n) { return user.EquipEvolveLevel(n); })
                     .Skip(8)
                     .Subscribe([hint](std::uint32_t) {
                         if (hint)
                             hint->ShowOneKeyHint(false);
                     });
    return false;
}

bool OneKeyEquipHint::CanUpgrade(Condition condition) {
    const auto c = static_cast<std::uint32_t>(condition);
    // The range test comes first, so the unsigned subtraction below is done only for upgrade
    // conditions. A condition that is off never reaches the table.
    if (c < static_cast<std::uint32_t>(Condition::Equip_Upgrade1) ||
        c > static_cast<std::uint32_t>(Condition::Equip_Upgrade8) || !IsOn(condition))
        return false;
    const auto table = Config::EquipUpgradeTable::Instance();
    bool isNeedEvolve = false;
    return table && table->CanUpgrade(c - 1110, UserData::Instance(), isNeedEvolve);
}

}  // namespace Orvex::Equipment
