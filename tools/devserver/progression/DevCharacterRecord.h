// The signed-in player's character on this server as a record to change: loaded, changed by the
// handler and stored in one transaction, so a failed handler stores nothing.
#pragma once

#include <functional>

#include "DataStructs/UserData.pb.h"
#include "devserver/http/DevRequest.h"

namespace devserver {

// Runs `change` on the record of the session's first character on this server; 400 without one.
void ChangeCharacterRecord(const DevRequest& request,
                           const std::function<void(Orvex::Data::CharacterDataProto&)>& change);

}  // namespace devserver
