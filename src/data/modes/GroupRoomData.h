// The client's record of its own group room: the last room received, the captain's and the members'
// ids, the players in battle and the cache of applicants' summaries.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/GroupRaidMsg.pb.h"

namespace Orvex::Data {

struct GroupRoomData {
    Message::GroupRoomInfo Info;
    std::uint32_t CaptainId = 0;
    std::vector<std::uint32_t> MemberIds;  // beside the captain, in joining order
    std::vector<SimpleUserData> PlayersInBattle;
    std::map<std::uint32_t, SimpleUserData> Applicants;  // summaries fetched for the applicant list

    // The room as read from info: the captain is OwnerID, the members the other keys of Players.
    static GroupRoomData From(const Message::GroupRoomInfo& info);
};

}  // namespace Orvex::Data
