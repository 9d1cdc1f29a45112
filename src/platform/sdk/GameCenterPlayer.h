// The local player the game centre signed in: name, id and whether the player is under age.
#pragma once

#include <string>

namespace platform::sdk {

struct GameCenterPlayer {
    std::string userName;
    std::string id;
    bool underage = false;
};

}  // namespace platform::sdk
