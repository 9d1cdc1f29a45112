// PvpOpponent: one opponent the arena offers, fixed once made: its summary, the full player model
// the duel builds its fighter from, its slot (0 to 2) and its duel rank (0 unranked). A slot
// without a summary, or whose summary makes no player, is empty: no summary, no model, rank 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace Orvex::Message {
class PvpOpponentMsg;
}
namespace Orvex::Data {
class SimpleUserData;
class UserData;
}  // namespace Orvex::Data

namespace Orvex::Duel {

class PvpOpponent {
public:
    // The reply's Opponent, Opponent2 and Opponent3 as slots 0, 1 and 2.
    static std::array<PvpOpponent, 3> FromReply(const Message::PvpOpponentMsg& reply);

    const std::shared_ptr<Data::UserData>& UserData() const { return _userData; }
    const std::shared_ptr<const Data::SimpleUserData>& Simple() const { return _simple; }
    std::int32_t Index() const { return _index; }
    std::int32_t Rank() const { return _rank; }

private:
    std::shared_ptr<Data::UserData> _userData;
    std::shared_ptr<const Data::SimpleUserData> _simple;
    std::int32_t _index = 0;
    std::int32_t _rank = 0;
};

}  // namespace Orvex::Duel
