/*
 * Reads and writes a supporter's record without state of its own. Slot numbers are mapped onto
 * four separately named record fields, while rank and passive skill count combine a stored number
 * with the quality that the current CharacterDataTables give for the record's id. The methods that
 * take a record collect these inputs and pass them to the ones that take plain numbers, which
 * therefore also work for a supporter without a record.
 */
#include "data/gear/SupporterRecord.h"

#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterDataTables.h"

namespace Orvex::Data {

std::uint32_t SupporterRecord::GetArtifactBySlot(const SupporterProto& record, std::uint32_t slot) {
    switch (slot) {
        case 1:
            return record.supporterartifact();
        case 2:
            return record.supporterartifact2();
        case 3:
            return record.supporterartifact3();
        case 4:
            return record.supporterartifact4();
        default:
            return 0;
    }
}

void SupporterRecord::SetArtifactBySlot(SupporterProto& record, std::uint32_t id,
                                        std::uint32_t slot) {
    switch (slot) {
        case 1:
            record.set_supporterartifact(id);
            break;
        case 2:
            record.set_supporterartifact2(id);
            break;
        case 3:
            record.set_supporterartifact3(id);
            break;
        case 4:
            record.set_supporterartifact4(id);
            break;
        default:
            break;
    }
}

std::uint32_t SupporterRecord::CalculateSupporterRank(std::uint32_t quality, std::uint32_t exp) {
    return CharacterDataTables::Current().GetRankByTotalExp(quality, exp);
}

std::uint32_t SupporterRecord::GetRank(const SupporterProto& record) {
    return CalculateSupporterRank(CharacterDataTables::Current().SupporterQuality(record.id()),
                                  record.exp());
}

std::uint32_t SupporterRecord::FindSkill(const SupporterProto& record, std::uint32_t skillId) {
    return FindSkillIn(record.passiveskills(), skillId);
}

std::int32_t SupporterRecord::TotalPassiveSkillCount(const SupporterProto& record) {
    return PassiveSkillCount(CharacterDataTables::Current().SupporterQuality(record.id()),
                             record.skilllevel());
}

// The halved case rounds down: at quality 3, skill level 4 gives 5 / 2 = 2 and level 5 gives 6 / 2
// = 3. Nothing is capped here.
std::int32_t SupporterRecord::PassiveSkillCount(std::uint32_t quality, std::uint32_t skillLevel) {
    const auto level = static_cast<std::int32_t>(skillLevel);
    if (quality == 4)
        return level;
    if (quality == 5)
        return level + 1;
    return (level + 1) / 2;
}

// These maxima are what PassiveSkillCount gives at skill level 5: 6, 5 and 3.
std::int32_t SupporterRecord::MaxPassiveSkillCount(std::uint32_t quality) {
    if (quality == 5)
        return 6;
    if (quality == 4)
        return 5;
    return 3;
}

}  // namespace Orvex::Data
