// The game centre here: signs in the configured player (or fails, when a test says so) in the next frame.
#pragma once

#include <memory>

#include "platform/sdk/IGameCenter.h"

namespace platform::sdk {

class LocalGameCenter final : public IGameCenter {
public:
    LocalGameCenter();
    ~LocalGameCenter() override;

    void Authenticate(std::function<void(bool success)> onResult) override;
    bool IsAuthenticated() const override { return authenticated_; }
    GameCenterPlayer LocalPlayer() const override {
        return authenticated_ ? player_ : GameCenterPlayer();
    }

    // For tests.
    void SetPlayer(GameCenterPlayer player) { player_ = std::move(player); }
    void SetSucceeds(bool succeeds) { succeeds_ = succeeds; }
    int AuthenticateCount() const { return requests_; }

private:
    GameCenterPlayer player_{"LocalPlayer", "local-player", false};
    bool succeeds_ = true;
    bool authenticated_ = false;
    int requests_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::sdk
