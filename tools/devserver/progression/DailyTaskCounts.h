// The day's daily tasks advanced by what the server itself sees done: a boss battle reported, a
// black-market purchase, a draw, a duel started. A client's own progress reports are not stored, so
// a changed client cannot claim progress it did not make.
#pragma once

#include <cstdint>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "devserver/http/DevRequest.h"

namespace devserver {

class DevServer;

// The stored record `data` of character `characterId` with the day's daily tasks: on the first fetch
// of a UTC day the list starts afresh and is stored, so the sign-in record carries today's tasks.
// A record that does not parse, or a day that cannot be stored, returns the record as it is.
std::string WithTodaysDailyTasks(DevServer& server, std::uint32_t characterId, std::string data);

}  // namespace devserver

namespace devserver::DailyTaskCounts {

// The task ids that count actions (the tasks' own ids).
enum Type : std::uint32_t {
    Dungeon = 4,     // a main-floor report holding a boss battle
    Duel = 9,        // a duel started
    BuyInShop = 12,  // a black-market purchase
    DrawCount = 14,  // a draw: 1, ten in a row 10, the tower's 1 (pools 2 and 3 do not count)
};

// Adds `amount` to today's task `type` of `record` (the day's list first started afresh when the
// stored day is past), inside the caller's change of the record; a task the day lacks or already
// claimed is left as it is.
void Count(const DevRequest& request, Orvex::Data::CharacterDataProto& record, Type type,
           std::int32_t amount);

}  // namespace devserver::DailyTaskCounts
