// The login's requests over the game-server socket: the character record the login step fetches
// once the socket login succeeded. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Task.h"

namespace Orvex::Data {
class CharacterDataProto;
}  // namespace Orvex::Data
namespace Orvex::Net {
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::App::LoginSocketRequests {

using CharacterRecord = std::shared_ptr<Data::CharacterDataProto>;

// Command 2: the record (null for an empty reply body) to the callback; a failed call reaches no
// handler of its own (the stream reports it as unhandled).
void GetCharacterData(Net::OXTCPManager& socket,
                      std::function<void(const CharacterRecord&)> callback);
// The same request awaited: ends with the record, or fails with the call's error (or "no character
// record" when the stream ends without a reply).
platform::Task<CharacterRecord> GetCharacterDataAsync(Net::OXTCPManager& socket);

}  // namespace Orvex::App::LoginSocketRequests
