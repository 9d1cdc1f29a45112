// The share and invitation screens: their resources ("ShareMenuJp" with its picture layouts,
// "InviteMenuJP") and the draw screens' hand-over of a draw result to the share menu.
#pragma once

namespace Orvex::Sharing {

struct SharingFeature {
    // Once per process.
    static void Install();
    // The many-supporter layout's positions.
    static constexpr int TenPositions = 10;
};

}  // namespace Orvex::Sharing
