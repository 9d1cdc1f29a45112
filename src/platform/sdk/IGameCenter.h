// The platform game-centre service: signs the local player in and tells who that is.
#pragma once

#include <functional>
#include <string>

#include "platform/sdk/GameCenterPlayer.h"

namespace platform::sdk {

class IGameCenter {
public:
    virtual ~IGameCenter() = default;

    // `onResult(success)` runs on the main thread in a later frame.
    virtual void Authenticate(std::function<void(bool success)> onResult) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual GameCenterPlayer LocalPlayer() const = 0;
};

}  // namespace platform::sdk
