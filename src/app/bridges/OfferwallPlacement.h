// OfferwallPlacement: the scene-wide owner of the offerwall's eight named placements: creates and
// preloads them, shows them on request and receives the SDK's placement and currency callbacks
// (which grant nothing: the client applies no offerwall currency).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/FlintSingleton.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/IOfferwallListener.h"

namespace platform::sdk {
class IOfferwallPlacement;
}

namespace Orvex::App {

class OfferwallPlacement : public Flint::FlintSingleton<OfferwallPlacement>,
                           public platform::sdk::IOfferwallListener {
public:
    enum Slot {
        Top,
        EnterShop,
        NotEnoughDia,
        NotEnoughGold,
        MatchLose,
        MatchWin,
        EndTutorial,
        Offerwall,
        SlotCount
    };
    static constexpr int PreloadWaits = 10;  // seconds waited for the connection before preloading

    void Init();
    platform::Routine PreloadPlacement();
    void ShowOfferWall();
    void ShowTop() { ShowPlacement(Top); }
    void ShowEnterShop();
    void ShowNotEnoughDiaPlacement() { ShowPlacement(NotEnoughDia); }
    void ShowNotEnoughGoldPlacement() { ShowPlacement(NotEnoughGold); }
    void ShowMatchLosePlacement() { ShowPlacement(MatchLose); }
    void ShowMatchWinPlacement() { ShowPlacement(MatchWin); }
    void ShowEndTuterialPlacement() { ShowPlacement(EndTutorial); }

    const std::shared_ptr<platform::sdk::IOfferwallPlacement>& Placement(Slot slot) const {
        return _placements[slot];
    }
    const std::string& output() const { return _output; }

    void OnRequestSucceeded(platform::sdk::IOfferwallPlacement& placement,
                            bool contentAvailable) override;
    void OnRequestFailed(platform::sdk::IOfferwallPlacement& placement,
                         const std::string& error) override;
    void OnContentReady(platform::sdk::IOfferwallPlacement& placement) override;
    void OnContentShown(platform::sdk::IOfferwallPlacement& placement) override;
    void OnCurrencyAwarded(const std::string& currency, std::int64_t balance) override;
    void OnCurrencyBalance(const std::string& currency, std::int64_t balance) override;
    void OnCurrencySpent(const std::string& currency, std::int64_t balance) override;
    void OnCurrencyEarned(const std::string& currency, std::int64_t amount) override;

    void OnDisable() override;
    void OnDestroy() override;

private:
    // Steps 1 to 4 of a showing; whether the content was shown.
    bool ShowPlacement(Slot slot);

    std::array<std::shared_ptr<platform::sdk::IOfferwallPlacement>, SlotCount> _placements;
    std::string _output;
    bool _isInit = true;
};

}  // namespace Orvex::App
