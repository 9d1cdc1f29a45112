// The festival raid pages' installer: the pages in every festival menu's template and the resource
// raid's manager maker for the battle.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::ActivityRaid {

struct ActivityRaidFeature {
    static void Install();
    // The three pages under "raidPages", hidden: "resourceRaid", "worldBoss", "singleBoss".
    static void BuildRaidPages(platform::GameObject& menuRoot);
};

}  // namespace Orvex::ActivityRaid
