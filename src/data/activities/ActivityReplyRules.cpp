/*
 * Turns server replies into writes on the IActivityStateSink the caller passes, and keeps no state
 * between calls. A reply's success flag is looked at first, and texts that may fail to read are
 * parsed before the first write, so a dropped reply is never half applied. The push carries no
 * such flag; it is clipped to the shape the sink reports instead. The Json variants parse their
 * text and pass the message to the method of the same name without the suffix.
 */
#include "data/activities/ActivityReplyRules.h"

#include <charconv>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityMsg.pb.h"
#include "Messages/ActivityPointMsg.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/OnlineRewardMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/modes/IRewardMsg.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {

namespace {

using Kind = IActivityStateSink::ActivityKind;
using Operation = ActivityReplyRules::MainActivityOperation;

// A whole decimal int32 text; none for anything else.
std::optional<std::int32_t> ReadInt(std::string_view text) {
    // from_chars takes a leading minus but no plus sign or blank, and reports a number beyond
    // int32 as an error, so "-5" reads while "+5", " 5" and "2147483648" do not.
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" converts to 12 but stops before the "a", so it
    // counts as unread.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void LogUnread(const char* what, std::string_view text) {
    Flint::FlintLog::LogError(std::string(what) + " dropped: \"" + std::string(text) +
                              "\" is not a number");
}

}  // namespace

void ActivityReplyRules::ApplyPush(const Message::ActivityMsg& push, IActivityStateSink& sink) {
    for (const ActivityDataProto& record : push.collections()) {
        // Event is asked first, so an id known to both kinds updates only the event state. The
        // charge state is tried only when the event side has no shape for the id.
        Kind kind = Kind::Event;
        auto shape = sink.ActivityShape(kind, record.id());
        if (!shape) {
            kind = Kind::Charge;
            shape = sink.ActivityShape(kind, record.id());
        }
        if (!shape) {
            Flint::FlintLog::LogError("RPCCmd.UpdateActivityData " + std::to_string(record.id()) +
                                      " not exist");
            // Only this record is skipped; the ones after it are still applied.
            continue;
        }
        // Both loops stop at the shorter of record and shape. With a shape of 3 and 2 steps and a
        // record of three activities holding 4, 1 and 5 steps, steps 0 to 2 of activity 0 and step
        // 0 of activity 1 are written, and the third activity is ignored. Steps the record does
        // not reach keep their values.
        const int activities = std::min<int>(record.activities_size(), int(shape->size()));
        for (int a = 0; a < activities; ++a) {
            const auto& steps = record.activities(a).rewards();
            const int count = std::min<int>(steps.size(), (*shape)[a]);
            for (int s = 0; s < count; ++s)
                sink.SetActivityStep(kind, record.id(), a, s, steps.Get(s));
        }
    }
}

// Unlike the Json variants, this catches the SchemaError itself, so a caller checks for an empty
// result before calling ApplyPush.
std::optional<Message::ActivityMsg> ActivityReplyRules::ParsePush(std::string_view body) {
    try {
        return SchemaCodec::ParseBinary<Message::ActivityMsg>(body);
    } catch (const SchemaError& e) {
        Flint::FlintLog::LogError(std::string("ActivityMsg dropped: ") + e.what());
        return std::nullopt;
    }
}

bool ActivityReplyRules::ApplyShopBuy(Message::ActivityShopBuyMsg& reply, IActivityStateSink& sink,
                                      Message::ActivityShopBuyMsg* gains) {
    if (!reply.success())
        return false;
    Message::RewardMsgOf<Message::ActivityShopBuyMsg> rewards(reply);
    // The second adapter needs a message to bind to, so it is built only when the caller gave one;
    // otherwise the sink gets null and nothing is collected.
    if (gains == nullptr) {
        sink.ApplyRewards(rewards, nullptr);
    } else {
        Message::RewardMsgOf<Message::ActivityShopBuyMsg> collected(*gains);
        sink.ApplyRewards(rewards, &collected);
    }
    sink.SetActivityShop(reply.shopdata());
    return true;
}

bool ActivityReplyRules::ApplyPointRefresh(const Message::ActivityPointMsg& reply,
                                           IActivityStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        return false;
    }
    // Past the refusal check nothing here can turn the reply down, so the item totals and the
    // progress of each listed task are written together. Tasks missing from the reply are not
    // touched.
    sink.SetItemCounts(reply.items());
    for (const PointTaskProto& task : reply.tasks())
        sink.SetPointTaskProgress(task.id(), task.progress());
    return true;
}

bool ActivityReplyRules::ApplyOnlineReward(const Message::OnlineRewardMsg& reply,
                                           IActivityStateSink& sink) {
    if (reply.success()) {
        sink.SetItemCounts(reply.rewards());
    } else {
        Flint::FlintLog::LogError(reply.message());
    }
    // The time is kept on a refusal too, so the countdown restarts from the server's moment; a reply
    // without one has no moment to keep.
    if (reply.has_lastonlinerewardtime()) {
        sink.SetLastOnlineRewardTime(Flint::ClientTime::FromServer(reply.lastonlinerewardtime()));
    }
    // The count is written only on success. A refused reply that carries a time therefore changes
    // that time alone and still answers false.
    if (reply.success())
        sink.SetOnlineRewardCount(reply.onlinerewardcount());
    return reply.success();
}

bool ActivityReplyRules::ApplyClaim(IActivityStateSink::ClaimRecord record, std::int32_t index,
                                    const Message::SuperMarketGiftMsg& reply,
                                    IActivityStateSink& sink) {
    // A refusal is not logged here, unlike in ApplyPointRefresh; the caller learns of it only from
    // the result. The index is the caller's own and goes to the sink unchecked.
    if (!reply.success())
        return false;
    sink.SetRewardGot(record, index);
    sink.SetItemCounts(reply.items());
    return true;
}

// Which text holds the numbers depends on the operation: the daily ticket reads Param, the other
// three read Message. A refusal returns before either text is looked at.
bool ActivityReplyRules::ApplyMainActivity(MainActivityOperation operation,
                                           const Message::CommonMsgWithParam& reply,
                                           IActivityStateSink& sink) {
    if (!reply.success())
        return false;
    switch (operation) {
        case Operation::GetDailyTicket: {
            const auto count = ReadInt(reply.param());
            if (!count) {
                LogUnread("GetDailyTicket", reply.param());
                return false;
            }
            // The count is known to read by now, so the ticket is never marked as taken without
            // its new count.
            sink.SetTicketCount(*count);
            sink.SetTicketGet(true);
            return true;
        }
        case Operation::StartChallenge: {
            const auto count = ReadInt(reply.message());
            if (!count) {
                LogUnread("ticket count", reply.message());
                return false;
            }
            sink.SetTicketCount(*count);
            return true;
        }
        case Operation::GetChallengeReward: {
            const std::string_view text = reply.message();
            // The text is two numbers around the first comma: "3,1" gives 3 raids and 1 free
            // success. Without a comma neither is read, and "3,1,2" fails because the second part
            // is then "1,2".
            const auto comma = text.find(',');
            const auto raids =
                comma == std::string_view::npos ? std::nullopt : ReadInt(text.substr(0, comma));
            const auto free =
                comma == std::string_view::npos ? std::nullopt : ReadInt(text.substr(comma + 1));
            // Both halves must read before either is written, so one bad half also discards the
            // good one.
            if (!raids || !free) {
                LogUnread("GetChallengeReward", text);
                return false;
            }
            sink.SetRaidSuccess(*raids);
            sink.SetFreeSuccessCount(*free);
            return true;
        }
        case Operation::GetFreeSuccessReward: {
            const auto mask = ReadInt(reply.message());
            if (!mask) {
                LogUnread("GetFreeSuccessReward", reply.message());
                return false;
            }
            // The reply may bring a supporter, a superfluous one or none. A filled Param is tried
            // as SupporterProto first, and only a SchemaError from that leads to the second form,
            // so at most one of the two is set. An empty Param is valid and leaves both unset.
            std::optional<SupporterProto> supporter;
            std::optional<SuperfluousSupporterProto> spare;
            if (!reply.param().empty()) {
                try {
                    supporter = SchemaCodec::ParseJson<SupporterProto>(reply.param());
                } catch (const SchemaError&) {
                    try {
                        spare = SchemaCodec::ParseJson<SuperfluousSupporterProto>(reply.param());
                    } catch (const SchemaError& e) {
                        Flint::FlintLog::LogError(std::string("GetFreeSuccessReward dropped: ") +
                                                  e.what());
                        // Nothing has been written yet, so a Param that reads as neither form also
                        // keeps the new mask from being stored.
                        return false;
                    }
                }
            }
            // The writes start only here, after the mask and any supporter have been read.
            sink.SetBonusRewardGet(*mask);
            if (supporter)
                sink.GrantSupporter(*supporter);
            if (spare)
                sink.GrantSuperfluousSupporter(*spare);
            return true;
        }
    }
    // Reached only by an operation value outside the four cases, which is answered as not applied.
    return false;
}

// The parsed reply needs a name because ApplyShopBuy takes it by non-const reference. No gains
// message is passed, so the rewards are applied without being collected.
bool ActivityReplyRules::ApplyShopBuyJson(std::string_view json, IActivityStateSink& sink) {
    auto reply = SchemaCodec::ParseJson<Message::ActivityShopBuyMsg>(json);
    return ApplyShopBuy(reply, sink);
}
// The text is parsed before the rule is entered, so a SchemaError leaves with the sink untouched;
// the other Json variants work the same way.
bool ActivityReplyRules::ApplyPointRefreshJson(std::string_view json, IActivityStateSink& sink) {
    return ApplyPointRefresh(SchemaCodec::ParseJson<Message::ActivityPointMsg>(json), sink);
}
bool ActivityReplyRules::ApplyOnlineRewardJson(std::string_view json, IActivityStateSink& sink) {
    return ApplyOnlineReward(SchemaCodec::ParseJson<Message::OnlineRewardMsg>(json), sink);
}
bool ActivityReplyRules::ApplyClaimJson(IActivityStateSink::ClaimRecord record, std::int32_t index,
                                        std::string_view json, IActivityStateSink& sink) {
    return ApplyClaim(record, index, SchemaCodec::ParseJson<Message::SuperMarketGiftMsg>(json),
                      sink);
}
bool ActivityReplyRules::ApplyMainActivityJson(MainActivityOperation operation,
                                               std::string_view json, IActivityStateSink& sink) {
    return ApplyMainActivity(operation, SchemaCodec::ParseJson<Message::CommonMsgWithParam>(json),
                             sink);
}

}  // namespace Orvex::Data
