// The tower endpoints' one way to the signed-in player's tower character: the character record
// read, changed and written back in one transaction, with one refusal for each case.
#pragma once

#include <cstdint>

#include "devserver/http/Refusal.h"
#include "devserver/state/ModeRecord.h"
#include "platform/base/DateTime.h"

namespace devserver {

class DevServer;

// The reply's Message for a character that holds no tower character (the tower login makes one).
inline constexpr const char* kNoTowerCharacter = "没有试炼塔角色";
// The unopened boxes a tower character holds at most: floors climbed past it leave none.
inline constexpr int kMostTowerBoxes = 50;

// Adds to the tower character one box won on `floor`: an id above every held one, its kind drawn
// by the drop table's band of that floor (a rune box only while a skill is held to take the rune,
// left undefined until asked for) and its three offers by the chest table's band. The box added.
const Orvex::Data::TowerBoxProto& AddTowerBox(const DevServer& server,
                                              Orvex::Data::TowerCharacterDataProto& tower,
                                              std::uint32_t floor);

// Records written before boxes were typed hold boxes all of id 1 and of no kind, which no box
// menu can open: each such box is filled as one won on the character's floor, and each id held
// twice after its first is given a fresh one. Boxes already sound are left as they are.
void MendTowerBoxes(const DevServer& server, Orvex::Data::TowerCharacterDataProto& tower);

// The tower character's rank raised to the one its total experience gives (the tower hero table's
// curve); a rank held above it stays.
void RaiseTowerRank(const DevServer& server, Orvex::Data::TowerCharacterDataProto& tower);

// Settles the span from the tower character's last report to `now` (at most a day): the experience
// per minute of its floor (at least 1) is added and the rank raised. The experience gained.
double SettleTowerSpan(const DevServer& server, Orvex::Data::TowerCharacterDataProto& tower,
                       const platform::DateTime& now);

// Pays into the record each target of the tower week's first-reach rewards above `from` (the best
// floor before the change) up to the tower character's best floor now, listing the new totals in
// `changed`.
void PayFirstReaches(const DevServer& server, Orvex::Data::CharacterDataProto& record,
                     std::uint32_t from,
                     google::protobuf::RepeatedPtrField<Orvex::Data::ItemProto>* changed);

// The record's tower character; a Refusal when none was made (an id of 0 is none).
Orvex::Data::TowerCharacterDataProto& TowerOf(Orvex::Data::CharacterDataProto& record);

// Runs `change(record, tower, reply)` in one transaction and answers Success true. Without a
// character on this server a 400 (as every change of a record answers); without a tower character
// a refusal with kNoTowerCharacter; a Refusal thrown by `change` answers a fresh reply with its
// text. A refusal stores nothing.
template <class Reply, class Change>
Reply TransactTower(const DevRequest& request, Change change) {
    return Transact<Reply>(request, [&](Orvex::Data::CharacterDataProto& record, Reply& reply) {
        auto& tower = TowerOf(record);
        MendTowerBoxes(request.Server(), tower);
        change(record, tower, reply);
    });
}

}  // namespace devserver
