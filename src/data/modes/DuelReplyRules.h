// How the client applies the duel replies of contract "PVP": a refused reply changes nothing; a
// finished duel is published on the default broker with Success set to its outcome; the opponent
// reply becomes three slots, an absent one empty.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Orvex::Message {
class PVPMsg;
class PvpOpponentMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IDuelStateSink;
class SimpleUserData;

class DuelReplyRules {
public:
    enum class Operation { CheckPVPChance, StartDuel, BuyDuelChance, RematchOpponent, FinishDuel };

    // Answers Success. FinishDuel takes won from FinishDuel below; use that for it (Apply leaves
    // out the task progress, which depends on the outcome).
    static bool Apply(Operation operation, const Message::PVPMsg& reply, IDuelStateSink& sink);
    // A successful "FinishDuel": applied, the task progress refreshed with the outcome, then
    // published with Success = won; answers the published reply (nothing for a refused one).
    static std::shared_ptr<const Message::PVPMsg> FinishDuel(const Message::PVPMsg& reply, bool won,
                                                             IDuelStateSink& sink);
    static std::optional<Message::PVPMsg> Parse(std::string_view json);

    struct Opponent {
        std::shared_ptr<const SimpleUserData> Simple;  // null: an empty slot
        std::int32_t Rank = 0;
        std::int32_t Index = 0;
        bool CanChallenge() const { return Simple != nullptr; }
    };
    static std::array<Opponent, 3> Opponents(const Message::PvpOpponentMsg& reply);

    // The own rank of "GetSelfRank"'s Message: its decimal number, 0 (unranked) for any other text.
    static std::int32_t SelfRank(std::string_view text);

    // The result screen's rank line: risen when current is a place (not 0, unranked) better than
    // previous, and every place is better than unranked.
    static bool RankRisen(const Message::PVPMsg& reply);
};

}  // namespace Orvex::Data
