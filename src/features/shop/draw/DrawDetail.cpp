/*
 * Fills the reveal's name plate with the reward's name and the marker that matches its quality.
 */
#include "features/shop/draw/DrawDetail.h"

#include "platform/ui/UiLabel.h"

namespace Orvex::Draw {

DrawDetail::DrawDetail(const DrawDetail& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _name.CopyFrom(other._name, source);
    _rareGo.CopyFrom(other._rareGo, source);
    _epicGo.CopyFrom(other._epicGo, source);
    _legendaryGo.CopyFrom(other._legendaryGo, source);
}

void DrawDetail::SetDescription(const std::string& itemName, std::uint32_t quality) {
    platform::GameObject* root = GetGameObject();
    if (auto* label = _name.Get(root))
        label->SetText(itemName);
    const std::pair<const platform::ui::ChildRef<platform::GameObject>*, std::uint32_t> markers[] =
        {{&_rareGo, 3}, {&_epicGo, 4}, {&_legendaryGo, 5}};
    // Every marker is set on each call, on or off, so a reused plate loses its old one: after
    // quality 5 and then 3, only _rareGo is active.
    for (const auto& [marker, shownAt] : markers) {
        if (platform::GameObject* go = marker->Get(root))
            go->SetActive(quality == shownAt);
    }
}

}  // namespace Orvex::Draw
