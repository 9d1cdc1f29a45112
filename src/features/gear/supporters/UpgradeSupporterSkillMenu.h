// UpgradeSupporterSkillMenu: the detail view's skill-upgrade panel: the skills and team attributes
// at the current and the next skill level, what the next level costs in surplus copies (or the
// row's replacement item), a gated upgrade button with the item's confirmation, and after a
// successful upgrade a before-and-after view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneSupporter;
}
namespace Orvex::Data {
class SupporterData;
}
namespace Orvex::UI {
class AttributeEntry;
}

namespace Orvex::Supporters {

class SupporterBoxTavern;

class UpgradeSupporterSkillMenu : public Flint::FlintBehaviour {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;
    template <class T>
    using Refs = std::vector<platform::WeakRef<T>>;

    static constexpr std::uint32_t kMaxSkillLevel = 5;
    static constexpr std::int32_t kItemCostTextId = 10865;  // "或使用{0}x{1}"
    // "确定使用{0}x{1}突破{2}？\n（当前拥有{3}：{4}）"
    static constexpr std::int32_t kUseItemQuestionTextId = 10864;

    UpgradeSupporterSkillMenu() = default;
    UpgradeSupporterSkillMenu(const UpgradeSupporterSkillMenu& other)
        : Flint::FlintBehaviour(other),
          _colorNormal(other._colorNormal),
          _colorInsufficient(other._colorInsufficient),
          _colorForReplace(other._colorForReplace) {}
    PLATFORM_CLONABLE(UpgradeSupporterSkillMenu)
    ~UpgradeSupporterSkillMenu() override;

    // Found by name under the panel (see its layout); each may be absent.
    platform::WeakRef<platform::ui::UiButton> _btnUpgrade;
    platform::WeakRef<platform::ui::UiButton> _btnConfirmAfterUpgrade;
    platform::WeakRef<SupporterBoxTavern> _supporter;
    platform::WeakRef<platform::ui::UiLabel> _countLabel;
    platform::WeakRef<platform::ui::UiLabel> _itemCount;
    platform::Color _colorNormal{1, 1, 1, 1};
    platform::Color _colorInsufficient{1, 0, 0, 1};
    Refs<platform::ui::UiSprite> _targetStars;
    Refs<platform::ui::UiSprite> _preStars;
    Refs<platform::ui::UiSprite> _curStars;
    Refs<platform::GameObject> _hideAfterUpgrade;
    Refs<platform::GameObject> _showAfterUpgrade;
    Refs<platform::GameObject> _skills;
    Refs<platform::GameObject> _currentSkills;
    Refs<platform::GameObject> _targetSkills;
    Refs<UI::AttributeEntry> _beforeEntries;
    Refs<UI::AttributeEntry> _entries;
    Refs<UI::AttributeEntry> _targetEntries;
    Refs<UI::AttributeEntry> _currentEntries;
    std::string _colorForReplace = "[c]";

    void Init();
    void Show(SupporterRef sd);
    void Show(std::uint32_t id);
    platform::Routine Upgrade();
    void ShowAfterUpgrade();
    void HideAfterUpgrade();
    void SubscribeCanUpgrade(const Config::OneSupporter& cfg);
    static void ShowLevelToStar(std::uint32_t level,
                                const std::vector<platform::ui::UiSprite*>& sprites);
    // The voice of reaching skill level n: Vo4 at the highest level, else Vo3.
    static const std::string& VoiceOfLevel(const Config::OneSupporter& cfg, std::uint32_t n);

    const SupporterRef& Supporter() const { return _sd; }
    // The voice the last after-upgrade view played.
    const std::string& LastVoice() const { return _lastVoice; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void Refresh();
    void ShowAfterSkill(std::size_t widget, std::uint32_t skillId, std::int32_t slot,
                        std::uint32_t n);

    SupporterRef _sd;
    const Config::OneSupporter* _cfg = nullptr;
    std::shared_ptr<const void> _cfgTable;  // keeps _cfg's table alive
    platform::rx::CompositeDisposable _levelDis;
    platform::rx::CompositeDisposable _countDis;
    std::string _lastVoice;
};

}  // namespace Orvex::Supporters
