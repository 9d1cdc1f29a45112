// The hand-written rules of an owned supporter's record (SupporterProto): its four artifact slots,
// its rank (computed from its experience at every call, never stored), its passive skills by family
// and how many of them its skill level allows.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class SupporterProto;

class SupporterRecord {
public:
    // The artifact instance id in slot 1 to 4; 0 for any other slot.
    static std::uint32_t GetArtifactBySlot(const SupporterProto& record, std::uint32_t slot);
    // Puts an artifact instance id into slot 1 to 4; any other slot changes nothing.
    static void SetArtifactBySlot(SupporterProto& record, std::uint32_t id, std::uint32_t slot);
    // The rank of a supporter of that quality with that total experience (supporter experience table).
    static std::uint32_t CalculateSupporterRank(std::uint32_t quality, std::uint32_t exp);
    // The rank from the supporter's quality (supporter table) and Exp.
    static std::uint32_t GetRank(const SupporterProto& record);
    // The first passive skill of the family of skillId (the id without its last digit), or 0.
    static std::uint32_t FindSkill(const SupporterProto& record, std::uint32_t skillId);
    // The same over any list of passive skill ids, in list order.
    template <class Skills>
    static std::uint32_t FindSkillIn(const Skills& skills, std::uint32_t skillId) {
        for (std::uint32_t held : skills) {
            if (held / 10u == skillId / 10u)
                return held;
        }
        return 0;
    }
    static bool HaveSkill(const SupporterProto& record, std::uint32_t skillId, std::uint32_t& sid) {
        sid = FindSkill(record, skillId);
        return sid != 0;
    }
    // PassiveSkillCount of the supporter's quality (supporter table) and SkillLevel.
    static std::int32_t TotalPassiveSkillCount(const SupporterProto& record);
    // Quality 4: skillLevel; quality 5: skillLevel + 1; any other: (skillLevel + 1) / 2.
    static std::int32_t PassiveSkillCount(std::uint32_t quality, std::uint32_t skillLevel);
    // The passive slots a quality can ever open: 6 for quality 5, 5 for quality 4, 3 for any other.
    static std::int32_t MaxPassiveSkillCount(std::uint32_t quality);
};

}  // namespace Orvex::Data
