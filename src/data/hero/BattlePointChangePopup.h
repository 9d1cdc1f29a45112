// The pop-up that follows a recompute of a buff aggregate (the player's and the tower hero's): a
// title with the change of the combat point, one line per weighted buff that changed, appeared or
// went, and the rise sound. Written once here for both aggregates, which pass how numbers are
// shortened, whether pop-ups are allowed now and where the pop-up goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex::Data {

class BuffData;

// One line of a combat-power change pop-up (KZExtensions.BattlePointChange).
struct BattlePointChange {
    bool IsAdd = false;
    std::string Name;
    std::string Change;
    bool operator==(const BattlePointChange&) const = default;
};

class BattlePointChangePopup {
public:
    // MenuBaseExtensions.ToFormattedString of a whole number.
    using Format = std::function<std::string(std::int32_t)>;
    using Pop =
        std::function<void(const std::string& title, const std::vector<BattlePointChange>& lines)>;

    // "+" for a rise or none, nothing for a fall, then the difference through `format`.
    static std::string Title(std::uint32_t previousPoint, std::uint32_t point,
                             const Format& format);
    // Changed (in the order of `previous`), added and removed buffs that have a weight row and a
    // value (or difference) other than 0. Whole-number buffs (weight Denominator 1) read rounded up
    // through `format`, the others as whole percentages. No weight table: no lines.
    static std::vector<BattlePointChange> Lines(const std::vector<BuffData>& previous,
                                                const std::vector<BuffData>& current,
                                                const Format& format);
    // After a recompute from (previous, previousPoint) to (current, point): when the point changed,
    // `previous` is not empty and canPop() allows it, pops the title with the lines (an empty list
    // too) and plays the rise sound when the point rose. canPop is asked last.
    static void Show(const std::vector<BuffData>& previous, const std::vector<BuffData>& current,
                     std::uint32_t previousPoint, std::uint32_t point,
                     const std::function<bool()>& canPop, const Format& format, const Pop& pop);
};

}  // namespace Orvex::Data
