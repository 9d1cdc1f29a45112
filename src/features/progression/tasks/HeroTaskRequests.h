// The hero tasks' re-evaluation request of the game server ("HeroTask"), asked for after their own
// replies by the battle flow, the idle battle, the modes and the feature areas above them.
#pragma once

namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Tasks {

// "Update" without fields, not interactive, no extra tries: an accepted reply is logged and its task
// lines applied; a refused one's text is logged and changes nothing.
void UpdateHeroTaskProgress(Net::OXRestClient& rest);

}  // namespace Orvex::Tasks
