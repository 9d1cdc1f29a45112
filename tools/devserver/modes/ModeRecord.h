// The signed-in player's stored character record for the game-mode endpoints: read, or read, changed
// and written back in one transaction.
#pragma once

#include <cstdint>
#include <functional>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"

namespace devserver {

class DevRequest;

struct ModeRecord {
    // The record of the session's character on this server; 400 when the account has none, as every
    // change of a record answers (ChangeCharacterRecord).
    static Orvex::Data::CharacterDataProto Read(const DevRequest& request);
    // Runs change on the record and stores it, all in one transaction; nothing is stored when it throws.
    static void Update(const DevRequest& request,
                       const std::function<void(Orvex::Data::CharacterDataProto&)>& change);
    // Adds `count` of item `id` to the record (gold, coins and diamonds in their own fields);
    // answers the item with its new total.
    static Orvex::Data::ItemProto AddItem(Orvex::Data::CharacterDataProto& record, std::uint32_t id,
                                          std::int64_t count);
    // The public summary of a record (id, name, levels, avatar, gender, floor).
    static Orvex::Data::SimpleUserData Summary(const Orvex::Data::CharacterDataProto& record);
};

}  // namespace devserver
