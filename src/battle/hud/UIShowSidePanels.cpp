/*
 * Drives four small battle panels: a potion with a timed effect, the bubble of a met player, a
 * hunter run's readout and the duel's win counter. Children are looked up by path at use and
 * tested for null, so a layout lacking one skips that step. Init subscribes to reactive values or
 * broker messages, whose handlers then write the labels, masks and visibility. The potion's timer
 * and the tip's delay run as coroutines on GameManager and hold their panel weakly. Subscriptions
 * capture a raw this, so they must be released before the panel goes.
 */
#include "battle/hud/UIShowSidePanels.h"

#include <exception>

#include "battle/actors/BattleMessages.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/HudRecords.h"
#include "framework/AtlasManager.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTweener.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "battle/idle/IdleRequests.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
namespace ui = platform::ui;

// Without a GameManager the mode reads as None, which fails every mode test below: OnEnable then
// resets the potion panel and both click handlers return early.
GameMode Mode() {
    auto* game = GameManager::Instance();
    return game != nullptr ? game->CurrentMode() : GameMode::None;
}

}  // namespace

// ---- the potion ----

UIShowDrug::~UIShowDrug() {
    // A virtual call from a destructor runs this class's own version, so the two subscriptions are
    // released even if the engine never called OnDestroy.
    OnDestroy();
}

void UIShowDrug::OnDestroy() {
    _sub1.Dispose();
    _sub2.Dispose();
}

GameObject* UIShowDrug::Obj(std::string_view path) const {
    return HudLook::At<GameObject>(GetGameObject(), path);
}
ui::UiLabel* UIShowDrug::CountLeft() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "All/Count/Label");
}
ui::UiLabel* UIShowDrug::TimeLeftTxt() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "All/TimeLeft");
}
ui::UiSprite* UIShowDrug::Mask() const {
    return HudLook::At<ui::UiSprite>(GetGameObject(), "All/Mask");
}

std::int64_t UIShowDrug::PotionCount() {
    return UserData::Instance().GetItemCount(DrugId);
}

// Keeps the panel up after the last potion is drunk: with a count of 0 and 120 seconds left, the
// remaining time is still shown.
void UIShowDrug::ShowAllByCount(std::int64_t count) {
    if (GameObject* all = AllHolder())
        all->SetActive(count >= 1 || _leftTime.Value() > 1);
}

void UIShowDrug::Init() {
    if (GameObject* button = BtnDrug())
        ui::UiEventListener::ReplaceClick(button, [this] { OnClickDrug(); });
    _sub1.Dispose();
    _sub2.Dispose();
    // Reset before the subscriptions below, because the time handler divides by this count and
    // already runs once while subscribing.
    _stackCount = 1;
    _sub1 =
        UserData::Instance().GetItemCountObservable(DrugId).Subscribe([this](std::int64_t count) {
            ShowAllByCount(count);
            if (auto* label = CountLeft())
                label->SetText(std::to_string(count));
            // The count badge hides at zero on its own, while the rest of the panel may stay up
            // for a running effect.
            if (GameObject* badge = CountHolder())
                badge->SetActive(count > 0);
        });
    _sub2 = _leftTime.Subscribe([this](std::int32_t t) {
        // Minutes and seconds are padded to two digits: t = 125 gives 125 / 60 = 2 and 125 % 60 =
        // 5, so "02:05".
        if (auto* text = TimeLeftTxt())
            text->SetText(platform::Format("{0:D2}:{1:D2}", t / 60, t % 60));
        // The fill is the share of all stacked time still left: 450 seconds with two potions
        // stacked gives 450 / 600 = 0.75.
        if (auto* mask = Mask())
            mask->SetFillAmount(static_cast<float>(t) /
                                static_cast<float>(_stackCount * EffectSeconds));
        if (t >= 1) {
            if (GameObject* all = AllHolder())
                all->SetActive(true);
        } else {
            // When the time is up the panel goes only if no potion is left; otherwise it stays so
            // the button can be pressed again.
            if (GameObject* all = AllHolder(); all != nullptr && PotionCount() < 1)
                all->SetActive(false);
            if (auto* text = TimeLeftTxt())
                text->SetText("");
        }
    });
    if (auto* text = TimeLeftTxt())
        text->SetText("");
    if (auto* mask = Mask())
        mask->SetFillAmount(0);
}

// Shows the panel in two modes only. In any other mode the countdown is stopped and the time
// zeroed, so no effect time carries over into a later visit.
void UIShowDrug::OnEnable() {
    const GameMode mode = Mode();
    if (mode != GameMode::Ulmarch && mode != GameMode::FirstInUlmarch) {
        if (auto* game = GameManager::Instance(); game != nullptr && _cor.IsRunning())
            game->StopCoroutine(_cor);
        _cor = {};
        // Notifies the time handler, which clears the text and mask but keeps the panel when
        // potions remain; hence the explicit hide that follows.
        _leftTime.SetValue(0);
        if (GameObject* all = AllHolder())
            all->SetActive(false);
        return;
    }
    ShowAllByCount(PotionCount());
}

// Stricter than OnEnable: in FirstInUlmarch the panel can be visible, yet a press does nothing.
// The effect starts in the response callback, not at the press.
void UIShowDrug::OnClickDrug() {
    auto* game = GameManager::Instance();
    if (PotionCount() <= 0 || Mode() != GameMode::Ulmarch || game == nullptr ||
        game->IsInNextFloor())
        return;
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    // The panel may be destroyed before the response arrives, so the callback holds it weakly and
    // does nothing once it is gone.
    platform::WeakRef<UIShowDrug> self = this;
    IdleRequests::TakeDrug(*rest, [self](const Message::ResponseMsg&) {
        if (UIShowDrug* panel = self.Get())
            panel->UseDrug();
    });
}

// Starts the effect or extends it. With 120 seconds left, a second potion makes 420 and raises the
// stack to 2; the running Countdown reads the new value on its next step, so that branch starts no
// routine.
void UIShowDrug::UseDrug() {
    if (_leftTime.Value() < 1) {
        auto* game = GameManager::Instance();
        if (game != nullptr)
            game->TakeDrug();
        _leftTime.SetValue(EffectSeconds);
        if (game != nullptr)
            _cor = game->StartCoroutine(Countdown(this));
    } else {
        _leftTime.SetValue(_leftTime.Value() + EffectSeconds);
        ++_stackCount;
    }
}

// Takes off one second, then waits, so the value reaches 0 one wait before the loop sees it and
// calls DrugTimeOver. The weak reference is tested again after each wait, since the panel can go
// while the routine sleeps.
platform::Routine UIShowDrug::Countdown(platform::WeakRef<UIShowDrug> self) {
    while (self.Get() != nullptr) {
        if (self->_leftTime.Value() <= 0) {
            if (auto* game = GameManager::Instance())
                game->DrugTimeOver();
            // The next potion starts a new stack, so its mask is again measured against 300
            // seconds.
            self->_stackCount = 1;
            co_return;
        }
        self->_leftTime.SetValue(self->_leftTime.Value() - 1);
        co_await platform::WaitForSeconds{1};
    }
}

// ---- the encounter ----

std::function<std::shared_ptr<SimpleUserData>()>& UIShowEncounter::EncounterData() {
    // Built on the first call, so the slot exists whenever the registration at the end of this
    // file asks for it, whatever the order of static initialisation.
    static std::function<std::shared_ptr<SimpleUserData>()> data;
    return data;
}

UIShowEncounter::~UIShowEncounter() {
    _sub1.Dispose();
}

void UIShowEncounter::OnDestroy() {
    _sub1.Dispose();
}

GameObject* UIShowEncounter::Obj(std::string_view path) const {
    return HudLook::At<GameObject>(GetGameObject(), path);
}
ui::UiLabel* UIShowEncounter::DialogTxt() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "Holder/Dialog/Text");
}
ui::UiTweener* UIShowEncounter::DialogTween() const {
    GameObject* dialog = Dialog();
    return dialog != nullptr ? dialog->GetComponent<ui::UiTweener>() : nullptr;
}

// Leaves the holder hidden with an empty bubble until an appear message arrives; running it again
// replaces the old subscription.
void UIShowEncounter::Init() {
    if (GameObject* button = BtnEncounter())
        ui::UiEventListener::ReplaceClick(button, [this] { OnClickEncounter(); });
    _sub1.Dispose();
    _sub1 = platform::rx::MessageBroker::Default().Receive<MessageParamEncounterAppear>().Subscribe(
        [this](const MessageParamEncounterAppear& e) { OnEncounter(e); });
    if (auto* text = DialogTxt())
        text->SetText("");
    if (auto* tween = DialogTween())
        tween->ResetToBeginning();
    if (GameObject* holder = Holder())
        holder->SetActive(false);
}

// A disappear message hides the whole holder. An appear message shows it, fills the bubble and
// replays its tween from the start.
void UIShowEncounter::OnEncounter(const MessageParamEncounterAppear& e) {
    GameObject* holder = Holder();
    if (!e.IsAppear) {
        if (holder != nullptr)
            holder->SetActive(false);
        return;
    }
    if (holder != nullptr)
        holder->SetActive(true);
    if (auto* text = DialogTxt())
        text->SetText(e.Dialog);
    if (GameObject* dialog = Dialog()) {
        dialog->SetActive(true);
        if (auto* tween = DialogTween()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
        // Runs on the main runner rather than on this behaviour, so it holds only the dialog,
        // weakly. It hides just the bubble: the button to the player's summary stays until the
        // disappear message.
        platform::RoutineRunner::Main().StartCoroutine(HideDialog(dialog, e.DialogTime));
    }
}

platform::Routine UIShowEncounter::HideDialog(platform::WeakRef<GameObject> dialog, float seconds) {
    co_await platform::WaitForSeconds{seconds};
    if (dialog.Get() != nullptr)
        dialog->SetActive(false);
}

void UIShowEncounter::OnClickEncounter() {
    const GameMode mode = Mode();
    if (mode != GameMode::Ulmarch && mode != GameMode::Hunter)
        return;
    // The slot may hold no function, or the function may return null; in both cases there is
    // nobody to show and the press is dropped.
    const auto& source = EncounterData();
    std::shared_ptr<SimpleUserData> met = source ? source() : nullptr;
    if (met == nullptr)
        return;
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    if (group == nullptr) {
        Flint::FlintLog::LogWarning(std::string("UIShowEncounter: no battle menu group for ") +
                                    SummaryMenu);
        return;
    }
    UI::MenuBase::Param param;
    param.emplace_back(met);
    StartCoroutine(group->popMenuAsync<UI::MenuBase>(SummaryMenu, {}, true, std::move(param)));
}

// ---- the hunter run ----

UIShowHunterPanel::~UIShowHunterPanel() {
    // Clear releases the bindings but leaves the container usable, so Init can bind another run
    // after Dispose.
    _subs.Clear();
}

void UIShowHunterPanel::OnDestroy() {
    _subs.Clear();
}

ui::UiLabel* UIShowHunterPanel::Label(std::string_view path) const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), path);
}
ui::UiLabel* UIShowHunterPanel::TitleLabel() const {
    return Label("Title");
}
ui::UiLabel* UIShowHunterPanel::TimeLeft() const {
    return Label("TimeLeft");
}
ui::UiLabel* UIShowHunterPanel::ItemGot() const {
    return Label("ItemGot");
}
ui::UiSprite* UIShowHunterPanel::ItemIcon() const {
    return HudLook::At<ui::UiSprite>(GetGameObject(), "ItemIcon");
}
ui::UiLabel* UIShowHunterPanel::Tips() const {
    return Label("Tips");
}

// The time, item count and tips are each optional: a missing source leaves its label untouched.
void UIShowHunterPanel::Init(const ShowHunterData& data) {
    if (auto* title = TitleLabel())
        title->SetText(data.Title);
    if (data.TimeLeft) {
        _subs.Add(data.TimeLeft->Subscribe([this](std::int32_t seconds) {
            if (auto* label = TimeLeft())
                label->SetText(std::to_string(seconds) +
                               UI::TranslationManager::GetTransResultById(SecondsText));
        }));
    }
    if (data.ItemCount) {
        _subs.Add(data.ItemCount->Subscribe([this](std::int32_t count) {
            if (auto* label = ItemGot())
                label->SetText(std::to_string(count));
        }));
    }
    if (data.Tips)
        _subs.Add(data.Tips->Subscribe([this](const std::string& tip) { ShowTips(tip); }));
    if (auto* icon = ItemIcon(); icon != nullptr && Flint::AtlasManager::Instance() != nullptr) {
        // A failed icon lookup is logged here, so it does not reach the caller after the labels
        // have been bound.
        try {
            Flint::AtlasManager::Instance()->SetSpriteByItemId(data.ItemId, icon);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("UIShowHunterPanel item icon: ") + e.what());
        }
    }
}

void UIShowHunterPanel::ShowTips(const std::string& tip) {
    auto* game = GameManager::Instance();
    if (game == nullptr)
        return;
    // Restarts the delay for each tip. With a tip at 0 s and another at 1.5 s, the first routine
    // would hide the second tip at 2 s; stopping it moves the hide to 3.5 s.
    if (_corTps.IsRunning())
        game->StopCoroutine(_corTps);
    if (auto* label = Tips()) {
        label->GetGameObject()->SetActive(true);
        label->SetText(tip);
    }
    _corTps = game->StartCoroutine(HideTips(this));
}

platform::Routine UIShowHunterPanel::HideTips(platform::WeakRef<UIShowHunterPanel> self) {
    co_await platform::WaitForSeconds{TipSeconds};
    if (self.Get() != nullptr) {
        if (auto* label = self->Tips())
            label->GetGameObject()->SetActive(false);
    }
}

void UIShowHunterPanel::Dispose() {
    _subs.Clear();
}

// ---- the duel's successive wins ----

ui::UiLabel* UIShowDuelSuccessive::SuccessiveWin() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "Anim/Successive");
}
ui::UiLabel* UIShowDuelSuccessive::ExtraScore() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "Anim/ExtraScore");
}
GameObject* UIShowDuelSuccessive::Animated() const {
    return HudLook::At<GameObject>(GetGameObject(), "Anim");
}

// The texts are set first so the animation starts with the new numbers. A score of 12 passes 60
// and 12 to the text.
void UIShowDuelSuccessive::Show(std::int32_t successive, std::int32_t score) {
    if (auto* label = SuccessiveWin())
        label->SetText(std::to_string(successive));
    if (auto* label = ExtraScore())
        label->SetText(UI::TranslationManager::FormatById(ExtraScoreText, score * 5, score));
    if (GameObject* anim = Animated()) {
        // Switching off and on makes the object go through activation again even if it was already
        // showing from an earlier win.
        anim->SetActive(false);
        anim->SetActive(true);
    }
}

ORVEX_SEAM_SLOT("UIShowEncounter.EncounterData", "encounters", UIShowEncounter::EncounterData());

}  // namespace Orvex::Data
