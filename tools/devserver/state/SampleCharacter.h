// The sample character's gear on the local server: what a test character is given to exercise the
// player model (supporters with artifacts and a god word, skills, a rune, gems, equipment, loadouts,
// a hero line in progress).
#pragma once

#include <cstdint>

namespace Orvex::Data {
class CharacterDataProto;
}

namespace devserver {

class DevState;

// The sample hero's experience: where rank 10 of promotion level 1 begins in the sample ranks.
inline constexpr double kSampleHeroExp = 3780;
// The main floor the sample hero stands on: the first past the boss that asks for artifact 1.
inline constexpr std::uint32_t kSampleFloor = 30;

// The promotion level the sample's equipment dropped at: the key of its base-attribute rows.
inline constexpr std::uint32_t kSampleGearDropLevel = 1;

// Adds the sample gear to `record`, keeping its identity and progress.
void AddSampleGear(Orvex::Data::CharacterDataProto& record);

// The sample fellows: plain new characters "林间旅人", "林间旅人2" and "林间旅人3", each
// on an account of its own, made once per server, so a sample player has three to duel and someone
// to fight beside.
void AddSampleFellow(DevState& state, std::int32_t serverId);

}  // namespace devserver
