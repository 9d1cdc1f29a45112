// SupporterArtifactDetail: one supporter artifact in full: its two cards, story, skill and attributes
// at its level, the stars after an upgrade, the lock state, its wearer, and the upgrade (consuming
// one free level-1 duplicate), lock and take-off controls. SupporterArtifactDetailMenu hosts it,
// opened with the piece's wrapper.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class SupporterArtifactDataForUI;
}

namespace Orvex::Artifacts {

class SupporterArtifactDetailBox;

class SupporterArtifactDetail : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kMaxOfferedLevel = 5;

    SupporterArtifactDetail() = default;
    SupporterArtifactDetail(const SupporterArtifactDetail& other);
    ~SupporterArtifactDetail() override;
    PLATFORM_CLONABLE(SupporterArtifactDetail)

    platform::ui::ChildRef<SupporterArtifactDetailBox> _box;
    platform::ui::ChildRef<SupporterArtifactDetailBox> _selectedArtifact;
    platform::ui::ChildRef<platform::ui::UiButton> _btnUpgrade;
    platform::ui::ChildRef<platform::ui::UiButton> _btnLock;
    platform::ui::ChildRef<platform::ui::UiButton> _btnUnequip;
    platform::ui::ChildRef<platform::ui::UiLabel> _story;
    platform::ui::ChildRef<platform::ui::UiLabel> _artifactCount;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> _attrDes;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> _attrNum;
    platform::ui::ChildRef<platform::GameObject> _skillUpgrade;
    platform::ui::ChildRef<platform::GameObject> _locked;
    platform::ui::ChildRef<platform::GameObject> _unlocked;
    platform::ui::ChildRef<platform::GameObject> _skill;
    std::vector<platform::ui::ChildRef<platform::ui::UiSprite>> _targetStars;
    platform::ui::ChildRef<platform::ui::UiSprite> _user;
    std::vector<platform::ui::ChildRef<platform::GameObject>> _hideWhenFirstGain;
    std::vector<platform::ui::ChildRef<platform::GameObject>> _showWhenBuildSuccess;
    platform::ui::ChildRef<platform::ui::UiGrid> _grid;

    // Shows the wrapper; the previous piece's watches end first. None shows nothing.
    void Init(std::shared_ptr<Data::SupporterArtifactDataForUI> sd);
    void ShowAsFirstGain();
    void ShowAsBuildSuccess();
    // Hides the upgrade panel.
    void ShowStory();
    // Picks the duplicate the upgrade consumes: the free, unlocked level-1 piece of the same kind
    // with the smallest id other than the shown one.
    void SelectArtifact();
    void OnLevelChange(std::uint32_t level);

    const std::shared_ptr<Data::SupporterArtifactDataForUI>& Shown() const { return _sd; }
    std::uint32_t SelectedArtifactId() const { return _selectedArtifactId; }

    void OnDestroy() override;

private:
    void TakeOff(std::uint32_t wearer, std::uint32_t slot);

    std::shared_ptr<Data::SupporterArtifactDataForUI> _sd;
    std::uint32_t _selectedArtifactId = 0;
    platform::rx::CompositeDisposable _observers;  // the shown piece's watches
};

class SupporterArtifactDetailMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "SupporterArtifactDetailMenu";

    SupporterArtifactDetailMenu() = default;
    SupporterArtifactDetailMenu(const SupporterArtifactDetailMenu& other);
    PLATFORM_CLONABLE(SupporterArtifactDetailMenu)

    platform::ui::ChildRef<SupporterArtifactDetail> _detail;
    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;

    using UI::MenuBase::Init;
    // The first parameter is the wrapper; anything else opens the panel empty (logged).
    platform::Routine Init(Param param) override;
    void ShowAsFirstGain();
    void ShowAsBuildSuccess();
};

}  // namespace Orvex::Artifacts
