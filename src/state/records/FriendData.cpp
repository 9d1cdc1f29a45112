/*
 * Sets up the friend record and keeps its plain and reactive relation equal by passing changes
 * through SetRelation.
 */
#include "state/records/FriendData.h"

#include "state/updates/Proto2Local.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(FriendData, ORVEX_FRIEND_DATA_MEMBERS)

FriendData::FriendData() {
    InitMembersOnce();
    CreateMembers();
    // Comes after CreateMembers, so that the reactive copy can take the value too.
    SetRelation(Deleted);
}

void FriendData::SetRelation(std::uint32_t value) {
    _relation = value;
    if (ReactiveRelation_)
        ReactiveRelation_->SetValue(value);
}

void FriendData::FilledFrom(const google::protobuf::Message& source) {
    const auto* field = proto2local::FindField(*source.GetDescriptor(), "Relation");
    // Without this field the relation stays as it was.
    if (field == nullptr)
        return;
    if (const auto relation = proto2local::ReadScalar<std::uint32_t>(source, *field))
        SetRelation(*relation);
}

}  // namespace Orvex::Data
