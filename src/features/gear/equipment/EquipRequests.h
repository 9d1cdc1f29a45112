// The equipment area's requests over the request client: equipment, fashion, gems and the bag.
// Every request is interactive, without retries or error callback, and its reply is written into
// the signed-in player's state before the callback; a refusal (Success false) changes nothing.
// Positions: body 0 to 7, gem socket 0 to 23 (hole × 8 + body), fashion slot 0 to 3. A "bool"
// reply is the body read as the word true (quotes and blanks aside); any other body reads false,
// logged.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class BuyItemMsg;
class CommonMsg;
class CommonMsgWithParam;
class CommonMsgWithParamList;
class EquipMsg;
class MeltMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class ItemProto;
}  // namespace Orvex::Data
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Equipment {

using BoolCallback = std::function<void(bool)>;
template <class Msg>
using ReplyCallback = std::function<void(const Msg&)>;

// Wears the owned piece `equipid` in body slot `pos` on a true reply; callback required.
void ChangeEquip(Net::OXRestClient& rest, std::uint32_t pos, std::uint32_t equipid,
                 BoolCallback callback);
// One refining level for the gold `price` the caller computed (taken locally on success).
void EquipUpgrade(Net::OXRestClient& rest, std::uint32_t pos, std::int64_t price,
                  ReplyCallback<Message::CommonMsg> callback);
// `totalLevelAdd` refining levels for `price` gold, both as the caller computed them.
void OneKeyUpgrade(Net::OXRestClient& rest, std::uint32_t pos, std::int64_t price,
                   std::int32_t totalLevelAdd, ReplyCallback<Message::CommonMsg> callback);
// Every slot refined as far as the server decides ("OneKeyUpgrade2", three sends): the reply's
// eight levels and gold (64-bit) are taken with one combat-power notice. Answers Success; a
// Param that is not nine numbers changes nothing and answers false.
platform::Task<bool> OneKeyUpgrade(Net::OXRestClient& rest);
// One evolution level; `price` (item id to amount, id 0 none) is taken locally on success.
void EvolveEquip(Net::OXRestClient& rest, std::uint32_t pos,
                 const std::map<std::int32_t, std::int64_t>& price,
                 ReplyCallback<Message::CommonMsg> callback);
// Sets gem `gemKey` into socket `pos`, the gem in it back to the bag; the gem already there
// comes out.
void InsertGemToEquip(Net::OXRestClient& rest, std::uint32_t pos, std::uint32_t gemKey,
                      BoolCallback callback);
// Opens socket `pos` for `cost` of the melting currency (taken locally on success).
void Punch(Net::OXRestClient& rest, std::uint32_t pos, std::uint32_t cost,
           ReplyCallback<Message::CommonMsg> callback);
// Releases the battle queue, then wears the reply's eight pieces with one combat-power notice.
void OneKeyEquip(Net::OXRestClient& rest, ReplyCallback<Message::EquipMsg> callback);
// One bag expansion: the paying item's total and the expansion count from Param; an
// unreadable Param changes nothing, logged.
void EquipBagExpand(Net::OXRestClient& rest,
                    ReplyCallback<Message::CommonMsgWithParamList> callback);
// Melts the pieces; the daily melting task gains the number of ids sent.
void MeltEquip(Net::OXRestClient& rest, std::vector<std::uint32_t> equips,
               ReplyCallback<Message::MeltMsg> finishCallback);
// Wears fashion `fashionid` in fashion slot `pos`; the worn one comes off.
void ChangeFashion(Net::OXRestClient& rest, std::uint32_t pos, std::uint32_t fashionid,
                   ReplyCallback<Message::CommonMsg> callback);
// Buys a fashion (owned ones are not added twice); either callback may be empty.
void BuyFashion(Net::OXRestClient& rest, std::uint32_t fashionId,
                std::function<void()> successCallback,
                std::function<void(const std::string&)> failedCallback);
// Gems: the callbacks get whether the server accepted.
void ComposeGem(Net::OXRestClient& rest, std::uint32_t key, std::int32_t cost,
                BoolCallback callback);
// Answers true when the server's counts agree, else adopts "false,<gems>,<melting>" and
// answers false; an empty or unreadable reply adopts nothing and answers false.
void GemSync(Net::OXRestClient& rest, std::uint32_t key, std::uint32_t count, std::uint32_t mCount,
             BoolCallback callback);
void OneKeyGemCompose(Net::OXRestClient& rest, std::uint32_t key, std::uint32_t targetGemID,
                      std::uint32_t count, BoolCallback callback);
void OneKeyGemUnload(Net::OXRestClient& rest, std::uint32_t key, bool all, BoolCallback callback);
// The bag: a sale's proceeds come as the JSON form of an ItemProto in Param (null to the
// callback when refused or unreadable); bag openings set the reply's item totals.
void SellItem(
    Net::OXRestClient& rest, std::uint32_t itemid, std::int64_t count,
    std::function<void(const Message::CommonMsgWithParam&, const Data::ItemProto*)> callback);
void OpenElementBag(Net::OXRestClient& rest, std::uint32_t elementid, std::int64_t count,
                    ReplyCallback<Message::BuyItemMsg> callback);
void OpenGemBag(Net::OXRestClient& rest, std::uint32_t itemid, std::uint32_t gemId,
                std::int64_t count, ReplyCallback<Message::BuyItemMsg> callback);
// Three sends; the gains over the counts held are shown. The result is the reply.
platform::Task<Message::BuyItemMsg> OpenGodWordBag(Net::OXRestClient& rest, std::uint32_t itemid,
                                                   std::int64_t count);
platform::Task<Message::BuyItemMsg> OpenSkillBookBag(Net::OXRestClient& rest, std::uint32_t itemid,
                                                     std::int64_t count);
platform::Task<Message::BuyItemMsg> OpenBuildMaterialBag(Net::OXRestClient& rest);

}  // namespace Orvex::Equipment
