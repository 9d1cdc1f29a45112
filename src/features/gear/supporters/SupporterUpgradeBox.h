// SupporterUpgradeBox: a supporter card with its exp line and bar within the rank, the marks of an
// exp at or below the evolution cap, and an effect replayed at each rank rise; it follows the
// record it shows. SupporterUnlockCondition: a card telling whether an owned supporter has reached
// an evolution level and rank.
#pragma once

#include <cstdint>
#include <string>

#include "features/gear/supporters/SupporterBoxBase.h"
#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiProgressBar;
}

namespace Orvex::Supporters {

class SupporterUpgradeBox : public SupporterBoxBase {
public:
    static constexpr std::int32_t kExpFullTextId = 10845;  // "已达上限"

    SupporterUpgradeBox() = default;
    SupporterUpgradeBox(const SupporterUpgradeBox& other) : SupporterBoxBase(other) {}
    PLATFORM_CLONABLE(SupporterUpgradeBox)
    using SupporterBoxBase::SetDescription;

    // Found by name under the card ("ExpLabel", "ExpBar", "LevelFull", "LevelNotFull",
    // "UpgradeEffect").
    platform::WeakRef<platform::ui::UiLabel> _exp;
    platform::WeakRef<platform::ui::UiProgressBar> _expBar;
    platform::WeakRef<platform::GameObject> _levelFull;
    platform::WeakRef<platform::GameObject> _levelNotFull;
    platform::WeakRef<platform::GameObject> _upgradeEffect;

    // Before the first description; later calls do nothing.
    void Init();
    void SetDescription(SupporterRef sd, Click onButtonClick) override;
    // The exp within `rank` over the rank's span, or the full text at the evolution cap.
    void ShowExp(std::uint32_t exp, std::uint32_t rank);
    void SetExpFullHint(const std::string& hint);
    const SupporterRef& Shown() const { return _sd; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Ends the record watches also for a box destroyed before it woke (no OnDestroy then): the
    // level watch holds the record, which holds the watch.
    ~SupporterUpgradeBox() override;

private:
    void Bind();
    std::uint32_t EvolutionCap() const;

    SupporterRef _sd;
    bool _initialised = false;
    platform::rx::CompositeDisposable _dis;
};

class SupporterUnlockCondition : public SupporterBoxBase {
public:
    static constexpr std::int32_t kConditionTextId = 10844;  // "阶段{0} 等级{1}"

    SupporterUnlockCondition() = default;
    SupporterUnlockCondition(const SupporterUnlockCondition& other)
        : SupporterBoxBase(other),
          _colorLevelNotEnough(other._colorLevelNotEnough),
          _colorNormal(other._colorNormal) {}
    PLATFORM_CLONABLE(SupporterUnlockCondition)
    using SupporterBoxBase::SetDescription;

    platform::WeakRef<platform::ui::UiLabel> LevelAndRank;  // "LevelAndRank"
    platform::Color _colorLevelNotEnough{1, 0, 0, 1};
    platform::Color _colorNormal{1, 1, 1, 1};

    void Init(const platform::Color& insufficient, const platform::Color& normal);
    // Whether the owned supporter of that id is past the level, or at it with the rank reached.
    bool SetDescription(std::uint32_t supporterId, std::uint32_t neededLevel,
                        std::uint32_t neededRank);
    static bool Meets(const Data::SupporterData* owned, std::uint32_t neededLevel,
                      std::uint32_t neededRank);
};

}  // namespace Orvex::Supporters
