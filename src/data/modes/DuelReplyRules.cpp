/*
 * Turns duel replies into calls on an IDuelStateSink and keeps no state itself. Apply looks at the
 * reply's success first, then hands on the fields that belong to the operation. FinishDuel runs
 * Apply, refreshes the progress and publishes last, so a subscriber that reads the sink finds it
 * already updated. The other functions take no sink and only turn a reply or a text into a value.
 */
#include "data/modes/DuelReplyRules.h"

#include <charconv>
#include <system_error>

#include "Messages/PVPMsg.pb.h"
#include "data/modes/IDuelStateSink.h"
#include "data/modes/ReplyText.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

void SetState(const Message::PVPMsg& reply, IDuelStateSink& sink) {
    if (reply.has_pvpinfo())
        sink.SetDuelState(reply.pvpinfo());
}

}  // namespace

bool DuelReplyRules::Apply(Operation operation, const Message::PVPMsg& reply,
                           IDuelStateSink& sink) {
    if (!reply.success()) {
        Flint::FlintLog::LogError("duel request refused: " + reply.message());
        return false;
    }
    // There is no default: an operation without a case would change nothing and still answer true,
    // so a new enumerator needs its own case.
    switch (operation) {
        case Operation::CheckPVPChance:
            sink.SetPVPChance(reply.pvpchance());
            SetState(reply, sink);
            break;
        case Operation::StartDuel:
            sink.SetPVPChance(reply.pvpchance());
            sink.SetItemCounts(reply.items());
            sink.AdvanceDuelTask();
            break;
        case Operation::BuyDuelChance:
            sink.SetPVPChance(reply.pvpchance());
            // Takes only the bought times, not the whole state; without the presence test a
            // missing pvpinfo would hand on the field's default.
            if (reply.has_pvpinfo())
                sink.SetChanceBuyTimes(reply.pvpinfo().chancebuytimes());
            sink.SetItemCounts(reply.items());
            break;
        case Operation::RematchOpponent:
            SetState(reply, sink);
            sink.SetItemCounts(reply.items());
            break;
        case Operation::FinishDuel:
            sink.SetCurrentRanking(reply.currentranking());
            SetState(reply, sink);
            sink.SetItemCounts(reply.items());
            sink.SetDuelWinCount(reply.duelwincount());
            sink.SetTotalDuelWinCount(reply.totalduelwincount());
            break;
    }
    return true;
}

std::shared_ptr<const Message::PVPMsg> DuelReplyRules::FinishDuel(const Message::PVPMsg& reply,
                                                                  bool won, IDuelStateSink& sink) {
    if (!Apply(Operation::FinishDuel, reply, sink))
        return nullptr;
    sink.RefreshDuelProgress(won);
    auto published = std::make_shared<Message::PVPMsg>(reply);
    // Success changes meaning here: in reply it says the request was accepted, in the copy that
    // the duel was won, so a lost duel is published with false.
    published->set_success(won);
    std::shared_ptr<const Message::PVPMsg> result = published;
    platform::rx::MessageBroker::Default().Publish(result);
    return result;
}

std::optional<Message::PVPMsg> DuelReplyRules::Parse(std::string_view json) {
    return ParseReplyText<Message::PVPMsg>(json);
}

std::array<DuelReplyRules::Opponent, 3> DuelReplyRules::Opponents(
    const Message::PvpOpponentMsg& reply) {
    const Message::PvpOpponentData* slots[3] = {
        reply.has_opponent() ? &reply.opponent() : nullptr,
        reply.has_opponent2() ? &reply.opponent2() : nullptr,
        reply.has_opponent3() ? &reply.opponent3() : nullptr};
    std::array<Opponent, 3> opponents;
    for (int i = 0; i < 3; ++i) {
        // Set before the skip, so an empty slot keeps its position: without a second opponent,
        // slot 1 has Index 1, Rank 0 and a null Simple.
        opponents[i].Index = i;
        if (slots[i] == nullptr || !slots[i]->has_simple())
            continue;
        opponents[i].Simple = std::make_shared<const SimpleUserData>(slots[i]->simple());
        opponents[i].Rank = slots[i]->rank();
    }
    return opponents;
}

std::int32_t DuelReplyRules::SelfRank(std::string_view text) {
    std::int32_t rank = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rank);
    // The whole text must be consumed and fit 32 bits: "17" gives 17, while "17th" and "+17" give
    // 0.
    return error == std::errc{} && end == text.data() + text.size() ? rank : 0;
}

bool DuelReplyRules::RankRisen(const Message::PVPMsg& reply) {
    const std::int32_t now = reply.currentranking();
    const std::int32_t before = reply.previousrank();
    // From 0 to 50 is a rise; from 20 to 20, or from 20 to 0, is none.
    return now > 0 && (before == 0 || now < before);
}

}  // namespace Orvex::Data
