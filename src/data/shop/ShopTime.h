// A received timestamp as the store keeps it: local time, shifted by the server clock's offset.
#pragma once

#include <google/protobuf/timestamp.pb.h>

#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {

struct ShopTime {
    static platform::DateTime ToStore(const google::protobuf::Timestamp& stamp) {
        return Flint::ClientTime::VerifyOffset(
            platform::DateTime::FromTimestamp(stamp.seconds(), stamp.nanos()).ToLocalTime());
    }
};

}  // namespace Orvex::Data
