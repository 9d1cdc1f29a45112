/*
 * Maps the nine pivot names to 0..1 offsets and back. PivotFromOffset returns the same pivot for
 * each offset PivotOffset gives.
 */
#include "platform/ui/Pivot.h"

namespace platform::ui {

Vector2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the nine enumerators, which counts as the centre.
    return {0.5f, 0.5f};
}

Pivot PivotFromOffset(Vector2 offset) {
    // Exactly 0.25 or 0.75 goes to the middle, and values beyond 0..1 go to the nearer edge. (0.8,
    // 0.1) gives column 2, row 0: BottomRight.
    auto snap = [](float v) { return v < 0.25f ? 0 : (v > 0.75f ? 2 : 1); };
    const int column = snap(offset.x);
    const int row = snap(offset.y);  // 0 bottom, 2 top
    static constexpr Pivot table[3][3] = {
        {Pivot::BottomLeft, Pivot::Bottom, Pivot::BottomRight},
        {Pivot::Left, Pivot::Center, Pivot::Right},
        {Pivot::TopLeft, Pivot::Top, Pivot::TopRight},
    };
    return table[row][column];
}

}  // namespace platform::ui
