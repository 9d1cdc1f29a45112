// Pushes of the shop's endpoints to the signed-in account's connections, and the limited gifts the
// record newly meets the conditions of.
#pragma once

#include <cstddef>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "DataStructs/UserData.pb.h"
#include "devserver/http/DevRequest.h"
#include "net/RPCCmd.h"

namespace devserver {

// How many connections the push reached (0 without a socket server).
std::size_t PushToAccount(const DevRequest& request, Orvex::Net::RPCCmd cmd,
                          const google::protobuf::MessageLite& body);

// Adds a record, unlocked now, for every limited gift the record lacks whose unlock condition the
// record meets; answers the added records, to push once the record is stored.
std::vector<Orvex::Data::LimitGiftProto> UnlockLimitGifts(const DevRequest& request,
                                                          Orvex::Data::CharacterDataProto& record);
// Pushes each as SyncLimitGift (208).
void PushLimitGifts(const DevRequest& request,
                    const std::vector<Orvex::Data::LimitGiftProto>& unlocked);

}  // namespace devserver
