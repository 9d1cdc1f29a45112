// The town's building requests over the request client. Each sends "buildingId" as an interactive
// call; its reply goes through the building reply rule (a refusal only logs its Message) and then
// the callback or action runs, whether the server accepted or not.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Hub {

void RequestUpgradeBuilding(Net::OXRestClient& rest, std::uint32_t buildingId,
                            std::function<void()> callback);
void FinishUpgrade(Net::OXRestClient& rest, std::uint32_t buildingId,
                   std::function<void()> onSuccess);
void ExpandBuilding(Net::OXRestClient& rest, std::uint32_t buildingId);
void GetReward(Net::OXRestClient& rest, std::uint32_t buildingId, std::function<void()> onSuccess);

}  // namespace Orvex::Hub
