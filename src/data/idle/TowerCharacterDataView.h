// The tower character view over a received tower character record: the record's own answers, with
// each supporter's rank worked out from the supporter and supporter-upgrade tables.
#pragma once

#include "data/idle/ITowerCharacterData.h"

namespace Orvex::Data {

class TowerCharacterDataProto;

class TowerCharacterDataView final : public ITowerCharacterData {
public:
    // Reads the record in place; the record must outlive the view.
    explicit TowerCharacterDataView(const TowerCharacterDataProto& record) : record_(record) {}

    std::uint32_t GetRank() const override;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> GetPassiveSkills() const override;
    std::uint32_t GetWeeklyBuffProgress() const override;
    std::array<std::uint32_t, 3> GetSupporters() const override;
    // Per slot: 0 for an empty slot or a supporter of id 0 (no table is read), else the rank the
    // supporter-upgrade table gives the supporter's quality and total experience. An id the supporter
    // table lacks, or a quality without upgrade steps, throws that table's error.
    std::array<std::uint32_t, 3> GetSupporterRanks() const override;
    std::uint32_t GetFloor() const override;
    std::array<std::uint32_t, 3> GetSupporterSkillLevels() const override;
    double GetMagicCoreConsume() const override;
    std::uint32_t GetArtifactId() const override;
    std::uint32_t GetArtifactLevel() const override;

private:
    const TowerCharacterDataProto& record_;
};

}  // namespace Orvex::Data
