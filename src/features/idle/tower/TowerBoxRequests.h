// The tower boxes' requests of the game server ("Tower" contract) and the box store over the current
// tower character. Each request is interactive with no extra tries: a transport failure takes the
// retry-or-logout path and neither callback runs. Main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace Orvex::Data {
class SkillProto;
class SupporterProto;
class TowerBoxProto;
}  // namespace Orvex::Data
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Tower {

// "DefineTowerBox" with "boxId": the defined offer is copied into the held box of its Id and
// `success` hears it; a reply for a box no longer held is dropped.
void DefineTowerBox(Net::OXRestClient& rest, std::uint32_t boxId,
                    std::function<void(const Data::TowerBoxProto&)> success);
// The four openings, each with "boxId" and "boxIndex" (-1 declines the offer), the skill and
// supporter ones with the receiving slot (0-2): the box is dropped whether the server accepts or
// refuses, an accepted reply then writes the slots, experience and level.
void OpenSkillBox(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                  std::int32_t skillIndex, std::function<void()> success,
                  std::function<void()> failure);
void OpenSupporterBox(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                      std::int32_t supporterIndex, std::function<void()> success,
                      std::function<void()> failure);
void OpenRuneBox(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                 std::function<void()> success, std::function<void()> failure);
void OpenArtifactBox(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                     std::function<void()> success, std::function<void()> failure);

// The box store: boxes on offer now, or parked until the tower mode shows them; a held box dropped
// by its id (nothing when none is indexed); a skill or supporter slot (0-2) written from a reply's
// record, in place when it holds the same id, and left as it is for none. Nothing without a tower
// character.
void UpdateTowerBoxes(const google::protobuf::RepeatedPtrField<Data::TowerBoxProto>& boxes,
                      bool addToCache);
void SetLocalTowerBoxData(const Data::TowerBoxProto* proto, bool addToCache);
void RemoveTowerBox(std::uint32_t id);
void UpdateTowerSkill(int slot, const Data::SkillProto* proto);
void UpdateTowerSupporter(int slot, const Data::SupporterProto* proto);

}  // namespace Orvex::Tower
