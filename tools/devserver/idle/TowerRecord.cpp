#include "devserver/idle/TowerRecord.h"

#include "DataStructs/UserData.pb.h"

namespace devserver {

Orvex::Data::TowerCharacterDataProto& TowerOf(Orvex::Data::CharacterDataProto& record) {
    if (!record.has_towerdata() || record.towerdata().id() == 0)
        throw Refusal{kNoTowerCharacter};
    return *record.mutable_towerdata();
}

}  // namespace devserver
