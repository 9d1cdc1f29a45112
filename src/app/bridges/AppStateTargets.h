// What the player state calls in the app layer: the level-up role report reaches the channel SDK
// bridge. Entries not overridden here keep the player state's stand-ins (logged once, dropped).
#pragma once

#include "state/updates/StateTargets.h"

namespace Orvex::App {

class AppStateTargets : public Orvex::Data::StateTargets {
public:
    void UpdateRole(const platform::sdk::RoleInfo& role) override;

    // Makes these the player state's targets.
    static void Install();
};

}  // namespace Orvex::App
