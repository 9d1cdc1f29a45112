/*
 * Turns an opponent reply into three slots, each with a player model built from its summary. The
 * index is set first, and the model, summary and rank only once the model is built, so an empty
 * slot still knows its position.
 */
#include "features/modes/duel/PvpOpponent.h"

#include <exception>
#include <string>

#include "Messages/PVPMsg.pb.h"
#include "data/modes/DuelReplyRules.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Duel {

std::array<PvpOpponent, 3> PvpOpponent::FromReply(const Message::PvpOpponentMsg& reply) {
    const auto slots = Data::DuelReplyRules::Opponents(reply);
    std::array<PvpOpponent, 3> opponents;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        PvpOpponent& opponent = opponents[i];
        opponent._index = slots[i].Index;
        if (!slots[i].CanChallenge())
            continue;
        auto model = std::make_shared<Data::UserData>();
        // A summary that throws is logged and empties just its own slot; the loop goes on with the
        // next.
        try {
            model->InitWithSimpleData(*slots[i].Simple);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("duel opponent left out: ") + e.what(),
                                      Flint::FlintLogType::UI);
            continue;
        }
        opponent._userData = std::move(model);
        opponent._simple = slots[i].Simple;
        opponent._rank = slots[i].Rank;
    }
    return opponents;
}

}  // namespace Orvex::Duel
