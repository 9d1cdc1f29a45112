// Small side panels of the battle HUD. UIShowDrug: the main climb's potion (count, use button and
// the remaining time of its effect, 300 s per potion, stacking, which keeps the automatic floor-boss
// challenge on). UIShowEncounter: the speech bubble of a player met in the idle battle and the
// button to that player's summary. UIShowHunterPanel: a hunter run's title, seconds, items and
// tips. UIShowDuelSuccessive: the duel's successive wins and extra score.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/hud/HudLook.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
class UiTweener;
}  // namespace platform::ui

namespace Orvex::Data {

class SimpleUserData;
struct MessageParamEncounterAppear;
struct ShowHunterData;

class UIShowDrug : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t MAX_TIME_1 = 30;
    static constexpr std::int32_t MAX_TIME_2 = 270;
    static constexpr std::int32_t EffectSeconds = MAX_TIME_1 + MAX_TIME_2;
    static constexpr std::uint32_t DrugId = 100019;

    UIShowDrug() = default;
    UIShowDrug(const UIShowDrug& other) : Flint::FlintBehaviour(other) {}
    ~UIShowDrug() override;
    PLATFORM_CLONABLE(UIShowDrug)

    void Init();
    void UseDrug();
    // The potion click: sends the potion request when a potion may be used now.
    void OnClickDrug();
    void OnEnable() override;
    void OnDestroy() override;

    platform::GameObject* BtnDrug() const { return Obj("All/BtnDrug"); }
    platform::GameObject* AllHolder() const { return Obj("All"); }
    platform::GameObject* CountHolder() const { return Obj("All/Count"); }
    platform::ui::UiLabel* CountLeft() const;
    platform::ui::UiLabel* TimeLeftTxt() const;
    platform::ui::UiSprite* Mask() const;
    std::int32_t StackCount() const { return _stackCount; }
    platform::rx::ReactiveProperty<std::int32_t>& LeftTime() { return _leftTime; }

private:
    platform::GameObject* Obj(std::string_view path) const;
    static std::int64_t PotionCount();
    void ShowAllByCount(std::int64_t count);
    static platform::Routine Countdown(platform::WeakRef<UIShowDrug> self);

    std::int32_t _stackCount = 1;
    platform::rx::ReactiveProperty<std::int32_t> _leftTime{0};
    platform::rx::Disposable _sub1, _sub2;
    platform::Coroutine _cor;
};

class UIShowEncounter : public Flint::FlintBehaviour {
public:
    static constexpr const char* SummaryMenu = "SimpleUserInfo";

    UIShowEncounter() = default;
    UIShowEncounter(const UIShowEncounter& other) : Flint::FlintBehaviour(other) {}
    ~UIShowEncounter() override;
    PLATFORM_CLONABLE(UIShowEncounter)

    // The met player's summary; the encounter scheduler installs it (none while it is absent).
    static std::function<std::shared_ptr<SimpleUserData>()>& EncounterData();

    void Init();
    void OnEncounter(const MessageParamEncounterAppear& e);
    void OnClickEncounter();
    void OnDestroy() override;

    platform::GameObject* Holder() const { return Obj("Holder"); }
    platform::GameObject* Dialog() const { return Obj("Holder/Dialog"); }
    platform::ui::UiLabel* DialogTxt() const;
    platform::GameObject* BtnEncounter() const { return Obj("Holder/BtnEncounter"); }

private:
    platform::GameObject* Obj(std::string_view path) const;
    platform::ui::UiTweener* DialogTween() const;
    static platform::Routine HideDialog(platform::WeakRef<platform::GameObject> dialog,
                                        float seconds);

    platform::rx::Disposable _sub1;
};

class UIShowHunterPanel : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t SecondsText = 10586;
    static constexpr float TipSeconds = 2.0f;

    UIShowHunterPanel() = default;
    UIShowHunterPanel(const UIShowHunterPanel& other) : Flint::FlintBehaviour(other) {}
    ~UIShowHunterPanel() override;
    PLATFORM_CLONABLE(UIShowHunterPanel)

    // Binds the run; earlier bindings stay until Dispose.
    void Init(const ShowHunterData& data);
    void ShowTips(const std::string& tip);
    void Dispose();
    void OnDestroy() override;

    platform::ui::UiLabel* TitleLabel() const;
    platform::ui::UiLabel* TimeLeft() const;
    platform::ui::UiLabel* ItemGot() const;
    platform::ui::UiSprite* ItemIcon() const;
    platform::ui::UiLabel* Tips() const;

private:
    platform::ui::UiLabel* Label(std::string_view path) const;
    static platform::Routine HideTips(platform::WeakRef<UIShowHunterPanel> self);

    platform::rx::CompositeDisposable _subs;
    platform::Coroutine _corTps;
};

class UIShowDuelSuccessive : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t ExtraScoreText = 10887;  // {0} score x 5, {1} score

    UIShowDuelSuccessive() = default;
    UIShowDuelSuccessive(const UIShowDuelSuccessive& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(UIShowDuelSuccessive)

    void Show(std::int32_t successive, std::int32_t score);

    platform::ui::UiLabel* SuccessiveWin() const;
    platform::ui::UiLabel* ExtraScore() const;
    platform::GameObject* Animated() const;
};

}  // namespace Orvex::Data
