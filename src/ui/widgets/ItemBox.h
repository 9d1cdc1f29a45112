// ItemBox: the reusable cell of items, equipment, fashions, supporters and supporter artifacts: icon,
// quality frame, coloured name and count, a count bound live to the player's amount, have/need in
// colour, and a reward count-up from 0. Holding an item cell shows the item information pop-up with
// the texts cached when the cell was drawn. Feature cells derive and override the virtual forms.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneItem;
class OneShowConfig;
class OneSupporter;
class OneSupporterArtifactConfig;
}  // namespace Orvex::Config
namespace Orvex::Data {
class EquipData;
class ItemData;
}  // namespace Orvex::Data

namespace Orvex::UI {

class ItemBox : public Flint::FlintBehaviour {
public:
    static constexpr float TWEEN_SECONDS = 0.3f;

    ItemBox() = default;
    ItemBox(const ItemBox& other)
        : Flint::FlintBehaviour(other),
          _isColorfulName(other._isColorfulName),
          _showDetail(other._showDetail),
          _useFormatFigure(other._useFormatFigure),
          _useOutLine(other._useOutLine),
          _countPrefix(other._countPrefix) {}
    PLATFORM_CLONABLE(ItemBox)

    virtual void SetDescription(const Config::OneItem* row);
    virtual void SetSupportDescription(const Config::OneSupporter* row, std::int32_t count);
    virtual void SetFashionDescription(const Config::OneShowConfig* row, std::int32_t count);
    virtual void SetSupporterArtifactDescription(const Config::OneSupporterArtifactConfig* row,
                                                 std::int32_t count);
    virtual void SetDescription(const Config::OneItem* row, std::int64_t count);
    virtual void SetDescription(std::uint32_t itemid, double count);
    virtual void SetDescription(std::uint32_t itemid, std::int64_t count);
    virtual void SetDescription(std::uint32_t itemid);
    virtual void SetDescription(const std::shared_ptr<Data::ItemData>& item, bool showWhenZero);
    virtual void SetDescription(std::uint32_t itemid, std::int64_t targetCount,
                                const platform::Color& normalColor,
                                const platform::Color& insufficientColor);
    virtual platform::Routine SetRewardsDescription(std::uint32_t itemid, std::int64_t count,
                                                    float delaySeconds);
    void SetEquipDescription(std::uint32_t equipId);
    // An owned piece: its icon and level; a click opens its detail pop-up on the global group.
    // None hides the box.
    void SetEquipDescription(const std::shared_ptr<Data::EquipData>& piece);

    // Emits start, then values `step` or more apart (at most 60 a second over about tweenSeconds),
    // then end; completes the subject when endProgress.
    static platform::Routine GetCounter(std::int64_t start, std::int64_t end,
                                        std::optional<platform::rx::Subject<std::int64_t>> progress,
                                        bool endProgress,
                                        std::optional<float> tweenSeconds = std::nullopt,
                                        std::int32_t step = 1);
    void OnUIPress(platform::GameObject* go, bool pressed);

    // Widgets, found by name when the cell is created; each may be absent.
    platform::ui::UiLabel* Name = nullptr;
    platform::ui::UiLabel* Count = nullptr;
    platform::ui::UiLabel* Description = nullptr;
    platform::ui::UiLabel* Get = nullptr;
    platform::ui::UiSprite* Icon = nullptr;
    platform::ui::UiSprite* QualityFrame = nullptr;
    bool _isColorfulName = false;
    bool _showDetail = true;
    bool _useFormatFigure = false;
    bool _useOutLine = false;
    std::string _countPrefix = "x";

    // What the information pop-up shows when the cell is held.
    std::string _desc, _name, _bgSpriteName, _colorfulName, _itemType, _from;
    bool _isFashion = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindParts();
    void DrawName(std::uint32_t rank, const std::string& name);
    void SetCountText(std::string text);

    platform::rx::Disposable countDis;
    platform::rx::Disposable _countUp;
    platform::WeakRef<platform::GameObject> _pressTarget;
    bool _partsFound = false;
};

}  // namespace Orvex::UI
