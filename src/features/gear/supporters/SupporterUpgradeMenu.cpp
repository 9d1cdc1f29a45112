/*
 * Keeps a tentative choice of potions in step between the widgets, the menu and the player's item
 * stacks. A tap or a hold ends in TryUsePotion, which limits the step, reports it to the menu
 * through ChangePotionCount and then moves the stack and its own count. The menu turns its running
 * exp into a previewed rank and gains. Init() has to run before Init(data), as it fills the count
 * map and gives the widgets their menu pointer. Subscriptions to the supporter's exp, level and
 * rank redraw the panel when the model changes.
 */
#include "features/gear/supporters/SupporterUpgradeMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "Messages/TavernMsg.pb.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/supporters/DetailParts.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "features/gear/supporters/SupporterHints.h"
#include "features/gear/supporters/SupporterUpgradeBox.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSecondsRealtime.h"
#include "platform/rx/Factories.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters {
namespace {

using Config::SupportTable;
using Config::SupportUpgradeTable;
using Data::UserData;

// Accepts null, so callers can pass Get() straight in when a part was not found or is gone.
void Enable(platform::ui::UiButton* button, bool enabled) {
    if (button)
        button->SetIsEnabled(enabled);
}

// Rounds to a whole number, so 29.6 gives "30". snprintf writes at most 31 characters and a
// terminator, so a huge float is cut short instead of overrunning the buffer.
std::string WholeNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
}

}  // namespace

// ---- SupporterExpPotion ----

void SupporterExpPotion::Awake() {
    UI::ItemBox::Awake();
    Bind();
}

// Called from both Awake and Init, so Init does not depend on Awake having run first.
void SupporterExpPotion::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _exp, "Exp");
    UI::FindPart(root, _usedCountLabel, "UsedCount");
    UI::FindPart(root, _btnUse, "btnUse");
    UI::FindPart(root, _btnAdd, "btnAdd");
    UI::FindPart(root, _btnMinus, "btnMinus");
    UI::FindPart(root, _addGo, "AddGo");
}

// Subscribes the button handlers on each call, which is why it is meant to run once per widget; a
// change of supporter goes through ResetState instead.
void SupporterExpPotion::Init(std::uint32_t itemId, SupporterUpgradeMenu* menu) {
    Bind();
    _menu = menu;
    _itemId = itemId;
    SetDescription(itemId);
    _potion = UserData::Instance().GetItemSafely(itemId);
    // The stack's count, shown while it is 0 too.
    SetDescription(_potion, true);
    UI::SetText(_exp.Get(),
                platform::SafeFormat("+{0}EXP", SupportUpgradeTable::GetExpCountByItemId(itemId)));
    // The handlers hold the widget weakly and test it first, so an event that arrives after its
    // destruction does nothing.
    platform::WeakRef<SupporterExpPotion> self = this;
    if (auto* use = _btnUse.Get())
        platform::ui::UiEventListener::Get(use->GetGameObject())
            ->onClick.Subscribe([self](platform::GameObject*) {
                if (self)
                    self->OnItemClicked();
            });
    if (auto* add = _btnAdd.Get())
        platform::ui::UiEventListener::Get(add->GetGameObject())
            ->onPress.Subscribe([self](platform::GameObject*, bool pressed) {
                if (self)
                    self->OnAddPress(pressed);
            });
    if (auto* minus = _btnMinus.Get())
        platform::ui::UiEventListener::Get(minus->GetGameObject())
            ->onPress.Subscribe([self](platform::GameObject*, bool pressed) {
                if (self)
                    self->OnMinusPress(pressed);
            });
}

// Selecting comes first: OnSelectChange fades the count label in only while the count is 0, and
// TryUsePotion would already have made it 1. The widget is selected even if no potion can be
// moved.
void SupporterExpPotion::OnItemClicked() {
    if (auto* menu = _menu.Get())
        menu->Select(this);
    TryUsePotion(1);
}

void SupporterExpPotion::OnAddPress(bool pressed) {
    Hold(pressed, 1);
}

void SupporterExpPotion::OnMinusPress(bool pressed) {
    Hold(pressed, -1);
}

void SupporterExpPotion::Hold(bool pressed, std::int32_t delta) {
    // One repeat routine per widget: every press or release ends the running one.
    if (repeatRoutine)
        StopCoroutine(repeatRoutine);
    // Dropping the handle on release makes Repeating() report false and keeps the next press from
    // stopping an old routine.
    repeatRoutine = {};
    if (pressed)
        repeatRoutine = StartCoroutine(BeginUsePotion(delta));
}

// Refuses a step up when the previewed exp is at the cap or the stack is empty, and a step down
// when nothing is chosen. Otherwise the step is shortened to what is possible, so a large held
// step still uses up the remainder instead of failing.
bool SupporterExpPotion::TryUsePotion(std::int64_t delta) {
    SupporterUpgradeMenu* menu = _menu.Get();
    if (!menu || !_potion)
        return false;
    const std::int64_t held = _potion->Count()->Value();
    if ((delta > 0 && menu->CurrentExp() >= menu->MaxExp()) || (delta < 0 && _usedCount <= 0) ||
        (delta > 0 && held <= 0))
        return false;
    const std::uint32_t each = SupportUpgradeTable::GetExpCountByItemId(_itemId);
    // For a step up the check above guarantees current exp below the cap. For a step down the
    // subtraction may wrap to a large value, which is harmless because the negative step is still
    // the smallest term.
    const std::uint32_t room = menu->MaxExp() - menu->CurrentExp();
    // The terms are compared in single precision, as the panel always has.
    const float fill = std::ceil(static_cast<float>(room) / static_cast<float>(each));
    // The inner max stops a step down at the chosen count: with 3 chosen, -5 becomes -3. A step up
    // is bounded by the stack and by the potions needed to reach the cap, rounded up: with 250 exp
    // of room and 100 per potion, a step of 5 becomes 3, and the last potion overshoots by 50.
    const float amount =
        std::min({std::max(static_cast<float>(delta), static_cast<float>(-_usedCount)),
                  static_cast<float>(held), fill});
    const auto d = static_cast<std::int64_t>(amount);
    // The menu's count, the stack and the widget's count must move by the same amount. Stack plus
    // chosen stays constant while choosing: 5 and 0 become 3 and 2 after a step of 2. ResetState
    // relies on this when it gives the choice back.
    menu->ChangePotionCount(_itemId, d);
    _potion->Count()->SetValue(held - d);
    SetUsedCount(_usedCount + d);
    return true;
}

// Steps 1 to 10 use the starting delta; step 11 moves 2, step 12 moves 3, and a held minus grows
// the same way as -2, -3. The loop ends by itself at the first step that TryUsePotion refuses, or
// when Hold stops it.
platform::Routine SupporterExpPotion::BeginUsePotion(std::int32_t delta) {
    for (int step = 1;; ++step) {
        if (step > 10)
            delta = delta >= 1 ? delta + 1 : delta - 1;
        if (!TryUsePotion(delta))
            co_return;
        co_await platform::WaitForSecondsRealtime{_pressIntervalTime};
    }
}

void SupporterExpPotion::SetEnabled(bool enabled) {
    Enable(_btnUse.Get(), enabled);
    Enable(_btnAdd.Get(), enabled);
    Enable(_btnMinus.Get(), enabled);
}

// The count is cleared before the selection, because OnSelectChange hides the count label only
// when the count is 0. A second call adds 0 to the stack, so repeating it does no harm. The menu's
// own count map is not touched here; Init(data) clears it separately.
void SupporterExpPotion::ResetState() {
    if (_potion)
        _potion->Count()->SetValue(_potion->Count()->Value() + _usedCount);
    SetUsedCount(0);
    SetSelected(false);
}

// Leaves early when nothing changes, so selecting the same widget again does not restart its fade.
void SupporterExpPotion::SetSelected(bool selected) {
    if (_selected == selected)
        return;
    _selected = selected;
    OnSelectChange(selected);
}

void SupporterExpPotion::SetUsedCount(std::int64_t count) {
    _usedCount = count;
    UI::SetText(_usedCountLabel.Get(), std::to_string(count));
}

void SupporterExpPotion::OnSelectChange(bool selected) {
    const float alpha = selected ? 1.0f : 0.0f;
    if (platform::GameObject* mark = _addGo.Get())
        platform::ui::TweenAlpha::Begin(mark, _tweenTime, alpha);
    // A widget with potions chosen keeps its count visible after another one is selected; only a
    // count of 0 fades with the mark.
    if (auto* label = _usedCountLabel.Get(); label && _usedCount == 0)
        platform::ui::TweenAlpha::Begin(label->GetGameObject(), _tweenTime, alpha);
}

// ---- SupporterUpgradeMenu ----

void SupporterUpgradeMenu::Awake() {
    Bind();
}

void SupporterUpgradeMenu::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _supporterBox, "SupporterBox");
    UI::FindPart(root, _supporterExpBox, "SupporterExpBox");
    for (std::size_t i = 0; i < _expPotion.size(); ++i)
        UI::FindPart(root, _expPotion[i], ("Potion" + std::to_string(i + 1)).c_str());
    UI::FindPart(root, _btnConfirm, "btnConfirm");
    UI::FindPart(root, _btnUpgrade, "btnUpgrade");
    UI::FindPart(root, _addLevel, "AddLevel");
    UI::FindPart(root, _attackAddLabel, "AttackAdd");
    UI::FindPart(root, _skillPowerAddLabel, "SkillPowerAdd");
    UI::FindPart(root, _lifeAddLabel, "LifeAdd");
}

// Leaves out widgets that are missing or destroyed. The pointers do not own anything, so use them
// at once and do not keep them across frames.
std::vector<SupporterExpPotion*> SupporterUpgradeMenu::Potions() const {
    std::vector<SupporterExpPotion*> live;
    for (const auto& potion : _expPotion) {
        if (potion)
            live.push_back(potion.Get());
    }
    return live;
}

void SupporterUpgradeMenu::OnDestroy() {
    _supporterWatch.Clear();
    // Chosen potions go back to the stacks they were taken from.
    for (SupporterExpPotion* potion : Potions())
        potion->ResetState();
    Flint::FlintBehaviour::OnDestroy();
}

// Pairs the widgets with kPotions by index, so "Potion1" gets the first id. try_emplace gives each
// id an entry without resetting one that exists; ChangePotionCount ignores an id that has no
// entry.
void SupporterUpgradeMenu::Init() {
    Bind();
    if (auto* box = _supporterBox.Get())
        box->Init();
    if (auto* box = _supporterExpBox.Get())
        box->Init();
    for (std::size_t i = 0; i < _expPotion.size(); ++i) {
        if (auto* potion = _expPotion[i].Get())
            potion->Init(kPotions[i], this);
    }
    for (std::uint32_t id : kPotions)
        _potionCount.try_emplace(id, 0);
    _currentExp = 0;
}

// Can be called again for another supporter. Old subscriptions are dropped before the new
// supporter is stored, so the previous one's changes no longer reach the panel. Confirm starts
// disabled because no potion is chosen yet.
void SupporterUpgradeMenu::Init(SupporterRef data) {
    if (!data)
        return;
    platform::WeakRef<SupporterUpgradeMenu> self = this;
    if (auto* confirm = _btnConfirm.Get()) {
        confirm->SetOnClick([self] {
            if (self)
                self->OnConfirmClick();
        });
        confirm->SetIsEnabled(false);
    }
    if (auto* upgrade = _btnUpgrade.Get())
        upgrade->SetOnClick([self] {
            if (self)
                self->StartCoroutine(self->OneKeyUpgrade());
        });
    _supporterWatch.Clear();
    _supporter = data;
    _currentExp = data->Exp()->Value();
    _supporterWatch.Add(data->Exp()->Skip(1).DelayFrame(1).Subscribe([self](std::uint32_t exp) {
        if (!self)
            return;
        // Rebuilds the preview from the new exp plus the potions still chosen: exp 500 with 2
        // potions of 100 chosen gives 700. The sum is made in 64 bits and narrowed at the end.
        std::int64_t chosen = exp;
        for (const auto& [id, count] : self->_potionCount)
            chosen +=
                static_cast<std::int64_t>(SupportUpgradeTable::GetExpCountByItemId(id)) * count;
        self->_currentExp = static_cast<std::uint32_t>(chosen);
        DetailParts::Guarded("supporter upgrade", [&] { self->CalculateActualExp(); });
    }));
    if (auto* box = _supporterBox.Get())
        box->SetDescription(data, SupporterBoxBase::Click{});
    if (auto* box = _supporterExpBox.Get())
        box->SetDescription(data, SupporterBoxBase::Click{});
    // Quality selects the row for the exp and rank lookups below; it falls back to 0 when the
    // support table is not available.
    const auto supporters = SupportTable::Instance();
    _quality = supporters ? static_cast<std::uint32_t>(SupportTable::GetQuality(
                                supporters->GetSupporterConfigById(data->ID())))
                          : 0;
    UserData& user = UserData::Instance();
    // The supporter level's own first value is skipped and the hero level's kept: MaxExp is
    // computed one frame after binding, and again after either level changes.
    _supporterWatch.Add(platform::rx::Merge<std::uint32_t>({*data->Level(), *user.CurrentLevel()})
                            .Skip(1)
                            .DelayFrame(1)
                            .Subscribe([self](std::uint32_t) {
                                if (!self || !self->_supporter)
                                    return;
                                const auto upgrade = SupportUpgradeTable::Instance();
                                if (!upgrade)
                                    return;
                                DetailParts::Guarded("supporter upgrade", [&] {
                                    self->_maxExp = upgrade->GetMaxExp(
                                        self->_quality, self->_supporter->Level()->Value(),
                                        self->_supporter->ID(), UserData::Instance());
                                    self->UpdateExpHint();
                                });
                            }));
    // Nothing is skipped here, so the handler also runs on binding with the current rank. That
    // rank equals the supporter's own, which clears gains left on the labels by the previous
    // supporter.
    _supporterWatch.Add(data->Rank()->Subscribe([self](std::uint32_t rank) {
        if (self)
            DetailParts::Guarded("supporter upgrade", [&] { self->ShowCurrentRank(rank); });
    }));
    for (auto& [id, count] : _potionCount)
        count = 0;
    for (SupporterExpPotion* potion : Potions())
        potion->ResetState();
}

// Marks at most one widget. A pointer that matches none of them, null included, clears the marks.
void SupporterUpgradeMenu::Select(SupporterExpPotion* chosen) {
    for (SupporterExpPotion* potion : Potions())
        potion->SetSelected(potion == chosen);
}

// Keeps the running exp and the per-item count together, and applies the same limits as
// TryUsePotion so the two agree. The preview and the confirm button are refreshed even when the
// change is refused.
void SupporterUpgradeMenu::ChangePotionCount(std::uint32_t itemId, std::int64_t delta) {
    auto found = _potionCount.find(itemId);
    if (found != _potionCount.end() &&
        ((delta < 0 && found->second > 0) || (delta > 0 && _currentExp < _maxExp))) {
        // A negative delta works through unsigned wrap-around: -2 potions of 100 exp add 2^32 -
        // 200, which lowers the exp by 200.
        _currentExp +=
            static_cast<std::uint32_t>(delta) * SupportUpgradeTable::GetExpCountByItemId(itemId);
        found->second += delta;
    }
    CalculateActualExp();
    if (auto* confirm = _btnConfirm.Get())
        confirm->SetIsEnabled(std::any_of(_potionCount.begin(), _potionCount.end(),
                                          [](const auto& entry) { return entry.second != 0; }));
}

// Two different caps mean that the player's data, and not only the supporter's level, is limiting
// the exp; the hero-rank hint is chosen only then and at the tested player level. Without a
// supporter or table the general hint is returned.
std::string SupporterUpgradeMenu::FullExpHint() const {
    const auto upgrade = SupportUpgradeTable::Instance();
    if (_supporter && upgrade && UserData::Instance().Level()->Value() == 2 &&
        _maxExp != upgrade->GetMaxExpWithoutUserLevel(_quality, _supporter->Level()->Value(),
                                                      _supporter->ID()))
        return UI::TranslationManager::GetTransResultById(kHeroRankHintId);
    return UI::TranslationManager::GetTransResultById(kRankFullHintId);
}

void SupporterUpgradeMenu::CalculateActualExp() {
    const auto upgrade = SupportUpgradeTable::Instance();
    if (!upgrade || !_supporter)
        return;
    // The running exp may pass the cap by part of a potion, so the preview is clamped: 1,250
    // against a cap of 1,200 is shown as 1,200. _currentExp itself keeps the excess, so taking the
    // potion back subtracts the right amount.
    const std::uint32_t exp = std::min(_currentExp, _maxExp);
    const std::uint32_t rank = upgrade->GetRankByTotalExp(_quality, exp);
    if (auto* box = _supporterExpBox.Get()) {
        box->ShowExp(exp, rank);
        if (exp >= _maxExp)
            box->SetExpFullHint(FullExpHint());
    }
    ShowCurrentRank(rank);
}

// Shows gains only for a rank above the supporter's own: own 4 and preview 6 give "+2". Otherwise
// the labels are emptied, so stepping back down removes an earlier preview. The unsigned
// difference is taken only when it cannot wrap.
void SupporterUpgradeMenu::ShowCurrentRank(std::uint32_t rank) {
    if (!_supporter)
        return;
    const std::uint32_t own = _supporter->Rank()->Value();
    UI::SetText(_addLevel.Get(),
                own < rank ? platform::SafeFormat("+{0}", rank - own) : std::string());
    if (auto* addLevel = _addLevel.Get())
        UI::ShowAt(addLevel->GetGameObject(), "Caption", own < rank);
    if (own < rank) {
        ShowGains(rank);
        return;
    }
    UI::SetText(_attackAddLabel.Get(), {});
    UI::SetText(_skillPowerAddLabel.Get(), {});
    UI::SetText(_lifeAddLabel.Get(), {});
}

// Relies on ShowCurrentRank having checked that a supporter is bound.
void SupporterUpgradeMenu::ShowGains(std::uint32_t rank) {
    const auto supporters = SupportTable::Instance();
    const auto buffs = Config::BuffsPropertyTable::Instance();
    if (!supporters || !buffs)
        return;
    const Config::OneSupporter& row = supporters->GetSupporterConfigById(_supporter->ID());
    const std::uint32_t skillLevel = _supporter->SkillLevel()->Value();
    const std::uint32_t own = _supporter->Rank()->Value();
    const float ratio = Config::BattlePointRules::CalcSupportAttrRation(UserData::Instance());
    // The gain is the difference in buff value between the two ranks, scaled by the row's factor
    // and the player's ratio. With values 80 and 120, factor 0.5 and ratio 1.5 it is 1.5 * (40 *
    // 0.5), shown as "+30".
    const auto gain = [&](std::uint32_t buffId, float factor) {
        const Config::OneBuff& buff = buffs->GetOneBuffConfigById(buffId);
        const float value = ratio * ((buffs->GetBuffValueByBuffLevelSafely(buff, rank) -
                                      buffs->GetBuffValueByBuffLevelSafely(buff, own)) *
                                     factor);
        return "+" + WholeNumber(value);
    };
    if (auto* label = _attackAddLabel.Get())
        label->SetText(gain(SupportTable::GetAttack(row, skillLevel), row.ratio().attack()));
    if (auto* label = _skillPowerAddLabel.Get())
        label->SetText(
            gain(SupportTable::GetSkillPower(row, skillLevel), row.ratio().skillpower()));
    if (auto* label = _lifeAddLabel.Get())
        label->SetText(gain(SupportTable::GetLife(row, skillLevel), row.ratio().life()));
}

// Compares the supporter's real exp with the cap, not the preview, so potions merely chosen do not
// disable the one-key button.
void SupporterUpgradeMenu::UpdateExpHint() {
    SupporterUpgradeBox* box = _supporterExpBox.Get();
    if (!box || !_supporter)
        return;
    if (_supporter->Exp()->Value() < _maxExp) {
        box->SetDescription(_supporter, SupporterBoxBase::Click{});
        Enable(_btnUpgrade.Get(), true);
    } else {
        box->SetExpFullHint(FullExpHint());
        Enable(_btnUpgrade.Get(), false);
    }
}

// The potion widgets are disabled while the request runs, so the choice cannot drift from the
// counts sent; AfterUsePotion enables them again.
void SupporterUpgradeMenu::OnConfirmClick() {
    if (!_supporter)
        return;
    auto* rest = Net::OXRestClient::Instance();
    if (!rest) {
        Flint::FlintLog::LogError("supporter upgrade: no request client", Flint::FlintLogType::UI);
        return;
    }
    for (SupporterExpPotion* potion : Potions())
        potion->SetEnabled(false);
    // Two parallel lists: counts[i] belongs to ids[i]. Potions with a count of 0 are sent too.
    std::vector<std::uint32_t> ids;
    std::vector<std::int64_t> counts;
    for (const auto& [id, count] : _potionCount) {
        ids.push_back(id);
        counts.push_back(count);
    }
    // The reply may come after the panel is destroyed or bound to another supporter. The weak
    // reference covers the first case; the shared pointer keeps the supporter that was upgraded,
    // so the rank-up hint needs no panel.
    platform::WeakRef<SupporterUpgradeMenu> self = this;
    const SupporterRef sd = _supporter;
    // Read before sending, as the hint needs the old rank to compare with the new one.
    const std::uint32_t rankBefore = sd->Rank()->Value();
    Supporters::UpgradeSupporter(*rest, sd->ID(), std::move(ids), std::move(counts),
                                 [self, sd, rankBefore](const Message::TavernMsg& reply) {
                                     if (reply.success())
                                         SupporterUpgradeHint::PopRankUp(rankBefore, *sd);
                                     if (self)
                                         self->AfterUsePotion(reply.success());
                                 });
}

void SupporterUpgradeMenu::AfterUsePotion(bool success) {
    if (!success) {
        // A refusal wrote no item counts: the chosen potions go back to their stacks, else they
        // stayed off the counts until the next login.
        for (SupporterExpPotion* potion : Potions()) {
            if (const auto& stack = potion->Potion())
                stack->Count()->SetValue(stack->Count()->Value() + potion->UsedCount());
            potion->SetUsedCount(0);
        }
    }
    // Drops the chosen potions from the preview, going back to the exp the supporter really has.
    if (_supporter)
        _currentExp = _supporter->Exp()->Value();
    CalculateActualExp();
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main || !main->getMenu<SupporterDetailMenuLogic>())
        return;
    // On success the counts are cleared without a refund, since the potions were taken off the
    // stacks when chosen. Calling ResetState here instead would give spent potions back.
    for (SupporterExpPotion* potion : Potions()) {
        potion->SetUsedCount(0);
        potion->SetEnabled(true);
    }
    for (auto& [id, count] : _potionCount)
        count = 0;
    UpdateExpHint();
    Enable(_btnConfirm.Get(), false);
}

SupporterUpgradeMenu::OneKeyPlan SupporterUpgradeMenu::PlanOneKey(std::uint32_t exp,
                                                                  std::uint32_t target,
                                                                  std::int64_t small,
                                                                  std::int64_t middle,
                                                                  std::int64_t large) {
    // An exp above the target needs nothing either: the unsigned difference would wrap.
    if (exp >= target)
        return {};
    const std::int64_t left = target - exp;
    // Worked example with potions worth 100, 200 and 500: exp 1,000, target 1,650, two small and
    // one middle make left 650 and have 400. The shortfall of 250 gives 2 extra, so the plan is 4
    // small potions. With enough exp in hand, extra is 0 and the plan is just the small potions
    // held.
    const std::int64_t have =
        static_cast<std::int64_t>(SupportUpgradeTable::SMALL_EXP_COUNT) * small +
        static_cast<std::int64_t>(SupportUpgradeTable::MIDDLE_EXP_COUNT) * middle +
        static_cast<std::int64_t>(SupportUpgradeTable::LARGE_EXP_COUNT) * large;
    const std::int64_t extra =
        have < left ? (left - have) / SupportUpgradeTable::SMALL_EXP_COUNT : 0;
    return {true, small + extra};
}

// Runs in two waits, first the purchase and then the request. Members are read only before the
// first wait or after a fresh check of self, because the panel can be destroyed while the routine
// is suspended.
platform::Routine SupporterUpgradeMenu::OneKeyUpgrade() {
    const auto upgrade = SupportUpgradeTable::Instance();
    const auto supporters = SupportTable::Instance();
    auto* rest = Net::OXRestClient::Instance();
    if (!_supporter || !upgrade || !supporters || !rest)
        co_return;
    const SupporterRef sd = _supporter;
    UserData& user = UserData::Instance();
    // The goal is the next rank, or the exp cap if that is lower, so no potions are planned beyond
    // what the supporter can take.
    const std::uint32_t target =
        std::min(upgrade->GetNeededExpByRank(_quality, sd->Rank()->Value() + 1),
                 upgrade->GetMaxExp(_quality, sd->Level()->Value(), sd->ID(), user));
    const OneKeyPlan plan = PlanOneKey(sd->Exp()->Value(), target,
                                       user.GetItemCount(SupportUpgradeTable::SMALL_EXP_POTION),
                                       user.GetItemCount(SupportUpgradeTable::MIDDLE_EXP_POTION),
                                       user.GetItemCount(SupportUpgradeTable::LARGE_EXP_POTION));
    if (!plan.send)
        co_return;
    platform::WeakRef<SupporterUpgradeMenu> self = this;
    Net::OXRestClient* const bought = co_await UI::MenuBaseExtensions::Purchase(
        nullptr, SupportUpgradeTable::SMALL_EXP_POTION, plan.smallPotions);
    if (!bought || !self)
        co_return;
    // Taken after the purchase, right before the request, so it is the rank this upgrade starts
    // from.
    const std::uint32_t rankBefore = sd->Rank()->Value();
    const Message::TavernMsg reply = co_await Supporters::OneKeyUpgradeSupporter(*rest, sd->ID());
    // Placed before the check of self because it needs only the supporter; the hint appears even
    // if the panel closed in the meantime.
    if (reply.success())
        SupporterUpgradeHint::PopRankUp(rankBefore, *sd);
    if (!self)
        co_return;
    if (reply.success()) {
        UpdateExpHint();
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlayVoice(supporters->GetSupporterConfigById(sd->ID()).vo2());
    }
}

// Deactivates the supporter box alone; the subscriptions and any chosen potions stay as they are.
void SupporterUpgradeMenu::Hide() {
    if (auto* box = _supporterBox.Get())
        box->GetGameObject()->SetActive(false);
}

}  // namespace Orvex::Supporters
