// What an activity challenge's reward brought, in the kinds of the reward pop-up: the items (types
// 36 and 37 left out), supporters, surplus supporters and supporter artifacts.
#pragma once

#include <vector>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

struct ActivityRewards {
    std::vector<ItemProto> items;
    std::vector<SupporterProto> supporters;
    std::vector<SuperfluousSupporterProto> superfluous;
    std::vector<SupporterArtifactProto> artifacts;

    bool empty() const {
        return items.empty() && supporters.empty() && superfluous.empty() && artifacts.empty();
    }
};

}  // namespace Orvex::Data
