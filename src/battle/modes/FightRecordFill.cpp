#include "battle/modes/FightRecordFill.h"

#include "battle/flow/GameManager.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

void FightRecordFill::Fill(GuildFightRecordProto& record, const UserData& user,
                           std::uint32_t bossId) {
    record.set_bossid(bossId);
    record.set_id(user.ID()->Value());
    record.set_avatar(user.Avatar()->Value().value_or(std::string()));
    record.set_name(user.Name()->Value().value_or(std::string()));
    const auto& artifact = user.Artifact()->Value();
    record.set_artifact(artifact != nullptr ? artifact->ID() : GameManager::DefaultWeaponID);

    using SkillSetter = void (GuildFightRecordProto::*)(std::uint32_t);
    const SkillSetter skills[3] = {&GuildFightRecordProto::set_skill1,
                                   &GuildFightRecordProto::set_skill2,
                                   &GuildFightRecordProto::set_skill3};
    const SkillSetter runes[3] = {&GuildFightRecordProto::set_rune1,
                                  &GuildFightRecordProto::set_rune2,
                                  &GuildFightRecordProto::set_rune3};
    for (int n = 1; n <= 3; ++n) {
        const auto& slot = user.Skill(n);
        const auto skill = slot != nullptr ? slot->Value() : nullptr;
        (record.*skills[n - 1])(skill != nullptr ? skill->ID() : 0);
        (record.*runes[n - 1])(skill != nullptr ? skill->Rune()->Value() : 0);
    }

    const SkillSetter ids[3] = {&GuildFightRecordProto::set_supporter1,
                                &GuildFightRecordProto::set_supporter2,
                                &GuildFightRecordProto::set_supporter3};
    const SkillSetter levels[3] = {&GuildFightRecordProto::set_supporter1level,
                                   &GuildFightRecordProto::set_supporter2level,
                                   &GuildFightRecordProto::set_supporter3level};
    const SkillSetter artifacts[3] = {&GuildFightRecordProto::set_supporterartifact1,
                                      &GuildFightRecordProto::set_supporterartifact2,
                                      &GuildFightRecordProto::set_supporterartifact3};
    for (int n = 1; n <= 3; ++n) {
        const auto& slot = user.Supporter(n);
        const auto supporter = slot != nullptr ? slot->Value() : nullptr;
        const auto held = supporter != nullptr ? supporter->SupporterArtifact()->Value() : nullptr;
        (record.*ids[n - 1])(supporter != nullptr ? supporter->ID() : 0);
        (record.*levels[n - 1])(supporter != nullptr ? supporter->Level()->Value() : 0);
        (record.*artifacts[n - 1])(held != nullptr ? held->EID() : 0);
    }
}

}  // namespace Orvex::Data
