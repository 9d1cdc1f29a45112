// The signed-in player's stored character record for the game-mode endpoints: read, or read, changed
// and written back in one transaction.
#pragma once

#include <functional>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/SchemaCodec.h"
#include "platform/io/Files.h"

namespace devserver {

class DevRequest;

// The server's sample rows of a table ("<DataDir>/<table>.json") as its schema message.
std::string DataDirOf(const DevRequest& request);
template <class Msg>
Msg SampleRows(const DevRequest& request, const std::string& table) {
  return Orvex::Data::SchemaCodec::ParseJson<Msg>(platform::Files::ReadAllText(DataDirOf(request) + "/" + table + ".json"));
}

struct ModeRecord {
  // The record of the session's character on this server; 404 when the account has none.
  static Orvex::Data::CharacterDataProto Read(const DevRequest& request);
  // Runs change on the record and stores it, all in one transaction; nothing is stored when it throws.
  static void Update(const DevRequest& request, const std::function<void(Orvex::Data::CharacterDataProto&)>& change);
  // The public summary of a record (id, name, levels, avatar, gender, floor).
  static Orvex::Data::SimpleUserData Summary(const Orvex::Data::CharacterDataProto& record);
};

}  // namespace devserver
