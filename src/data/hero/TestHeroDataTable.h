// Test data: complete hero builds by promotion level and rank, and the preset's Apply, which writes
// a build into a character record (growth, equipment, blessing pieces, skills, supporters with their
// artifacts and god words, artifacts and gems), keeping what the record already holds where it fits.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "Configs/TestHeroData.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace google::protobuf {
class FieldDescriptor;
}
namespace Orvex::Data {
class CharacterData;
}

namespace Orvex::Config {

class TestHeroDataTable final : public ConfigSingleton<TestHeroDataTable, TestHeroData> {
public:
    ORVEX_CONFIG_TABLE(TestHeroDataTable)

    // Prepares every preset (its key and slot tables) and files it under its Level and Rank; of two
    // presets with the same pair the later one wins.
    void Prepare() override;

    // Throws "没有level为<level>，rank为<rank>的配置".
    const OneHeroData& GetConfig(std::uint32_t level, std::uint32_t rank) const;

    // ---- OneHeroData operations ----
    std::uint32_t Key(
        const OneHeroData& preset) const;  // 0 for a preset this table did not prepare
    // Writes the preset into the record, whose caches must be built (InitCache). isAttack picks the
    // gem type of the larger half of each gem level's gems (1, else 3). All or nothing: the steps run
    // first on a copy of the record, and only when every one succeeds again on the record itself,
    // with the same draws, so a failing preset leaves the record as it was.
    void Apply(const OneHeroData& preset, Data::CharacterData& cData, bool isAttack,
               Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // The steps of Apply, each on its own (no copy, no undo).
    void CheckEquip(const OneHeroData& preset, Data::CharacterData& cData, std::int32_t index,
                    Data::RandomSource& random = Data::RandomSource::Flint()) const;
    void CheckBlessSuit(const OneHeroData& preset, Data::CharacterData& cData,
                        std::int32_t index) const;
    void CheckSkill(const OneHeroData& preset, Data::CharacterData& cData,
                    std::int32_t index) const;
    void CheckSupporter(const OneHeroData& preset, Data::CharacterData& cData,
                        std::int32_t index) const;
    void CheckArtifact(const OneHeroData& preset, Data::CharacterData& cData,
                       std::uint32_t id) const;
    void EquipGem(const OneHeroData& preset, Data::CharacterData& cData, bool isAttack) const;

private:
    using Field = const google::protobuf::FieldDescriptor*;
    // The twelve slot tables of a preset: slot N at index N - 1.
    struct Slots {
        std::uint32_t key = 0;
        std::array<Field, 8> characterEquipInfo{};   // record "Equip{0}"
        std::array<Field, 8> configEquipInfo{};      // preset "Equip{0}"
        std::array<Field, 8> cEquipUpgrade{};        // record "Upgrade{0}"
        std::array<Field, 8> cEquipEvolve{};         // record "EquipEvolveLevel{0}"
        std::array<Field, 8> cBlessSuitInfo{};       // record "BlessSuit{0}"
        std::array<Field, 24> cGemInfo{};            // record "Gem{0}"
        std::array<Field, 10> configGemInfo{};       // preset "Gem{0}Count"
        std::array<Field, 3> cSkillInfo{};           // record "Skill{0}"
        std::array<Field, 3> configSkillInfo{};      // preset "Spell{0}"
        std::array<Field, 3> cSupporterInfo{};       // record "Supporter{0}"
        std::array<Field, 3> configSupporterInfo{};  // preset "Hero{0}"
        std::array<Field, 6> configArtifactInfo{};   // preset "Weapon{0}"
    };
    static Slots PrepareSlots(std::uint32_t key);
    const Slots& SlotsOf(const OneHeroData& preset) const;
    void ApplySteps(const OneHeroData& preset, Data::CharacterData& cData, bool isAttack,
                    Data::RandomSource& random) const;

    std::unordered_map<std::uint32_t, std::unordered_map<std::uint32_t, const OneHeroData*>>
        _cachedConfigs;
    std::unordered_map<const OneHeroData*, Slots> slots_;
};

}  // namespace Orvex::Config
