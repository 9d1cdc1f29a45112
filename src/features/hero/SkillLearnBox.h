// SkillLearnBox: the library's learning cell. In the learn state it shows the skill's unlock hint
// and page cost and its button learns; once learned (the upgrade state) it follows the skill's level
// and the library's level: "name Lv.L→Lv.L+1" with the level-up text and the upgrade cost below the
// cap the library allows, the capped form at it. The allotment slots derive from it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/hero/SkillBox.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Config {
class OneSkillUnlock;
}
namespace Orvex::Data {
class BuildingData;
}

namespace Orvex::Hero {

class SkillLearnBox : public SkillBox {
public:
    using IdAction = std::function<void(std::uint32_t)>;

    static constexpr std::uint32_t kLibrary = 5;  // the library's building id
    static constexpr std::int32_t kLearnText = 10808;
    static constexpr std::int32_t kUpgradeText = 10809;
    static constexpr std::int32_t kAbsoluteCapText = 10823;
    static constexpr std::int32_t kNextLibraryLevelText = 30018;

    SkillLearnBox() = default;
    SkillLearnBox(const SkillLearnBox& other) = default;
    ORVEX_HERO_CLONABLE(SkillLearnBox)
    void CopyRefs(const SkillLearnBox& other);

    using SkillBox::SetDescription;
    void SetDescription(std::uint32_t id, IdAction learnCallback, IdAction upgradeCallback);
    // The upgrade state for a learned skill (level above 0), else the learn state.
    void UpgradeDescription(const std::shared_ptr<Data::SkillData>& sd);
    void UpgradeDescription(std::uint32_t id);
    void UpgradeDescription();

    bool CanUnlock() const { return canUnlock; }
    void SetCanUnlock(bool value);
    void SetPage(std::int64_t value);
    bool VerifyButton() const;
    bool VerifyRedPoint() const;

    bool InUpgradeState() const { return upgradeConfig != nullptr; }

    Ref<platform::GameObject> HideWhenUnlock;
    Ref<platform::GameObject> HideWhenLock;
    Ref<platform::GameObject> HideWhenFullLevel;
    Ref<platform::ui::UiLabel> LearnCost;
    Ref<platform::ui::UiLabel> UnlockHint;
    Ref<platform::ui::UiLabel> FullLevelLabel;
    std::vector<Ref<platform::ui::UiLabel>> btnLabels;
    platform::Color ColorNormal{1, 1, 1, 1};
    platform::Color ColorInsufficient{1, 0, 0, 1};
    Ref<platform::GameObject> RedPoint;
    int Order = 0;

    void OnDestroy() override;

    // The player's library record (building 5), or null.
    static std::shared_ptr<Data::BuildingData> Library();

protected:
    void Show(const Ref<platform::GameObject>& part, bool shown) const;
    void ShowLabel(const Ref<platform::ui::UiLabel>& part, bool shown) const;
    void SetButtonLabels(std::int32_t textId) const;
    void ReplaceClick(std::function<void()> action) const;
    void StopLevelWatch() { levelDis.Dispose(); }

    IdAction buttonLearnCallback;
    IdAction buttonUpgradeCallback;
    std::shared_ptr<Data::SkillData> sd;

private:
    void LevelDisplay();

    bool canUnlock = false;
    std::int64_t page = 0;
    const Config::OneSkillUnlock* unlockConfig = nullptr;
    const Config::OneSkillUnlock* upgradeConfig = nullptr;
    platform::rx::Disposable levelDis;
};

}  // namespace Orvex::Hero
