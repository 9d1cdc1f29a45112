// SetBuildMaterial: the smithy build tab's step that sets up a build: an amount of each of the four
// build materials (100 up to the smithy level's cap, following the level while the panel exists) and
// an amount of gold (typed or multiplied, never above the gold held), then the build request after
// the holdings check. Amounts are kept in exact 64-bit integers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiInputField;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
class NumberAdjustor;
}  // namespace Orvex::UI

namespace Orvex::Artifacts {

class SetBuildMaterial : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kShortageTextId = 10873;  // "材料不足"
    static constexpr std::size_t kMaterials = 4;
    static constexpr std::int64_t kLeastAmount = 100;

    SetBuildMaterial() = default;
    SetBuildMaterial(const SetBuildMaterial& other);
    PLATFORM_CLONABLE(SetBuildMaterial)
    ~SetBuildMaterial() override;

    std::vector<platform::ui::ChildRef<UI::NumberAdjustor>> _adjustor;  // the first four are used
    std::array<platform::ui::ChildRef<UI::ItemBox>, kMaterials> _materialIcon;  // A to D
    platform::ui::ChildRef<platform::ui::UiButton> _btnBuild;
    platform::ui::ChildRef<platform::ui::UiButton> _btnMultiplyTen;       // may be absent
    platform::ui::ChildRef<platform::ui::UiButton> _btnMultiplyHundred;   // may be absent
    platform::ui::ChildRef<platform::ui::UiButton> _btnMultiplyThousand;  // may be absent
    platform::ui::ChildRef<platform::ui::UiInputField> _input;            // may be absent
    platform::ui::ChildRef<platform::ui::UiLabel> _showedCount;           // may be absent

    void Init();
    // The last build's amounts when there is a record; otherwise every material at 100.
    void Show();
    // Amounts A to D into the adjusters (clamped to their bounds; those past `cost` at 100), and
    // the gold as given.
    void ApplyCost(const std::vector<std::int64_t>& cost, std::int64_t gold);
    void SetCount(std::int64_t count);
    // A whole number becomes the gold amount within 0 and the gold held; other text changes nothing.
    void OnNumInput(const std::string& text);
    // 0 becomes `multiple`; a product past the 64-bit range becomes the gold held; otherwise the
    // product within 0 and the gold held.
    void MultiplyGold(std::int32_t multiple);
    platform::Routine OnBuildClick();

    std::int64_t Count() const { return _count; }
    std::vector<std::int64_t> Amounts() const;
    void OnDestroy() override;

private:
    std::vector<UI::NumberAdjustor*> Adjusters() const;

    std::array<std::shared_ptr<platform::rx::ReactiveProperty<std::int64_t>>, kMaterials>
        _materialsCount;
    std::int64_t _count = 0;
    bool _settingText = false;  // SetCount is writing the input field
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Artifacts
