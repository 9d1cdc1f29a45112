// The engine's 32 object layers by number and name, and masks of layers. The game's layers have fixed
// numbers here; names can be looked up both ways.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerMask {
public:
    LayerMask() = default;
    explicit LayerMask(unsigned value) : value_(value) {}

    unsigned Value() const { return value_; }
    bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((value_ >> layer) & 1u) != 0;
    }

    // The layer's number, -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // The layer's name, empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names add nothing).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    static constexpr int Count = 32;

private:
    unsigned value_ = 0;  // bit n: layer n
};

}  // namespace platform
