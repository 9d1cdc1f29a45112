// The two HTTP services of the local server: the account centre and the game server's API.
#pragma once

namespace devserver {

enum class DevService {
    Center,  // under "/UlmarchCenter"
    Game,    // under the game server's API path
};

}  // namespace devserver
