// The hunt economy's requests of the game server ("Vitality"): one more stored hunt, a higher cap,
// the hunt's start and report, and the bonus of repeated wins. Interactive, sent once, no error
// callback; a refused reply is logged and still reaches the callback, which acts on Success.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Data {
class SupporterArtifactProto;
}
namespace Orvex::Message {
class CommonMsgWithParam;
class SearchMapMsg;
class VitalityMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Vitality {

// "AddHP" without fields.
void VitalityAddHP(Net::OXRestClient& rest,
                   std::function<void(const Message::CommonMsgWithParam&)> callback);
// "ExpandMaxHP" without fields: the item paid with is not sent.
void VitalityExpansion(Net::OXRestClient& rest, std::uint32_t itemId,
                       std::function<void(const Message::VitalityMsg&)> callback);
// "Start" with "index" the hunt type, "battleCfgId", "tile" the treasure map's running tile (-1:
// none).
void VitalityStart(Net::OXRestClient& rest, std::int32_t index, std::uint32_t battleCfgId,
                   std::function<void(const Message::VitalityMsg&)> callback);
// "Success" with "radio" the result ratio (0..1), "isSucess". An accepted reply sets the item totals
// it carries, the hero-task check of a cleared map, and takes its artifact as the tile battle's prize
// (none clears the prize) before the callback.
void VitalitySuccess(Net::OXRestClient& rest, float radio, bool isSucess,
                     std::function<void(const Message::SearchMapMsg&)> callback);
// "Bonus" without fields: an accepted reply's Param is the artifact won (added; the success count
// back to 0); the callback gets it, or null for a refusal or a Param that is no artifact (logged,
// count kept).
void VitalityBonus(
    Net::OXRestClient& rest,
    std::function<void(const Message::CommonMsgWithParam&, const Data::SupporterArtifactProto*)>
        callback);

// Installs the hunter menu ("VitalityMenu"), VitalityStart as the treasure map tile's hunt start and
// VitalitySuccess as the answer to the hunt battle's HuntFinished.
void InstallVitalityRequests();

}  // namespace Orvex::Vitality
