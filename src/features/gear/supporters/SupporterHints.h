// The two growth hints of a supporter. The level-up hint shows the picture, the new evolution level
// and the rank cap it brings; the rank-up hint counts the rank up on a label one step at a time
// within a bounded total time. Each plays through its animator states (waiting on each without a
// time-out), destroys its own object and then calls its callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"

namespace platform {
class Animator;
}
namespace platform::ui {
class UiAtlas;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Supporters {

// The sprites, atlases and state wait both hints share.
class SupporterHintBase : public Flint::FlintBehaviour {
public:
    using Callback = std::function<void()>;

    // Found by name under the hint ("Icon", "Bg", "Bg2", "Lv", "Frame", "HintAnim"); each may be
    // absent. The atlases are set by the layout.
    platform::WeakRef<platform::ui::UiSprite> _icon;
    platform::WeakRef<platform::ui::UiSprite> _bg;
    platform::WeakRef<platform::ui::UiSprite> _bg2;
    platform::WeakRef<platform::ui::UiSprite> _lv;
    platform::WeakRef<platform::ui::UiSprite> _frame;
    platform::WeakRef<platform::Animator> _hintAnim;
    platform::WeakRef<platform::ui::UiAtlas> _iconAtlas;
    platform::WeakRef<platform::ui::UiAtlas> _bgAtlas;
    platform::WeakRef<platform::ui::UiAtlas> _frameAtlas;

    // Plays the state on layer 0 and ends once it has reached its end.
    static platform::Routine PlayAnim(platform::Animator* animator, std::string stateName);

    void Awake() override;

protected:
    void Bind();
    // Takes the atlases and names the sprites; the title sprite shows `title`.
    void SetUpSprites(std::uint32_t id, const char* title);
    void GiveAtlasesBack();
};

class SupporterLvUpHint : public SupporterHintBase {
public:
    static constexpr std::int32_t kMaxRankTextId = 10561;  // "等级上限突破至{0}级"

    SupporterLvUpHint() = default;
    SupporterLvUpHint(const SupporterLvUpHint& other) : SupporterHintBase(other) {}
    PLATFORM_CLONABLE(SupporterLvUpHint)

    platform::WeakRef<platform::ui::UiLabel> _level;
    platform::WeakRef<platform::ui::UiLabel> _maxRank;
    platform::WeakRef<platform::Animator> _levelAnim;

    SupporterLvUpHint* InitSupporter(std::uint32_t id, std::uint32_t level, Callback finishPop);
    // The hint's layout under `parent`, hidden until started.
    static SupporterLvUpHint* Build(platform::GameObject* parent);

private:
    platform::Routine PopLevel(std::uint32_t id, std::uint32_t level, Callback finishPop);
};

class SupporterUpgradeHint : public SupporterHintBase {
public:
    static inline platform::WeakRef<SupporterUpgradeHint> Me;

    SupporterUpgradeHint() = default;
    SupporterUpgradeHint(const SupporterUpgradeHint& other)
        : SupporterHintBase(other),
          TweenSeconds(other.TweenSeconds),
          MaxTweenSeconds(other.MaxTweenSeconds) {}
    PLATFORM_CLONABLE(SupporterUpgradeHint)
    ~SupporterUpgradeHint() override;

    platform::WeakRef<platform::ui::UiLabel> _rank;
    platform::WeakRef<platform::Animator> _rankAnim;
    float TweenSeconds = 0.1f;
    float MaxTweenSeconds = 1.0f;
    bool _haveNextPop = false;
    std::uint32_t ShowingId = 0;

    SupporterUpgradeHint* InitSupporter(std::uint32_t oldRank, std::uint32_t newRank,
                                        std::uint32_t id, Callback finishPop);
    // After an upgrade reply: the hint on the global group when the supporter's rank rose above
    // `rankBefore`; none otherwise (or without that group).
    static SupporterUpgradeHint* PopRankUp(std::uint32_t rankBefore,
                                           const Data::SupporterData& supporter);
    // The hint's layout under `parent`, hidden until started.
    static SupporterUpgradeHint* Build(platform::GameObject* parent);
    platform::Routine ShowHint();
    platform::Routine ShowLevelUp(std::uint32_t start, std::uint32_t end);
    // Publishes start + 1 ... end a step apart (end once more with the completion); the whole count
    // takes at most MaxTweenSeconds, a step at least 1/60 s.
    platform::Routine GetCounter(std::uint32_t start, std::uint32_t end,
                                 std::shared_ptr<platform::rx::Subject<std::uint32_t>> progress,
                                 std::optional<float> tweenSeconds = std::nullopt);
    // The wait of one counting step.
    float StepSeconds(std::uint32_t start, std::uint32_t end,
                      std::optional<float> tweenSeconds = std::nullopt) const;

    void OnDestroy() override;

private:
    platform::Routine PopRanks(std::uint32_t oldRank, std::uint32_t newRank, std::uint32_t id,
                               Callback finishPop);

    platform::rx::Disposable levelUpDis;
    std::shared_ptr<platform::rx::Subject<std::uint32_t>> progress;
};

}  // namespace Orvex::Supporters
