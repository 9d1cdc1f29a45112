// The treasure map of a character record: its first board with full action points and an entry
// per week task, made once (a record that has them keeps them).
#pragma once

#include "DataStructs/UserData.pb.h"
#include "platform/base/DateTime.h"

namespace devserver {

class DevServer;

void EnsureSearchMap(const DevServer& server, Orvex::Data::CharacterDataProto& record,
                     platform::DateTime now);

}  // namespace devserver
