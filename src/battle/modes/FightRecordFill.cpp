/*
 * Copies the player's identity and loadout out of the live user state into a boss-fight record.
 * Small lookups turn an empty slot into null, and the setters then write a fallback value, so each
 * of these fields is overwritten on every call and a reused record keeps no old loadout. The
 * record's damage fields are not touched here.
 */
#include "battle/modes/FightRecordFill.h"

#include "battle/flow/GameManager.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

// The id, avatar, name and artifact properties of the user must exist, since they are read without
// a null check; only the values inside them may be empty.
void FightRecordFill::Fill(GuildFightRecordProto& record, const UserData& user,
                           std::uint32_t bossId) {
    record.set_bossid(bossId);
    record.set_id(user.ID()->Value());
    record.set_avatar(user.Avatar()->Value().value_or(std::string()));
    record.set_name(user.Name()->Value().value_or(std::string()));
    const auto& artifact = user.Artifact()->Value();
    record.set_artifact(artifact != nullptr ? artifact->ID() : GameManager::DefaultWeaponID);

    // Slot by slot in plain calls: the sanitizer mis-checks indexing into arrays of member pointers.
    const auto skill = [&user](int n) {
        // Two levels can be empty: the slot itself and the value it holds. Both come back as null.
        const auto& slot = user.Skill(n);
        return slot != nullptr ? slot->Value() : nullptr;
    };
    const auto s1 = skill(1), s2 = skill(2), s3 = skill(3);
    record.set_skill1(s1 != nullptr ? s1->ID() : 0);
    record.set_rune1(s1 != nullptr ? s1->Rune()->Value() : 0);
    record.set_skill2(s2 != nullptr ? s2->ID() : 0);
    record.set_rune2(s2 != nullptr ? s2->Rune()->Value() : 0);
    record.set_skill3(s3 != nullptr ? s3->ID() : 0);
    record.set_rune3(s3 != nullptr ? s3->Rune()->Value() : 0);

    const auto supporter = [&user](int n) {
        const auto& slot = user.Supporter(n);
        return slot != nullptr ? slot->Value() : nullptr;
    };
    // Sends the artifact's EID, unlike the hero's artifact above, which sends its ID. An empty
    // supporter slot and a supporter without an artifact both give 0.
    const auto artifactOf = [](const auto& held) -> std::uint32_t {
        const auto artifact = held != nullptr ? held->SupporterArtifact()->Value() : nullptr;
        return artifact != nullptr ? artifact->EID() : 0;
    };
    const auto p1 = supporter(1), p2 = supporter(2), p3 = supporter(3);
    record.set_supporter1(p1 != nullptr ? p1->ID() : 0);
    record.set_supporter1level(p1 != nullptr ? p1->Level()->Value() : 0);
    record.set_supporterartifact1(artifactOf(p1));
    record.set_supporter2(p2 != nullptr ? p2->ID() : 0);
    record.set_supporter2level(p2 != nullptr ? p2->Level()->Value() : 0);
    record.set_supporterartifact2(artifactOf(p2));
    record.set_supporter3(p3 != nullptr ? p3->ID() : 0);
    record.set_supporter3level(p3 != nullptr ? p3->Level()->Value() : 0);
    record.set_supporterartifact3(artifactOf(p3));
}

}  // namespace Orvex::Data
