/*
 * Registers the menu templates and hands the supporter cards a function that sends the activation
 * request.
 */
#include "features/gear/godwords/GodWordFeature.h"

#include <stdexcept>

#include "Messages/TavernMsg.pb.h"
#include "features/gear/godwords/GodWordLayouts.h"
#include "features/gear/godwords/GodWordRequests.h"
#include "net/OXRestClient.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::GodWords::GodWordFeature {

void Install() {
    GodWordLayouts::RegisterAll();
    Supporters::SupporterCardSeams::Current().RequestActiveSupporterGodWord =
        [](std::uint32_t supporterId) -> platform::Task<Message::TavernMsg> {
        // Looked up per call, so Install can run before a client exists. The lambda is no
        // coroutine, so the throw reaches the caller directly, not through the Task.
        auto* rest = Net::OXRestClient::Instance();
        if (!rest)
            throw std::runtime_error("god word activation: no request client");
        return GodWords::RequestActiveSupporterGodWord(*rest, supporterId);
    };
}

}  // namespace Orvex::GodWords::GodWordFeature
