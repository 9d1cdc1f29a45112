// The steps of post-processing after the guide and vault checks: the unlock watchers, the wiring of
// derived values and red points, the one pass over the unwired red points, the treasure-map action
// points earned while away and the reward flags of the running point activities.
#pragma once

namespace Orvex::Data {

class UserData;

namespace postprocess {

void WatchUnlockConditions(UserData& user);
void WireDerivedValues(UserData& user);
void RecalculateUnwiredRedPoints(UserData& user);
void CatchUpActionPoints(UserData& user);
void PrepareActivityRewardFlags(UserData& user);

}  // namespace postprocess
}  // namespace Orvex::Data
