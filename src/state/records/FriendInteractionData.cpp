/*
 * Sets up a greeting log entry and hashes it by copying its members into a protobuf message and
 * hashing the serialized bytes.
 */
#include "state/records/FriendInteractionData.h"

#include <functional>
#include <string>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(FriendInteractionData, ORVEX_FRIEND_INTERACTION_DATA_MEMBERS)

FriendInteractionData::FriendInteractionData() {
    InitMembersOnce();
    CreateMembers();
}

std::size_t FriendInteractionData::GetHashCode() const {
    FriendInteractionProto proto;
    proto.set_friendid(FriendId_);
    proto.set_fromme(FromMe_);
    proto.set_id(ID_);
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    // Converted to universal time first, so the same instant held as local or universal time gives
    // the same bytes.
    Time_.ToUniversalTime().ToTimestamp(seconds, nanos);
    proto.mutable_time()->set_seconds(seconds);
    proto.mutable_time()->set_nanos(nanos);
    // Order counts: parameters 1, 2 and 2, 1 serialize differently.
    for (std::int32_t p : Params_)
        proto.add_params(p);
    // Deterministic bytes, so two equal entries hash alike within and across runs.
    std::string bytes;
    {
        // The inner scope destroys both streams before the hash reads the string; until then it
        // may still carry unused buffer space at its end.
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream out(&stream);
        out.SetSerializationDeterministic(true);
        proto.SerializeToCodedStream(&out);
    }
    return std::hash<std::string>{}(bytes);
}

}  // namespace Orvex::Data
