// PossibleRewards: the panel of a raid difficulty's possible reward items, one item box per id in
// a scrolled grid; boxes made from the hidden template are kept and reused by index.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiGrid;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Raid {

class PossibleRewards : public Flint::FlintBehaviour {
public:
    PossibleRewards() = default;
    PossibleRewards(const PossibleRewards& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(PossibleRewards)

    void Awake() override;

    void Init(const std::vector<std::uint32_t>& rewards);
    void Show();
    void Hide();
    void OnComfirmClicked() { Hide(); }

    const std::vector<platform::WeakRef<UI::ItemBox>>& Boxes() const { return _instantiatedBoxes; }

    platform::WeakRef<platform::GameObject> _possibleRewardPrefab;  // one ItemBox, hidden
    platform::WeakRef<platform::ui::UiGrid> _grid;                  // inside a scroll view
    platform::WeakRef<platform::GameObject> _btnConfirm;

private:
    void Bind();
    bool _bound = false;
    std::vector<platform::WeakRef<UI::ItemBox>> _instantiatedBoxes;
};

}  // namespace Orvex::Raid
