/*
 * Carries the reply of a trial, boss-fight or raid-attempt request into client state through a
 * sink. Apply settles refusals first and then runs the setters that belong to the operation, while
 * ApplyJson only parses the text and hands the result to Apply, so both entries follow the same
 * rules. Nothing is kept here between calls.
 */
#include "data/modes/PlayMethodReplyRules.h"

#include <string>

#include "Messages/PlayMethodMsg.pb.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/IPlayMethodStateSink.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {

namespace {

using PlayOperation = PlayMethodReplyRules::Operation;
using Message::PlayMethodMsg;

// The part common to the three buy operations. The caller adds the chance and the daily purchase
// count, which go to different setters for trial, boss fight and raid.
void SetPurchase(const PlayMethodMsg& reply, IPlayMethodStateSink& sink) {
    sink.SetDiamond(reply.diamond());
    sink.SetDiamondConsume(reply.diamondconsume());
    sink.SetItemCounts(reply.items());
}

}  // namespace

bool PlayMethodReplyRules::Apply(PlayOperation operation, const PlayMethodMsg& reply,
                                 IPlayMethodStateSink& sink) {
    // This check stands before the switch so that no purchase or chance field of a refused reply
    // reaches the sink.
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message());
        if (operation == PlayOperation::FinishTrial) {
            if (reply.progress() != 0)
                sink.SetTrial(reply.progress());
            sink.SetItemCounts(reply.items());
        }
        return false;
    }
    switch (operation) {
        case PlayOperation::EnterTrial:
            sink.SetTrialChance(reply.chance());
            sink.SetItemCounts(reply.items());
            break;
        case PlayOperation::BuyTrialTimes:
            SetPurchase(reply, sink);
            sink.SetTrialChance(reply.chance());
            sink.SetTrialBuyDaily(reply.buydaily());
            break;
        case PlayOperation::FinishTrial:
            // On success the progress is stored even when it is 0, unlike in the refused case
            // above.
            sink.SetTrial(reply.progress());
            sink.SetItemCounts(reply.items());
            break;
        case PlayOperation::EnterBossFight:
            sink.SetBossFightChance(reply.chance());
            sink.SetItemCounts(reply.items());
            break;
        case PlayOperation::BuyBossFightTimes:
            SetPurchase(reply, sink);
            sink.SetBossFightChance(reply.chance());
            sink.SetBossFightBuyDaily(reply.buydaily());
            break;
        case PlayOperation::FinishBossFight:
            // One progress number carries two parts; the table splits it into stage and value, and
            // the sink receives both in a single call.
            sink.SetBossFightProgress(
                Config::BossFightConfigTable::ProgressStage(reply.progress()),
                Config::BossFightConfigTable::ProgressValue(reply.progress()));
            sink.SetItemCounts(reply.items());
            break;
        case PlayOperation::BuyChance:
            SetPurchase(reply, sink);
            sink.SetRaidChance(reply.chance());
            sink.SetRaidBuyDaily(reply.buydaily());
            break;
    }
    return true;
}

bool PlayMethodReplyRules::ApplyJson(PlayOperation operation, std::string_view json,
                                     IPlayMethodStateSink& sink) {
    const auto reply = SchemaCodec::ParseJson<PlayMethodMsg>(json);
    return Apply(operation, reply, sink);
}

}  // namespace Orvex::Data
