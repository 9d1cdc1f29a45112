#include "devserver/state/PlayerRecords.h"

#include <exception>
#include <memory>
#include <utility>

#include "data/core/CharacterData.h"
#include "data/gear/BlessTable.h"
#include "devserver/state/DevState.h"

namespace devserver {

std::optional<Orvex::Data::CharacterDataProto> PlayerRecords::Find(DevState& state,
                                                                   std::uint32_t player) {
    const auto c = state.FindCharacter(player);
    if (!c || c->Data.empty())
        return std::nullopt;
    Orvex::Data::CharacterDataProto record;
    if (!record.ParseFromString(c->Data))
        return std::nullopt;
    return record;
}

std::optional<Orvex::Data::SimpleUserData> PlayerRecords::Summary(DevState& state,
                                                                  std::uint32_t player) {
    auto record = Find(state, player);
    if (!record)
        return std::nullopt;
    auto shared = std::make_shared<Orvex::Data::CharacterDataProto>(std::move(*record));
    Orvex::Data::CharacterData character(shared);
    character.InitCache();
    // With the combat power as the battle point rules count it (the record stores none); the
    // stored figure when the rules cannot (tables not loaded).
    // The blessing rules log a missing table instead of failing, so that one is asked first.
    if (Orvex::Config::BlessTable::Instance()) {
        try {
            return character.GetSimpleUserDataByCfgId(0);
        } catch (const std::exception&) {
        }
    }
    Orvex::Data::SimpleUserData summary = character.MakeSimpleUserData(0);
    summary.set_combatpoint(shared->combatpoint());
    return summary;
}

}  // namespace devserver
