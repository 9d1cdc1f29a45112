/*
 * Unlocks limited gifts on a character record and sends messages to an account's socket.
 * UnlockLimitGifts only changes the record and returns the new entries; the caller passes that
 * list to PushLimitGifts, which sends one message per gift through PushToAccount.
 */
#include "devserver/shop/ShopPush.h"

#include <memory>

#include "data/core/CharacterData.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/LimitGiftTable.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/socket/SocketServerPart.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"

namespace devserver {

std::size_t PushToAccount(const DevRequest& request, Orvex::Net::RPCCmd cmd,
                          const google::protobuf::MessageLite& body) {
    auto* part = request.Server().Part<socket::SocketServerPart>();
    socket::SocketServer* sockets = part ? part->Socket() : nullptr;
    // Without a socket the result is 0 and no session is required. The command travels as one
    // byte, so its value must stay below 256.
    return sockets ? sockets->Push(request.RequireSession().AccountId,
                                   static_cast<std::uint8_t>(cmd), body)
                   : 0;
}

std::vector<Orvex::Data::LimitGiftProto> UnlockLimitGifts(const DevRequest& request,
                                                          Orvex::Data::CharacterDataProto& record) {
    const auto gifts = ServerTable<Orvex::Config::LimitGiftTable>(request.Server());
    const auto conditions = ServerTable<Orvex::Config::UnlockConditionsTable>(request.Server());
    // Conditions are tested on a copy taken before the loop, so gifts added below do not affect
    // later checks.
    Orvex::Data::CharacterData character(std::make_shared<Orvex::Data::CharacterDataProto>(record));
    character.InitCache();
    std::vector<Orvex::Data::LimitGiftProto> unlocked;
    for (const auto& e : gifts->Contents()) {
        // Held keys are skipped, which keeps their first unlock time and makes a repeated call
        // return only new gifts.
        bool held = false;
        for (const auto& gift : record.limitgifts())
            held = held || gift.key() == e.key();
        if (held || !Orvex::Config::LimitGiftTable::CanUnlock(e.value(), character, *conditions))
            continue;
        auto& gift = *record.add_limitgifts();
        gift.set_key(e.key());
        SetTimestamp(gift.mutable_unlocktime(), platform::DateTime::UtcNow());
        unlocked.push_back(gift);
    }
    return unlocked;
}

void PushLimitGifts(const DevRequest& request,
                    const std::vector<Orvex::Data::LimitGiftProto>& unlocked) {
    for (const auto& gift : unlocked)
        PushToAccount(request, Orvex::Net::RPCCmd::SyncLimitGift, gift);
}

}  // namespace devserver
