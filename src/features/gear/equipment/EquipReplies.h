// What the equipment, gem and bag reply handlers share: the verdict of a bool reply, the floating
// bar and the reward pop-up (through the player state's pop-up targets, which the app installs over the
// pop-up layer), the refining sound, and the reading of the bodies of bool replies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvex::Equipment {

struct EquipReplies {
    using Items = std::vector<std::pair<std::uint32_t, std::int64_t>>;

    static constexpr std::int32_t GainedTitle = 10184;  // "获得"

    // The Settled step of a "True"/"False" reply: the caller hears *verdict, which the rule sets
    // once it has written the reply (it stays false when the rule threw before).
    static std::function<void(const std::string&)> Verdict(std::shared_ptr<bool> verdict,
                                                           std::function<void(bool)> callback);
    static void FloatingBar(const std::string& text);
    static void FloatingBarById(std::int32_t textId);
    // The reward pop-up under "获得"; an empty list shows nothing.
    static void Reward(const Items& items);
    // The refining and evolution sound (equipEvolve), when the audio manager runs.
    static void PlayRefineSound();

    // The body without its double quote characters.
    static std::string Unquoted(std::string_view body);
    // The word true or false in any letter case, blanks and double quotes aside; none otherwise.
    static std::optional<bool> ParseBool(std::string_view body);
    // A bool reply: ParseBool, where any other body reads false and is logged under `what`.
    static bool ReadBool(std::string_view body, std::string_view what);
};

}  // namespace Orvex::Equipment
