/*
 * Turns server replies into calls on an IBlessStateSink, which holds all the state; the functions
 * here keep none. The Json variants parse the text and hand the message to its Msg variant, which
 * tests success first and returns it, so a refused reply gives false. Values are written as
 * absolute ones, except in the two reward operations, which add to what the player holds.
 */
#include "data/gear/BlessReplyRules.h"

#include <array>

#include "Messages/BlessChestMsg.pb.h"
#include "Messages/BlessMsg.pb.h"
#include "data/gear/IBlessStateSink.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

void LogRefused(const std::string& message) {
    Flint::FlintLog::LogError(message,
                              Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
}

}  // namespace

void BlessReplyRules::ApplyChest(const BlessChestProto& chest, IBlessStateSink& sink) {
    const std::optional<int> held = sink.BlessChestCardCount(chest.id());
    if (!held) {
        sink.AddBlessChest(chest);
        return;
    }
    sink.SetBlessChestShown(chest.id(), chest.isshow());
    // The shorter list bounds the walk: a reply with 3 rewards for a chest held with 5 cards marks
    // cards 0 to 2 and leaves the other two as they were.
    const int cards = std::min(*held, chest.rewards_size());
    for (int i = 0; i < cards; ++i)
        sink.SetBlessChestCardGot(chest.id(), i, chest.rewards(i).got());
}

bool BlessReplyRules::ApplyBlessChestMsg(const Message::BlessChestMsg& msg, IBlessStateSink& sink) {
    if (!msg.success()) {
        LogRefused(msg.message());
        if (msg.has_targetchest())
            ApplyChest(msg.targetchest(), sink);
        return false;
    }
    // A negative balance leaves the held one in place, while 0 is a real balance and is written.
    if (msg.diamond() >= 0)
        sink.SetDiamond(msg.diamond());
    if (msg.diamondconsume() >= 0)
        sink.SetDiamondConsume(msg.diamondconsume());
    if (msg.coin() >= 0)
        sink.SetCoin(msg.coin());
    if (msg.has_targetchest())
        ApplyChest(msg.targetchest(), sink);
    sink.SetItemCounts(msg.otherrewards());
    // Written after OtherRewards, so if both name the same item, the count from Reward is the one
    // that stays.
    if (msg.has_reward())
        sink.SetItemCount(msg.reward().id(), msg.reward().count());
    if (msg.has_rewardartifact())
        sink.SetSupporterArtifact(msg.rewardartifact());
    return true;
}

bool BlessReplyRules::ApplyBlessChestJson(std::string_view json, IBlessStateSink& sink) {
    return ApplyBlessChestMsg(SchemaCodec::ParseJson<Message::BlessChestMsg>(json), sink);
}

void BlessReplyRules::ApplyBlessChestRemove(std::uint32_t chestId, IBlessStateSink& sink) {
    sink.RemoveBlessChest(chestId);
}

void BlessReplyRules::ClearBlessSuits(IBlessStateSink& sink) {
    for (int slot = 1; slot <= 8; ++slot)
        sink.SetBlessSuit(slot, 0);
    sink.SetBlessSocket(0);
}

bool BlessReplyRules::ApplyBlessMsg(BlessOperation operation, const Message::BlessMsg& msg,
                                    IBlessStateSink& sink) {
    if (!msg.success()) {
        LogRefused(msg.message());
        return false;
    }
    // These replies carry gains, so the function leaves before the slot writes below, which would
    // otherwise replace the player's socket and pieces with this message's fields.
    if (operation == BlessOperation::GrowthTaskComplete ||
        operation == BlessOperation::SevenDaysCarnival) {
        for (const ItemProto& item : msg.items())
            sink.AddItemCount(item.id(), item.count());
        return true;
    }
    sink.SetBlessSocket(msg.blesssocket());
    const std::array<std::uint32_t, 8> pieces{msg.blesssuit1(), msg.blesssuit2(), msg.blesssuit3(),
                                              msg.blesssuit4(), msg.blesssuit5(), msg.blesssuit6(),
                                              msg.blesssuit7(), msg.blesssuit8()};
    // Slots count from 1 and the array from 0, so slot 8 takes pieces[7].
    for (int slot = 1; slot <= 8; ++slot)
        sink.SetBlessSuit(slot, pieces[static_cast<std::size_t>(slot - 1)]);
    sink.SetItemCounts(msg.items());
    return true;
}

bool BlessReplyRules::ApplyBlessJson(BlessOperation operation, std::string_view json,
                                     IBlessStateSink& sink) {
    return ApplyBlessMsg(operation, SchemaCodec::ParseJson<Message::BlessMsg>(json), sink);
}

}  // namespace Orvex::Data
