// BlessSuitDescriptionBox: one entry of the blessing piece list: the piece with its level
// requirement, its attributes, a held mark and a choose button whose caption names the action.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/widgets/ItemBox.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Blessings {

class BlessSuitDescriptionBox : public UI::ItemBox {
public:
    static constexpr std::int32_t NeedLevelText = 10497;  // "需要{0}级激活"
    static constexpr std::int32_t UnequipText = 10390;    // "卸下"
    static constexpr std::int32_t EquipText = 10924;      // "装备上"
    static constexpr std::int32_t ChooseText = 10687;     // "选择"

    using Choose = std::function<void(std::uint32_t id)>;

    BlessSuitDescriptionBox() = default;
    BlessSuitDescriptionBox(const BlessSuitDescriptionBox& other);
    PLATFORM_CLONABLE(BlessSuitDescriptionBox)
    ~BlessSuitDescriptionBox() override;

    // Set in the template.
    platform::ui::ChildRef<platform::ui::UiLabel> _unlockHint, _btnChooseLabel;
    platform::ui::ChildRef<platform::ui::UiButton> _btnChoose;
    platform::ui::ChildRef<platform::GameObject> _haveHint;
    platform::Color _colorRed = platform::Color::Red();
    platform::Color _colorNormal = platform::Color::White();
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> _attributeDes, _attributeNum;

    using UI::ItemBox::SetDescription;
    // The piece, its requirement and attributes (the table's error for an id it lacks).
    void SetDescription(std::uint32_t itemId) override;
    // An equip list entry: the choose button follows the hero level against the requirement.
    void SetDescription(std::uint32_t itemId, bool equiped, Choose onClick);
    // A material entry.
    void SetBlessDescription(std::uint32_t suitid, Choose onClick);
    // A target entry: a held piece carries the mark and cannot be chosen.
    void SetBlessDescription(std::uint32_t suitid, bool currentHave, Choose onClick);

    void OnDestroy() override;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void WireChoose(std::uint32_t id, const Choose& onClick, bool shown);

    std::uint32_t _equipRank = 0;
    platform::rx::Disposable _dis;  // the watch of the hero level
};

}  // namespace Orvex::Blessings
