// The guide area's requests over the request client: the guide records and the system unlocks.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Orvex::Message {
class CommonMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Guide {

// "/Guide/AddUnfinishedGuide", "/Guide/MarkFinished", "/Guide/MarkFinishedForce" with "id": not
// interactive, no resends, no error callback; a failed call is dropped. The device journal
// (LocalData.GuideState) is written and saved before the send: 0 only for an id it lacks, 1 for an
// id it lacks or holds as 0. An accepted finish reports the analytics event.
using GuideCallback = std::function<void(const Message::CommonMsg&)>;
void AddUnfinishedGuide(Net::OXRestClient& rest, std::uint32_t id, GuideCallback callback = {});
void MarkGuideFinished(Net::OXRestClient& rest, std::uint32_t id, GuideCallback callback = {});
void ForceMarkGuideFinish(Net::OXRestClient& rest, std::uint32_t id, GuideCallback callback = {});

// Pending unlocks in batch order: the system id and what its confirmation runs.
using PendingUnlocks = std::vector<std::pair<std::uint32_t, std::function<void()>>>;
// "/CharacterData/UnlockSystem": one "ids" field per pending unlock; interactive, no error
// callback, no extra tries. On Success every completion runs in batch order, each followed by the
// analytics hook; a refusal logs Message and runs none. Dropped unsent while the battle runs a
// tutorial mode.
void CheckSystem(Net::OXRestClient& rest, PendingUnlocks toCheck);

}  // namespace Orvex::Guide
