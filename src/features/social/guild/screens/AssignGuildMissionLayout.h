// The guild mission panel's resource, built in code: header with the favoured career, the time
// left and the description, the reward and threshold row, the progress bar, three slot cards with
// the no-empty-slot notice, the supporter card list with its hidden card template, the buttons, and
// the two hidden pop-ups: the mission's members and the extra reward tiers.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Guild {

class AssignGuildMission;

namespace AssignGuildMissionLayout {

inline constexpr int kWidth = 680;
inline constexpr int kThresholds = 4;

// The panel under `parent`, its widgets found by the component when it wakes.
AssignGuildMission* Add(platform::GameObject* parent);

}  // namespace AssignGuildMissionLayout
}  // namespace Orvex::Guild
