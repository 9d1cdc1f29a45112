/*
 * Copies a rebate push into the store sink, field by field, and shows its text last. The diamond
 * count is a new total, not an increment, and the optional fields are written only when the push
 * carries them.
 */
#include "data/shop/RebateRules.h"

#include <string>

#include "Messages/RebateMsg.pb.h"
#include "data/shop/IShopStateSink.h"
#include "framework/ClientTime.h"
#include "platform/sdk/IAnalytics.h"
#include "platform/sdk/Sdk.h"

namespace Orvex::Data {

void RebateRules::Apply(const Message::ClientRebateMsg* msg, IShopStateSink& sink) {
    if (msg == nullptr)
        return;
    // Read before the counter is overwritten, otherwise no rise could be detected. Going from 100
    // to 160 is reported with both values; an equal or lower total is stored without an event.
    const std::int64_t before = sink.Counter(ShopCounter::Diamond);
    sink.SetCounter(ShopCounter::Diamond, msg->diamond());
    if (msg->diamond() > before) {
        platform::sdk::Sdk::Analytics().TrackEvent(kDiamondEvent,
                                                   {{"reason", kRebateReason},
                                                    {"before", std::to_string(before)},
                                                    {"after", std::to_string(msg->diamond())}});
    }
    if (msg->has_monthcardcutoff())
        sink.SetCardCutOff(CardKind::Month, Flint::ClientTime::FromServer(msg->monthcardcutoff()));
    if (msg->has_seasoncardcutoff())
        sink.SetCardCutOff(CardKind::Season,
                           Flint::ClientTime::FromServer(msg->seasoncardcutoff()));
    if (msg->has_superfluoussupporter())
        sink.SetSuperfluousSupporter(msg->superfluoussupporter());
    if (msg->has_supporter())
        sink.SetSupporter(msg->supporter().id(), msg->supporter());
    for (const FashionProto& fashion : msg->fashions()) {
        // A fashion already owned keeps its stored record; the push's copy is ignored.
        if (!sink.HasFashion(fashion.id()))
            sink.AddFashion(fashion);
    }
    sink.ShowFloatingText(msg->message());
}

}  // namespace Orvex::Data
