// SupporterArtifactBoxTavern: the recycled list cell of one supporter artifact: the card, the kind's
// skill and attribute rows at the piece's level, the worn mark with the wearer's portrait, the mark
// of the piece the edited supporter wears, the rank the edited supporter lacks, and the new-piece
// red point. SupporterArtifactItem is the list entry that carries a wrapper.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "platform/rx/Subject.h"
#include "ui/widgets/IReusableItem.h"

namespace platform::ui {
class UiWidget;
}
namespace Orvex::Data {
class SupporterArtifactDataForUI;
class SupporterData;
}  // namespace Orvex::Data
namespace Orvex::UI {
class RedPointHelper;
}

namespace Orvex::Artifacts {

using ArtifactRef = std::shared_ptr<Data::SupporterArtifactData>;

class SupporterArtifactItem final : public UI::IReusableData<ArtifactRef> {
public:
    explicit SupporterArtifactItem(std::shared_ptr<Data::SupporterArtifactDataForUI> wrapper);
    const ArtifactRef& Data() const override { return _data; }
    const std::shared_ptr<Data::SupporterArtifactDataForUI>& Wrapper() const { return _wrapper; }

private:
    std::shared_ptr<Data::SupporterArtifactDataForUI> _wrapper;
    ArtifactRef _data;
};

class SupporterArtifactBoxTavern : public SupporterArtifactBox,
                                   public UI::IReusableItem<ArtifactRef> {
public:
    static constexpr std::int32_t kNeedRankTextId = 10832;  // "Lv.{0}可穿戴"
    static constexpr std::uint32_t kNewPieceRedPointBase = 14600;

    SupporterArtifactBoxTavern() = default;
    SupporterArtifactBoxTavern(const SupporterArtifactBoxTavern& other);
    ~SupporterArtifactBoxTavern() override;
    PLATFORM_CLONABLE(SupporterArtifactBoxTavern)
    using SupporterArtifactBox::SetDescription;

    bool _static = false;  // raises no level-change events
    platform::ui::ChildRef<platform::GameObject> _inBattleGo;
    platform::ui::ChildRef<platform::GameObject> _currentGo;
    platform::ui::ChildRef<platform::GameObject> _selectedGo;
    platform::ui::ChildRef<platform::GameObject> _maxGo;
    platform::ui::ChildRef<platform::GameObject> _noSkill;
    platform::ui::ChildRef<platform::GameObject> _noArtifactGo;
    platform::ui::ChildRef<platform::GameObject> _haveArtifactGo;
    platform::ui::ChildRef<platform::ui::UiWidget> _widget;
    platform::ui::ChildRef<UI::RedPointHelper> _redPoint;
    platform::ui::ChildRef<platform::GameObject> _skill;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> _attrDes;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> _attrNum;
    platform::ui::ChildRef<platform::ui::UiSprite> _user;

    // Raised with the new level when the shown piece levels up.
    platform::rx::Subject<std::uint32_t> OnArtifactLevelChange;

    // The piece the edited supporter wears (0 for none).
    void Init(std::uint32_t currentSupporterArtifact) { _current = currentSupporterArtifact; }
    void SetDescription(ArtifactRef artifact, std::function<void()> onClick) override;
    void OnLevelChange(std::uint32_t level) override;
    // The rank text and a disabled button when `sd`'s rank is below the kind's.
    void SetEquipLevel(const Data::SupporterData& sd);

    bool IsInBattle() const { return _isInBattle; }
    bool IsCurrent() const { return _isCurrent; }
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    bool IsMax() const { return _isMax; }
    void SetIsMax(bool max);
    const std::shared_ptr<Data::SupporterArtifactDataForUI>& Wrapper() const;

    // The recycled-list item.
    void Init(std::shared_ptr<UI::IReusableData<ArtifactRef>> data) override;
    void OnReuse() override;
    void OnDestory() override;
    platform::ui::UiWidget* Widget() const override;
    std::shared_ptr<UI::IReusableData<ArtifactRef>> UIData() const override { return _uiData; }
    void Refresh() override;

    void OnDestroy() override;

private:
    bool WornNow() const;
    void ShowWorn();

    bool _isInBattle = false;
    bool _isCurrent = false;
    bool _selected = false;
    bool _isMax = false;
    std::shared_ptr<UI::IReusableData<ArtifactRef>> _uiData;
    std::uint32_t _current = 0;
    std::function<void()> _onClick;
    platform::rx::Disposable _levelEvents;
};

}  // namespace Orvex::Artifacts
