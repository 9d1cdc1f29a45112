// The list wrapper of one friend.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class FriendData;

class FriendDataForUI final {
public:
#define ORVEX_FRIEND_DATA_FORUI_MEMBERS(X) X(P, FriendData, Data, )

    FriendDataForUI();
    ORVEX_RECORD_MEMBERS(ORVEX_FRIEND_DATA_FORUI_MEMBERS)
    explicit FriendDataForUI(std::shared_ptr<FriendData> data);
};

}  // namespace Orvex::Data
