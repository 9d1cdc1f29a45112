/*
 * Maps layer names to numbers and back through one fixed table, and builds bit masks from names.
 * Numbers without a name hold an empty string there.
 */
#include "platform/engine/LayerMask.h"

#include <array>

namespace platform {

namespace {

// Layer numbers of the client: the engine's built-in ones, then the game's own from 8 up.
const std::array<std::string_view, LayerMask::Count>& Names() {
    static const std::array<std::string_view, LayerMask::Count> names = [] {
        // The entries are views of string literals, which live as long as the program.
        std::array<std::string_view, LayerMask::Count> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Hide";
        n[9] = "Player";
        n[10] = "OnlyGround";
        n[11] = "Ground";
        n[12] = "GroundWall";
        n[13] = "Monster";
        n[14] = "Support";
        n[15] = "Invisiable";
        n[16] = "MenuScene";
        n[17] = "HeroTrigger";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed entries are empty too, so without this test an empty name would match layer 3, the
    // first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < Count; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) {
        return {};
    }
    return std::string(Names()[static_cast<size_t>(layer)]);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // The layer number is the bit position: "Default" and "UI" give 1 | 32 = 33. A
            // repeated name changes nothing.
            mask |= 1u << layer;
        }
    }
    return LayerMask(mask);
}

}  // namespace platform
