// A made-up player that the encounter screen offers beside the player's real friends: the values the
// player model takes for it, every other field keeping the model's default (its ID stays 0, which
// the battle flow sends as "no friend").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/core/ConfigsExtensions.h"

namespace Orvex::Config {

struct ConfigsExtensions::FakeFriend {
    struct SkillData {
        std::uint32_t ID = 0;
        std::uint32_t Level = 0;
    };
    struct ArtifactData {
        std::uint32_t ID = 0;
        std::uint32_t Level = 0;
    };
    struct EquipData {
        std::uint32_t ID = 0;   // instance id
        std::uint32_t EID = 0;  // equipment id
        std::uint32_t Level = 0;
        std::uint32_t Quality = 0;
        std::uint32_t DropLevel = 0;
    };

    std::uint32_t ID = 0;
    std::string Avatar;
    std::uint32_t Gender = 0;
    std::string Name;                // translated when the data was built
    std::uint32_t Level = 0;         // hero rank
    std::uint32_t CurrentLevel = 0;  // level within the rank
    double Exp = 0.0;
    std::uint32_t CombatPoint = 0;
    SkillData Skill1;
    SkillData Skill2;
    SkillData Skill3;
    std::vector<SkillData> Skills;  // separate objects with the slots' values
    ArtifactData Artifact;
    std::vector<ArtifactData> Artifacts;
    std::array<std::uint32_t, 8> Upgrade{};           // Upgrade1 to Upgrade8
    std::array<std::uint32_t, 8> EquipEvolveLevel{};  // EquipEvolveLevel1 to EquipEvolveLevel8
    std::array<EquipData, 8> Equip{};                 // Equip1 to Equip8
    std::vector<EquipData> Equips;                    // the eight pieces in slot order
};

}  // namespace Orvex::Config
