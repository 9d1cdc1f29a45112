// The floor help request of OXRestClient: one help of another player against a floor's boss,
// priced and counted by the server. No screen sends it yet.
#include <utility>

#include "Messages/BuyItemMsg.pb.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "ui/text/NewUIText.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Net {

platform::Task<bool> OXRestClient::RequsetFloorHelp() {
    RestRequest<Message::BuyItemMsg> request("CharacterData", "FloorHelp");
    const Message::BuyItemMsg reply =
        co_await CallAsync<Message::BuyItemMsg>(std::move(request), true, nullptr, kAsyncTries);
    if (reply.success()) {
        Data::Rewards::UpdateItems(&reply.items(), true, "默认");
        auto& count = *Data::UserData::Instance().DailyFloorHelpCount();
        count.SetValue(count.Value() + 1);
    } else {
        Flint::FlintLog::LogError(reply.message(),
                                  Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority);
        Data::StateTargets::Current().PopFloatingBar(UI::NewUIText::EscapeMarkup(reply.message()));
    }
    co_return reply.success();
}

}  // namespace Orvex::Net
