// The sample character's gear on the local server: what a test character is given to exercise the
// player model (supporters with artifacts and a god word, skills, a rune, gems, equipment, loadouts,
// a hero line in progress).
#pragma once

namespace Orvex::Data {
class CharacterDataProto;
}

namespace devserver {

// Adds the sample gear to `record`, keeping its identity and progress.
void AddSampleGear(Orvex::Data::CharacterDataProto& record);

}  // namespace devserver
